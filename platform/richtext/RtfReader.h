#pragma once

#include <QByteArrayView>
#include <optional>

class QTextCursor;
class QTextDocument;

// Reads Rich Text Format into a QTextDocument: fonts, sizes, bold, italic, underline,
// strike, colours, alignment, indents, spacing, tab stops, line breaks, Windows-1252 and
// \uN characters, and PNG or JPEG pictures (kept as image resources of the document).
// Everything else is skipped. Bytes that do not start with an RTF header are read as
// plain Windows-1252 text, one paragraph per line.
//
// Any input is safe: the reader never fails, stops at the end of the input or of the
// outermost group, keeps what it could read, and its output is bounded by the input's
// size. Groups nested deeper than kMaxGroupDepth are read as if they were flat.
namespace RtfReader {

constexpr int kMaxGroupDepth = 200;

// True when the bytes begin, after blanks, with "{\rtf".
bool isRtf(QByteArrayView bytes);

// Replaces the document's whole content and its default tab width; its undo history is
// cleared. A final \par ends the last paragraph rather than opening an empty one, as word
// processors read it.
void read(QByteArrayView bytes, QTextDocument& document);

// Inserts at the cursor in place of its selection, as one undo step; the cursor ends
// after the inserted text. A final \par is dropped, so a run of text cut from a paragraph
// and written out goes back in without a line break.
void insert(QByteArrayView bytes, QTextCursor& cursor);

// Whether the document read from these bytes would hold content: a character that is not
// white space, or a picture. Reading stops at the first one. complete says the bytes are
// the whole file; when they are only its head, nullopt means the answer lies further on.
std::optional<bool> hasText(QByteArrayView bytes, bool complete);

} // namespace RtfReader
