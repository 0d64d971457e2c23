#pragma once

#include "ProgramFolder.h"
#include "SafeWrite.h"

#include <QStringList>

// A text file of one item a line: a double quote, the item in the 8-bit code page, a
// double quote, CR LF. No escaping, so an item may not hold a quote or a line break.
// Always written whole.
namespace QuotedListFile {

// The file's bytes, or the reason the list cannot be stored.
WriteResult::Status encode(const QStringList& items, QByteArray* out);

// Items in file order. A line without the quoted form yields the whole line (CR
// stripped); a line with an opening quote and no closing one yields the rest of the line.
QStringList decode(QByteArrayView bytes);

QStringList read(const ProgramFolder& folder, const QString& fileName);
WriteResult write(const ProgramFolder& folder, const QString& fileName, const QStringList& items);

} // namespace QuotedListFile
