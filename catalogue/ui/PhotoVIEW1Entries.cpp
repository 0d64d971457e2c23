// The catalogue screen's modes, its Title and Date fields, the list and the commands on
// entries; the entries' rules and files are CatalogueEntries'.

#include "PhotoVIEW1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/pictures/ImageControl.h"

namespace {

// The title of DocImageMode 0; Command4_Click also copies whichever title is set into the status
// text.
const QString EntryCaption =
    QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen");
const QString ViewCaption =
    QStringLiteral("Company Data - Company Agreements/Docs - Document Image View Screen");
// Command4 carries this caption while the Entry Screen is up, and Command4_Click compares against
// it to learn which way to switch.
const QString ToViewCaption = QStringLiteral("&View Screen");
const QString ToEntryCaption = QStringLiteral("E&ntry Screen");
// Light yellow marks the field being typed into.
constexpr quint32 FieldFocusColor = 0x00FFFF;

} // namespace

// The third value is true while the "No Image Currently Loaded" label is showing, so the save
// operations learn whether a picture is loaded.
EntryFields PhotoVIEW1::fields() const
{
    return {Text1[0]->text(), Text1[1]->text(), !Label16->isHidden()};
}

// Both tests are needed: Make Modifications enables Command1[5] before any key is typed, so
// EntryModified stays 0 until the first key in Text1_KeyDown.
bool PhotoVIEW1::hasUnsavedEntry() const
{
    return Command1[5]->isEnabled() && state().EntryModified == 1;
}

// Read-only rather than disabled: locked fields still take the focus and keys, which Text1_KeyDown
// counts and Text1_Click answers with a hint.
void PhotoVIEW1::setFieldsLocked(bool locked)
{
    for (QLineEdit* field : Text1)
        field->setReadOnly(locked);
}

void PhotoVIEW1::setFieldBackColor(int index, quint32 value)
{
    // Kept so Text1_LostFocus can tell which field still wears the focus colour.
    m_fieldBack[index] = value;
    QPalette colours = Text1[index]->palette();
    // A system colour comes from Text3, which keeps the theme's own.
    const QColor colour = colorFromValue(value, Text3->palette());
    // Both the Active and Inactive groups are set so the colour holds when the window loses the
    // focus.
    colours.setColor(QPalette::Active, QPalette::Base, colour);
    colours.setColor(QPalette::Inactive, QPalette::Base, colour);
    Text1[index]->setPalette(colours);
}

void PhotoVIEW1::showEntryCount()
{
    // With three lines in List1 this reads " 3 - Entries ".
    Label5->setText(QStringLiteral(" %1 - Entries ").arg(List1->count()));
}

// ---------------------------------------------------------------- modes

void PhotoVIEW1::SetScreenMode()
{
    // A nonzero mode is the View Screen; only that mode reloads the list, the Entry Screen just
    // hides it.
    if (HINFO1().DocImageMode != 0) {
        setWindowTitle(ViewCaption);
        ShowViewControls();
        LoadEntryList();
        return;
    }
    setWindowTitle(EntryCaption);
    ShowEntryControls();
}

void PhotoVIEW1::ShowEntryControls()
{
    Command1[2]->hide();
    Command1[3]->hide();
    // Command1[4] stays disabled until the first key typed into a field enables it.
    Command1[4]->setCaption(QStringLiteral("&Clear Current Data"));
    Command1[4]->setEnabled(false);
    Command1[5]->setCaption(QStringLiteral("&Save && New Screen"));
    List1->hide();
    Panel3D1[4]->hide();
    for (QAction* item : {mOClr, mONS}) {
        item->setVisible(true);
        item->setEnabled(false);
    }
    mOVS->setVisible(true);
    mOES->setVisible(false);
    for (QAction* item : {mOS, mOPrt, mODel})
        item->setVisible(false);
    // The first key typed on the Entry Screen enables mOM again.
    mOM->setEnabled(false);
}

void PhotoVIEW1::ShowViewControls()
{
    Command1[0]->show();
    // The two empty captions pad the array so captions[i] matches Command1[i].
    const QString captions[] = {{},
                                {},
                                QStringLiteral("Delete &File"),
                                QStringLiteral("&Print Options"),
                                QStringLiteral("&Make Modifications"),
                                QStringLiteral("&Save Modifications")};
    // All four start disabled; ReadEntry enables 2 to 4 once an entry is read, and a failed read
    // or a delete calls this again to disable them.
    for (int i = 2; i <= 5; ++i) {
        Command1[i]->setCaption(captions[i]);
        Command1[i]->show();
        Command1[i]->setEnabled(false);
    }
    List1->show();
    Panel3D1[4]->show();
    Panel3D1[4]->setCaption(QString());
    for (QAction* item : {mOClr, mONS, mOVS})
        item->setVisible(false);
    mOES->setVisible(true);
    for (QAction* item : {mOS, mOPrt, mODel, mEMod1}) {
        item->setVisible(true);
        item->setEnabled(false);
    }
}

// The Exit button is left as it is.
void PhotoVIEW1::DisableEditCommands()
{
    Command1[4]->setEnabled(false);
    mOM->setEnabled(false);
    Command1[5]->setEnabled(false);
    mOClr->setEnabled(false);
    mONS->setEnabled(false);
}

void PhotoVIEW1::FocusExitButton()
{
    // Enabled first because a disabled button cannot take the focus.
    Command1[0]->setEnabled(true);
    Command1[0]->setFocus();
}

void PhotoVIEW1::ReportEmptyCatalogue()
{
    // Without a prompts seam nothing is shown and the caller carries on.
    if (m_seams.prompts)
        m_seams.prompts->inform(
            QStringLiteral("View Data"),
            QStringLiteral("There are currently no files to view,\nuse entry screen to input data."));
}

void PhotoVIEW1::Command4_Click()
{
    Hinfo1& hinfo = HINFO1();
    CatalogueState& st = m_entries.state();
    if (!SSPanel4->isHidden())
        HideEnlarged(false);
    letPendingEventsRun();
    // Only an unsaved change asks the question; AskSaveEntry returning false leaves the mode
    // unchanged.
    if (st.EntryModified == 1 && Command1[5]->isEnabled()) {
        // A refused or failed save keeps the entry on screen, as Cancel does.
        if (!m_entries.AskSaveEntry(fields())) {
            // When AskSaveEntry leaves ScratchNumber at 99 the Title field gets the focus back.
            if (hinfo.ScratchNumber == 99)
                Text1[0]->setFocus();
            return;
        }
    }
    showNoPicture();

    // Trace: on the Entry Screen the caption is ToViewCaption, so the View Screen loads; an empty
    // list keeps toEntryScreen true and falls through to restore the Entry Screen. From the View
    // Screen the first branch is skipped.
    bool toEntryScreen = true;
    if (Command4->caption() == ToViewCaption) {
        Command4->setCaption(ToEntryCaption);
        hinfo.DocImageMode = 1;
        // The load step sets the View Screen up and loads the list; an empty catalogue
        // has been reported there and goes back to the Entry Screen below.
        Form_Load();
        st.PicturePath = QStringLiteral("**");
        setFieldsLocked(true);
        Command3->setEnabled(false);
        toEntryScreen = List1->count() == 0;
    }
    if (toEntryScreen) {
        Command4->setCaption(ToViewCaption);
        st.PicturePath = QStringLiteral("**");
        setFieldsLocked(false);
        for (ImageControl* image : {Image3, Image4, Image5, Image6})
            image->clearPicture();
        hinfo.DocImageMode = 0;
        Form_Load();
        Command3->setEnabled(true);
        Text1[0]->setFocus();
    }
    setStatusText(windowTitle());
}

// ---------------------------------------------------------------- buttons and commands

void PhotoVIEW1::Command1_Click(int index)
{
    Hinfo1& hinfo = HINFO1();
    if (!SSPanel4->isHidden())
        HideEnlarged(false);
    switch (index) {
    case 0:
        hinfo.ScratchNumber = 0;
        Exit();
        break;
    case 2:
        DeleteEntry();
        break;
    case 3:
        // Every opening of Print Options starts from zero shifts and an 18-point font, with
        // SSCommand80[1] enabled again.
        TextShift1 = 0;
        TextShift2 = 0;
        TextShift4 = 0;
        hinfo.PrintFontSize = 18;
        SSPanel80->SSCommand80[1]->setEnabled(true);
        ShowCataloguePrintOptions();
        break;
    case 4:
        // The same button is Make Modifications on the View Screen and Clear Current Data on the
        // Entry Screen.
        if (hinfo.DocImageMode != 0) {
            MakeModifications();
            Command1[5]->setEnabled(true);
        } else {
            ClearCurrentData();
        }
        break;
    case 5:
        mOS_Click();
        break;
    default:
        break;
    }
}

void PhotoVIEW1::MakeModifications()
{
    Text1[0]->setFocus();
    setFieldsLocked(false);
    Command3->setEnabled(true);
}

void PhotoVIEW1::ClearCurrentData()
{
    // Nothing to clear: no question is asked.
    if (Text1[0]->text().isEmpty() && Text1[1]->text().isEmpty())
        return;
    // Without a prompts seam the answer counts as No and nothing is cleared.
    const PromptAnswer answer =
        m_seams.prompts ? m_seams.prompts->message(
                              {PromptIcon::Question, QStringLiteral("Clear Current Data"),
                               QStringLiteral("Do you really want to clear currently displayed data?"),
                               PromptButtons::YesNoCancel, 2})
                        : PromptAnswer::No;
    // The answer is kept in ScratchNumber as its integer value.
    HINFO1().ScratchNumber = int(answer);
    if (answer != PromptAnswer::Yes)
        return;
    DisableEditCommands();
    Text1[0]->clear();
    Text1[1]->clear();
    m_entries.state().ResetEntryState();
    Command1[0]->setFocus();
}

void PhotoVIEW1::Exit()
{
    if (hasUnsavedEntry()) {
        // A refused or failed save keeps the window open.
        if (!m_entries.AskSaveEntry(fields())) {
            if (HINFO1().ScratchNumber == 99)
                Text1[0]->setFocus();
            return;
        }
    }
    m_entries.state().ResetEntryState();
    // close() runs closeEvent, where Form_QueryUnload decides whether the window goes.
    close();
}

void PhotoVIEW1::mOS_Click()
{
    CatalogueState& st = m_entries.state();
    if (HINFO1().DocImageMode != 0) {
        // On the View Screen the save only writes when a key marked the entry; otherwise it just
        // clears the mark.
        if (st.EntryModified != 0) {
            QString listText;
            const auto outcome = m_entries.SaveEntryChanges(fields(), &listText);
            if (outcome != CatalogueEntries::Outcome::Saved) {
                // The changes stay on screen, still marked, for the user to mend.
                if (outcome == CatalogueEntries::Outcome::Refused)
                    Text1[0]->setFocus();
                return;
            }
            // The list text may have changed, so the old line is replaced at its sorted place and
            // the selection, with SelectedEntryIndex, follows it to its new row.
            selectListLine(replaceListLine(st.SelectedEntryIndex, listText));
            // The entry stays the one on show, so the next key marks it changed again.
            st.EntryJustPicked = 1;
        }
        st.EntryModified = 0;
        if (Command1[0]->isVisible())
            Command1[0]->setFocus();
        return;
    }

    // On the Entry Screen a successful save clears the fields and commands for the next entry; any
    // outcome but Saved returns, and only Refused moves the focus.
    const auto outcome = m_entries.SaveNewEntry(fields());
    if (outcome != CatalogueEntries::Outcome::Saved) {
        if (outcome == CatalogueEntries::Outcome::Refused)
            Text1[0]->setFocus();
        return;
    }
    st.ResetEntryState();
    Text1[0]->clear();
    Text1[1]->clear();
    DisableEditCommands();
    Text1[0]->setFocus();
    showNoPicture();
    st.PicturePath = QStringLiteral("**");
}

void PhotoVIEW1::DeleteEntry()
{
    CatalogueState& st = m_entries.state();
    // The last line is passed on so CatalogueEntries can treat it apart.
    const bool onlyLine = List1->count() == 1;
    const auto outcome = m_entries.DeleteEntry(Text1[0]->text(), onlyLine);
    BusyCursorOn();
    if (outcome == CatalogueEntries::DeleteOutcome::Deleted) {
        Text1[0]->clear();
        Text1[1]->clear();
        showNoPicture();
        ShowViewControls();
        // Nothing is on show any more: no key may mark the deleted entry for a save.
        st.ResetEntryState();
        setFieldsLocked(true);
        // The row comes from SelectedEntryIndex, which clearing the selection below does not
        // change.
        const int line = st.SelectedEntryIndex;
        // The selection is cleared and m_listUpdating set so removing the line moves no selection
        // onto a neighbour that would read as a click.
        selectListLine(-1);
        m_listUpdating = true;
        delete List1->takeItem(onlyLine ? 0 : line);
        m_listUpdating = false;
        // With the last entry gone the screen switches back to the Entry Screen.
        if (onlyLine)
            Command4_Click();
    }
    // The count is refreshed on every outcome, including a refused delete.
    showEntryCount();
    BusyCursorOff();
}

// ---------------------------------------------------------------- the list

void PhotoVIEW1::selectListLine(int row)
{
    m_listUpdating = true;
    // An out-of-range row such as -1 clears the selection and leaves SelectedEntryIndex unchanged.
    if (row < 0 || row >= List1->count()) {
        List1->clearSelection();
        List1->setCurrentRow(-1);
    } else {
        List1->setCurrentRow(row);
        m_entries.state().SelectedEntryIndex = row;
    }
    m_listUpdating = false;
}

int PhotoVIEW1::replaceListLine(int row, const QString& text)
{
    m_listUpdating = true;
    // An out-of-range row, such as -1 when no entry was on show, removes nothing and only inserts
    // the new line.
    if (row >= 0 && row < List1->count())
        delete List1->takeItem(row);
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines.append(List1->item(i)->text());
    // The position is found among the remaining lines, so the list stays sorted after the new text
    // lands.
    const int at = CatalogueEntries::sortedPosition(lines, text);
    List1->insertItem(at, text);
    m_listUpdating = false;
    return at;
}

void PhotoVIEW1::LoadEntryList()
{
    letPendingEventsRun();
    m_listUpdating = true;
    List1->clear();
    List1->addItems(m_entries.LoadEntryList());
    // No line is current after a load, so no entry is read until the user picks one.
    List1->setCurrentRow(-1);
    m_listUpdating = false;
    showEntryCount();
    if (List1->count() == 0)
        ReportEmptyCatalogue();
}

void PhotoVIEW1::List1_Click()
{
    CatalogueState& st = m_entries.state();
    // Read before the save question because a save can replace lines and shift rows.
    const QString chosen = List1->currentItem()->text();
    if (st.EntryModified == 1) {
        // With CurrentRecord at 0 no entry is on show, so -1 leaves nothing selected if the user
        // stays.
        const int shown = st.CurrentRecord != 0 ? st.SelectedEntryIndex : -1;
        QString listText;
        CatalogueEntries::Outcome saved = CatalogueEntries::Outcome::Refused;
        if (!m_entries.AskSaveEntry(fields(), &saved, &listText)) {
            // Cancel, or a save that did not happen: the entry being left stays on show.
            selectListLine(shown);
            if (HINFO1().ScratchNumber == 99)
                Text1[0]->setFocus();
            return;
        }
        if (saved == CatalogueEntries::Outcome::Saved)
            replaceListLine(shown, listText);
        // The chosen line is found again by its text, since replacing the saved line may have
        // moved it.
        const auto found = List1->findItems(chosen, Qt::MatchExactly);
        if (!found.isEmpty())
            selectListLine(List1->row(found.first()));
    }
    st.SelectedEntryIndex = List1->currentRow();
    // The record number is taken from the chosen line's text.
    st.CurrentRecord = CatalogueFiles::recordNumberOf(chosen);
    st.EntryModified = 0;
    st.EntryJustPicked = 1;
    List1_DblClick();
}

void PhotoVIEW1::List1_DblClick()
{
    ReadEntry();
    // After every read the fields are locked and Load Image disabled, so Make Modifications must
    // be clicked again.
    setFieldsLocked(true);
    Command3->setEnabled(false);
}

void PhotoVIEW1::ReadEntry()
{
    showNoPicture();
    // The commands are enabled before the read; save stays disabled until the first key, and a
    // failed read disables them again through ShowViewControls.
    for (QAction* item : {mOPrt, mODel, mEMod1})
        item->setEnabled(true);
    for (int i : {2, 3, 4})
        Command1[i]->setEnabled(true);
    Command1[5]->setEnabled(false);
    mOS->setEnabled(false);
    if (!m_entries.ReadEntry()) {
        // Never the previous entry's text under the new line.
        Text1[0]->clear();
        Text1[1]->clear();
        ShowViewControls();
        if (m_seams.prompts)
            m_seams.prompts->error(QStringLiteral("View Data"),
                                   QStringLiteral("%1 could not be read. The entry cannot be shown.")
                                       .arg(CatalogueFiles::Entries));
        return;
    }
    ShowCurrentEntry();
}

// ---------------------------------------------------------------- the Title and Date fields

void PhotoVIEW1::Text1_GotFocus(int index)
{
    // On the View Screen the highlight appears only once Command1[4] is enabled, that is once an
    // entry has been read.
    if (HINFO1().DocImageMode == 0 || Command1[4]->isEnabled())
        setFieldBackColor(index, FieldFocusColor);
}

void PhotoVIEW1::Text1_LostFocus(int)
{
    // Every highlighted field is reset, not only the one named, so the index is ignored.
    for (int i = 0; i < 2; ++i) {
        if (m_fieldBack[i] == FieldFocusColor)
            setFieldBackColor(i, SystemColor::Window);
    }
}

void PhotoVIEW1::Text1_Click(int index)
{
    if (Text1[index]->isReadOnly() && m_seams.prompts)
        m_seams.prompts->inform(QStringLiteral("Make Modifications"),
                                QStringLiteral("Please click Make Modifications Button to modify data!"));
}

void PhotoVIEW1::Text1_KeyDown(int index, int key)
{
    // Enter or Return swaps between the Title and the Date and marks nothing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Text1[index == 0 ? 1 : 0]->setFocus();
        return;
    }
    CatalogueState& st = m_entries.state();
    if (HINFO1().DocImageMode != 0) {
        // Only the first key after a pick marks the entry, and it counts in a locked
        // field too.
        if (st.EntryModified == 0 && st.EntryJustPicked == 1) {
            st.EntryModified = 1;
            st.EntryJustPicked = 0;
            Command1[5]->setEnabled(true);
            mOS->setEnabled(true);
            mOClr->setEnabled(true);
        }
        return;
    }
    // On the Entry Screen every other key marks the entry and enables the clear and save commands.
    st.EntryModified = 1;
    mOClr->setEnabled(true);
    if (!Command1[4]->isEnabled()) {
        Command1[4]->setEnabled(true);
        mOM->setEnabled(true);
    }
    Command1[5]->setEnabled(true);
    mONS->setEnabled(true);
}
