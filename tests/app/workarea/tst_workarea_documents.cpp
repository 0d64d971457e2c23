/*
 * Qt Test cases drive a WorkArea1 through a WorkAreaRun harness over a temporary folder, checking
 * how the rich text box Rtext3 opens an entry's document files, marks edits in DirtyFlag and
 * writes them on save. Each test builds its own WorkAreaRun, seeds files with run.tmp.put before
 * run.open(), then picks an area with press(), an entry with specButton() and a view with view(),
 * and checks state, file bytes and prompts. Every prompt must be registered on run.fakes.prompts
 * before the action that raises it, and run.problems() must come back empty afterwards. The
 * restart helper rebuilds the area over the same folder, so a test can check that what was saved
 * is what loads next time.
 */
#include "WorkAreaRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/threed/SSOption.h"
#include "support/DrawnScreens.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The data rows pair PolicySaved with Policy files and FileSaved with Action and Comment files.
const QString SaveTitle = QStringLiteral("File Save Command");
const QString FileSaved = QStringLiteral("File Has Been Saved/Updated!");
const QString PolicySaved = QStringLiteral("Policies and Procedures/Plan Has Been Saved/Updated!");

// Sets the value rather than clicking, so the area's handler runs without needing a shown, focused
// window; area indexes SSCommand11 directly, and the tests use numbers from 2 to 13.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// Picks the entry button array for an area: 2 gives SSCommand14, 3 gives SSCommand17, 4 gives
// SSCommand16, 5 gives SSCommand15, and any other area, 6 included, falls to SSCommand13; for
// example area 6 with index 1 is SSCommand13[1], which documentViews expects to open Action46.Fil.
SSCommand* specButton(WorkArea1& w, int area, int index)
{
    switch (area) {
    case 2:
        return w.SSCommand14[index];
    case 3:
        return w.SSCommand17[index];
    case 4:
        return w.SSCommand16[index];
    case 5:
        return w.SSCommand15[index];
    default:
        return w.SSCommand13[index];
    }
}

// Kind 3 gives SSOption3 and kind 4 gives SSOption4; any other value falls to SSOption5, so a typo
// in a data row quietly selects the policy view.
SSOption* view(WorkArea1& w, int kind)
{
    return kind == 3 ? w.SSOption3 : kind == 4 ? w.SSOption4 : w.SSOption5;
}

// Wraps plain text in a minimal RTF header, e.g. rtf("old plan") gives {\rtf1\ansi old plan};
// comparing a file to rtf(...) therefore checks that it was left untouched byte for byte.
QByteArray rtf(const char* text)
{
    return QByteArray("{\\rtf1\\ansi ") + text + "}";
}

// Types at the end of the box as the user does.
void typeAtEnd(RichTextBox* box, const QString& text)
{
    // Moving to the end first makes the keys append, so " and more" follows the stored text
    // instead of landing at the cursor's last position.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, text);
}

// A fresh Action Area over the same program folder, as the next run of the program.
void restart(WorkAreaRun& run)
{
    // The old area is destroyed before flush runs and before the new WorkArea1 is built with the
    // same folder, seams and start, so nothing of the old instance's state is held when the files
    // are read back.
    run.area.reset();
    WorkAreaRun::flush();
    run.area = std::make_unique<WorkArea1>(run.tmp.folder(), run.seams, &run.start, [] {});
    run.open();
}

} // namespace

// The document box, the three documents of an entry, the samples and saving.
class TestWorkAreaDocuments : public QObject
{
    Q_OBJECT
private slots:
    void roadOfOneRequest();
    // Each slot ending in _data supplies the rows that Qt Test runs the matching slot with, once
    // per row.
    void changeRule_data();
    void changeRule();
    void documentViews_data();
    void documentViews();
    void leavingUnsavedText_data();
    void leavingUnsavedText();
    void saveQuestionOutlastsEscAndTheCloseBox();
    void viewTurnedOffElsewhereSavesNothing();
    void screenReaderOpensAndSavesADocument();
    void safeguardExampleNeverWrites();
    void worksheetSaves();
    void planSaveKeepsTheFileName();
    void failedSaveLeavesTheOldFile();
    void clickHint_data();
    void clickHint();
    void clickShowsAlignment();
    void tabTypesATab();
};

// Follows one request end to end: area 2, entry 1, the Action view, typing, bolding "Audit",
// saving, then a restart that must load both the words and the bold run back.
void TestWorkAreaDocuments::roadOfOneRequest()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    QCOMPARE(w.SSCommand11[2]->caption(), QStringLiteral("Administrative Safeguards"));
    QTest::mouseClick(w.SSCommand11[2], Qt::LeftButton);
    QTest::mouseClick(w.SSCommand14[1], Qt::LeftButton);
    QTest::mouseClick(w.SSOption3, Qt::LeftButton);
    QVERIFY(w.SSOption3->value());
    // Opening a view loads its document without counting as an edit.
    QCOMPARE(w.state().DirtyFlag, 0);

    QTest::keyClicks(w.Rtext3, QStringLiteral("Audit logs reviewed"));
    QCOMPARE(w.state().DirtyFlag, 1);
    // Selection 0 to 5 covers "Audit"; bolding it must survive the save, which proves the file
    // keeps formatting and not just text.
    w.Rtext3->setSelStart(0);
    w.Rtext3->setSelLength(5);
    w.Rtext3->setSelBold(true);

    // The expectation goes in before the click because the confirmation is raised during the click
    // itself.
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, FileSaved);
    QCOMPARE(w.SSCommand6->caption(), QStringLiteral("&Save"));
    QTest::mouseClick(w.SSCommand6, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().DirtyFlag, 0);
    // Only names starting with Action, Comment or Policy are kept, so the check shows that opening
    // views created nothing and the save wrote the single file of entry 1.
    const QStringList documents =
        run.tmp.files().filter(QRegularExpression(QStringLiteral("^(Action|Comment|Policy)")));
    QCOMPARE(documents, QStringList{QStringLiteral("Action1.Fil")});

    restart(run);
    WorkArea1& again = *run.area;
    QTest::mouseClick(again.SSCommand11[2], Qt::LeftButton);
    QTest::mouseClick(again.SSCommand14[1], Qt::LeftButton);
    QTest::mouseClick(again.SSOption3, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(again.Rtext3->text(), QStringLiteral("Audit logs reviewed"));
    again.Rtext3->setSelStart(0);
    again.Rtext3->setSelLength(5);
    // selBold gives an optional; here true over "Audit" and false over "logs" (positions 6 to 9),
    // so the bold run ends where it was set.
    QCOMPARE(again.Rtext3->selBold(), std::optional<bool>(true));
    again.Rtext3->setSelStart(6);
    again.Rtext3->setSelLength(4);
    QCOMPARE(again.Rtext3->selBold(), std::optional<bool>(false));
    // The reload itself must not leave the box marked as edited.
    QCOMPARE(again.state().DirtyFlag, 0);
}

// Each row sets the state by hand and replaces the box text, then gives DirtyFlag before and
// after; e.g. "entry, reference text clears" goes from 1 to 0, "report title typed" keeps 22, and
// a LoadingText of 9 holds the flag at its old value once.
void TestWorkAreaDocuments::changeRule_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("loadingText");
    QTest::addColumn<QString>("document"); // the file whose document the box holds
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("entry, Action Taken") << 2 << 3 << 0 << "Action0.Fil" << 0 << 1;
    QTest::newRow("entry, policy") << 6 << 5 << 0 << "Policy45.Fil" << 0 << 1;
    QTest::newRow("entry, reference text clears") << 2 << 0 << 0 << "" << 1 << 0;
    // A view turned off by another area leaves its kind behind, but no document.
    QTest::newRow("entry, kind left without a document") << 2 << 3 << 0 << "" << 0 << 0;
    QTest::newRow("worksheets, no view yet") << 7 << 0 << 0 << "" << 0 << 1;
    QTest::newRow("plan") << 8 << 0 << 0 << "DRPln1.Fil" << 0 << 1;
    // A new title typed into the incident picker stays the title the report is saved under.
    QTest::newRow("report title typed") << 10 << 0 << 0 << "" << 22 << 22;
    QTest::newRow("other documents") << 13 << 0 << 0 << "" << 0 << 1;
    QTest::newRow("archives, reference kind") << 11 << 0 << 0 << "Policy3 2013.Fla" << 0 << 0;
    QTest::newRow("archives, Comments kind") << 11 << 4 << 0 << "Policy3 2013.Fla" << 0 << 1;
    QTest::newRow("sample policy") << 9 << 5 << 0 << "SamplePol.Dat" << 0 << 1;
    QTest::newRow("loading keeps 0") << 2 << 3 << 9 << "Action0.Fil" << 0 << 0;
    QTest::newRow("loading keeps 1") << 7 << 0 << 9 << "" << 1 << 1;
}

// Writes the fields straight into the state, bypassing the buttons, so only the rule that reacts
// to a text change is tested.
void TestWorkAreaDocuments::changeRule()
{
    QFETCH(int, area);
    QFETCH(int, docKind);
    QFETCH(int, loadingText);
    QFETCH(QString, document);
    QFETCH(int, before);
    QFETCH(int, after);
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    ActionAreaState& s = w.state();
    s.CurrentArea = area;
    s.DocKind = docKind;
    s.BoxDocument = document;
    s.LoadingText = loadingText;
    s.DirtyFlag = before;
    // A text set from code goes through the same change rule as typing.
    w.Rtext3->setText(QStringLiteral("replaced"));
    QCOMPARE(s.DirtyFlag, after);
    // Whatever the row, the loading mark is back to 0 after one change.
    QCOMPARE(s.LoadingText, 0);
    // The mark was used up: the next typed character is an edit again.
    if (loadingText == 9) {
        QTest::keyClicks(w.Rtext3, QStringLiteral("x"));
        QCOMPARE(s.DirtyFlag, 1);
    }
}

// area and button choose the entry through specButton, kind the view, and file the name the view
// must open; e.g. area 3 button 2 must open Comment25.Fil and area 5 button 1 Policy43.Fil, and
// withTemplate says whether SSCommand2 and mOArchive are enabled for that row.
void TestWorkAreaDocuments::documentViews_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("saved");
    QTest::newRow("risk analysis, Action Taken") << 2 << 0 << 3 << "Action0.Fil" << false << FileSaved;
    QTest::newRow("sixth entry, policy") << 2 << 5 << 5 << "Policy5.Fil" << true << PolicySaved;
    QTest::newRow("sixth entry, comments") << 2 << 5 << 4 << "Comment5.Fil" << false << FileSaved;
    QTest::newRow("physical third, comments") << 3 << 2 << 4 << "Comment25.Fil" << false << FileSaved;
    QTest::newRow("technical first, Action Taken") << 4 << 0 << 3 << "Action33.Fil" << false << FileSaved;
    QTest::newRow("technical first, policy") << 4 << 0 << 5 << "Policy33.Fil" << true << PolicySaved;
    QTest::newRow("organizational overview, policy") << 5 << 0 << 5 << "Policy42.Fil" << false << PolicySaved;
    QTest::newRow("organizational second, policy") << 5 << 1 << 5 << "Policy43.Fil" << true << PolicySaved;
    QTest::newRow("documentation overview, policy") << 6 << 0 << 5 << "Policy45.Fil" << false << PolicySaved;
    QTest::newRow("documentation second, Action Taken")
        << 6 << 1 << 3 << "Action46.Fil" << false << FileSaved;
}

// Each view opens its own file of the entry, and the save writes the box to it whole.
void TestWorkAreaDocuments::documentViews()
{
    QFETCH(int, area);
    QFETCH(int, button);
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(bool, withTemplate);
    QFETCH(QString, saved);
    WorkAreaRun run;
    // The file is seeded before open so the view finds stored text to load.
    run.tmp.put(file, rtf("stored text"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    specButton(w, area, button)->setValue(true);
    // The file list is taken after the entry is chosen but before the view opens, so neither
    // opening nor saving may add or remove a file.
    const QStringList before = run.tmp.files();
    view(w, kind)->setValue(true);

    const ActionAreaState& s = w.state();
    QCOMPARE(s.DocKind, kind);
    QCOMPARE(s.DocFileName, file);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("stored text"));
    QCOMPARE(s.DirtyFlag, 0);
    QVERIFY(!w.Rtext3->locked());
    // These two controls follow the row's withTemplate flag, while the command buttons checked
    // next must be enabled in every row.
    QCOMPARE(w.SSCommand2->isEnabled(), withTemplate);
    QCOMPARE(w.mOArchive->isEnabled(), withTemplate);
    for (QWidget* c : std::initializer_list<QWidget*>{w.SSCommand5, w.SSCommand6, w.SSCommand8, w.SSCommand9,
                                                      w.SSCommand10})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(w.mOSave->isEnabled());

    typeAtEnd(w.Rtext3, QStringLiteral(" and more"));
    QCOMPARE(s.DirtyFlag, 1);
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, saved);
    w.mOSave->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(s.DirtyFlag, 0);
    // The save writes the box whole: the file equals textRTF() exactly and starts with the RTF
    // header.
    QCOMPARE(run.tmp.files(), before);
    QCOMPARE(run.tmp.bytes(file), w.Rtext3->textRTF());
    QVERIFY(run.tmp.bytes(file).startsWith("{\\rtf1"));
}

// Builds nine rows, every leave way crossed with every answer, named like "entry, failing yes".
void TestWorkAreaDocuments::leavingUnsavedText_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("answer");
    for (const char* leave : {"view", "entry", "area"}) {
        for (const char* answer : {"yes", "no", "failing yes"})
            QTest::addRow("%s, %s", leave, answer)
                << QString::fromLatin1(leave) << QString::fromLatin1(answer);
    }
}

// Leaving Action0.Fil with typed text by another view, entry or area.
void TestWorkAreaDocuments::leavingUnsavedText()
{
    QFETCH(QString, leave);
    QFETCH(QString, answer);
    WorkAreaRun run;
    const QByteArray old = rtf("old plan");
    run.tmp.put(QStringLiteral("Action0.Fil"), old);
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSOption3->setValue(true);
    typeAtEnd(w.Rtext3, QStringLiteral(" revised"));
    const QByteArray typed = w.Rtext3->textRTF();

    // "failing yes" still answers Yes, but every write faults, so a Critical prompt naming
    // Action0.Fil is expected instead of the confirmation.
    const bool failing = answer == QLatin1String("failing yes");
    run.expectSaveQuestion(answer == QLatin1String("no") ? PromptAnswer::No : PromptAnswer::Yes);
    if (failing) {
        run.tmp.folder().setWriteFault([](const QString&) { return true; });
        run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveTitle, QStringLiteral("Action0.Fil"));
    } else if (answer == QLatin1String("yes")) {
        run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, FileSaved);
    }
    // Leaving by the Comments view, by entry 1 of the same area, or by area 3.
    if (leave == QLatin1String("view"))
        w.SSOption4->setValue(true);
    else if (leave == QLatin1String("entry"))
        w.SSCommand14[1]->setValue(true);
    else
        press(run, 3);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const ActionAreaState& s = w.state();
    // A failed save refuses the move: area 2, item 0, kind 3, the Action view and the typed text
    // all stay, and the mark stays set.
    if (failing) {
        QCOMPARE(run.tmp.bytes(QStringLiteral("Action0.Fil")), old);
        QCOMPARE(s.DirtyFlag, 1);
        QCOMPARE(s.CurrentArea, 2);
        QCOMPARE(s.ItemIndex, 0);
        QCOMPARE(s.DocKind, 3);
        QVERIFY(w.SSOption3->value());
        QVERIFY(!w.SSOption4->value());
        QCOMPARE(w.Rtext3->text(), QStringLiteral("old plan revised"));
        return;
    }
    // Yes writes the typed RTF and No keeps the old bytes; either way the mark clears, no file is
    // made for the destination, and the box is empty because the destination has no stored
    // document.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Action0.Fil")), answer == QLatin1String("yes") ? typed : old);
    QCOMPARE(s.DirtyFlag, 0);
    QVERIFY(!run.tmp.has(QStringLiteral("Comment0.Fil")));
    QVERIFY(!run.tmp.has(QStringLiteral("Action1.Fil")));
    QCOMPARE(w.Rtext3->text(), QString());
}

// The running program's own message box asks before typed text is left: Esc and the
// close box leave it asking, the text where it was and the screen as it was drawn.
void TestWorkAreaDocuments::saveQuestionOutlastsEscAndTheCloseBox()
{
    // The area is built here, after seams.prompts points at the real message boxes, so the
    // questions it asks are real modal QMessageBox windows.
    WorkAreaRun run;
    MessageBoxPrompts boxes;
    run.seams.prompts = &boxes;
    run.area = std::make_unique<WorkArea1>(run.tmp.folder(), run.seams, &run.start, [] {});
    run.tmp.put(QStringLiteral("Action0.Fil"), rtf("old plan"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSOption3->setValue(true);
    typeAtEnd(w.Rtext3, QStringLiteral(" revised"));
    QCOMPARE(w.state().DirtyFlag, 1);
    // Pending paints run before the grab, so the reference image shows the screen as drawn.
    QCoreApplication::processEvents();
    const QImage screen = w.grab().toImage();

    QStringList asked;
    bool stayedAfterEsc = false;
    bool closeRefused = false;
    int boxChanged = -1;
    int screenChanged = -1;
    QString textMeanwhile;
    int areaMeanwhile = -1;
    // press(run, 3) blocks inside the modal box's own event loop, so a 10 ms timer polls for the
    // active modal widget and acts from within that loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked << box->windowTitle() + u'|' + box->text();
        // On the first box: Esc, then close(); the box must still show, its image and the screen
        // must match the earlier grabs, and the text and area must be unchanged before Yes is
        // clicked.
        if (asked.size() == 1) {
            const QImage question = box->grab().toImage();
            QTest::keyClick(box, Qt::Key_Escape);
            QCoreApplication::processEvents();
            stayedAfterEsc = box->isVisible();
            closeRefused = !box->close();
            QCoreApplication::processEvents();
            // If the box went away, the early return leaves boxChanged at -1, which fails the
            // later comparison.
            if (!box->isVisible())
                return;
            boxChanged = differingPixels(box->grab().toImage(), question);
            screenChanged = differingPixels(w.grab().toImage(), screen);
            textMeanwhile = w.Rtext3->text();
            areaMeanwhile = w.state().CurrentArea;
            box->button(QMessageBox::Yes)->click();
        } else {
            // The confirmation, OK alone, goes on Esc as ever.
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    poll.start();
    press(run, 3);
    poll.stop();

    // Exactly two boxes must appear, the question first and the confirmation second.
    QCOMPARE(asked, (QStringList{"Save Changes?|Save changes/entries before next action?",
                                 "File Save Command|File Has Been Saved/Updated!"}));
    QVERIFY(stayedAfterEsc);
    QVERIFY(closeRefused);
    // differingPixels returning 0 means the two images match pixel for pixel.
    QCOMPARE(boxChanged, 0);
    QCOMPARE(screenChanged, 0);
    QCOMPARE(textMeanwhile, QStringLiteral("old plan revised"));
    QCOMPARE(areaMeanwhile, 2);
    // Yes, pressed at last, saved what was typed.
    QVERIFY(run.tmp.bytes(QStringLiteral("Action0.Fil")).contains("old plan revised"));
    QCOMPARE(w.state().CurrentArea, 3);
}

// Another area turns every view option off but keeps the kind of the last document
// view. Back in the entry the box holds no document: it takes no typing, nothing it
// shows is an edit, and no save writes it over the document viewed before.
void TestWorkAreaDocuments::viewTurnedOffElsewhereSavesNothing()
{
    // Area 10 clears the view options while DocKind stays 3; back in area 2 the box must be empty
    // and locked, ignore typing and text set from code, and a Yes to the save question must still
    // leave every file alone.
    WorkAreaRun run;
    const QByteArray stored = rtf("Access reviewed in March");
    run.tmp.put(QStringLiteral("Action0.Fil"), stored);
    run.open();
    WorkArea1& w = *run.area;
    const ActionAreaState& s = w.state();
    press(run, 2);
    w.SSOption3->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Access reviewed in March"));
    // Visiting area 10 and coming back is the route that leaves the kind without a document.
    press(run, 10);
    press(run, 2);
    QVERIFY(!w.SSOption3->value());
    QCOMPARE(s.DocKind, 3);
    QCOMPARE(w.Rtext3->text(), QString());
    QVERIFY(w.Rtext3->locked());

    typeAtEnd(w.Rtext3, QStringLiteral("oops again"));
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(s.DirtyFlag, 0);
    // Text that reaches the box all the same (dropped or pasted by code) is no edit.
    w.Rtext3->setText(QStringLiteral("oops again"));
    QCOMPARE(s.DirtyFlag, 0);
    w.SSCommand14[1]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // Even a save prompt answered Yes writes nothing that was not loaded from the file.
    w.SSCommand14[0]->setValue(true);
    w.Rtext3->setText(QStringLiteral("oops again"));
    // The mark is forced on so that leaving the entry asks the save question at all.
    w.state().DirtyFlag = 1;
    run.expectSaveQuestion(PromptAnswer::Yes);
    w.SSCommand14[1]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // Action0.Fil keeps its stored bytes and Action1.Fil is not created, so the Yes wrote nothing.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Action0.Fil")), stored);
    QVERIFY(!run.tmp.has(QStringLiteral("Action1.Fil")));

    // Choosing the view again opens the document, which takes typing again.
    w.SSOption3->setValue(true);
    QVERIFY(!w.Rtext3->locked());
    QCOMPARE(w.Rtext3->text(), QString());
    w.SSCommand14[0]->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Access reviewed in March"));
    QVERIFY(!w.Rtext3->locked());
}

// A screen reader chooses the view and presses Save through the controls' accessible
// actions: the same handlers run as for a click, so the document opened is the one
// saved.
void TestWorkAreaDocuments::screenReaderOpensAndSavesADocument()
{
    // Both files are seeded, and the test starts on the Comments view so that activating the
    // Action view is a real change of document.
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("Action0.Fil"), rtf("stored action"));
    run.tmp.put(QStringLiteral("Comment0.Fil"), rtf("stored comment"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSOption4->setValue(true);
    const auto activate = [](QWidget* control) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };

    activate(w.SSOption3);
    // QTRY_COMPARE waits, since the accessible action may reach the control through queued events.
    QTRY_COMPARE(w.Rtext3->text(), QStringLiteral("stored action"));
    QVERIFY(w.SSOption3->value());
    QCOMPARE(w.state().DocKind, 3);
    typeAtEnd(w.Rtext3, QStringLiteral(" and more"));
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, FileSaved);
    activate(w.SSCommand6);
    QTRY_COMPARE(w.state().DirtyFlag, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Action0.Fil")), w.Rtext3->textRTF());
    // The comment file must stay as seeded, proving the save went to the document that was opened.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Comment0.Fil")), rtf("stored comment"));
}

// Area 9 shows sample files: the Action and Comments views are locked, the Policy view takes
// typing after an explanation prompt, and a save is refused with a Question prompt, so no file is
// ever written.
void TestWorkAreaDocuments::safeguardExampleNeverWrites()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("SampleAct.Dat"), rtf("sample action"));
    run.tmp.put(QStringLiteral("SampleCom.Dat"), rtf("sample comment"));
    run.tmp.put(QStringLiteral("SamplePol.Dat"), rtf("sample policy"));
    run.open();
    WorkArea1& w = *run.area;
    run.fakes.prompts.expectContaining(PromptIcon::Information, QStringLiteral("Sample Safeguard Entry"),
                                       QStringLiteral("This sample was created"));
    // Entering the area raises the "Sample Safeguard Entry" notice expected just above.
    press(run, 9);
    const QStringList files = run.tmp.files();
    const ActionAreaState& s = w.state();

    w.SSOption3->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("sample action"));
    QVERIFY(w.Rtext3->locked());
    w.SSOption4->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("sample comment"));
    QVERIFY(w.Rtext3->locked());
    QVERIFY(!w.SSCommand2->isEnabled());

    run.fakes.prompts.expect(
        PromptIcon::Information, QStringLiteral("Policies and Procedures/Plan"),
        QStringLiteral("This Policy was first written using a full function word processing\n"
                       "program and then copied and pasted into the program.\n"
                       "\n"
                       "You can use the program to enter in this information, but the program\n"
                       "doesn't give you all of the capabilities of a commerical word processor!"));
    w.SSOption5->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("sample policy"));
    QVERIFY(!w.Rtext3->locked());
    QVERIFY(w.SSCommand2->isEnabled());
    QVERIFY(w.mOArchive->isEnabled());
    typeAtEnd(w.Rtext3, QStringLiteral(" changed"));
    QCOMPARE(s.DirtyFlag, 1);

    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Command"),
                             QStringLiteral("Unable to save changes to sample."));
    w.SSCommand6->setValue(true);
    // The refused save leaves the mark set.
    QCOMPARE(s.DirtyFlag, 1);
    // Neither another view nor the second opening of the policy asks anything.
    w.SSOption3->setValue(true);
    w.SSOption5->setValue(true);
    typeAtEnd(w.Rtext3, QStringLiteral(" again"));
    press(run, 2);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The file list and the sample policy bytes are exactly as before the visit.
    QCOMPARE(run.tmp.files(), files);
    QCOMPARE(run.tmp.bytes(QStringLiteral("SamplePol.Dat")), rtf("sample policy"));
}

// The document buttons open a worksheet by setting these; here the test does.
void TestWorkAreaDocuments::worksheetSaves()
{
    WorkAreaRun run;
    // Stat1.Fil is seeded with records at 2, 51 and 73; the test expects the one at 51 to go when
    // worksheet 3 is emptied and saved.
    const QByteArray status = records20(
        {{2, stringRecord("Working")}, {51, stringRecord("Completed")}, {73, stringRecord("Completed")}});
    run.tmp.put(QStringLiteral("Stat1.Fil"), status);
    run.tmp.put(QStringLiteral("Wksht3.Fil"), rtf("inventory"));
    run.open();
    WorkArea1& w = *run.area;
    ActionAreaState& s = w.state();

    // Typing before any document is open writes nothing.
    press(run, 7);
    // Save is enabled by hand because no document opened it; with no file name set, the save must
    // write nothing and raise no prompt.
    w.SSCommand6->setEnabled(true);
    typeAtEnd(w.Rtext3, QStringLiteral("stray"));
    w.SSCommand6->setValue(true);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Wksht3.Fil")), rtf("inventory"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // An emptied worksheet is saved and loses its status.
    s.WorksheetIndex = s.ItemIndex = 3;
    s.DocFileName = QStringLiteral("Wksht3.Fil");
    // The worksheet is loaded directly, then emptied from code, which counts as an edit.
    w.Rtext3->loadFile(run.tmp.folder(), s.DocFileName);
    w.Rtext3->setText(QString());
    QCOMPARE(s.DirtyFlag, 1);
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                             QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Wksht3.Fil")), w.Rtext3->textRTF());
    // Only record 51 is dropped from the status file, and the matching StatusList slot and Combo1
    // text are empty too.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")),
             records20({{2, stringRecord("Working")}, {73, stringRecord("Completed")}}));
    QCOMPARE(s.StatusList[51], QString());
    QCOMPARE(w.Combo1->currentText(), QString());
    QCOMPARE(s.DirtyFlag, 0);

    // Another document with content keeps its status.
    press(run, 13);
    // Area 13 with worksheet 25: the name is set without loading, and the typed text creates
    // Wksht25.Fil while Stat1.Fil keeps the two remaining records.
    s.WorksheetIndex = s.ItemIndex = 25;
    s.DocFileName = QStringLiteral("Wksht25.Fil");
    w.SSCommand6->setEnabled(true);
    typeAtEnd(w.Rtext3, QStringLiteral("vendor list"));
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                             QStringLiteral("Other Document Has Been Saved/Updated!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Wksht25.Fil")), w.Rtext3->textRTF());
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")),
             records20({{2, stringRecord("Working")}, {73, stringRecord("Completed")}}));
}

// The plan is saved under the spelling it has on disk; no second file appears.
void TestWorkAreaDocuments::planSaveKeepsTheFileName()
{
    // The plan exists on disk only as lower-case drpln1.fil; pressing area 8 must still load it.
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("drpln1.fil"), rtf("call list"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 8);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("call list"));
    const QStringList files = run.tmp.files();
    typeAtEnd(w.Rtext3, QStringLiteral(" and backups"));
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                             QStringLiteral("Disaster Recovery Plan Has Been Saved!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // No file such as DRPln1.Fil appears beside it; the typed text goes into drpln1.fil itself.
    QCOMPARE(run.tmp.files(), files);
    QCOMPARE(run.tmp.bytes(QStringLiteral("drpln1.fil")), w.Rtext3->textRTF());
    QCOMPARE(w.state().DirtyFlag, 0);
}

// A write fault on Policy5.Fil must leave the old bytes, the typed text and the mark in place;
// once the fault is cleared the same save succeeds with the policy confirmation.
void TestWorkAreaDocuments::failedSaveLeavesTheOldFile()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("Policy5.Fil"), rtf("old policy"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSCommand14[5]->setValue(true);
    w.SSOption5->setValue(true);
    typeAtEnd(w.Rtext3, QStringLiteral(" rewritten"));
    // The fault predicate returns true only for Policy5.Fil, so writes to any other name still go
    // through.
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QLatin1String("Policy5.Fil"); });

    // Reported, never confirmed; the box keeps the text and the mark.
    run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveTitle, QStringLiteral("Policy5.Fil"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Policy5.Fil")), rtf("old policy"));
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("old policy rewritten"));

    // Once the disk takes it again, the same save goes through.
    run.tmp.folder().setWriteFault({});
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, PolicySaved);
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Policy5.Fil")), w.Rtext3->textRTF());
}

namespace {

// Clicks the box at a character position.
void clickAt(RichTextBox* box, int position)
{
    // The click goes to the viewport at the centre of the cursor rectangle for the position, which
    // is where the text edit takes its mouse input.
    QTextCursor c(box->document());
    c.setPosition(position);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->cursorRect(c).center());
}

} // namespace

// Rows with a title expect an Exclamation prompt on clicking the box; areas 7 and 13 show it, area
// 7 leaves focus on SSCommand12_0 and area 13 on Rtext3, while areas 8 and 2 ask nothing.
void TestWorkAreaDocuments::clickHint_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    const QString documents = QStringLiteral("Please select the appropriate Button above of the\n"
                                             "Document or Policy you wish to view, edit, or delete!");
    QTest::newRow("worksheets") << 7 << "View, Edit, Delete Additional Documents/Polices, etc." << documents
                                << "SSCommand12_0";
    QTest::newRow("other documents") << 13 << "View, Edit, Delete Additional Documents/Polices, etc."
                                     << documents << "Rtext3";
    QTest::newRow("plan") << 8 << QString() << QString() << "Rtext3";
    QTest::newRow("entry selected") << 2 << QString() << QString() << "Rtext3";
}

void TestWorkAreaDocuments::clickHint()
{
    QFETCH(int, area);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    WorkAreaRun run;
    // DRPln1.Fil is seeded so the plan row has a document to open.
    run.tmp.put(QStringLiteral("DRPln1.Fil"), rtf("plan"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    // The window is made active so focus changes are tracked and focusWidget() reports them.
    QApplication::setActiveWindow(&w);
    // An empty title means no prompt is expected for that row.
    if (!title.isEmpty())
        run.fakes.prompts.expect(PromptIcon::Exclamation, title, text);
    w.Rtext3->setFocus();
    clickAt(w.Rtext3, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // focusWidget() may be null, so an empty name stands in for no focus.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

// Three paragraphs: "Centred" is positions 0 to 6, "Right" 8 to 12 and "Left" 14 to 17, so clicks
// at 2, 10 and 16 land in each in turn and must select SSOption8[1], [2] and [0].
void TestWorkAreaDocuments::clickShowsAlignment()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("DRPln1.Fil"),
                "{\\rtf1\\ansi \\qc Centred\\par \\qr Right\\par \\ql Left\\par}");
    run.open();
    WorkArea1& w = *run.area;
    press(run, 8);
    QCOMPARE(w.Rtext3->text().section(u'\n', 0, 0), QStringLiteral("Centred"));
    clickAt(w.Rtext3, 2);
    QVERIFY(w.SSOption8[1]->value());
    clickAt(w.Rtext3, 10);
    QVERIFY(w.SSOption8[2]->value());
    clickAt(w.Rtext3, 16);
    QVERIFY(w.SSOption8[0]->value());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Tab inside the box inserts a tab character, giving "a\tb", instead of moving focus to the next
// control.
void TestWorkAreaDocuments::tabTypesATab()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSOption3->setValue(true);
    QApplication::setActiveWindow(&w);
    w.Rtext3->setFocus();
    QTest::keyClicks(w.Rtext3, QStringLiteral("a"));
    QTest::keyClick(w.Rtext3, Qt::Key_Tab);
    QTest::keyClicks(w.Rtext3, QStringLiteral("b"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("a\tb"));
    QCOMPARE(QApplication::focusWidget(), w.Rtext3);
}

// QTEST_MAIN supplies main() and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWorkAreaDocuments)
#include "tst_workarea_documents.moc"
