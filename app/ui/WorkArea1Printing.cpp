// The Action Area's openers of the print options panel and its duties as the panel's host.

#include "app/ui/WorkArea1.h"

#include "app/ui/TimelineGridCells.h"
#include "common/Twips.h"
#include "platform/grid/VSFlexGrid.h"
#include "timeline/TimelineReport.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>

#include <algorithm>

namespace {

// The areas whose documents print as they stand, with the wide button layout and
// neither print-part boxes nor "Printer &Font". The archive viewer (11) is one of them:
// no specification is selected there, so the boxes would have nothing to compose.
bool wholeDocumentArea(int area)
{
    return area == 7 || area == 8 || area == 10 || area == 11 || area == 13;
}

// Area 7, 8, 10, 11 or 13 gives Wide; every other area, for example 9, gives Narrow.
PrintOptionsPanel::ButtonLayout layoutOfArea(int area)
{
    return wholeDocumentArea(area) ? PrintOptionsPanel::ButtonLayout::Wide : PrintOptionsPanel::ButtonLayout::Narrow;
}

// top is in twips within the frame, and buffer indexes RText1. Buffer 3 belongs to no box, so
// "Action Taken" (box 3) uses RText1[4].
struct PrintPart
{
    const char* caption;
    int top;
    int buffer;
};

// The page-mode print parts by box: caption, top within the frame, and the hidden
// buffer that holds the part.
const PrintPart PageParts[6] = {
    {"Implementation specification", 300, 0}, {"References in Rule", 585, 1},
    {"Additional Information", 870, 2},       {"Action Taken", 1155, 4},
    {"Comments/Notes", 1410, 5},              {"Policies && Procedures/Plan", 1660, 6},
};

const QRect WidePageSetup(11400, 7440, 3240, 465);

} // namespace

// Hands the panel Rtext3 and the refresh callback. Closing the panel routes to printPanelClosed.
void WorkArea1::connectPrintHandlers()
{
    SSPanel80->setDocumentBox(Rtext3);
    SSPanel80->setRefreshPreview([this] { refreshPrintPreview(); });
    connect(SSPanel80, &PrintOptionsPanel::closed, this, &WorkArea1::printPanelClosed);
    connect(mOPrint, &QAction::triggered, this, &WorkArea1::mOPrint_Click);
    connect(SSCommand3, &SSCommand::Click, this, &WorkArea1::ShowReportOptions);
    connect(SSCommand5, &SSCommand::Click, this, &WorkArea1::ShowDocumentOptions);
}

// Returns the first SSCommand11 button drawn as selected, skipping null entries. When none is
// selected, it falls back to CurrentArea.
int WorkArea1::selectedAreaButton() const
{
    for (int i = 0; i < int(SSCommand11.size()); ++i) {
        if (SSCommand11[i] && SSCommand11[i]->buttonStyle() == SSCommand::SelectedStyle)
            return i;
    }
    return m_state.CurrentArea;
}

void WorkArea1::takePrintFont(const QFont& font)
{
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintFontName = font.family();
    // pointSizeF is -1 for a font sized in pixels; ShowDocumentOptions replaces such a size
    // afterwards.
    hinfo.PrintFontSize = font.pointSizeF();
    hinfo.PrintFontBold = font.bold();
    hinfo.PrintFontItalic = font.italic();
    hinfo.PrintFontUnderline = font.underline();
    hinfo.PrintFontStrikethru = font.strikeOut();
}

void WorkArea1::mOPrint_Click()
{
    // With the panel already open, the menu presses the panel's button 4 instead of opening it
    // again.
    if (SSPanel80->isVisible()) {
        SSPanel80->SSCommand80[4]->setValue(true);
        return;
    }
    const int area = m_state.CurrentArea;
    if (area == 0) {
        ShowReportOptions();
        return;
    }
    if (area >= 2 && area <= 13) {
        ShowDocumentOptions();
        return;
    }
    // Areas outside 0 to 13 open nothing.
    if (area == 1)
        ShowTimelineOptions();
}

void WorkArea1::ShowTimelineOptions()
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;

    // A stored grid colour of 0 counts as unset just like an invalid one, so both fall back to
    // Text1[0]'s palette text colour.
    const quint32 gridColor = hinfo.GridTextColor.isValid() ? hinfo.GridTextColor.toUInt() : 0;
    hinfo.PrintFontColor =
        gridColor != 0 ? gridColor : colorToValue(Text1[0]->palette().color(QPalette::Text));

    // The print colour is already set when an empty timeline returns here, before the panel is
    // shown.
    if (!TimelineReport::hasItems(TimelineGridCells(*VSGd2))) {
        m_seams.prompts->inform(QStringLiteral("Print"), QStringLiteral("There are currently No Entries to Print!"));
        return;
    }
    VSGd2->setEditable(0);

    TimelineReport::choosePrintFont(Text1[0]->font(), m_seams.printer, hinfo);

    panel.setButtonLayout(PrintOptionsPanel::ButtonLayout::Narrow);
    panel.SSCommand80[1]->show();
    panel.updateFontDisplays();

    panel.show();
    panel.raise();
    panel.setFocus();
    letPendingEventsRun();
    mOPrintAll->setVisible(false);
    mOPrintAll1->setVisible(false);
    mO8->setVisible(false);
    panel.SSCommand1->raise();
    panel.SSCommand80[2]->setFocus();
    letPendingEventsRun();

    // The preview is composed at once, without waiting for a refresh.
    PrintTimeline();
}

void WorkArea1::PrintTimeline()
{
    PrintOptionsPanel& panel = *SSPanel80;
    // The report's own options take the place of the print parts.
    panel.showPrintOptionsFrame(3);
    panel.SSFrame80[3]->setFocus();
    letPendingEventsRun();
    const TimelineGridCells cells(*VSGd2);
    // Each call rebuilds the preview into VSP1's document, dated with the clock's today.
    // refreshPrintPreview reaches this for area 1.
    TimelineReport(panel.VSP1->document(), cells, HINFO1()).PrintTimeline(m_seams.clock->today());
}

void WorkArea1::ShowDocumentOptions()
{
    Hinfo1& hinfo = HINFO1();
    const int area = m_state.CurrentArea;
    const int selected = selectedAreaButton();
    PrintOptionsPanel& panel = *SSPanel80;

    // 1
    panel.SSCommand80[0]->setToolTip(
        QStringLiteral("Only works with the Implementation specicfication, References in Rule and Additional "
                       "Information of this portion of the program!"));
    panel.VSP1->document().Clear();

    // 2
    const bool safeguards = selected >= 2 && selected <= 4;
    // Enabled only for selected buttons 2 to 4. The visibility at step 11 covers 2 to 6, so in 5
    // and 6 the items show but are disabled.
    mOPrintAll->setEnabled(safeguards);
    mOPrintAll1->setEnabled(safeguards);

    // 3
    for (int i = 0; i <= 3; ++i)
        panel.SSCheck80[i]->setEnabled(true);
    panel.SSCheck80[4]->show();
    panel.SSCheck80[5]->show();

    // 4
    QRect place = ElasticRescaler::currentTwips(&panel);
    // The panel keeps its size at (0, 0). The toggle's top therefore becomes 0 plus 100 twips.
    place.moveTopLeft({0, 0});
    ElasticRescaler::setCurrentTwips(&panel, place);
    QRect toggle = ElasticRescaler::currentTwips(panel.SSCommand1);
    toggle.moveTop(place.top() + 100);
    ElasticRescaler::setCurrentTwips(panel.SSCommand1, toggle);

    // 5: the panel is closed, so the boxes' handler draws nothing.
    for (SSCheck* box : panel.SSCheck80)
        box->setValue(false);
    panel.showPrintOptionsFrame(2);
    panel.SSFrame80[2]->setFocus();
    letPendingEventsRun();

    // 6
    const QFont documentFont = Rtext3->font();
    takePrintFont(documentFont);
    // The document's print colour is always reset to 0, unlike the timeline's.
    hinfo.PrintFontColor = quint32(0);

    // 7
    panel.setPageOrientation(0);
    panel.Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));

    // 8
    hinfo.PrintMarginLeft = 350;
    hinfo.PrintMarginRight = 350;
    hinfo.PrintMarginTop = 300;
    // For example, selected button 8 gets a 600-twip bottom margin, and every other button gets
    // 100.
    hinfo.PrintMarginBottom = selected == 8 ? 600 : 100;

    // 9
    panel.VSP1->setNavigationBar(3);

    // 10
    if (wholeDocumentArea(area)) {
        panel.setButtonLayout(PrintOptionsPanel::ButtonLayout::Wide);
        panel.SSCommand80[1]->show();
        panel.SSFrame80[2]->hide();
        panel.SSFrame80[3]->hide();
    } else {
        for (int i = 0; i < 6; ++i) {
            SSCheck* box = panel.SSCheck80[i];
            box->setCaption(QString::fromLatin1(PageParts[i].caption));
            // The gaps are 285, 285, 285, 255 and 250 twips. Box 3, for example, is capped at 255
            // minus TwipsPerPixel; box 5 keeps its own height.
            QRect r = ElasticRescaler::currentTwips(box);
            r.moveTop(PageParts[i].top);
            // The lower tops stand closer than a box is high: each box ends a pixel
            // above the next, so none lies over another.
            if (i < 5)
                r.setHeight(std::min(r.height(), PageParts[i + 1].top - PageParts[i].top - TwipsPerPixel));
            ElasticRescaler::setCurrentTwips(box, r);
        }
        panel.SSCommand80[1]->show();
        // All seven buffers are emptied, including RText1[3], which no box fills here.
        for (int i = 0; i <= 6; ++i)
            RText1[i]->setTextRTF(QByteArray());
        // SignalFlag stays 88 while boxes are ticked and the panel is shown, and returns to 0 at
        // the end of step 11.
        hinfo.SignalFlag = 88;
        // A blank document ticks no box. Otherwise, only the first set option, taken in the views'
        // order, ticks its box and copies Rtext3 into that box's buffer. For example, SSOption7
        // ticks box 2 and fills RText1[2].
        if (!Rtext3->text().trimmed().isEmpty()) {
            const SSOption* views[6] = {SSOption6, SSOption2, SSOption7, SSOption3, SSOption4, SSOption5};
            for (int i = 0; i < 6; ++i) {
                if (!views[i]->value())
                    continue;
                panel.SSCheck80[i]->setValue(true);
                RText1[PageParts[i].buffer]->setTextRTF(Rtext3->textRTF());
                break;
            }
        }
    }

    // 11
    panel.show();
    panel.raise();
    panel.setFocus();
    letPendingEventsRun();
    const bool printAll = selected >= 2 && selected <= 6;
    mOPrintAll->setVisible(printAll);
    mOPrintAll1->setVisible(printAll);
    mO8->setVisible(printAll);
    panel.SSCommand1->raise();
    panel.SSCommand80[2]->setFocus();
    letPendingEventsRun();
    hinfo.SignalFlag = 0;

    // 12
    if (documentFont.pointSizeF() <= 0)
        hinfo.PrintFontSize = 10;

    // 13, 14
    panel.updateFontDisplays();
    // Area decides the layout here, as opposed to the selected button, which governed the
    // print-all items and margins.
    panel.RenderPreview(layoutOfArea(area));

    // 15
    loadBlankUserDocuments();
}

void WorkArea1::refreshPrintPreview()
{
    const int area = m_state.CurrentArea;
    // Print jobs 11 and 22 take precedence over the area.
    if (m_state.PrintJob == 11) {
        PrintAllPolicies();
        return;
    }
    if (m_state.PrintJob == 22) {
        PrintAll2();
        return;
    }
    if (area == 1) {
        PrintTimeline();
        return;
    }
    // The status report rebuilds itself from its own boxes.
    if (area == 0)
        return;
    // Areas 2 to 6 and 9 compose their parts afresh. Every remaining area, for example 7, only
    // re-renders with its layout.
    if ((area >= 2 && area <= 6) || area == 9) {
        BusyCursorOn();
        ComposePrintText();
        PrintSpecPage();
        BusyCursorOff();
        return;
    }
    SSPanel80->RenderPreview(layoutOfArea(area));
}

void WorkArea1::printPanelClosed()
{
    // Resetting PrintJob makes the next refresh follow the area again, and hides the print-all
    // items that ShowDocumentOptions may have shown.
    m_state.PrintJob = 0;
    mOPrintAll->setVisible(false);
    mOPrintAll1->setVisible(false);
    mO8->setVisible(false);
}
