// The incident reports' picker over a report on show: a choice from its list is a way out
// of that report and asks first; a title typed into its field stays a title, whatever
// stored report it matches; with no report on show, the commands that act on the box are
// greyed; and a new report the disk will not take is told as nothing written.

#include "TimelineRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSFrame.h"
#include "support/FileSizeLimit.h"
#include "support/OpenList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace {

const QString ReportTitle = QStringLiteral("Select New Report - Insert Template");
const QString SaveAction = QStringLiteral("Save File Action");
const QString NextAction = QStringLiteral("Save Current Incident Report before next Action?");
const QString Typed = QStringLiteral("Loud ");
// Less than a stored report takes once saved, so that its save finds the disk full.
constexpr int DiskLimit = 40;

QByteArray rtf(const QString& text)
{
    return "{\\rtf1\\ansi " + text.toLatin1() + "\\par }";
}

// Chooses a stored report from the picker's open list, as the user does.
void pickFromList(WorkArea1& w, const QString& title, bool byKeys)
{
    w.Combo3->setFocus();
    chooseOnOpenList(w.Combo3, title, !byKeys);
}

// Area 10 with the stored reports alarm and Burglary, alarm picked from the list and
// typed into.
struct PickerRun : WorkAreaRun
{
    QByteArray list = listFile({"alarm.Flc", "Burglary.Flc"});

    PickerRun()
    {
        tmp.put(QStringLiteral("IncidHold.Flc"), list);
        tmp.put(QStringLiteral("alarm.Flc"), rtf(QStringLiteral("alarm at night")));
        tmp.put(QStringLiteral("Burglary.Flc"), rtf(QStringLiteral("back door forced")));
        open();
        area->SSCommand11[10]->setValue(true);
    }

    WorkArea1& w() { return *area; }

    void openAlarmAndType()
    {
        w().SSCommand24->setValue(true);
        pickFromList(w(), QStringLiteral("alarm"), true);
        QCOMPARE(w().Rtext3->text(), QStringLiteral("alarm at night"));
        w().Rtext3->setFocus();
        w().Rtext3->setSelStart(0);
        QTest::keyClicks(w().Rtext3, Typed);
        QCOMPARE(w().state().DirtyFlag, 1);
    }

    void expectNextAction(PromptAnswer answer)
    {
        fakes.prompts.expect(PromptIcon::Question, ReportTitle, NextAction, answer);
    }

    bool typingShown() { return w().Rtext3->text() == Typed + QStringLiteral("alarm at night"); }

    QString problems() { return fakes.prompts.problems().join(u'\n'); }
};

// The commands that act on the report in the box, as buttons and as menu items.
QList<QWidget*> reportCommands(WorkArea1& w)
{
    return {w.SSCommand5, w.SSCommand6, w.SSCommand8, w.SSCommand9, w.SSCommand10, w.SSFrame4};
}

QList<QAction*> reportItems(WorkArea1& w)
{
    return {w.mOPrint, w.mOSave, w.mOFont, w.mOThes, w.mOSpell};
}

} // namespace

class TestWorkAreaReportPicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void pickOverTyping_data();
    void pickOverTyping();
    void nothingTypedPicksAtOnce();
    void typedTitleIsNoPick_data();
    void typedTitleIsNoPick();
    void commandsWithNoReport_data();
    void commandsWithNoReport();
    void newReportOnAFullDisk();
};

void TestWorkAreaReportPicker::pickOverTyping_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("byKeys");
    for (bool byKeys : {false, true}) {
        const char* how = byKeys ? "by keys" : "by mouse";
        QTest::addRow("Yes, %s", how) << PromptAnswer::Yes << false << byKeys;
        QTest::addRow("No, %s", how) << PromptAnswer::No << false << byKeys;
        QTest::addRow("Cancel, %s", how) << PromptAnswer::Cancel << false << byKeys;
        QTest::addRow("Yes on a full disk, %s", how) << PromptAnswer::Yes << true << byKeys;
    }
}

// Another stored report chosen from the list while the one on show holds typing not yet
// saved: the user is asked first. Yes saves the typing and opens the pick, No lets it go
// and opens the pick, and Cancel or a Yes whose save fails keeps the user on the typing,
// the picker naming its report again.
void TestWorkAreaReportPicker::pickOverTyping()
{
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, diskFull);
    QFETCH(bool, byKeys);
    PickerRun run;
    WorkArea1& w = run.w();
    run.openAlarmAndType();
    const QByteArray shown = w.Rtext3->textRTF();

    run.expectNextAction(answer);
    if (diskFull)
        run.fakes.prompts.expectContaining(
            PromptIcon::Critical, SaveAction,
            QStringLiteral("Could not save alarm.Flc. The file was left as it was."));
    else if (answer == PromptAnswer::Yes)
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ alarm ] Has Been Updated/Saved!"));
    {
        std::optional<FileSizeLimit> disk;
        if (diskFull) {
            disk.emplace(DiskLimit);
            QVERIFY(disk->ok());
        }
        pickFromList(w, QStringLiteral("Burglary"), byKeys);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const bool stays = answer == PromptAnswer::Cancel || diskFull;
    if (stays) {
        QVERIFY(run.typingShown());
        QCOMPARE(w.state().DirtyFlag, 1);
        QCOMPARE(w.Combo3->currentText(), QStringLiteral("alarm"));
        // The list, opened again, marks the report on show, not the choice let go.
        QCOMPARE(w.Combo3->currentIndex(), w.Combo3->findText(QStringLiteral("alarm")));
        QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf(QStringLiteral("alarm at night")));
        // Still the typing on show: the next way out asks about it, and a Yes saves it.
        run.expectNextAction(PromptAnswer::Yes);
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ alarm ] Has Been Updated/Saved!"));
        pickFromList(w, QStringLiteral("Burglary"), byKeys);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), shown);
    } else {
        QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")),
                 answer == PromptAnswer::Yes ? shown : rtf(QStringLiteral("alarm at night")));
    }
    // The pick is open, as a pick with nothing typed opens it.
    QCOMPARE(w.Rtext3->text(), QStringLiteral("back door forced"));
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Burglary"));
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(w.state().ReportMode, 3);
    QVERIFY(w.SSCommand27->isVisible());
    QCOMPARE(run.tmp.bytes(QStringLiteral("Burglary.Flc")), rtf(QStringLiteral("back door forced")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), run.list);
}

// With nothing typed, a pick asks nothing and opens the report at once.
void TestWorkAreaReportPicker::nothingTypedPicksAtOnce()
{
    PickerRun run;
    WorkArea1& w = run.w();
    w.SSCommand24->setValue(true);
    pickFromList(w, QStringLiteral("alarm"), false);
    pickFromList(w, QStringLiteral("Burglary"), true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("back door forced"));
    QCOMPARE(w.state().DirtyFlag, 0);
}

void TestWorkAreaReportPicker::typedTitleIsNoPick_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("the box clicked") << "box";
    QTest::newRow("the report typed into again") << "typing";
    QTest::newRow("Enter in the field") << "enter";
    QTest::newRow("Tab out of the field") << "tab";
    QTest::newRow("an area button clicked") << "area";
    QTest::newRow("Save clicked, No to replacing") << "save";
}

// The title of another stored report typed over the opened report's title is the title
// the report on show is to be stored under, never a pick: leaving the field opens
// nothing, the typing stays (typing more into the report keeps the typed title), and
// Save asks before replacing the stored one.
void TestWorkAreaReportPicker::typedTitleIsNoPick()
{
    QFETCH(QString, then);
    PickerRun run;
    WorkArea1& w = run.w();
    run.openAlarmAndType();
    // The window active, as the user has it, so that leaving the field is seen.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit* field = w.Combo3->lineEdit();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Burglary"));
    QCOMPARE(w.state().DirtyFlag, 22);
    const QStringList files = run.tmp.files();

    const QString replace =
        QStringLiteral("File by Name [ Burglary ] already Exists!\nDo you want to Replace it?");
    const QString replaceTitle = QStringLiteral("Save Changes to Existing File?");
    if (then == u"box") {
        QTest::mouseClick(w.Rtext3->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (then == u"typing") {
        QTest::mouseClick(w.Rtext3->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        w.Rtext3->setSelStart(0);
        QTest::keyClicks(w.Rtext3, QStringLiteral("Still "));
    } else if (then == u"enter") {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (then == u"tab") {
        QTest::keyClick(field, Qt::Key_Tab);
    } else if (then == u"area") {
        // The question is about the report on show, and its Yes would store it under the
        // typed title: the No to replacing keeps the user on it.
        run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                                 QStringLiteral("Save changes/entries before next action?"),
                                 PromptAnswer::Yes);
        run.fakes.prompts.expect(PromptIcon::Question, replaceTitle, replace, PromptAnswer::No);
        QTest::mouseClick(w.SSCommand11[3], Qt::LeftButton);
    } else {
        run.fakes.prompts.expect(PromptIcon::Question, replaceTitle, replace, PromptAnswer::No);
        QTest::mouseClick(w.SSCommand6, Qt::LeftButton);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 10);
    QCOMPARE(w.Rtext3->text(), (then == u"typing" ? QStringLiteral("Still ") : QString()) + Typed +
                                   QStringLiteral("alarm at night"));
    const QByteArray shown = w.Rtext3->textRTF();
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Burglary"));
    QCOMPARE(w.state().DirtyFlag, 22);
    QCOMPARE(run.tmp.files(), files);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Burglary.Flc")), rtf(QStringLiteral("back door forced")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf(QStringLiteral("alarm at night")));
    // Only Enter leaves the focus in the field: every other way has left it.
    QCOMPARE(field->hasFocus(), then == u"enter");

    // Save then stores the report on show under the typed title once the user agrees.
    run.fakes.prompts.expect(PromptIcon::Question, replaceTitle, replace, PromptAnswer::Yes);
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("File Save Command"),
                             QStringLiteral("File Has Been Saved/Updated!"));
    QTest::mouseClick(w.SSCommand6, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Burglary.Flc")), shown);
    QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf(QStringLiteral("alarm at night")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), run.list);
}

void TestWorkAreaReportPicker::commandsWithNoReport_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the report deleted") << "delete";
    QTest::newRow("the opened report saved") << "saveOpened";
    QTest::newRow("a new report saved") << "saveNew";
    QTest::newRow("Select Existing Report Above") << "select";
}

// Once no report holds the box, the commands that act on it are greyed and drawn so, as
// on entering the area, until a report is opened or started again.
void TestWorkAreaReportPicker::commandsWithNoReport()
{
    QFETCH(QString, how);
    PickerRun run;
    WorkArea1& w = run.w();
    const QImage greyedSave = w.SSCommand6->grab().toImage();
    for (QWidget* command : reportCommands(w))
        QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));

    if (how == u"saveNew") {
        run.fakes.prompts.expect(
            ReportTitle, QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
        w.SSCommand26->setValue(true);
        QTest::keyClicks(w.Text5, QStringLiteral("Fire Drill"));
        w.Rtext3->setFocus();
        QTest::keyClicks(w.Rtext3, QStringLiteral("smoke in the lab"));
    } else {
        run.openAlarmAndType();
    }
    for (QWidget* command : reportCommands(w))
        QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
    QVERIFY(w.SSCommand6->grab().toImage() != greyedSave);

    if (how == u"delete") {
        run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                                 QStringLiteral("Are you sure you want to delete file [ alarm ]?"),
                                 PromptAnswer::Yes);
        w.SSCommand27->setValue(true);
    } else if (how == u"saveOpened") {
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ alarm ] Has Been Updated/Saved!"));
        w.SSCommand6->setValue(true);
    } else if (how == u"saveNew") {
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ Fire Drill ] Has Been Saved/Updated!"));
        w.SSCommand6->setValue(true);
    } else {
        run.expectNextAction(PromptAnswer::No);
        w.SSCommand24->setValue(true);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.Rtext3->text().isEmpty());
    for (QWidget* command : reportCommands(w))
        QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));
    for (QAction* item : reportItems(w))
        QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
    QCOMPARE(w.SSCommand6->grab().toImage(), greyedSave);

    // A report opened again offers them again.
    if (how != u"select")
        w.SSCommand24->setValue(true);
    pickFromList(w, QStringLiteral("Burglary"), false);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    for (QWidget* command : reportCommands(w))
        QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
    for (QAction* item : reportItems(w))
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
}

// A new report that the full disk will not take is said to be not written, since no file
// of its name was there to be left as it was; the report stays on show, unsaved.
void TestWorkAreaReportPicker::newReportOnAFullDisk()
{
    PickerRun run;
    WorkArea1& w = run.w();
    run.fakes.prompts.expect(
        ReportTitle, QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
    w.SSCommand26->setValue(true);
    QTest::keyClicks(w.Text5, QStringLiteral("Fire Drill"));
    w.Rtext3->setFocus();
    QTest::keyClicks(w.Rtext3, QStringLiteral("smoke in the lab"));
    const QStringList files = run.tmp.files();

    run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveAction,
                                       QStringLiteral("Could not save Fire Drill.Flc. Nothing was written."));
    {
        FileSizeLimit disk(DiskLimit);
        QVERIFY(disk.ok());
        w.SSCommand6->setValue(true);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.files(), files);
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), run.list);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("smoke in the lab"));
    QCOMPARE(w.state().DirtyFlag, 1);
}

QTEST_MAIN(TestWorkAreaReportPicker)
#include "tst_workarea_reportpicker.moc"
