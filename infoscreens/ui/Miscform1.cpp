#include "Miscform1.h"

#include "platform/threed/SSCommand.h"
#include "printing/ui/PrintOptionsPanel.h"

Miscform1::Miscform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InfoScreenFrame(folder, seams, navigation,
                      {QStringLiteral("Miscform1"),
                       QStringLiteral("Miscellaneous"),
                       3,
                       QRect(0, 780, 15000, 9600),
                       -1,
                       0,
                       QStringLiteral("&Options"),
                       {QStringLiteral("&HITECH Information"), 5},
                       QStringLiteral("&Utilities"),
                       true})
{
    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHScreen"), QStringLiteral("&Miscellaneous"), 3014},
                   {QStringLiteral("mHPrint"), QStringLiteral("&Print"), 1014}});
}

void Miscform1::escapeKey()
{
    if (printPanelShown() && SSPanel80->SSCommand1->caption() == QLatin1String("Normal")) {
        SSPanel80->SSCommand1->setValue(true);
        return;
    }
    if (printPanelShown()) {
        SSPanel80->SSCommand80[2]->setValue(true);
        return;
    }
    pressTab(4);
}
