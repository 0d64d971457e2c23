#include "common/ActionAreaState.h"
#include "common/Hinfo1.h"
#include "platform/spelling/WordDictionary.h"
#include "spelling/SpellChecker.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "timeline/TimelineSpellCheck.h"
#include "timeline/ToDoHistory.h"

#include <QtTest>

namespace {

const QString SpellTitle = QStringLiteral("Spell Check");
const QString EndOrCancel =
    QStringLiteral("Spell Check has been canceled or has reached the end of your entries");
const QString NothingFound =
    QStringLiteral("Spell Check did not change or did not find any misspelled words!");
const QString HistoryFile = QStringLiteral("TODONAME.FIL");

QByteArray listBytes(const QStringList& items)
{
    QByteArray out;
    for (const QString& item : items)
        out += '"' + item.toLatin1() + "\"\r\n";
    return out;
}

class ListDictionary : public WordDictionary
{
public:
    QStringList words{"review",    "logs",  "audit", "backup",  "tapes",  "the",    "plan",
                      "train",     "staff", "check", "of",      "and",    "access", "trail",
                      "quarterly", "every", "month", "billing", "office", "server"};
    bool spell(const QString& word) const override { return words.contains(word.toLower()); }
    QStringList suggest(const QString&) const override { return {}; }
    bool isLoaded() const override { return true; }
};

// The item column in memory, with what the walk did to the grid along the way.
class MemoryGrid : public SpellCheckGrid
{
public:
    QStringList items = QStringList(TimelineSpellCheck::LastRow + 1);
    int current = 0;
    int editable = 2;
    QList<int> editableSettings;
    QList<int> shownRows;
    QList<bool> historyChanges; // each with whether the entry box was emptied

    QString item(int row) const override { return items.value(row); }
    void setItem(int row, const QString& text) override { items[row] = text; }
    void makeCurrent(int row) override { current = row; }
    void showRow(int row) override { shownRows.append(row); }
    void setEditable(int setting) override
    {
        editable = setting;
        editableSettings.append(setting);
    }
    void historyChanged(bool emptyEntry) override { historyChanges.append(emptyEntry); }
};

// Answers the correction dialog from a queue; notes each word with the row that was
// current and the grid's edit setting while it asked.
class ScriptedCorrections : public CorrectionDialog
{
public:
    explicit ScriptedCorrections(const MemoryGrid& grid) : m_grid(grid) {}
    QList<CorrectionChoice> answers;
    QStringList asked;
    QString problem;
    CorrectionChoice ask(const QString& word, const std::function<QStringList()>&,
                         const std::function<void()>&) override
    {
        asked.append(QStringLiteral("%1:%2").arg(m_grid.current).arg(word));
        if (m_grid.editable != 1)
            problem = QStringLiteral("the grid was not editable while asking about ") + word;
        if (answers.isEmpty()) {
            problem = QStringLiteral("unexpected dialog for ") + word;
            return {CorrectionAction::Cancel, {}};
        }
        return answers.takeFirst();
    }

private:
    const MemoryGrid& m_grid;
};

CorrectionChoice change(const QString& to)
{
    return {CorrectionAction::Change, to};
}
CorrectionChoice changeAll(const QString& to)
{
    return {CorrectionAction::ChangeAll, to};
}
CorrectionChoice just(CorrectionAction a)
{
    return {a, {}};
}

// The walk over a grid in memory, with the checker's events routed to it as the Action
// Area routes them while the timeline is on show.
struct WalkRun
{
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    ListDictionary dictionary;
    MemoryGrid grid;
    ScriptedCorrections dialog{grid};
    ToDoHistory history;
    ActionAreaState state;
    Hinfo1 hinfo;
    std::unique_ptr<SpellChecker> checker;
    std::unique_ptr<TimelineSpellCheck> walk;
    // Hands the checker's TextChecked over after its CheckEnded, as a checker that
    // raises them the other way round would.
    bool textCheckedLast = false;
    bool pendingTextChecked = false;

    explicit WalkRun(const QStringList& items, const QStringList& names = {})
    {
        for (int i = 0; i < items.size(); ++i)
            grid.items[i + 1] = items.at(i);
        if (!names.isEmpty())
            tmp.put(HistoryFile, listBytes(names));
        history.load(tmp.folder());
        state.ToDoNames = history.toSlots();
        checker = std::make_unique<SpellChecker>(tmp.folder(), dictionary, &prompts);
        checker->setDialog(&dialog);
        walk = std::make_unique<TimelineSpellCheck>(grid, history, tmp.folder(), state, hinfo, prompts);
        QObject::connect(checker.get(), &SpellChecker::WordFlagged, [this] { walk->wordFlagged(); });
        QObject::connect(checker.get(), &SpellChecker::TextChecked, [this] {
            if (textCheckedLast)
                pendingTextChecked = true;
            else
                walk->textChecked();
        });
        QObject::connect(checker.get(), &SpellChecker::DialogAction,
                         [this](int code) { walk->dialogAction(code); });
        QObject::connect(checker.get(), &SpellChecker::CheckEnded, [this](int status) {
            walk->checkEnded(status);
            if (pendingTextChecked) {
                pendingTextChecked = false;
                walk->textChecked();
            }
        });
    }

    void run(const QString& closing)
    {
        prompts.expect(PromptIcon::Information, SpellTitle, closing);
        walk->run(*checker);
    }

    QString problems() { return prompts.report() + dialog.problem; }
};

} // namespace

class TestTimelineSpell : public QObject
{
    Q_OBJECT
private slots:
    // Items spelled right, blank and empty: no dialog, nothing changed, the closing
    // message that says so.
    void allCorrect()
    {
        WalkRun run({"Review logs", "", "   ", "Audit trail"}, {"Review logs"});
        run.grid.items[500] = QStringLiteral("Train staff");
        run.hinfo.ScratchNumber = -899;
        run.run(NothingFound);
        QCOMPARE(run.problems(), QString());
        QVERIFY(run.dialog.asked.isEmpty());
        QCOMPARE(run.grid.items.mid(1, 4), (QStringList{"Review logs", "", "   ", "Audit trail"}));
        QCOMPARE(run.state.SpellCount, 0);
        QCOMPARE(run.state.DirtyFlag, 0);
        QCOMPARE(run.hinfo.ScratchNumber, 0.0);
        // 0 after each of the 500 rows, 2 at the end.
        QCOMPARE(run.grid.editableSettings.size(), 501);
        QCOMPARE(run.grid.editableSettings.count(0), 500);
        QCOMPARE(run.grid.editableSettings.last(), 2);
        QCOMPARE(run.grid.current, 500);
        QCOMPARE(run.tmp.bytes(HistoryFile), listBytes({"Review logs"}));
        QVERIFY(run.grid.historyChanges.isEmpty());
    }

    // A word only ignored still counts, so the walk ends with the other message; the
    // item, the history and DirtyFlag stay as they were.
    void ignoreOnly()
    {
        WalkRun run({"Audit logs", "Qzx tapes", "Train staff"}, {"Qzx tapes"});
        run.dialog.answers = {just(CorrectionAction::Ignore)};
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        QCOMPARE(run.dialog.asked, QStringList{"2:Qzx"});
        QCOMPARE(run.grid.shownRows, QList<int>{2});
        QCOMPARE(run.grid.items[2], QStringLiteral("Qzx tapes"));
        QCOMPARE(run.state.SpellCount, 1);
        QCOMPARE(run.state.SpellChanged, 0);
        QCOMPARE(run.state.DirtyFlag, 0);
        QCOMPARE(run.tmp.bytes(HistoryFile), listBytes({"Qzx tapes"}));
    }

    // A correction in the cell and in the history: the misspelled name goes from the
    // list, the slots take the list's order and the corrected item joins them.
    void historyFollowsTheCorrection_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("appended");

        QTest::newRow("misspelled name replaced")
            << QStringList{"Backup tapes", "reveiw logs", "Audit"} << "Reveiw logs"
            << "Review"
            << "Review logs" << QStringList{"Audit", "Backup tapes", "Review logs"} << true;
        QTest::newRow("previous text not in the history")
            << QStringList{"Backup tapes", "Audit"} << "Chek the plan"
            << "Check"
            << "Check the plan" << QStringList{"Audit", "Backup tapes", "Check the plan"} << true;
        // The file still held the misspelled name; it is written without it.
        QTest::newRow("corrected name already kept")
            << QStringList{"Review logs", "Backup tapes", "reveiw logs"} << "Reveiw logs"
            << "Review"
            << "Review logs" << QStringList{"Backup tapes", "Review logs"} << false;
        QTest::newRow("kept under another case, trailing blanks in the item")
            << QStringList{"REVIEW LOGS", "reveiw logs"} << "Reveiw logs  "
            << "Review"
            << "Review logs  " << QStringList{"REVIEW LOGS"} << false;
        QTest::newRow("the only name replaced leaves no empty entry")
            << QStringList{"Reveiw logs"} << "Reveiw logs"
            << "Review"
            << "Review logs" << QStringList{"Review logs"} << true;
        // Past 45 characters the item is cut, and the cut text joins the history.
        QTest::newRow("correction past 45 characters")
            << QStringList{"Audit"} << "Chk the billing server logs every month"
            << "Check and review"
            << "Check and review the billing server logs ever"
            << QStringList{"Audit", "Check and review the billing server logs ever"} << true;
    }
    void historyFollowsTheCorrection()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, item);
        QFETCH(QString, replacement);
        QFETCH(QString, cell);
        QFETCH(QStringList, list);
        QFETCH(bool, appended);
        WalkRun run({QStringLiteral("Audit trail"), item}, names);
        run.dialog.answers = {change(replacement)};
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        QCOMPARE(run.dialog.asked.size(), 1);
        QVERIFY(run.dialog.asked.first().startsWith(QStringLiteral("2:")));
        QCOMPARE(run.grid.items[2], cell);
        QCOMPARE(run.history.listOrder(), list);
        QCOMPARE(run.history.names(), list);
        QCOMPARE(run.state.ToDoNames.mid(1, list.size()), list);
        QCOMPARE(run.state.ToDoNames.at(list.size() + 1), QString());
        QCOMPARE(run.tmp.bytes(HistoryFile), listBytes(list));
        QCOMPARE(run.grid.historyChanges, QList<bool>{appended});
        QCOMPARE(run.state.SpellCount, 2);
        QCOMPARE(run.state.DirtyFlag, 1);
    }

    // A correction to a name already kept, when no history name was the misspelled one:
    // nothing to take out, so the file is left as it was (in its own order).
    void keptNameAndNothingRemovedLeavesTheFile()
    {
        WalkRun run({"Reviw logs"}, {"Train staff", "Review logs", "Audit"});
        run.dialog.answers = {change(QStringLiteral("Review"))};
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        QCOMPARE(run.tmp.bytes(HistoryFile), listBytes({"Train staff", "Review logs", "Audit"}));
        QCOMPARE(run.history.names(), (QStringList{"Audit", "Review logs", "Train staff"}));
    }

    // The history file cannot be written: the user is told, the list holds the
    // corrected history and the file keeps its old bytes.
    void failedHistoryRewriteIsReported_data()
    {
        QTest::addColumn<QString>("names");
        QTest::newRow("corrected name added") << "reveiw logs";
        QTest::newRow("corrected name already kept") << "reveiw logs|Review logs";
    }
    void failedHistoryRewriteIsReported()
    {
        QFETCH(QString, names);
        WalkRun run({"Reveiw logs"}, names.split(u'|'));
        const QByteArray before = run.tmp.bytes(HistoryFile);
        run.tmp.folder().setWriteFault([](const QString& name) { return name == HistoryFile; });
        run.dialog.answers = {change(QStringLiteral("Review"))};
        run.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("File Save Command"), HistoryFile);
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        QCOMPARE(run.tmp.bytes(HistoryFile), before);
        QCOMPARE(run.history.listOrder(), QStringList{"Review logs"});
    }

    // Cancel in the dialog of row 5: the correction made before it is written, cut and
    // recorded; the walk ends after row 5.
    void cancelAtRow5KeepsItsCorrection()
    {
        WalkRun run({"Audit logs", "Qzx tapes", "Train staff", "Backup tapes", "Chk the billing server zzq",
                     "Audit trail", "Wrng plan"});
        run.dialog.answers = {just(CorrectionAction::Ignore),
                              change(QStringLiteral("Check every month and review")),
                              just(CorrectionAction::Cancel)};
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        QCOMPARE(run.dialog.asked, (QStringList{"2:Qzx", "5:Chk", "5:zzq"}));
        QCOMPARE(run.grid.items[5], QStringLiteral("Check every month and review the billing serv"));
        QCOMPARE(run.grid.items[7], QStringLiteral("Wrng plan"));
        QCOMPARE(run.history.names(), QStringList{"Check every month and review the billing serv"});
        QCOMPARE(run.tmp.bytes(HistoryFile), listBytes({"Check every month and review the billing serv"}));
        // Three words shown and one corrected text.
        QCOMPARE(run.state.SpellCount, 4);
        QCOMPARE(run.hinfo.ScratchNumber, 0.0);
        QCOMPARE(run.grid.editableSettings, (QList<int>{0, 1, 0, 0, 0, 1, 1, 0, 2}));
        QCOMPARE(run.grid.current, 5);
    }

    // Change All at row 3: the later rows are rewritten with the whole change list, the
    // walk starts again at row 1, and the corrected text of row 3 lands in row 3 in
    // whichever order the checker reports the end of the text.
    void changeAllRewritesLaterRowsAndRestarts_data()
    {
        QTest::addColumn<bool>("textCheckedLast");
        QTest::newRow("corrected text reported first") << false;
        QTest::newRow("corrected text reported last") << true;
    }
    void changeAllRewritesLaterRowsAndRestarts()
    {
        QFETCH(bool, textCheckedLast);
        WalkRun run({"Zzq plan", "Audit logs", "Reviw the logs", "reviw backup tapes",
                     "Quarterly REVIW of access", "reviw reviw", "", "   ", "  Teh plan  "});
        run.textCheckedLast = textCheckedLast;
        run.grid.items[500] = QStringLiteral("Reviw tapes");
        run.checker->AddAutoCorrect(QStringLiteral("teh"), QStringLiteral("the"));
        run.dialog.answers = {just(CorrectionAction::Ignore), changeAll(QStringLiteral("Review")),
                              just(CorrectionAction::Ignore)};
        run.run(EndOrCancel);
        QCOMPARE(run.problems(), QString());
        // Row 1 asked again after the restart; the rewritten rows ask nothing.
        QCOMPARE(run.dialog.asked, (QStringList{"1:Zzq", "3:Reviw", "1:Zzq"}));
        QCOMPARE(run.grid.items.mid(1, 9),
                 (QStringList{"Zzq plan", "Audit logs", "Review the logs", "review backup tapes",
                              "Quarterly Review of access", "review review", "", "   ", "The plan"}));
        QCOMPARE(run.grid.items[500], QStringLiteral("Review tapes"));
        QCOMPARE(run.state.ChangeAllPending, 0);
        QCOMPARE(run.hinfo.ScratchNumber, 0.0);
        QCOMPARE(run.history.names(), QStringList{"Review the logs"});
        // The closing mark joined the change list after the user's pair.
        QCOMPARE(run.checker->ChangeListWord(1), QStringLiteral("REVIW"));
        QCOMPARE(run.checker->ChangeListWord(2), QStringLiteral("THEEND1"));
    }

    // One pair applied to an item as a Change All rewrites it.
    void applyChange_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("capital first letter") << "Teh plan"
                                              << "TEH"
                                              << "the"
                                              << "The plan";
        QTest::newRow("small word, the rest kept") << "review teh PLAN"
                                                   << "TEH"
                                                   << "the"
                                                   << "review the PLAN";
        QTest::newRow("both sharing a blank") << "teh teh"
                                              << "TEH"
                                              << "the"
                                              << "the the";
        QTest::newRow("comma breaks the blank") << "teh, plan"
                                                << "TEH"
                                                << "the"
                                                << "teh, plan";
        QTest::newRow("word in capitals") << "TEH PLAN"
                                          << "TEH"
                                          << "the"
                                          << "The PLAN";
        QTest::newRow("replacement written small") << "a teh"
                                                   << "TEH"
                                                   << "THE"
                                                   << "a the";
        QTest::newRow("replacement holding the word ends") << "so i think i can"
                                                           << "I"
                                                           << "I"
                                                           << "so i think i can";
        QTest::newRow("replacement holding the word, capital") << "I think I can"
                                                               << "I"
                                                               << "I"
                                                               << "I think I can";
        QTest::newRow("longer replacement") << "alot of logs"
                                            << "ALOT"
                                            << "a lot"
                                            << "a lot of logs";
        QTest::newRow("two-word pair") << "Their are logs"
                                       << "THEIR ARE"
                                       << "there are"
                                       << "There are logs";
        QTest::newRow("outer blanks dropped") << "  review plan "
                                              << "TEH"
                                              << "the"
                                              << "review plan";
        QTest::newRow("cut to 45") << "teh " + QString(44, u'x') << "TEH"
                                   << "the"
                                   << "the " + QString(41, u'x');
        QTest::newRow("blank item left alone") << "   "
                                               << "TEH"
                                               << "the"
                                               << "   ";
        QTest::newRow("empty item left alone") << ""
                                               << "TEH"
                                               << "the"
                                               << "";
        QTest::newRow("a sign before the word") << "#teh plan"
                                                << "TEH"
                                                << "the"
                                                << "#teh plan";
    }
    void applyChange()
    {
        QFETCH(QString, item);
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(TimelineSpellCheck::applyChange(item, word, replacement), result);
    }

    // The checker's events outside a walk leave the grid and the counters alone, and a
    // walk started inside a running one does nothing.
    void eventsOutsideAWalkAndReentry()
    {
        WalkRun run({"Qzx tapes"});
        run.walk->wordFlagged();
        run.walk->dialogAction(1);
        run.walk->checkEnded(-1);
        QCOMPARE(run.state.SpellCount, 0);
        QCOMPARE(run.state.ChangeAllPending, 0);
        QCOMPARE(run.hinfo.ScratchNumber, 0.0);

        int nested = 0;
        QObject::connect(run.checker.get(), &SpellChecker::WordFlagged, [&] {
            run.walk->run(*run.checker);
            ++nested;
        });
        run.dialog.answers = {just(CorrectionAction::Ignore)};
        run.run(EndOrCancel);
        QCOMPARE(nested, 1);
        QCOMPARE(run.problems(), QString());
    }
};

QTEST_GUILESS_MAIN(TestTimelineSpell)
#include "tst_timelinespell.moc"
