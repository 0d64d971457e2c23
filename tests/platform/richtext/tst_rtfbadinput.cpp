/*
 * Feeds the RTF reader damaged, truncated, random and mutated input, and checks that every read
 * finishes with a document no larger than checkBounded allows. The damaged test pairs fixed inputs
 * with the plain text they must yield. truncatedEverywhere, randomBytes and mutatedFixtures
 * generate their own input; mutatedFixtures starts from fixture files and uses a seeded generator,
 * so a failing run can be repeated. mutatedFixtures also checks RtfReader::hasText against each
 * reading, and checks that writing with RtfWriter and reading again keeps the text.
 */
#include "RichTextTestSupport.h"

#include "platform/richtext/RtfWriter.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtTest>

using namespace RichTextTest;

// Damaged and hostile input: the reader keeps what it can, never crashes or hangs, and
// builds nothing larger than its input.
class TestRtfBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damaged_data();
    void damaged();
    void truncatedEverywhere();
    void randomBytes();
    void mutatedFixtures();
};

namespace {

// What one reading may build at most: a character or a paragraph per byte of input.
void checkBounded(const QByteArray& input, const QTextDocument& doc)
{
    // characterCount includes the document's final paragraph separator, hence the + 1: even an
    // empty input yields one character.
    QVERIFY2(doc.characterCount() <= input.size() + 1,
             qPrintable(
                 QStringLiteral("%1 characters from %2 bytes").arg(doc.characterCount()).arg(input.size())));
}

quint32 crc32(const QByteArray& bytes)
{
    // Computes the bitwise CRC-32 that PNG uses for its chunks, inverted at the start and at the
    // end. For each bit it shifts right and XORs the polynomial when the bit shifted out was 1.
    // The expression 0u - (crc & 1u) is all ones for a 1 bit and zero otherwise, so the mask does
    // this without a branch.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray repeated(const QByteArray& unit, int times)
{
    QByteArray out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

} // namespace

void TestRtfBadInput::initTestCase()
{
    // Damaged pictures make the image decoders complain on every run; that is expected.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
}

void TestRtfBadInput::damaged_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    const QByteArray png = imageBytes("PNG");
    QByteArray hugePng = png;
    // Width and height in the header: 100000 x 100000, with the header's checksum to match.
    hugePng.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
    // The chunk's CRC covers its type and its 13 data bytes, offsets 12 to 28, and is stored
    // big-endian at 29 to 32. With a matching CRC the decoder accepts the header and sees the huge
    // size.
    const quint32 crc = crc32(hugePng.mid(12, 17));
    hugePng[29] = char(crc >> 24);
    hugePng[30] = char(crc >> 16);
    hugePng[31] = char(crc >> 8);
    hugePng[32] = char(crc);

    // Rows that yield no text expect an empty string; damaged compares both a prefix and the
    // length against it.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString();
    QTest::newRow("cut before the closing brace") << QByteArray("{\\rtf1 abc") << QStringLiteral("abc");
    QTest::newRow("cut inside a control word") << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc");
    QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 abc\\") << QStringLiteral("abc");
    QTest::newRow("cut inside a hex escape") << QByteArray("{\\rtf1 abc\\'4") << QStringLiteral("abc");
    QTest::newRow("cut inside a font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString();
    QTest::newRow("cut inside a picture")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip " + hex(png.left(20))) << QStringLiteral("a");
    // Text after the brace that closes the outermost group is ignored, so b is lost.
    QTest::newRow("extra closing braces end the document")
        << QByteArray("{\\rtf1 a}}}}b") << QStringLiteral("a");
    QTest::newRow("stray closing brace inside") << QByteArray("{\\rtf1 {a}}b}") << QStringLiteral("a");
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {{{{a{\\b b") << QStringLiteral("ab");
    // Deep nesting must not exhaust the reader, and the text after the closing braces still comes
    // through.
    QTest::newRow("groups 100000 deep")
        << "{\\rtf1 " + repeated("{", 100000) + "deep" + repeated("}", 100000) + " after}"
        << QStringLiteral("deep after");
    QTest::newRow("groups 50000 deep, never closed")
        << "{\\rtf1 " + repeated("{\\b ", 50000) + "x" << QStringLiteral("x");
    QTest::newRow("deep skipped destination")
        << "{\\rtf1 a{\\*\\x " + repeated("{", 5000) + "hidden" + repeated("}", 5000) + "}b}"
        << QStringLiteral("ab");
    // A \bin count larger than the input takes every remaining byte as binary data, so bc never
    // becomes text.
    QTest::newRow("huge bin takes the rest")
        << QByteArray("{\\rtf1 a\\bin99999999999 bc}") << QStringLiteral("a");
    // A negative count is ignored, and the space after it only ends the control word, so bc stays
    // text.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 bc}") << QStringLiteral("abc");
    QTest::newRow("huge unicode value") << QByteArray("{\\rtf1 \\u99999999999 ?x}") << QStringLiteral("x");
    QTest::newRow("unicode far below range") << QByteArray("{\\rtf1 \\u-99999?x}") << QStringLiteral("x");
    QTest::newRow("huge uc") << QByteArray("{\\rtf1 \\uc99999999 \\u65 abc}") << QStringLiteral("A");
    QTest::newRow("number of a thousand digits")
        << "{\\rtf1 \\fs" + repeated("9", 1000) + " x}" << QStringLiteral("x");
    QTest::newRow("control word of 100000 letters")
        << "{\\rtf1 a\\" + repeated("x", 100000) + " b}" << QStringLiteral("ab");
    QTest::newRow("huge sizes and indents")
        << QByteArray("{\\rtf1 \\fs2147483647\\li-2147483648\\fi99999999\\tx99999999\\sa-5 x}")
        << QStringLiteral("x");
    QTest::newRow("colour table out of range")
        << QByteArray("{\\rtf1{\\colortbl;\\red999\\green-4\\blue70000;;;;}\\cf2147483647 x\\cf-3 y}")
        << QStringLiteral("xy");
    // The explicit size of 13 keeps the embedded NUL byte. The literal is split so that \x7f does
    // not absorb the following b as another hex digit.
    QTest::newRow("nul and control bytes") << QByteArray("{\\rtf1 a\0\x01\x7f"
                                                         "b}",
                                                         13)
                                           << QStringLiteral("ab");
    // 20000 \par words give 20000 paragraphs, because the last \par ends the last paragraph
    // without opening another one. Their plain text joins them with 19999 line breaks.
    QTest::newRow("many paragraphs") << "{\\rtf1 " + repeated("\\par ", 20000) + "}" << QString(19999, u'\n');
    QTest::newRow("picture of junk") << QByteArray("{\\rtf1 a{\\pict\\pngblip zz00ff}b}")
                                     << QStringLiteral("ab");
    // The picture is kept as one object replacement character even though its header claims a huge
    // size, and checkBounded still holds.
    QTest::newRow("picture claiming 100000 pixels square")
        << "{\\rtf1 a{\\pict\\pngblip " + hex(hugePng) + "}b}"
        << QStringLiteral("a\uFFFC"
                          "b");
    // A trailing lone hex digit is dropped, and the picture before it stays.
    QTest::newRow("picture with odd hex digits")
        << "{\\rtf1 {\\pict\\pngblip " + hex(png) + "0}}" << QStringLiteral("\uFFFC");
    // With no RTF header the bytes are read as windows-1252 plain text. 0x89 becomes U+2030; \r\n
    // and the later \n each end a line; 0x1A and the NULs are dropped. The result is "‰PNG", an
    // empty line, then "junk".
    QTest::newRow("not rtf at all") << QByteArray("\x89PNG\r\n\x1a\n\0\0junk", 14)
                                    << QStringLiteral("\u2030PNG\n\njunk");
}

void TestRtfBadInput::damaged()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const auto d = read(rtf);
    // Only the first 200 characters are compared, so rows with thousands of line breaks fail with
    // a short message; the length check covers the rest.
    QCOMPARE(d->toPlainText().left(200), text.left(200));
    QCOMPARE(d->toPlainText().size(), text.size());
    checkBounded(rtf, *d);
}

// A file cut off at any byte gives the start of the document.
void TestRtfBadInput::truncatedEverywhere()
{
    const QByteArray whole = fixture(QStringLiteral("richedit.rtf"));
    const QString full = read(whole)->toPlainText();
    // Cuts at every seventh length, from 0 up to the last byte.
    for (qsizetype n = 0; n < whole.size(); n += 7) {
        const QByteArray cut = whole.left(n);
        const auto d = read(cut);
        checkBounded(cut, *d);
        QString got = d->toPlainText();
        // The cut may fall inside an escape or a picture; what was read before it stands.
        got.chop(std::min<qsizetype>(got.size(), 2));
        QVERIFY2(full.startsWith(got), qPrintable(QStringLiteral("cut at %1 read \"%2\"").arg(n).arg(got)));
    }
}

void TestRtfBadInput::randomBytes()
{
    // A fixed seed means every run reads the same 300 inputs. Only the size bound is checked,
    // since junk has no expected text.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 300; ++i) {
        QByteArray junk(int(random.bounded(1, 4000)), Qt::Uninitialized);
        for (char& b : junk)
            b = char(random.bounded(256));
        // The header prefix makes the bytes read as RTF rather than as plain text.
        const QByteArray rtf = "{\\rtf1 " + junk;
        const auto d = read(rtf);
        checkBounded(rtf, *d);
    }
}

// Mutations of real files, the same number every run (KESTRUNE_FUZZ_RUNS asks for more
// in a longer local run). Each must read within its bounds and survive our own save:
// what was read, written and read again is the same text.
void TestRtfBadInput::mutatedFixtures()
{
    QList<QByteArray> seeds;
    for (const char* name :
         {"richedit.rtf", "libreoffice-formatted.rtf", "libreoffice-pictures.rtf", "libreoffice-lists.rtf"}) {
        seeds << fixture(QString::fromLatin1(name));
        QVERIFY(!seeds.last().isEmpty());
    }
    static const char* const tokens[] = {
        "{",
        "}",
        "\\",
        "\\'",
        "\\'ff",
        "\\'8",
        "\\*",
        "{\\*\\x ",
        "\\bin",
        "\\bin40 ",
        "\\bin2000000000 ",
        "\\u",
        "\\u-1",
        "\\u70000 ",
        "\\u55357\\u56832 ",
        "\\uc0",
        "\\uc5 ",
        "\\par ",
        "\\pard",
        "\\plain",
        "\\line",
        "\\tab",
        "{\\pict\\pngblip ",
        "\\pict",
        "\\jpegblip",
        "89504e470d0a1a0a",
        "\\fonttbl",
        "\\colortbl",
        "\\f99999 ",
        "\\fs-5",
        "\\fs0 ",
        "\\tx",
        "\\tqr",
        "\\li-99999",
        "\\cf",
        "\\upr",
        "\\ud",
        "\\shp",
        "\\shpinst",
        "{\\sn pib}",
        "{\\sv ",
        "\\shprslt",
        ";",
        "\\~",
        "\\-",
        "\\_",
        "\x00",
        "\xff",
        "\r\n",
    };
    // The defaults give the same runs every time. A value that is not a number reads as 0.
    const quint32 seed = qEnvironmentVariableIsSet("KESTRUNE_FUZZ_SEED")
                             ? quint32(qEnvironmentVariableIntValue("KESTRUNE_FUZZ_SEED"))
                             : 4242u;
    // Enough to meet every token in many places; few enough that the sanitised build
    // stays quick.
    const int runs = qEnvironmentVariableIsSet("KESTRUNE_FUZZ_RUNS")
                         ? qEnvironmentVariableIntValue("KESTRUNE_FUZZ_RUNS")
                         : 500;
    QRandomGenerator random(seed);
    for (int run = 0; run < runs; ++run) {
        QByteArray data = seeds.at(int(random.bounded(seeds.size())));
        // Each run applies one to four mutations.
        const int mutations = int(random.bounded(1, 5));
        // The loop stops once the data is empty, because bounded needs a positive size.
        for (int m = 0; m < mutations && !data.isEmpty(); ++m) {
            const qsizetype at = random.bounded(int(data.size()));
            // The mutation kinds are: overwrite one byte, insert a token, delete up to 199 bytes,
            // copy up to 399 bytes of the file into itself, cut the file short, or insert 1 to 49
            // copies of one byte.
            switch (random.bounded(6)) {
            case 0:
                data[at] = char(random.bounded(256));
                break;
            case 1: {
                const char* t = tokens[random.bounded(int(std::size(tokens)))];
                // strlen of the "\x00" token is 0; taking at least one byte makes that token
                // insert a NUL.
                data.insert(at, QByteArray(t, qsizetype(std::max<size_t>(1, strlen(t)))));
                break;
            }
            case 2:
                data.remove(at, random.bounded(1, 200));
                break;
            case 3:
                // mid stops at the end of the data, so the copied piece may be shorter than asked
                // for.
                data.insert(at, data.mid(random.bounded(int(data.size())), random.bounded(1, 400)));
                break;
            case 4:
                data.truncate(at);
                break;
            default:
                data.insert(at, QByteArray(int(random.bounded(1, 50)), char(random.bounded(256))));
                break;
            }
        }
        const auto first = read(data);
        checkBounded(data, *first);
        // The content probe agrees with the reading, from the whole file and from any
        // head of it that lets it answer.
        const bool content = !first->toPlainText().trimmed().isEmpty();
        // Picks a head length from 0 to the full size. The second argument to hasText says whether
        // the bytes given are the whole file.
        const qsizetype cut = random.bounded(int(data.size()) + 1);
        const std::optional<bool> whole = RtfReader::hasText(data, true);
        const std::optional<bool> head = RtfReader::hasText(data.left(cut), cut == data.size());
        // The probe of the whole file must always answer and must agree with the reading. A head
        // may give no answer, meaning more bytes are needed, but any answer it does give must
        // agree.
        if (whole != content || (head && *head != content)) {
            // The message carries the seed, the run and the input in Base64, so a failure can be
            // replayed.
            QFAIL(qPrintable(QStringLiteral("seed %1, run %2: content %3, probe %4, head of %5 %6: %7")
                                 .arg(seed)
                                 .arg(run)
                                 .arg(content)
                                 .arg(whole ? int(*whole) : -1)
                                 .arg(cut)
                                 .arg(head ? int(*head) : -1)
                                 .arg(QString::fromLatin1(data.toBase64()))));
        }
        const QByteArray written = RtfWriter::write(*first);
        const auto second = read(written);
        // toRawText keeps the paragraph separators and no-break spaces that toPlainText turns into
        // line breaks and spaces, so a change to either one shows here.
        if (second->toRawText() != first->toRawText()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, run %2: text changed over a save: %3")
                                 .arg(seed)
                                 .arg(run)
                                 .arg(QString::fromLatin1(data.toBase64()))));
        }
    }
    qInfo("%d mutated files read (seed %u)", runs, seed);
}

QTEST_MAIN(TestRtfBadInput)
#include "tst_rtfbadinput.moc"
