#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

// Turns the readable sources of the shipped documents into the RTF files the program
// loads. A source folder holds:
//   <name>.html       built into <name>
//   <name>.part.html  a piece of a composed document, never built alone
//   <name>.list       built into <name>: the sources it names, one a line, joined in order
// Lists become paragraphs that carry their own number or bullet as text, tables become one
// paragraph per row with the cells apart by tabs, and headings get real point sizes, so
// that the RTF reads the same in any editor (our RTF has no list or table structures).
namespace ContentBuild {

// Reads one HTML source into the document, ready for the RTF writer. False, with the
// reason in error, when the file cannot be read.
bool renderSource(const QString& path, QTextDocument& doc, QString* error);

// The RTF of the sources joined in order. Empty, with the reason in error, when a source
// is missing or unreadable.
QByteArray buildDocument(const QStringList& sourcePaths, QString* error);

// The source paths a list file names, resolved in its own folder. Empty, with the reason
// in error, when the list cannot be read, names nothing, or names a file that is not there.
QStringList readList(const QString& listPath, QString* error);

// The names of the documents that buildFolder writes for the sources of a folder.
QStringList documentNames(const QString& sourceFolder);

// Builds every document of the source folder into the output folder. Returns the
// errors, one line each naming the file at fault; the documents without fault are
// written all the same.
QStringList buildFolder(const QString& sourceFolder, const QString& outputFolder);

} // namespace ContentBuild
