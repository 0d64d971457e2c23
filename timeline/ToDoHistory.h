#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"

#include <QStringList>

// The item history: the names the user has entered as to-do items, kept in TODONAME.FIL
// (a list file, one name an item, rewritten whole) and offered in the entry row's list.
//
// The names are the slots 1 to n in the order they were added; the list shows them
// sorted. Three comparisons, each for its own use: presence (trailing blanks ignored,
// case ignored), deletion (leading and trailing blanks ignored, case ignored) and
// completion (a prefix, case ignored, of the typed text without its leading blanks).
class ToDoHistory
{
public:
    static inline const QString FileName = QStringLiteral("TODONAME.FIL");
    static constexpr int MaxNames = 1000;

    // Reads the file afresh: each item stripped of leading and trailing blanks, an empty
    // item kept as a name like any other, the items after the 1000th left out. A missing
    // or unreadable file gives an empty history.
    void load(const ProgramFolder& folder);

    // Slots 1 to n.
    const QStringList& names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    // The names in the list's order: by character codes, case ignored.
    const QStringList& listOrder() const { return m_sorted; }

    // Whether the text stands in the history under the presence rule.
    bool isPresent(const QString& text) const;
    // Appends the text as it stands. A history that holds one empty name (left by
    // deleting the last one) gives that slot to the new name. False, and nothing
    // stored, when the history already holds 1000 names.
    bool append(const QString& text);
    // Removes the first name equal to the text under the deletion rule; the only name
    // left becomes empty instead of going. False when no name matches.
    bool remove(const QString& text);
    // What a spelling correction does to the history before it adds the corrected name:
    // the first name in list order equal to the text under the presence rule goes (the
    // last one too: no empty name is left in its place), and the slots take the list's
    // order. False when no name matched; the slots are reordered all the same.
    bool removeListed(const QString& text);
    // Whether the entry row adds the text as a new name: it is not blanks only and not
    // present already.
    bool takesName(const QString& text) const;
    // The first name in list order that starts with the typed text (its leading blanks
    // dropped), case ignored; a null string when the typed text is empty or nothing
    // matches.
    QString completion(const QString& typed) const;

    // Rewrites the file whole from the slots. A failed write leaves the old file as it
    // was. The file cannot hold a double quote or a line break: the fields that feed
    // the history keep them out, and what came in another way loses them here.
    WriteResult save(const ProgramFolder& folder) const;

    // The 1001 slots as the Action Area keeps them: slot 0 and the slots after n empty.
    QStringList toSlots() const;

private:
    void sort();

    QStringList m_names;
    QStringList m_sorted;
};
