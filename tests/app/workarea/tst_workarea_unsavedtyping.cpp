// Typing not yet saved on the ways out of the document it was typed in: a save that fails
// on the way back from the About box keeps the user on the document, and a timeline cell
// still being typed in is typing too, asked about and saved like any other. The incident
// reports' box takes typing only while a report holds it, a Yes there that cannot save
// says why once, and a No at the save question followed by staying keeps the typing
// unsaved. "Insert Template" and "New Worksheet" over typing on show ask about it first.

#include "TimelineRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "support/DrawnScreens.h"
#include "support/FileSizeLimit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <optional>

namespace {

const QString SaveTitle = QStringLiteral("File Save Command");
const QString TimelineFile = QStringLiteral("TODOActv.FIL");
const QString TypedWords = QStringLiteral("Locks changed ");
const QString TypedItem = QStringLiteral("Audit the backups");
// Less than any of the files saved here takes, so that their saves find the disk full.
constexpr int DiskLimit = 1000;

// A document's words, more than the full disk takes once saved.
QString longText()
{
    QString text(2000, u'n');
    for (int i = 50; i < text.size(); i += 51)
        text[i] = u' ';
    return text;
}

QByteArray rtf(const QString& text)
{
    return "{\\rtf1\\ansi " + text.toLatin1() + "\\par }";
}

// A row for each pair of the two columns' named values, named "first, second".
template <typename A, typename B>
void addRowsForEachPair(const QList<QPair<A, const char*>>& firsts,
                        const QList<QPair<B, const char*>>& seconds)
{
    for (const auto& first : firsts) {
        for (const auto& second : seconds)
            QTest::addRow("%s, %s", first.second, second.second) << first.first << second.first;
    }
}

// What the user does once the save on the way back from the About box has failed.
enum class Then
{
    Save,        // frees the disk and presses the area's Save
    AnotherArea, // frees the disk and presses another area's button, answering Yes
    AboutAgain,  // frees the disk and opens the About box again, answering Yes
    RestoreItem, // with the disk still full, chooses Restore and answers Yes
};

// The Action Area with something typed and not saved in one of its areas: Risk Analysis's
// "Action Taken" (2), a risk-analysis worksheet (7), the disaster recovery plan (8), or a
// row added to the project timeline (1).
struct TypingRun : TimelineRun
{
    int areaTyped;
    QString file;

    explicit TypingRun(int area)
        : TimelineRun(area == 1 ? timelineFile({"Keys|Mar 1, 2024||"}) : QByteArray()), areaTyped(area)
    {
        file = area == 1   ? TimelineFile
               : area == 2 ? QStringLiteral("Action0.Fil")
               : area == 7 ? QStringLiteral("Wksht2.Fil")
                           : QStringLiteral("DRPln1.Fil");
        if (area != 1)
            tmp.put(file, rtf(longText()));
        open();
        w().SSCommand11[area]->setValue(true);
        if (area == 2) {
            w().SSCommand14[0]->setValue(true);
            w().SSOption3->setValue(true);
        } else if (area == 7) {
            w().SSCommand12[2]->setValue(true);
        }
        if (area == 1) {
            QLineEdit* box = w().Text1[0];
            box->setFocus();
            QTest::keyClicks(box, TypedItem);
            QTest::mouseClick(w().SSCommand19[2], Qt::LeftButton);
        } else {
            QCOMPARE(w().Rtext3->text(), longText());
            w().Rtext3->setFocus();
            w().Rtext3->setSelStart(0);
            QTest::keyClicks(w().Rtext3, TypedWords);
        }
        QCOMPARE(w().state().DirtyFlag, 1);
    }

    bool typingShown()
    {
        return areaTyped == 1 ? grid().textMatrix(2, 1) == TypedItem
                              : w().Rtext3->text() == TypedWords + longText();
    }

    bool typingSaved()
    {
        const QByteArray now = tmp.bytes(file);
        return areaTyped == 1 ? now.contains('"' + TypedItem.toLatin1() + '"')
                              : now.contains((TypedWords + longText().left(40)).toLatin1());
    }

    // Where the caret blinks: no change of the screen.
    QRect caret()
    {
        if (areaTyped == 1)
            return QRect();
        return w()
            .Rtext3->cursorRect()
            .translated(w().Rtext3->viewport()->mapTo(&w(), QPoint(0, 0)))
            .adjusted(-2, -2, 2, 2);
    }

    // The save's own word after a Yes: the timeline is saved without one.
    void expectSaved()
    {
        static const QHash<int, QString> confirmations{
            {2, QStringLiteral("File Has Been Saved/Updated!")},
            {7, QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!")},
            {8, QStringLiteral("Disaster Recovery Plan Has Been Saved!")}};
        if (areaTyped != 1)
            fakes.prompts.expect(PromptIcon::Information, SaveTitle, confirmations.value(areaTyped));
    }

    void expectRefused()
    {
        fakes.prompts.expectContaining(
            PromptIcon::Critical, SaveTitle,
            QStringLiteral("Could not save %1. The file was left as it was.").arg(file));
    }

    // Help > About Kestrune, and its OK.
    void throughTheAboutBox()
    {
        DialogWatcher watcher(QStringLiteral("About1"), {});
        emit w().mH->aboutToShow();
        w().mHA->trigger();
        QCOMPARE(watcher.shown, 1);
    }
};

// ---- The incident reports

const QString ReportTitle = QStringLiteral("Select New Report - Insert Template");
const QString SaveAction = QStringLiteral("Save File Action");
const QString EnterTitle = QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!");

// Where the incident reports' box holds no report: just entered, after "Select Existing
// Report Above", and once the report on show was saved or deleted.
enum class NoReport
{
    AreaEntered,
    ExistingOffered,
    NewOneSaved,
    OpenedOneSaved,
    OpenedOneDeleted,
};

// The ways out of the area that ask about unsaved typing.
enum class WayOut
{
    AreaButton,   // "Physical Safeguards"
    ExitStaying,  // Exit, answering No at "Exit Kestrune?"
    RestoreItem,  // Utilities > Restore, its dialog left with Exit
    TemplateItem, // "New Report - Insert Template"
};

// The Action Area on its incident reports, with alarm and Burglary stored.
struct ReportsRun : WorkAreaRun
{
    ReportsRun()
    {
        tmp.put(QStringLiteral("IncidHold.Flc"), listFile({"alarm.Flc", "Burglary.Flc"}));
        tmp.put(QStringLiteral("alarm.Flc"), rtf(QStringLiteral("alarm at night")));
        tmp.put(QStringLiteral("Burglary.Flc"), rtf(QStringLiteral("back door forced")));
        open();
        area->SSCommand11[10]->setValue(true);
    }

    WorkArea1& w() { return *area; }

    // "New Report - Insert Template", and what is typed into its box, with no title.
    void templateReport(const QString& text)
    {
        fakes.prompts.expect(ReportTitle, EnterTitle);
        area->SSCommand25->setValue(true);
        area->Rtext3->setFocus();
        area->Rtext3->setSelStart(0);
        QTest::keyClicks(area->Rtext3, text);
    }

    void reach(NoReport where)
    {
        switch (where) {
        case NoReport::AreaEntered:
            break;
        case NoReport::ExistingOffered:
            area->SSCommand24->setValue(true);
            break;
        case NoReport::NewOneSaved:
            newBlankReport(*this, QStringLiteral("Fire Drill"), QStringLiteral("smoke in the hall"));
            fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ Fire Drill ] Has Been Saved/Updated!"));
            area->SSCommand6->setValue(true);
            break;
        case NoReport::OpenedOneSaved:
            area->SSCommand24->setValue(true);
            chooseStored(*area, QStringLiteral("alarm"));
            area->Rtext3->setFocus();
            QTest::keyClicks(area->Rtext3, QStringLiteral("Loud "));
            fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ alarm ] Has Been Updated/Saved!"));
            area->SSCommand6->setValue(true);
            break;
        case NoReport::OpenedOneDeleted:
            area->SSCommand24->setValue(true);
            chooseStored(*area, QStringLiteral("alarm"));
            fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Delete File!"),
                                 QStringLiteral("Are you sure you want to delete file [ alarm ]?"),
                                 PromptAnswer::Yes);
            area->SSCommand27->setValue(true);
            break;
        }
    }

    // The user leaves by one of the ways out; the area left to, or 10 for staying.
    int leave(WayOut way)
    {
        switch (way) {
        case WayOut::AreaButton:
            area->SSCommand11[3]->setValue(true);
            break;
        case WayOut::ExitStaying:
            fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"),
                                 QStringLiteral("Exit Kestrune?"), PromptAnswer::No);
            area->SSCommand4[4]->setValue(true);
            break;
        case WayOut::RestoreItem:
            chooseThenExitBackup1(*area, area->mURestore);
            break;
        case WayOut::TemplateItem:
            area->SSCommand25->setValue(true);
            break;
        }
        return area->state().CurrentArea;
    }
};

// ---- Exit answered No

const QString ExitTitle = QStringLiteral("Exit");
const QString ExitText = QStringLiteral("Exit Kestrune?");

// ---- The template buttons

// Where "Insert Template" or "New Worksheet" is pressed: over a policy never saved, a
// stored one, the disaster recovery plan's sample (no plan stored), a worksheet never
// saved, a stored one, and the Safeguard Example's sample policy.
enum class Place
{
    NewPolicy,
    StoredPolicy,
    PlanSample,
    NewWorksheet,
    StoredWorksheet,
    SafeguardExample,
};

// The answer to the save question that the template button asks over typing on show.
enum class SaveAnswer
{
    Yes,
    No,
    YesOnAFullDisk,
};

// Less than any document's rich text takes.
constexpr int NoRoomForADocument = 16;

// The Action Area with the document of a place on show, the templates in the folder.
struct TemplateRun : WorkAreaRun
{
    Place place;
    int areaNumber = 2;
    QString file; // the user's document the template would replace
    QString templateText;

    explicit TemplateRun(Place where) : place(where)
    {
        const bool worksheet = where == Place::NewWorksheet || where == Place::StoredWorksheet;
        const int t = where == Place::NewPolicy          ? 14
                      : where == Place::StoredPolicy     ? 19
                      : where == Place::PlanSample       ? 60
                      : where == Place::SafeguardExample ? 28
                                                         : 59;
        templateText = QStringLiteral("Template %1 as shipped").arg(t);
        tmp.put(QStringLiteral("Misc%1.Fl1").arg(t), rtf(templateText));
        areaNumber = where == Place::PlanSample         ? 8
                     : worksheet                        ? 7
                     : where == Place::SafeguardExample ? 9
                                                        : 2;
        file = where == Place::NewPolicy      ? QStringLiteral("Policy0.Fil")
               : where == Place::StoredPolicy ? QStringLiteral("Policy5.Fil")
               : where == Place::PlanSample   ? QStringLiteral("DRPln1.Fil")
               : worksheet                    ? QStringLiteral("Wksht3.Fil")
                                              : QString();
        if (where == Place::StoredPolicy)
            tmp.put(file, rtf(QStringLiteral("Our policy")));
        if (where == Place::StoredWorksheet)
            tmp.put(file, rtf(QStringLiteral("Our worksheet")));
        if (where == Place::SafeguardExample)
            tmp.put(QStringLiteral("SamplePol.Dat"), rtf(QStringLiteral("Sample policy")));
        tmp.put(QStringLiteral("RAList.Fil"), records20({{4, stringRecord("Laptops")}}));
        open();
        WorkArea1& w = *area;
        expectEntryNotice(areaNumber);
        w.SSCommand11[areaNumber]->setValue(true);
        if (areaNumber == 2)
            w.SSCommand14[where == Place::NewPolicy ? 0 : 5]->setValue(true);
        if (worksheet)
            w.SSCommand12[3]->setValue(true);
        if (areaNumber == 9)
            fakes.prompts.expectContaining(PromptIcon::Information,
                                           QStringLiteral("Policies and Procedures/Plan"),
                                           QStringLiteral("This Policy was first written"));
        if (areaNumber == 2 || areaNumber == 9)
            w.SSOption5->setValue(true);
        QCOMPARE(w.state().DirtyFlag, 0);
        QVERIFY(w.SSCommand2->isEnabled());
        QCOMPARE(w.SSCommand2->caption(),
                 worksheet ? QStringLiteral("New Worksheet") : QStringLiteral("Insert Template"));
    }

    WorkArea1& w() { return *area; }

    void type()
    {
        area->Rtext3->setFocus();
        area->Rtext3->setSelStart(0);
        QTest::keyClicks(area->Rtext3, TypedWords);
        QCOMPARE(area->state().DirtyFlag, 1);
    }

    // The template button's own question about the stored document, and the answer.
    void expectOwnQuestion(PromptAnswer answer)
    {
        const QString overwritten =
            QStringLiteral("If you insert template and save file the existing file will be overwritten!");
        if (areaNumber == 7) {
            fakes.prompts.expect(
                PromptIcon::Exclamation, QStringLiteral("New Worksheet"),
                QStringLiteral("The program has detected an existing Laptops worksheet!\n\n") + overwritten +
                    QStringLiteral("\n\nNew Worksheet?"),
                answer);
            return;
        }
        fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Insert Template"),
                             QStringLiteral("The program has detected an existing ") +
                                 (areaNumber == 8 ? QStringLiteral("Disaster Recovery Plan.")
                                                  : QStringLiteral("Policy and Procedure/Plan.")) +
                                 QStringLiteral("\n\n") + overwritten +
                                 QStringLiteral("\n\nInsert new Template?"),
                             answer);
    }

    void expectSaved()
    {
        fakes.prompts.expect(
            PromptIcon::Information, SaveTitle,
            areaNumber == 7   ? QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!")
            : areaNumber == 8 ? QStringLiteral("Disaster Recovery Plan Has Been Saved!")
                              : QStringLiteral("Policies and Procedures/Plan Has Been Saved/Updated!"));
    }

    void press() { QTest::mouseClick(area->SSCommand2, Qt::LeftButton); }
};

} // namespace

Q_DECLARE_METATYPE(Then)
Q_DECLARE_METATYPE(NoReport)
Q_DECLARE_METATYPE(WayOut)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(SaveAnswer)

class TestWorkAreaUnsavedTyping : public QObject
{
    Q_OBJECT
private slots:
    void aboutBoxWayBackWithASaveRefused_data();
    void aboutBoxWayBackWithASaveRefused();
    void openCellOnTheWaysOut_data();
    void openCellOnTheWaysOut();
    void openCellGoesIntoTheSave();
    void reportBoxWithoutAReport_data();
    void reportBoxWithoutAReport();
    void typingNoReportHolds_data();
    void typingNoReportHolds();
    void templateAfterAYesThatCannotSave_data();
    void templateAfterAYesThatCannotSave();
    void newTitleOverAnOpenedReport_data();
    void newTitleOverAnOpenedReport();
    void replaceDeclinedKeepsTheReport_data();
    void replaceDeclinedKeepsTheReport();
    void exitAnsweredNoTwice_data();
    void exitAnsweredNoTwice();
    void saveOfferedWhileACellIsTyped_data();
    void saveOfferedWhileACellIsTyped();
    void untouchedEditorAsksNothing_data();
    void untouchedEditorAsksNothing();
    void templateOverTyping_data();
    void templateOverTyping();
    void templateAsksNothingNew_data();
    void templateAsksNothingNew();
    void missingTemplateKeepsTheTyping_data();
    void missingTemplateKeepsTheTyping();
};

void TestWorkAreaUnsavedTyping::aboutBoxWayBackWithASaveRefused_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<Then>("then");
    const QList<QPair<int, const char*>> areas{
        {2, "Action Taken"}, {7, "worksheet"}, {8, "recovery plan"}, {1, "timeline row"}};
    const QList<QPair<Then, const char*>> thens{{Then::Save, "then Save"},
                                                {Then::AnotherArea, "then another area"},
                                                {Then::AboutAgain, "then the About box again"},
                                                {Then::RestoreItem, "then Restore on a full disk"}};
    addRowsForEachPair(areas, thens);
}

// Back from the About box over typing not yet saved, a Yes whose save fails keeps the user
// on the document, drawn as it was, with its area and its unsaved mark; from there a Yes
// saves or says it could not, whichever way the user goes on.
void TestWorkAreaUnsavedTyping::aboutBoxWayBackWithASaveRefused()
{
    QFETCH(int, area);
    QFETCH(Then, then);
    TypingRun run(area);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    WorkArea1& w = run.w();
    const QByteArray before = run.tmp.bytes(run.file);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &w);
    const QImage drawn = w.grab().toImage();

    std::optional<FileSizeLimit> disk(std::in_place, DiskLimit);
    QVERIFY(disk->ok());
    run.expectSaveQuestion();
    run.expectRefused();
    run.throughTheAboutBox();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, area);
    QCOMPARE(w.state().LastArea, area);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(run.typingShown());
    // Active again, as a window manager makes the window a dialog closed over: drawn as
    // it was before the About box, its focus where it was.
    QVERIFY(!QApplication::activeWindow());
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    QCOMPARE(differingPixelsOutside(w.grab().toImage(), drawn, run.caret()), 0);
    QCOMPARE(run.tmp.bytes(run.file), before);

    switch (then) {
    case Then::Save:
        disk.reset();
        if (area == 1) {
            run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                                     QStringLiteral("Project Timeline/To Do List Has Been Saved/Updated!"));
            QVERIFY(w.SSCommand19[5]->isEnabled());
            w.SSCommand19[5]->setValue(true);
        } else {
            run.expectSaved();
            w.SSCommand6->setValue(true);
        }
        QCOMPARE(w.state().CurrentArea, area);
        break;
    case Then::AnotherArea:
        disk.reset();
        run.expectSaveQuestion();
        run.expectSaved();
        w.SSCommand11[5]->setValue(true);
        QCOMPARE(w.state().CurrentArea, 5);
        break;
    case Then::AboutAgain:
        disk.reset();
        run.expectSaveQuestion();
        run.expectSaved();
        run.throughTheAboutBox();
        QCOMPARE(w.state().CurrentArea, 0);
        break;
    case Then::RestoreItem: {
        run.expectSaveQuestion();
        run.expectRefused();
        const int shown = chooseThenExitBackup1(w, w.mURestore);
        disk.reset();
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(shown, 0);
        QCOMPARE(w.state().CurrentArea, area);
        QCOMPARE(w.state().DirtyFlag, 1);
        QVERIFY(run.typingShown());
        QCOMPARE(run.tmp.bytes(run.file), before);
        w.state().DirtyFlag = 0;
        return;
    }
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY(run.typingSaved());
}

void TestWorkAreaUnsavedTyping::openCellOnTheWaysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<PromptAnswer>("answer");
    for (const char* way : {"About box", "close box", "Options menu's Information Advisor", "another area"}) {
        QTest::addRow("%s, Yes", way) << QString::fromLatin1(way) << PromptAnswer::Yes;
        QTest::addRow("%s, No", way) << QString::fromLatin1(way) << PromptAnswer::No;
    }
}

// A timeline cell still being typed in (F2, typing, no Enter) is typing not yet saved: on
// every way out of the timeline it goes into its cell first, then the question comes, and a
// Yes writes it into the file; a No lets it go by the user's word.
void TestWorkAreaUnsavedTyping::openCellOnTheWaysOut()
{
    QFETCH(QString, way);
    QFETCH(PromptAnswer, answer);
    const QByteArray file = timelineFile({"Keys|Mar 1, 2024||"});
    TimelineRun run(file);
    run.putScreenOpeningDocuments();
    run.enter();
    WorkArea1& w = run.w();
    QVERIFY(run.typeIntoOpenCell(1, 1, QStringLiteral(" changed")));
    QCOMPARE(w.state().DirtyFlag, 0);

    run.expectSaveQuestion(answer);
    run.fakes.prompts.whileShown([&] {
        // Asked with the typing in its cell, before anything was left.
        QVERIFY(!w.VSGd2->isEditing());
        QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Keys changed"));
        QCOMPARE(w.state().CurrentArea, 1);
        QVERIFY(WorkAreaRun::shownWindow(QStringLiteral("About1")) == nullptr);
    });
    if (way == u"About box") {
        DialogWatcher watcher(QStringLiteral("About1"), {});
        w.mHA->trigger();
        QCOMPARE(watcher.shown, 1);
        QCOMPARE(w.state().CurrentArea, 0);
    } else if (way == u"close box") {
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    } else if (way == u"Options menu's Information Advisor") {
        emit w.mO->aboutToShow();
        w.mOTab[0]->trigger();
        QVERIFY(w.screen(1) && w.screen(1)->isVisible());
    } else {
        w.SSCommand11[5]->setValue(true);
        QCOMPARE(w.state().CurrentArea, 5);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().DirtyFlag, 0);
    if (answer == PromptAnswer::Yes)
        QVERIFY(run.tmp.bytes(TimelineFile).contains("\"Keys changed\""));
    else
        QCOMPARE(run.tmp.bytes(TimelineFile), file);
}

// The Save of the Options menu, with an earlier change unsaved and another cell still being
// typed in, saves both.
void TestWorkAreaUnsavedTyping::openCellGoesIntoTheSave()
{
    TimelineRun run(timelineFile({"Keys|Mar 1, 2024||", "Locks|||"}));
    run.enter();
    WorkArea1& w = run.w();
    QLineEdit* box = w.Text1[0];
    box->setFocus();
    QTest::keyClicks(box, TypedItem);
    QTest::mouseClick(w.SSCommand19[2], Qt::LeftButton);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(run.typeIntoOpenCell(2, 1, QStringLiteral(" rekeyed")));

    emit w.mO->aboutToShow();
    QVERIFY(w.mOSave->isEnabled());
    w.mOSave->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!w.VSGd2->isEditing());
    QCOMPARE(w.state().DirtyFlag, 0);
    const QByteArray saved = run.tmp.bytes(TimelineFile);
    QVERIFY(saved.contains("\"Locks rekeyed\""));
    QVERIFY(saved.contains('"' + TypedItem.toLatin1() + '"'));
}

void TestWorkAreaUnsavedTyping::reportBoxWithoutAReport_data()
{
    QTest::addColumn<NoReport>("where");
    QTest::addColumn<WayOut>("way");
    const QList<QPair<NoReport, const char*>> wheres{
        {NoReport::AreaEntered, "area entered"},
        {NoReport::ExistingOffered, "existing reports offered"},
        {NoReport::NewOneSaved, "a new report saved"},
        {NoReport::OpenedOneSaved, "an opened report saved"},
        {NoReport::OpenedOneDeleted, "the opened report deleted"}};
    const QList<QPair<WayOut, const char*>> ways{{WayOut::AreaButton, "another area"},
                                                 {WayOut::ExitStaying, "Exit, staying"},
                                                 {WayOut::RestoreItem, "Restore"},
                                                 {WayOut::TemplateItem, "the template"}};
    addRowsForEachPair(wheres, ways);
}

// While no report holds the incident reports' box, it takes no typing: nothing shows,
// nothing is marked unsaved, and no way out asks about what no save could keep.
void TestWorkAreaUnsavedTyping::reportBoxWithoutAReport()
{
    QFETCH(NoReport, where);
    QFETCH(WayOut, way);
    ReportsRun run;
    WorkArea1& w = run.w();
    run.reach(where);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const QByteArray list = run.tmp.bytes(QStringLiteral("IncidHold.Flc"));

    QTest::mouseClick(w.Rtext3->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    const QImage drawn = w.Rtext3->grab().toImage();
    QTest::keyClicks(w.Rtext3, QStringLiteral("Typed with no report"));
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(differingPixelsOutside(w.Rtext3->grab().toImage(), drawn, QRect()), 0);

    if (way == WayOut::TemplateItem)
        run.fakes.prompts.expect(ReportTitle, EnterTitle);
    const int after = run.leave(way);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(after, way == WayOut::AreaButton ? 3 : way == WayOut::RestoreItem ? 0 : 10);
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), list);
    // A report started from the template holds the box again.
    if (way == WayOut::TemplateItem) {
        QTest::keyClicks(w.Rtext3, QStringLiteral("Now typed"));
        QVERIFY(w.Rtext3->text().startsWith(QStringLiteral("Now typed")));
        QCOMPARE(w.state().DirtyFlag, 1);
    }
}

void TestWorkAreaUnsavedTyping::typingNoReportHolds_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::newRow("another area") << WayOut::AreaButton;
    QTest::newRow("Exit") << WayOut::ExitStaying;
    QTest::newRow("the template") << WayOut::TemplateItem;
}

// Text that reaches the box by another way than typing while no report holds it is still
// the user's: a Yes to save it says once that there is no report to save it in, and the
// user stays on it, still unsaved.
void TestWorkAreaUnsavedTyping::typingNoReportHolds()
{
    QFETCH(WayOut, way);
    ReportsRun run;
    WorkArea1& w = run.w();
    const QString text = QStringLiteral("Put in by another way");
    w.Rtext3->setText(text);
    QCOMPARE(w.state().DirtyFlag, 1);
    const QStringList files = run.tmp.files();

    if (way == WayOut::TemplateItem)
        run.fakes.prompts.expect(
            PromptIcon::Question, ReportTitle,
            QStringLiteral("Save Current Incident Report before inserting a new Template?"),
            PromptAnswer::Yes);
    else
        run.expectSaveQuestion();
    run.fakes.prompts.expect(PromptIcon::Exclamation, SaveAction,
                             QStringLiteral("No incident report is open for this text to be saved in.\n"
                                            "Select an existing report, or start a new one, and then save."));
    if (way == WayOut::AreaButton)
        w.SSCommand11[3]->setValue(true);
    else if (way == WayOut::ExitStaying)
        w.SSCommand4[4]->setValue(true);
    else
        w.SSCommand25->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 10);
    QCOMPARE(w.Rtext3->text(), text);
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(run.tmp.files(), files);

    // The next way out asks again; No lets it go.
    run.expectSaveQuestion(PromptAnswer::No);
    w.SSCommand11[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 3);
}

void TestWorkAreaUnsavedTyping::templateAfterAYesThatCannotSave_data()
{
    QTest::addColumn<QString>("report");
    QTest::newRow("from the template, no title") << "template";
    QTest::newRow("pasted, no title") << "pasted";
    QTest::newRow("titled, the disk full") << "disk full";
}

// "New Report - Insert Template" over a report its Yes cannot save: the save says why once,
// the question does not come back, and the user stays on the report, still unsaved, so
// that the next way out asks again and, once the report can be saved, a Yes saves it.
void TestWorkAreaUnsavedTyping::templateAfterAYesThatCannotSave()
{
    QFETCH(QString, report);
    ReportsRun run;
    WorkArea1& w = run.w();
    const QString words = longText();
    if (report == u"template") {
        run.templateReport(words);
    } else {
        newBlankReport(run, report == u"pasted" ? QString() : QStringLiteral("Fire Drill"), words);
    }
    QCOMPARE(w.state().DirtyFlag, 1);
    const int mode = w.state().ReportMode;
    const QStringList files = run.tmp.files();

    run.fakes.prompts.expect(PromptIcon::Question, ReportTitle,
                             QStringLiteral("Save Current Incident Report before inserting a new Template?"),
                             PromptAnswer::Yes);
    if (report == u"template")
        run.fakes.prompts.expect(
            ReportTitle, QStringLiteral("Incident Report Title/Name Must Be Entered Prior to Saving!\n"
                                        "Please Enter a File Title/Name and Click Save Again!"));
    else if (report == u"pasted")
        run.fakes.prompts.expect(
            ReportTitle,
            QStringLiteral("Incident Report Title/Name and/or Report Must Both Be Entered Prior to "
                           "Saving!\nPlease Enter a File Title/Name and/or Report then Click Save Again!"));
    else
        run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveAction,
                                           QStringLiteral("Could not save Fire Drill.Flc."));
    {
        std::optional<FileSizeLimit> disk;
        if (report == u"disk full") {
            disk.emplace(DiskLimit);
            QVERIFY(disk->ok());
        }
        w.SSCommand25->setValue(true);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 10);
    QCOMPARE(w.state().ReportMode, mode);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.Rtext3->text().contains(words));
    QCOMPARE(run.tmp.files(), files);

    // Still unsaved: the next way out asks. Titled, and the disk free again, a Yes saves.
    if (report != u"disk full")
        QTest::keyClicks(w.Text5, QStringLiteral("Fire Drill"));
    const QByteArray rtfShown = w.Rtext3->textRTF();
    run.expectSaveQuestion();
    run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                             QStringLiteral("This File [ Fire Drill ] Has Been Saved/Updated!"));
    w.SSCommand11[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 3);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Fire Drill.Flc")), rtfShown);
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")),
             listFile({"alarm.Flc", "Burglary.Flc", "Fire Drill.Flc"}));
}

void TestWorkAreaUnsavedTyping::newTitleOverAnOpenedReport_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("another area, Yes") << "area" << PromptAnswer::Yes;
    QTest::newRow("another area, No") << "area" << PromptAnswer::No;
    QTest::newRow("Select Existing Report Above, Yes") << "select" << PromptAnswer::Yes;
    QTest::newRow("Exit staying, No, then another area") << "exit" << PromptAnswer::No;
}

// An opened report edited, then a new title typed into the picker: what Save would store
// under that title is unsaved, and leaving asks about it. Yes stores it as a new report and
// leaves the opened one as it was; No lets it go.
void TestWorkAreaUnsavedTyping::newTitleOverAnOpenedReport()
{
    QFETCH(QString, way);
    QFETCH(PromptAnswer, answer);
    ReportsRun run;
    WorkArea1& w = run.w();
    w.SSCommand24->setValue(true);
    chooseStored(run.w(), QStringLiteral("alarm"));
    w.Rtext3->setFocus();
    QTest::keyClicks(w.Rtext3, QStringLiteral("Loud "));
    w.Combo3->lineEdit()->selectAll();
    QTest::keyClicks(w.Combo3->lineEdit(), QStringLiteral("Night alarm"));
    QCOMPARE(w.state().DirtyFlag, 22);
    const QByteArray shown = w.Rtext3->textRTF();
    const QByteArray list = run.tmp.bytes(QStringLiteral("IncidHold.Flc"));

    if (way == u"select")
        run.fakes.prompts.expect(PromptIcon::Question, ReportTitle,
                                 QStringLiteral("Save Current Incident Report before next Action?"), answer);
    else
        run.expectSaveQuestion(answer);
    if (answer == PromptAnswer::Yes)
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ Night alarm ] Has Been Saved/Updated!"));
    if (way == u"select") {
        w.SSCommand24->setValue(true);
    } else if (way == u"exit") {
        run.fakes.prompts.expect(PromptIcon::Question, ExitTitle, ExitText, PromptAnswer::No);
        w.SSCommand4[4]->setValue(true);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(w.state().DirtyFlag, 22);
        // Still the new title's report: asked again, and a Yes stores it under that title.
        run.expectSaveQuestion();
        run.fakes.prompts.expect(PromptIcon::Information, SaveAction,
                                 QStringLiteral("This File [ Night alarm ] Has Been Saved/Updated!"));
        answer = PromptAnswer::Yes;
        w.SSCommand11[3]->setValue(true);
    } else {
        w.SSCommand11[3]->setValue(true);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, way == u"select" ? 10 : 3);
    QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf(QStringLiteral("alarm at night")));
    if (answer == PromptAnswer::Yes) {
        QCOMPARE(run.tmp.bytes(QStringLiteral("Night alarm.Flc")), shown);
        QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")),
                 listFile({"alarm.Flc", "Burglary.Flc", "Night alarm.Flc"}));
    } else {
        QVERIFY(!run.tmp.has(QStringLiteral("Night alarm.Flc")));
        QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), list);
    }
}

void TestWorkAreaUnsavedTyping::replaceDeclinedKeepsTheReport_data()
{
    QTest::addColumn<bool>("fromTheQuestion");
    QTest::newRow("the save question's Yes") << true;
    QTest::newRow("the Save button") << false;
}

// A new report titled as a stored one: No to replacing the stored one keeps it, and the
// new report stays on show, still unsaved, so that leaving asks about it again.
void TestWorkAreaUnsavedTyping::replaceDeclinedKeepsTheReport()
{
    QFETCH(bool, fromTheQuestion);
    ReportsRun run;
    WorkArea1& w = run.w();
    newBlankReport(run, QStringLiteral("alarm"), QStringLiteral("second alarm"));
    const QStringList files = run.tmp.files();
    const QByteArray list = run.tmp.bytes(QStringLiteral("IncidHold.Flc"));

    if (fromTheQuestion)
        run.expectSaveQuestion();
    run.fakes.prompts.expect(
        PromptIcon::Question, QStringLiteral("Save Changes to Existing File?"),
        QStringLiteral("File by Name [ alarm ] already Exists!\nDo you want to Replace it?"),
        PromptAnswer::No);
    if (fromTheQuestion)
        w.SSCommand11[3]->setValue(true);
    else
        w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 10);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.Rtext3->text().contains(QStringLiteral("second alarm")));
    QCOMPARE(w.Text5->text(), QStringLiteral("alarm"));
    QCOMPARE(run.tmp.files(), files);
    QCOMPARE(run.tmp.bytes(QStringLiteral("alarm.Flc")), rtf(QStringLiteral("alarm at night")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("IncidHold.Flc")), list);

    run.expectSaveQuestion(PromptAnswer::No);
    w.SSCommand11[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 3);
    QCOMPARE(run.tmp.files(), files);
}

void TestWorkAreaUnsavedTyping::exitAnsweredNoTwice_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("how");
    QTest::addColumn<PromptAnswer>("answer");
    for (const auto& area : QList<QPair<int, const char*>>{{2, "Action Taken"}, {1, "timeline row"}}) {
        for (const char* how : {"Exit", "Esc"}) {
            QTest::addRow("%s, %s, No", area.second, how)
                << area.first << QString::fromLatin1(how) << PromptAnswer::No;
        }
        QTest::addRow("%s, Exit, Yes", area.second)
            << area.first << QStringLiteral("Exit") << PromptAnswer::Yes;
    }
    QTest::newRow("open timeline cell, Exit, No") << 11 << QStringLiteral("Exit") << PromptAnswer::No;
}

// Exit, "Save Changes?" No, "Exit Kestrune?" No: the user stays, and the typing on show is
// still unsaved, so the next way out asks about it and a Yes saves it. After a Yes the
// typing is saved and nothing is asked again.
void TestWorkAreaUnsavedTyping::exitAnsweredNoTwice()
{
    QFETCH(int, area);
    QFETCH(QString, how);
    QFETCH(PromptAnswer, answer);
    // 11 stands for a timeline cell still being typed in.
    const bool openCell = area == 11;
    std::optional<TypingRun> typing;
    std::optional<TimelineRun> timeline;
    if (openCell) {
        timeline.emplace(timelineFile({"Keys|Mar 1, 2024||"}));
        timeline->enter();
        QVERIFY(timeline->typeIntoOpenCell(1, 1, QStringLiteral(" changed")));
    } else {
        typing.emplace(area);
    }
    TimelineRun& run = openCell ? *timeline : static_cast<TimelineRun&>(*typing);
    WorkArea1& w = run.w();
    const QString file = openCell ? TimelineFile : typing->file;
    const QByteArray before = run.tmp.bytes(file);
    auto saved = [&] {
        return openCell ? run.tmp.bytes(file).contains("\"Keys changed\"") : typing->typingSaved();
    };
    auto shown = [&] {
        return openCell ? run.grid().textMatrix(1, 1) == QStringLiteral("Keys changed")
                        : typing->typingShown();
    };

    run.expectSaveQuestion(answer);
    if (answer == PromptAnswer::Yes && !openCell)
        typing->expectSaved();
    run.fakes.prompts.expect(PromptIcon::Question, ExitTitle, ExitText, PromptAnswer::No);
    if (how == u"Esc")
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        w.SSCommand4[4]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.isVisible());
    QCOMPARE(w.state().CurrentArea, openCell ? 1 : area);
    QVERIFY(shown());
    if (answer == PromptAnswer::Yes) {
        QCOMPARE(w.state().DirtyFlag, 0);
        QVERIFY(saved());
        w.SSCommand11[5]->setValue(true);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(w.state().CurrentArea, 5);
        return;
    }
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(run.tmp.bytes(file), before);

    run.expectSaveQuestion();
    if (!openCell)
        typing->expectSaved();
    w.SSCommand11[5]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 5);
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY(saved());
}

void TestWorkAreaUnsavedTyping::saveOfferedWhileACellIsTyped_data()
{
    QTest::addColumn<QString>("save");
    QTest::newRow("the Save button clicked") << "button";
    QTest::newRow("the Options menu's Save") << "menu";
}

// A cell whose editor holds a change is a change: with nothing else unsaved, the timeline's
// Save and the Options menu's Save are offered as soon as the typing differs from the
// cell, drawn so, and take the cell into the file.
void TestWorkAreaUnsavedTyping::saveOfferedWhileACellIsTyped()
{
    QFETCH(QString, save);
    TimelineRun run(timelineFile({"Keys|Mar 1, 2024||"}));
    run.enter();
    WorkArea1& w = run.w();
    SSCommand* button = w.SSCommand19[5];
    QVERIFY(!button->isEnabled());
    const QImage greyed = button->grab().toImage();
    QVERIFY(run.typeIntoOpenCell(1, 1, QString()));
    QVERIFY(!button->isEnabled());
    QTest::keyClicks(run.editor(), QStringLiteral(" changed"));
    QVERIFY(w.VSGd2->isEditing());
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY(button->isEnabled());
    QVERIFY(differingPixelsOutside(button->grab().toImage(), greyed, QRect()) > 0);
    emit w.mO->aboutToShow();
    QVERIFY(w.mOSave->isEnabled());

    if (save == u"button") {
        run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                                 QStringLiteral("Project Timeline/To Do List Has Been Saved/Updated!"));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        w.mOSave->trigger();
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!w.VSGd2->isEditing());
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(run.tmp.bytes(TimelineFile), timelineFile({"Keys changed|Mar 1, 2024||"}));
}

void TestWorkAreaUnsavedTyping::untouchedEditorAsksNothing_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"About box", "another area", "Restore", "Enter, then another area"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// A cell editor opened and left as it was is no change: it is put away, and no way out
// asks about it.
void TestWorkAreaUnsavedTyping::untouchedEditorAsksNothing()
{
    QFETCH(QString, way);
    const QByteArray file = timelineFile({"Keys|Mar 1, 2024||"});
    TimelineRun run(file);
    run.enter();
    WorkArea1& w = run.w();
    QVERIFY(run.typeIntoOpenCell(1, 1, QString()));
    QVERIFY(w.VSGd2->isEditing());

    if (way == u"About box") {
        DialogWatcher watcher(QStringLiteral("About1"), {});
        w.mHA->trigger();
        QCOMPARE(watcher.shown, 1);
    } else if (way == u"Restore") {
        QCOMPARE(chooseThenExitBackup1(w, w.mURestore), 1);
    } else {
        if (way.startsWith(u"Enter")) {
            QTest::keyClick(run.editor(), Qt::Key_Return);
            // The view ends the edit once the key is handled.
            QTRY_VERIFY(!w.VSGd2->isEditing());
        }
        QCOMPARE(w.state().DirtyFlag, 0);
        w.SSCommand11[5]->setValue(true);
        QCOMPARE(w.state().CurrentArea, 5);
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!w.VSGd2->isEditing());
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(run.tmp.bytes(TimelineFile), file);
}

void TestWorkAreaUnsavedTyping::templateOverTyping_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<SaveAnswer>("save");
    QTest::addColumn<int>("own"); // the answer to the button's own question; 0: not asked
    const int yes = int(PromptAnswer::Yes);
    const int no = int(PromptAnswer::No);
    const int cancel = int(PromptAnswer::Cancel);
    const QList<QPair<Place, const char*>> neverSaved{{Place::NewPolicy, "policy never saved"},
                                                      {Place::PlanSample, "recovery plan's sample"},
                                                      {Place::NewWorksheet, "worksheet never saved"}};
    const QList<QPair<Place, const char*>> stored{{Place::StoredPolicy, "stored policy"},
                                                  {Place::StoredWorksheet, "saved worksheet"}};
    for (const auto& p : neverSaved + stored) {
        // Once saved, the document is a stored one, and the button's own question comes.
        QTest::addRow("%s, Yes, then Yes", p.second) << p.first << SaveAnswer::Yes << yes;
        QTest::addRow("%s, Yes, then No", p.second) << p.first << SaveAnswer::Yes << no;
        QTest::addRow("%s, Yes on a full disk", p.second) << p.first << SaveAnswer::YesOnAFullDisk << 0;
    }
    for (const auto& p : neverSaved)
        QTest::addRow("%s, No", p.second) << p.first << SaveAnswer::No << 0;
    for (const auto& p : stored) {
        QTest::addRow("%s, No, then Yes", p.second) << p.first << SaveAnswer::No << yes;
        QTest::addRow("%s, No, then No", p.second) << p.first << SaveAnswer::No << no;
        QTest::addRow("%s, No, then Cancel", p.second) << p.first << SaveAnswer::No << cancel;
    }
}

// A template button over typing on show is a way out of it: the save question comes first.
// Yes writes the typing to the document's own file, and the button then goes on as over
// any stored document, its own question included; No lets the typing go; a Yes that cannot
// save keeps the user on the typing with no template. Whatever stays on show unsaved is
// asked about at the next way out.
void TestWorkAreaUnsavedTyping::templateOverTyping()
{
    QFETCH(Place, place);
    QFETCH(SaveAnswer, save);
    QFETCH(int, own);
    TemplateRun run(place);
    WorkArea1& w = run.w();
    run.type();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const QString typed = w.Rtext3->text();
    const QByteArray typedRtf = w.Rtext3->textRTF();
    const QStringList files = run.tmp.files();
    const QByteArray stored = run.tmp.bytes(run.file);
    const bool fullDisk = save == SaveAnswer::YesOnAFullDisk;

    run.expectSaveQuestion(save == SaveAnswer::No ? PromptAnswer::No : PromptAnswer::Yes);
    if (save == SaveAnswer::Yes)
        run.expectSaved();
    // A document never saved is not made at all, and is told so.
    if (fullDisk)
        run.fakes.prompts.expectContaining(
            PromptIcon::Critical, SaveTitle,
            QStringLiteral("Could not save %1. ").arg(run.file) +
                (files.contains(run.file) ? QStringLiteral("The file was left as it was.")
                                          : QStringLiteral("Nothing was written.")));
    if (own)
        run.expectOwnQuestion(PromptAnswer(own));
    {
        std::optional<FileSizeLimit> disk;
        if (fullDisk) {
            disk.emplace(NoRoomForADocument);
            QVERIFY(disk->ok());
        }
        run.press();
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const bool templateShown = !fullDisk && (own == 0 || own == int(PromptAnswer::Yes));
    QCOMPARE(w.state().CurrentArea, run.areaNumber);
    QCOMPARE(w.Rtext3->text(), templateShown ? run.templateText : typed);
    QCOMPARE(w.RText1[0]->text(), QString());
    if (save == SaveAnswer::Yes) {
        QCOMPARE(run.tmp.bytes(run.file), typedRtf);
    } else {
        QCOMPARE(run.tmp.files(), files);
        QCOMPARE(run.tmp.bytes(run.file), stored);
    }
    const bool unsaved = templateShown || save != SaveAnswer::Yes;
    QCOMPARE(w.state().DirtyFlag, unsaved ? 1 : 0);

    // The next way out asks exactly when something on show is unsaved; after the full
    // disk, a Yes now saves the typing.
    if (unsaved)
        run.expectSaveQuestion(fullDisk ? PromptAnswer::Yes : PromptAnswer::No);
    if (fullDisk)
        run.expectSaved();
    w.SSCommand11[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 3);
    QCOMPARE(run.tmp.bytes(run.file), save == SaveAnswer::No ? stored : typedRtf);
}

void TestWorkAreaUnsavedTyping::templateAsksNothingNew_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("typing");
    QTest::newRow("policy never saved, nothing typed") << Place::NewPolicy << false;
    QTest::newRow("recovery plan's sample, nothing typed") << Place::PlanSample << false;
    QTest::newRow("worksheet never saved, nothing typed") << Place::NewWorksheet << false;
    QTest::newRow("Safeguard Example, typed") << Place::SafeguardExample << true;
}

// With nothing typed, a template over a document never saved comes at once, and the
// Safeguard Example, whose samples are never saved, asks only its own question.
void TestWorkAreaUnsavedTyping::templateAsksNothingNew()
{
    QFETCH(Place, place);
    QFETCH(bool, typing);
    TemplateRun run(place);
    WorkArea1& w = run.w();
    if (typing)
        run.type();
    const QStringList files = run.tmp.files();
    if (place == Place::SafeguardExample)
        run.expectOwnQuestion(PromptAnswer::Yes);
    run.press();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), run.templateText);
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(run.tmp.files(), files);
}

void TestWorkAreaUnsavedTyping::missingTemplateKeepsTheTyping_data()
{
    QTest::addColumn<Place>("place");
    QTest::newRow("policy never saved") << Place::NewPolicy;
    QTest::newRow("recovery plan's sample") << Place::PlanSample;
}

// A template that is not there loads nothing: the typing a No let go stays on show, and is
// still unsaved, so the next way out asks about it.
void TestWorkAreaUnsavedTyping::missingTemplateKeepsTheTyping()
{
    QFETCH(Place, place);
    TemplateRun run(place);
    WorkArea1& w = run.w();
    QVERIFY(QFile::remove(run.tmp.path() + (place == Place::NewPolicy ? "/Misc14.Fl1" : "/Misc60.Fl1")));
    run.type();
    const QString typed = w.Rtext3->text();
    const QStringList files = run.tmp.files();

    run.expectSaveQuestion(PromptAnswer::No);
    run.press();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), typed);
    QCOMPARE(w.state().DirtyFlag, 1);

    run.expectSaveQuestion(PromptAnswer::No);
    w.SSCommand11[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 3);
    QCOMPARE(run.tmp.files(), files);
}

QTEST_MAIN(TestWorkAreaUnsavedTyping)
#include "tst_workarea_unsavedtyping.moc"
