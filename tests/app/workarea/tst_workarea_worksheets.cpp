/*
 * Qt Test cases that drive a WorkArea1 through a WorkAreaRun to check the document buttons of the
 * worksheet and other-document areas. They cover title editing, per-document statuses and template
 * insertion. Each test builds its own run over a temporary program folder and seeds files there
 * with put() before open(). It presses an area button, then acts on widgets and checks captions,
 * the editor text, state() and the bytes written back. Prompts a step should raise are registered
 * on run.fakes.prompts before that step, and run.problems() is checked empty afterwards. restart()
 * rebuilds the work area over the same folder, so a second check reads only what the first
 * instance saved.
 */
#include "WorkAreaRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "support/OpenList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

// Title expected on the confirmation shown after a worksheet is saved, shared by two tests.
const QString SaveTitle = QStringLiteral("File Save Command");
// Sentence placed between the "\n\n" parts of both the New Worksheet and the Insert Template
// questions.
const QString Overwritten =
    QStringLiteral("If you insert template and save file the existing file will be overwritten!");

// Wraps text in a minimal RTF body, e.g. rtf("assets") gives {\rtf1\ansi assets}; rtf("") is still
// non-empty bytes, so a "saved empty" row does create a file.
QByteArray rtf(const char* text)
{
    return QByteArray("{\\rtf1\\ansi ") + text + "}";
}

// Switches the work area to an area by setting that index of SSCommand11; the tests use 7 for
// worksheets and 13 for other documents.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// Destroys the current work area before flush() and before a new one is built with the same
// folder, seams and start, so the new instance starts from the saved files alone.
void restart(WorkAreaRun& run)
{
    run.area.reset();
    WorkAreaRun::flush();
    run.area = std::make_unique<WorkArea1>(run.tmp.folder(), run.seams, &run.start, [] {});
    run.open();
}

// Picks an item of the status box's list as the user does.
void pick(WorkArea1& w, const QString& item)
{
    chooseOnOpenList(w.Combo1, item);
}

// Returns the first index of SSCommand12 drawn in SelectedStyle, or -1 when no document button is
// selected, as after the title editor closes.
int selectedDocumentButton(const WorkArea1& w)
{
    for (int k = 0; k < int(w.SSCommand12.size()); ++k) {
        if (w.SSCommand12[k]->buttonStyle() == SSCommand::SelectedStyle)
            return k;
    }
    return -1;
}

// Records are 1-based and 20 bytes long: record 3 is bytes 40 to 59; mid() returns fewer bytes, or
// none, past the end of the file.
QByteArray statusRecord(const QByteArray& file, int record)
{
    return file.mid((record - 1) * 20, 20);
}

} // namespace

// The document buttons of the worksheets and other documents, their titles, their
// statuses and their templates.
class TestWorkAreaWorksheets : public QObject
{
    Q_OBJECT
private slots:
    void titlesEditedAndShownAfterRestart();
    void titleEditorExitKeepsWhatWasTyped();
    void failedTitleSaveIsReported();
    // Each _data slot supplies named columns that the following slot reads with QFETCH, one run
    // per row.
    void statusStoredInItsRecord_data();
    void statusStoredInItsRecord();
    void emptiedWorksheetLosesOnlyItsOwnStatus();
    void worksheetTemplate_data();
    void worksheetTemplate();
    void policyTemplate_data();
    void policyTemplate();
};

void TestWorkAreaWorksheets::titlesEditedAndShownAfterRestart()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Entering area 13 is expected to create RAList.Fil before anything is typed.
    press(run, 13);
    QVERIFY(run.tmp.has(QStringLiteral("RAList.Fil")));
    QVERIFY(w.mORATitle->isEnabled());
    w.mORATitle->trigger();
    QVERIFY(w.SSPanel4->isVisible());
    // The editor's label for an entry repeats the current caption of the matching button.
    QCOMPARE(w.Label13[2]->text(), w.SSCommand12[2]->caption());

    // Text3[k] edits the title of SSCommand12[k]; the blank title in entry 30 checks that blanks
    // are stored rather than dropped.
    QTest::keyClicks(w.Text3[2], QStringLiteral("Vendor Review"));
    QTest::keyClicks(w.Text3[3], QStringLiteral("Seventeen chars!!"));
    QTest::keyClicks(w.Text3[24], QStringLiteral("Eighteen chars!!!!"));
    QTest::keyClicks(w.Text3[30], QStringLiteral("   "));
    // The entry caps a title at 17 characters: the 18 typed lose their last '!', while "Seventeen
    // chars!!" fits exactly.
    QCOMPARE(w.Text3[24]->text(), QStringLiteral("Eighteen chars!!!"));
    // Saving through SSCommand21[0] closes the editor and returns to area 7 with no document
    // selected.
    w.SSCommand21[0]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    QVERIFY(!w.SSPanel4->isVisible());
    QCOMPARE(w.state().CurrentArea, 7);
    QCOMPARE(selectedDocumentButton(w), -1);
    QCOMPARE(w.SSCommand12[2]->caption(), QStringLiteral("Vendor Review"));
    QCOMPARE(w.SSCommand12[2]->toolTip(), QStringLiteral("Vendor Review"));
    QCOMPARE(w.SSCommand12[24]->caption(), QStringLiteral("Eighteen chars!!!"));
    const QByteArray titles = run.tmp.bytes(QStringLiteral("RAList.Fil"));
    // Button k's title goes to record k+1, padded with zeros to 20 bytes: button 2 is record 3,
    // button 24 record 25; untouched record 1 stays all zeros.
    QCOMPARE(statusRecord(titles, 3), stringRecord("Vendor Review").leftJustified(20, '\0'));
    QCOMPARE(statusRecord(titles, 4), stringRecord("Seventeen chars!!").leftJustified(20, '\0'));
    QCOMPARE(statusRecord(titles, 25), stringRecord("Eighteen chars!!!").leftJustified(20, '\0'));
    QCOMPARE(statusRecord(titles, 31), stringRecord("   ").leftJustified(20, '\0'));
    QCOMPARE(statusRecord(titles, 1), QByteArray(20, '\0'));

    // After the restart, the titles can only have come from RAList.Fil.
    restart(run);
    WorkArea1& again = *run.area;
    press(run, 13);
    QCOMPARE(again.SSCommand12[2]->caption(), QStringLiteral("Vendor Review"));
    QCOMPARE(again.SSCommand12[3]->caption(), QStringLiteral("Seventeen chars!!"));
    QCOMPARE(again.SSCommand12[24]->caption(), QStringLiteral("Eighteen chars!!!"));
    // A title of blanks is a stored title: the entry shows it as it is.
    QCOMPARE(again.SSCommand12[30]->caption(), QStringLiteral("   "));
    // The window names the document opened.
    again.SSCommand12[24]->setValue(true);
    QCOMPARE(again.windowTitle(), QStringLiteral("Action Area - Other Docs. - Eighteen chars!!!"));
    QCOMPARE(again.state().DocTitle, QStringLiteral("Eighteen chars!!!"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Escape closes the title editor without saving, yet the typed text is still in the entry when the
// editor opens again.
void TestWorkAreaWorksheets::titleEditorExitKeepsWhatWasTyped()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 7);
    const QByteArray before = run.tmp.bytes(QStringLiteral("RAList.Fil"));
    w.mORATitle->trigger();
    QTest::keyClicks(w.Text3[0], QStringLiteral("Backups"));
    // The key goes to the window, not to the entry, so the window itself handles Escape.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.SSPanel4->isVisible());
    QCOMPARE(run.tmp.bytes(QStringLiteral("RAList.Fil")), before);
    QVERIFY(w.SSCommand12[0]->caption() != QStringLiteral("Backups"));
    w.mORATitle->trigger();
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("Backups"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaWorksheets::failedTitleSaveIsReported()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 7);
    // Seeding "Old" lets the later comparison show that the failed save left the file as it was.
    run.tmp.put(QStringLiteral("RAList.Fil"), stringRecord("Old"));
    // Only writes to RAList.Fil fail; other files in the folder stay writable.
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QStringLiteral("RAList.Fil"); });
    w.mORATitle->trigger();
    QTest::keyClicks(w.Text3[0], QStringLiteral("Backups"));
    // The critical prompt must name the file that could not be written; it is expected before the
    // save is pressed.
    run.fakes.prompts.expectContaining(PromptIcon::Critical,
                                       QStringLiteral("Risk Analysis Worksheet and Other Documents Button Name"),
                                       QStringLiteral("RAList.Fil"));
    w.SSCommand21[0]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("RAList.Fil")), stringRecord("Old"));
    // Nothing is lost: the editor stays with what was typed, the button keeps its title.
    QVERIFY(w.SSPanel4->isVisible());
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("Backups"));
    QVERIFY(w.SSCommand12[0]->caption() != QStringLiteral("Backups"));
}

// A status is stored in Stat1.Fil record 48 + button in both areas: button 4 uses record 52 (bytes
// 1020 to 1039), button 30 uses record 78.
void TestWorkAreaWorksheets::statusStoredInItsRecord_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("record");
    QTest::newRow("worksheet 4") << 7 << 4 << "Partial" << 52;
    QTest::newRow("other document 30") << 13 << 30 << "Privacy Rule Doc." << 78;
}

void TestWorkAreaWorksheets::statusStoredInItsRecord()
{
    QFETCH(int, area);
    QFETCH(int, button);
    QFETCH(QString, term);
    QFETCH(int, record);
    WorkAreaRun run;
    // The document must have content; its button is then underlined and shows its text when
    // opened.
    run.tmp.put(QStringLiteral("Wksht%1.Fil").arg(button), rtf("list of systems"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    QVERIFY(w.SSCommand12[button]->font().underline());
    QTest::mouseClick(w.SSCommand12[button], Qt::LeftButton);
    QCOMPARE(selectedDocumentButton(w), button);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("list of systems"));
    // SSCommand22 is shown only in the worksheet area.
    QCOMPARE(w.SSCommand22->isVisible(), area == 7);
    pick(w, term);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const QByteArray status = run.tmp.bytes(QStringLiteral("Stat1.Fil"));
    // The status file grows only to the chosen record, e.g. 52 × 20 = 1040 bytes, with every
    // earlier record left as zeros.
    QCOMPARE(status.size(), record * 20);
    QCOMPARE(statusRecord(status, record), stringRecord(term.toLatin1()).leftJustified(20, '\0'));
    QCOMPARE(status.left((record - 1) * 20), QByteArray((record - 1) * 20, '\0'));

    // Shown again when the document is opened after a restart.
    restart(run);
    press(run, area);
    run.area->SSCommand12[button]->setValue(true);
    QCOMPARE(run.area->Combo1->currentText(), term);
}

// Stat1.Fil records 50, 53 and 54 belong to buttons 2, 5 and 6. Emptying and saving worksheet 2
// clears only record 50.
void TestWorkAreaWorksheets::emptiedWorksheetLosesOnlyItsOwnStatus()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("Stat1.Fil"),
                records20({{50, stringRecord("Yes")}, {53, stringRecord("Partial")}, {54, stringRecord("No")}}));
    run.tmp.put(QStringLiteral("Wksht2.Fil"), rtf("risk list"));
    run.tmp.put(QStringLiteral("Wksht5.Fil"), rtf("backup review"));
    run.tmp.put(QStringLiteral("Wksht6.Fil"), rtf("   "));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 7);
    w.SSCommand12[2]->setValue(true);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Yes"));

    // Pressing the selected button again neither asks nor reloads.
    w.Rtext3->selectAll();
    QTest::keyClick(w.Rtext3, Qt::Key_Delete);
    // Deleting all the text marks the worksheet changed, which makes the next switch ask about
    // saving.
    QCOMPARE(w.state().DirtyFlag, 1);
    w.SSCommand12[2]->setValue(true);
    QCOMPARE(w.Rtext3->text(), QString());

    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                             QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!"));
    // Moving to button 5 raises the save question; Yes saves the emptied worksheet before loading
    // the next one.
    w.SSCommand12[5]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")),
             records20({{53, stringRecord("Partial")}, {54, stringRecord("No")}}));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Partial"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("backup review"));
    QVERIFY(!w.SSCommand12[2]->font().underline());
    QVERIFY(w.SSCommand12[5]->font().underline());

    // A document of blanks shows no status though its record holds one.
    QVERIFY(!w.SSCommand12[6]->font().underline());
    w.SSCommand12[6]->setValue(true);
    QCOMPARE(w.Combo1->currentText(), QString());
}

void TestWorkAreaWorksheets::worksheetTemplate_data()
{
    // A null stored array means no Wksht3.Fil; an answer of 0 means the test expects no question.
    QTest::addColumn<QByteArray>("stored"); // empty: no file
    QTest::addColumn<int>("answer");        // 0: no question
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::newRow("never saved: no question") << QByteArray() << 0 << "worksheet template" << true;
    QTest::newRow("saved empty, No") << rtf("") << int(PromptAnswer::No) << "" << false;
    QTest::newRow("with text, Cancel") << rtf("assets") << int(PromptAnswer::Cancel) << "assets" << false;
    QTest::newRow("with text, Yes") << rtf("assets") << int(PromptAnswer::Yes) << "worksheet template"
                                    << true;
}

void TestWorkAreaWorksheets::worksheetTemplate()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    WorkAreaRun run;
    // Misc59.Fl1 is the worksheet template. RAList.Fil record 4 names button 3 "Laptops", and the
    // question quotes that title.
    run.tmp.put(QStringLiteral("Misc59.Fl1"), rtf("worksheet template"));
    run.tmp.put(QStringLiteral("RAList.Fil"), records20({{4, stringRecord("Laptops")}}));
    if (!stored.isNull())
        run.tmp.put(QStringLiteral("Wksht3.Fil"), stored);
    run.open();
    WorkArea1& w = *run.area;
    press(run, 7);
    QCOMPARE(w.SSCommand2->caption(), QStringLiteral("New Worksheet"));
    // New Worksheet stays disabled until a document button is selected.
    QVERIFY(!w.SSCommand2->isEnabled());
    w.SSCommand12[3]->setValue(true);
    QVERIFY(w.SSCommand2->isEnabled());
    if (answer) {
        run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("New Worksheet"),
                                 QStringLiteral("The program has detected an existing Laptops worksheet!\n\n") +
                                     Overwritten + QStringLiteral("\n\nNew Worksheet?"),
                                 PromptAnswer(answer));
    }
    QTest::mouseClick(w.SSCommand2, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), shown);
    QCOMPARE(w.RText1[0]->text(), QString());
    // Leaving the worksheet asks to save only when the template went into it.
    if (!changed) {
        press(run, 0);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(w.state().CurrentArea, 0);
        QCOMPARE(run.tmp.bytes(QStringLiteral("Wksht3.Fil")), stored);
        return;
    }
    QCOMPARE(w.state().DirtyFlag, 1);

    // The save writes the worksheet's own file, never the template.
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                             QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!"));
    // Saving writes the editor's RTF to the worksheet's own file; the template file must still
    // hold its original bytes.
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Wksht3.Fil")), w.Rtext3->textRTF());
    QCOMPARE(run.tmp.bytes(QStringLiteral("Misc59.Fl1")), rtf("worksheet template"));
}

void TestWorkAreaWorksheets::policyTemplate_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("policy");   // the user's document file
    // The "locked" marker makes the test write the policy file and then remove every permission on
    // it.
    QTest::addColumn<QByteArray>("stored"); // null: none; "locked": a file that cannot be read
    QTest::addColumn<QString>("named");    // the question's wording, empty: none asked
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    const QString policy = QStringLiteral("Policy and Procedure/Plan.");
    const QString plan = QStringLiteral("Disaster Recovery Plan.");
    // The rows check which template each area and entry inserts: area 2 entries 0 and 5 get
    // templates 14 and 19, area 6 entry 1 gets 63, area 8 gets 60.
    QTest::newRow("first entry, no policy") << 2 << 0 << "Policy0.Fil" << QByteArray() << "" << 0
                                             << "template 14";
    QTest::newRow("policy of blanks") << 2 << 5 << "Policy5.Fil" << rtf("   ") << "" << 0 << "template 19";
    QTest::newRow("policy with text, No") << 2 << 5 << "Policy5.Fil" << rtf("our policy") << policy
                                          << int(PromptAnswer::No) << "our policy";
    QTest::newRow("unreadable policy is asked about")
        << 2 << 5 << "Policy5.Fil" << QByteArray("locked") << policy << int(PromptAnswer::No) << "";
    QTest::newRow("area 6, second entry, Yes") << 6 << 1 << "Policy46.Fil" << rtf("ours") << policy
                                               << int(PromptAnswer::Yes) << "template 63";
    QTest::newRow("stored plan, Yes") << 8 << -1 << "DRPln1.Fil" << rtf("call tree") << plan
                                      << int(PromptAnswer::Yes) << "template 60";
}

void TestWorkAreaWorksheets::policyTemplate()
{
    QFETCH(int, area);
    QFETCH(int, button);
    QFETCH(QString, policy);
    QFETCH(QByteArray, stored);
    QFETCH(QString, named);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    WorkAreaRun run;
    // Each template holds "template N", so the editor text shows which of the four was inserted.
    for (int t : {14, 19, 60, 63})
        run.tmp.put(QStringLiteral("Misc%1.Fl1").arg(t), rtf(qPrintable(QStringLiteral("template %1").arg(t))));
    // When running as root the file stays readable even with no permissions, so the case is
    // skipped.
    if (stored == "locked") {
        run.tmp.put(policy, rtf("our policy"));
        QFile file(run.tmp.path() + u'/' + policy);
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        if (file.open(QIODevice::ReadOnly))
            QSKIP("the file can still be read (running as root)");
    } else if (!stored.isNull()) {
        run.tmp.put(policy, stored);
    }
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    // Area 8 has no row of entry buttons; the test goes straight to the insert button.
    if (area != 8) {
        QList<SSCommand*> row;
        // Area 2's entries are the SSCommand14 buttons; the other areas in these rows use
        // SSCommand13.
        for (SSCommand* b : area == 2 ? QList<SSCommand*>(w.SSCommand14.begin(), w.SSCommand14.end())
                                      : QList<SSCommand*>(w.SSCommand13.begin(), w.SSCommand13.end()))
            row.append(b);
        row[button]->setValue(true);
        // Opening the policy that cannot be read tells the user so before any question.
        if (stored == "locked") {
            run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("File Open Command"),
                                     QStringLiteral("Could not read ") + policy +
                                         QStringLiteral(". It is not a file this program can open; it was "
                                                        "left as it was."));
        }
        w.SSOption5->setValue(true);
    }
    // The text is captured before insertion so DirtyFlag can be checked: a row answered No keeps
    // "our policy" and expects 0.
    const QString before = w.Rtext3->text();
    if (!named.isEmpty()) {
        run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Insert Template"),
                                 QStringLiteral("The program has detected an existing ") + named +
                                     QStringLiteral("\n\n") + Overwritten + QStringLiteral("\n\nInsert new Template?"),
                                 PromptAnswer(answer));
    }
    QVERIFY(w.SSCommand2->isEnabled());
    QTest::mouseClick(w.SSCommand2, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), shown);
    QCOMPARE(w.state().DirtyFlag, shown == before ? 0 : 1);
    // After either kind of insertion, RText1[0] is expected to be empty.
    QCOMPARE(w.RText1[0]->text(), QString());
}

QTEST_MAIN(TestWorkAreaWorksheets)
#include "tst_workarea_worksheets.moc"
