// The document box, the three documents of an entry and the Save command.

#include "WorkArea1.h"

#include "common/Helpers.h"
#include "documents/BoxDocuments.h"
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

const QString SaveTitle = QStringLiteral("File Save Command");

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
    m_state.DirtyFlag = BoxDocuments::flagAfterEdit(m_state.CurrentArea, m_state.DocKind, m_state.BoxDocument,
                                                    m_state.DirtyFlag);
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
            const BoxDocuments::SelectFirst warning = BoxDocuments::selectFirst(a);
            m_seams.prompts->warn(warning.title, warning.text);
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
    if (AskSave())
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

void WorkArea1::disableDocumentCommands()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SSCommand5, SSCommand6, SSCommand8, SSCommand9,
                                                      SSCommand10, SSFrame4})
        w->setEnabled(false);
    for (QAction* item : {mOPrint, mOSave, mOFont, mOThes, mOSpell})
        item->setEnabled(false);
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
    if (const auto file = BoxDocuments::viewFile(m_state.CurrentArea, kind, m_state.SpecNumber))
        m_state.DocFileName = *file;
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
    if (const auto file = BoxDocuments::viewFile(a, 5, m_state.SpecNumber))
        m_state.DocFileName = *file;
    if (a == 9) {
        if (m_state.SamplePolicyNoticeShown == 0) {
            m_seams.prompts->message(BoxDocuments::samplePolicyNotice());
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
        m_seams.prompts->message(BoxDocuments::sampleSaveRefusal());
        return false;
    case 10:
        return saveIncidentReport();
    case 1:
        return saveTimelineQuietly();
    default:
        // The entry documents, the worksheets and the plan.
        return saveBoxDocument();
    }
}

bool WorkArea1::saveBoxDocument()
{
    const BoxDocuments::BoxSave save = BoxDocuments::boxSave(m_state, int(SSCommand12.size()));
    if (save.file.isEmpty()) {
        m_state.DirtyFlag = 0;
        return true;
    }
    const WriteResult result = Rtext3->saveFile(m_folder, save.file);
    if (!result.ok()) {
        m_seams.prompts->error(SaveTitle, result.message());
        return false;
    }
    m_state.DirtyFlag = 0;
    if (save.statusRecordWhenEmpty >= 0 && Rtext3->text().trimmed().isEmpty()) {
        const WriteResult status =
            ComplianceStatus::writeStatus(m_folder, m_state, save.statusRecordWhenEmpty, QString());
        if (status.ok())
            Combo1->setEditText(QString());
        else
            m_seams.prompts->error(SaveTitle, status.message());
    }
    m_seams.prompts->inform(SaveTitle, save.confirmation);
    return true;
}
