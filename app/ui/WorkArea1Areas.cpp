// The area toolbar: the switch between the work areas and the entry of each area.

#include "WorkArea1.h"

#include "app/ActionAreaCommands.h"
#include "app/ui/ControlHelpers.h"
#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/QuotedListFile.h"
#include "common/RecordFile.h"
#include "documents/BoxDocuments.h"
#include "documents/DocumentTitles.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/lists/SortedListBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "standards/ComplianceStatus.h"
#include "standards/SpecTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using ControlHelpers::centreOver;
using ControlHelpers::hasContent;
using ControlHelpers::setBold;

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;
// The status caption's place above the status box, in twips within the document panel.
constexpr int StatusCaptionTop = 60;

} // namespace

void WorkArea1::SSCommand11_Click(int index)
{
    const int a = index;
    if (a < 0 || a >= int(SSCommand11.size()))
        return;
    // 1: the area on show is not entered again.
    if (a == m_state.LastArea)
        return;
    // 2: CurrentArea still names the area being left, so a Yes saves its document; a
    // save that fails keeps the user there.
    if (!AskSave())
        return;
    // 3: "Scanned Docs." opens the catalogue over the Action Area and changes nothing here.
    if (a == 12) {
        showCatalogue();
        letPendingEventsRun();
        return;
    }

    // 4
    m_state.ArchiveKind = 0;
    mOArchive->setEnabled(false);
    Label18->hide();
    Combo3->hide();
    SSCommand2->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{SSCommand24, SSCommand25, SSCommand26, SSCommand27, Text5})
        w->hide();
    // 5
    centreOver(Label9, Combo1);
    // 6
    m_state.LastArea = a;
    // 7
    {
        QRect box = ElasticRescaler::currentTwips(Rtext3);
        box.setWidth(ActionAreaCommands::documentBoxWidth(ElasticRescaler::currentTwips(SSPanel1).width()));
        ElasticRescaler::setCurrentTwips(Rtext3, box);
    }
    // 8: the document areas probe all 42 documents.
    if (a == 7 || a == 13) {
        BusyCursorOn();
        letPendingEventsRun();
    }
    // 9, 10
    mUExport->setEnabled(a == 1);
    SSCommand22->hide();
    // 11
    const ComplianceStatus::TermList list = ComplianceStatus::termListOfArea(a);
    if (list != ComplianceStatus::TermList::None) {
        if (a == 7 || a == 13) {
            for (SSCommand* button : SSCommand12)
                button->setButtonStyle(SSCommand::UnselectedStyle);
        }
        QFont f = Combo1->font();
        f.setPointSizeF(12);
        Combo1->setFont(f);
        Label9->setText(ComplianceStatus::caption(list));
        Combo1->clear();
        for (const QString& term : ComplianceStatus::terms(list))
            Combo1->addItem(term);
    }
    // 12, 13
    letPendingEventsRun();
    mORATitle->setEnabled(false);
    Rtext3->setEditContextMenu(true);
    // 14
    if (a >= 2) {
        ComplianceStatus::loadStatusList(m_folder, m_state);
        placeDocumentBox(a);
    }
    // 15
    for (SSPanel* page : SSPanel3)
        page->hide();
    for (SSFrame* row : SSFrame5)
        row->hide();
    for (SSCommand* button : SSCommand11) {
        button->setForeColor(Black);
        button->setButtonStyle(SSCommand::UnselectedStyle);
    }
    // 16
    for (SSCommand* button : SSCommand12) {
        button->setForeColor(Black);
        setBold(button, false);
    }
    // The switch counts these loops on ScratchNumber, which ends a load step's -899.
    HINFO1().ScratchNumber = int(SSCommand12.size());
    // 17
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label6, Label7, SSFrame2, SSFrame3, Combo1}) {
        if (w->isHidden())
            w->show();
    }
    // The status caption is regular in every area; the report column's bold caption
    // may still be on show when the switch comes, so its font is reset whether or not
    // it is hidden.
    setBold(Label9, false);
    if (Label9->isHidden())
        Label9->show();
    // 18
    SSCommand11[a]->setButtonStyle(SSCommand::SelectedStyle);
    SSCommand11[a]->setForeColor(Blue);
    // 19
    const int buttonRow = ActionAreaCommands::areaButtonRow(a);
    if (buttonRow >= 0)
        SSFrame5[buttonRow]->show();
    SSPanel3[a <= 1 ? a : 3]->show();
    // 20: an edit made while events ran is asked about too. The switch has already
    // reset the surface, so it goes on whatever the answer.
    AskSave();
    letPendingEventsRun();
    m_state.DirtyFlag = 0;
    // 21
    mOGrid->setEnabled(a < 2);
    mOGridColor->setEnabled(a < 2);
    mOClip->setEnabled(a >= 2);
    for (QAction* item : {mODel, mOCl, mOIn, mOSave})
        item->setEnabled(a == 1);
    // 22
    SSOption6->setEnabled(true);
    emptyDocumentBox();
    // 23
    m_state.CurrentArea = a;
    // 24
    if (a == 7 || a == 13) {
        loadDocumentButtons();
        SSCommand2->setCaption(QStringLiteral("New Worksheet"));
    } else {
        SSCommand2->setCaption(QStringLiteral("Insert Template"));
    }
    // 25
    SSCommand2->setEnabled(false);
    // 26
    m_state.AreaCaption = QStringLiteral("Action Area - ") + SSCommand11[a]->caption();
    setWindowTitle(ActionAreaCommands::areaWindowTitle(a, m_state.AreaCaption));
    letPendingEventsRun();
    // 27
    if (a <= 1) {
        if (SSPanel1->isVisible())
            SSPanel1->hide();
        for (QAction* item : {mOFont, mOSpell, mOThes, mOSave})
            item->setEnabled(false);
        mOPrint->setEnabled(true);
    } else {
        for (QAction* item : {mOFont, mOSpell, mOThes, mOSave})
            item->setEnabled(true);
        mOPrint->setEnabled(false);
        // The default control colour, which the hidden Label1 keeps.
        SSPanel1->setBackColor(SystemColor::ButtonFace);
        SSPanel1->show();
        SSPanel1->setFocus();
    }
    // 29
    Combo1->setEditText(a == 9 ? QStringLiteral("Completed") : QString());
    // 30
    Rtext3->setLocked(false);
    SSOption6->setEnabled(true);
    // 31
    if (a > 8) {
        emptyDocumentBox();
        m_state.DirtyFlag = 0;
        for (SSOption* option : {SSOption2, SSOption3, SSOption4, SSOption5, SSOption6, SSOption7})
            option->setValue(false);
    }
    // 32: these two groups open on their overview, which has no implementation
    // specification of its own. The option is greyed out there but stays on, as the
    // overview's own press leaves it, so that the group's next entry opens in the view
    // the user chose.
    SSOption6->setEnabled(a != 5 && a != 6);
    // 33
    SSCommand2->setEnabled(false);
    // 34
    if (!enterArea(a))
        return;
    // 35
    if (buttonRow >= 0)
        SSFrame5[buttonRow]->show();
    if (a >= 2)
        SSPanel3[2]->show();
    // 36 to 38
    BusyCursorOff();
    if (a == 13)
        SSCommand2->hide();
    letPendingEventsRun();
}

void WorkArea1::placeDocumentBox(int area)
{
    const int panelHeight = ElasticRescaler::currentTwips(SSPanel1).height();
    const std::optional<ActionAreaCommands::BoxSpan> span =
        ActionAreaCommands::documentBoxSpan(area, panelHeight);
    if (!span)
        return;
    QRect box = ElasticRescaler::currentTwips(Rtext3);
    box.moveTop(span->top);
    box.setHeight(span->height);
    ElasticRescaler::setCurrentTwips(Rtext3, box);

    // Beside the box: in the report areas the report column stands above the document
    // commands, which move down below it, and the status caption spans the title box it
    // names and stands under it, as its words "Above" say; elsewhere the commands stand
    // level with the box's upper place and the caption over the status box.
    const bool reports = area == 10 || area == 11;
    QRect commands = ElasticRescaler::currentTwips(SSPanel2);
    const int bottom = commands.bottom();
    commands.setTop(reports ? ElasticRescaler::currentTwips(SSCommand27).bottom() + 1 + 80
                            : ActionAreaCommands::documentBoxSpan(2, panelHeight)->top);
    commands.setBottom(bottom);
    ElasticRescaler::setCurrentTwips(SSPanel2, commands);
    QWidget* named = reports ? static_cast<QWidget*>(Text5) : Combo1;
    QRect caption = ElasticRescaler::currentTwips(Label9);
    caption.setWidth(ElasticRescaler::currentTwips(named).width());
    caption.moveTop(reports ? ElasticRescaler::currentTwips(Text5).bottom() + 1 + 40 : StatusCaptionTop);
    ElasticRescaler::setCurrentTwips(Label9, caption);
    centreOver(Label9, named);
}

// Emptying the box is not an edit of the user's, and leaves it holding no document.
void WorkArea1::emptyDocumentBox()
{
    m_state.LoadingText = 9;
    Rtext3->setText(QString());
    m_state.LoadingText = 0;
    m_state.BoxDocument.clear();
}

void WorkArea1::lockBoxWithoutDocument()
{
    if (ActionAreaCommands::boxLockedWithoutDocument(m_state.CurrentArea, m_state.BoxDocument))
        Rtext3->setLocked(true);
}

bool WorkArea1::enterArea(int area)
{
    switch (area) {
    case 0:
        // The matrix shows the Administrative group, whichever group was shown last.
        FillAdminGrid();
        SSCommand18[0]->setValue(true);
        break;
    case 1:
        enterTimeline();
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        enterSpecGroup(area);
        break;
    case 9:
        return enterSafeguardExample();
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
        enterDocumentArea(area);
        break;
    default:
        break;
    }
    return true;
}

void WorkArea1::enterSpecGroup(int area)
{
    emptyDocumentBox();
    m_state.DirtyFlag = 0;
    // A return to the area starts again at its first entry.
    const QList<SSCommand*> row = specButtons(area);
    if (!row.isEmpty())
        row.first()->setValue(true);
    letPendingEventsRun();
}

bool WorkArea1::enterSafeguardExample()
{
    setBold(Label9, false);
    emptyDocumentBox();
    m_state.DirtyFlag = 0;
    SSPanel3[2]->setCaption(QStringLiteral("Sample entries for the Password Management Safeguard"));
    SSPanel3[2]->show();
    lockBoxWithoutDocument();
    m_state.TempText = QStringLiteral("164.308(a)(5)");
    Label5->setText(QStringLiteral(" Standard: ") + QStringLiteral("Security Awareness and Training"));
    Label6->setText(QStringLiteral(" Section: ") + m_state.TempText);
    Label7->setText(QStringLiteral(" Specification: ") + QStringLiteral("Password Management (A)"));
    if (m_state.SampleNoticeShown != 0)
        return true;
    m_seams.prompts->inform(QStringLiteral("Sample Safeguard Entry"),
                            QStringLiteral("This sample was created so you can see\n"
                                           "how program works and can be used.\n"
                                           "\n"
                                           "You can make changes etc. but cannot save\n"
                                           "changes so Sample will remain in program."));
    m_state.SampleNoticeShown = 1;
    return false;
}

void WorkArea1::enterDocumentArea(int area)
{
    // 1
    if (area == 10 || area == 11 || area == 13) {
        const QRect entry = ElasticRescaler::currentTwips(Text5);
        for (QWidget* w : std::initializer_list<QWidget*>{Combo3, Label18}) {
            QRect r = ElasticRescaler::currentTwips(w);
            r.moveLeft(entry.left());
            r.setWidth(entry.width());
            ElasticRescaler::setCurrentTwips(w, r);
        }
    }
    // 2, 3
    emptyDocumentBox();
    m_state.DirtyFlag = 0;
    // No worksheet is open until its button is pressed, so nothing typed before can be
    // saved over the one opened last.
    if (area == 7 || area == 13)
        m_state.DocFileName.clear();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label5, Label6, Label7, Label9, Combo1, SSFrame2, SSFrame3})
        w->hide();
    // 4: nothing is open to print, save or edit until the user picks a document.
    SSCommand2->setEnabled(false);
    disableDocumentCommands();
    // 5 to 8
    letPendingEventsRun();
    if (area == 8)
        enterDisasterRecoveryPlan();
    m_state.DirtyFlag = 0;
    if (area == 10)
        enterIncidentReports();
}

void WorkArea1::enterDisasterRecoveryPlan()
{
    m_state.LoadingText = 9;
    const ReadResult plan = Rtext3->loadFile(m_folder, BoxDocuments::PlanFile);
    if (!plan.message().isEmpty()) {
        // A plan that is there but cannot be opened is not replaced by the template,
        // which a save would then write over it.
        m_state.LoadingText = 0;
        m_state.ArchiveKind = 0;
        mOArchive->setEnabled(false);
        Rtext3->setLocked(true);
        reportLoadFailure(plan);
    } else if (hasContent(Rtext3)) {
        m_state.DocTitle = QStringLiteral("Disaster Recovery Plan");
        m_state.ArchiveKind = 1;
        mOArchive->setEnabled(true);
    } else {
        m_state.ArchiveKind = 0;
        mOArchive->setEnabled(false);
        // Without the template the box stays empty rather than showing a blank plan.
        Rtext3->setText(QString());
        Rtext3->loadFile(m_folder, BoxDocuments::PlanTemplateFile);
        m_seams.prompts->message(BoxDocuments::planTemplateNotice());
        m_state.LoadingText = 0;
    }
    // The template, when it shows, is the start of the plan: the plan is what it saves to.
    if (plan.message().isEmpty())
        m_state.BoxDocument = BoxDocuments::PlanFile;
    SSCommand2->setEnabled(true);
    SSPanel3[2]->setCaption(QStringLiteral("Disaster Recovery Plan"));
    enableDocumentCommands();
    m_state.LoadingText = 0;
}

void WorkArea1::enterIncidentReports()
{
    // 1 to 4
    m_state.ReportMode = 0;
    mOArchive->setEnabled(true);
    SSPanel3[2]->setCaption(QStringLiteral("Incident Reports - Prepare, Store or Review"));
    SSCommand2->hide();
    SSCommand24->show();
    SSCommand25->show();
    SSCommand26->show();
    Label9->setText(QStringLiteral("Enter File Title/Name Above"));
    centreOver(Label9, Text5);

    // 5: only report files of the program folder are listed, in one order for the
    // picker and its hidden list.
    readPickerList();

    // 6
    Combo3->show();
    Combo3->setEditText(QStringLiteral("Select Existing Report"));
    SSCommand27->hide();
    Combo3->setEnabled(false);
    // No report is chosen yet: the box waits for one.
    Rtext3->setLocked(true);
}

void WorkArea1::loadDocumentButtons()
{
    // 1
    m_state.LastDocButton = 99;
    letPendingEventsRun();
    // 2: a title never stored leaves the button's caption as it is.
    DocumentTitles::ensureFile(m_folder);
    const QStringList titles = DocumentTitles::read(m_folder);
    for (int k = 0; k < int(SSCommand12.size()); ++k) {
        if (!titles[k].isEmpty())
            SSCommand12[k]->setCaption(titles[k]);
    }
    letPendingEventsRun();
    // 3
    mORATitle->setEnabled(true);
    SSCommand2->setCaption(QStringLiteral("New Worksheet"));
    // 4, 5
    probeDocumentButtons();
    for (SSCommand* button : SSCommand12)
        button->setToolTip(button->caption());
    BusyCursorOff();
}

void WorkArea1::SSCheck80_Click(int index)
{
    Hinfo1& hinfo = HINFO1();
    // A load step is setting the boxes: nothing to store or draw.
    if (hinfo.ScratchNumber == -899)
        return;
    // The print options changed the box themselves and asked for this click to be
    // ignored.
    if (hinfo.SignalFlag == 88) {
        hinfo.SignalFlag = 0;
        return;
    }
    // The report opener captions box 0 "All Safeguards": the boxes then choose the
    // tables of the status report. Any other click redraws the entry's printed page.
    if (SSPanel80->SSCheck80[0]->caption() == QLatin1String("All Safeguards"))
        reportBoxClicked(index);
    else
        pageBoxClicked(index);
}

void WorkArea1::SSCheck81_Click()
{
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintNoGridLines = SSPanel80->SSCheck81[1]->value() ? 0 : 1;
    hinfo.PrintNoAsOfDate = SSPanel80->SSCheck81[0]->value() ? 0 : 1;
    // The to-do report is rebuilt from the boxes, except while a load step sets them.
    if (hinfo.ScratchNumber == -899)
        return;
    letPendingEventsRun();
    PrintTimeline();
}
