/*
 * Turns a range of a QTextDocument into RTF text. A Writer walks the blocks the range touches. It
 * writes paragraph controls and character runs into m_body, and it assigns font and colour indexes
 * in the order they are first met. Only once the body is finished does write() put the header, the
 * font table and the colour table before it, because the tables are complete only then. Each
 * character format's attributes are worked out once, and switchTo writes only the attributes that
 * change. m_delim records whether the last control word still needs a space before plain text.
 */
#include "RtfWriter.h"

#include "RichTextFormat.h"
#include "common/Win1252.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <charconv>
#include <cmath>

namespace {

using RichTextFormat::kTwipsPerPixel;

// Character attributes in RTF terms. The defaults are the state an RTF reader starts in, so m_cur
// starting from them writes nothing for text that matches.
struct Run
{
    int font = 0;
    // RTF measures font size in half points, so 24 is 12 pt.
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Set for an image format, whose object-replacement characters become pictures instead of
    // text.
    bool image = false;
};

// Rounds to the nearest twip, with halves going away from zero.
int twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

class Writer
{
public:
    explicit Writer(const QTextDocument& document) : m_doc(document), m_base(document.defaultFont())
    {
        // Font 0 is the document's base font, so \deff0 and \plain mean what the box shows.
        fontIndex(m_base.family());
        // About two output bytes per character plus a fixed margin, so the body rarely has to
        // grow.
        m_body.reserve(qsizetype(document.characterCount()) * 2 + 256);
    }

    QByteArray write(int from, int to);

private:
    void blockRange(const QTextBlock& block, int from, int to);
    void paragraph(const QTextBlockFormat& f);
    void switchTo(const Run& run);
    void text(QStringView text);
    void image(const QTextImageFormat& f);
    // The run's attributes by the document's format index, worked out once per format.
    template <typename Source> const Run& run(const Source& source);

    int fontIndex(const QString& family);
    int colorIndex(QRgb rgb);

    // A control word ends with letters or digits, so text that follows would run into it. m_delim
    // makes text() put a space first.
    void word(const char* w)
    {
        m_body.append(w);
        m_delim = true;
    }
    void word(const char* w, int n)
    {
        m_body.append(w);
        number(m_body, n);
        m_delim = true;
    }
    // Sixteen bytes hold any int: at most ten digits and a sign.
    static void number(QByteArray& out, int n)
    {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, r.ptr - buf);
    }
    // Lowercase, high nibble first: 0x3b gives "3b".
    static void hexByte(QByteArray& out, unsigned char b)
    {
        static const char digits[] = "0123456789abcdef";
        out.append(digits[b >> 4]);
        out.append(digits[b & 15]);
    }
    // False when the character is left out.
    static bool escapedChar(QByteArray& out, QChar c, bool inName);

    const QTextDocument& m_doc;
    const QFont m_base;
    QByteArray m_body;
    // True while the last thing written is a control word that no delimiter has yet ended.
    bool m_delim = false;
    // The character state written so far. \pard does not reset it, so it carries across
    // paragraphs.
    Run m_cur;
    // Keyed by the document's char format index, so each shared format is resolved once.
    QHash<int, Run> m_runs;
    // Index in this list is the \f number; m_fontIndex finds it by family.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    // List position plus one is the \cf number, because the table's entry 0 is empty.
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
};

QByteArray Writer::write(int from, int to)
{
    QTextBlock block = m_doc.findBlock(from);
    while (block.isValid()) {
        // length() counts the separator, so end is the separator's own position. For "ab\ncd" the
        // first block gives end 2.
        const int end = block.position() + block.length() - 1; // the paragraph break
        blockRange(block, std::max(from, block.position()), std::min(to, end));
        // A range ending at or before this block's separator stops here. For "ab\ncd" with to 5,
        // the second block (end 5) is the last one written.
        if (to <= end)
            break;
        block = block.next();
    }

    QByteArray out;
    out.reserve(m_body.size() + 512);
    // Code page 1252 is what escapedChar's \'hh bytes mean, and \deff0 makes the base font the
    // default.
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
    const int defaultTab = twips(m_doc.defaultTextOption().tabStopDistance());
    // 720 twips is RTF's own default tab width, so only other widths are written.
    if (defaultTab > 0 && defaultTab != 720) {
        out.append("\\deftab");
        number(out, defaultTab);
    }
    out.append("{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        out.append("{\\f");
        number(out, i);
        out.append("\\fnil\\fcharset0 ");
        // Names are escaped with inName set, so a semicolon in a family name cannot end its entry
        // early.
        for (QChar c : m_fonts.at(i))
            escapedChar(out, c, true);
        out.append(";}");
    }
    out.append("}\r\n");
    if (!m_colors.isEmpty()) {
        // The lone semicolon is entry 0, the reader's automatic colour, which \cf0 selects.
        out.append("{\\colortbl ;");
        for (QRgb c : m_colors) {
            out.append("\\red");
            number(out, qRed(c));
            out.append("\\green");
            number(out, qGreen(c));
            out.append("\\blue");
            number(out, qBlue(c));
            out.append(';');
        }
        out.append("}\r\n");
    }
    out.append("\\viewkind4\\uc1");
    out.append(m_body);
    out.append("}\r\n");
    return out;
}

void Writer::blockRange(const QTextBlock& block, int from, int to)
{
    paragraph(block.blockFormat());
    bool wrote = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragment and range are clipped to each other. A fragment at 10 of length 5 with the
        // range 12 to 20 gives 12 to 15, which becomes mid(2, 3).
        const int start = std::max(from, fragment.position());
        const int end = std::min(to, fragment.position() + fragment.length());
        if (start >= end)
            continue;
        const Run& r = run(fragment);
        switchTo(r);
        const QString all = fragment.text();
        const QStringView part = QStringView(all).mid(start - fragment.position(), end - start);
        if (r.image) {
            const QTextImageFormat f = fragment.charFormat().toImageFormat();
            // Each replacement character in the slice is one picture, all of the same format.
            for (QChar c : part) {
                if (c == QChar::ObjectReplacementCharacter)
                    image(f);
            }
        } else {
            text(part);
        }
        wrote = true;
    }
    if (!wrote) {
        // An empty paragraph keeps its own font, so its line keeps its height.
        switchTo(run(block));
    }
    // Every block ends in \par, including the last. The CR that follows is a non-letter, so it
    // ends the control word, and readers ignore it.
    m_body.append("\\par\r\n");
    m_delim = false;
}

void Writer::paragraph(const QTextBlockFormat& f)
{
    // \pard clears the previous paragraph's properties. Left alignment is RTF's default and writes
    // nothing.
    word("\\pard");
    switch (RichTextFormat::alignment(f)) {
    case RichTextFormat::Align::Center:
        word("\\qc");
        break;
    case RichTextFormat::Align::Right:
        word("\\qr");
        break;
    case RichTextFormat::Align::Justify:
        word("\\qj");
        break;
    case RichTextFormat::Align::Left:
        break;
    }
    // Each spacing is written only when it is non-zero after rounding to twips.
    if (const int v = twips(f.leftMargin()))
        word("\\li", v);
    if (const int v = twips(f.rightMargin()))
        word("\\ri", v);
    if (const int v = twips(f.textIndent()))
        word("\\fi", v);
    if (const int v = twips(f.topMargin()))
        word("\\sb", v);
    if (const int v = twips(f.bottomMargin()))
        word("\\sa", v);
    // Back from Qt's measure (from where the first line starts) to RTF's (from the margin);
    // the stop at the left indent of a hanging paragraph goes without saying.
    const int origin = twips(f.leftMargin()) + twips(f.textIndent());
    const int hangingStop = f.textIndent() < 0 ? twips(f.leftMargin()) : -1;
    for (const QTextOption::Tab& tab : f.tabPositions()) {
        // Qt measures tab positions from where the first line starts. For a margin of 720 twips
        // and an indent of -360, origin is 360, a Qt stop at 360 lands at 720, and as a left tab
        // it is skipped.
        const int at = twips(tab.position) + origin;
        if (at == hangingStop && tab.type == QTextOption::LeftTab)
            continue;
        switch (tab.type) {
        case QTextOption::RightTab:
            word("\\tqr");
            break;
        case QTextOption::CenterTab:
            word("\\tqc");
            break;
        case QTextOption::DelimiterTab:
            word("\\tqdec");
            break;
        case QTextOption::LeftTab:
            break;
        }
        // RTF puts a stop's kind before its \tx position.
        word("\\tx", at);
    }
}

// Only attributes that differ from m_cur are written, and then r becomes the current state.
void Writer::switchTo(const Run& r)
{
    if (r.font != m_cur.font)
        word("\\f", r.font);
    if (r.halfPoints != m_cur.halfPoints)
        word("\\fs", r.halfPoints);
    if (r.bold != m_cur.bold)
        word(r.bold ? "\\b" : "\\b0");
    if (r.italic != m_cur.italic)
        word(r.italic ? "\\i" : "\\i0");
    if (r.underline != m_cur.underline)
        word(r.underline ? "\\ul" : "\\ulnone");
    if (r.strike != m_cur.strike)
        word(r.strike ? "\\strike" : "\\strike0");
    if (r.color != m_cur.color)
        word("\\cf", r.color);
    m_cur = r;
}

bool Writer::escapedChar(QByteArray& out, QChar c, bool inName)
{
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
        out.append('\\');
        out.append(char(u));
    } else if (inName && u == u';') {
        out.append("\\'3b"); // a bare semicolon would end the font's entry
    } else if (u >= 0x20 && u < 0x7F) {
        out.append(char(u));
    } else if (const int b = Win1252::byteFor(c); b >= 0x80) {
        out.append("\\'");
        hexByte(out, static_cast<unsigned char>(b));
    } else if (u >= 0x80) {
        out.append("\\u");
        number(out, u > 0x7FFF ? int(u) - 0x10000 : int(u));
        out.append('?');
    } else {
        return false; // other control characters have no place in a document
    }
    return true;
}

void Writer::text(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Plain ASCII goes straight out. A space waiting on m_delim is written before it, so a
        // real space after a control word becomes two spaces.
        if (u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}') {
            if (m_delim) {
                m_body.append(' ');
                m_delim = false;
            }
            m_body.append(char(u));
            continue;
        }
        switch (u) {
        case u'\t':
            // \tab and \line are control words; continue leaves m_delim set by word().
            word("\\tab");
            continue;
        case QChar::LineSeparator:
            word("\\line");
            continue;
        case 0x00A0:
            // Control symbols like \~ end by themselves and need no space after them.
            m_body.append("\\~");
            break;
        case 0x00AD:
            m_body.append("\\-");
            break;
        case 0x2011:
            m_body.append("\\_");
            break;
        case QChar::ObjectReplacementCharacter:
            continue; // an object the document cannot describe
        default:
            // A dropped character writes nothing, so m_delim keeps its value.
            if (!escapedChar(m_body, c, false))
                continue;
            break;
        }
        // An escape ends any control word before it: a space now would be text.
        m_delim = false;
    }
}

void Writer::image(const QTextImageFormat& f)
{
    // The picture is looked up in the document's resources by the format's name.
    const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QByteArray data;
    if (resource.userType() == QMetaType::QByteArray)
        data = resource.toByteArray();
    const bool png = data.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = data.startsWith("\xff\xd8\xff");
    QSize size;
    // PNG and JPEG bytes are embedded unchanged, and only their header is read for the size.
    if (png || jpeg) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        size = QImageReader(&buffer).size();
    } else {
        // Any other picture the document holds is stored as PNG.
        QImage img;
        if (resource.userType() == QMetaType::QImage)
            img = resource.value<QImage>();
        else if (resource.userType() == QMetaType::QPixmap)
            img = resource.value<QPixmap>().toImage();
        else if (!data.isEmpty())
            img.loadFromData(data);
        if (img.isNull())
            return;
        data.clear();
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!img.save(&buffer, "PNG"))
            return;
        size = img.size();
    }
    // A picture without a usable size is left out entirely.
    if (!size.isValid() || size.isEmpty())
        return;
    // A width or height set on the format wins; otherwise the picture's own pixels are used.
    // Either way the goal size is converted to twips.
    const double w = f.width() > 0 ? f.width() : size.width();
    const double h = f.height() > 0 ? f.height() : size.height();

    m_body.append(jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip");
    m_body.append("\\picw");
    number(m_body, size.width());
    m_body.append("\\pich");
    number(m_body, size.height());
    m_body.append("\\picwgoal");
    number(m_body, twips(w));
    m_body.append("\\pichgoal");
    number(m_body, twips(h));
    m_body.append("\r\n");
    // Two hex digits per byte, plus a CR LF for every 64 bytes.
    m_body.reserve(m_body.size() + data.size() * 2 + data.size() / 32 + 8);
    for (qsizetype i = 0; i < data.size(); ++i) {
        hexByte(m_body, static_cast<unsigned char>(data[i]));
        if (i % 64 == 63)
            m_body.append("\r\n");
    }
    m_body.append('}');
    // The closing brace ends the group, so no space is needed after it.
    m_delim = false;
}

// Works for both fragments and blocks, since both give a format index and a format.
template <typename Source> const Run& Writer::run(const Source& source)
{
    const int formatIndex = source.charFormatIndex();
    const auto it = m_runs.constFind(formatIndex);
    if (it != m_runs.cend())
        return *it;
    const QTextCharFormat f = source.charFormat();
    Run r;
    r.font = fontIndex(RichTextFormat::family(f, m_base));
    // Half points, at least 1: 10.5 pt gives 21, and a size of zero gives 1.
    r.halfPoints = std::max(1, int(std::lround(RichTextFormat::pointSize(f, m_base) * 2)));
    r.bold = RichTextFormat::bold(f, m_base);
    r.italic = RichTextFormat::italic(f, m_base);
    r.underline = RichTextFormat::underline(f, m_base);
    r.strike = RichTextFormat::strikeOut(f, m_base);
    const std::optional<QColor> color = RichTextFormat::color(f);
    // A format with no colour of its own uses entry 0, the automatic colour.
    r.color = color ? colorIndex(color->rgb()) : 0;
    r.image = f.isImageFormat();
    return *m_runs.insert(formatIndex, r);
}

// Fonts are numbered in the order they are first met, starting with the base font as 0.
int Writer::fontIndex(const QString& family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    m_fonts.append(family);
    return *m_fontIndex.insert(family, int(m_fonts.size() - 1));
}

int Writer::colorIndex(QRgb rgb)
{
    // RTF colours have no alpha, so colours that differ only in alpha share one entry.
    rgb |= 0xFF000000u;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.cend())
        return *it;
    m_colors.append(rgb);
    return *m_colorIndex.insert(rgb, int(m_colors.size())); // entry 0 is "auto"
}

} // namespace

namespace RtfWriter {

QByteArray write(const QTextDocument& document)
{
    // The last position is the final paragraph's separator, so the range covers every character,
    // and \par still closes the last paragraph.
    return write(document, 0, document.characterCount() - 1);
}

QByteArray write(const QTextDocument& document, int from, int to)
{
    // Both ends are clamped into the document and swapped if reversed. In a 30-character document,
    // 50 and 10 become 10 and 29. Equal ends write one empty paragraph.
    const int last = document.characterCount() - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (to < from)
        std::swap(from, to);
    return Writer(document).write(from, to);
}

} // namespace RtfWriter
