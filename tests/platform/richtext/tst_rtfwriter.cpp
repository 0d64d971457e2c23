/*
 * Tests the RTF writer from several sides: the exact bytes for a small document, and
 * read–write–read round trips that must give the same description, the same pictures and
 * byte-identical second writes. It also checks how each kind of character and font name is
 * escaped, the fallback to the document's default font, and writing a character range. Last, it
 * checks that unrtf recovers the same words. Documents come either from QTextCursor calls or from
 * the reading helpers of RichTextTestSupport. The fixed document comes from builtDocument.
 */
#include "RichTextTestSupport.h"

#include "platform/richtext/RtfWriter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace RichTextTest;

// What the writer writes: the exact shape of its files, round trips through our reader,
// and what an independent reader makes of them.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void exactFile();
    void roundTrip_data();
    void roundTrip();
    void characters_data();
    void characters();
    void fontNamesAreEscaped();
    void unsetPropertiesTakeTheBaseFont();
    void range_data();
    void range();
    void independentReader_data();
    void independentReader();
};

namespace {

// A document that uses everything the format keeps, built through Qt's own API rather
// than through our reader.
std::unique_ptr<QTextDocument> builtDocument()
{
    // The default font is 12 pt Times New Roman, and the title run overrides family, size and
    // weight, so both the base font and explicit character formats reach the writer.
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    QTextCursor c(d.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Arial")});
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Policy"), title);

    QTextBlockFormat body;
    body.setLeftMargin(48);
    // A negative text indent inside a 48 left margin gives a hanging first line.
    body.setTextIndent(-24);
    body.setBottomMargin(10);
    body.setTabPositions(
        {QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(480, QTextOption::RightTab)});
    // Starting the block with an empty character format keeps the title's bold Arial from carrying
    // into the following text.
    c.insertBlock(body, QTextCharFormat());
    c.insertText(QStringLiteral("Plain\t"));
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    red.setFontUnderline(true);
    c.insertText(QStringLiteral("red italic underlined"), red);
    QTextCharFormat struck;
    struck.setFontStrikeOut(true);
    struck.setFontPointSize(9.5);
    // QChar::LineSeparator breaks the line inside the same paragraph instead of starting a new
    // block.
    c.insertText(QStringLiteral(" struck 9.5") + QChar::LineSeparator + QStringLiteral("next line"), struck);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setRightMargin(24);
    c.insertBlock(right, QTextCharFormat());
    // Mixes Latin-1, Windows-1252-only and Cyrillic letters, RTF specials, a non-breaking space, a
    // soft hyphen and a non-breaking hyphen, so every escape path is part of the round trip.
    c.insertText(QString::fromUtf8("café “€” Жук {\\} \u00A0\u00AD\u2011"));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setTopMargin(8);
    c.insertBlock(justified, QTextCharFormat());
    const QByteArray png = imageBytes("PNG");
    // The image format names the resource by the same URL, so the picture bytes are found when the
    // document is written.
    d->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("built:png")), png);
    QTextImageFormat image;
    image.setName(QStringLiteral("built:png"));
    image.setWidth(48);
    image.setHeight(32);
    c.insertText(QStringLiteral("Picture: "));
    c.insertImage(image);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    return d;
}

} // namespace

void TestRtfWriter::exactFile()
{
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    QTextOption halfInchTabs;
    halfInchTabs.setTabStopDistance(48);
    d.setDefaultTextOption(halfInchTabs);
    QTextCursor c(&d);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral("Hi"), f);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("x"));
    // Red gets colour 1 because the colour table starts with an empty automatic entry. The second
    // paragraph has an empty format, so bold and colour are switched off explicitly with \b0\cf0.
    // Every line ends in CRLF.
    QCOMPARE(
        RtfWriter::write(d),
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Times New "
                   "Roman;}}\r\n"
                   "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                   "\\viewkind4\\uc1\\pard\\qc\\b\\cf1 Hi\\par\r\n"
                   "\\pard\\b0\\cf0 x\\par\r\n"
                   "}\r\n"));
}

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("richedit") << fixture(QStringLiteral("richedit.rtf"));
    QTest::newRow("libreoffice formatted") << fixture(QStringLiteral("libreoffice-formatted.rtf"));
    QTest::newRow("libreoffice pictures") << fixture(QStringLiteral("libreoffice-pictures.rtf"));
    QTest::newRow("libreoffice lists") << fixture(QStringLiteral("libreoffice-lists.rtf"));
    QTest::newRow("built with qt") << RtfWriter::write(*builtDocument());
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QByteArray, rtf);
    // An empty fixture would make every comparison below trivially equal.
    QVERIFY(!rtf.isEmpty());
    const auto first = read(rtf);
    const QByteArray written = RtfWriter::write(*first);
    const auto second = read(written);
    // Both sides were read by our reader, so only what the reader keeps is compared, not the
    // fixture's own bytes.
    QCOMPARE(describe(*second), describe(*first));
    QCOMPARE(RichTextTest::pictures(*second), RichTextTest::pictures(*first));
    // Writing what was read back gives the same bytes: nothing drifts from save to save.
    QCOMPARE(RtfWriter::write(*second), written);
}

void TestRtfWriter::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    // The leading space is the delimiter that ends \pard before plain text.
    QTest::newRow("ascii") << QStringLiteral("Plain 1-2, ok?") << QByteArray(" Plain 1-2, ok?\\par");
    QTest::newRow("rtf specials") << QStringLiteral("\\{}") << QByteArray("\\\\\\{\\}\\par");
    QTest::newRow("latin-1") << QString::fromUtf8("café Æß") << QByteArray(" caf\\'e9 \\'c6\\'df\\par");
    QTest::newRow("windows-1252 only")
        << QString::fromUtf8("€“”Š") << QByteArray("\\'80\\'93\\'94\\'8a\\par");
    QTest::newRow("outside the code page")
        << QString::fromUtf8("Жук") << QByteArray("\\u1046?\\u1091?\\u1082?\\par");
    QTest::newRow("above 32767 is negative") << QString(QChar(0xF0B7)) << QByteArray("\\u-3913?\\par");
    // U+1F600 is written as its UTF-16 pair: 0xD83D (55357) becomes -10179, and 0xDE00 (56832)
    // becomes -8704.
    QTest::newRow("surrogate pair") << QString::fromUtf8("😀") << QByteArray("\\u-10179?\\u-8704?\\par");
    // The non-breaking space, soft hyphen and non-breaking hyphen map to \~, \- and \_.
    QTest::newRow("spaces and hyphens")
        << QStringLiteral("a\u00A0b\u00ADc\u2011d") << QByteArray(" a\\~b\\-c\\_d\\par");
    QTest::newRow("tab and line break")
        << QStringLiteral("a\tb") + QChar::LineSeparator + u'c' << QByteArray(" a\\tab b\\line c\\par");
    // One space ends \tab and the second is the text's own space, so they must not be merged.
    QTest::newRow("text after a control word needs its space")
        << QStringLiteral("\t x") << QByteArray("\\tab  x\\par");
    QTest::newRow("control characters left out")
        << QStringLiteral("a\u0001\u001Fb") << QByteArray(" ab\\par");
}

void TestRtfWriter::characters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor(&d).insertText(text);
    const QByteArray rtf = RtfWriter::write(d);
    QVERIFY2(rtf.contains("\\viewkind4\\uc1\\pard" + written), rtf.constData());
    // Every byte written must be 7-bit ASCII, whatever the input.
    for (char b : rtf)
        QVERIFY(static_cast<unsigned char>(b) < 0x80);
    QString expected = text;
    // The control characters are dropped on writing, so the expected text read back lacks them
    // too.
    expected.remove(QChar(0x0001)).remove(QChar(0x001F));
    QCOMPARE(read(rtf)->toRawText(), expected);
}

void TestRtfWriter::fontNamesAreEscaped()
{
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCharFormat f;
    const QString odd = QString::fromUtf8("Odd; {Name} Ж");
    f.setFontFamilies({odd});
    QTextCursor(&d).insertText(QStringLiteral("x"), f);
    const QByteArray rtf = RtfWriter::write(d);
    QVERIFY2(rtf.contains("{\\f1\\fnil\\fcharset0 Odd\\'3b \\{Name\\} \\u1046?;}"), rtf.constData());
    QCOMPARE(runs(*read(rtf)), u'{' + odd + QStringLiteral(" 12}x"));
}

void TestRtfWriter::unsetPropertiesTakeTheBaseFont()
{
    // Text typed in the box carries no font of its own: it is saved in the box's font.
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
    QTextCursor(&d).insertText(QStringLiteral("typed"));
    const QByteArray rtf = RtfWriter::write(d);
    // With no font on the text, the default font becomes \f0 and is the only entry.
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"));
    QCOMPARE(runs(*read(rtf)), QStringLiteral("{Courier New 10}typed"));
}

void TestRtfWriter::range_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraphs");

    // "Policy\nPlain\t..." : the built document's first two paragraphs start at 0 and 7.
    QTest::newRow("inside a paragraph") << 1 << 4 << QStringLiteral("oli") << 1;
    QTest::newRow("to the end of a paragraph") << 2 << 6 << QStringLiteral("licy") << 1;
    // Position 6 is the paragraph separator, so including it yields a trailing newline and a
    // second block.
    QTest::newRow("with the paragraph break") << 2 << 7 << QStringLiteral("licy\n") << 2;
    QTest::newRow("across paragraphs") << 4 << 10 << QStringLiteral("cy\nPla") << 2;
    // An empty range still leaves the target with its one initial block.
    QTest::newRow("nothing") << 3 << 3 << QString() << 1;
}

void TestRtfWriter::range()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(int, paragraphs);
    const auto source = builtDocument();
    const QByteArray rtf = RtfWriter::write(*source, from, to);
    QTextDocument target;
    QTextCursor c(&target);
    // Inserting at a cursor in an empty document shows what a paste of the written range produces.
    RtfReader::insert(rtf, c);
    QCOMPARE(target.toPlainText(), text);
    QCOMPARE(target.blockCount(), paragraphs);
    if (!text.isEmpty()) {
        // The title's look travels with it.
        QCOMPARE(target.begin().begin().fragment().charFormat().fontFamilies().toStringList().value(0),
                 QStringLiteral("Arial"));
        QCOMPARE(target.begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    }
}

void TestRtfWriter::independentReader_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("richedit") << fixture(QStringLiteral("richedit.rtf"));
    QTest::newRow("libreoffice formatted") << fixture(QStringLiteral("libreoffice-formatted.rtf"));
    QTest::newRow("libreoffice lists") << fixture(QStringLiteral("libreoffice-lists.rtf"));
    QTest::newRow("built with qt") << RtfWriter::write(*builtDocument());
}

// unrtf is the independent reader. Its text output is faithful to letters and digits of
// ASCII and Latin-1; it gives '?' (our \uN fallback) for other characters, maps the
// characters 80-9F of Windows-1252 and the Symbol font its own way, and leaves out the
// non-breaking space and the optional and non-breaking hyphens. So the comparison is of
// the words: every word of ours must come out of unrtf, in order.
void TestRtfWriter::independentReader()
{
    // The test skips rather than fails when unrtf is not on the PATH.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed");
    QFETCH(QByteArray, rtf);
    const auto d = read(rtf);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("written.rtf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The document read from the fixture is written again, so it is our writer's output that
        // unrtf sees. The inner scope closes the file before unrtf opens it.
        out.write(RtfWriter::write(*d));
    }
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // --nopict leaves out pictures and --text asks for plain text output.
    p.start(unrtf, {QStringLiteral("--nopict"), QStringLiteral("--text"), file});
    // Times out after 20 seconds.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // Decoding as Latin-1 matches the Latin-1 letter range of the word pattern below.
    QString theirs = QString::fromLatin1(p.readAllStandardOutput());
    static const QRegularExpression comment(QStringLiteral("###[^\\n]*"));
    // Runs from ### to the end of the line are removed so their text is not counted as words.
    theirs.remove(comment);

    QString ours = d->toRawText();
    ours.remove(QChar::Nbsp).remove(QChar(0x00AD)).remove(QChar(0x2011));

    static const QRegularExpression word(
        QStringLiteral("[0-9A-Za-z\\x{C0}-\\x{D6}\\x{D8}-\\x{F6}\\x{F8}-\\x{FF}]+"));
    auto words = [](const QString& text) {
        QStringList out;
        for (auto it = word.globalMatch(text); it.hasNext();)
            out << it.next().captured();
        return out;
    };
    const QStringList expected = words(ours);
    // Requiring more than ten words stops a nearly empty output from passing.
    QVERIFY(expected.size() > 10);
    QCOMPARE(words(theirs), expected);
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
