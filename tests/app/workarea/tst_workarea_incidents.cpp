/*
 * Drives the work area's incident reports, its archive-copy action and the archive viewer through
 * button values, key clicks and clipboard pastes, then checks the files left in the run's
 * temporary folder, the picker, the labels and the state fields. Each test builds a WorkAreaRun,
 * seeds files with put before open, presses an area, and queues each expected prompt on
 * run.fakes.prompts before the action that should raise it. After each action the test requires
 * run.problems() to be empty and prints its text on failure. Report and archive lists are compared
 * as one quoted name per line ending in CR LF, which quoted rebuilds.
 */
#include "WorkAreaRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Title of the prompts raised when a new report is started or a template insert is asked about;
// EnterTitle is the text shown when a new report is started.
const QString ReportTitle = QStringLiteral("Select New Report - Insert Template");
// Title shared by the save confirmations and the save refusals checked below.
const QString SaveAction = QStringLiteral("Save File Action");
const QString EnterTitle = QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!");

// Wraps text in a minimal RTF header and closing brace, so rtf("alarm") gives {\rtf1\ansi alarm}.
// It is used to seed files and to prove that untouched files still hold exactly what was seeded.
QByteArray rtf(const char* text)
{
    return QByteArray("{\\rtf1\\ansi ") + text + "}";
}

// Builds list-file bytes in the stored form: each name in double quotes followed by CR LF, in the
// order given. An empty list gives an empty array, and {"alarm.Flc"} gives the quoted name plus
// \r\n.
QByteArray quoted(const QList<QByteArray>& items)
{
    QByteArray out;
    for (const QByteArray& i : items)
        out += '"' + i + "\"\r\n";
    return out;
}

// Presses an area's command button by setting its value, as the tests do for every other button.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// Collects the item texts in index order, so a comparison also checks the order in which the
// picker sorted them.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// Queues a Question prompt with the answer the fake gives back; it must be queued before the
// action that asks it.
void expectQuestion(WorkAreaRun& run, const QString& title, const QString& text, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, title, text, answer);
}

} // namespace

// The incident reports of area 10, the archive copies and the archive viewer.
class TestWorkAreaIncidents : public QObject
{
    Q_OBJECT
private slots:
    // Fixes the default locale so month names in archive names are English on any machine;
    // archiveUnderEachLanguage changes it and puts this one back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void reportCreatedListedReopenedReplacedDeleted();
    void newReportFromTheTemplate();
    void refusedTitles_data();
    void refusedTitles();
    void deleteWhileANewTitleIsTyped();
    void missingReportShowsNothingOfTheLast();
    void failedReportSaveIsNotListed();
    void aListLineWithAQuoteStopsNoChange();
    void archiveNames_data();
    void archiveNames();
    void archiveUnderEachLanguage_data();
    void archiveUnderEachLanguage();
    void archiveKeepsUnsavedEdits();
    void secondArchiveOfTheDay();
    void failedArchiveIsNeitherListedNorReported();
    void viewerIsReadOnly();
    void viewerWithoutArchives();
    void titleCaptionStandsBelowItsBox_data();
    void titleCaptionStandsBelowItsBox();
};

// Takes one report through its whole life in a single run. It starts from a seeded alarm.Flc and a
// list naming it, then saves a new report, reopens and edits it, replaces it with a case-variant
// title and deletes both reports.
void TestWorkAreaIncidents::reportCreatedListedReopenedReplacedDeleted()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("IncidHold.Flc"), quoted({"alarm.Flc"}));
    run.tmp.put(QStringLiteral("alarm.Flc"), rtf("alarm at night"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);

    // Created and listed, in the order that ignores case.
    newBlankReport(run, QStringLiteral("Fire Drill"), QStringLiteral("smoke in the hall"));
    // ReportMode 4 goes with a new blank report; a reopened report gives 3 and the template gives
    // 2, as checked below.
    QCOMPARE(w.state().ReportMode, 4);
    // The RTF is captured before saving because the save empties the editor, as the checks after
    // it show.
    const QByteArray written = w.Rtext3->textRTF();
    run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                             QStringLiteral("This File [ Fire Drill ] Has Been Saved/Updated!"));
    // SSCommand6 is the save button; the Information prompt queued just before is the one this
    // save must raise.
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Fire Drill.Flc")), written);
    // The new name is appended after the seeded entry with its .Flc suffix, while the picker shows
    // names without the suffix.
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"alarm.Flc", "Fire Drill.Flc"}));
    // Ignoring case puts alarm before Fire Drill; a plain byte order would put the capital F
    // (0x46) ahead of the lower-case a (0x61).
    QCOMPARE(items(w.Combo3), (QStringList{"alarm", "Fire Drill"}));
    // After a save the picker rests on its prompt text, the editor is empty and DirtyFlag is back
    // to 0.
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Select Existing Report"));
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.state().DirtyFlag, 0);

    // Reopened and overwritten.
    w.SSCommand24->setValue(true);
    // SSCommand24 enables the picker, and Label9 counts its entries: the seeded alarm plus the new
    // report make 2.
    QVERIFY(w.Combo3->isEnabled());
    QCOMPARE(w.Label9->text(), QStringLiteral("There are - 2 Entries"));
    // Picking a stored report loads its text, switches to ReportMode 3 and shows SSCommand27,
    // which the delete steps below press.
    chooseStored(w, QStringLiteral("Fire Drill"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("smoke in the hall"));
    QCOMPARE(w.state().ReportMode, 3);
    QVERIFY(!w.SSCommand27->isHidden());
    // Typing into the editor is what sets DirtyFlag to 1.
    QTest::keyClicks(w.Rtext3, QStringLiteral("Exit "));
    QCOMPARE(w.state().DirtyFlag, 1);
    const QByteArray edited = w.Rtext3->textRTF();
    // Saving over a reopened report uses the wording Updated/Saved, whereas the first save of a
    // new title said Saved/Updated.
    run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                             QStringLiteral("This File [ Fire Drill ] Has Been Updated/Saved!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Fire Drill.Flc")), edited);

    // A title differing only in case replaces the stored report, under its own name.
    newBlankReport(run, QStringLiteral("fire drill"), QStringLiteral("second drill"));
    // A title equal to a stored one except for case asks before replacing it. Yes is answered, and
    // a shorter generic confirmation follows in the same save.
    expectQuestion(run, QStringLiteral("Save Changes to Existing File?"),
                   QStringLiteral("File by Name [ fire drill ] already Exists!\nDo you want to Replace it?"),
                   PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("File Save Command"),
                             QStringLiteral("File Has Been Saved/Updated!"));
    const QByteArray second = w.Rtext3->textRTF();
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The folder still holds exactly three .Flc files, so no second file was made for the
    // lower-case title, and the list keeps a single entry in its first spelling.
    QCOMPARE(run.tmp.files().filter(QRegularExpression(QStringLiteral("\\.Flc$"))),
             (QStringList{"Fire Drill.Flc", "IncidHold.Flc", "alarm.Flc"}));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Fire Drill.Flc")), second);
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"alarm.Flc", "Fire Drill.Flc"}));

    // Deleted: file and entry together; the last one takes the list file with it.
    for (const char* title : {"Fire Drill", "alarm"}) {
        // Each delete opens the picker, picks the report and answers Yes to a Critical prompt that
        // names the title without its suffix.
        w.SSCommand24->setValue(true);
        chooseStored(w, QString::fromLatin1(title));
        run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                                 QStringLiteral("Are you sure you want to delete file [ %1 ]?").arg(title),
                                 PromptAnswer::Yes);
        w.SSCommand27->setValue(true);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QVERIFY(!run.tmp.has(QString::fromLatin1(title) + QStringLiteral(".Flc")));
    }
    // Once the second delete has emptied the list, the list file itself is gone, and the picker is
    // disabled and holds no items.
    QVERIFY(!run.tmp.has(QStringLiteral("IncidHold.Flc")));
    QVERIFY(!w.Combo3->isEnabled());
    QCOMPARE(w.Combo3->count(), 0);
    // With the resting text in the picker, delete asks nothing and does nothing.
    w.SSCommand27->setValue(true);
    // With no reports left, opening the picker shows a notice instead; this expect gives no icon
    // or answer.
    run.fakes.prompts.expect(QStringLiteral("Select Existing Report"),
                             QStringLiteral("There are currently no Existing/Saved Incident Reports!"));
    w.SSCommand24->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Starts a report from the template file Misc56a.Fl1 with SSCommand25, then checks the refusals
// for an untitled save, the question asked before another insert, and the 35-character title cap.
void TestWorkAreaIncidents::newReportFromTheTemplate()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("Misc56a.Fl1"), rtf("Incident report form"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);
    // Starting from the template asks for a title first. The template text then fills the editor
    // with ReportMode 2 and DirtyFlag 0, and the title box Text5 takes the picker's place.
    run.fakes.prompts.expect(ReportTitle, EnterTitle);
    w.SSCommand25->setValue(true);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Incident report form"));
    QCOMPARE(w.state().ReportMode, 2);
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY(w.Combo3->isHidden());
    QVERIFY(!w.Text5->isHidden());
    QTest::keyClicks(w.Rtext3, QStringLiteral("Lost laptop. "));
    // Without a title nothing is written and the edits stay marked.
    run.fakes.prompts.expect(ReportTitle, QStringLiteral("Incident Report Title/Name Must Be Entered Prior to Saving!\n"
                                                         "Please Enter a File Title/Name and Click Save Again!"));
    // With Text5 still empty the save is refused: DirtyFlag stays 1 and no list file appears.
    w.SSCommand6->setValue(true);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(!run.tmp.has(QStringLiteral("IncidHold.Flc")));
    // A Yes whose save is refused says why once and leaves the user on the report, still
    // unsaved; asked again at the next press, No lets the report go.
    expectQuestion(run, ReportTitle, QStringLiteral("Save Current Incident Report before inserting a new Template?"),
                   PromptAnswer::Yes);
    // Both prompts are queued before the press because a Yes leads straight into a save attempt in
    // the same press, and that attempt is refused for the missing title.
    run.fakes.prompts.expectContaining(ReportTitle, QStringLiteral("Must Be Entered"));
    w.SSCommand25->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The refused save leaves the typed text in place and still marked unsaved.
    QVERIFY(w.Rtext3->text().contains(QStringLiteral("Lost laptop. ")));
    QCOMPARE(w.state().DirtyFlag, 1);
    expectQuestion(run, ReportTitle, QStringLiteral("Save Current Incident Report before inserting a new Template?"),
                   PromptAnswer::No);
    // After No the template is inserted again, so the title prompt reappears and the typed
    // sentence is gone.
    run.fakes.prompts.expect(ReportTitle, EnterTitle);
    w.SSCommand25->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Incident report form"));

    // A title typed longer than a report name is kept to 35 characters.
    QTest::keyClicks(w.Text5, QString(40, u'x'));
    // Forty x characters are typed and 35 are kept. The fresh template insert left DirtyFlag at 0,
    // as seen above, so this 1 comes from typing the title.
    QCOMPARE(w.Text5->text().size(), 35);
    QCOMPARE(w.state().DirtyFlag, 1);
}

// Titles the save must refuse, with the part of the refusal text that names each one; control
// characters appear there as \xNN escapes.
void TestWorkAreaIncidents::refusedTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown"); // the title as the refusal shows it
    QTest::newRow("slash") << "Server/room"
                           << "[ Server/room ]";
    QTest::newRow("parent folder") << ".."
                                   << "[ .. ]";
    // IncidHold is also the name of the report list file, so it is refused in both cases of
    // letters.
    QTest::newRow("the report list") << "IncidHold"
                                     << "[ IncidHold ]";
    QTest::newRow("the report list, other case") << "INCIDHOLD"
                                                 << "[ INCIDHOLD ]";
    // Pasted, as no key types them: shown whole, not cut off at the NUL.
    QTest::newRow("a NUL") << QString::fromLatin1("Fire\0Drill", 10) << "[ Fire\\x00Drill ]";
    // The NUL row above passes length 10 so the string keeps both halves; this row needs no length
    // because it holds no NUL.
    QTest::newRow("a bell") << QStringLiteral("Fire\aDrill") << "[ Fire\\x07Drill ]";
}

// Puts each bad title into an untitled blank report by a clipboard paste, then checks two things.
// The save is refused without writing anything, and leaving for another area with Yes hits the
// same refusal and stays in area 10.
void TestWorkAreaIncidents::refusedTitles()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);
    // Snapshot of the folder, so the refused save can be shown to have written neither a report
    // nor a list.
    const QStringList before = run.tmp.files();
    // The report is started with an empty title, so the paste fills an empty Text5.
    newBlankReport(run, QString(), QStringLiteral("water on the floor"));
    QApplication::clipboard()->setText(title);
    w.Text5->setFocus();
    // Ctrl+V goes to the focused title box; the compare after it proves the whole text arrived,
    // NUL and bell included.
    QTest::keyClick(w.Text5, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Text5->text(), title);
    // expectContaining matches only the bracketed title, not the full refusal text.
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, SaveAction, shown);
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.files(), before);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("water on the floor"));
    // Leaving asks, and a refused save keeps the user on the report.
    expectQuestion(run, QStringLiteral("Save Changes?"), QStringLiteral("Save changes/entries before next action?"),
                   PromptAnswer::Yes);
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, SaveAction, shown);
    // Pressing area 2 while the report is dirty raises the save question. The Yes leads into the
    // same refused save, so CurrentArea stays 10 and the text is kept.
    press(run, 2);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 10);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("water on the floor"));
}

// Opens alarm, overwrites the picker's edit text with the other stored name, then deletes. The
// report that was opened is the one removed, not the one whose name was typed.
void TestWorkAreaIncidents::deleteWhileANewTitleIsTyped()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("IncidHold.Flc"), quoted({"alarm.Flc", "Burglary.Flc"}));
    run.tmp.put(QStringLiteral("alarm.Flc"), rtf("alarm"));
    run.tmp.put(QStringLiteral("Burglary.Flc"), rtf("burglary"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);
    w.SSCommand24->setValue(true);
    chooseStored(w, QStringLiteral("alarm"));
    w.Combo3->lineEdit()->selectAll();
    QTest::keyClicks(w.Combo3->lineEdit(), QStringLiteral("Burglary"));
    // Typing in the picker's line edit sets DirtyFlag to 22, a different value from the 1 set by
    // typing in the editor.
    QCOMPARE(w.state().DirtyFlag, 22);
    // The question names the report that goes, the one that was opened.
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                             QStringLiteral("Are you sure you want to delete file [ alarm ]?"), PromptAnswer::Yes);
    w.SSCommand27->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!run.tmp.has(QStringLiteral("alarm.Flc")));
    // Burglary keeps its bytes on disk and is the only name left in the list.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Burglary.Flc")), rtf("burglary"));
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"Burglary.Flc"}));

    // A title typed into the picker is kept to 35 characters.
    w.SSCommand24->setValue(true);
    // The picker's line edit has the same cap as Text5: 40 y characters leave 35.
    w.Combo3->lineEdit()->selectAll();
    QTest::keyClicks(w.Combo3->lineEdit(), QString(40, u'y'));
    QCOMPARE(w.Combo3->currentText(), QString(35, u'y'));
}

// Uses a list entry whose file is absent. Picking it warns, clears the editor instead of keeping
// the previous report, and a later save writes the typed text under the missing name.
void TestWorkAreaIncidents::missingReportShowsNothingOfTheLast()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("IncidHold.Flc"), quoted({"alarm.Flc", "Gone.Flc"}));
    run.tmp.put(QStringLiteral("alarm.Flc"), rtf("alarm at night"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);
    w.SSCommand24->setValue(true);
    chooseStored(w, QStringLiteral("alarm"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("alarm at night"));
    // The warning names the missing file with its suffix, and the match checks only that part.
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, QStringLiteral("Incident Reports"),
                                       QStringLiteral("Gone.Flc"));
    chooseStored(w, QStringLiteral("Gone"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QString());
    // What is typed there is saved as that report, never over the one shown before.
    QTest::keyClicks(w.Rtext3, QStringLiteral("new text"));
    const QByteArray typed = w.Rtext3->textRTF();
    // The overwrite wording is expected here, as for a reopened report, even though no Gone.Flc
    // exists yet.
    run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                             QStringLiteral("This File [ Gone ] Has Been Updated/Saved!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // alarm.Flc still holds its seeded bytes, so the shown-before report was not written over.
    QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf("alarm at night"));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Gone.Flc")), typed);
}

// Makes the write of Fire Drill.Flc fail, then checks that the failure is reported with the file
// name and that nothing is listed. The text stays in the editor and DirtyFlag stays 1.
void TestWorkAreaIncidents::failedReportSaveIsNotListed()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 10);
    // The predicate receives each file name written, and here it matches only the report file, so
    // a list write would not fail.
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QStringLiteral("Fire Drill.Flc"); });
    newBlankReport(run, QStringLiteral("Fire Drill"), QStringLiteral("smoke"));
    // A Critical prompt naming the file is the only report of the failure; no Information
    // confirmation is queued.
    run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveAction, QStringLiteral("Fire Drill.Flc"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!run.tmp.has(QStringLiteral("IncidHold.Flc")));
    QCOMPARE(w.Combo3->count(), 0);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("smoke"));
    QCOMPARE(w.state().DirtyFlag, 1);
}

// Both lists with a line outside the quoted form whose name holds a quote: the line is
// left out and said so, and reports and archives are still stored, listed and deleted.
void TestWorkAreaIncidents::aListLineWithAQuoteStopsNoChange()
{
    WorkAreaRun run;
    // The second line is not quoted and holds a quote inside the name; the first is in the form
    // quoted produces.
    run.tmp.put(QStringLiteral("IncidHold.Flc"), QByteArray("\"Alpha.Flc\"\r\nZed\"name.Flc\r\n"));
    run.tmp.put(QStringLiteral("Alpha.Flc"), rtf("alpha"));
    run.tmp.put(QStringLiteral("ArchiveHold.Fla"), QByteArray("\"Alpha.Fla\"\r\nZed\"name.Fla\r\n"));
    run.tmp.put(QStringLiteral("Alpha.Fla"), rtf("alpha"));
    // DRPln1.Fil is the document that area 8 archives further down.
    run.tmp.put(QStringLiteral("DRPln1.Fil"), rtf("call tree"));
    run.open();
    WorkArea1& w = *run.area;
    // The reports-list warning is queued before area 10 is pressed, with the bad line after "left
    // out:".
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, QStringLiteral("Incident Reports"),
                                       QStringLiteral("left out:\nZed\"name.Flc"));
    press(run, 10);
    newBlankReport(run, QStringLiteral("Fire Drill"), QStringLiteral("smoke"));
    run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                             QStringLiteral("This File [ Fire Drill ] Has Been Saved/Updated!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The rewritten list keeps Alpha, appends the new report and has no line for the bad entry.
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"Alpha.Flc", "Fire Drill.Flc"}));
    w.SSCommand24->setValue(true);
    chooseStored(w, QStringLiteral("Alpha"));
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                             QStringLiteral("Are you sure you want to delete file [ Alpha ]?"),
                             PromptAnswer::Yes);
    w.SSCommand27->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!run.tmp.has(QStringLiteral("Alpha.Flc")));
    // The delete of Alpha rewrites the list to the one remaining report, again without the bad
    // line.
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), quoted({"Fire Drill.Flc"}));

    press(run, 8);
    // The archive list gets its own warning under its own title, with the same "left out:" form.
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, QStringLiteral("Archived Documents"),
                                       QStringLiteral("left out:\nZed\"name.Fla"));
    expectQuestion(run, QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
                   QStringLiteral("Make Archive Copy of [ Disaster Recovery Plan Jun-05-13 ]?"),
                   PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Archive File Save"),
                             QStringLiteral("Archived File Has Been Created."));
    w.mOArchive->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The archive copy is appended after Alpha.Fla, and the rewritten archive list drops the bad
    // line.
    QCOMPARE(run.tmp.bytes(QStringLiteral("ArchiveHold.Fla")),
             quoted({"Alpha.Fla", "Disaster Recovery Plan Jun-05-13.Fla"}));
}

// Each row gives the area to press, the button chosen in it (-1 where none is pressed), the
// document file to seed and the archive file expected. Long titles are cut to 28 characters:
// "Protection from Malicious So" is 10+1+4+1+9+1+2 = 28. A slash in a title appears as a hyphen.
void TestWorkAreaIncidents::archiveNames_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("archive");
    QTest::newRow("a policy") << 2 << 2 << "Policy2.Fil" << "Sanction Policy Jun-05-13.Fla";
    QTest::newRow("the Risk Analysis policy") << 2 << 0 << "Policy0.Fil" << "Risk Analysis Policy Jun-05-13.Fla";
    QTest::newRow("a long title") << 2 << 12 << "Policy12.Fil" << "Protection from Malicious So Jun-05-13.Fla";
    QTest::newRow("a slash in the title") << 2 << 5 << "Policy5.Fil" << "Authorization and-or Supervi Jun-05-13.Fla";
    QTest::newRow("a worksheet") << 7 << 3 << "Wksht3.Fil" << "Vendor Review Jun-05-13.Fla";
    QTest::newRow("the plan") << 8 << -1 << "DRPln1.Fil" << "Disaster Recovery Plan Jun-05-13.Fla";
}

void TestWorkAreaIncidents::archiveNames()
{
    QFETCH(int, area);
    QFETCH(int, button);
    QFETCH(QString, document);
    QFETCH(QString, archive);
    WorkAreaRun run;
    run.tmp.put(document, rtf("our document"));
    // RAList.Fil is seeded in every row; the worksheet row's expected name Vendor Review comes
    // from it.
    run.tmp.put(QStringLiteral("RAList.Fil"), records20({{4, stringRecord("Vendor Review")}}));
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    if (area == 2) {
        // In the policies area the policy button and then SSOption5 are set; the worksheet area
        // needs only its button, and the plan area needs none.
        w.SSCommand14[button]->setValue(true);
        w.SSOption5->setValue(true);
    } else if (area == 7) {
        w.SSCommand12[button]->setValue(true);
    }
    // The archive menu action must be enabled once a document is shown.
    QVERIFY(w.mOArchive->isEnabled());
    // chopped(4) removes .Fla, because the question shows the name without its suffix.
    const QString name = archive.chopped(4);
    expectQuestion(run, QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
                   QStringLiteral("Make Archive Copy of [ ") + name + QStringLiteral(" ]?"), PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Archive File Save"),
                             QStringLiteral("Archived File Has Been Created."));
    w.mOArchive->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The archive holds the editor's current RTF, and the list holds just this name.
    QCOMPARE(run.tmp.bytes(archive), w.Rtext3->textRTF());
    QCOMPARE(run.tmp.bytes(QStringLiteral("ArchiveHold.Fla")), quoted({archive.toLatin1()}));
    // A successful archive disables the action; the failure test below shows that a failed one
    // leaves it enabled.
    QVERIFY(!w.mOArchive->isEnabled());
    // Only the Risk Analysis row checks DocTitle, which holds the full title and not the name used
    // for the file.
    if (button == 0)
        QCOMPARE(w.state().DocTitle, QStringLiteral("Risk Analysis Policy"));
}

void TestWorkAreaIncidents::archiveUnderEachLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("archive");
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "Sanction Policy Mar-05-13";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "Sanction Policy Mar-05-13";
    QTest::newRow("Greek") << QLocale(QLocale::Greek, QLocale::Greece) << "Sanction Policy Mar-05-13";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral("Sanction Policy M\u00e4rz-05-13");
}

// Under any desktop language the question names the archive that is then written and
// listed: a month name the list file cannot hold is given in English.
void TestWorkAreaIncidents::archiveUnderEachLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, archive);
    // The locale is set before the run is built. The scope guard restores English even when a
    // failed QCOMPARE returns from the test early.
    QLocale::setDefault(locale);
    const auto restore =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    WorkAreaRun run;
    // Fixes the fake clock so the date part of the name matches the data rows.
    run.fakes.clock.set(QDateTime(QDate(2013, 3, 5), QTime(10, 0)));
    run.tmp.put(QStringLiteral("Policy2.Fil"), rtf("sanctions"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSCommand14[2]->setValue(true);
    w.SSOption5->setValue(true);
    expectQuestion(run, QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
                   QStringLiteral("Make Archive Copy of [ ") + archive + QStringLiteral(" ]?"),
                   PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Archive File Save"),
                             QStringLiteral("Archived File Has Been Created."));
    w.mOArchive->trigger();
    const QString problems = run.problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const QString file = archive + QStringLiteral(".Fla");
    QCOMPARE(run.tmp.bytes(file), w.Rtext3->textRTF());
    // The expected list line is spelled out from the Latin-1 name, because quoted needs byte
    // arrays and here the name is a QString.
    QCOMPARE(run.tmp.bytes(QStringLiteral("ArchiveHold.Fla")), '"' + file.toLatin1() + "\"\r\n");
}

// Archives a policy that has typed but unsaved edits. The archive receives the edited RTF, while
// Policy2.Fil and DirtyFlag stay as they were before the archive.
void TestWorkAreaIncidents::archiveKeepsUnsavedEdits()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("Policy2.Fil"), rtf("old policy"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.SSCommand14[2]->setValue(true);
    w.SSOption5->setValue(true);
    // The cursor goes to the end so the typed words follow the stored text.
    w.Rtext3->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Rtext3, QStringLiteral(" amended"));
    QCOMPARE(w.state().DirtyFlag, 1);
    run.fakes.prompts.expectContaining(PromptIcon::Question,
                                       QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
                                       QStringLiteral("Sanction Policy"), PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Archive File Save"),
                             QStringLiteral("Archived File Has Been Created."));
    w.mOArchive->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Sanction Policy Jun-05-13.Fla")), w.Rtext3->textRTF());
    // The policy's own edits are still unsaved, and leaving asks about them.
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Policy2.Fil")), rtf("old policy"));
    // Leaving for area 3 still asks about the policy's edits; No is answered, so the policy file
    // stays old.
    expectQuestion(run, QStringLiteral("Save Changes?"), QStringLiteral("Save changes/entries before next action?"),
                   PromptAnswer::No);
    press(run, 3);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Archives again under a name that matches an existing archive except for case. No leaves the old
// file alone, and Yes rewrites it under its existing lower-case name and leaves the list
// unchanged.
void TestWorkAreaIncidents::secondArchiveOfTheDay()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("DRPln1.Fil"), rtf("call tree"));
    // The stored entry and file are lower case while the plan's title is capitalised, so only a
    // case-ignoring match asks the replace question.
    run.tmp.put(QStringLiteral("ArchiveHold.Fla"), quoted({"disaster recovery plan Jun-05-13.Fla"}));
    run.tmp.put(QStringLiteral("disaster recovery plan Jun-05-13.Fla"), rtf("older"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 8);
    const QString make = QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports");
    const QString replace = QStringLiteral("File by Same Name and Date [ Disaster Recovery Plan Jun-05-13 ] already "
                                           "Exists!\nDo you want to Replace it?");
    // No creates nothing.
    expectQuestion(run, make, QStringLiteral("Make Archive Copy of [ Disaster Recovery Plan Jun-05-13 ]?"),
                   PromptAnswer::Yes);
    // The replace question comes in the same trigger as the make question, so both are queued
    // first; after No no further prompt is queued.
    expectQuestion(run, QStringLiteral("Replace Existing Archive File?"), replace, PromptAnswer::No);
    w.mOArchive->trigger();
    QCOMPARE(run.tmp.bytes(QStringLiteral("disaster recovery plan Jun-05-13.Fla")), rtf("older"));
    // Yes rewrites the file and leaves the list as it was.
    expectQuestion(run, make, QStringLiteral("Make Archive Copy of [ Disaster Recovery Plan Jun-05-13 ]?"),
                   PromptAnswer::Yes);
    expectQuestion(run, QStringLiteral("Replace Existing Archive File?"), replace, PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Archive File Save"),
                             QStringLiteral("Archived File Has Been Created."));
    w.mOArchive->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("disaster recovery plan Jun-05-13.Fla")), w.Rtext3->textRTF());
    QCOMPARE(run.tmp.bytes(QStringLiteral("ArchiveHold.Fla")), quoted({"disaster recovery plan Jun-05-13.Fla"}));
    // No capitalised second archive file was created beside the lower-case one.
    QVERIFY(!run.tmp.files().contains(QStringLiteral("Disaster Recovery Plan Jun-05-13.Fla")));
}

// Makes the archive file's write fail. The failure is reported with the file name, no list file is
// written, and the action stays enabled for another try.
void TestWorkAreaIncidents::failedArchiveIsNeitherListedNorReported()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("DRPln1.Fil"), rtf("call tree"));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 8);
    // The predicate matches the archive file's name ending, which ArchiveHold.Fla does not have,
    // so only the archive write fails.
    run.tmp.folder().setWriteFault([](const QString& name) { return name.endsWith(QStringLiteral("13.Fla")); });
    run.fakes.prompts.expectContaining(PromptIcon::Question,
                                       QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports"),
                                       QStringLiteral("Disaster Recovery Plan"), PromptAnswer::Yes);
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Archive File Save"),
                                       QStringLiteral("Disaster Recovery Plan Jun-05-13.Fla"));
    w.mOArchive->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!run.tmp.has(QStringLiteral("ArchiveHold.Fla")));
    QVERIFY(w.mOArchive->isEnabled());
}

// Opens the archive viewer from area 2 with one stored archive, shows it twice, checks that it
// cannot be edited or saved, then deletes it.
void TestWorkAreaIncidents::viewerIsReadOnly()
{
    WorkAreaRun run;
    const QByteArray stored = rtf("sanctions apply");
    run.tmp.put(QStringLiteral("ArchiveHold.Fla"), quoted({"Sanction Policy Feb-23-21.Fla"}));
    run.tmp.put(QStringLiteral("Sanction Policy Feb-23-21.Fla"), stored);
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    w.mOArchiveV->trigger();
    // The viewer is area 11. ArchiveKind 22 goes with a stored archive list, and the next test
    // shows 99 when there is none.
    QCOMPARE(w.state().CurrentArea, 11);
    QCOMPARE(w.state().ArchiveKind, 22);
    QCOMPARE(w.Label18->text(), QStringLiteral("Document Title\nand Date Archived"));
    QVERIFY(!w.Combo3->isEnabled());
    QVERIFY(w.SSCommand2->isHidden());
    w.SSCommand24->setValue(true);
    // One entry takes the singular wording, unlike "There are - 2 Entries" for reports.
    QCOMPARE(w.Label9->text(), QStringLiteral("There is - 1 Entry"));
    const QString shown = QStringLiteral("sanctions apply\n\nArchive Document/Date of Archive:  Sanction Policy Feb-23-21");
    // Picking the same archive twice checks that the footer naming the archive is not added a
    // second time.
    for (int i = 0; i < 2; ++i) {
        chooseStored(w, QStringLiteral("Sanction Policy Feb-23-21"));
        // Carriage returns become newlines, so the compare does not depend on which line break the
        // editor's text uses.
        QCOMPARE(w.Rtext3->text().replace(u'\r', u'\n'), shown);
    }
    // After a pick, Label18 shows the archive name instead of its caption.
    QCOMPARE(w.Label18->text(), QStringLiteral("Sanction Policy Feb-23-21"));
    QVERIFY(w.Rtext3->isReadOnly());
    QVERIFY(w.SSCommand5->isEnabled());
    QVERIFY(!w.SSCommand6->isEnabled());
    QVERIFY(!w.mOArchive->isEnabled());
    // Typing into the read-only editor leaves DirtyFlag at 0, and the Save menu action leaves the
    // archive's bytes untouched.
    QTest::keyClicks(w.Rtext3, QStringLiteral("typed"));
    QCOMPARE(w.state().DirtyFlag, 0);
    w.mOSave->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Sanction Policy Feb-23-21.Fla")), stored);

    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                             QStringLiteral("Are you sure you want to delete file [ Sanction Policy Feb-23-21 ]?"),
                             PromptAnswer::Yes);
    w.SSCommand27->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // No .Fla file remains, the list file included, once its only archive is deleted.
    QVERIFY(run.tmp.files().filter(QStringLiteral(".Fla")).isEmpty());
    QVERIFY(!w.Combo3->isEnabled());
}

// Opens the viewer with no archive list and no area pressed. ArchiveKind is 99, the picker is
// empty, and opening it shows the no-archives notice.
void TestWorkAreaIncidents::viewerWithoutArchives()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    w.mOArchiveV->trigger();
    QCOMPARE(w.state().ArchiveKind, 99);
    QCOMPARE(w.Combo3->count(), 0);
    run.fakes.prompts.expect(QStringLiteral("Select Existing Report"),
                             QStringLiteral("There are currently no Existing/Saved Archive Documents!"));
    w.SSCommand24->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Crosses window modes 0 and 9 with the template and blank buttons, four rows in all.
void TestWorkAreaIncidents::titleCaptionStandsBelowItsBox_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<bool>("blank"); // "New - Blank for Pasting In Report", else the template
    for (int windowMode : {0, 9}) {
        QTest::addRow("mode %d, template", windowMode) << windowMode << false;
        QTest::addRow("mode %d, blank", windowMode) << windowMode << true;
    }
}

// While a new report's title is typed, "Enter File Title/Name Above" stands under the
// yellow title box it names, centred on it, drawn whole and clear of the box and of the
// buttons below.
void TestWorkAreaIncidents::titleCaptionStandsBelowItsBox()
{
    QFETCH(int, windowMode);
    QFETCH(bool, blank);
    // The window mode goes to WorkAreaRun, so the layout is checked in both modes.
    WorkAreaRun run(windowMode);
    run.tmp.put(QStringLiteral("Misc56a.Fl1"), rtf("Incident report template\\par"));
    run.open();
    press(run, 10);
    WorkArea1& w = *run.area;
    run.fakes.prompts.expect(ReportTitle, EnterTitle);
    (blank ? w.SSCommand26 : w.SSCommand25)->setValue(true);
    // Pending events are processed so that layout and geometry are settled before positions are
    // read.
    QCoreApplication::processEvents();

    QVERIFY(w.Text5->isVisible() && w.Label9->isVisible());
    QCOMPARE(w.Label9->text(), QStringLiteral("Enter File Title/Name Above"));
    // Maps each widget's top-left into the work area's coordinates, so rectangles of widgets with
    // different parents can be compared.
    auto shown = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
    const QRect box = shown(w.Text5);
    const QRect caption = shown(w.Label9);
    // QRect::bottom() is top + height - 1, so a box at y 10 with height 20 ends at 29, and a
    // caption starting at 30 passes.
    QVERIFY2(
        caption.top() > box.bottom(),
        qPrintable(QStringLiteral("caption at %1, box ends at %2").arg(caption.top()).arg(box.bottom())));
    // The centres may differ by one pixel, as happens when an odd width is centred on an even one.
    QVERIFY(std::abs(caption.center().x() - box.center().x()) <= 1);
    // The text's advance must fit the label's contents width, so no part of the caption is
    // clipped.
    QVERIFY(w.Label9->fontMetrics().horizontalAdvance(w.Label9->text()) <= w.Label9->contentsRect().width());
    for (const QWidget* other : std::initializer_list<const QWidget*>{w.Text5, w.SSCommand24, w.SSCommand25,
                                                                      w.SSCommand26, w.SSPanel2}) {
        // Hidden widgets are skipped because they draw nothing over the caption.
        if (other->isVisible())
            QVERIFY2(!caption.intersects(shown(other)), qPrintable(other->objectName()));
    }
    // Nothing lies over it: the window draws there what the caption draws.
    QCOMPARE(w.grab(caption).toImage().convertToFormat(QImage::Format_RGB32),
             w.Label9->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The pixel compare above renders the caption's area of the whole window against the label
    // alone, in one format, so any widget drawn over it would differ.
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// QTEST_MAIN creates the application object that the clipboard and widgets need, and runs each
// private slot as a test; the moc include follows because Q_OBJECT is declared in this source
// file.
QTEST_MAIN(TestWorkAreaIncidents)
#include "tst_workarea_incidents.moc"
