/*
 * Reads RTF snippets and fixture files and compares the result with expected descriptions. runs
 * gives each run's font, size, styles and colour before its text; describe gives each paragraph's
 * alignment, indents, spacing and tab stops, followed by its runs. Snippets are wrapped in kHead
 * by doc, so every row starts from the same font and colour tables. Besides whole reads, the tests
 * cover inserting at a cursor with RtfReader::insert, the hasText probe on whole files and on
 * their heads, and building a document a paragraph at a time from RtfReader::parse with build and
 * append.
 */
#include "RichTextTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest>

using namespace RichTextTest;

// What the reader builds from RTF: characters and fonts, paragraphs, pictures, and the
// files real editors write.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void characters_data();
    void characters();
    void paragraphs_data();
    void paragraphs();
    void tabStopsLandWhereRtfPutsThem_data();
    void tabStopsLandWhereRtfPutsThem();
    void pictures_data();
    void pictures();
    void emptyParagraphKeepsItsFont();
    void plainTextInput();
    void insertAtCursor_data();
    void insertAtCursor();
    void insertIsOneUndoStep();
    void richEditFixture();
    void libreOfficeFormatted();
    void libreOfficePictures();
    void libreOfficeLists();
    void hasText_data();
    void hasText();
    void hasTextFromTheHeadOfAFile_data();
    void hasTextFromTheHeadOfAFile();
    void builtInSlices_data();
    void builtInSlices();
};

namespace {

// Font 0 is Times New Roman and font 1 is Arial. Colour 0 is the empty auto entry, 1 is red and 2
// is blue. \pard sets default paragraph properties before the body begins.
const QByteArray kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss "
    "Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\pard ";

QByteArray doc(const QByteArray& body)
{
    return kHead + body + "}";
}

// The expected prefix for a left-aligned paragraph with zero indents and spacing and no tab stops;
// li, ri, fi, sb and sa are in twips.
const QString kPara = QStringLiteral("left li=0 ri=0 fi=0 sb=0 sa=0 |");

} // namespace

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // With no \fs the size is 12 points, and with no \f the run takes font 0, as set by \deff0.
    QTest::newRow("plain text") << doc("Hello") << "{Times New Roman 12}Hello";
    QTest::newRow("font per run") << doc("\\f1 A\\f0 B") << "{Arial 12}A{Times New Roman 12}B";
    // Table entries may sit directly in the table, separated by semicolons, without a group for
    // each one.
    QTest::newRow("font table without entry groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0 Courier New;\\f3 Arial;}\\f3 x}") << "{Arial 12}x";
    // The \*\falt group is skipped, so the alternative name is not added to the font name.
    QTest::newRow("font name with alternative")
        << QByteArray("{\\rtf1{\\fonttbl{\\f4 Liberation Serif{\\*\\falt Times};}}\\f4 x}")
        << "{Liberation Serif 12}x";
    // An unknown font number gives an empty family, which shows as the blank before 12.
    QTest::newRow("font missing from the table") << doc("\\f7 x") << "{ 12}x";
    // \fs counts half points: 20 gives 10 pt and 31 gives 15.5 pt.
    QTest::newRow("sizes in half points")
        << doc("\\fs20 a\\fs31 b") << "{Times New Roman 10}a{Times New Roman 15.5}b";
    QTest::newRow("bold italic underline strike")
        << doc("\\b a\\i b\\ul c\\strike d\\b0\\i0\\ulnone\\strike0 e")
        << "{Times New Roman 12 B}a{Times New Roman 12 B I}b{Times New Roman 12 B I U}c"
           "{Times New Roman 12 B I U S}d{Times New Roman 12}e";
    QTest::newRow("underline kinds, colour word is not one")
        << doc("\\uldb a\\ul0 b\\ulw c\\ulc1 d\\ulnone e")
        << "{Times New Roman 12 U}a{Times New Roman 12}b{Times New Roman 12 U}cd{Times New Roman 12}e";
    // \plain resets character formatting to font 0 at 12 pt with no styles.
    QTest::newRow("plain returns to the default font")
        << doc("\\f1\\fs40\\b\\i x\\plain y") << "{Arial 20 B I}x{Times New Roman 12}y";
    // \cf0 is the auto colour and \cf9 lies past the three-entry table, so both leave the run with
    // no colour of its own.
    QTest::newRow("colours, auto and out of range")
        << doc("\\cf1 r\\cf2 b\\cf0 a\\cf9 z")
        << "{Times New Roman 12 #ff0000}r{Times New Roman 12 #0000ff}b{Times New Roman 12}az";
    // Closing a group restores the formatting that was in force when it opened.
    QTest::newRow("groups restore formatting")
        << doc("a{\\b b{\\i c}d}e")
        << "{Times New Roman 12}a{Times New Roman 12 B}b{Times New Roman 12 B I}c{Times New Roman 12 B}d"
           "{Times New Roman 12}e";
    QTest::newRow("tab and line break") << doc("a\\tab b\\line c") << "{Times New Roman 12}a<tab>b<line>c";
    // \' escapes decode as windows-1252: e9 is é, 80 is €, 93 and 94 are curly quotes, and 8a is
    // Š.
    QTest::newRow("windows-1252 escapes")
        << doc("caf\\'e9 \\'80 \\'93q\\'94 \\'8a") << QString::fromUtf8("{Times New Roman 12}café € “q” Š");
    QTest::newRow("raw 8-bit bytes are windows-1252")
        << doc("\xe9\x80\x99") << QString::fromUtf8("{Times New Roman 12}é€™");
    QTest::newRow("unicode with fallback") << doc("\\u8804?x") << QString::fromUtf8("{Times New Roman 12}≤x");
    QTest::newRow("unicode with escaped fallback")
        << doc("\\u1046\\'3fx") << QString::fromUtf8("{Times New Roman 12}Жx");
    QTest::newRow("uc2 skips two") << doc("\\uc2\\u1046\\'3f\\'3fx")
                                   << QString::fromUtf8("{Times New Roman 12}Жx");
    QTest::newRow("uc0 skips none") << doc("\\uc0\\u1046 x") << QString::fromUtf8("{Times New Roman 12}Жx");
    QTest::newRow("negative unicode")
        << doc("\\u-3913?") << QString(QStringLiteral("{Times New Roman 12}") + QChar(0xF0B7));
    QTest::newRow("uc is scoped by groups")
        << doc("{\\uc2\\u1046??}\\u1046?x") << QString::fromUtf8("{Times New Roman 12}ЖЖx");
    // Skipping stops at the closing brace, so only a is skipped of the three asked for, and b
    // stays.
    QTest::newRow("fallback ends with the group")
        << doc("{\\uc3\\u1046 a}b") << QString::fromUtf8("{Times New Roman 12}Жb");
    // \~, \- and \_ give a no-break space, a soft hyphen and a non-breaking hyphen; \\, \{ and \}
    // give the literal characters.
    QTest::newRow("control symbols") << doc("a\\~b\\-c\\_d\\\\\\{\\}")
                                     << QString(QStringLiteral("{Times New Roman 12}a") + QChar(0xA0) + u'b' +
                                                QChar(0xAD) + u'c' + QChar(0x2011) + QStringLiteral("d\\{}"));
    QTest::newRow("named characters") << doc("\\lquote\\rquote\\ldblquote\\rdblquote\\endash\\emdash\\bullet")
                                      << QString::fromUtf8("{Times New Roman 12}‘’“”–—•");
    // Unknown control words are dropped together with their numeric parameter and one delimiting
    // space.
    QTest::newRow("unknown control words") << doc("a\\foo b\\bar12 c\\baz-5 d") << "{Times New Roman 12}abcd";
    QTest::newRow("unknown optional destination")
        << doc("a{\\*\\unknown hidden {\\b nested}}b") << "{Times New Roman 12}ab";
    // Style sheet, info, header, footnote and generator groups carry no body text.
    QTest::newRow("destinations without body text")
        << doc("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footnote F}{\\*\\generator "
               "G;}a")
        << "{Times New Roman 12}a";
    // A field keeps its displayed result and drops its instruction.
    QTest::newRow("field result kept, instruction skipped")
        << doc("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}") << "{Times New Roman 12}link";
    QTest::newRow("upr takes its unicode part")
        << doc("{\\upr{ascii}{\\*\\ud{uni\\u1046?}}}") << QString::fromUtf8("{Times New Roman 12}uniЖ");
    // Raw CR and LF bytes are ignored; they do not break paragraphs.
    QTest::newRow("raw line ends are not text") << doc("a\r\nb\nc") << "{Times New Roman 12}abc";
    // One space ends the control word and the second space is text, so the run starts with a
    // space.
    QTest::newRow("one space ends a control word") << doc("\\b  x") << "{Times New Roman 12 B} x";
    // A malformed \' escape is dropped, and the letters after it are read as text.
    QTest::newRow("bad hex escape") << doc("\\'zzx") << "{Times New Roman 12}zzx";
    // The literal is split so that \x02 does not take b as another hex digit.
    QTest::newRow("control bytes dropped") << doc("a\x01\x02"
                                                  "b")
                                           << "{Times New Roman 12}ab";
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(runs(*read(rtf)), expected);
}

void TestRtfReader::paragraphs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    const QString a = QStringLiteral("{Times New Roman 12}a");
    const QString b = QStringLiteral("{Times New Roman 12}b");
    // A \par right before the closing brace ends the last paragraph without opening an empty one.
    QTest::newRow("final par ends the last paragraph")
        << doc("a\\par b\\par") << QStringList{kPara + a, kPara + b};
    QTest::newRow("last paragraph without par") << doc("a\\par b") << QStringList{kPara + a, kPara + b};
    QTest::newRow("empty paragraph between")
        << doc("a\\par\\par b") << QStringList{kPara + a, kPara, kPara + b};
    // A backslash before a raw line end acts as \par.
    QTest::newRow("escaped line end is a par") << doc("a\\\r\nb") << QStringList{kPara + a, kPara + b};
    // Even an empty body gives one paragraph.
    QTest::newRow("empty document") << doc("") << QStringList{kPara};
    QTest::newRow("alignments") << doc("\\qc a\\par\\qr a\\par\\qj a\\par\\ql a")
                                << QStringList{QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |") + a,
                                               QStringLiteral("right li=0 ri=0 fi=0 sb=0 sa=0 |") + a,
                                               QStringLiteral("justify li=0 ri=0 fi=0 sb=0 sa=0 |") + a,
                                               kPara + a};
    // \pard resets the alignment and indent, so b is a default paragraph.
    QTest::newRow("pard resets paragraph properties")
        << doc("\\qc\\li720 a\\par\\pard b")
        << QStringList{QStringLiteral("center li=720 ri=0 fi=0 sb=0 sa=0 |") + a, kPara + b};
    // A negative first-line indent adds a left stop at the left indent, here L1440, so a tab after
    // a hanging first line reaches the body's margin.
    QTest::newRow("indents and spacing")
        << doc("\\li1440\\ri720\\fi-360\\sb120\\sa200 a")
        << QStringList{QStringLiteral("left li=1440 ri=720 fi=-360 sb=120 sa=200 tabs=L1440 |") + a};
    // Each \tqr, \tqc or \tqdec sets the kind of the next \tx only, and the stops are listed
    // sorted by position.
    QTest::newRow("tab stops of every kind, put in order")
        << doc("\\tx1440\\tqr\\tx8640\\tqc\\tx4320\\tqdec\\tx5000 a\\tab b")
        << QStringList{QStringLiteral("left li=0 ri=0 fi=0 sb=0 sa=0 tabs=L1440,C4320,D5000,R8640 |"
                                      "{Times New Roman 12}a<tab>b")};
    // Paragraph properties apply when the \par is reached, so a \qc after a still centres its
    // paragraph. With no \pard, the centring carries on into b.
    QTest::newRow("a paragraph takes the properties at its par")
        << doc("a\\qc\\par b")
        << QStringList{QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |") + a,
                       QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |") + b};
    // Closing the group restores the paragraph properties that were in force before it.
    QTest::newRow("paragraph properties are scoped by groups")
        << doc("{\\qc a\\par}b")
        << QStringList{QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |") + a, kPara + b};
    // \page and \sect end a paragraph just as \par does; \cell becomes a tab and \row ends the
    // paragraph.
    QTest::newRow("page, section and row end paragraphs")
        << doc("a\\page b\\sect a\\cell b\\row")
        << QStringList{kPara + a, kPara + b, kPara + QStringLiteral("{Times New Roman 12}a<tab>b")};
}

void TestRtfReader::paragraphs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(*read(rtf)), expected);
}

void TestRtfReader::tabStopsLandWhereRtfPutsThem_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("twips");

    // position is a cursor index in the first line, and twips is the expected x measured from the
    // margin. Position 2 falls just after "a" and the tab.
    QTest::newRow("stop in an indented paragraph") << doc("\\li1440\\tx2880 a\\tab b") << 2 << 2880;
    // The first line starts at 720 - 360 = 360 twips, and the tab reaches the added stop at the
    // 720 left indent.
    QTest::newRow("after a bullet of a hanging paragraph") << doc("\\li720\\fi-360 x\\tab b") << 2 << 720;
    // Position 4 falls after "bb"; a right stop puts the end of the text at the stop.
    QTest::newRow("text ends at a right stop") << doc("\\tqr\\tx4320 a\\tab bb") << 4 << 4320;
    // Without \deftab, the default stops fall every 720 twips.
    QTest::newRow("default stops every half inch") << doc("a\\tab b") << 2 << 720;
    QTest::newRow("default stops of the document") << doc("\\deftab1440 a\\tab b") << 2 << 1440;
}

// Where the text after a tab is laid out, measured from the margin as RTF measures.
void TestRtfReader::tabStopsLandWhereRtfPutsThem()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, position);
    QFETCH(int, twips);
    const auto d = read(rtf);
    // With no margin, x is measured from the text edge, as RTF measures from the page margin; a
    // width of 1000 keeps the line from wrapping.
    d->setDocumentMargin(0);
    d->setTextWidth(1000);
    // Asking for the document size forces layout, so the block's layout has lines to measure.
    d->documentLayout()->documentSize();
    const QTextLayout* layout = d->begin().layout();
    const double x = layout->position().x() + layout->lineAt(0).cursorToX(position);
    // Pixels are converted at 15 twips each, and up to one pixel of difference is allowed.
    QVERIFY2(qAbs(x * 15 - twips) <= 15, qPrintable(QStringLiteral("at %1 twips").arg(x * 15)));
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<QByteArray>>("data");

    const QByteArray png = imageBytes("PNG");
    const QByteArray jpeg = imageBytes("JPEG");
    // A second, different image, used for the shape's fill so it can be told apart from png.
    const QByteArray other = imageBytes("PNG", {10, 10}, Qt::red);
    const QString t = QStringLiteral("{Times New Roman 12}");

    // \picwgoal and \pichgoal win over \picw and \pich, so the picture is 720x480 twips. The line
    // break inside the picture data is skipped.
    QTest::newRow("png with its intended size")
        << doc("a{\\pict\\pngblip\\picw24\\pich16\\picwgoal720\\pichgoal480\r\n" + hex(png) + "}b")
        << t + "a" + t + "[picture 720x480]" + t + "b" << QList<QByteArray>{png};
    QTest::newRow("jpeg") << doc("{\\pict\\jpegblip\\picwgoal300\\pichgoal200 " + hex(jpeg) + "}")
                          << t + "[picture 300x200]" << QList<QByteArray>{jpeg};
    // Without goal sizes the size comes from the image's pixels. Then \picscalex50 halves the
    // width from 360 to 180, and \picscaley200 doubles the height from 240 to 480.
    QTest::newRow("size from the pixels, then scaled")
        << doc("{\\pict\\pngblip " + hex(png) + "}{\\pict\\pngblip\\picscalex50\\picscaley200 " + hex(png) +
               "}")
        << t + "[picture 360x240]" + t + "[picture 180x480]" << QList<QByteArray>{png, png};
    // The number after \bin is the count of raw bytes, which start right after its delimiting
    // space.
    QTest::newRow("binary picture data")
        << doc("{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}x")
        << t + "[picture 360x240]" + t + "x" << QList<QByteArray>{png};
    // Pictures other than PNG or JPEG are dropped and leave nothing in the text.
    QTest::newRow("metafile dropped")
        << doc("a{\\pict\\wmetafile8\\picw100\\pich100 010009000003}b") << t + "ab" << QList<QByteArray>{};
    // The format word alone is not enough: data that does not decode as PNG is dropped.
    QTest::newRow("png mark on other data dropped")
        << doc("a{\\pict\\pngblip 00112233445566778899}b") << t + "ab" << QList<QByteArray>{};
    // The \*\shppict form is kept and the \nonshppict form is dropped, so one picture results.
    QTest::newRow("new and old form of one picture")
        << doc("{\\*\\shppict{\\pict\\pngblip " + hex(png) + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}")
        << t + "[picture 360x240]" << QList<QByteArray>{png};
    // Only the picture in the pib property is kept, sized from the shape rectangle (right - left =
    // 720, bottom - top = 480) rather than from \picw and \pich. The fillBlip image and the
    // \shprslt copy are both dropped.
    QTest::newRow("shape picture, its fill and stand-in left out")
        << doc("a{\\shp{\\*\\shpinst\\shpleft0\\shptop-480\\shpright720\\shpbottom0{\\sp{\\sn "
               "shapeType}{\\sv 75}}"
               "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw1269\\pich846 " +
               hex(png) + "}}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " + hex(other) +
               "}}}}{\\shprslt{\\pict\\pngblip " + hex(png) + "}}}b")
        << t + "a" + t + "[picture 720x480]" + t + "b" << QList<QByteArray>{png};
    // Pictures inside a destination that is skipped are not read.
    QTest::newRow("picture in a header skipped")
        << doc("{\\header {\\pict\\pngblip " + hex(png) + "}}x") << t + "x" << QList<QByteArray>{};
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(QList<QByteArray>, data);
    const auto d = read(rtf);
    QCOMPARE(runs(*d), expected);
    // The picture bytes must be the input bytes, in document order.
    QCOMPARE(RichTextTest::pictures(*d), data);
}

void TestRtfReader::emptyParagraphKeepsItsFont()
{
    // An empty line's height comes from the font of its paragraph mark.
    const auto d = read(doc("\\fs40 \\par\\fs20 x"));
    QCOMPARE(d->blockCount(), 2);
    // \fs40 is 20 pt at the first \par, so the empty first paragraph takes 20 pt rather than the
    // 10 pt of x.
    QCOMPARE(d->begin().charFormat().fontPointSize(), 20.0);
}

void TestRtfReader::plainTextInput()
{
    // With no {\rtf header the bytes are plain text. Control words stay literal, 0xE9 reads as
    // windows-1252 é, and CRLF and LF each end a line.
    const auto d = read("First \\line\r\nSecond {caf\xe9}\nThird");
    QCOMPARE(d->toPlainText(), QString::fromUtf8("First \\line\nSecond {café}\nThird"));
    QCOMPARE(d->blockCount(), 3);
}

void TestRtfReader::insertAtCursor_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    // The trailing \par of a single paragraph inserts no break, so A joins the host's line between
    // xx and yy.
    QTest::newRow("run without paragraph break")
        << doc("\\b A\\par") << QStringList{kPara + "{}xx{Times New Roman 12 B}A{}yy"};
    // The first inserted paragraph shares a line with xx and takes the centred format; the last
    // one joins yy and keeps its own format.
    QTest::newRow("two paragraphs split the host")
        << doc("\\qc A\\par B")
        << QStringList{QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |{}xx{Times New Roman 12}A"),
                       kPara + "{Times New Roman 12}B{}yy"};
    // The second \par comes after the first one has closed A, so it is a real break and yy lands
    // in an empty new paragraph.
    QTest::newRow("a selected paragraph break")
        << doc("A\\par\\par") << QStringList{kPara + "{}xx{Times New Roman 12}A", kPara + "{}yy"};
}

void TestRtfReader::insertAtCursor()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QTextDocument d;
    QTextCursor c(&d);
    // The host text has SEL selected, from position 2 to 5, so the insert replaces that selection.
    c.insertText(QStringLiteral("xxSELyy"));
    c.setPosition(2);
    c.setPosition(5, QTextCursor::KeepAnchor);
    RtfReader::insert(rtf, c);
    QStringList got = describe(d);
    // The host's own runs carry no font; only the inserted ones do.
    got.replaceInStrings(QStringLiteral("{ 0}"), QStringLiteral("{}"));
    QCOMPARE(got, expected);
    // Afterwards the cursor has no selection and sits right before yy.
    QVERIFY(!c.hasSelection());
    QCOMPARE(d.toPlainText().indexOf(u"yy"), c.position());
}

void TestRtfReader::insertIsOneUndoStep()
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("before"));
    c.movePosition(QTextCursor::End);
    RtfReader::insert(doc("one\\par two\\par three"), c);
    QCOMPARE(d.toPlainText(), QStringLiteral("beforeone\ntwo\nthree"));
    // A single undo takes away all three inserted paragraphs.
    d.undo();
    QCOMPARE(d.toPlainText(), QStringLiteral("before"));
}

void TestRtfReader::richEditFixture()
{
    const QByteArray rtf = fixture(QStringLiteral("richedit.rtf"));
    QVERIFY(!rtf.isEmpty());
    const auto d = read(rtf);
    // Every paragraph of this fixture has 200 twips of space after it.
    const QString sa = QStringLiteral(" sb=0 sa=200 |");
    const QString tnr = QStringLiteral("{Times New Roman 12}");
    // The metafile leaves no text, so its paragraph ends with a space. Only one picture is kept.
    const QStringList expected{
        QStringLiteral("center li=0 ri=0 fi=0") + sa + "{Arial 16 B}Action Taken",
        QStringLiteral("left li=0 ri=0 fi=0") + sa + tnr +
            "The practice reviewed its {Times New Roman 12 B}risk analysis" + tnr +
            " on {Times New Roman 12 I}March 3" + tnr + "; the {Times New Roman 12 U}Security Officer" + tnr +
            " signed it. {Times New Roman 12 S}Draft" + tnr + " Final.",
        QStringLiteral("left li=0 ri=0 fi=0") + sa + "{Times New Roman 12 #ff0000}Red" + tnr +
            ", {Times New Roman 14 #0000ff}blue 14 pt" + tnr + ", {Courier New 10 #008000}green Courier" +
            tnr + ".",
        QStringLiteral("left li=720 ri=0 fi=-360 sb=0 sa=200 tabs=L720 |") +
            QString::fromUtf8("{Symbol 12}·<tab>") + tnr + "Workstations lock after ten minutes.",
        QStringLiteral("left li=720 ri=0 fi=-360 sb=0 sa=200 tabs=L720 |") +
            QString::fromUtf8("{Symbol 12}·<tab>") + tnr + "Backups are tested monthly.",
        QStringLiteral("left li=0 ri=0 fi=0 sb=0 sa=200 tabs=L2880,R8640 |") + tnr +
            "Owner:<tab>Dana Whitfield<tab>Page 1",
        QStringLiteral("left li=1440 ri=720 fi=0") + sa + tnr +
            "Indented both sides.<line>Second line of the same paragraph.",
        QStringLiteral("right li=0 ri=0 fi=0") + sa + tnr + "Right aligned",
        QStringLiteral("justify li=0 ri=0 fi=0") + sa + tnr +
            QString::fromUtf8(
                "Justified text: café, “smart quotes”, € 50, ≤≥ and Ж; a\u00A0b, co\u00ADoperate, "
                "e\u2011mail, \\ { }."),
        QStringLiteral("left li=0 ri=0 fi=0") + sa + tnr + "Logo: " + tnr + "[picture 720x480]" + tnr +
            " and an old metafile: ",
        QStringLiteral("left li=0 ri=0 fi=0") + sa + "{Arial 10 U #0000ff}Kestrune web site",
    };
    QCOMPARE(describe(*d), expected);
    QCOMPARE(RichTextTest::pictures(*d).size(), 1);
    QVERIFY(RichTextTest::pictures(*d).first().startsWith("\x89PNG"));
}

void TestRtfReader::libreOfficeFormatted()
{
    const auto d = read(fixture(QStringLiteral("libreoffice-formatted.rtf")));
    const QString serif = QStringLiteral("{Liberation Serif 12}");
    const QString left = kPara;
    const QStringList expected{
        QStringLiteral("center li=0 ri=0 fi=0 sb=0 sa=0 |{Liberation Sans 18 B}Security Incident Procedure"),
        left + serif + "Plain text, {Liberation Serif 12 B}bold text" + serif +
            ", {Liberation Serif 12 I}italic text" + serif + ", {Liberation Serif 12 U}underlined text" +
            serif + ", {Liberation Serif 12 S}struck text" + serif + ".",
        left + serif + "Colours: {Liberation Serif 12 #c9211e}red words" + serif +
            " and {Liberation Serif 14 #2a6099}larger blue words" + serif +
            ", {Liberation Sans 9}small sans words" + serif +
            ", {Liberation Serif 12 B I #00a933}green bold italic" + serif + ".",
        QStringLiteral("right li=0 ri=0 fi=0 sb=0 sa=0 |") + serif + "Reviewed by the Security Officer",
        QStringLiteral("justify li=720 ri=360 fi=360 sb=0 sa=0 |") + serif +
            "A justified paragraph with a left indent of half an inch, a right indent of a quarter inch and "
            "a "
            "first-line indent of a quarter inch, long enough to wrap onto a second line in the document "
            "box.",
        QStringLiteral("left li=1440 ri=0 fi=-720 sb=0 sa=0 tabs=L1440 |") + serif +
            "1.<tab>A hanging paragraph whose first line starts half an inch left of the rest.",
        QStringLiteral("left li=0 ri=0 fi=0 sb=0 sa=0 tabs=L1440,C4320,R8640 |") + serif +
            "Name<tab>Centre<tab>Right",
        left + serif + "First line<line>second line after a line break",
        left + serif + QString::fromUtf8("Café, naïve, “quoted”, €100, 5 – 10 — done, Ωμέγα, Жук, 漢字."),
        left + serif +
            QString::fromUtf8("No break: a\u00A0b, soft\u00ADhyphen, non\u2011breaking hyphen, brace { } and "
                              "back\\slash."),
        left,
        left + "{Liberation Mono 10}Mono 10 pt line after an empty paragraph.",
    };
    QCOMPARE(describe(*d), expected);
}

void TestRtfReader::libreOfficePictures()
{
    const auto d = read(fixture(QStringLiteral("libreoffice-pictures.rtf")));
    // Each picture stands in the plain text as U+FFFC, the object replacement character.
    QCOMPARE(d->toPlainText(),
             QStringLiteral(
                 "Badge of the practice: \uFFFC after the PNG.\n\uFFFC\nThe JPEG picture stands centred "
                 "above this line."));
    const QList<QByteArray> pics = RichTextTest::pictures(*d);
    QCOMPARE(pics.size(), 2);
    // LibreOffice gives each picture as PNG, and its JPEG once more as the shape's fill,
    // which is not a picture of the text.
    QVERIFY(pics.at(0).startsWith("\x89PNG"));
    QVERIFY(pics.at(1).startsWith("\x89PNG"));
    QVERIFY(describe(*d).at(0).contains(QStringLiteral("[picture 719x479]")));
    QVERIFY(describe(*d).at(1).contains(QStringLiteral("[picture 598x359]")));
    QVERIFY(describe(*d).at(1).startsWith(QStringLiteral("center")));
}

void TestRtfReader::libreOfficeLists()
{
    const auto d = read(fixture(QStringLiteral("libreoffice-lists.rtf")));
    // List numbers and bullets arrive as text followed by a tab. The cells of each table row end
    // in a tab before the row ends its paragraph.
    QCOMPARE(d->toPlainText(), QString::fromUtf8("Workstation rules:\n"
                                                 " •\tLock the screen when you leave.\n"
                                                 " •\tNever share a password.\n"
                                                 "Steps after an incident:\n"
                                                 " 1.\tReport it to the Security Officer.\n"
                                                 " 2.\tWrite the incident report.\n"
                                                 "Role\tName\t\n"
                                                 "Security Officer\tDana Whitfield\t\n"
                                                 "End of the rules."));
    QVERIFY(describe(*d).at(1).startsWith(QStringLiteral("left li=720 ri=0 fi=-360")));
    QVERIFY(describe(*d).at(2).contains(QStringLiteral("{Liberation Serif 12 B}password")));
}

namespace {

// Repeats unit n times, reserving the full size first so the 100000-fold rows do not reallocate.
QByteArray times(const QByteArray& unit, int n)
{
    QByteArray out;
    out.reserve(unit.size() * n);
    for (int i = 0; i < n; ++i)
        out += unit;
    return out;
}

} // namespace

void TestRtfReader::hasText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("content");
    QTest::newRow("text") << doc("Risk Analysis\\par") << true;
    QTest::newRow("empty body") << doc("") << false;
    // Spaces, tabs, line breaks and no-break spaces all count as blank.
    QTest::newRow("blanks, tabs, breaks and hard spaces")
        << doc("  \\tab \\line \\~\\par \\par   \\par") << false;
    // The probe must keep looking, so text after 100000 empty paragraphs is still found.
    QTest::newRow("text after 100,000 empty paragraphs") << doc(times("\\par\r\n", 100000) + "x") << true;
    // The font names in kHead's table are not text.
    QTest::newRow("names in the tables only") << doc("\\par") << false;
    QTest::newRow("a skipped destination")
        << doc("{\\*\\generator Writer 7;}{\\info{\\title Plan}}\\par") << false;
    QTest::newRow("a hex character") << doc("\\'e9") << true;
    // In windows-1252, 0xA0 is a no-break space and 0x20 is a space, so both are blank.
    QTest::newRow("a hex blank") << doc("\\'a0\\'20") << false;
    QTest::newRow("a unicode character") << doc("\\u8226?") << true;
    // 12288 is the ideographic space, which is blank like the others.
    QTest::newRow("a unicode blank") << doc("\\u12288?") << false;
    QTest::newRow("its fallback is not text") << doc("\\uc1\\u12288 x") << false;
    // A picture alone counts as content, while data that does not decode is dropped and does not
    // count.
    QTest::newRow("a picture alone") << doc("{\\pict\\pngblip " + hex(imageBytes("PNG")) + "}") << true;
    QTest::newRow("a picture that is not one") << doc("{\\pict\\pngblip 0102}") << false;
    // Text after the closing brace is not read.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 \\par} trailing") << false;
    QTest::newRow("plain text") << QByteArray("  \r\nnotes") << true;
    QTest::newRow("blank plain text") << QByteArray(" \r\n\t \xA0") << false;
    QTest::newRow("no bytes") << QByteArray() << false;
}

// The probe gives what loading the whole file and looking at its text gives.
void TestRtfReader::hasText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, content);
    // Each row is first checked against a full read, so the probe and the reader are held to one
    // table.
    QCOMPARE(!read(bytes)->toPlainText().trimmed().isEmpty(), content);
    // true says the bytes are the whole file, so the probe must answer rather than ask for more.
    QCOMPARE(RtfReader::hasText(bytes, true), std::optional<bool>(content));
}

void TestRtfReader::hasTextFromTheHeadOfAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("answer"); // "yes", "no", or "more" to read
    const QByteArray pars = doc(times("\\par ", 1000) + "Found.");
    // The text lies within the first 1000 bytes, so the head alone settles the answer as yes.
    QTest::newRow("text in the head") << doc("Found." + times("\\par ", 1000)) << 1000 << "yes";
    // 300 bytes reach only \par words, and without the rest the probe cannot say no.
    QTest::newRow("text further on") << pars << 300 << "more";
    // When the head is the whole file, an answer comes even though the text is near its end.
    QTest::newRow("the head is the whole") << pars << int(pars.size()) << "yes";
    // Cut after "\u122", the ideographic blank \u12288 would read as a "z".
    const QByteArray blank = doc(times("\\par ", 1000) + "\\u12288?");
    QTest::newRow("a control word cut short") << blank << int(blank.indexOf("\\u12288") + 5) << "more";
    QTest::newRow("a document ended in the head")
        << QByteArray("{\\rtf1 \\par}" + times(" junk", 100)) << 20 << "no";
    // After 100 blanks and no header yet, the probe cannot tell RTF from plain text.
    QTest::newRow("only blanks so far") << QByteArray(times(" ", 100) + "{\\rtf1 x}") << 100 << "more";
    QTest::newRow("the start of the header") << QByteArray("{\\rtf1 x}") << 3 << "more";
}

void TestRtfReader::hasTextFromTheHeadOfAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, head);
    QFETCH(QString, answer);
    // head >= size tells the probe it has the whole file.
    const std::optional<bool> got = RtfReader::hasText(bytes.left(head), head >= bytes.size());
    QCOMPARE(got ? (*got ? QStringLiteral("yes") : QStringLiteral("no")) : QStringLiteral("more"), answer);
}

void TestRtfReader::builtInSlices_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = hex(imageBytes("PNG"));
    // The rows cover the cases where building in slices could differ from a whole read: format
    // changes at every break, a trailing \par, empty paragraphs with their own fonts, a picture,
    // tab width and plain text.
    QTest::newRow("formats change at every paragraph")
        << doc("\\qc\\f1\\fs32\\b Title\\b0\\par\\pard\\li720\\fi-360\\tx1440 \\'95\\tab item "
               "\\cf1 red\\cf0\\par\\pard\\qr\\i right\\par\\pard tail");
    QTest::newRow("final par") << doc("one\\par\\qc two\\par");
    QTest::newRow("empty paragraphs") << doc("\\par\\par\\qc\\par\\fs40\\par x");
    QTest::newRow("picture between paragraphs")
        << doc("before\\par{\\pict\\pngblip\\picwgoal720\\pichgoal480 " + png + "}\\par after");
    QTest::newRow("tab width and line break") << doc("\\deftab360 a\\tab b\\line c\\~d\\par e");
    QTest::newRow("empty document") << doc("");
    QTest::newRow("plain text") << QByteArray("first\r\nsecond\n\nfourth\r");
}

// A document built a paragraph at a time is the one read whole, and the text of what is
// still to come reads as the whole document's tail.
void TestRtfReader::builtInSlices()
{
    QFETCH(QByteArray, bytes);
    const std::unique_ptr<QTextDocument> whole = read(bytes);
    // parse reads the bytes once into a Content, and build and append create blocks from it.
    const RtfReader::Content content = RtfReader::parse(bytes);
    // Content counts paragraphs the same way the whole read counts blocks.
    QCOMPARE(content.paragraphCount(), whole->blockCount());

    QTextDocument sliced;
    // Undo is turned off so that building the slices adds no undo steps.
    sliced.setUndoRedoEnabled(false);
    // The last argument is a number of paragraphs, as the blockCount of 1 after building one
    // shows.
    RtfReader::build(content, sliced, 1);
    QCOMPARE(sliced.blockCount(), 1);
    const QString wholeText = whole->toPlainText();
    // Each step appends paragraph next. Before that, the plain text still to come must equal the
    // whole text from block next onward, and the character count up to next must equal what has
    // been built so far.
    for (int next = 1; next < content.paragraphCount(); ++next) {
        QCOMPARE(content.plainText(next), wholeText.mid(whole->findBlockByNumber(next).position()));
        QCOMPARE(content.characterCount(0, next), sliced.characterCount());
        RtfReader::append(content, sliced, next, 1);
    }
    QCOMPARE(describe(sliced), describe(*whole));
    QCOMPARE(RichTextTest::pictures(sliced), RichTextTest::pictures(*whole));
    // The default tab distance, set by \deftab, must carry over to the built document too.
    QCOMPARE(sliced.defaultTextOption().tabStopDistance(), whole->defaultTextOption().tabStopDistance());
    // plainText(0) covers every paragraph, so it is the whole text.
    QCOMPARE(content.plainText(0), whole->toPlainText());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
