/*
 * Wraps an editable QComboBox so the screen owns its text. The list is refilled without touching
 * the text, and on opening, the entry that matches the text becomes current before the list shows.
 */
#include "DropDownCombo.h"

#include <QLineEdit>

DropDownCombo::DropDownCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The text is the screen's to set; typing into it adds nothing to the list and
    // completes nothing.
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
}

void DropDownCombo::setText(const QString& text)
{
    setEditText(text);
}

void DropDownCombo::setNames(const QStringList& names)
{
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(names);
    // With signals blocked, refilling reports no index or text change; index -1 leaves no entry
    // selected, and the saved text replaces whatever clear() left.
    setCurrentIndex(-1);
    setEditText(text);
}

QStringList DropDownCombo::names() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(itemText(i));
    return out;
}

void DropDownCombo::showPopup()
{
    emit DropDown();
    const QString text = currentText();
    // Only an exact, case-sensitive match is selected; empty text or no match selects nothing, and
    // the typed text is put back either way.
    const int match = text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(match);
        setEditText(text);
    }
    QComboBox::showPopup();
}
