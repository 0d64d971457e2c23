// The spell check of the timeline's items on the Action Area: "Spell Chec&k" runs it,
// the corrections reach the grid, the entry row and the history file, and the grid is
// left editable.

#include "TimelineRun.h"

#include "common/Helpers.h"
#include "platform/entry/DropDownCombo.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "spelling/SpellChecker.h"

#include <QAction>

namespace {

const QString SpellTitle = QStringLiteral("Spell Check");
const QString EndOrCancel =
    QStringLiteral("Spell Check has been canceled or has reached the end of your entries");
const QString NothingFound =
    QStringLiteral("Spell Check did not change or did not find any misspelled words!");

// Answers the correction dialog from a queue, noting the grid's current cell and edit
// setting while it asks.
class ScriptedCorrections : public CorrectionDialog
{
public:
    VSFlexGrid* grid = nullptr;
    QList<CorrectionChoice> answers;
    QStringList asked;
    CorrectionChoice ask(const QString& word, const std::function<QStringList()>&,
                         const std::function<void()>&) override
    {
        asked.append(QStringLiteral("%1,%2 editable %3: %4")
                         .arg(grid->row())
                         .arg(grid->col())
                         .arg(grid->editable())
                         .arg(word));
        return answers.isEmpty() ? CorrectionChoice{CorrectionAction::Cancel, {}} : answers.takeFirst();
    }
};

} // namespace

class TestWorkAreaTimelineSpell : public QObject
{
    Q_OBJECT
private slots:
    // Items spelled right: "Spell Chec&k" finds nothing and says so; the grid is left
    // editable with the mouse. The area switch leaves the Options menu's "&Spell Check"
    // disabled here; enabled, it runs the same check, and only beeps while a print
    // preview is open.
    void itemsSpelledRight()
    {
        TimelineRun run(timelineFile({"Review access logs|03/10/2024||", "Train the staff|||"}));
        run.enter();
        WorkArea1& w = run.w();
        QVERIFY(!w.mOSpell->isEnabled());
        ScriptedCorrections dialog;
        dialog.grid = &run.grid();
        w.setCorrectionDialog(&dialog);
        run.grid().setEditable(0);
        run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, NothingFound);
        w.SSCommand20->setValue(true);
        QCOMPARE(run.problems(), QString());
        QVERIFY(dialog.asked.isEmpty());
        QCOMPARE(run.grid().editable(), 2);
        QCOMPARE(run.grid().row(), 500);
        QCOMPARE(HINFO1().ScratchNumber, 0.0);
        QCOMPARE(w.state().DirtyFlag, 0);
        QVERIFY(!BusyCursorIsOn());

        w.mOSpell->setEnabled(true);
        run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, NothingFound);
        w.mOSpell->trigger();
        QCOMPARE(run.problems(), QString());

        run.grid().setTextMatrix(2, 1, QStringLiteral("Trian the staff"));
        w.SSPanel80->show();
        w.mOSpell->trigger();
        QCOMPARE(run.problems(), QString());
        QVERIFY(dialog.asked.isEmpty());
        QCOMPARE(run.grid().textMatrix(2, 1), QStringLiteral("Trian the staff"));
        w.setCorrectionDialog(nullptr);
    }

    // The built-in list corrects 'Reveiw' without asking; a word that reaches the dialog
    // is asked about with its cell current and the grid editable. The history list, its
    // file and the entry row follow; the grid is left editable with the mouse.
    void correctionsReachTheGridAndTheHistory()
    {
        TimelineRun run(
            timelineFile({"Reveiw logs|03/10/2024||", "Zzqx the backup tapes|||", "Train the staff|||"}));
        run.tmp.put(QStringLiteral("TODONAME.FIL"), listFile({"reveiw logs", "Audit"}));
        run.enter();
        WorkArea1& w = run.w();
        ScriptedCorrections dialog;
        dialog.grid = &run.grid();
        dialog.answers = {{CorrectionAction::Change, QStringLiteral("Check")}};
        w.setCorrectionDialog(&dialog);
        w.Text1[0]->setText(QStringLiteral("Aud"));
        run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, EndOrCancel);
        w.SSCommand20->setValue(true);
        QCOMPARE(run.problems(), QString());

        QCOMPARE(dialog.asked, QStringList{"2,1 editable 1: Zzqx"});
        QCOMPARE(gridRows(run.grid(), 3), (QStringList{"Review logs|03/10/2024||",
                                                       "Check the backup tapes|||", "Train the staff|||"}));
        QCOMPARE(w.Combo2->names(), (QStringList{"Audit", "Check the backup tapes", "Review logs"}));
        QCOMPARE(run.tmp.bytes(QStringLiteral("TODONAME.FIL")),
                 listFile({"Audit", "Review logs", "Check the backup tapes"}));
        QCOMPARE(w.state().ToDoNames.mid(0, 5),
                 (QStringList{"", "Audit", "Review logs", "Check the backup tapes", ""}));
        QCOMPARE(w.Text1[0]->text(), QString());
        QCOMPARE(w.state().SpellCount, 3);
        QCOMPARE(w.state().DirtyFlag, 1);
        QVERIFY(w.SSCommand19[5]->isEnabled());
        QCOMPARE(run.grid().editable(), 2);
        QCOMPARE(HINFO1().ScratchNumber, 0.0);

        // The corrections are saved with the grid.
        QVERIFY(run.savedBytes().startsWith(
            listFile({"Review logs", "03/10/2024", "", "", "", "Check the backup tapes"})));
        QCOMPARE(run.problems(), QString());
        w.setCorrectionDialog(nullptr);
    }

    // The subject's own words pass from the first start, whether or not the user has a
    // custom dictionary, and that file is neither made nor touched; a misspelling of them
    // is still asked about.
    void programWordsPassWithoutTheCustomDictionary_data()
    {
        QTest::addColumn<QByteArray>("customDictionary"); // null: no file
        QTest::newRow("no custom dictionary") << QByteArray();
        QTest::newRow("the user's custom dictionary") << QByteArray("Fernquill\r\nAshgrove\r\n");
    }
    void programWordsPassWithoutTheCustomDictionary()
    {
        QFETCH(QByteArray, customDictionary);
        TimelineRun run(timelineFile({"Staff HIPAA training|||", "Encrypt ePHI under the HITECH Act|||",
                                      "HIPPA refresher for Fernquill|||"}));
        if (!customDictionary.isNull())
            run.tmp.put(QStringLiteral("CustomDict1.dct"), customDictionary);
        run.enter();
        WorkArea1& w = run.w();
        ScriptedCorrections dialog;
        dialog.grid = &run.grid();
        dialog.answers = {{CorrectionAction::Ignore, {}}, {CorrectionAction::Ignore, {}}};
        w.setCorrectionDialog(&dialog);
        run.fakes.prompts.expect(PromptIcon::Information, SpellTitle, EndOrCancel);
        w.SSCommand20->setValue(true);
        QCOMPARE(run.problems(), QString());

        // The user's word counts when the file is there, and only then.
        QStringList asked{"3,1 editable 1: HIPPA"};
        if (customDictionary.isNull())
            asked.append(QStringLiteral("3,1 editable 1: Fernquill"));
        QCOMPARE(dialog.asked, asked);
        QCOMPARE(run.tmp.has(QStringLiteral("CustomDict1.dct")), !customDictionary.isNull());
        if (!customDictionary.isNull())
            QCOMPARE(run.tmp.bytes(QStringLiteral("CustomDict1.dct")), customDictionary);
        w.setCorrectionDialog(nullptr);
    }
};

QTEST_MAIN(TestWorkAreaTimelineSpell)
#include "tst_workarea_timelinespell.moc"
