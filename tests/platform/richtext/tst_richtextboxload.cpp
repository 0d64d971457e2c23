/*
 * Loads a 3000-paragraph RTF document into a RichTextBox that loads progressively, and checks what
 * the box reports and does while later paragraphs are still being appended. Each test compares the
 * box against a Whole, which is the same bytes loaded by a box with progressive loading off, so
 * text, paragraph looks and written RTF all have a reference. A test shows the box, loads it, acts
 * on it, and then calls waitForLoad, which runs the event loop until loading() turns false. Slices
 * only arrive while events are processed, so any check made before that wait sees a partly built
 * document.
 */
#include "RichTextTestSupport.h"

#include "platform/richtext/RichTextBox.h"
#include "support/TempProgramFolder.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace RichTextTest;

// A large document put into the document box a slice at a time: what the box gives and
// does while the rest is still to come.
class TestRichTextBoxLoad : public QObject
{
    Q_OBJECT

private slots:
    void comesInSlices();
    void smallDocumentInOneGo();
    void saveDuringLoadWritesTheWholeDocument();
    void actionsDuringLoad_data();
    void actionsDuringLoad();
    void newContentDropsTheRest_data();
    void newContentDropsTheRest();
    void caretAndViewStay();
};

namespace {

// This is large enough that one slice cannot hold the whole document, yet comesInSlices expects
// more than 20 blocks in the first one. The count is kParagraphs - 1 paragraphs ended by \par,
// plus one last paragraph with no \par.
constexpr int kParagraphs = 3000;

// Paragraphs of two looks, and a last one without a \par of its own in a third.
QByteArray longDocument(const QByteArray& word = "Entry")
{
    // The header has two fonts and one colour-table entry after the empty auto entry; in the body,
    // \cf1 picks that entry and \cf0 returns to auto.
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                     "{\\colortbl;\\red200\\green0\\blue0;}\\deftab360 ";
    for (int i = 0; i < kParagraphs - 1; ++i) {
        // Every seventh paragraph, starting with i = 0, is centred bold font 1; the others are
        // indented 720 twips in non-bold font 0. Slices therefore have to carry both paragraph and
        // character formats. For i = 1 the line reads "Entry 1 reviewed<tab>today.".
        out += i % 7 == 0 ? "\\pard\\qc\\f1\\b " : "\\pard\\li720\\f0\\b0 ";
        out += word + ' ' + QByteArray::number(i) + " \\cf1 reviewed\\cf0\\tab today.\\par\r\n";
    }
    // The last paragraph has no \par, so its right alignment and italics reach the box only when
    // the final slice closes it. Its 9 characters, "Last line", end the text, and
    // actionsDuringLoad relies on that.
    out += "\\pard\\qr\\i Last line}";
    return out;
}

// Owns a RichTextBox set up the same way for every test; progressive chooses between slice loading
// and loading in one go.
struct Box
{
    RichTextBox box;
    explicit Box(bool progressive = true)
    {
        // Set before any content is given. Passing false makes the box load in one go, which Whole
        // uses as its reference.
        box.setProgressiveLoad(progressive);
        box.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        // A fixed font and window size bound how many lines the first slice has to fill, which
        // keeps the block-count checks stable.
        box.resize(600, 400);
    }
    void show()
    {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
};

// The same document loaded whole by a box without progressive loading.
struct Whole
{
    QString text;
    QStringList look;
    QByteArray rtf;
    explicit Whole(const QByteArray& bytes)
    {
        // The box is built and destroyed inside the constructor; only the three captured values
        // outlive it.
        Box b(false);
        b.box.setTextRTF(bytes);
        text = b.box.text();
        look = describe(*b.box.document());
        // These are the bytes a fully loaded box writes; saveDuringLoadWritesTheWholeDocument
        // compares the saved file against them.
        rtf = b.box.textRTF();
    }
};

// qWaitFor keeps processing events while it polls, and that is what lets the remaining slices
// arrive. It gives false if loading has not ended after 20 seconds.
bool waitForLoad(RichTextBox& box)
{
    return QTest::qWaitFor([&] { return !box.loading(); }, 20000);
}

} // namespace

void TestRichTextBoxLoad::comesInSlices()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Wksht4.Fil"), longDocument());
    const Whole whole(longDocument());
    Box b;
    b.show();
    // The spy is created before the load so that it counts the one change the load itself causes.
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    QVERIFY(b.box.loadFile(folder.folder(), u"Wksht4.Fil"));

    // The first pages are in, the rest is not, yet the text is all there.
    QVERIFY(b.box.loading());
    // Between these two bounds the document holds some paragraphs but not all, which shows the
    // load was split.
    QVERIFY(b.box.document()->blockCount() > 20);
    QVERIFY(b.box.document()->blockCount() < kParagraphs);
    // text() already equals the full reference while the document is still partial, so text() is
    // answered from the whole content rather than from the blocks built so far.
    QCOMPARE(b.box.text(), whole.text);
    QCOMPARE(b.box.selStart(), 0);
    QCOMPARE(changes.count(), 1);

    QVERIFY(waitForLoad(b.box));
    QCOMPARE(describe(*b.box.document()), whole.look);
    QCOMPARE(b.box.text(), whole.text);
    // The slices are neither changes nor steps of undo; undo works again afterwards.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(b.box.selStart(), 0);
    // The load must leave nothing to undo while undo stays enabled; otherwise an undo would strip
    // away loaded paragraphs.
    QVERIFY(!b.box.document()->isUndoAvailable());
    QVERIFY(b.box.document()->isUndoRedoEnabled());
    // One keystroke after the load is the second change. Undoing it must bring back exactly the
    // loaded text and leave the undo stack empty again.
    QTest::keyClick(&b.box, Qt::Key_X);
    QCOMPARE(changes.count(), 2);
    b.box.undo();
    QCOMPARE(b.box.text(), whole.text);
    QVERIFY(!b.box.document()->isUndoAvailable());
}

void TestRichTextBoxLoad::smallDocumentInOneGo()
{
    // A document this small fits in the first slice, so loading() is already false right after
    // setTextRTF and the window never needs to be shown.
    const QByteArray small = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\qc One\\par\\pard Two}";
    Box b;
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    b.box.setTextRTF(small);
    QVERIFY(!b.box.loading());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(describe(*b.box.document()), Whole(small).look);
}

void TestRichTextBoxLoad::saveDuringLoadWritesTheWholeDocument()
{
    TempProgramFolder folder;
    folder.put(QStringLiteral("Action3.Fil"), longDocument());
    const Whole whole(longDocument());
    Box b;
    b.show();
    QVERIFY(b.box.loadFile(folder.folder(), u"Action3.Fil"));
    QVERIFY(b.box.loading());
    // Saving mid-load must write the same bytes a fully loaded box writes, and afterwards the box
    // is no longer loading, so the save completes the load first.
    QVERIFY(b.box.saveFile(folder.folder(), u"Action3.Fil").ok());
    QCOMPARE(folder.bytes(QStringLiteral("Action3.Fil")), whole.rtf);
    QVERIFY(!b.box.loading());
    QCOMPARE(describe(*b.box.document()), whole.look);
}

void TestRichTextBoxLoad::actionsDuringLoad_data()
{
    QTest::addColumn<QString>("action");
    // Whether the action needs the rest in first.
    QTest::addColumn<bool>("whole");
    QTest::newRow("Page Down") << QStringLiteral("pagedown") << false;
    QTest::newRow("arrow down with Shift") << QStringLiteral("shiftdown") << false;
    QTest::newRow("copy") << QStringLiteral("copy") << false;
    QTest::newRow("typing a letter") << QStringLiteral("type") << true;
    QTest::newRow("Delete") << QStringLiteral("delete") << true;
    QTest::newRow("Ctrl+End") << QStringLiteral("ctrlend") << true;
    QTest::newRow("Select All") << QStringLiteral("selectall") << true;
    QTest::newRow("bold through the members") << QStringLiteral("bold") << true;
    QTest::newRow("rich text pasted through the members") << QStringLiteral("selrtf") << true;
    QTest::newRow("Find of the last line") << QStringLiteral("find") << true;
    QTest::newRow("selection start past what is in") << QStringLiteral("selstart") << true;
    QTest::newRow("typing into a locked box") << QStringLiteral("lockedtype") << false;
}

void TestRichTextBoxLoad::actionsDuringLoad()
{
    QFETCH(QString, action);
    QFETCH(bool, whole);
    const Whole reference(longDocument());
    // The full text length of the reference; the selection and find checks below count positions
    // from it.
    const int length = int(reference.text.size());
    Box b;
    b.show();
    // Focus makes the simulated keys reach the box. The caret starts at 0, so typing prepends and
    // Delete removes the first character.
    b.box.setFocus();
    b.box.setTextRTF(longDocument());
    QVERIFY(b.box.loading());
    QString expected = reference.text;
    if (action == u"pagedown") {
        QTest::keyClick(&b.box, Qt::Key_PageDown);
    } else if (action == u"shiftdown") {
        QTest::keyClick(&b.box, Qt::Key_Down, Qt::ShiftModifier);
    } else if (action == u"copy") {
        QTest::keyClick(&b.box, Qt::Key_C, Qt::ControlModifier);
    } else if (action == u"type") {
        QTest::keyClick(&b.box, Qt::Key_Z);
        expected.prepend(u'z');
    } else if (action == u"delete") {
        QTest::keyClick(&b.box, Qt::Key_Delete);
        expected.remove(0, 1);
    } else if (action == u"ctrlend") {
        // The caret must reach the end of the whole text, not just the end of what is built, so
        // this action forces the rest in.
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(b.box.selStart(), length);
    } else if (action == u"selectall") {
        QTest::keyClick(&b.box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(b.box.selLength(), length);
    } else if (action == u"bold") {
        b.box.setSelStart(0);
        b.box.setSelLength(length);
        b.box.setSelBold(true);
        QCOMPARE(b.box.selBold(), std::optional<bool>(true));
    } else if (action == u"selrtf") {
        b.box.setSelRTF("{\\rtf1 New}");
        expected.prepend(QStringLiteral("New"));
    } else if (action == u"find") {
        // "Last line" is the final paragraph and has 9 characters, so "Last" starts at length - 9;
        // finding it requires the last slice.
        QCOMPARE(b.box.find(QStringLiteral("Last")), length - 9);
        QCOMPARE(b.box.selText(), QStringLiteral("Last"));
    } else if (action == u"selstart") {
        // length - 4 points into "line" in the last paragraph, which lies beyond the built part
        // while loading is under way.
        b.box.setSelStart(length - 4);
        QCOMPARE(b.box.selStart(), length - 4);
    } else if (action == u"lockedtype") {
        // A locked box ignores the keystroke, so the text stays as loaded and the load carries on
        // in the background.
        b.box.setLocked(true);
        QTest::keyClick(&b.box, Qt::Key_Z);
    }
    // Rows marked whole must have finished loading during the action itself; every other row must
    // still be loading.
    QCOMPARE(b.box.loading(), !whole);
    QVERIFY(waitForLoad(b.box));
    QCOMPARE(b.box.text(), expected);
    // The box's text() and the document's plain text must both match, so slices appended after the
    // action land after the edit rather than over it.
    QCOMPARE(b.box.document()->toPlainText(), expected);
    if (action == u"type" || action == u"delete") {
        // The edit is one step of undo, the load none.
        b.box.undo();
        QCOMPARE(b.box.text(), reference.text);
        QVERIFY(!b.box.document()->isUndoAvailable());
    }
}

void TestRichTextBoxLoad::newContentDropsTheRest_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // The file's trailing \par ends its only paragraph, so the plain text has no trailing line
    // break.
    QTest::newRow("another file") << QStringLiteral("load") << QStringLiteral("Small file");
    QTest::newRow("rich text") << QStringLiteral("rtf") << QStringLiteral("Small rich text");
    QTest::newRow("the box emptied") << QStringLiteral("empty") << QString();
    QTest::newRow("another large document") << QStringLiteral("large") << QString();
}

void TestRichTextBoxLoad::newContentDropsTheRest()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    folder.put(QStringLiteral("Wksht1.Fil"), "{\\rtf1 Small file\\par}");
    Box b;
    b.show();
    b.box.setTextRTF(longDocument());
    QVERIFY(b.box.loading());
    // The spy starts after the long load has begun, so it counts only the replacing call, which
    // must be counted exactly once.
    QSignalSpy changes(&b.box, &RichTextBox::changed);
    if (action == u"load")
        QVERIFY(b.box.loadFile(folder.folder(), u"Wksht1.Fil"));
    else if (action == u"rtf")
        b.box.setTextRTF("{\\rtf1 Small rich text}");
    else if (action == u"empty")
        b.box.setText(QString());
    else if (action == u"large") {
        b.box.setTextRTF(longDocument("Other"));
        expected = Whole(longDocument("Other")).text;
    }
    QCOMPARE(changes.count(), 1);
    QVERIFY(waitForLoad(b.box));
    // Give a stray slice of the old document every chance to arrive.
    QTest::qWait(50);
    // Any slice of the abandoned document appended late would show up here as extra text or as a
    // second change.
    QCOMPARE(b.box.text(), expected);
    QCOMPARE(b.box.document()->toPlainText(), expected);
    QCOMPARE(changes.count(), 1);
    QVERIFY(b.box.document()->isUndoRedoEnabled());
    QVERIFY(!b.box.document()->isUndoAvailable());
}

void TestRichTextBoxLoad::caretAndViewStay()
{
    Box b;
    b.show();
    b.box.setTextRTF(longDocument());
    QVERIFY(b.box.loading());
    // The caret at the very end of what is in, the view somewhere in the middle of it.
    QTextCursor end = b.box.textCursor();
    end.movePosition(QTextCursor::End);
    b.box.setTextCursor(end);
    const int caret = end.position();
    QScrollBar* bar = b.box.verticalScrollBar();
    // More than 200 scroll steps leaves room to place the view well away from both ends.
    QVERIFY(bar->maximum() > 200);
    bar->setValue(bar->maximum() / 2);
    const int view = bar->value();
    const int blocks = b.box.document()->blockCount();
    // This waits for at least one more slice, then checks that appending moved neither the caret
    // nor the view and selected nothing.
    QVERIFY(QTest::qWaitFor([&] { return b.box.document()->blockCount() > blocks; }));
    QCOMPARE(b.box.selStart(), caret);
    QCOMPARE(b.box.selLength(), 0);
    QCOMPARE(bar->value(), view);
    QVERIFY(waitForLoad(b.box));
    QCOMPARE(b.box.selStart(), caret);
    QCOMPARE(bar->value(), view);
}

QTEST_MAIN(TestRichTextBoxLoad)
#include "tst_richtextboxload.moc"
