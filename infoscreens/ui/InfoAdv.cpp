#include "InfoAdv.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <cmath>

InfoAdv::InfoAdv(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InformationScreen(folder, seams, navigation, QStringLiteral("InfoAdv"), 1, QStringLiteral("SSCommand4"))
{
    setWindowTitle(QStringLiteral("Information Advisor"));

    SSPanel1 = new SSPanel(surface());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, {0, 1140, 15000, 9260});
    RText1 = new RichTextBox(SSPanel1);
    RText1->setObjectName(QStringLiteral("RText1"));
    RText1->setLocked(true);
    ElasticRescaler::place(RText1, {120, 960, 14760, 7700});
    SSFrame1 = new SSFrame(QStringLiteral("Risk Analysis Selections"), SSPanel1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    QFont frameFont(QStringLiteral("Times New Roman"));
    frameFont.setPointSizeF(12);
    frameFont.setBold(true);
    SSFrame1->setFont(frameFont);
    ElasticRescaler::place(SSFrame1, {165, 30, 14730, 810});
    SSFrame1->hide();
    SSCommand2 = new SSCommand(QStringLiteral("Click for NIST Website"), SSPanel1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    ElasticRescaler::place(SSCommand2, {5167, 8720, 4665, 360});
    SSCommand2->hide();
    SSCommand3 = new SSCommand(QStringLiteral("NIST Special Publication 800-30"), SSPanel1);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    ElasticRescaler::place(SSCommand3, {2500, 8720, 4665, 360});
    SSCommand3->hide();
    Label3 = new QLabel(SSPanel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    buildMenus(QStringLiteral("&Options"),
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Security Rule"), 2},
                {QStringLiteral("&HITECH Information"), 5},
                {QStringLiteral("&Miscellaneous"), 3},
                {QStringLiteral("&Exit Program"), 4}},
               QStringLiteral("Utilities"));
    mO->addSeparator()->setObjectName(QStringLiteral("mO10"));
    // Offered as the screen always has; there is no template to copy from here.
    MCopy = mO->addAction(QStringLiteral("Copy Template to Clipboard"));
    MCopy->setObjectName(QStringLiteral("MCopy"));
    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHScreen"), QStringLiteral("&Information Advisor"), 3066}});

    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand4_Click(i); });
}

void InfoAdv::Form_Load()
{
    vsElasticLight1->setEnabled(true);
    placeLikeActionArea();
    letPendingEventsRun();
    CaptionBase = QStringLiteral("Information Advisor");
    RText1->setEditContextMenu(true);
    markTabs(1);
    const int height = int(std::lround(0.83 * pixelsToTwips(frameGeometry().height())));
    QRect panel = ElasticRescaler::currentTwips(SSPanel1);
    panel.setHeight(height);
    ElasticRescaler::setCurrentTwips(SSPanel1, panel);
    CurrentTopic = 99;
    if (!SSCommand11.isEmpty())
        SSCommand11[0]->setValue(true);
    letPendingEventsRun();
}

void InfoAdv::Form_Activate()
{
    if (m_navigation.actionAreaVisible())
        m_navigation.hideActionArea();
    BusyCursorOff();
    letPendingEventsRun();
}

void InfoAdv::Form_Unload()
{
    if (exitTabDown()) {
        letPendingEventsRun();
        endProgram();
        return;
    }
    handBack();
}

void InfoAdv::SSCommand4_Click(int index)
{
    if (!acceptsTabPress(index))
        return;
    markTabs(index);
    if (index == ownIndex())
        return;
    if (index == 4) {
        BusyCursorOff();
        confirmExit();
        return;
    }
    HINFO1().ScreenIndex = index;
    close();
}
