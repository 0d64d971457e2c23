// The document box, the three documents of an entry and the Save command.

#include "WorkArea1.h"

#include "common/Helpers.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "standards/ComplianceStatus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include <algorithm>

namespace {

const QString PlanFile = QStringLiteral("DRPln1.Fil");
const QString SaveTitle = QStringLiteral("File Save Command");

// A document has content when anything but white space is left of it.
bool hasContent(const RichTextBox* box)
{
    return !box->text().trimmed().isEmpty();
}

QString documentStem(int kind)
{
    switch (kind) {
    case 3:
        return QStringLiteral("Action");
    case 4:
        return QStringLiteral("Comment");
    case 5:
        return QStringLiteral("Policy");
    default:
        return {};
    }
}

QString sampleOf(int kind)
{
    switch (kind) {
    case 3:
        return QStringLiteral("SampleAct.Dat");
    case 4:
        return QStringLiteral("SampleCom.Dat");
    case 5:
        return QStringLiteral("SamplePol.Dat");
    default:
        return {};
    }
}

QString worksheetFile(int k)
{
    return QStringLiteral("Wksht%1.Fil").arg(k);
}

} // namespace

void WorkArea1::connectDocumentHandlers()
{
    connect(Rtext3, &RichTextBox::changed, this, &WorkArea1::Rtext3_Change);
    Rtext3->viewport()->installEventFilter(this);
    connect(SSOption3, &SSOption::Click, this, &WorkArea1::SSOption3_Click);
    connect(SSOption4, &SSOption::Click, this, &WorkArea1::SSOption4_Click);
    connect(SSOption5, &SSOption::Click, this, &WorkArea1::SSOption5_Click);
    connect(SSCommand6, &SSCommand::Click, this, &WorkArea1::SSCommand6_Click);
}

// ---- The document box

void WorkArea1::Rtext3_Change()
{
    // A replacement made by code is not an edit.
    if (m_state.LoadingText == 9) {
        m_state.LoadingText = 0;
        return;
    }
    const int a = m_state.CurrentArea;
    if (a == 7 || a == 8 || a == 10 || a == 13)
        m_state.DirtyFlag = 1;
    else
        // DocKind outlives the view that set it: only a document in the box can change.
        m_state.DirtyFlag = m_state.DocKind > 0 && !m_state.BoxDocument.isEmpty() ? 1 : 0;
}

bool WorkArea1::eventFilter(QObject* watched, QEvent* event)
{
    if (m_statusPopup && watched == m_statusPopup) {
        if (event->type() == QEvent::Show)
            Combo1_DropDown();
        else if (event->type() == QEvent::Hide)
            Combo1_CloseUp();
        return QMainWindow::eventFilter(watched, event);
    }
    if (timelineEvent(watched, event))
        return true;
    // The press has placed the caret already; the box handles the release as usual.
    if (Rtext3 && watched == Rtext3->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Rtext3_Click();
    return QMainWindow::eventFilter(watched, event);
}

void WorkArea1::Rtext3_Click()
{
    const int a = m_state.CurrentArea;
    QList<SSCommand*> row = specButtons(a);
    if (a == 7 || a == 13)
        row = QList<SSCommand*>(SSCommand12.begin(), SSCommand12.end());
    if (!row.isEmpty() && a != 5 && a != 6) {
        const bool selected = std::any_of(row.begin(), row.end(), [](const SSCommand* b) {
            return b->buttonStyle() == SSCommand::SelectedStyle;
        });
        if (!selected) {
            QString title;
            QString text;
            if (a == 2 || a == 3) {
                title = a == 2 ? QStringLiteral("View, Edit, Delete Company Agreements/Documents")
                               : QStringLiteral("View, Edit, Delete Employee Documents");
                text = QStringLiteral("Please select the appropriate Button and Action for\n"
                                      "the Document you wish to view, edit, or delete!");
            } else if (a == 4) {
                title = QStringLiteral("View, Edit, Delete Company Policies");
                text = QStringLiteral("Please select the appropriate Button and Action\n"
                                      "for the Policy you wish to view, edit, or delete!");
            } else {
                title = QStringLiteral("View, Edit, Delete Additional Documents/Polices, etc.");
                text = QStringLiteral("Please select the appropriate Button above of the\n"
                                      "Document or Policy you wish to view, edit, or delete!");
            }
            m_seams.prompts->warn(title, text);
            // Only on show in the worksheets; elsewhere the focus stays in the box.
            if (SSCommand12[0]->isVisible())
                SSCommand12[0]->setFocus();
        }
    }
    const std::optional<RichTextBox::Alignment> alignment = Rtext3->selAlignment();
    if (!alignment)
        return;
    if (*alignment == RichTextBox::AlignLeft)
        SSOption8[0]->setValue(true);
    else if (*alignment == RichTextBox::AlignCenter)
        SSOption8[1]->setValue(true);
    else if (*alignment == RichTextBox::AlignRight)
        SSOption8[2]->setValue(true);
}

void WorkArea1::loadDocumentBox()
{
    emptyDocumentBox();
    // A missing file changes nothing, so the mark is taken back here as well.
    m_state.LoadingText = 9;
    const ReadResult loaded = Rtext3->loadFile(m_folder, m_state.DocFileName);
    m_state.LoadingText = 0;
    // A document not made yet is in the box too: its first save makes the file. One that
    // is there but could not be read is not: the empty box must never be saved over it.
    if (loaded.ok() || loaded.status == ReadResult::Missing)
        m_state.BoxDocument = m_state.DocFileName;
    else
        Rtext3->setLocked(true);
    reportLoadFailure(loaded);
}

// A missing document is simply a new one; one that is there but cannot be read, or
// is too large, leaves the box empty and the user is told why.
void WorkArea1::reportLoadFailure(const ReadResult& loaded)
{
    const QString why = loaded.message();
    if (why.isEmpty())
        return;
    BusyCursorOff();
    m_seams.prompts->error(QStringLiteral("File Open Command"), why);
}

// ---- The document views

bool WorkArea1::leaveDocumentForView()
{
    if (m_state.DirtyFlag != 1 || AskSave())
        return true;
    // The save failed: the option of the document still on show goes back on, without
    // opening it again.
    SSOption* shown = m_state.DocKind == 3   ? SSOption3
                      : m_state.DocKind == 4 ? SSOption4
                      : m_state.DocKind == 5 ? SSOption5
                                             : nullptr;
    if (shown)
        shown->setChecked(true);
    return false;
}

void WorkArea1::enableDocumentCommands()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SSCommand5, SSCommand6, SSCommand8, SSCommand9,
                                                      SSCommand10, SSFrame4})
        w->setEnabled(true);
    for (QAction* item : {mOPrint, mOSave, mOFont, mOThes, mOSpell})
        item->setEnabled(true);
}

void WorkArea1::SSOption3_Click()
{
    openEntryDocument(3);
}

void WorkArea1::SSOption4_Click()
{
    openEntryDocument(4);
}

void WorkArea1::openEntryDocument(int kind)
{
    if (!leaveDocumentForView())
        return;
    SSCommand2->setEnabled(false);
    m_state.DocKind = kind;
    m_state.ArchiveKind = 0;
    mOArchive->setEnabled(false);
    Rtext3->setLocked(false);
    enableDocumentCommands();
    const bool sample = m_state.CurrentArea == 9;
    if (sample)
        m_state.DocFileName = sampleOf(kind);
    else if (m_state.CurrentArea >= 2 && m_state.CurrentArea <= 6)
        m_state.DocFileName =
            documentStem(kind) + QString::number(m_state.SpecNumber) + QStringLiteral(".Fil");
    loadDocumentBox();
    // The samples of Action Taken and Comments/Notes are there to be read.
    if (sample)
        Rtext3->setLocked(true);
    ClearRefBuffers();
    for (SSOption* option : {SSOption2, SSOption6, SSOption7})
        option->setValue(false);
    m_state.DirtyFlag = 0;
}

void WorkArea1::SSOption5_Click()
{
    if (!leaveDocumentForView())
        return;
    const int a = m_state.CurrentArea;
    m_state.DocKind = 5;
    // The two group overviews keep no archive and offer no template.
    const bool overview = (a == 5 || a == 6) && m_state.ItemIndex == 0;
    m_state.ArchiveKind = overview ? 0 : 1;
    mOArchive->setEnabled(!overview);
    Rtext3->setLocked(false);
    SSCommand2->setEnabled(!overview);
    enableDocumentCommands();
    if (a >= 2 && a <= 6)
        m_state.DocFileName = QStringLiteral("Policy%1.Fil").arg(m_state.SpecNumber);
    if (a == 9) {
        m_state.DocFileName = sampleOf(5);
        if (m_state.SamplePolicyNoticeShown == 0) {
            m_seams.prompts->inform(
                QStringLiteral("Policies and Procedures/Plan"),
                QStringLiteral("This Policy was first written using a full function word processing\n"
                               "program and then copied and pasted into the program.\n"
                               "\n"
                               "You can use the program to enter in this information, but the program\n"
                               "doesn't give you all of the capabilities of a commerical word processor!"));
            m_state.SamplePolicyNoticeShown = 1;
        }
        SSCommand2->setEnabled(true);
    }
    loadDocumentBox();
    ClearRefBuffers();
    for (SSOption* option : {SSOption2, SSOption6, SSOption7})
        option->setValue(false);
    m_state.DirtyFlag = 0;
}

// ---- Saving

void WorkArea1::SSCommand6_Click()
{
    saveByArea();
    BusyCursorOff();
}

void WorkArea1::mOSave_Click()
{
    if (SSPanel80 && SSPanel80->isVisible()) {
        QApplication::beep();
        return;
    }
    SSCommand6_Click();
}

bool WorkArea1::saveByArea()
{
    switch (m_state.CurrentArea) {
    case 9:
        m_seams.prompts->message({PromptIcon::Question, QStringLiteral("Save Command"),
                                  QStringLiteral("Unable to save changes to sample."), PromptButtons::Ok, 1});
        return false;
    case 8:
        return saveDisasterRecoveryPlan();
    case 7:
    case 13:
        return saveWorksheet();
    case 10:
        return saveIncidentReport();
    case 1:
        return saveTimelineQuietly();
    default:
        return saveEntryDocument();
    }
}

bool WorkArea1::saveDocumentBox()
{
    const WriteResult result = Rtext3->saveFile(m_folder, m_state.DocFileName);
    if (result.ok())
        return true;
    m_seams.prompts->error(SaveTitle, result.message());
    return false;
}

bool WorkArea1::saveEntryDocument()
{
    const int a = m_state.CurrentArea;
    // A reference text is never saved; neither is anything outside the entry areas,
    // where the box holds no document of an entry (DocFileName may still name the one
    // loaded last, which the box's text must not overwrite).
    if (m_state.DocKind < 3 || m_state.DocKind > 5 || a < 2 || a > 6) {
        m_state.DirtyFlag = 0;
        return true;
    }
    m_state.DocFileName =
        documentStem(m_state.DocKind) + QString::number(m_state.SpecNumber) + QStringLiteral(".Fil");
    // The box holds another document, or none (its view was turned off by another
    // area): what it shows was never loaded from this file and must not replace it.
    if (m_state.DocFileName.compare(m_state.BoxDocument, Qt::CaseInsensitive) != 0) {
        m_state.DirtyFlag = 0;
        return true;
    }
    if (!saveDocumentBox())
        return false;
    m_state.DirtyFlag = 0;
    m_seams.prompts->inform(SaveTitle,
                            m_state.DocKind == 5
                                ? QStringLiteral("Policies and Procedures/Plan Has Been Saved/Updated!")
                                : QStringLiteral("File Has Been Saved/Updated!"));
    return true;
}

bool WorkArea1::worksheetOpen() const
{
    return m_state.WorksheetIndex >= 0 && m_state.WorksheetIndex < int(SSCommand12.size()) &&
           m_state.DocFileName.compare(worksheetFile(m_state.WorksheetIndex), Qt::CaseInsensitive) == 0;
}

bool WorkArea1::saveWorksheet()
{
    if (!worksheetOpen()) {
        m_state.DirtyFlag = 0;
        return true;
    }
    if (!saveDocumentBox())
        return false;
    m_state.DirtyFlag = 0;
    // An emptied document no longer counts as done.
    if (!hasContent(Rtext3)) {
        const int record = 48 + m_state.WorksheetIndex;
        const WriteResult status = ComplianceStatus::writeStatus(m_folder, m_state, record, QString());
        if (status.ok())
            Combo1->setEditText(QString());
        else
            m_seams.prompts->error(SaveTitle, status.message());
    }
    m_seams.prompts->inform(SaveTitle, m_state.CurrentArea == 7
                                           ? QStringLiteral("Risk Analysis Worksheet Has Been Saved/Updated!")
                                           : QStringLiteral("Other Document Has Been Saved/Updated!"));
    return true;
}

bool WorkArea1::saveDisasterRecoveryPlan()
{
    m_state.DocFileName = PlanFile;
    // A plan that could not be opened is not in the box: the empty box must not replace it.
    if (m_state.BoxDocument.compare(PlanFile, Qt::CaseInsensitive) != 0) {
        m_state.DirtyFlag = 0;
        return true;
    }
    if (!saveDocumentBox())
        return false;
    m_state.DirtyFlag = 0;
    m_seams.prompts->inform(SaveTitle, QStringLiteral("Disaster Recovery Plan Has Been Saved!"));
    return true;
}
