#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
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

// A document read from its bytes but not yet put into a QTextDocument: its paragraphs with
// their runs of text, pictures and formats, a small fraction of what the QTextDocument of
// it costs. Building the QTextDocument is the dear part of a load, so a large document can
// be built a slice of paragraphs at a time (build, then append).
class Content
{
public:
    Content();
    ~Content();
    Content(Content&&) noexcept;
    Content& operator=(Content&&) noexcept;

    int paragraphCount() const;
    // Characters of the paragraphs [from, from + count), each with its break.
    qsizetype characterCount(int from, int count) const;
    // The plain text of the paragraphs from the given one on, as QTextDocument::toPlainText
    // gives it for them: paragraphs separated by '\n'.
    QString plainText(int from) const;

    struct Data; // the reader's own

private:
    std::unique_ptr<Data> d;
    friend Content parse(QByteArrayView bytes);
    friend void build(const Content& content, QTextDocument& document, int count);
    friend void append(const Content& content, QTextDocument& document, int from, int count);
    friend void insert(QByteArrayView bytes, QTextCursor& cursor);
    friend std::optional<bool> hasText(QByteArrayView bytes, bool complete);
};

// Reads the bytes as read() does, into a Content.
Content parse(QByteArrayView bytes);

// Replaces the document's whole content with the first count paragraphs of the content,
// its pictures and its default tab width. The document's undo history is cleared; what is
// built here becomes an undo step unless the caller turned undo off. With count at least
// paragraphCount() the document is the one read() gives.
void build(const Content& content, QTextDocument& document, int count);

// Appends the paragraphs [from, from + count) to a document that build() (and append())
// filled with the paragraphs before from, as one edit block.
void append(const Content& content, QTextDocument& document, int from, int count);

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
