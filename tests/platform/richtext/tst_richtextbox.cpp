/*
 * Drives RichTextBox through its public members and checks what a user or the program would see.
 * Most tests build a Box (fixed font and size), fill it from kSample or from a file put into a
 * TempProgramFolder, act on it, then compare the text, the selection offsets, the count of changed
 * signals, or the describe/runs strings of RichTextTestSupport. Many read textRTF() back through
 * RtfReader first, so the check covers what a save keeps and not only the formats held in memory.
 * Prompts go through ScriptedPrompts, and clipboard tests use the application clipboard.
 */
#include "RichTextTestSupport.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfClipboard.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

using namespace RichTextTest;

// The document box: files, change events, selection and its formatting, Find, the lock,
// the edit menu, the selection without focus, pasting, and the clipboard copy.
class TestRichTextBox : public QObject
{
    Q_OBJECT

private slots:
    void loadAndSave();
    void loadMissingFileLeavesTheBox();
    // Each slot ending in _data supplies named rows that QtTest feeds, one run per row, to the
    // slot of the same name without the suffix.
    void loadRefusesWhatItCannotHold_data();
    void loadRefusesWhatItCannotHold();
    void fileHasText_data();
    void fileHasText();
    void saveFailureLeavesTheOldFile();
    void saveRefusesShippedContent();
    void changeEvents_data();
    void changeEvents();
    void typingIsAnEdit();
    void selection();
    void selTextKeepsTheLook();
    void selectionFormatting();
    void formattingWithoutSelection();
    void alignment();
    void find_data();
    void find();
    void findHighlights();
    void markingEveryWholeWord();
    void locked();
    void editContextMenu();
    void selectionVisibleWithoutFocus();
    void selRtfCarriesFormatting();
    void pasteTakesRtfAndPlainTextOnly();
    void copyToClipboard();
    void copyWithoutClipboardIsReported();
    void hiddenBuffer();
    void oneLayoutPerLoad_data();
    void oneLayoutPerLoad();
    void hiddenBufferIsNotLaidOut();
};

namespace {

// A title centred by \qc in Arial (\f1) at \fs32, which RTF counts in half-points, so 16 pt bold.
// Then a body in Times New Roman 12 (\fs24) with one italic word and one word in colour 1 of the
// colour table, red. Then a right-aligned (\qr) last line. Many tests use fixed offsets into this
// text, so editing it moves all of them.
const QByteArray kSample = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;}"
                           "\\pard\\qc\\f1\\fs32\\b Risk Analysis\\b0\\par"
                           "\\pard\\f0\\fs24 Plain \\i italic\\i0  and \\cf1 red\\cf0  text.\\par"
                           "\\pard\\qr Right\\par}";

// Text: "Risk Analysis\nPlain italic and red text.\nRight"
//        0            13 14                     40 41

struct Box
{
    // A plain holder, so that every test that needs a box starts from the same setup.
    RichTextBox box;
    Box()
    {
        // Times New Roman 12 is also the default font RichTextTest::read gives a document, so runs
        // described from the box and from a saved copy read back compare equal.
        box.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        // A fixed size gives the box a width to lay out for once it is shown.
        box.resize(400, 200);
    }
};

} // namespace

void TestRichTextBox::loadAndSave()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Action0.Fil"), kSample);
    Box b;
    // Files are found whatever the case of the name.
    QVERIFY(b.box.loadFile(folder.folder(), u"ACTION0.fil"));
    // After a load the paragraphs are joined with \n, and the caret sits at 0 with nothing
    // selected.
    QCOMPARE(b.box.text(), QStringLiteral("Risk Analysis\nPlain italic and red text.\nRight"));
    QCOMPARE(b.box.selStart(), 0);
    QCOMPARE(b.box.selLength(), 0);

    const WriteResult saved = b.box.saveFile(folder.folder(), u"Comment5.Fil");
    QVERIFY(saved.ok());
    // The file on disk is byte for byte what textRTF() returns at that moment.
    QCOMPARE(folder.bytes(QStringLiteral("Comment5.Fil")), b.box.textRTF());
    Box again;
    QVERIFY(again.box.loadFile(folder.folder(), u"Comment5.Fil"));
    // Reloading the saved file and comparing describe() shows the round trip keeps every
    // alignment, indent, tab stop, font, size, attribute and colour the description records.
    QCOMPARE(describe(*again.box.document()), describe(*b.box.document()));
}

void TestRichTextBox::loadMissingFileLeavesTheBox()
{
    TempProgramFolder folder;
    Box b;
    b.box.setText(QStringLiteral("kept"));
    // The spy starts after setText, so only what the failed load emits is counted.
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    QVERIFY(!b.box.loadFile(folder.folder(), u"Wksht3.Fil"));
    QCOMPARE(b.box.text(), QStringLiteral("kept"));
    QCOMPARE(changes.count(), 0);
}

void TestRichTextBox::loadRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("status");
    // 65 * 1024 * 1024 = 68,157,440 bytes, just over 64 MiB, must come back as TooLarge; the other
    // two rows are not regular files and must come back as Unreadable.
    QTest::newRow("65 MB") << "65 MB" << int(ReadResult::TooLarge);
    QTest::newRow("a pipe") << "pipe" << int(ReadResult::Unreadable);
    QTest::newRow("a link to /dev/zero") << "zero" << int(ReadResult::Unreadable);
}

void TestRichTextBox::loadRefusesWhatItCannotHold()
{
    QFETCH(QString, what);
    QFETCH(int, status);
    TempProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("/Action0.Fil");
    if (what == u"65 MB") {
        folder.put(QStringLiteral("Action0.Fil"), kSample);
        // The sample is written first and then grown with zero bytes, so the file starts as valid
        // RTF and only its size can cause the refusal.
        QVERIFY(QFile::resize(path, qint64(65) * 1024 * 1024));
    } else if (what == u"pipe") {
        // POSIX mkfifo makes a named pipe, readable and writable by the owner, under the name the
        // box is asked to load.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else {
        // A symbolic link under the expected name that points at a device giving endless zero
        // bytes.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    Box b;
    b.box.setText(QStringLiteral("kept"));
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    const ReadResult result = b.box.loadFile(folder.folder(), u"Action0.Fil");
    // Status is compared as an int because the data column stores the enum that way.
    QCOMPARE(int(result.status), status);
    // The ReadResult converts to false on each of these refusals.
    QVERIFY(!result);
    // The message names the file, so the user can tell which one could not be read.
    QVERIFY(result.message().contains(QStringLiteral("Action0.Fil")));
    // Refused like the missing file: the old text stays and no changed signal is emitted.
    QCOMPARE(b.box.text(), QStringLiteral("kept"));
    QCOMPARE(changes.count(), 0);
}

void TestRichTextBox::fileHasText_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<qint64>("size");      // grown to this size with zero bytes, or 0
    QTest::addColumn<bool>("content");
    QByteArray pars;
    // 400,000 copies of the five bytes "\par " make 2,000,000 bytes of empty paragraphs, so text
    // at the very end must still be found, and breaks alone must not count as text.
    for (int i = 0; i < 400000; ++i)
        pars += "\\par ";
    QTest::newRow("sample") << kSample << qint64(0) << true;
    // A body that holds only a paragraph break counts as no text.
    QTest::newRow("an empty body") << QByteArray("{\\rtf1\\ansi \\par }") << qint64(0) << false;
    QTest::newRow("text after 2 MB of breaks") << "{\\rtf1 " + pars + "late}" << qint64(0) << true;
    QTest::newRow("2 MB of breaks alone") << "{\\rtf1 " + pars + "}" << qint64(0) << false;
    QTest::newRow("missing") << QByteArray() << qint64(0) << false;
    // A document the box would not load is not marked as one with content.
    QTest::newRow("over 64 MB") << kSample << qint64(65) * 1024 * 1024 << false;
}

void TestRichTextBox::fileHasText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(bool, content);
    TempProgramFolder folder;
    // A null bytes value writes no file at all, which gives the "missing" row.
    if (!bytes.isNull())
        folder.put(QStringLiteral("Wksht7.Fil"), bytes);
    // Resizing appends zero bytes up to size, as in loadRefusesWhatItCannotHold.
    if (size > 0)
        QVERIFY(QFile::resize(folder.path() + QStringLiteral("/Wksht7.Fil"), size));
    // The name is asked for in capitals while the file was written in mixed case, so the static
    // check also covers lookup that ignores case.
    QCOMPARE(RichTextBox::fileHasText(folder.folder(), u"WKSHT7.FIL"), content);
    // For each row that leaves a file of normal size, the static answer must agree with loading:
    // content is true exactly when the loaded text has a non-blank character.
    if (size == 0 && !bytes.isNull()) {
        Box b;
        QVERIFY(b.box.loadFile(folder.folder(), u"Wksht7.Fil"));
        QCOMPARE(!b.box.text().trimmed().isEmpty(), content);
    }
}

void TestRichTextBox::saveFailureLeavesTheOldFile()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Policy2.Fil"), "{\\rtf1 old}");
    // The write-fault hook returns true for every path, so every write into the folder fails.
    folder.folder().setWriteFault([](const QString&) { return true; });
    Box b;
    b.box.setText(QStringLiteral("new"));
    const WriteResult result = b.box.saveFile(folder.folder(), u"Policy2.Fil");
    QVERIFY(!result.ok());
    // The failure is reported as IoError, and the old bytes are still in place.
    QCOMPARE(result.status, WriteResult::IoError);
    QCOMPARE(folder.bytes(QStringLiteral("Policy2.Fil")), QByteArray("{\\rtf1 old}"));
}

void TestRichTextBox::saveRefusesShippedContent()
{
    TempProgramFolder folder;
    Box b;
    b.box.setText(QStringLiteral("sample"));
    // A save under the name SampleAct.Dat is refused with its own status.
    const WriteResult result = b.box.saveFile(folder.folder(), u"SampleAct.Dat");
    QCOMPARE(result.status, WriteResult::Refused);
    // The folder holds no file of any name afterwards, so nothing at all was written before the
    // refusal.
    QVERIFY(folder.files().isEmpty());
}

void TestRichTextBox::changeEvents_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("events");
    QTest::newRow("load a file") << QStringLiteral("load") << 1;
    QTest::newRow("whole rich text") << QStringLiteral("rtf") << 1;
    QTest::newRow("whole rich text of many paragraphs") << QStringLiteral("rtf-long") << 1;
    QTest::newRow("empty the box") << QStringLiteral("empty") << 1;
    QTest::newRow("plain text") << QStringLiteral("text") << 1;
    QTest::newRow("replace the selection") << QStringLiteral("seltext") << 1;
    QTest::newRow("insert rich text at the selection") << QStringLiteral("selrtf") << 1;
    QTest::newRow("load a missing file") << QStringLiteral("missing") << 0;
    QTest::newRow("move the selection") << QStringLiteral("select") << 0;
}

void TestRichTextBox::changeEvents()
{
    QFETCH(QString, action);
    QFETCH(int, events);
    TempProgramFolder folder;
    folder.put(QStringLiteral("DRPln1.Fil"), kSample);
    Box b;
    // The box is filled before the spy exists, so this first fill is not counted.
    b.box.setTextRTF(kSample);
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    if (action == u"load")
        QVERIFY(b.box.loadFile(folder.folder(), u"DRPln1.Fil"));
    else if (action == u"rtf")
        b.box.setTextRTF(kSample);
    else if (action == u"rtf-long")
        b.box.setTextRTF(fixture(QStringLiteral("libreoffice-formatted.rtf")));
    else if (action == u"empty")
        b.box.setText(QString());
    else if (action == u"text")
        b.box.setText(QStringLiteral("one\ntwo"));
    else if (action == u"seltext") {
        // Selects "Risk" (0..4) and replaces it with text holding a line break; adding a paragraph
        // this way is still one change.
        b.box.setSelStart(0);
        b.box.setSelLength(4);
        b.box.setSelText(QStringLiteral("Full\nrisk"));
    } else if (action == u"selrtf") {
        // A caret at 3 with nothing selected; inserting three paragraphs of RTF there is one
        // change as well.
        b.box.setSelStart(3);
        b.box.setSelRTF("{\\rtf1 a\\par b\\par c}");
    } else if (action == u"missing")
        QVERIFY(!b.box.loadFile(folder.folder(), u"Nothing.Fil"));
    else if (action == u"select") {
        // Moving the selection alone changes no content and emits nothing.
        b.box.setSelStart(2);
        b.box.setSelLength(5);
    }
    // Whole-content replacements emit exactly one changed signal, even for the long fixture of
    // many paragraphs.
    QCOMPARE(changes.count(), events);
}

void TestRichTextBox::typingIsAnEdit()
{
    Box b;
    b.box.setTextRTF(kSample);
    b.box.show();
    // Keys reach the box only once its window is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&b.box));
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    // Each keystroke is one change, so two clicks give two; the caret was at 0 after setTextRTF,
    // so "ab" lands before "Risk".
    QTest::keyClicks(&b.box, QStringLiteral("ab"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(b.box.text().left(4), QStringLiteral("abRi"));
    // Tab types a tab into the box.
    QTest::keyClick(&b.box, Qt::Key_Tab);
    // Tab is inserted as a character instead of moving focus on to another widget.
    QCOMPARE(b.box.text().left(4), QStringLiteral("ab\tR"));
}

void TestRichTextBox::selection()
{
    Box b;
    b.box.setTextRTF(kSample);
    // Offset 14 is the "P" of the second paragraph: the title fills 0..12 and its paragraph break
    // sits at 13.
    b.box.setSelStart(14);
    b.box.setSelLength(5);
    QCOMPARE(b.box.selText(), QStringLiteral("Plain"));
    QCOMPARE(b.box.selStart(), 14);
    QCOMPARE(b.box.selLength(), 5);
    // Setting the start collapses the selection; a length past the end stops at the end.
    b.box.setSelStart(41);
    QCOMPARE(b.box.selLength(), 0);
    // From 41, 100 characters would reach 141, but the text ends at 46, so the selection is the
    // five letters of "Right".
    b.box.setSelLength(100);
    QCOMPARE(b.box.selText(), QStringLiteral("Right"));
    // 11..16 covers "is" at the end of the title, the paragraph break, which selText gives as \n,
    // and "Pl".
    b.box.setSelStart(11);
    b.box.setSelLength(5);
    QCOMPARE(b.box.selText(), QStringLiteral("is\nPl"));
    // A negative start is clamped to 0.
    b.box.setSelStart(-5);
    QCOMPARE(b.box.selStart(), 0);
}

void TestRichTextBox::selTextKeepsTheLook()
{
    Box b;
    b.box.setTextRTF(kSample);
    // A spelling correction of the italic word.
    b.box.setSelStart(20);
    // "italic" runs from 20 to 26.
    b.box.setSelLength(6);
    QCOMPARE(b.box.selText(), QStringLiteral("italic"));
    b.box.setSelText(QStringLiteral("slanted"));
    QCOMPARE(b.box.text(), QStringLiteral("Risk Analysis\nPlain slanted and red text.\nRight"));
    // The caret ends after the new word, 20 + 7 = 27, with nothing selected.
    QCOMPARE(b.box.selStart(), 27);
    QCOMPARE(b.box.selLength(), 0);
    // Section 1 of runs() is the second paragraph: the new word took the italic of the text it
    // replaced, and the runs around it are left as they were.
    QCOMPARE(runs(*b.box.document()).section(QStringLiteral(" / "), 1, 1),
             QStringLiteral("{Times New Roman 12}Plain {Times New Roman 12 I}slanted{Times New Roman 12} and "
                            "{Times New Roman 12 #ff0000}red{Times New Roman 12} text."));
}

void TestRichTextBox::selectionFormatting()
{
    Box b;
    b.box.setTextRTF(kSample);
    // "Risk" lies inside the title: Arial, \fs32 gives 16 pt, bold, not italic.
    b.box.setSelStart(0);
    b.box.setSelLength(4);
    QCOMPARE(b.box.selFontName(), std::optional<QString>(QStringLiteral("Arial")));
    QCOMPARE(b.box.selFontSize(), std::optional<double>(16));
    QCOMPARE(b.box.selBold(), std::optional<bool>(true));
    QCOMPARE(b.box.selItalic(), std::optional<bool>(false));

    // Across the title and the next paragraph nothing but italic, underline, strike and
    // colour is the same throughout.
    b.box.setSelStart(0);
    // 0..20 ends at the space before "italic" at 20, so the italic word is not included; font,
    // size and weight differ between the two paragraphs and read as nullopt.
    b.box.setSelLength(20);
    QCOMPARE(b.box.selFontName(), std::nullopt);
    QCOMPARE(b.box.selFontSize(), std::nullopt);
    QCOMPARE(b.box.selBold(), std::nullopt);
    QCOMPARE(b.box.selItalic(), std::optional<bool>(false));
    QCOMPARE(b.box.selUnderline(), std::optional<bool>(false));
    QCOMPARE(b.box.selStrikethru(), std::optional<bool>(false));
    // Neither part sets \cf, so the colour read is the palette's Text colour.
    QCOMPARE(b.box.selColor(), std::optional<QColor>(b.box.palette().color(QPalette::Text)));

    // What the font dialog confirms goes to the whole selection.
    b.box.setSelFontName(QStringLiteral("Courier New"));
    b.box.setSelFontSize(9);
    b.box.setSelBold(true);
    b.box.setSelItalic(true);
    b.box.setSelUnderline(true);
    b.box.setSelStrikethru(true);
    b.box.setSelColor(QColor(0, 0, 255));
    // Each getter reads back the value just set, and the selection 0..20 survives all seven
    // setters.
    QCOMPARE(b.box.selFontName(), std::optional<QString>(QStringLiteral("Courier New")));
    QCOMPARE(b.box.selFontSize(), std::optional<double>(9));
    QCOMPARE(b.box.selBold(), std::optional<bool>(true));
    QCOMPARE(b.box.selColor(), std::optional<QColor>(QColor(0, 0, 255)));
    QCOMPARE(b.box.selStart(), 0);
    QCOMPARE(b.box.selLength(), 20);
    // Reading textRTF() back through RtfReader checks what a save would keep.
    const QString saved = runs(*read(b.box.textRTF()));
    // The title and "Plain " carry all seven attributes, while "italic", which lay outside the
    // selection, keeps Times New Roman 12 italic.
    QVERIFY2(
        saved.startsWith(QStringLiteral("{Courier New 9 B I U S #0000ff}Risk Analysis / "
                                        "{Courier New 9 B I U S #0000ff}Plain {Times New Roman 12 I}italic")),
        qPrintable(saved));
}

void TestRichTextBox::formattingWithoutSelection()
{
    Box b;
    b.box.setText(QStringLiteral("start "));
    b.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.box));
    // The caret at the end of "start ", with nothing selected.
    b.box.setSelStart(6);
    // With no selection, bold and red apply to the caret's typing format, so the characters typed
    // next carry them and "start " keeps its plain format.
    b.box.setSelBold(true);
    b.box.setSelColor(QColor(255, 0, 0));
    QCOMPARE(b.box.selBold(), std::optional<bool>(true));
    QTest::keyClicks(&b.box, QStringLiteral("next"));
    QCOMPARE(runs(*read(b.box.textRTF())),
             QStringLiteral("{Times New Roman 12}start {Times New Roman 12 B #ff0000}next"));
    b.box.setSelStart(0);
    b.box.setSelLength(5);
    // "start" was typed before the formats were set and stays not bold.
    QCOMPARE(b.box.selBold(), std::optional<bool>(false));
}

void TestRichTextBox::alignment()
{
    Box b;
    b.box.setTextRTF(kSample);
    b.box.setSelStart(2);
    QCOMPARE(b.box.selAlignment(), std::optional<RichTextBox::Alignment>(RichTextBox::AlignCenter));
    // Offset 2 is in the centred title, and centre converts to 2; the next checks give 0 for left
    // at 20 and 1 for right at 43.
    QCOMPARE(int(*b.box.selAlignment()), 2);
    b.box.setSelStart(20);
    QCOMPARE(int(*b.box.selAlignment()), 0);
    b.box.setSelStart(43);
    QCOMPARE(int(*b.box.selAlignment()), 1);
    // Spanning paragraphs of different alignment gives no value.
    b.box.setSelStart(5);
    // 5..20 reaches into both the centred title and the left-aligned body, which disagree.
    b.box.setSelLength(15);
    QCOMPARE(b.box.selAlignment(), std::nullopt);
    // A selection that ends where a paragraph starts does not take that paragraph in.
    b.box.setSelStart(14);
    // 14 + 27 = 41, the first character of "Right", so the selection ends at the start of the
    // right-aligned paragraph and only the left one counts.
    b.box.setSelLength(27);
    QCOMPARE(int(*b.box.selAlignment()), 0);

    b.box.setSelStart(5);
    b.box.setSelLength(15);
    // Right alignment goes to both paragraphs the selection touches; read back from RTF, paragraph
    // 1 now starts with "right".
    b.box.setSelAlignment(RichTextBox::AlignRight);
    QCOMPARE(int(*b.box.selAlignment()), 1);
    QVERIFY(describe(*read(b.box.textRTF())).at(1).startsWith(QStringLiteral("right")));
}

void TestRichTextBox::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");

    // Each row: text, word, start offset, end offset (-1 for the end of the text), options, and
    // the expected offset, -1 meaning no match.
    const int whole = RichTextBox::WholeWord;
    QTest::newRow("match at the first character") << "Risk analysis first"
                                                  << "Risk" << 0 << -1 << whole << 0;
    QTest::newRow("without regard to case") << "the RISK is low"
                                            << "risk" << 0 << -1 << whole << 4;
    // The match at 2 starts before 3, so the next whole-phrase match, at 22, is found; case is
    // ignored without MatchCase.
    QTest::newRow("phrase") << "A Risk Analysis, then risk analysis."
                            << "risk analysis" << 3 << -1 << whole << 22;
    // "Riskier" at 0 and "risks" at 8 have word characters right after "risk", which leaves the
    // one at 15.
    QTest::newRow("inside a longer word is no match") << "Riskier risks; risk"
                                                      << "risk" << 0 << -1 << whole << 15;
    QTest::newRow("a word prefix is no match") << "prerisk"
                                               << "risk" << 0 << -1 << whole << -1;
    QTest::newRow("not whole words") << "Riskier"
                                     << "risk" << 0 << -1 << 0 << 0;
    QTest::newRow("from a position") << "risk, risk"
                                     << "risk" << 1 << -1 << whole << 6;
    // The start is inclusive: from 6 the match at 6 is found, and from 7 none is left.
    QTest::newRow("from the position of a match") << "risk, risk"
                                                  << "risk" << 6 << -1 << whole << 6;
    QTest::newRow("past the last match") << "risk, risk"
                                         << "risk" << 7 << -1 << whole << -1;
    // "risk" takes 4..8, so a match must end at or before the end position: 7 gives no match and 8
    // gives 4.
    QTest::newRow("must end before the end position") << "one risk"
                                                      << "risk" << 0 << 7 << whole << -1;
    QTest::newRow("ending at the end position") << "one risk"
                                                << "risk" << 0 << 8 << whole << 4;
    QTest::newRow("match case") << "Risk risk"
                                << "risk" << 0 << -1 << (whole | RichTextBox::MatchCase) << 5;
    // The paragraph break at 4 bounds the second "risk", at 5, just as a space would.
    QTest::newRow("across a paragraph break boundary") << "risk\nrisk"
                                                       << "risk" << 1 << -1 << whole << 5;
    QTest::newRow("punctuation bounds a word") << "(risk)"
                                               << "risk" << 0 << -1 << whole << 1;
    // "risk2" is not a whole-word match because a digit counts as a word character.
    QTest::newRow("digits belong to the word") << "risk2 risk"
                                               << "risk" << 0 << -1 << whole << 6;
    // A search word whose last character is punctuation still matches when a space follows it.
    QTest::newRow("a word ending in punctuation") << "see 164.308(a) now"
                                                  << "164.308(a)" << 0 << -1 << whole << 4;
    QTest::newRow("empty word") << "risk"
                                << "" << 0 << -1 << whole << -1;
    QTest::newRow("start past the end") << "risk"
                                        << "risk" << 9 << -1 << whole << -1;
}

void TestRichTextBox::find()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, options);
    QFETCH(int, found);
    Box b;
    b.box.setText(text);
    QCOMPARE(b.box.find(word, start, end, RichTextBox::FindOptions(options)), found);
}

void TestRichTextBox::findHighlights()
{
    Box b;
    b.box.setText(QStringLiteral("one Two three"));
    // Default options find "Two" at 4 without regard to case and select it, which the next two
    // checks read.
    QCOMPARE(b.box.find(QStringLiteral("two")), 4);
    QCOMPARE(b.box.selStart(), 4);
    QCOMPARE(b.box.selText(), QStringLiteral("Two"));
    b.box.setSelStart(0);
    // NoHighlight still returns 8 but leaves the caret at 0 with nothing selected.
    QCOMPARE(b.box.find(QStringLiteral("three"), 0, -1, RichTextBox::WholeWord | RichTextBox::NoHighlight),
             8);
    QCOMPARE(b.box.selStart(), 0);
    QCOMPARE(b.box.selLength(), 0);
}

// The title marking of the reference texts: every whole-word occurrence, the one at the
// very first character included, bold and underlined; the letters inside a longer word
// left alone.
void TestRichTextBox::markingEveryWholeWord()
{
    // A box that is never shown, used as a buffer.
    RichTextBox buffer;
    buffer.setFont(QFont(QStringLiteral("Arial"), 10));
    buffer.setText(
        QStringLiteral("Risk Analysis: conduct a risk analysis. Risk analysises are no RISK ANALYSIS"));
    const QString word = QStringLiteral("Risk Analysis");
    int from = 0;
    for (;;) {
        // Each search resumes at the end of the previous match (from = at + 13), so matches never
        // overlap and the loop stops when find returns -1.
        const int at = buffer.find(word, from, -1, RichTextBox::WholeWord);
        if (at < 0)
            break;
        buffer.setSelStart(at);
        buffer.setSelLength(int(word.size()));
        buffer.setSelBold(true);
        buffer.setSelUnderline(true);
        from = at + int(word.size());
    }
    // Matches at 0, 25 and 63 are marked; "Risk analysises" at 40 is skipped because "analysises"
    // continues past "analysis".
    QCOMPARE(runs(*read(buffer.textRTF())),
             QStringLiteral("{Arial 10 B U}Risk Analysis{Arial 10}: conduct a {Arial 10 B U}risk analysis"
                            "{Arial 10}. Risk analysises are no {Arial 10 B U}RISK ANALYSIS"));
}

void TestRichTextBox::locked()
{
    Box b;
    b.box.setText(QStringLiteral("read only"));
    // The lock blocks typing only.
    b.box.setLocked(true);
    QVERIFY(b.box.locked());
    b.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.box));
    // Both typed characters are dropped.
    QTest::keyClicks(&b.box, QStringLiteral("xy"));
    QCOMPARE(b.box.text(), QStringLiteral("read only"));
    // The caret still moves and selects, and code can still change the text.
    QTest::keyClick(&b.box, Qt::Key_End);
    // End put the caret after the last "y", and Shift+Left selects just that "y", so keyboard
    // selection still works while locked.
    QTest::keyClick(&b.box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(b.box.selText(), QStringLiteral("y"));
    // Code replaces the selection whatever the lock.
    b.box.setSelText(QStringLiteral("Y"));
    QCOMPARE(b.box.text(), QStringLiteral("read onlY"));
    b.box.setLocked(false);
    // Once unlocked, typing goes in again at the caret, after "Y".
    QTest::keyClicks(&b.box, QStringLiteral("!"));
    QCOMPARE(b.box.text(), QStringLiteral("read onlY!"));
}

void TestRichTextBox::editContextMenu()
{
    QWidget window;
    // The parent asks for custom context menus and counts each request, which shows whether a
    // right-click on the box reached the window.
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    int windowMenus = 0;
    connect(&window, &QWidget::customContextMenuRequested, &window, [&] { ++windowMenus; });
    auto* box = new RichTextBox(&window);
    box->setText(QStringLiteral("some text"));
    window.resize(300, 200);
    box->resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Sends the context-menu event straight to the viewport, which receives the box's mouse
    // events, with the global position mapped from the same point.
    auto rightClick = [&] {
        const QPoint p(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, box->viewport()->mapToGlobal(p));
        QApplication::sendEvent(box->viewport(), &event);
    };

    // With the edit menu off, the click passes on to the window, which counts it, and no popup
    // opens.
    QVERIFY(!box->editContextMenu());
    rightClick();
    QCOMPARE(windowMenus, 1);
    QVERIFY(!QApplication::activePopupWidget());

    box->setEditContextMenu(true);
    rightClick();
    QCOMPARE(windowMenus, 1);
    // QTRY_VERIFY retries because the menu may appear only after the event has returned.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->objectName(), QStringLiteral("EditContextMenu"));
    QStringList actions;
    // Separators are skipped; copy and paste must be among the actions by object name.
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            actions << a->objectName();
    }
    QVERIFY2(actions.contains(QStringLiteral("edit-copy")) && actions.contains(QStringLiteral("edit-paste")),
             qPrintable(actions.join(u',')));
    // The popup is closed so it does not outlast the test.
    menu->close();
}

void TestRichTextBox::selectionVisibleWithoutFocus()
{
    QWidget window;
    auto* box = new RichTextBox(&window);
    auto* other = new QLineEdit(&window);
    box->setGeometry(0, 0, 300, 100);
    other->setGeometry(0, 110, 300, 30);
    box->setText(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMM"));
    window.resize(300, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    other->setFocus();
    // Focus moves to the line edit and QTRY waits until it has it, so the box is unfocused when
    // the selection is made.
    QTRY_VERIFY(other->hasFocus());
    box->setSelStart(0);
    box->setSelLength(20);

    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    // Counts exact pixel matches with the highlight colour in a grab of the viewport; twenty wide
    // M glyphs cover far more than 100 pixels once the highlight is painted.
    auto highlighted = [&] {
        const QImage shot = box->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                n += QColor(shot.pixel(x, y)) == highlight ? 1 : 0;
        }
        return n;
    };
    QVERIFY(box->hideSelection());
    // hideSelection is on by default, so without focus not one highlight pixel shows.
    QCOMPARE(highlighted(), 0);
    box->setHideSelection(false);
    QVERIFY(highlighted() > 100);
    // A new palette for the box keeps the choice.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 224));
    // Setting a new palette, with another Base colour, keeps the choice made by
    // setHideSelection(false).
    box->setPalette(p);
    QVERIFY(highlighted() > 100);
    box->setHideSelection(true);
    // Turning hideSelection back on removes the highlight again while the box is still unfocused.
    QCOMPARE(highlighted(), 0);
}

void TestRichTextBox::selRtfCarriesFormatting()
{
    Box from;
    from.box.setTextRTF(kSample);
    from.box.setSelStart(5);
    from.box.setSelLength(15);
    // 5..20 covers "Analysis", the title's paragraph break and "Plain ".
    const QByteArray cut = from.box.selRTF();

    Box to;
    to.box.setText(QStringLiteral("[]"));
    to.box.setSelStart(1);
    to.box.setSelRTF(cut);
    // The 15 characters go in at 1, so the caret ends at 16, and the break splits the target into
    // two paragraphs.
    QCOMPARE(to.box.text(), QStringLiteral("[Analysis\nPlain ]"));
    QCOMPARE(to.box.selStart(), 16);
    QVERIFY(runs(*to.box.document()).contains(QStringLiteral("{Arial 16 B}Analysis")));
    // The paragraph the cut ends keeps the title's centring.
    QVERIFY(describe(*to.box.document()).at(0).startsWith(QStringLiteral("center")));
}

void TestRichTextBox::pasteTakesRtfAndPlainTextOnly()
{
    Box b;
    b.box.setText(QStringLiteral("<>"));
    b.box.setSelStart(1);
    // QClipboard::setMimeData takes ownership of the object, so it is not deleted here.
    auto* rtf = new QMimeData;
    rtf->setData(QStringLiteral("text/rtf"), "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b pasted}");
    // Both RTF and HTML are offered; only the RTF is taken.
    rtf->setHtml(QStringLiteral("<i>not this</i>"));
    QApplication::clipboard()->setMimeData(rtf);
    b.box.paste();
    QCOMPARE(b.box.text(), QStringLiteral("<pasted>"));
    // "pasted" goes in at the caret, 1, in bold Arial; the RTF sets no size, and it comes out at
    // 12.
    QVERIFY(runs(*b.box.document()).contains(QStringLiteral("{Arial 12 B}pasted")));

    // Without rich text, only the text of an HTML clipboard is taken, never its tables or
    // styles.
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<table><tr><td><b>cell</b></td></tr></table>"));
    html->setText(QStringLiteral("cell"));
    QApplication::clipboard()->setMimeData(html);
    b.box.paste();
    // The caret stood after "pasted", at 7, so "cell" goes in there, and the bold of the HTML does
    // not come with it.
    QCOMPARE(b.box.text(), QStringLiteral("<pastedcell>"));
    QVERIFY(!runs(*b.box.document()).contains(QStringLiteral("B}cell")));

    // What the box copies reads back with its formatting.
    b.box.setSelStart(1);
    b.box.setSelLength(6);
    // 1..7 is "pasted"; copy puts both plain text and RTF on the clipboard.
    b.box.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), QStringLiteral("pasted"));
    QVERIFY(
        runs(*read(copied->data(QStringLiteral("text/rtf")))).contains(QStringLiteral("{Arial 12 B}pasted")));
}

void TestRichTextBox::copyToClipboard()
{
    Box b;
    b.box.setTextRTF(kSample);
    ScriptedPrompts prompts;
    // The copy must show exactly this Information prompt; verifyDone fills why when an expected
    // prompt did not appear.
    prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                   QStringLiteral("A copy has been copied to the Windows Clipboard."));
    QVERIFY(CopyRtfToClipboard(b.box, prompts));
    QString why;
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The clipboard holds the whole document: RTF equal to textRTF() and the plain text.
    QCOMPARE(data->data(QStringLiteral("text/rtf")), b.box.textRTF());
    QCOMPARE(data->text(), b.box.text());
    // Pasted into another rich-text box, the document comes with its formatting.
    Box other;
    // A fresh box pastes at its caret, 0, and the described paragraphs and runs of both boxes
    // match.
    other.box.paste();
    QCOMPARE(describe(*other.box.document()), describe(*b.box.document()));
}

void TestRichTextBox::copyWithoutClipboardIsReported()
{
    Box b;
    b.box.setTextRTF(kSample);
    ScriptedPrompts prompts;
    prompts.expect(PromptIcon::Critical, QStringLiteral("Copy Option"),
                   QStringLiteral("The document could not be copied to the Clipboard."));
    // With nullptr as the third argument the copy returns false, and the only prompt shown is the
    // Critical one.
    QVERIFY(!CopyRtfToClipboard(b.box, prompts, nullptr));
    QString why;
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
}

// A box that is never shown serves as a hidden buffer with every operation.
void TestRichTextBox::hiddenBuffer()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Wksht0.Fil"), kSample);
    RichTextBox buffer;
    QVERIFY(buffer.loadFile(folder.folder(), u"Wksht0.Fil"));
    // Loading did not make the box visible.
    QVERIFY(!buffer.isVisible());
    QVERIFY(!buffer.text().trimmed().isEmpty());
    // find selects "red" at 31 by default, so the strikethrough below goes to that word only, and
    // the run keeps its red.
    QCOMPARE(buffer.find(QStringLiteral("red")), 31);
    buffer.setSelStrikethru(true);
    QVERIFY(runs(*read(buffer.textRTF())).contains(QStringLiteral("{Times New Roman 12 S #ff0000}red")));
    buffer.setText(QString());
    QVERIFY(buffer.text().isEmpty());
    // Emptying the box does not show it either.
    QVERIFY(!buffer.isVisible());
}

// Replacing the whole content lays the document out once, whatever the load has to set
// besides the text, and the box comes out of it as before: the box's font, the document's
// tab width, one change event, the caret at the start, typing still an edit.
void TestRichTextBox::oneLayoutPerLoad_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("tabPixels");
    QTest::addColumn<QString>("firstLine");
    // 48 px is 720 twips at 15 twips per pixel, the width expected when the content sets none;
    // \deftab360 gives 360/15 = 24 px, and the long fixture expects 709 twips as 709/15 px.
    QTest::newRow("load a file") << QStringLiteral("load") << 48.0 << QStringLiteral("Risk Analysis");
    QTest::newRow("rich text with its own tab width")
        << QStringLiteral("deftab") << 24.0 << QStringLiteral("Half-inch\ttabs");
    QTest::newRow("rich text of many paragraphs")
        << QStringLiteral("long") << 709 / 15.0 << QString();
    QTest::newRow("plain text") << QStringLiteral("text") << 48.0 << QStringLiteral("one");
    QTest::newRow("empty the box") << QStringLiteral("empty") << 48.0 << QString();
}

void TestRichTextBox::oneLayoutPerLoad()
{
    QFETCH(QString, action);
    QFETCH(double, tabPixels);
    QFETCH(QString, firstLine);
    TempProgramFolder folder;
    folder.put(QStringLiteral("DRPln1.Fil"), kSample);
    Box b;
    // A scroll bar that comes or goes changes the width the box lays out for, which is
    // a layout of its own; here the width stays.
    b.box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.box));
    // A document of another tab width and font before, so that the load must set both.
    b.box.setTextRTF("{\\rtf1\\deftab1440{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 before\\par}");
    // Lets the layout of the "before" content finish, so the spy below counts only the replacement
    // under test.
    QCoreApplication::processEvents();
    const QFont boxFont = b.box.document()->defaultFont();
    // The Arial of that RTF did not become the document's default font; the box's Times New Roman
    // stayed.
    QCOMPARE(boxFont.family(), QStringLiteral("Times New Roman"));

    // Each update signal of the document's layout counts as one layout.
    QSignalSpy layouts(b.box.document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    if (action == u"load")
        QVERIFY(b.box.loadFile(folder.folder(), u"DRPln1.Fil"));
    else if (action == u"deftab")
        b.box.setTextRTF("{\\rtf1\\deftab360{\\fonttbl{\\f0 Arial;}}\\f0 Half-inch\\tab tabs\\par}");
    else if (action == u"long")
        b.box.setTextRTF(fixture(QStringLiteral("libreoffice-formatted.rtf")));
    else if (action == u"text")
        b.box.setText(QStringLiteral("one\ntwo"));
    else if (action == u"empty")
        b.box.setText(QString());
    // For every row, one layout and one changed signal.
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(changes.count(), 1);

    QCOMPARE(b.box.document()->defaultFont(), boxFont);
    // The tab width comes from the new content or the 48 px default; the 96 px (1440 twips) of the
    // "before" content must not remain.
    QCOMPARE(b.box.document()->defaultTextOption().tabStopDistance(), tabPixels);
    // Rows with an empty firstLine skip the text check.
    if (!firstLine.isEmpty())
        QCOMPARE(b.box.text().section(u'\n', 0, 0), firstLine);
    QCOMPARE(b.box.selStart(), 0);
    // Laid out for the box's width, and shown.
    QVERIFY(b.box.document()->documentLayout()->documentSize().width() <= b.box.viewport()->width() + 1);
    // Lines in the first block show the layout ran before the call returned.
    QVERIFY(b.box.document()->firstBlock().layout()->lineCount() > 0);
    // The document speaks again: typing is an edit.
    QTest::keyClicks(&b.box, QStringLiteral("x"));
    // The caret is at 0, so the typed "x" comes first and counts as the second change.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(b.box.text().left(1), QStringLiteral("x"));
}

// A buffer is never shown: loading it lays nothing out, and everything it offers works.
void TestRichTextBox::hiddenBufferIsNotLaidOut()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Wksht0.Fil"), kSample);
    QWidget window;
    // A child of a shown window, but hidden itself.
    auto* buffer = new RichTextBox(&window);
    buffer->setGeometry(0, 0, 400, 200);
    buffer->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy layouts(buffer->document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    QSignalSpy changes(buffer, &RichTextBox::changed);
    QVERIFY(buffer->loadFile(folder.folder(), u"Wksht0.Fil"));
    buffer->setTextRTF(buffer->textRTF());
    buffer->setText(QString());
    QVERIFY(buffer->loadFile(folder.folder(), u"Wksht0.Fil"));
    QCOMPARE(layouts.count(), 0);
    // Four whole-content replacements (a load, its own RTF, empty text, a load again) give four
    // changed signals and no layout update.
    QCOMPARE(changes.count(), 4);
    QCOMPARE(buffer->find(QStringLiteral("red")), 31);
    // With no font set on it, the buffer's document default font has the same family as the parent
    // window's font.
    QCOMPARE(buffer->document()->defaultFont().family(), window.font().family());
}

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
