/*
 * Keeps the history as the slot list m_names and its copy m_sorted, which sort() rebuilds after
 * load, append and a successful remove, so list order follows the slots. removeListed works the
 * other way round: it edits the sorted copy and makes it the slot list. The helpers treat only the
 * space character as a blank.
 */
#include "ToDoHistory.h"

#include "common/QuotedListFile.h"
#include "common/TextOrder.h"

#include <algorithm>

namespace {

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString withoutBlanks(const QString& text)
{
    return withoutLeadingBlanks(withoutTrailingBlanks(text));
}

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

void ToDoHistory::load(const ProgramFolder& folder)
{
    m_names.clear();
    const QStringList items = QuotedListFile::read(folder, FileName);
    for (const QString& item : items) {
        // The cap is checked before each append, so at most 1000 names are kept and the later
        // items are dropped.
        if (m_names.size() >= MaxNames)
            break;
        // An item of blanks only becomes an empty name and still takes a slot.
        m_names.append(withoutBlanks(item));
    }
    sort();
}

bool ToDoHistory::isPresent(const QString& text) const
{
    // Leading blanks still count here: " Milk" is not present when the history holds "Milk", while
    // "milk  " is.
    const QString wanted = withoutTrailingBlanks(text);
    return std::any_of(m_names.begin(), m_names.end(), [&wanted](const QString& name) {
        return sameIgnoringCase(withoutTrailingBlanks(name), wanted);
    });
}

bool ToDoHistory::append(const QString& text)
{
    if (m_names.size() == 1 && m_names.first().isEmpty()) {
        m_names.first() = text;
    } else if (m_names.size() >= MaxNames) {
        return false;
    } else {
        m_names.append(text);
    }
    sort();
    return true;
}

bool ToDoHistory::remove(const QString& text)
{
    const QString wanted = withoutBlanks(text);
    for (qsizetype k = 0; k < m_names.size(); ++k) {
        if (!sameIgnoringCase(withoutBlanks(m_names.at(k)), wanted))
            continue;
        if (m_names.size() == 1)
            m_names.first().clear();
        else
            m_names.removeAt(k);
        sort();
        return true;
    }
    return false;
}

bool ToDoHistory::removeListed(const QString& text)
{
    const QString wanted = withoutTrailingBlanks(text);
    const auto found = std::find_if(m_sorted.begin(), m_sorted.end(), [&wanted](const QString& name) {
        return sameIgnoringCase(withoutTrailingBlanks(name), wanted);
    });
    const bool removed = found != m_sorted.end();
    if (removed)
        m_sorted.erase(found);
    // Runs whether or not a name matched, so the slots always end up in list order.
    m_names = m_sorted;
    return removed;
}

bool ToDoHistory::takesName(const QString& text) const
{
    return !withoutLeadingBlanks(text).isEmpty() && !isPresent(text);
}

QString ToDoHistory::completion(const QString& typed) const
{
    const QString prefix = withoutLeadingBlanks(typed);
    if (prefix.isEmpty())
        return {};
    for (const QString& name : m_sorted) {
        // Names are compared as stored, in list order, and the prefix keeps its trailing blanks:
        // "ab " matches "ab cd" but not "abc".
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

WriteResult ToDoHistory::save(const ProgramFolder& folder) const
{
    // Works on a copy: the names in memory keep their quotes and line breaks, while a name like
    // say "hi" is written as say hi.
    QStringList items = m_names;
    for (QString& item : items) {
        item.remove(u'"');
        item.replace(u'\r', u' ');
        item.replace(u'\n', u' ');
    }
    return QuotedListFile::write(folder, FileName, items);
}

QStringList ToDoHistory::toSlots() const
{
    // 1001 empty strings; the name at index k goes to slot k + 1, so slot 0 stays empty.
    QStringList all(MaxNames + 1, QString());
    for (qsizetype k = 0; k < m_names.size(); ++k)
        all[k + 1] = m_names.at(k);
    return all;
}

void ToDoHistory::sort()
{
    m_sorted = m_names;
    // The stable sort keeps names that compare equal in their slot order.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), TextOrder::less);
}
