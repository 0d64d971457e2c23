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

namespace {

// The buffer of each page-mode box.
constexpr int BoxBuffer[6] = {0, 1, 2, 4, 5, 6};

struct Refusal
{
    const char* before;
    const char* title;
};

// The refusal of a box whose part is missing; boxes 1 and 2 are never refused.
const Refusal Refusals[6] = {
    {"No Implementation specification is available for ", "Implementation specification"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"No Action Taken entries were found for ", "Action Taken"},
    {"No Comments/Notes were found for ", "Comments/Notes"},
    {"No Policies and Procedures/Plan were found for ", "Policies and Procedures"},
};

} // namespace

void WorkArea1::connectSpecPageHandlers()
{
    connect(mOPrintAll, &QAction::triggered, this, [this] { mOPrintAll_Click(false); });
    connect(mOPrintAll1, &QAction::triggered, this, [this] { mOPrintAll_Click(true); });
}

SpecPage::PrintFont WorkArea1::currentPrintFont() const
{
    const Hinfo1& hinfo = HINFO1();
    QFont font;
    const QString name = hinfo.PrintFontName.toString();
    if (!name.isEmpty())
        font.setFamily(name);
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    font.setPointSizeF(isNumber && size > 0 ? size : 10);
    font.setBold(hinfo.PrintFontBold.toBool());
    font.setItalic(hinfo.PrintFontItalic.toBool());
    font.setUnderline(hinfo.PrintFontUnderline.toBool());
    font.setStrikeOut(hinfo.PrintFontStrikethru.toBool());
    return {font, hinfo.PrintFontColor.toUInt()};
}

QString WorkArea1::selectedSpecName() const
{
    const int area = m_state.CurrentArea;
    const int index = m_state.ItemIndex;
    auto tipOf = [index](const auto& row) {
        return index >= 0 && index < int(row.size()) && row[std::size_t(index)]
                   ? row[std::size_t(index)]->toolTip()
                   : QString();
    };
    switch (area) {
    case 2: return tipOf(SSCommand14);
    case 3: return tipOf(SSCommand17);
    case 4: return tipOf(SSCommand16);
    case 5: return tipOf(SSCommand15);
    case 6: return tipOf(SSCommand13);
    case 9: {
        // No row button is pressed in the example; it is always entry 14.
        const SpecEntry* entry = SpecTable::entry(14);
        return entry ? entry->fullName : QString();
    }
    default: return {};
    }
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
    bool refused = false;
    const int area = m_state.CurrentArea;
    if (index == 0)
        refused = (area == 5 || area == 6) && m_state.ItemIndex == 0;
    else if (index >= 3)
        refused = SpecPage::isBlank(RText1[std::size_t(BoxBuffer[index])]->text());
    if (refused) {
        const Refusal& r = Refusals[index];
        m_seams.prompts->warn(QString::fromLatin1(r.title),
                              QString::fromLatin1(r.before) + name + QStringLiteral("!"));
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
