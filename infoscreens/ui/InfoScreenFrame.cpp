#include "InfoScreenFrame.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <cmath>

InfoScreenFrame::InfoScreenFrame(const ProgramFolder& folder, const Seams& seams,
                                 ScreenNavigation& navigation, const Design& design)
    : InformationScreen(folder, seams, navigation, design.name, design.ownIndex,
                        QStringLiteral("SSCommand4")),
      m_design(design)
{
    setWindowTitle(design.caption);

    SSPanel1 = new SSPanel(surface());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, design.panel);
    RText1 = new RichTextBox(SSPanel1);
    RText1->setObjectName(QStringLiteral("RText1"));
    RText1->setLocked(true);
    ElasticRescaler::place(RText1, {120, 120, design.panel.width() - 240, design.panel.height() - 900});
    if (design.documentButtons) {
        const QStringList captions = {QStringLiteral("&Copy to Clipboard"), QStringLiteral("&Print Options")};
        for (int i = 0; i < 2; ++i) {
            auto* button = new SSCommand(captions[i], SSPanel1);
            button->setObjectName(QStringLiteral("SSCommand2_%1").arg(i));
            ElasticRescaler::place(button, {4000 + 3800 * i, design.panel.height() - 660, 3400, 420});
            button->hide();
            SSCommand2.append(button);
        }
    }

    // Every copy carries the panel; only the Miscellaneous screen ever shows it.
    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Screen, surface());
    ElasticRescaler::place(SSPanel80, {0, 0, 15015, 10360});

    buildMenus(design.optionsCaption,
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Information Advisor"), 1},
                {QStringLiteral("&Security Rule"), 2},
                design.thirdTabItem,
                {QStringLiteral("&Exit Program"), 4}},
               design.utilitiesCaption);

    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand4_Click(i); });
}

void InfoScreenFrame::pressTopic(int index)
{
    if (index >= 0 && index < SSCommand11.size())
        SSCommand11[index]->setValue(true);
}

void InfoScreenFrame::Form_Load()
{
    Hinfo1& hinfo = HINFO1();
    vsElasticLight1->setEnabled(true);
    placeLikeActionArea();
    letPendingEventsRun();
    hinfo.ScreenIndex = 0;
    if (hinfo.WindowMode == 0) {
        const int top = int(std::lround(0.915 * ElasticRescaler::currentTwips(SSPanel1).height()));
        for (SSCommand* button : SSCommand2) {
            QRect r = ElasticRescaler::currentTwips(button);
            r.moveTop(top);
            ElasticRescaler::setCurrentTwips(button, r);
        }
    }
    letPendingEventsRun();
    hinfo.ScratchNumber = -899;
    SSPanel80->selectStoredGuideLines();
    pressTopic(m_design.loadTopic);
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    markTabs(ownIndex());
    for (SSCommand* topic : SSCommand11)
        topic->setForeColor(0);
    if (m_design.markedTopic >= 0 && m_design.markedTopic < SSCommand11.size())
        SSCommand11[m_design.markedTopic]->setForeColor(0xFF0000);
    hinfo.ScratchNumber = 0;
    letPendingEventsRun();
}

void InfoScreenFrame::Form_Activate()
{
    QRect toggle = ElasticRescaler::currentTwips(SSPanel80->SSCommand1);
    toggle.moveTop(ElasticRescaler::currentTwips(SSPanel80).top() + 100);
    ElasticRescaler::setCurrentTwips(SSPanel80->SSCommand1, toggle);
    const QRect preview = ElasticRescaler::currentTwips(SSPanel80->VSP1);
    HINFO1().PreviewWidth = preview.width();
    HINFO1().PreviewLeft = preview.left();
    if (m_navigation.actionAreaVisible())
        m_navigation.hideActionArea();
    pressTopic(1);
    letPendingEventsRun();
    BusyCursorOff();
}

void InfoScreenFrame::Form_Unload()
{
    HINFO1().ScratchNumber = 0;
    if (exitTabDown()) {
        letPendingEventsRun();
        endProgram();
        return;
    }
    handBack();
}

int InfoScreenFrame::helpTopic() const
{
    return printPanelShown() ? 1014 : 3014;
}

void InfoScreenFrame::SSCommand4_Click(int index)
{
    if (!acceptsTabPress(index))
        return;
    markTabs(index);
    if (index == ownIndex())
        return;
    if (index == 4) {
        BusyCursorOff();
        HINFO1().ScratchNumber = 0;
        confirmExit();
        return;
    }
    HINFO1().ScreenIndex = index;
    close();
}
