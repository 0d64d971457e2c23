// A specification's printed page on the print options panel (the page-mode print-part
// boxes and the user documents they print) and the print-all runs of the Options menu.
// SpecPage composes and draws; this file only wires the boxes and buffers to it.

#include "app/ui/WorkArea1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "printing/SpecPage.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "standards/SpecTable.h"

#include <QAction>
#include <QTextDocument>

void WorkArea1::connectSpecPageHandlers()
{
    connect(mOPrintAll, &QAction::triggered, this, [this] { mOPrintAll_Click(false); });
    connect(mOPrintAll1, &QAction::triggered, this, [this] { mOPrintAll_Click(true); });
}

SpecPage::PrintFont WorkArea1::currentPrintFont() const
{
    return SpecPage::printFont(HINFO1());
}

QString WorkArea1::selectedSpecName() const
{
    // Each row button's tip is its entry's full name; the example is always entry 14.
    const std::optional<int> spec = SpecTable::specNumberFor(m_state.CurrentArea, m_state.ItemIndex);
    const SpecEntry* entry = spec ? SpecTable::entry(*spec) : nullptr;
    return entry ? entry->fullName : QString();
}

void WorkArea1::pageBoxClicked(int index)
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;
    BusyCursorOn();
    const QString name = selectedSpecName();
    if (!panel.isVisible() || index < 0 || index > 5) {
        BusyCursorOff();
        return;
    }
    // The user documents of boxes 3 to 5 are in buffers 4 to 6.
    const QString userText = index >= 3 ? RText1[std::size_t(index + 1)]->text() : QString();
    const std::optional<SpecPage::Refusal> refusal =
        SpecPage::refusal(index, m_state.CurrentArea, m_state.ItemIndex, userText, name);
    if (refusal) {
        m_seams.prompts->warn(refusal->title, refusal->text);
        hinfo.SignalFlag = 88;
        panel.SSCheck80[index]->setValue(false);
        // A box changed inside its own click does not click again: the request to ignore
        // that click must not swallow the user's next one.
        if (hinfo.SignalFlag == 88)
            hinfo.SignalFlag = 0;
    } else {
        ComposePrintText();
        PrintSpecPage();
    }
    BusyCursorOff();
}

void WorkArea1::ComposePrintText()
{
    PrintOptionsPanel& panel = *SSPanel80;
    panel.SSFrame80[3]->hide();
    fillReferenceBuffersForPrint();
    const std::optional<int> spec = SpecTable::specNumberFor(m_state.CurrentArea, m_state.ItemIndex);
    const int entry = spec ? *spec + 1 : 0;
    m_state.ComposeForPrint = 0;
    letPendingEventsRun();
    SpecPage::compose(*RText1[3]->document(),
                      {RText1[0]->document(), RText1[1]->document(), RText1[2]->document()},
                      {panel.SSCheck80[0]->value(), panel.SSCheck80[1]->value(), panel.SSCheck80[2]->value()},
                      currentPrintFont(), entry);
    letPendingEventsRun();
}

void WorkArea1::PrintSpecPage()
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;
    hinfo.SignalFlag = 0;
    panel.SSFrame80[3]->hide();
    letPendingEventsRun();
    std::array<const QTextDocument*, 3> users{};
    for (int i = 0; i < 3; ++i) {
        if (panel.SSCheck80[3 + i]->value())
            users[std::size_t(i)] = RText1[std::size_t(4 + i)]->document();
    }
    const SpecPage::Margins margins{hinfo.PrintMarginLeft, hinfo.PrintMarginRight, hinfo.PrintMarginTop,
                                    hinfo.PrintMarginBottom};
    SpecPage::print(panel.VSP1->document(), *RText1[3]->document(), users, currentPrintFont(), margins);
    letPendingEventsRun();
}

void WorkArea1::loadUserDocument(int part)
{
    RichTextBox* buffer = RText1[std::size_t(4 + part)];
    const QString name = SpecPage::documentFileName(part, m_state.CurrentArea, m_state.SpecNumber);
    SpecPage::loadDocument(m_folder, name, *buffer->document());
}

void WorkArea1::LoadActionDoc()
{
    loadUserDocument(0);
}

void WorkArea1::LoadCommentDoc()
{
    loadUserDocument(1);
}

void WorkArea1::LoadPolicyDoc()
{
    loadUserDocument(2);
}

void WorkArea1::loadBlankUserDocuments()
{
    const int area = m_state.CurrentArea;
    if (!((area >= 2 && area <= 6) || area == 9))
        return;
    if (SpecPage::isBlank(RText1[4]->text()))
        LoadActionDoc();
    if (SpecPage::isBlank(RText1[5]->text()))
        LoadCommentDoc();
    if (SpecPage::isBlank(RText1[6]->text()))
        LoadPolicyDoc();
}

void WorkArea1::mOPrintAll_Click(bool pageBreaks)
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;
    hinfo.SignalFlag = 0;
    for (SSCheck* box : panel.SSCheck80)
        box->setValue(false);
    panel.SSFrame80[3]->hide();
    letPendingEventsRun();
    if (pageBreaks)
        PrintAll2();
    else
        PrintAllPolicies();
}

void WorkArea1::PrintAllPolicies()
{
    runPrintAll(false);
}

void WorkArea1::PrintAll2()
{
    runPrintAll(true);
}

void WorkArea1::runPrintAll(bool pageBreaks)
{
    PrintOptionsPanel& panel = *SSPanel80;
    panel.showPrintAllNotice();
    BusyCursorOn();
    letPendingEventsRun();
    m_state.PrintJob = 0;
    // Only the bar repaints inside the loop: no input is handled while the run builds.
    const int printed = SpecPage::printAllPolicies(panel.VSP1->document(), m_folder, pageBreaks,
                                                   currentPrintFont(),
                                                   [&panel](int n) { panel.setPrintAllProgress(n); });
    m_state.PrintJob = printed;
    m_state.PrintJob = pageBreaks ? 22 : 11;
    letPendingEventsRun();
    BusyCursorOff();
    panel.hidePrintAllNotice();
}
