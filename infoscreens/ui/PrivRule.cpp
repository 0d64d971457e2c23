#include "PrivRule.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

PrivRule::PrivRule(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InformationScreen(folder, seams, navigation, QStringLiteral("PrivRule"), 2,
                        QStringLiteral("SSCommand2"))
{
    setWindowTitle(QStringLiteral("Security Rule"));

    SSPanel1 = new SSPanel(surface());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, {0, 390, 15015, 10000});
    QFont ruleFont(QStringLiteral("Times New Roman"));
    ruleFont.setPointSizeF(14.25);
    RText2 = new RichTextBox(SSPanel1);
    RText2->setObjectName(QStringLiteral("RText2"));
    RText2->setFont(ruleFont);
    RText2->setLocked(true);
    ElasticRescaler::place(RText2, {600, 75, 10300, 9855});
    RText = new RichTextBox(SSPanel1);
    RText->setObjectName(QStringLiteral("RText"));
    RText->setLocked(true);
    ElasticRescaler::place(RText, {600, 75, 10300, 9855});
    SSFrame1 = new SSFrame(QStringLiteral("HIPAA Security Rule"), SSPanel1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    ElasticRescaler::place(SSFrame1, {11800, 60, 2925, 7860});
    Label1 = new QLabel(SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Screen, surface());
    ElasticRescaler::place(SSPanel80, {0, 0, 15015, 10360});

    buildMenus(QStringLiteral("&Options"),
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Information Advisor"), 1},
                {QStringLiteral("&HITECH Information"), 5},
                {QStringLiteral("&Miscellaneous"), 3},
                {QStringLiteral("E&xit Program"), 4}},
               QStringLiteral("Utilities"));
    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHSec"), QStringLiteral("&Security Rule"), 3012},
                   {QStringLiteral("mHPrint"), QStringLiteral("&Print"), 1014}});

    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand2_Click(i); });
}

void PrivRule::Form_Load()
{
    Hinfo1& hinfo = HINFO1();
    vsElasticLight1->setEnabled(true);
    placeLikeActionArea();
    if (hinfo.WindowMode != 0) {
        const int width = int(std::lround(0.72 * ElasticRescaler::currentTwips(SSPanel1).width()));
        for (RichTextBox* box : {RText, RText2}) {
            QRect r = ElasticRescaler::currentTwips(box);
            r.setWidth(width);
            ElasticRescaler::setCurrentTwips(box, r);
        }
    }
    letPendingEventsRun();
    SSPanel80->setBackColor(SystemColor::ButtonFace);
    hinfo.ScratchNumber = -899;
    SSPanel80->selectStoredGuideLines();
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    RText2->setEditContextMenu(true);
    Title = QStringLiteral("Security Rule");
    if (hinfo.WindowMode == 0) {
        QRect panel = ElasticRescaler::currentTwips(SSPanel1);
        panel.setHeight(int(std::lround(0.896 * pixelsToTwips(frameGeometry().height()))));
        ElasticRescaler::setCurrentTwips(SSPanel1, panel);
    }
    hinfo.ScreenIndex = 0;
    pressTab(2);
    letPendingEventsRun();
    BusyCursorOff();
}

void PrivRule::Form_Activate()
{
    if (m_navigation.actionAreaVisible())
        m_navigation.hideActionArea();
    QRect toggle = ElasticRescaler::currentTwips(SSPanel80->SSCommand1);
    toggle.moveTop(ElasticRescaler::currentTwips(SSPanel80).top() + 100);
    ElasticRescaler::setCurrentTwips(SSPanel80->SSCommand1, toggle);
    const QRect preview = ElasticRescaler::currentTwips(SSPanel80->VSP1);
    HINFO1().PreviewWidth = preview.width();
    HINFO1().PreviewLeft = preview.left();
    letPendingEventsRun();
    BusyCursorOff();
}

void PrivRule::Form_Unload()
{
    if (exitTabDown()) {
        letPendingEventsRun();
        endProgram();
        return;
    }
    handBack();
}

void PrivRule::SSCommand2_Click(int index)
{
    if (!acceptsTabPress(index))
        return;
    Hinfo1& hinfo = HINFO1();
    markTabs(index);
    hinfo.ScreenIndex = index;
    if (index == ownIndex())
        return;
    if (index == 4) {
        BusyCursorOff();
        hinfo.ScratchNumber = 0;
        confirmExit();
        return;
    }
    hinfo.ScreenIndex = index;
    close();
    BusyCursorOff();
}

void PrivRule::escapeKey()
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

int PrivRule::helpTopic() const
{
    return printPanelShown() ? 1014 : 3012;
}
