// The timeline's entry row: the entry box, the item history in its drop-down list, and
// the history step of an edit in the grid.

#include "WorkArea1.h"

#include "TimelineGridCells.h"
#include "common/Helpers.h"
#include "platform/entry/DropDownCombo.h"
#include "platform/entry/ListFieldGuard.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/threed/SSCommand.h"
#include "timeline/TimelineRules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The entry box's highlight: light yellow.
constexpr quint32 LightYellow = 12648447;

// Return and the keypad's Enter count alike, so the entry box and the history list treat either
// key as Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The event filters installed here send the box's and the list's focus, key and mouse events
// through timelineEvent, which is the only place their handlers are reached.
void WorkArea1::connectEntryHandlers()
{
    QLineEdit* box = Text1[0];
    connect(box, &QLineEdit::textChanged, this, &WorkArea1::Text1_Change);
    // Characters the guard refuses are reported through refuseCharacter, the same warning the
    // grid's edit guard gives.
    new ListFieldGuard(box, [this](QChar c) { refuseCharacter(c); });
    box->installEventFilter(this);
    connect(Combo2, &DropDownCombo::Click, this, &WorkArea1::Combo2_Click);
    connect(Combo2, &DropDownCombo::DropDown, this, &WorkArea1::Combo2_DropDown);
    Combo2->installEventFilter(this);
}

// Only the two key-press handlers can consume an event: their true return stops the key from
// reaching the widget, and every other branch lets the event through.
bool WorkArea1::timelineEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Text1[0]) {
        if (type == QEvent::FocusIn)
            Text1_GotFocus();
        else if (type == QEvent::KeyPress)
            return Text1_KeyDown(static_cast<QKeyEvent*>(event));
        else if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            Text1_KeyUp();
        else if (type == QEvent::MouseButtonRelease)
            Text1_Click();
        else if (type == QEvent::MouseButtonDblClick)
            Text1_DblClick();
        return false;
    }
    if (watched == Combo2) {
        if (type == QEvent::FocusIn)
            Combo2_GotFocus();
        else if (type == QEvent::KeyPress)
            return Combo2_KeyDown(static_cast<QKeyEvent*>(event));
        return false;
    }
    // The toolbar buttons got this filter in connectTimelineHandlers. Focus on any of them runs
    // SSCommand19_GotFocus, which turns the 999 no-row-chosen state into row 0.
    if (type == QEvent::FocusIn && std::find(SSCommand19.begin(), SSCommand19.end(), watched) != SSCommand19.end())
        SSCommand19_GotFocus();
    return false;
}

// ---- The history

void WorkArea1::LoadToDoNames()
{
    m_history.load(m_folder);
    m_state.ToDoNames = m_history.toSlots();
    Combo2->setNames(m_history.listOrder());
    Text1[0]->clear();
}

// Called after each change to m_history by AddToDoName and DeleteToDoName, so the slots, the
// drop-down list and the file move together.
void WorkArea1::rewriteToDoNames()
{
    // The list follows the names whether or not the file takes them.
    m_state.ToDoNames = m_history.toSlots();
    Combo2->setNames(m_history.listOrder());
    const WriteResult result = m_history.save(m_folder);
    if (!result.ok())
        m_seams.prompts->error(QStringLiteral("File Save Command"), result.message());
}

void WorkArea1::AddToDoName(const QString& name)
{
    // A full history takes no more names; the box is emptied all the same.
    m_history.append(name);
    rewriteToDoNames();
    Text1[0]->clear();
}

// Both history buttons are disabled first, so they end disabled whether the name is added or
// refused, or the box is empty.
void WorkArea1::CheckToDoName()
{
    SSCommand19[1]->setEnabled(false);
    SSCommand19[2]->setEnabled(false);
    const QString text = Text1[0]->text();
    if (text.isEmpty())
        return;
    if (!m_history.takesName(text)) {
        m_state.ToDoTemp = 0;
        return;
    }
    AddToDoName(text);
}

// An empty history returns at once and leaves the box and the buttons alone; otherwise the box is
// cleared whatever remove found.
void WorkArea1::DeleteToDoName()
{
    if (m_history.count() == 0)
        return;
    m_history.remove(Text1[0]->text());
    Text1[0]->clear();
    rewriteToDoNames();
    SSCommand19[1]->setEnabled(false);
    SSCommand19[2]->setEnabled(false);
}

void WorkArea1::AddToDoItem()
{
    const QString text = Text1[0]->text();
    if (TimelineRules::isBlank(text))
        return;
    VSGd2->setCol(1);
    // A row of 0 or less places nothing, yet the grid still leaves edit mode and focus still
    // returns to the first toolbar button.
    const int row = TimelineRules::rowForNewItem(TimelineGridCells(*VSGd2));
    if (row > 0) {
        VSGd2->setRow(row);
        VSGd2->setText(text);
        CheckToDoName();
        Text1[0]->clear();
        m_state.DirtyFlag = 1;
    }
    VSGd2->setEditable(0);
    SSCommand19[0]->setFocus();
}

void WorkArea1::VSGd2_AfterEdit(int row, int col)
{
    // The edited cell stays current and in view.
    VSGd2->setRow(row);
    VSGd2->setCol(col);
    VSGd2->showCell(row, col);
    SSCommand19[1]->setEnabled(false);
    SSCommand19[2]->setEnabled(false);
    const QString text = VSGd2->text();
    // Only a non-blank item cell feeds the history; an edited date cell returns here still
    // editable, with the box untouched.
    if (VSGd2->col() != 1 || text.trimmed().isEmpty())
        return;
    if (!m_history.isPresent(text))
        AddToDoName(text);
    // Only a changed cell is unsaved, and its change has marked it so already: an editor
    // opened and put away as it was changes nothing.
    VSGd2->setEditable(0);
    Text1[0]->clear();
}

// ---- The entry box

void WorkArea1::highlightEntry()
{
    QPalette palette = Text1[0]->palette();
    palette.setColor(QPalette::Base, colorFromValue(LightYellow));
    Text1[0]->setPalette(palette);
}

void WorkArea1::restoreEntryColour()
{
    QPalette palette = Text1[0]->palette();
    // The normal background is read from Text2 each time rather than stored, so this and
    // highlightEntry can alternate freely.
    palette.setColor(QPalette::Base, Text2->palette().color(QPalette::Base));
    Text1[0]->setPalette(palette);
}

void WorkArea1::Text1_Change()
{
    // Button 2, which runs AddToDoItem, is enabled exactly while the box holds non-blank text.
    SSCommand19[2]->setEnabled(!TimelineRules::isBlank(Text1[0]->text()));
}

void WorkArea1::Text1_GotFocus()
{
    HideDatePicker();
    highlightEntry();
}

void WorkArea1::Text1_Click()
{
    VSGd2->setEditable(0);
    VSGd2->setCol(1);
}

void WorkArea1::Text1_DblClick()
{
    if (!TimelineRules::isBlank(Text1[0]->text()))
        SSCommand19_Click(2);
}

bool WorkArea1::Text1_KeyDown(QKeyEvent* key)
{
    const int code = key->key();
    // Delete and Insert act on the grid only while button 3 is enabled. They still reach the box
    // afterwards, since only Enter returns true.
    if ((code == Qt::Key_Delete || code == Qt::Key_Insert) && SSCommand19[3]->isEnabled()) {
        if (code == Qt::Key_Delete)
            mODel_Click();
        else
            mOIn_Click();
    }
    if (isEnter(code)) {
        // Only an item cell takes the entry: a date cell keeps its date.
        const QString text = Text1[0]->text();
        if (!text.isEmpty() && VSGd2->editable() == 1 && VSGd2->col() == 1) {
            VSGd2->setText(TimelineRules::itemFromEntry(text));
            m_state.DirtyFlag = 1;
            CheckToDoName();
        }
        // The box never takes the Enter character.
        return true;
    }
    // The list gets the box's text before this key is applied, so it shows the text as it was one
    // key earlier; Text1_KeyUp may then replace it with a completion.
    Combo2->setText(Text1[0]->text());
    // A typed double quote is flagged here and stripped on key release, with the cursor moved to
    // the end: typing ab" leaves ab with the cursor at 2.
    if (key->text() == QLatin1String("\""))
        m_state.EntryKeyPressed = 1;
    return false;
}

void WorkArea1::Text1_KeyUp()
{
    QLineEdit* box = Text1[0];
    if (m_state.EntryKeyPressed == 1) {
        m_state.EntryKeyPressed = 0;
        QString text = box->text();
        text.remove(u'"');
        box->setText(text);
        box->setCursorPosition(int(text.size()));
    }
    if (TimelineRules::isBlank(box->text()))
        return;
    // A null completion leaves the list showing what Text1_KeyDown put there; an empty but
    // non-null one is still written.
    const QString name = m_history.completion(box->text());
    if (!name.isNull())
        Combo2->setText(name);
}

// ---- The history list

void WorkArea1::Combo2_Click()
{
    const QString name = Combo2->text();
    if (name.isEmpty())
        return;
    // With an item cell open for editing, the picked name goes straight into the cell. Otherwise
    // it lands in the highlighted box, and both history buttons are enabled to add or delete it.
    if (VSGd2->editable() == 1 && VSGd2->col() == 1) {
        VSGd2->setText(name);
        VSGd2->setEditable(0);
        SSCommand19[0]->setFocus();
        m_state.DirtyFlag = 1;
        return;
    }
    Text1[0]->setText(name);
    highlightEntry();
    Combo2->setText(QString());
    SSCommand19[1]->setEnabled(true);
    SSCommand19[2]->setEnabled(true);
}

void WorkArea1::Combo2_DropDown()
{
    HideDatePicker();
    SSCommand19[1]->setEnabled(false);
}

void WorkArea1::Combo2_GotFocus()
{
    // Focusing the list from a date cell moves the grid to the item column and out of edit mode,
    // so a later pick goes to the entry box, never into a date cell.
    if (VSGd2->col() >= 2) {
        VSGd2->setEditable(0);
        VSGd2->setCol(1);
    }
    SSCommand19[1]->setEnabled(false);
}

bool WorkArea1::Combo2_KeyDown(QKeyEvent* key)
{
    // Enter copies the list's text into the box and offers it to the history through
    // CheckToDoName.
    if (!isEnter(key->key()))
        return false;
    Text1[0]->setText(Combo2->text());
    CheckToDoName();
    // The list takes Enter no further: it would choose the name just added.
    return true;
}
