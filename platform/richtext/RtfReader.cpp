/*
 * Turns RTF bytes, or plain text when they do not begin with {\rtf, into a compact Content of
 * text, runs and paragraphs whose formats are stored once each. It then builds that Content into a
 * QTextDocument: whole, a slice of paragraphs at a time, or at a cursor. Parser walks the bytes
 * once over a stack of Group states: braces push and pop, control words change the top group's
 * destination or formatting, and plain runs go to whatever that destination collects. Text waits
 * in m_text until its character state changes or a paragraph ends, then becomes a run. hasText
 * runs the same parser in probe mode, which stops at the first visible character or picture.
 */
#include "RtfReader.h"

#include "RichTextFormat.h"
#include "common/Win1252.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace RtfReader {

// Formats are kept once each and named by their index, so a paragraph costs a few words
// however rich its look.
struct Content::Data
{
    // A run of text in one character format ending at end in text, or a picture (format
    // below 0: the picture -1 - format), which holds no text of its own.
    struct Run
    {
        // One past the run's last character in text. A run starts where the one before it ended,
        // so a picture run has the same end as its predecessor and adds no text.
        qsizetype end;
        int format;
    };
    // The runs of a paragraph end at runEnd; its block format and the format of its break.
    struct Paragraph
    {
        // One past the paragraph's last run. Example: runEnd 3 followed by runEnd 5 means the
        // second paragraph holds runs 3 and 4.
        qsizetype runEnd;
        int block;
        int chr;
    };

    // The text of all paragraphs, with no paragraph breaks in it; the breaks exist only as
    // Paragraph entries.
    QString text;
    std::vector<Run> runs;
    std::vector<Paragraph> paragraphs;
    std::vector<QTextCharFormat> charFormats;
    std::vector<QTextBlockFormat> blockFormats;
    std::vector<QTextImageFormat> pictures;
    // Picture bytes under the name their image format refers to; they are added to the target
    // document before any paragraph is built.
    std::vector<std::pair<QString, QByteArray>> resources;
    int defaultTab = 720;
    // The last paragraph was ended by a \par of its own. A paragraph is otherwise opened
    // only by what follows a \par, so a final \par opens no empty paragraph.
    bool endedByPar = false;

    // Where a run's text begins: 0 for the first run, otherwise the end of the run before it.
    // firstRun does the same for paragraphs over runs.
    qsizetype runStart(size_t run) const { return run == 0 ? 0 : runs[run - 1].end; }
    size_t firstRun(size_t paragraph) const { return paragraph == 0 ? 0 : size_t(paragraphs[paragraph - 1].runEnd); }
};

} // namespace RtfReader

namespace {

using Content = RtfReader::Content;

using RichTextFormat::kTwipsPerPixel;

// Word's own limits: beyond them a value can only be damage, and passing it on would make
// the layout (giant glyphs, pages of indent) cost far more than the file.
constexpr int kMaxTwips = 31680;     // 22 inches
// Font sizes are kept in half-points, as \fs gives them, so this bounds \fs.
constexpr int kMaxHalfPoints = 3276; // 1638 points
constexpr int kMaxTabs = 32;
// After scaling, each picture side is clamped to 1..kMaxPictureSide pixels.
constexpr int kMaxPictureSide = 20000; // pixels on screen
constexpr int kMaxUnicodeSkip = 1024;
constexpr int kDefaultTab = 720; // twips, RichEdit's and Word's

// ShapeInst and below: a drawing shape's properties, read only for its picture
// (property "pib"), which is how LibreOffice writes every picture.
enum class Dest : quint8
{
    // Where the top group's bytes and words go. Text is the body. Skip drops everything except
    // braces and \bin. The table and picture destinations collect their own data.
    Text,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    ShapeInst,
    ShapeName,
    ShapePib
};

// The control words the parser acts on. keywords() maps spellings onto these, several spellings to
// one where the effect is the same: every underline style is Ul, \sect, \page and \row end a
// paragraph like \par, and \cell is read as a tab.
enum class Kw : quint8
{
    Unknown,
    Rtf,
    Deff,
    DefTab,
    FontTable,
    ColorTable,
    SkipDest,
    NonShpPict,
    ShpPict,
    Upr,
    Ud,
    Pict,
    Shp,
    ShpInst,
    ShpRslt,
    Sn,
    Sv,
    ShpLeft,
    ShpRight,
    ShpTop,
    ShpBottom,
    Bin,
    Red,
    Green,
    Blue,
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    Plain,
    Pard,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    Tb,
    Uc,
    U,
    Par,
    Line,
    Tab,
    Char, // a word that stands for one character
};

// ch is used only by Char entries: it is the character that the word stands for.
struct KwEntry
{
    Kw kw;
    char16_t ch = 0;
};

// Built once, on first use; a name not in the table reads as Kw::Unknown and has no effect.
const std::unordered_map<std::string_view, KwEntry>& keywords()
{
    static const std::unordered_map<std::string_view, KwEntry> table = [] {
        std::unordered_map<std::string_view, KwEntry> t;
        const std::pair<std::string_view, Kw> words[] = {
            {"rtf", Kw::Rtf},
            {"deff", Kw::Deff},
            {"deftab", Kw::DefTab},
            {"fonttbl", Kw::FontTable},
            {"colortbl", Kw::ColorTable},
            {"nonshppict", Kw::NonShpPict},
            {"shppict", Kw::ShpPict},
            {"upr", Kw::Upr},
            {"ud", Kw::Ud},
            {"pict", Kw::Pict},
            {"shp", Kw::Shp},
            {"shpinst", Kw::ShpInst},
            {"shprslt", Kw::ShpRslt},
            {"sn", Kw::Sn},
            {"sv", Kw::Sv},
            {"shpleft", Kw::ShpLeft},
            {"shpright", Kw::ShpRight},
            {"shptop", Kw::ShpTop},
            {"shpbottom", Kw::ShpBottom},
            {"bin", Kw::Bin},
            {"red", Kw::Red},
            {"green", Kw::Green},
            {"blue", Kw::Blue},
            {"pngblip", Kw::PngBlip},
            {"jpegblip", Kw::JpegBlip},
            {"emfblip", Kw::OtherBlip},
            {"macpict", Kw::OtherBlip},
            {"pmmetafile", Kw::OtherBlip},
            {"wmetafile", Kw::OtherBlip},
            {"dibitmap", Kw::OtherBlip},
            {"wbitmap", Kw::OtherBlip},
            {"picwgoal", Kw::PicWGoal},
            {"pichgoal", Kw::PicHGoal},
            {"picscalex", Kw::PicScaleX},
            {"picscaley", Kw::PicScaleY},
            {"plain", Kw::Plain},
            {"pard", Kw::Pard},
            {"f", Kw::F},
            {"fs", Kw::Fs},
            {"b", Kw::B},
            {"i", Kw::I},
            {"ul", Kw::Ul},
            {"uld", Kw::Ul},
            {"uldash", Kw::Ul},
            {"uldashd", Kw::Ul},
            {"uldashdd", Kw::Ul},
            {"uldb", Kw::Ul},
            {"ulhwave", Kw::Ul},
            {"ulldash", Kw::Ul},
            {"ulth", Kw::Ul},
            {"ulthd", Kw::Ul},
            {"ulthdash", Kw::Ul},
            {"ulthdashd", Kw::Ul},
            {"ulthdashdd", Kw::Ul},
            {"ulthldash", Kw::Ul},
            {"ululdbwave", Kw::Ul},
            {"ulw", Kw::Ul},
            {"ulwave", Kw::Ul},
            {"ulnone", Kw::UlNone},
            {"strike", Kw::Strike},
            {"striked", Kw::Strike},
            {"cf", Kw::Cf},
            {"ql", Kw::Ql},
            {"qc", Kw::Qc},
            {"qr", Kw::Qr},
            {"qj", Kw::Qj},
            {"li", Kw::Li},
            {"ri", Kw::Ri},
            {"fi", Kw::Fi},
            {"sb", Kw::Sb},
            {"sa", Kw::Sa},
            {"tx", Kw::Tx},
            {"tqr", Kw::Tqr},
            {"tqc", Kw::Tqc},
            {"tqdec", Kw::Tqdec},
            {"tb", Kw::Tb},
            {"uc", Kw::Uc},
            {"u", Kw::U},
            {"par", Kw::Par},
            {"sect", Kw::Par},
            {"page", Kw::Par},
            {"row", Kw::Par},
            {"line", Kw::Line},
            {"tab", Kw::Tab},
            {"cell", Kw::Tab},
        };
        // emplace keeps the first entry for a name, so a later table cannot override one of these
        // words.
        for (const auto& [w, k] : words)
            t.emplace(w, KwEntry{k});
        // Destinations that hold no body text: tables we do not use, document information,
        // headers, footers, notes and index entries.
        for (std::string_view w : {"stylesheet",   "info",
                                   "header",       "headerl",
                                   "headerr",      "headerf",
                                   "footer",       "footerl",
                                   "footerr",      "footerf",
                                   "footnote",     "annotation",
                                   "atnauthor",    "atnid",
                                   "atndate",      "atnref",
                                   "xe",           "tc",
                                   "txe",          "rxe",
                                   "listtable",    "listoverridetable",
                                   "revtbl",       "rsidtbl",
                                   "themedata",    "colorschememapping",
                                   "latentstyles", "datastore",
                                   "generator",    "filetbl",
                                   "pntxta",       "pntxtb",
                                   "fldinst",      "objdata",
                                   "objclass",     "objname",
                                   "template",     "private",
                                   "xmlnstbl",     "mmathPr",
                                   "pgdsctbl",     "bkmkstart",
                                   "bkmkend",      "docvar",
                                   "pgptbl",       "protusertbl",
                                   "userprops",    "wgrffmtfilter",
                                   "keywords",     "ftnsep",
                                   "ftnsepc",      "ftncn",
                                   "aftnsep",      "aftnsepc",
                                   "aftncn"})
            t.emplace(w, KwEntry{Kw::SkipDest});
        const std::pair<std::string_view, char16_t> chars[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003},
            {"enspace", 0x2002},   {"qmspace", 0x2005},   {"zwj", 0x200D},    {"zwnj", 0x200C},
            {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
        };
        for (const auto& [w, c] : chars)
            t.emplace(w, KwEntry{Kw::Char, c});
        return t;
    }();
    return table;
}

// The character each byte stands for under Win1252, computed once. \'hh escapes, raw bytes and
// font names are then translated with one lookup per byte.
const std::array<char16_t, 256>& codePage()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = Win1252::decode(all);
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = text.at(i).unicode();
        return t;
    }();
    return table;
}

// Returns -1 for any byte that is not a hex digit; picture data relies on this to step over line
// breaks between digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The character properties a group carries. font is a font-table number. color is a colour-table
// index, where 0 means automatic. halfPoints 24 gives 12 points.
struct CharState
{
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState&) const = default;
};

// Lets QHash key on CharState; it hashes every field that operator== compares.
size_t qHash(const CharState& s, size_t seed = 0)
{
    return qHashMulti(seed, s.font, s.halfPoints, s.color, s.bold, s.italic, s.underline, s.strike);
}

using RichTextFormat::Align;

struct TabStop
{
    int twips;
    QTextOption::TabType type;
};

// Measures are in twips. tabs holds the first tabCount stops in the order they were defined.
// nextTab is the kind that a \tq word set for the next \tx.
struct ParaState
{
    Align align = Align::Left;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int tabCount = 0;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    TabStop tabs[kMaxTabs]{};
};

// Whether two paragraph states make the same block format.
bool sameBlock(const ParaState& p, const ParaState& o)
{
    if (p.align != o.align || p.left != o.left || p.right != o.right || p.first != o.first ||
        p.before != o.before || p.after != o.after || p.tabCount != o.tabCount)
        return false;
    // Only the first tabCount stops are compared, the same ones that the ParaKey hash covers.
    for (int i = 0; i < p.tabCount; ++i) {
        if (p.tabs[i].twips != o.tabs[i].twips || p.tabs[i].type != o.tabs[i].type)
            return false;
    }
    return true;
}

// The paragraph properties that make its block format.
struct ParaKey
{
    ParaState p;

    bool operator==(const ParaKey& o) const { return sameBlock(p, o.p); }
};

// Hashes exactly the fields sameBlock compares, so keys that are equal also hash equal.
size_t qHash(const ParaKey& k, size_t seed = 0)
{
    const ParaState& p = k.p;
    size_t h = qHashMulti(seed, int(p.align), p.left, p.right, p.first, p.before, p.after, p.tabCount);
    for (int i = 0; i < p.tabCount; ++i)
        h = qHashMulti(h, p.tabs[i].twips, int(p.tabs[i].type));
    return h;
}

struct Group
{
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    Dest uprOuter = Dest::Text; // the destination an \upr group's Unicode part reads into
    int uc = 1;
    bool pictRoot = false;
    bool upr = false;
};

// left..bottom are the shape's bounds in twips; they give a picture's size when the picture sets
// no goal of its own. gavePicture lets a later \shprslt be skipped.
struct Shape
{
    QString name; // of the property being read
    int left = 0, right = 0, top = 0, bottom = 0;
    bool gavePicture = false;
};

// nibble holds a hex digit waiting for its partner, or -1. A digit pair may be split across plain
// runs.
struct Picture
{
    enum Kind
    {
        None,
        Png,
        Jpeg,
        Other
    } kind = None;
    QByteArray data;
    int nibble = -1;
    int goalW = 0, goalH = 0, scaleX = 100, scaleY = 100; // twips, percent
};

// Parameters are gathered in long long, so an oversized number clamps into [lo, hi] instead of
// wrapping when it is narrowed to int.
int clampInt(long long v, int lo, int hi)
{
    return int(std::clamp<long long>(v, lo, hi));
}

class Parser
{
public:
    // The root group stands for the state before the document's own brace. openGroup never grows
    // the stack past kMaxDepthWithRoot, so this reservation covers every push.
    Parser(QByteArrayView bytes, Content::Data& out)
        : m_p(bytes.data()), m_end(bytes.data() + bytes.size()), m_out(out), m_cp(codePage()),
          m_keywords(keywords())
    {
        m_stack.reserve(kMaxDepthWithRoot);
        m_stack.emplace_back();
        m_text.reserve(256);
    }

    void run();
    // The document's default tab width in twips.
    int defaultTab() const { return m_defTab; }

    // Probing: nothing goes into the document; the run stops at the first character that
    // is not white space, or the first picture.
    void setProbe() { m_probe = true; }
    bool found() const { return m_foundAt != nullptr; }
    // Where the parse stood when it found content; a find close to the end of a cut-off
    // input may come from a control word that the cut shortened.
    const char* foundAt() const { return m_foundAt; }
    bool documentEnded() const { return m_haveFinal; }

private:
    // The depth bound, plus the root group that lies outside the document's brace.
    static constexpr int kMaxDepthWithRoot = RtfReader::kMaxGroupDepth + 1;

    Group& top() { return m_stack.back(); }

    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char c);
    void plainRun();
    void word(Kw kw, char16_t ch, bool hasParam, int param);
    void formatting(Kw kw, bool hasParam, int param);
    void binary(int count);

    void textChar(char16_t c);
    void content(const char* at);
    void beginContent();
    void flush();
    void paragraphEnd();
    void materialise();
    void finish();

    void commitFont();
    void commitColor();
    void startPicture();
    void finishPicture();

    int charFormat(const CharState& s);
    int blockFormat(const ParaState& p);

    const char* m_p;
    const char* m_end;
    Content::Data& m_out;
    const std::array<char16_t, 256>& m_cp;
    const std::unordered_map<std::string_view, KwEntry>& m_keywords;

    std::vector<Group> m_stack;
    int m_overflow = 0; // groups opened beyond the depth bound
    bool m_done = false;
    // A \* was just read, so the next control word opens an optional destination. Any brace or
    // other symbol clears it.
    bool m_star = false;
    int m_skip = 0; // characters of a \uN fallback still to drop
    // The \deff font number; \plain returns to it.
    int m_deff = 0;
    int m_defTab = kDefaultTab;

    // Font number to name. m_fontNumber is the entry being read, or -1 between entries.
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    // Colour-table entries by index; an invalid QColor stands for an automatic entry.
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // Characters read in m_textState that are not yet part of the content; flush turns them into
    // one run.
    QString m_text;
    CharState m_textState;
    QHash<CharState, int> m_formats;
    QHash<ParaKey, int> m_blockFormats;
    // The last formats looked up: paragraphs in a row mostly share theirs.
    CharState m_lastChar;
    int m_lastCharFormat = -1;
    ParaState m_lastBlock;
    int m_lastBlockFormat = -1;
    // Points into the input bytes. It remembers the last word looked up so a repeated word skips
    // the hash table.
    std::string_view m_lastWord;
    KwEntry m_lastEntry{Kw::Unknown};

    // A \par was read. The paragraph it ended is added only when more content follows, or at
    // finish, and it takes the block and character formats recorded here.
    bool m_pendingPar = false;
    int m_pendingBlock = -1;
    int m_pendingChar = -1;
    // The document group's state at its closing brace. By finish the stack has already popped back
    // to the root.
    Group m_final;
    bool m_haveFinal = false;

    Picture m_pict;
    Shape m_shape;

    bool m_probe = false;
    const char* m_foundAt = nullptr;
};

// Dispatches on each byte until the input ends or m_done is set, either because the document's
// group closed or because a probe found content. finish then adds whatever is still pending.
void Parser::run()
{
    while (m_p < m_end && !m_done) {
        const char c = *m_p;
        if (c == '{') {
            ++m_p;
            openGroup();
        } else if (c == '}') {
            ++m_p;
            closeGroup();
        } else if (c == '\\') {
            ++m_p;
            controlWord();
        } else {
            plainRun();
        }
    }
    finish();
}

void Parser::openGroup()
{
    m_skip = 0;
    m_star = false;
    if (int(m_stack.size()) >= kMaxDepthWithRoot) {
        ++m_overflow;
        return;
    }
    // pictRoot and upr belong to the group that set them, so a child does not inherit them.
    m_stack.push_back(m_stack.back());
    Group& g = m_stack.back();
    g.pictRoot = false;
    g.upr = false;
}

// Closing the font table's group commits a last name that had no ';'. Closing a picture's root
// group finishes that picture.
void Parser::closeGroup()
{
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.size() <= 1)
        return; // a stray brace before the document's group
    Group& g = top();
    // Runs before the pop, while the closing group is still on top.
    if (g.dest == Dest::FontTable && !m_fontName.isEmpty())
        commitFont();
    if (g.pictRoot)
        finishPicture();
    if (m_stack.size() == 2) {
        // The document's own group ends here; whatever follows it is not part of it.
        m_final = g;
        m_haveFinal = true;
        m_done = true;
    }
    m_stack.pop_back();
}

// Reads a control word: letters for the name, then an optional '-' directly followed by a digit,
// then digits for the parameter, and one delimiting space is consumed. Example: "\fs-7x" gives the
// name "fs" and the parameter -7, and leaves 'x' as the next byte. A backslash followed by a
// non-letter is a control symbol instead.
void Parser::controlWord()
{
    if (m_p >= m_end)
        return;
    if (!isLetter(*m_p)) {
        const char c = *m_p++;
        controlSymbol(c);
        return;
    }
    const char* start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    const std::string_view name(start, size_t(m_p - start));
    bool negative = false;
    // A '-' that is not followed by a digit is not a sign; it is left in place to be read as text.
    if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    long long value = 0;
    bool hasParam = false;
    int digits = 0;
    while (m_p < m_end && isDigit(*m_p)) {
        // Digits after the twelfth are consumed but not added. Twelve digits stay far inside long
        // long, and the value is then clamped to int.
        if (digits < 12)
            value = value * 10 + (*m_p - '0');
        ++digits;
        ++m_p;
        hasParam = true;
    }
    if (negative)
        value = -value;
    if (m_p < m_end && *m_p == ' ')
        ++m_p;

    // Runs of one word (\par\par...) are common enough to skip the table for.
    if (name != m_lastWord) {
        const auto it = m_keywords.find(name);
        m_lastWord = name;
        m_lastEntry = it == m_keywords.end() ? KwEntry{Kw::Unknown} : it->second;
    }
    word(m_lastEntry.kw, m_lastEntry.ch, hasParam, clampInt(value, INT_MIN, INT_MAX));
}

// Decides in three stages. First come words that change the destination or act anywhere. Then, for
// a table, picture or shape destination, comes what that destination collects. Only in body text
// does it reach characters, paragraph ends and formatting.
void Parser::word(Kw kw, char16_t ch, bool hasParam, int param)
{
    Group& g = top();
    if (m_star) {
        m_star = false;
        if (kw == Kw::Ud && m_stack.size() >= 2 && m_stack[m_stack.size() - 2].upr) {
            g.dest = m_stack[m_stack.size() - 2].uprOuter;
            return;
        }
        if (kw != Kw::ShpPict && kw != Kw::ShpInst) {
            // An optional destination we do not know: its whole group is skipped. \bin
            // still has to be honoured so its bytes are not taken for RTF.
            g.dest = Dest::Skip;
            if (kw == Kw::Bin)
                binary(hasParam ? param : 0);
            return;
        }
    }
    // \bin must consume its bytes in every destination, including Skip; otherwise its raw bytes
    // would be parsed as RTF.
    if (kw == Kw::Bin) {
        binary(hasParam ? param : 0);
        return;
    }
    if (g.dest == Dest::Skip)
        return;
    if (m_skip > 0 && (g.dest == Dest::Text || g.dest == Dest::FontTable)) {
        --m_skip; // a control word counts as one character of a \uN fallback
        return;
    }

    switch (kw) {
    case Kw::Rtf:
        return;
    case Kw::Deff:
        if (hasParam) {
            // \deff also sets the current group's font, so text before any \f uses it.
            m_deff = param;
            g.chr.font = param;
        }
        return;
    case Kw::DefTab:
        if (hasParam && param > 0)
            m_defTab = std::min(param, kMaxTwips);
        return;
    case Kw::FontTable:
        g.dest = Dest::FontTable;
        m_fontNumber = -1;
        m_fontName.clear();
        return;
    case Kw::ColorTable:
        g.dest = Dest::ColorTable;
        m_colors.clear();
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    case Kw::SkipDest:
    case Kw::NonShpPict:
        g.dest = Dest::Skip;
        return;
    case Kw::Upr:
        g.upr = true;
        g.uprOuter = g.dest;
        g.dest = Dest::Skip;
        return;
    case Kw::ShpPict:
    case Kw::Ud:
        return;
    case Kw::Shp:
        m_shape = Shape{};
        return;
    case Kw::ShpInst:
        // A shape's properties are read only when the shape sits in body text; anywhere else the
        // shape is skipped.
        g.dest = g.dest == Dest::Text ? Dest::ShapeInst : Dest::Skip;
        return;
    case Kw::ShpRslt:
        // The shape's stand-in for readers without shapes: not wanted once the shape
        // gave its picture.
        if (m_shape.gavePicture)
            g.dest = Dest::Skip;
        return;
    case Kw::Pict:
        // A picture is kept in body text or as a shape's pib value. Anywhere else, such as a
        // \nonshppict copy, it is skipped.
        if (g.dest == Dest::Text || g.dest == Dest::ShapePib) {
            g.dest = Dest::Pict;
            g.pictRoot = true;
            startPicture();
        } else {
            g.dest = Dest::Skip;
        }
        return;
    default:
        break;
    }

    switch (g.dest) {
    case Dest::FontTable:
        // \fN starts a new font entry, and a previous name not yet closed by ';' is committed
        // first.
        if (kw == Kw::F && hasParam) {
            if (!m_fontName.isEmpty())
                commitFont();
            m_fontNumber = param;
            m_fontName.clear();
        } else if (kw == Kw::U && hasParam) {
            const int v = param < 0 ? param + 65536 : param;
            if (v >= 0x20 && v <= 0xFFFF)
                m_fontName.append(QChar(char16_t(v)));
            m_skip = g.uc;
        }
        return;
    case Dest::ColorTable:
        if (!hasParam)
            return;
        // Components are clamped to 0..255. Only a component, not another word, marks the entry as
        // set rather than automatic.
        if (kw == Kw::Red)
            m_red = clampInt(param, 0, 255);
        else if (kw == Kw::Green)
            m_green = clampInt(param, 0, 255);
        else if (kw == Kw::Blue)
            m_blue = clampInt(param, 0, 255);
        else
            return;
        m_colorSet = true;
        return;
    case Dest::Pict:
        switch (kw) {
        case Kw::PngBlip:
            m_pict.kind = Picture::Png;
            break;
        case Kw::JpegBlip:
            m_pict.kind = Picture::Jpeg;
            break;
        case Kw::OtherBlip:
            m_pict.kind = Picture::Other;
            break;
        case Kw::PicWGoal:
            m_pict.goalW = hasParam ? param : 0;
            break;
        case Kw::PicHGoal:
            m_pict.goalH = hasParam ? param : 0;
            break;
        case Kw::PicScaleX:
            // Scale is in percent and is clamped to 1..1000. Without a parameter it returns to
            // 100.
            m_pict.scaleX = hasParam ? clampInt(param, 1, 1000) : 100;
            break;
        case Kw::PicScaleY:
            m_pict.scaleY = hasParam ? clampInt(param, 1, 1000) : 100;
            break;
        default:
            break;
        }
        return;
    case Dest::ShapeInst:
        switch (kw) {
        case Kw::Sn:
            g.dest = Dest::ShapeName;
            m_shape.name.clear();
            break;
        case Kw::Sv:
            // Only the value of the property named "pib", the one that holds the picture, is read;
            // every other value is skipped.
            g.dest = m_shape.name == u"pib" ? Dest::ShapePib : Dest::Skip;
            break;
        case Kw::ShpLeft:
            m_shape.left = param;
            break;
        case Kw::ShpRight:
            m_shape.right = param;
            break;
        case Kw::ShpTop:
            m_shape.top = param;
            break;
        case Kw::ShpBottom:
            m_shape.bottom = param;
            break;
        default:
            break;
        }
        return;
    case Dest::ShapeName:
    case Dest::ShapePib:
    case Dest::Skip:
        return;
    case Dest::Text:
        break;
    }

    switch (kw) {
    case Kw::Uc:
        g.uc = hasParam ? clampInt(param, 0, kMaxUnicodeSkip) : 1;
        return;
    case Kw::U:
        if (hasParam) {
            const int v = param < 0 ? param + 65536 : param;
            // Values out of range insert nothing. textChar also drops control characters.
            if (v >= 0 && v <= 0xFFFF)
                textChar(char16_t(v));
            // The next uc characters are the fallback for readers without Unicode, and they are
            // dropped.
            m_skip = g.uc;
        }
        return;
    case Kw::Char:
        textChar(ch);
        return;
    case Kw::Tab:
        textChar(u'\t');
        return;
    case Kw::Line:
        textChar(QChar::LineSeparator);
        return;
    case Kw::Par:
        paragraphEnd();
        return;
    default:
        formatting(kw, hasParam, param);
        return;
    }
}

void Parser::formatting(Kw kw, bool hasParam, int param)
{
    // Changes the top group, so a change lasts until that group closes, or until \plain or \pard.
    // A toggle with no parameter or a nonzero one switches on: \b is on and \b0 is off.
    CharState& c = top().chr;
    ParaState& p = top().para;
    const bool on = !hasParam || param != 0;
    switch (kw) {
    case Kw::Plain:
        c = CharState{};
        // \plain returns to the defaults, but in the \deff font rather than font 0.
        c.font = m_deff;
        break;
    case Kw::Pard:
        p = ParaState{};
        break;
    case Kw::F:
        if (hasParam)
            c.font = param;
        break;
    case Kw::Fs:
        if (hasParam && param > 0)
            c.halfPoints = std::min(param, kMaxHalfPoints);
        break;
    case Kw::B:
        c.bold = on;
        break;
    case Kw::I:
        c.italic = on;
        break;
    case Kw::Ul:
        c.underline = on;
        break;
    case Kw::UlNone:
        c.underline = false;
        break;
    case Kw::Strike:
        c.strike = on;
        break;
    case Kw::Cf:
        // A negative index becomes 0, the automatic colour.
        c.color = hasParam ? std::max(param, 0) : 0;
        break;
    case Kw::Ql:
        p.align = Align::Left;
        break;
    case Kw::Qc:
        p.align = Align::Center;
        break;
    case Kw::Qr:
        p.align = Align::Right;
        break;
    case Kw::Qj:
        p.align = Align::Justify;
        break;
    case Kw::Li:
        p.left = hasParam ? clampInt(param, -kMaxTwips, kMaxTwips) : 0;
        break;
    case Kw::Ri:
        p.right = hasParam ? clampInt(param, -kMaxTwips, kMaxTwips) : 0;
        break;
    case Kw::Fi:
        p.first = hasParam ? clampInt(param, -kMaxTwips, kMaxTwips) : 0;
        break;
    case Kw::Sb:
        p.before = hasParam ? clampInt(param, 0, kMaxTwips) : 0;
        break;
    case Kw::Sa:
        p.after = hasParam ? clampInt(param, 0, kMaxTwips) : 0;
        break;
    case Kw::Tqr:
        p.nextTab = QTextOption::RightTab;
        break;
    case Kw::Tqc:
        p.nextTab = QTextOption::CenterTab;
        break;
    case Kw::Tqdec:
        p.nextTab = QTextOption::DelimiterTab;
        break;
    case Kw::Tb:
        p.nextTab = QTextOption::LeftTab;
        break;
    case Kw::Tx:
        // Stops beyond kMaxTabs are dropped. Each \tx takes the kind set before it, and the kind
        // then returns to left.
        if (hasParam && p.tabCount < kMaxTabs)
            p.tabs[p.tabCount++] = TabStop{clampInt(param, 0, kMaxTwips), p.nextTab};
        p.nextTab = QTextOption::LeftTab;
        break;
    default:
        break;
    }
}

void Parser::controlSymbol(char c)
{
    Group& g = top();
    if (c == '*') {
        m_star = true;
        return;
    }
    m_star = false;
    if (c == '\'') {
        // Two hex digits; a lone one (the file cut off, or damaged) is dropped with it.
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
            value = value * 16 + hexValue(*m_p++);
            ++digits;
        }
        if (digits < 2)
            return;
        // In any other destination the escaped byte is consumed and discarded.
        if (g.dest == Dest::Text) {
            if (m_skip > 0)
                --m_skip;
            else
                textChar(m_cp[size_t(value)]);
        } else if (g.dest == Dest::FontTable) {
            if (m_skip > 0)
                --m_skip;
            else
                m_fontName.append(QChar(m_cp[size_t(value)]));
        }
        return;
    }
    char16_t ch = 0;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        ch = char16_t(c);
        break;
    case '~':
        ch = 0x00A0;
        break;
    case '-':
        ch = 0x00AD;
        break;
    case '_':
        ch = 0x2011;
        break;
    // A raw line break escaped by a backslash acts as \par in body text.
    case '\r':
    case '\n':
        if (g.dest == Dest::Text) {
            if (m_skip > 0)
                --m_skip;
            else
                paragraphEnd();
        }
        return;
    default:
        return;
    }
    if (g.dest == Dest::Text) {
        if (m_skip > 0)
            --m_skip;
        else
            textChar(ch);
    } else if (g.dest == Dest::FontTable) {
        m_fontName.append(QChar(ch));
    }
}

void Parser::plainRun()
{
    // Takes every byte up to the next brace or backslash and hands them to the current destination
    // at once, so long text and hex picture data avoid a dispatch per byte.
    const char* start = m_p;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '{' || c == '}' || c == '\\')
            break;
        ++m_p;
    }
    Group& g = top();
    switch (g.dest) {
    case Dest::Text: {
        bool begun = false;
        for (const char* q = start; q < m_p; ++q) {
            const auto b = static_cast<unsigned char>(*q);
            // Raw line breaks are not text in RTF; paragraphs come only from \par and its
            // equivalents.
            if (b == '\r' || b == '\n')
                continue;
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            // Control bytes other than tab are dropped here, as textChar drops them for escaped
            // characters.
            if ((b < 0x20 && b != '\t') || b == 0x7F)
                continue;
            // The first byte that is not white space ends the probe; the position just after it is
            // recorded.
            if (m_probe) {
                if (!QChar(m_cp[b]).isSpace()) {
                    content(q + 1);
                    return;
                }
                continue;
            }
            // beginContent runs once per run, because the character state cannot change inside a
            // run of plain bytes.
            if (!begun) {
                beginContent();
                begun = true;
            }
            m_text.append(QChar(m_cp[b]));
        }
        return;
    }
    case Dest::FontTable:
        for (const char* q = start; q < m_p; ++q) {
            const auto b = static_cast<unsigned char>(*q);
            if (b == '\r' || b == '\n')
                continue;
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            // ';' ends a font entry. Control bytes are kept out of the name.
            if (b == ';')
                commitFont();
            else if (b >= 0x20)
                m_fontName.append(QChar(m_cp[b]));
        }
        return;
    case Dest::ColorTable:
        for (const char* q = start; q < m_p; ++q) {
            // In the colour table only ';' matters: each one closes an entry with the components
            // read since the last.
            if (*q == ';')
                commitColor();
        }
        return;
    case Dest::Pict:
        // Hex digits pair into bytes and everything else is skipped. Example: "8 9" adds one byte,
        // 0x89.
        for (const char* q = start; q < m_p; ++q) {
            const int v = hexValue(*q);
            if (v < 0)
                continue;
            if (m_pict.nibble < 0) {
                m_pict.nibble = v;
            } else {
                m_pict.data.append(char(m_pict.nibble * 16 + v));
                m_pict.nibble = -1;
            }
        }
        return;
    case Dest::ShapeName:
        // Property names are kept to 16 characters, without spaces or control bytes, which is
        // enough to compare with "pib".
        for (const char* q = start; q < m_p && m_shape.name.size() < 16; ++q) {
            if (static_cast<unsigned char>(*q) > 0x20)
                m_shape.name.append(QChar(*q));
        }
        return;
    case Dest::ShapeInst:
    case Dest::ShapePib:
    case Dest::Skip:
        return;
    }
}

void Parser::binary(int count)
{
    // A negative count reads nothing, and the count is capped at the bytes that are left. The
    // bytes go into a picture only when the top group is reading one.
    const qsizetype n = std::min<qsizetype>(std::max(count, 0), m_end - m_p);
    if (top().dest == Dest::Pict)
        m_pict.data.append(m_p, n);
    m_p += n;
}

void Parser::textChar(char16_t c)
{
    // A paragraph separator ends a paragraph, as \par does. Object replacement characters and the
    // document's frame marks are dropped so they cannot pass as pictures or structure.
    switch (c) {
    case QChar::ParagraphSeparator:
        paragraphEnd();
        return;
    case QChar::ObjectReplacementCharacter:
    case 0xFDD0: // the document's own frame marks
    case 0xFDD1:
        return;
    default:
        if ((c < 0x20 && c != u'\t') || c == 0x7F)
            return;
        break;
    }
    // A probe stops at the first character that is not a space; m_p already lies past the word
    // that gave it.
    if (m_probe) {
        if (!QChar(c).isSpace())
            content(m_p);
        return;
    }
    beginContent();
    m_text.append(QChar(c));
}

void Parser::content(const char* at)
{
    m_foundAt = at;
    m_done = true;
}

// Text is about to be added in the current character state.
void Parser::beginContent()
{
    // A pending \par becomes a paragraph only now that text follows it. A change of character
    // state closes the waiting text as a run of its own.
    if (m_pendingPar)
        materialise();
    const CharState& s = top().chr;
    if (!m_text.isEmpty() && !(m_textState == s))
        flush();
    m_textState = s;
}

void Parser::flush()
{
    // Adds the waiting text as one run in its format. The run ends at the new length of the
    // content's text.
    if (m_text.isEmpty())
        return;
    m_out.text += m_text;
    m_out.runs.push_back({m_out.text.size(), charFormat(m_textState)});
    m_text.resize(0);
}

void Parser::paragraphEnd()
{
    // Probing builds no paragraphs. For two \par in a row, the first pending one is materialised,
    // which gives an empty paragraph.
    if (m_probe)
        return;
    flush();
    if (m_pendingPar)
        materialise();
    // The paragraph takes the properties in force at its \par, as RTF says.
    m_pendingPar = true;
    m_pendingBlock = blockFormat(top().para);
    m_pendingChar = charFormat(top().chr);
}

// The paragraph that a \par ended is followed by more: it is one of the content's.
void Parser::materialise()
{
    // The paragraph ends at the current run count, so it owns every run added since the previous
    // paragraph.
    m_out.paragraphs.push_back({qsizetype(m_out.runs.size()), m_pendingBlock, m_pendingChar});
    m_pendingPar = false;
}

void Parser::finish()
{
    if (m_pict.kind != Picture::None && top().dest == Dest::Pict && !m_done)
        finishPicture(); // a file cut off inside its picture
    if (m_probe)
        return;
    flush();
    m_out.defaultTab = m_defTab;
    // A final \par makes its paragraph the last one (endedByPar). Otherwise the trailing text
    // forms one more paragraph. So "a\par b" gives two paragraphs and "a\par" gives one. Either
    // way the content has at least one paragraph, even when it is empty.
    if (m_pendingPar) {
        materialise();
        m_out.endedByPar = true;
    } else {
        // A paragraph without a \par of its own takes what is in force where the
        // document ends.
        const Group& last = m_haveFinal ? m_final : top();
        // Once the document's brace has closed, the stack is down to the root, so the state saved
        // at that brace is used instead.
        m_out.paragraphs.push_back({qsizetype(m_out.runs.size()), blockFormat(last.para), charFormat(last.chr)});
    }
}

void Parser::commitFont()
{
    // Trimmed so spaces before ';' or around the name do not become part of the family.
    const QString name = m_fontName.trimmed();
    m_fontName.clear();
    // The first definition of a number stands, as in the writers that repeat one.
    if (m_fontNumber >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontNumber))
        m_fonts.insert(m_fontNumber, name);
    m_fontNumber = -1;
}

void Parser::commitColor()
{
    // An entry without components is "auto": the box's own text colour.
    m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_colorSet = false;
    m_red = m_green = m_blue = 0;
}

void Parser::startPicture()
{
    m_pict = Picture{};
}

void Parser::finishPicture()
{
    Picture pict = std::move(m_pict);
    m_pict = Picture{};
    // Only PNG and JPEG pictures whose bytes begin with their format's signature are kept. Other
    // kinds, and pictures whose header yields no size, are dropped.
    if (pict.kind != Picture::Png && pict.kind != Picture::Jpeg)
        return;
    const QByteArray& data = pict.data;
    const bool png = data.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpeg = data.startsWith("\xff\xd8\xff");
    if (!png && !jpeg)
        return;
    // Only the header is read here; the picture itself is decoded when it is drawn.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return;

    // The intended size in twips: the picture's own, else its shape's, else its pixels.
    const bool inShape =
        top().dest == Dest::Pict && m_stack.size() >= 2 && m_stack[m_stack.size() - 2].dest == Dest::ShapePib;
    const long long shapeW = inShape ? (long long)m_shape.right - m_shape.left : 0;
    const long long shapeH = inShape ? (long long)m_shape.bottom - m_shape.top : 0;
    // Example: \picwgoal1500 gives 1500 / 15 = 100 pixels, and \picscalex50 below then makes the
    // width 50.
    double w = pict.goalW > 0 ? pict.goalW / kTwipsPerPixel
               : shapeW > 0   ? double(shapeW) / kTwipsPerPixel
                              : size.width();
    double h = pict.goalH > 0 ? pict.goalH / kTwipsPerPixel
               : shapeH > 0   ? double(shapeH) / kTwipsPerPixel
                              : size.height();
    // For a probe, a valid picture counts as content even though nothing is built.
    if (m_probe) {
        content(m_p);
        return;
    }
    w = std::clamp(w * pict.scaleX / 100.0, 1.0, double(kMaxPictureSide));
    h = std::clamp(h * pict.scaleY / 100.0, 1.0, double(kMaxPictureSide));

    // The name comes from a SHA-1 of the bytes, so the same picture twice shares one name. The
    // resource list still gets an entry each time.
    const QString name =
        QStringLiteral("rtfpict:") +
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
    m_out.resources.emplace_back(name, data);

    // A picture is content: a pending paragraph is added first, and waiting text is flushed so the
    // picture run follows it.
    if (m_pendingPar)
        materialise();
    flush();
    QTextImageFormat image;
    // The image takes the font and other properties of the current character format.
    image.merge(m_out.charFormats[size_t(charFormat(top().chr))]);
    image.setName(name);
    image.setWidth(w);
    image.setHeight(h);
    m_out.pictures.push_back(image);
    // Picture n is stored as format -n: the first picture is -1, and insertRuns maps it back to
    // index -1 - (-1) = 0.
    m_out.runs.push_back({m_out.text.size(), -int(m_out.pictures.size())});
    if (inShape)
        m_shape.gavePicture = true;
}

int Parser::charFormat(const CharState& s)
{
    // A one-entry cache in front of the hash: consecutive runs and paragraphs mostly share a
    // state.
    if (m_lastCharFormat >= 0 && s == m_lastChar)
        return m_lastCharFormat;
    const auto it = m_formats.constFind(s);
    if (it != m_formats.cend()) {
        m_lastChar = s;
        m_lastCharFormat = *it;
        return *it;
    }
    QTextCharFormat f;
    // A font number missing from the table leaves the family unset, so RichTextFormat falls back
    // to the document's default font.
    const auto font = m_fonts.constFind(s.font);
    if (font != m_fonts.cend())
        f.setFontFamilies({*font});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    // Index 0, indexes past the table, and automatic entries set no foreground, which leaves the
    // box's text colour.
    if (s.color > 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
        f.setForeground(m_colors.at(s.color));
    const int index = int(m_out.charFormats.size());
    m_out.charFormats.push_back(f);
    m_formats.insert(s, index);
    m_lastChar = s;
    m_lastCharFormat = index;
    return index;
}

int Parser::blockFormat(const ParaState& p)
{
    // Caches the same way as charFormat, comparing with sameBlock because ParaState has no
    // operator==.
    if (m_lastBlockFormat >= 0 && sameBlock(p, m_lastBlock))
        return m_lastBlockFormat;
    const ParaKey key{p};
    const auto it = m_blockFormats.constFind(key);
    if (it != m_blockFormats.cend()) {
        m_lastBlock = p;
        m_lastBlockFormat = *it;
        return *it;
    }
    QTextBlockFormat f;
    f.setAlignment(RichTextFormat::qtAlignment(p.align));
    f.setLeftMargin(p.left / kTwipsPerPixel);
    f.setRightMargin(p.right / kTwipsPerPixel);
    f.setTextIndent(p.first / kTwipsPerPixel);
    f.setTopMargin(p.before / kTwipsPerPixel);
    f.setBottomMargin(p.after / kTwipsPerPixel);
    // RTF measures tab stops from the margin, Qt from where the line starts, which for a
    // first line is the left indent plus the first-line indent. The left indent of a
    // hanging paragraph is a stop of its own, as in every word processor: it is what puts
    // the text after a bullet in line with the lines below it.
    const int origin = p.left + p.first;
    QList<QTextOption::Tab> tabs;
    tabs.reserve(p.tabCount + 1);
    // Example: \li720\fi-360\tx1440 gives origin 360. The defined stop lies at (1440 - 360) / 15 =
    // 72 px, and the hanging stop at (720 - 360) / 15 = 24 px.
    for (int i = 0; i < p.tabCount; ++i)
        tabs.append(QTextOption::Tab((p.tabs[i].twips - origin) / kTwipsPerPixel, p.tabs[i].type));
    // Only a negative first-line indent, a hanging paragraph, gets the extra stop at the left
    // indent.
    if (p.first < 0)
        tabs.append(QTextOption::Tab((p.left - origin) / kTwipsPerPixel, QTextOption::LeftTab));
    if (!tabs.isEmpty()) {
        // Sorted by position because the hanging stop is appended after the defined ones and may
        // belong before them.
        std::stable_sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
            return a.position < b.position;
        });
        f.setTabPositions(tabs);
    }
    const int index = int(m_out.blockFormats.size());
    m_out.blockFormats.push_back(f);
    m_blockFormats.insert(key, index);
    m_lastBlock = p;
    m_lastBlockFormat = index;
    return index;
}

// Inserted into a paragraph of a document, as text pasted from outside: each line a
// paragraph of its own in the default formats.
void insertPlainText(QByteArrayView bytes, QTextCursor& cursor)
{
    const QString text = Win1252::decode(bytes);
    QString line;
    const QTextCharFormat none;
    // CR LF counts as one break. Each break inserts the current line and opens a block in default
    // formats. Control characters other than tab are dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            cursor.insertText(line, none);
            cursor.insertBlock(QTextBlockFormat(), none);
            line.clear();
        } else if ((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == u'\t') {
            line.append(c);
        }
    }
    cursor.insertText(line, none);
}

// The same lines as a whole document.
void parsePlainText(QByteArrayView bytes, Content::Data& out)
{
    const QString text = Win1252::decode(bytes);
    // Format 0 of each kind is the default, and every run and paragraph uses it.
    out.charFormats.emplace_back();
    out.blockFormats.emplace_back();
    out.text.reserve(text.size());
    const auto endParagraph = [&] {
        // A run is added only if the paragraph has text, so an empty line is a paragraph with no
        // runs.
        if (out.text.size() > out.runStart(out.runs.size()))
            out.runs.push_back({out.text.size(), 0});
        out.paragraphs.push_back({qsizetype(out.runs.size()), 0, 0});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endParagraph();
        } else if ((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == u'\t') {
            out.text.append(c);
        }
    }
    // Unlike a final \par in RTF, a trailing break leaves an empty last paragraph: "a\n" gives two
    // paragraphs.
    endParagraph();
}

void insertRuns(const Content::Data& d, size_t paragraph, QTextCursor& cursor)
{
    // Pictures become inline images; text runs insert their slice of text in their own format.
    const size_t end = size_t(d.paragraphs[paragraph].runEnd);
    for (size_t r = d.firstRun(paragraph); r < end; ++r) {
        const Content::Data::Run& run = d.runs[r];
        if (run.format < 0) {
            cursor.insertImage(d.pictures[size_t(-1 - run.format)]);
        } else {
            const qsizetype start = d.runStart(r);
            cursor.insertText(d.text.sliced(start, run.end - start), d.charFormats[size_t(run.format)]);
        }
    }
}

// The paragraphs [from, to) after the end of the document, which holds those before.
void buildParagraphs(const Content::Data& d, QTextCursor& cursor, size_t from, size_t to)
{
    // Assumes the cursor is at the document's end and that paragraphs before from are already
    // built.
    for (size_t i = from; i < to; ++i) {
        const Content::Data::Paragraph& p = d.paragraphs[i];
        // A cleared QTextDocument still has one block, so paragraph 0 takes it over instead of
        // inserting a block; every later paragraph opens one.
        if (i == 0) {
            cursor.setBlockFormat(d.blockFormats[size_t(p.block)]);
            cursor.setBlockCharFormat(d.charFormats[size_t(p.chr)]);
        } else {
            cursor.insertBlock(d.blockFormats[size_t(p.block)], d.charFormats[size_t(p.chr)]);
        }
        insertRuns(d, i, cursor);
    }
}

} // namespace

namespace RtfReader {

// Content owns its Data through a pointer; moving a Content carries the pointer along.
Content::Content() : d(std::make_unique<Data>()) {}
Content::~Content() = default;
Content::Content(Content&&) noexcept = default;
Content& Content::operator=(Content&&) noexcept = default;

int Content::paragraphCount() const
{
    // Callers count paragraphs in int, so a larger count is capped at INT_MAX.
    return int(std::min<size_t>(d->paragraphs.size(), INT_MAX));
}

qsizetype Content::characterCount(int from, int count) const
{
    // The range [from, from + count) is clamped to the paragraphs that exist, with the sum taken
    // in qint64 so it cannot overflow.
    const size_t first = size_t(std::clamp(from, 0, paragraphCount()));
    const size_t end = size_t(std::clamp<qint64>(qint64(from) + count, first, paragraphCount()));
    if (first == end)
        return 0;
    const size_t runFrom = d->firstRun(first);
    const size_t runTo = size_t(d->paragraphs[end - 1].runEnd);
    qsizetype pictures = 0;
    for (size_t r = runFrom; r < runTo; ++r)
        pictures += d->runs[r].format < 0 ? 1 : 0;
    // Positions the range takes in a document: its text, one per picture, and one per paragraph
    // break. Example: a paragraph "ab" and a paragraph holding only a picture give 2 + 1 + 2 = 5.
    return d->runStart(runTo) - d->runStart(runFrom) + pictures + qsizetype(end - first);
}

QString Content::plainText(int from) const
{
    // Plain text of every paragraph from from onward, with '\n' between paragraphs. A from at or
    // past the end gives "".
    const size_t first = size_t(std::clamp(from, 0, paragraphCount()));
    QString out;
    if (first == d->paragraphs.size())
        return out;
    out.reserve(d->text.size() - d->runStart(d->firstRun(first)) + qsizetype(d->paragraphs.size() - first));
    for (size_t i = first; i < d->paragraphs.size(); ++i) {
        if (i > first)
            out.append(u'\n');
        const size_t end = size_t(d->paragraphs[i].runEnd);
        for (size_t r = d->firstRun(i); r < end; ++r) {
            const Data::Run& run = d->runs[r];
            if (run.format < 0) {
                out.append(QChar::ObjectReplacementCharacter);
                continue;
            }
            const qsizetype start = d->runStart(r);
            for (const QChar c : QStringView(d->text).sliced(start, run.end - start)) {
                // Line separators become '\n', no-break spaces become ' ', and pictures appear as
                // the object replacement character above.
                if (c == QChar::LineSeparator)
                    out.append(u'\n');
                else if (c == QChar::Nbsp)
                    out.append(u' ');
                else
                    out.append(c);
            }
        }
    }
    return out;
}

bool isRtf(QByteArrayView bytes)
{
    // Leading spaces, tabs and line breaks are allowed before "{\rtf".
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

Content parse(QByteArrayView bytes)
{
    Content content;
    // Bytes that are not RTF are read as plain text, so parse always returns a content.
    if (!isRtf(bytes)) {
        parsePlainText(bytes, *content.d);
        return content;
    }
    Parser parser(bytes, *content.d);
    parser.run();
    return content;
}

void build(const Content& content, QTextDocument& document, int count)
{
    const Content::Data& d = *content.d;
    // The document is cleared first, and every picture resource is added before the paragraphs
    // that name them.
    document.clear();
    for (const auto& [name, data] : d.resources)
        document.addResource(QTextDocument::ImageResource, QUrl(name), data);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    buildParagraphs(d, cursor, 0, size_t(std::clamp(count, 0, content.paragraphCount())));
    cursor.endEditBlock();
    QTextOption option = document.defaultTextOption();
    // \deftab becomes the default tab distance: 720 twips gives 48 px.
    option.setTabStopDistance(d.defaultTab / kTwipsPerPixel);
    document.setDefaultTextOption(option);
}

void append(const Content& content, QTextDocument& document, int from, int count)
{
    // from is at least 1 because paragraph 0 reuses the first block, and only build creates it.
    // The end is clamped the same way as in characterCount.
    const size_t first = size_t(std::clamp(from, 1, content.paragraphCount()));
    const size_t end = size_t(std::clamp<qint64>(qint64(from) + count, first, content.paragraphCount()));
    if (first >= end)
        return;
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    buildParagraphs(*content.d, cursor, first, end);
    cursor.endEditBlock();
}

void read(QByteArrayView bytes, QTextDocument& document)
{
    // Undo is off during the build so loading is no undo step; its previous setting is restored
    // afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    build(parse(bytes), document, INT_MAX);
    document.setUndoRedoEnabled(undo);
}

std::optional<bool> hasText(QByteArrayView bytes, bool complete)
{
    // Gives true or false when the bytes decide it, or nullopt when the bytes are only a head of
    // the file (complete false) that ends before they decide.
    if (!isRtf(bytes)) {
        qsizetype i = 0;
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
            ++i;
        // A head cut off inside "{\\rtf" is not yet known to be plain text.
        if (!complete && bytes.size() - i < 5)
            return std::nullopt;
        for (const QChar c : Win1252::decode(bytes.sliced(i))) {
            if ((c.unicode() >= 0x20 && c.unicode() != 0x7F) && !c.isSpace())
                return true;
        }
        return complete ? std::optional<bool>(false) : std::nullopt;
    }
    // The cut can shorten the control word in front of it (\u8226 read as \u82): a find
    // this close to the end of a head is read again from a longer one.
    constexpr qsizetype kMargin = 256;
    Content scratch;
    Parser parser(bytes, *scratch.d);
    parser.setProbe();
    parser.run();
    if (parser.found()) {
        // Example: a find at byte 900 of a 1000-byte head lies within 256 of its end, so nullopt
        // asks for a longer head.
        if (complete || parser.foundAt() + kMargin <= bytes.data() + bytes.size())
            return true;
        return std::nullopt;
    }
    // A document whose closing brace was read without any content has none, whether or not the
    // bytes were complete.
    if (complete || parser.documentEnded())
        return false;
    return std::nullopt;
}

void insert(QByteArrayView bytes, QTextCursor& cursor)
{
    // Replacing the selection and inserting the content are one edit block, and so one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (!isRtf(bytes)) {
        insertPlainText(bytes, cursor);
    } else {
        const Content content = parse(bytes);
        const Content::Data& d = *content.d;
        for (const auto& [name, data] : d.resources)
            cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), data);
        // Each break splits the paragraph it falls in: the part before takes the properties
        // of the \par, the part after keeps what the paragraph had. A final \par is
        // dropped, and with it the properties of a lone paragraph.
        const QTextBlockFormat host = cursor.blockFormat();
        const QTextCharFormat hostChar = cursor.blockCharFormat();
        const size_t count = d.paragraphs.size();
        for (size_t i = 0; i < count; ++i) {
            // Every new block starts in the format of the paragraph the cursor was in.
            if (i > 0)
                cursor.insertBlock(host, hostChar);
            insertRuns(d, i, cursor);
            const bool last = i + 1 == count;
            // Example: pasting "a\par b" gives the first paragraph's formats to "a" and leaves "b"
            // in the host's. Pasting "a\par" alone keeps the host's formats.
            if (!last || (d.endedByPar && count > 1)) {
                cursor.setBlockFormat(d.blockFormats[size_t(d.paragraphs[i].block)]);
                cursor.setBlockCharFormat(d.charFormats[size_t(d.paragraphs[i].chr)]);
            }
        }
    }
    cursor.endEditBlock();
}

} // namespace RtfReader
