#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as Rich Text Format in the shape a RichEdit box saves:
// {\rtf1\ansi\ansicpg1252\deff0{\fonttbl...}{\colortbl ;...}\viewkind4\uc1\pard...}
// The output is 7-bit: Windows-1252 characters above 127 as \'hh, every other
// character as \uN? with a question mark for readers without Unicode.
namespace RtfWriter {

// The whole document. Every paragraph ends in \par; the reader takes the last one as
// the end of the final paragraph, so reading and writing again gives the same document.
QByteArray write(const QTextDocument& document);

// The characters from position from up to (not including) to, as the selection's rich
// text. A paragraph break inside the range is written as \par.
QByteArray write(const QTextDocument& document, int from, int to);

} // namespace RtfWriter
