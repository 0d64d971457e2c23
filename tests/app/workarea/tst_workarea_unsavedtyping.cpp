// Typing not yet saved on the ways out of the document it was typed in: a save that fails
// on the way back from the About box keeps the user on the document, and a timeline cell
// still being typed in is typing too, asked about and saved like any other.

#include "TimelineRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "support/DrawnScreens.h"
#include "support/FileSizeLimit.h"

#include <QAction>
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

} // namespace

Q_DECLARE_METATYPE(Then)

class TestWorkAreaUnsavedTyping : public QObject
{
    Q_OBJECT
private slots:
    void aboutBoxWayBackWithASaveRefused_data();
    void aboutBoxWayBackWithASaveRefused();
    void openCellOnTheWaysOut_data();
    void openCellOnTheWaysOut();
    void openCellGoesIntoTheSave();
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
    for (const auto& area : areas) {
        for (const auto& then : thens)
            QTest::addRow("%s, %s", area.second, then.second) << area.first << then.first;
    }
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

QTEST_MAIN(TestWorkAreaUnsavedTyping)
#include "tst_workarea_unsavedtyping.moc"
