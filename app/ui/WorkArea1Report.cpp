// The standards status report on the print options panel: its opener under the standards
// matrix and the report boxes. The report itself is drawn by StandardsReport.

#include "app/ui/WorkArea1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Twips.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "printing/StandardsReport.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QFont>
#include <QLineEdit>

namespace {

// The light-blue caption that marks the matrix tab on show.
constexpr quint32 SelectedTabColor = 0xFF0000;

StandardsReport::Ticks ticksOf(const PrintOptionsPanel& panel)
{
    StandardsReport::Ticks ticks;
    ticks.all = panel.SSCheck80[0]->value();
    ticks.administrative = panel.SSCheck80[1]->value();
    ticks.physical = panel.SSCheck80[2]->value();
    ticks.technical = panel.SSCheck80[3]->value();
    return ticks;
}

} // namespace

void WorkArea1::ShowReportOptions()
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;

    // 1
    panel.SSCommand80[0]->setToolTip(QString());
    panel.VSP1->document().Clear();
    hinfo.SignalFlag = 0;

    // 2: neither the font nor the page setup can be changed for this report.
    panel.SSCheck80[4]->hide();
    panel.SSCheck80[5]->hide();
    panel.setButtonLayout(PrintOptionsPanel::ButtonLayout::Wide);
    panel.SSCommand80[0]->hide();
    panel.SSCommand80[1]->hide();

    // 3
    panel.VSP1->setNavigationBar(3);

    // 4: box 0's caption first, so that each untick below is handled in report mode;
    // the panel is closed, so nothing is drawn yet.
    for (int i = 0; i < StandardsReport::BoxCount; ++i) {
        SSCheck* box = panel.SSCheck80[i];
        box->setCaption(StandardsReport::boxCaption(i));
        QRect r = ElasticRescaler::currentTwips(box);
        r.moveTop(StandardsReport::boxTop(i));
        ElasticRescaler::setCurrentTwips(box, r);
    }
    for (int i = 0; i < StandardsReport::BoxCount; ++i) {
        panel.SSCheck80[i]->setEnabled(true);
        panel.SSCheck80[i]->setValue(false);
    }

    // 5
    showReportFontDisplays();

    // 6
    panel.setPageOrientation(0);
    panel.Panel3D80[2]->setCaption(QStringLiteral("Portrait"));

    // 7
    panel.SSCheck80[3]->show();
    panel.showPrintOptionsFrame(2);
    panel.show();
    panel.raise();
    panel.setFocus();
    letPendingEventsRun();
    mOPrintAll->setVisible(false);
    mOPrintAll1->setVisible(false);
    mO8->setVisible(false);
    panel.SSCommand1->raise();
    letPendingEventsRun();

    // 8: the tick builds the report; "All Safeguards" is the user's choice alone.
    for (int tab = 0; tab < 3; ++tab) {
        if (SSCommand18[tab]->foreColor() == SelectedTabColor) {
            panel.SSCheck80[tab + 1]->setValue(true);
            break;
        }
    }
}

void WorkArea1::reportBoxClicked(int index)
{
    Hinfo1& hinfo = HINFO1();
    PrintOptionsPanel& panel = *SSPanel80;
    // 4: "All Safeguards" and the groups exclude each other. Each untick is a click of
    // its own and rebuilds the report before this one goes on.
    if (index >= 0 && index < StandardsReport::BoxCount && panel.SSCheck80[index]->value()) {
        const StandardsReport::Ticks cleared = StandardsReport::clearedBy(index, ticksOf(panel));
        const bool clear[StandardsReport::BoxCount] = {cleared.all, cleared.administrative, cleared.physical,
                                                       cleared.technical};
        for (int i = 0; i < StandardsReport::BoxCount; ++i) {
            if (clear[i] && panel.SSCheck80[i]->value())
                panel.SSCheck80[i]->setValue(false);
        }
    }
    // 5
    showReportFontDisplays();
    // 6
    hinfo.PrintFontColor = StandardsReport::printFontColor(
        hinfo.GridTextColor, colorToValue(Text1[0]->palette().color(QPalette::Text)));
    // 7
    if (panel.isVisible())
        PrintStandards();
    // 8
    BusyCursorOff();
}

void WorkArea1::showReportFontDisplays()
{
    PrintOptionsPanel& panel = *SSPanel80;
    const QString name = HINFO1().PrintFontName.toString();
    panel.Panel3D80[0]->setCaption(QStringLiteral(" Times New Roman"));
    // The name display is drawn in the print font's typeface, whatever it names.
    QFont face = panel.Panel3D80[0]->font();
    if (!name.isEmpty())
        face.setFamily(name);
    panel.Panel3D80[0]->setFont(face);
    panel.Panel3D80[1]->setCaption(QStringLiteral(" 10"));
    QFont sample = panel.Panel3D82->font();
    sample.setFamily(QStringLiteral("Times New Roman"));
    sample.setPointSizeF(10);
    sample.setBold(false);
    sample.setItalic(false);
    sample.setUnderline(false);
    sample.setStrikeOut(false);
    panel.Panel3D82->setFont(sample);
    panel.Panel3D82->setForeColor(0);
}

void WorkArea1::PrintStandards()
{
    PrintOptionsPanel& panel = *SSPanel80;
    // The to-do report's options share the place of the report boxes.
    panel.SSFrame80[3]->hide();
    const QDate today = m_seams.clock ? m_seams.clock->today() : QDate();
    StandardsReport(panel.VSP1->document(), m_state, HINFO1()).PrintStandards(ticksOf(panel), today);
    BusyCursorOff();
}
