#include "TimelineRun.h"

#include "platform/filelists/DirListBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/threed/SSOption.h"
#include "support/DrawnScreens.h"
#include "support/FileSizeLimit.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {

const QString SaveTitle = QStringLiteral("File Save Command");
const QString DocumentFile = QStringLiteral("Action0.Fil");
const QString TimelineFile = QStringLiteral("TODOActv.FIL");

// What the backup set holds, and what the user types after it was made.
const QByteArray SetDocument = "{\\rtf1\\ansi Risks reviewed with the practice.\\par }";
const QString TypedWords = QStringLiteral("Locks changed ");
const QString TypedItem = QStringLiteral("Audit the backups");

// How the user leaves the restore's dialog.
enum class Leaving
{
    Exit,
    CancelAtDeleteFiles,
    Restore
};

// The Action Area over a program folder whose files were backed up to a stick through
// the Utilities menu, as the user does, before anything was typed.
struct BackedUpRun : TimelineRun
{
    QTemporaryDir stick;

    explicit BackedUpRun(bool timeline)
        : TimelineRun(timeline ? timelineFile({"Keys|Mar 1, 2024||"}) : QByteArray())
    {
        if (!timeline)
            tmp.put(DocumentFile, SetDocument);
        open();
        fakes.prompts.expectContaining(
            PromptIcon::Question, QStringLiteral("Delete Files"),
            QStringLiteral("This utility will first Delete all existing User Created Files"),
            PromptAnswer::Yes);
        throughTheDialog(area->mUBack, true);
    }

    // The item chosen from the Utilities menu, and its dialog left as the user leaves it:
    // at once with Exit, or after its action was pressed on the stick (its questions
    // queued by the test).
    void throughTheDialog(QAction* item, bool pressAction)
    {
        DialogWatcher watcher(QStringLiteral("Backup1"), [&](QWidget* dialog) {
            if (!pressAction) {
                dialog->findChild<SSCommand*>(QStringLiteral("SSCommand1"))->setValue(true);
                return;
            }
            QVERIFY(dialog->findChild<DirListBox*>(QStringLiteral("Dir1"))->setPath(stick.path()));
            dialog->findChild<SSCommand*>(QStringLiteral("SSCommand2"))->setValue(true);
        });
        emit area->mU->aboutToShow();
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(watcher.shown, 1);
    }

    // Risk Analysis, "Action Taken", with a few words typed at the start of its box.
    void typeIntoTheDocument()
    {
        area->SSCommand11[2]->setValue(true);
        area->SSCommand14[0]->setValue(true);
        area->SSOption3->setValue(true);
        QCOMPARE(area->Rtext3->text(), QStringLiteral("Risks reviewed with the practice."));
        area->Rtext3->setFocus();
        area->Rtext3->setSelStart(0);
        QTest::keyClicks(area->Rtext3, TypedWords);
    }

    // "Project Timeline ", an item typed into the entry box and added as a row.
    void typeATimelineRow()
    {
        area->SSCommand11[1]->setValue(true);
        QLineEdit* box = area->Text1[0];
        box->setFocus();
        QTest::keyClicks(box, TypedItem);
        QTest::mouseClick(area->SSCommand19[2], Qt::LeftButton);
        QCOMPARE(gridRows(grid(), 2), (QStringList{"Keys|Mar 1, 2024||", TypedItem + QStringLiteral("|||")}));
    }

    // Whether the box still shows what was typed.
    bool typingShown(bool timeline)
    {
        return timeline ? grid().textMatrix(2, 1) == TypedItem : area->Rtext3->text().startsWith(TypedWords);
    }


    // The timeline is saved at the question without a word; a document says so.
    void expectSaved(bool timeline)
    {
        if (!timeline)
            fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                                 QStringLiteral("File Has Been Saved/Updated!"));
    }
};

} // namespace

Q_DECLARE_METATYPE(Leaving)

// The restore item of the Action Area over typing not yet saved: asked about first, the
// typing is never lost without a question, and a restore that ran is never overwritten
// by what was typed before it.
class TestWorkAreaRestore : public QObject
{
    Q_OBJECT
private slots:
    void unsavedTypingAtTheRestore_data();
    void unsavedTypingAtTheRestore();
    void aSaveThatFailsKeepsTheDocument();
    void questionOutlastsEscAndTheCloseBox();
    void openCellAtTheBackupItems_data();
    void openCellAtTheBackupItems();
};

void TestWorkAreaRestore::unsavedTypingAtTheRestore_data()
{
    QTest::addColumn<bool>("timeline");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<Leaving>("leaving");
    for (bool timeline : {false, true}) {
        for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
            for (Leaving leaving : {Leaving::Exit, Leaving::CancelAtDeleteFiles, Leaving::Restore}) {
                QTest::addRow("%s, %s, %s", timeline ? "timeline row" : "document",
                              answer == PromptAnswer::Yes ? "Yes" : "No",
                              leaving == Leaving::Exit                  ? "Exit"
                              : leaving == Leaving::CancelAtDeleteFiles ? "Cancel at Delete Files"
                                                                        : "restored")
                    << timeline << answer << leaving;
            }
        }
    }
}

void TestWorkAreaRestore::unsavedTypingAtTheRestore()
{
    QFETCH(bool, timeline);
    QFETCH(PromptAnswer, answer);
    QFETCH(Leaving, leaving);
    BackedUpRun run(timeline);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    WorkArea1& w = *run.area;
    const QString file = timeline ? TimelineFile : DocumentFile;
    const QByteArray set = run.tmp.bytes(file);
    if (timeline)
        run.typeATimelineRow();
    else
        run.typeIntoTheDocument();
    QCOMPARE(w.state().DirtyFlag, 1);

    // Asked before the dialog opens, while the typing is on show.
    run.expectSaveQuestion(answer);
    run.fakes.prompts.whileShown([&] {
        QVERIFY(WorkAreaRun::shownWindow(QStringLiteral("Backup1")) == nullptr);
        QVERIFY(run.typingShown(timeline));
    });
    if (answer == PromptAnswer::Yes)
        run.expectSaved(timeline);
    if (leaving != Leaving::Exit)
        run.fakes.prompts.expectContaining(PromptIcon::Question, QStringLiteral("Delete Files"),
                                           QStringLiteral("located in Kestrune Program!"),
                                           leaving == Leaving::Restore ? PromptAnswer::Yes
                                                                       : PromptAnswer::Cancel);
    // One question only: the dialog's way back to the matrix asks nothing more.
    run.throughTheDialog(w.mURestore, leaving != Leaving::Exit);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().CurrentArea, 0);
    QCOMPARE(w.state().DirtyFlag, 0);

    const QByteArray now = run.tmp.bytes(file);
    if (leaving == Leaving::Restore || answer == PromptAnswer::No) {
        // The set's file, byte for byte (after No, the typing was let go by the user's
        // word), and nothing typed before it left to be saved over it, not even when the
        // window closes.
        QCOMPARE(now, set);
        w.close();
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(run.tmp.bytes(file), set);
    } else {
        QVERIFY(now != set);
        if (timeline)
            QVERIFY(now.contains('"' + TypedItem.toLatin1() + '"'));
        else
            QVERIFY(now.contains(TypedWords.toLatin1() + "Risks reviewed"));
    }
}

// A Yes at the restore's question whose save fails (the disk full): the dialog never
// opens, and the user stays on the document, still marked unsaved.
void TestWorkAreaRestore::aSaveThatFailsKeepsTheDocument()
{
    BackedUpRun run(false);
    WorkArea1& w = *run.area;
    w.SSCommand11[2]->setValue(true);
    w.SSCommand14[0]->setValue(true);
    w.SSOption3->setValue(true);
    // More than the full disk takes.
    QString text(2000, u'n');
    for (int i = 50; i < text.size(); i += 51)
        text[i] = u' ';
    w.Rtext3->setText(text);
    w.Rtext3->setFocus();
    w.Rtext3->setSelStart(0);
    QTest::keyClicks(w.Rtext3, TypedWords);
    QCOMPARE(w.state().DirtyFlag, 1);

    std::optional<FileSizeLimit> disk;
    const auto fullDisk = [&disk] {
        disk.emplace(1000);
        QVERIFY(disk->ok());
    };
    run.expectSaveQuestion(PromptAnswer::Yes);
    run.fakes.prompts.whileShown(fullDisk);
    run.fakes.prompts.expectContaining(
        PromptIcon::Critical, SaveTitle,
        QStringLiteral("Could not save Action0.Fil. The file was left as it was."));
    const int shown = chooseThenExitBackup1(w, w.mURestore);
    disk.reset();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(shown, 0);
    // Still on the unsaved document, marked so, the file as the set has it.
    QCOMPARE(w.state().CurrentArea, 2);
    QCOMPARE(w.state().LastArea, 2);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.Rtext3->isVisible());
    QCOMPARE(w.Rtext3->text(), TypedWords + text);
    QCOMPARE(run.tmp.bytes(DocumentFile), SetDocument);
    w.state().DirtyFlag = 0;
}

// The running program's own message box asks before the restore's dialog opens: Esc and
// its close box leave it asking, the typed text where it was, the screen as it was drawn
// and no dialog open; its No then opens the dialog.
void TestWorkAreaRestore::questionOutlastsEscAndTheCloseBox()
{
    WorkAreaRun run;
    MessageBoxPrompts boxes;
    run.seams.prompts = &boxes;
    run.area = std::make_unique<WorkArea1>(run.tmp.folder(), run.seams, &run.start, [] {});
    run.tmp.put(DocumentFile, SetDocument);
    run.open();
    WorkArea1& w = *run.area;
    w.SSCommand11[2]->setValue(true);
    w.SSCommand14[0]->setValue(true);
    w.SSOption3->setValue(true);
    w.Rtext3->setFocus();
    w.Rtext3->setSelStart(0);
    QTest::keyClicks(w.Rtext3, TypedWords);
    QCOMPARE(w.state().DirtyFlag, 1);
    QCoreApplication::processEvents();
    const QImage screen = w.grab().toImage();
    // The caret stops blinking once the box takes the focus: it is no change of the screen.
    const QRect caret = w.Rtext3->cursorRect()
                            .translated(w.Rtext3->viewport()->mapTo(&w, QPoint(0, 0)))
                            .adjusted(-2, -2, 2, 2);

    QStringList asked;
    bool stayedAfterEsc = false;
    bool closeRefused = false;
    int screenChanged = -1;
    QString textMeanwhile;
    bool dialogMeanwhile = true;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked << box->windowTitle() + u'|' + box->text();
        if (asked.size() > 1) {
            // Nothing else is expected; answered so that the test ends.
            box->button(box->standardButtons().testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)
                ->click();
            return;
        }
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stayedAfterEsc = box->isVisible();
        closeRefused = !box->close();
        QCoreApplication::processEvents();
        if (!box->isVisible())
            return;
        screenChanged = differingPixelsOutside(w.grab().toImage(), screen, caret);
        textMeanwhile = w.Rtext3->text();
        dialogMeanwhile = WorkAreaRun::shownWindow(QStringLiteral("Backup1")) != nullptr;
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    const int shown = chooseThenExitBackup1(w, w.mURestore);
    poll.stop();

    QCOMPARE(asked, QStringList{"Save Changes?|Save changes/entries before next action?"});
    QVERIFY(stayedAfterEsc);
    QVERIFY(closeRefused);
    QCOMPARE(screenChanged, 0);
    QVERIFY(textMeanwhile.startsWith(TypedWords));
    QVERIFY(!dialogMeanwhile);
    QCOMPARE(shown, 1);
    // No let the typing go: the file is as it was.
    QCOMPARE(run.tmp.bytes(DocumentFile), SetDocument);
    QCOMPARE(w.state().DirtyFlag, 0);
}

void TestWorkAreaRestore::openCellAtTheBackupItems_data()
{
    QTest::addColumn<bool>("restore"); // the restore item, or the backup item
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<Leaving>("leaving");
    for (bool restore : {true, false}) {
        for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
            for (Leaving leaving : {Leaving::Exit, Leaving::CancelAtDeleteFiles, Leaving::Restore}) {
                if (!restore && leaving == Leaving::CancelAtDeleteFiles)
                    continue;
                QTest::addRow("%s, %s, %s", restore ? "Restore" : "Backup",
                              answer == PromptAnswer::Yes ? "Yes" : "No",
                              leaving == Leaving::Exit                  ? "Exit"
                              : leaving == Leaving::CancelAtDeleteFiles ? "Cancel at Delete Files"
                              : restore                                 ? "restored"
                                                                        : "backed up")
                    << restore << answer << leaving;
            }
        }
    }
}

// A timeline cell still being typed in (F2, typing, no Enter) when the restore or backup
// item is chosen: it goes into its cell and is asked about before the dialog opens. A Yes
// saves it, so a backup holds it, and the dialog left with Exit or Cancel keeps it saved;
// a No lets it go; a completed restore leaves the set's file byte for byte.
void TestWorkAreaRestore::openCellAtTheBackupItems()
{
    QFETCH(bool, restore);
    QFETCH(PromptAnswer, answer);
    QFETCH(Leaving, leaving);
    const bool pressAction = leaving != Leaving::Exit;
    const bool completed = leaving == Leaving::Restore;
    BackedUpRun run(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    WorkArea1& w = *run.area;
    const QByteArray set = run.tmp.bytes(TimelineFile);
    w.SSCommand11[1]->setValue(true);
    QVERIFY(run.typeIntoOpenCell(1, 1, QStringLiteral(" changed")));
    QCOMPARE(w.state().DirtyFlag, 0);
    // The stick's copy from the first backup, which a second one writes over.
    QDir stick(run.stick.path());
    const QStringList copies = stick.entryList({QStringLiteral("TODOActv.*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = stick.filePath(copies.first());

    run.expectSaveQuestion(answer);
    run.fakes.prompts.whileShown([&] {
        QVERIFY(WorkAreaRun::shownWindow(QStringLiteral("Backup1")) == nullptr);
        QVERIFY(!w.VSGd2->isEditing());
        QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Keys changed"));
    });
    if (pressAction)
        run.fakes.prompts.expectContaining(
            PromptIcon::Question, QStringLiteral("Delete Files"),
            restore ? QStringLiteral("located in Kestrune Program!")
                    : QStringLiteral("This utility will first Delete all existing User Created Files"),
            completed ? PromptAnswer::Yes : PromptAnswer::Cancel);
    run.throughTheDialog(restore ? w.mURestore : w.mUBack, pressAction);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().DirtyFlag, 0);

    const QByteArray now = run.tmp.bytes(TimelineFile);
    if (restore && completed) {
        QCOMPARE(now, set);
        w.close();
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(run.tmp.bytes(TimelineFile), set);
    } else if (answer == PromptAnswer::Yes) {
        QVERIFY(now.contains("\"Keys changed\""));
    } else {
        QCOMPARE(now, set);
    }
    if (!restore && completed) {
        QFile backedUp(copy);
        QVERIFY(backedUp.open(QIODevice::ReadOnly));
        QCOMPARE(backedUp.readAll().contains("\"Keys changed\""), answer == PromptAnswer::Yes);
    }
}

QTEST_MAIN(TestWorkAreaRestore)
#include "tst_workarea_restore.moc"
