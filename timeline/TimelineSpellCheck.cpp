#include "TimelineSpellCheck.h"

#include "ToDoHistory.h"
#include "common/ActionAreaState.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Seams.h"
#include "spelling/SpellChecker.h"

#include <QCoreApplication>

namespace {

constexpr int Corrected = 99;
constexpr int EndAfterThisRow = 501;
const QString EndOfChanges = QStringLiteral("TheEnd1");

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString withoutBlanks(const QString& text)
{
    const QString right = withoutTrailingBlanks(text);
    qsizetype start = 0;
    while (start < right.size() && right.at(start) == u' ')
        ++start;
    return right.mid(start);
}

} // namespace

TimelineSpellCheck::TimelineSpellCheck(SpellCheckGrid& grid, ToDoHistory& history,
                                       const ProgramFolder& folder, ActionAreaState& state, Hinfo1& hinfo,
                                       PromptService& prompts)
    : m_grid(grid), m_history(history), m_folder(folder), m_state(state), m_hinfo(hinfo), m_prompts(prompts)
{
}

void TimelineSpellCheck::run(SpellChecker& checker)
{
    if (m_checker)
        return;
    m_checker = &checker;
    m_state.SpellCount = 0;
    for (m_hinfo.ScratchNumber = 1; m_hinfo.ScratchNumber <= LastRow; m_hinfo.ScratchNumber += 1) {
        const int row = int(m_hinfo.ScratchNumber);
        m_row = row;
        m_state.SpellChanged = 0;
        checker.CheckMode = SpellChecker::GridCellMode;
        m_grid.makeCurrent(row);
        checker.setSpellText(QString());
        const QString previous = m_grid.item(row);
        checker.setSpellText(previous);
        BusyCursorOn();
        // The events run inside: they may write the row's item, rewrite the later rows
        // and move the counter.
        checker.CheckNow();
        // The row in hand, also when a Change All left another row current.
        m_grid.makeCurrent(row);
        const QString text = m_grid.item(row);
        if (text.size() > ItemLimit)
            m_grid.setItem(row, text.left(ItemLimit));
        if (m_state.SpellChanged == Corrected)
            updateHistory(previous, m_grid.item(row));
        m_grid.setEditable(0);
    }
    m_checker = nullptr;
    m_row = 0;
    m_hinfo.ScratchNumber = 0;
    m_grid.setEditable(2);
    BusyCursorOff();
    m_prompts.inform(
        QStringLiteral("Spell Check"),
        m_state.SpellCount != 0
            ? QStringLiteral("Spell Check has been canceled or has reached the end of your entries")
            : QStringLiteral("Spell Check did not change or did not find any misspelled words!"));
}

void TimelineSpellCheck::wordFlagged()
{
    if (!m_checker)
        return;
    m_grid.showRow(m_row);
    m_grid.setEditable(1);
    m_state.SpellCount += 1;
}

void TimelineSpellCheck::textChecked()
{
    if (!m_checker || m_checker->ChangeCount <= 0)
        return;
    // Into the row handed over, whatever cell is current by now.
    m_grid.setItem(m_row, m_checker->SpellText());
    m_state.SpellChanged = Corrected;
    m_state.SpellCount += 1;
    m_state.DirtyFlag = 1;
}

void TimelineSpellCheck::dialogAction(int code)
{
    if (m_checker && code == SpellChecker::ChangeAllCode)
        m_state.ChangeAllPending = 1;
}

void TimelineSpellCheck::checkEnded(int status)
{
    if (!m_checker)
        return;
    if (status == SpellChecker::CancelledStatus && m_state.ChangeAllPending == 0)
        m_hinfo.ScratchNumber = EndAfterThisRow;
    if (m_state.ChangeAllPending == 1)
        applyChangeList();
}

void TimelineSpellCheck::applyChangeList()
{
    SpellChecker& checker = *m_checker;
    checker.AddAutoCorrect(EndOfChanges, EndOfChanges);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The later rows are rewritten pair by pair in memory and written back once: the
    // cells only ever see their final text.
    const int first = qMax(1, int(m_hinfo.ScratchNumber) + 1);
    QStringList items;
    for (int r = first; r <= LastRow; ++r)
        items.append(m_grid.item(r));
    const QStringList before = items;
    for (int k = 0; k < checker.changeListCount(); ++k) {
        const QString word = checker.ChangeListWord(k).trimmed();
        // The first closing mark ends the list: the pairs after it came with a later
        // Change All, and the check of the rows corrects them as it goes.
        if (word == EndOfChanges.toUpper())
            break;
        const QString replacement = checker.ChangeListReplacement(k);
        for (QString& item : items)
            item = applyChange(item, word, replacement);
    }
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i) != before.at(i))
            m_grid.setItem(first + i, items.at(i));
    }
    m_state.ChangeAllPending = 0;
    m_hinfo.ScratchNumber = 0;
}

QString TimelineSpellCheck::applyChange(const QString& item, const QString& word, const QString& replacement)
{
    QString t = u' ' + item + u' ';
    if (withoutBlanks(t).isEmpty())
        return item;
    const QString from = u' ' + word + u' ';
    const QString to = u' ' + replacement + u' ';
    const QString capitalised = u' ' + to.mid(1, 1).toUpper() + to.mid(2).toLower();
    const QString small = to.toLower();
    qsizetype at = t.indexOf(from, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const QChar initial = t.at(at + 1);
        const QString& with = initial == initial.toUpper() ? capitalised : small;
        t.replace(at, from.size(), with);
        // On from the blank that closes the replacement: a replacement that holds the
        // word is not replaced again, and a word sharing that blank is still found.
        at = t.indexOf(from, at + with.size() - 1, Qt::CaseInsensitive);
    }
    return withoutBlanks(t).left(ItemLimit);
}

void TimelineSpellCheck::updateHistory(const QString& previous, const QString& corrected)
{
    const bool removed = m_history.removeListed(previous);
    m_state.ToDoNames = m_history.toSlots();
    // An empty item counts as present: the empty slots take part in the comparison.
    if (withoutTrailingBlanks(corrected).isEmpty() || m_history.isPresent(corrected)) {
        // The file still held the misspelled name: it is written again so that the name
        // does not come back at the next load.
        if (removed)
            rewriteHistory();
        m_grid.historyChanged(false);
        return;
    }
    // A full history takes no more names; the list and file are written all the same.
    m_history.append(corrected);
    m_state.ToDoNames = m_history.toSlots();
    rewriteHistory();
    m_grid.historyChanged(true);
    m_state.DirtyFlag = 1;
}

void TimelineSpellCheck::rewriteHistory()
{
    const WriteResult result = m_history.save(m_folder);
    if (!result.ok())
        m_prompts.error(QStringLiteral("File Save Command"), result.message());
}
