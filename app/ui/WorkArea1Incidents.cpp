// Work area 10's incident reports, the archive copies and the archive viewer (area 11).
// Names, lists and files are kept by documents/; this file wires the controls to them.

#include "WorkArea1.h"

#include "app/ui/ControlHelpers.h"
#include "common/Helpers.h"
#include "documents/Archives.h"
#include "documents/IncidentReports.h"
#include "platform/lists/SortedListBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using ControlHelpers::centreOver;
using ControlHelpers::setBold;

namespace {

const QString Resting = QStringLiteral("Select Existing Report");
const QString ReportTitle = IncidentReports::TitleBoxMessage;
const QString SaveAction = QStringLiteral("Save File Action");
const QString ArchiveSave = QStringLiteral("Archive File Save");
const QString ArchiveLabel = QStringLiteral("Document Title\nand Date Archived");

// Runs a step when a watched window shows: the picker's list opening.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QObject* parent, std::function<void()> shown) : QObject(parent), m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_shown;
};

} // namespace

void WorkArea1::connectIncidentHandlers()
{
    connect(SSCommand24, &SSCommand::Click, this, &WorkArea1::SSCommand24_Click);
    connect(SSCommand25, &SSCommand::Click, this, &WorkArea1::SSCommand25_Click);
    connect(SSCommand26, &SSCommand::Click, this, &WorkArea1::SSCommand26_Click);
    connect(SSCommand27, &SSCommand::Click, this, &WorkArea1::SSCommand27_Click);
    connect(Combo3, &QComboBox::activated, this, &WorkArea1::Combo3_Click);
    connect(Combo3->lineEdit(), &QLineEdit::textEdited, this, [this] {
        Combo3_KeyPress();
        Combo3_KeyUp();
    });
    Combo3->view()->window()->installEventFilter(new ShowWatcher(this, [this] { Combo3_DropDown(); }));
    Text5->setMaxLength(IncidentReports::MaxTitle);
    connect(Text5, &QLineEdit::textEdited, this, &WorkArea1::Text5_KeyPress);
    connect(mOArchive, &QAction::triggered, this, &WorkArea1::mOArchive_Click);
    connect(mOArchiveV, &QAction::triggered, this, &WorkArea1::mOArchiveV_Click);
}

// ---- The stored-document picker

StoredDocumentList& WorkArea1::pickerList()
{
    return const_cast<StoredDocumentList&>(std::as_const(*this).pickerList());
}

const StoredDocumentList& WorkArea1::pickerList() const
{
    return m_state.ArchiveKind > 10 ? m_archives : m_reports;
}

SortedListBox* WorkArea1::pickerListBox() const
{
    return m_state.ArchiveKind > 10 ? List2 : List1;
}

void WorkArea1::showPickerList()
{
    const StoredDocumentList& list = pickerList();
    SortedListBox* box = pickerListBox();
    box->clear();
    box->addItems(list.items());
    // The picker holds the entries in the hidden list's order, so one index names the
    // same entry in both.
    Combo3->clear();
    Combo3->addItems(list.titles());
}

void WorkArea1::readPickerList()
{
    readStoredList(pickerList());
    showPickerList();
}

void WorkArea1::readStoredList(StoredDocumentList& list)
{
    const QStringList skipped = list.read(m_folder);
    if (!skipped.isEmpty())
        m_seams.prompts->warn(list.caption(), list.skippedText(skipped));
}

void WorkArea1::SSCommand24_Click()
{
    // 1
    if (typingUnsaved()) {
        const PromptAnswer a =
            m_seams.prompts->message(IncidentReports::leavePrompt(IncidentReports::Leaving::NextAction));
        if (a == PromptAnswer::Yes) {
            saveByArea();
            return;
        }
        if (a != PromptAnswer::No)
            return;
        m_state.DirtyFlag = 0;
    }
    // 2
    lockReportBox();
    Combo3->setEditText(Resting);
    Label18->setText(ArchiveLabel);
    SSCommand27->hide();
    m_openReport.clear();
    // 3, 4
    if (!pickerList().isEmpty()) {
        Combo3->show();
        Combo3->setEnabled(true);
        Label9->setText(pickerList().countText());
        setBold(Label9, true);
        centreOver(Label9, Text5);
        Label9->show();
    } else {
        m_seams.prompts->message(pickerList().noEntriesPrompt());
        Label9->hide();
    }
    // 5
    Text5->hide();
    m_state.ReportMode = 1;
    m_state.DirtyFlag = 0;
}

void WorkArea1::Combo3_Click(int index)
{
    StoredDocumentList& list = pickerList();
    if (index < 0 || index >= list.count())
        return;
    // The pick replaces the report on show: what was typed there is asked about first,
    // as on every other way out.
    if (typingUnsaved()) {
        const QString picked = list.fileOf(index);
        if (!leaveReportForPick())
            return;
        // A report stored under a new title was listed: the pick may stand elsewhere now.
        index = list.items().indexOf(picked);
        if (index < 0)
            return;
        const QSignalBlocker quiet(Combo3);
        Combo3->setCurrentIndex(index);
        Combo3->setEditText(list.titleOf(index));
    }
    const bool archive = m_state.ArchiveKind > 10;
    // 1 to 3: the box is emptied first, so a missing file never leaves the last
    // document's text under this entry's name.
    m_state.DocTitle = Combo3->currentText();
    m_state.DocFileName = list.fileOf(index);
    emptyDocumentBox();
    m_state.LoadingText = 9;
    const ReadResult result = Rtext3->loadFile(m_folder, m_state.DocFileName);
    const bool loaded = result.ok();
    m_state.LoadingText = 0;
    letPendingEventsRun();
    if (!loaded) {
        // A listed file that is gone, or one too large or not a plain file: either way
        // the user is told, and the empty box is never saved over it.
        const QString why = result.message();
        m_seams.prompts->warn(
            list.caption(),
            why.isEmpty() ? QStringLiteral("The file %1 could not be read.").arg(m_state.DocFileName) : why);
    }
    if (archive) {
        // 4: the footer goes on the shown text only; the archive file stays as it was.
        if (loaded) {
            m_state.LoadingText = 9;
            Rtext3->setText(Archives::viewerText(Rtext3->text(), list.titleOf(index)));
            m_state.LoadingText = 0;
        }
        letPendingEventsRun();
        Rtext3->setLocked(true);
        SSCommand5->setEnabled(true);
        mOPrint->setEnabled(true);
        Label18->setText(list.titleOf(index));
        letPendingEventsRun();
    } else {
        // 5
        Rtext3->setLocked(false);
        enableDocumentCommands();
        setBold(Label9, false);
        Label9->hide();
        m_state.ReportMode = 3;
        // The report's own file is what a save may write.
        if (loaded)
            m_state.BoxDocument = m_state.DocFileName;
    }
    m_openReport = list.fileOf(index);
    // 6
    SSCommand27->show();
    m_state.DirtyFlag = 0;
}

bool WorkArea1::leaveReportForPick()
{
    // The question and a save on Yes are about the report on show, under the title it
    // has there, not the one just chosen from the list.
    const QString shown = pickerTextOnShow();
    Combo3->setEditText(shown);
    const PromptAnswer a =
        m_seams.prompts->message(IncidentReports::leavePrompt(IncidentReports::Leaving::NextAction));
    if (a == PromptAnswer::No) {
        m_state.DirtyFlag = 0;
        return true;
    }
    if (a == PromptAnswer::Yes && saveByArea() && !typingUnsaved())
        return true;
    // Cancel, or a Yes whose save was refused or failed and has said why: the user stays
    // on the report to mend it, and the list marks that report again, not the choice.
    {
        const QSignalBlocker quiet(Combo3);
        Combo3->setCurrentIndex(m_state.DirtyFlag == 22 ? -1 : pickerList().items().indexOf(m_openReport));
    }
    Combo3->setEditText(pickerTextOnShow());
    return false;
}

QString WorkArea1::pickerTextOnShow() const
{
    if (m_state.DirtyFlag == 22)
        return m_typedTitle;
    const StoredDocumentList& list = pickerList();
    const int open = list.items().indexOf(m_openReport);
    return open >= 0 ? list.titleOf(open) : Resting;
}

void WorkArea1::Combo3_KeyPress()
{
    const QString safe = IncidentReports::typedTitle(Combo3->lineEdit()->text());
    if (safe != Combo3->lineEdit()->text())
        Combo3->lineEdit()->setText(safe);
    m_typedTitle = safe;
    m_state.DirtyFlag = 22;
}

void WorkArea1::Combo3_KeyUp()
{
    QLineEdit* edit = Combo3->lineEdit();
    if (edit->text().size() > IncidentReports::MaxTitle)
        edit->setText(edit->text().left(IncidentReports::MaxTitle));
    m_typedTitle = edit->text();
}

void WorkArea1::Combo3_DropDown()
{
    Label18->setText(ArchiveLabel);
}

void WorkArea1::Text5_KeyPress()
{
    const QString safe = IncidentReports::typedTitle(Text5->text());
    if (safe != Text5->text())
        Text5->setText(safe);
    if (m_state.DirtyFlag == 0)
        m_state.DirtyFlag = 1;
}

// Steps 4 to 7 of both new-report commands.
void WorkArea1::startNewReport(int mode)
{
    Text5->clear();
    Text5->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    Text5->show();
    setBold(Label9, true);
    Label9->setText(QStringLiteral("Enter File Title/Name Above"));
    centreOver(Label9, Text5);
    Label9->show();
    m_seams.prompts->message(
        {PromptIcon::None, ReportTitle,
         QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"),
         PromptButtons::Ok, 1});
    Text5->setStyleSheet(QStringLiteral("background: #FFFF00;"));
    Text5->setFocus();
    m_openReport.clear();
    m_state.DirtyFlag = 0;
    m_state.ReportMode = mode;
}

void WorkArea1::SSCommand25_Click()
{
    // 1, 2: a Yes whose save is refused or fails has said why; the user stays on the
    // report to mend it, rather than being asked the same again.
    SSCommand27->hide();
    if (typingUnsaved()) {
        const PromptAnswer a =
            m_seams.prompts->message(IncidentReports::leavePrompt(IncidentReports::Leaving::NewTemplate));
        if (a == PromptAnswer::Yes) {
            if (!saveByArea() || typingUnsaved())
                return;
        } else if (a == PromptAnswer::No) {
            emptyDocumentBox();
            m_state.DirtyFlag = 0;
        } else {
            return;
        }
    }
    // 3
    emptyDocumentBox();
    m_state.DocFileName = QStringLiteral("Misc56a.Fl1");
    m_state.LoadingText = 9;
    Rtext3->loadFile(m_folder, m_state.DocFileName);
    m_state.LoadingText = 0;
    Rtext3->setLocked(false);
    // 4 to 7
    enableDocumentCommands();
    Combo3->hide();
    startNewReport(2);
}

void WorkArea1::SSCommand26_Click()
{
    // 1: the pasted report is only left when it was saved or let go.
    if (!Rtext3->text().isEmpty() && typingUnsaved()) {
        const PromptAnswer a =
            m_seams.prompts->message(IncidentReports::leavePrompt(IncidentReports::Leaving::PastedReport));
        if (a == PromptAnswer::Cancel)
            return;
        if (a == PromptAnswer::Yes && (!saveByArea() || typingUnsaved()))
            return;
    }
    // 2, 3
    enableDocumentCommands();
    Combo3->hide();
    emptyDocumentBox();
    Rtext3->setLocked(false);
    SSCommand27->hide();
    startNewReport(4);
}

void WorkArea1::SSCommand27_Click()
{
    // 1, 2
    if (Combo3->currentText() == Resting)
        return;
    StoredDocumentList& list = pickerList();
    if (list.isEmpty()) {
        Combo3->setEnabled(false);
        return;
    }
    // 3: the entry opened last is the one deleted, whatever has been typed into the
    // picker since, and the question names it.
    const int index = list.items().indexOf(m_openReport);
    if (index < 0)
        return;
    if (m_seams.prompts->message(IncidentReports::deletePrompt(list.titleOf(index))) != PromptAnswer::Yes)
        return;
    // 4
    const StoredChange removed = list.removeDocument(m_folder, index);
    if (!removed.ok())
        m_seams.prompts->error(QStringLiteral("Delete File!"), removed.message());
    showPickerList();
    lockReportBox();
    Combo3->setEditText(Resting);
    if (m_state.ArchiveKind > 10)
        Label18->setText(ArchiveLabel);
    m_openReport.clear();
    // 5
    if (list.isEmpty())
        Combo3->setEnabled(false);
    SSCommand27->hide();
    Label9->hide();
    m_state.DirtyFlag = 0;
}

// ---- Saving a report

// Once the report on show is saved or deleted, or before one is chosen, no report holds
// the box: it takes no typing until a report is opened or started, so that nothing is
// typed that no save could keep. The archive viewer's box is never edited in any case.
void WorkArea1::lockReportBox()
{
    emptyDocumentBox();
    Rtext3->setLocked(true);
    // Nor is there anything to save, print, format or check until then.
    disableDocumentCommands();
}

void WorkArea1::resetAfterReportSave()
{
    lockReportBox();
    Text5->hide();
    Label9->hide();
    Combo3->setEditText(Resting);
    Combo3->show();
    SSCommand27->hide();
    m_openReport.clear();
    m_state.DirtyFlag = 0;
}

bool WorkArea1::saveIncidentReport()
{
    const QString typed = m_state.DirtyFlag == 22 ? Combo3->currentText() : Text5->text();
    auto refuse = [this](const QString& text) {
        Text5->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        m_seams.prompts->message({PromptIcon::None, ReportTitle, text, PromptButtons::Ok, 1});
        Text5->setStyleSheet(QStringLiteral("background: #FFFF00;"));
    };
    const bool titleBlank = Text5->text().trimmed().isEmpty();
    const bool reportOpen = m_reports.items().indexOf(m_openReport) >= 0;
    switch (IncidentReports::saveStep(m_state.ReportMode, m_state.DirtyFlag, titleBlank,
                                      Rtext3->text().trimmed().isEmpty(), reportOpen)) {
    case IncidentReports::SaveStep::Nothing:
        return true;
    case IncidentReports::SaveStep::NoReport:
        m_seams.prompts->warn(SaveAction, IncidentReports::noReportText());
        return false;
    case IncidentReports::SaveStep::TitleMissing: // 1, 2
        refuse(IncidentReports::titleMissingText());
        Text5->setFocus();
        return false;
    case IncidentReports::SaveStep::PastedIncomplete: // 5
        refuse(IncidentReports::pastedIncompleteText());
        if (titleBlank)
            Text5->setFocus();
        else
            Rtext3->setFocus();
        // The report on show is still unsaved: the next way out asks about it again.
        return false;
    case IncidentReports::SaveStep::UpdateOpened: { // 4
        const QString shown = Combo3->currentText();
        const WriteResult written = IncidentReports::overwrite(m_folder, m_openReport, Rtext3->textRTF());
        if (!written.ok()) {
            m_seams.prompts->error(SaveAction, written.message());
            return false;
        }
        resetAfterReportSave();
        m_seams.prompts->inform(SaveAction, IncidentReports::updatedText(shown));
        return true;
    }
    case IncidentReports::SaveStep::StoreTitled: // 5 to 8
        break;
    }
    const IncidentReports::Stored stored =
        IncidentReports::storeTitled(m_folder, m_reports, typed, Rtext3->textRTF(), *m_seams.prompts);
    switch (stored.outcome) {
    case IncidentReports::Stored::Refused:
    case IncidentReports::Stored::Failed:
    // Keeping the stored report is no save of this one: the user stays on it, still
    // unsaved, to give it another title or let it go.
    case IncidentReports::Stored::Declined:
        return false;
    case IncidentReports::Stored::Listed:
        showPickerList();
        break;
    case IncidentReports::Stored::Replaced:
        break;
    }
    resetAfterReportSave();
    m_seams.prompts->inform(stored.confirmationTitle, stored.confirmation);
    return true;
}

// ---- Archive copies

void WorkArea1::mOArchive_Click()
{
    // In area 10 a report is archived under its own title: the opened one's, or the one
    // typed for a new report.
    if (m_state.CurrentArea == 10)
        m_state.DocTitle = m_state.ReportMode == 3 ? Combo3->currentText() : Text5->text().trimmed();
    // 2, 3
    const QString refusal = Archives::refusal(m_state.DocTitle, Rtext3->text());
    if (!refusal.isEmpty()) {
        m_seams.prompts->warn(QStringLiteral("Archive Select"), refusal);
        return;
    }
    // 4 to 6
    readStoredList(m_archives);
    m_state.DocTitle = Archives::archiveTitle(m_state.DocTitle, m_state.ArchiveKind);
    const QString name = Archives::archiveName(m_state.DocTitle, m_seams.clock->today());
    // 7, 8: the document's own unsaved edits stay marked whatever the answer, so leaving
    // it still asks to save them.
    const Archives::Made made =
        Archives::make(m_folder, m_archives, name, Rtext3->textRTF(), *m_seams.prompts);
    if (made.declined)
        return;
    // 9 to 14: only a written archive is listed and reported as created.
    mOArchive->setEnabled(false);
    if (!made.write.ok()) {
        m_seams.prompts->error(ArchiveSave, made.write.message());
        mOArchive->setEnabled(true);
        return;
    }
    m_seams.prompts->inform(ArchiveSave, QStringLiteral("Archived File Has Been Created."));
}

void WorkArea1::mOArchiveV_Click()
{
    // 1, 2
    if (!AskSave())
        return;
    SSCommand11_Click(11);
    if (m_state.CurrentArea != 11)
        return;
    // 3, 4
    SSPanel3[2]->setCaption(QStringLiteral("Archived Policies, Risk Analysis Worksheets, Disaster Recovery "
                                           "Plan, Incident Reports - Print/Copy (Only)"));
    SSCommand2->hide();
    SSCommand24->show();
    SSCommand25->hide();
    SSCommand26->hide();
    // 5, 6
    centreOver(Label9, Text5);
    Label18->setText(ArchiveLabel);
    Label18->show();
    // 7 to 9
    m_state.ArchiveKind = 99;
    placeDocumentBox(11);
    const bool listed = m_folder.exists(m_archives.listFile());
    readPickerList();
    if (listed)
        m_state.ArchiveKind = 22;
    // 10: an archive is shown, printed and copied, never edited.
    Rtext3->setLocked(true);
    Combo3->show();
    Combo3->setEditText(Resting);
    Combo3->setEnabled(false);
    SSCommand27->hide();
}
