#include "PrivRule.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/WebLinks.h"
#include "infoscreens/RuleSections.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <cmath>

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

QFont designFont(const char* family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

template <typename Control> Control* placed(Control* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    ElasticRescaler::place(control, twips);
    return control;
}

} // namespace

PrivRule::PrivRule(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InformationScreen(folder, seams, navigation, QStringLiteral("PrivRule"), 2,
                        QStringLiteral("SSCommand2"))
{
    Title = QStringLiteral("Security Rule");
    setWindowTitle(Title);

    SSPanel1 = placed(new SSPanel(surface()), QStringLiteral("SSPanel1"), {0, 390, 15015, 10000});
    RText2 = placed(new RichTextBox(SSPanel1), QStringLiteral("RText2"), {600, 75, 10300, 9855});
    RText2->setFont(designFont("Times New Roman", 14.25));
    RText2->setLocked(true);
    RText2->setAccessibleName(QStringLiteral("Security Rule"));
    RText = placed(new RichTextBox(SSPanel1), QStringLiteral("RText"), {600, 75, 10300, 9855});
    RText->setLocked(true);
    // A blank cover: nothing to read or reach until a section is loaded.
    RText->setFocusPolicy(Qt::NoFocus);
    buildSectionList();
    buildTools();
    Label1 = new QLabel(SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Screen, surface());
    ElasticRescaler::place(SSPanel80, {0, 0, 15015, 10360});
    placePrintPanel();

    buildMenus(QStringLiteral("&Options"),
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Information Advisor"), 1},
                {QStringLiteral("&HITECH Information"), 5},
                {QStringLiteral("&Miscellaneous"), 3},
                {QStringLiteral("E&xit Program"), 4}},
               QStringLiteral("Utilities"));
    buildOptionsItems();
    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHSec"), QStringLiteral("&Security Rule"), 3012},
                   {QStringLiteral("mHPrint"), QStringLiteral("&Print"), 1014}});

    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand2_Click(i); });
    connectOptionsPopup();
    // Nothing to work on until a section is loaded.
    setToolsEnabled(false);
}

void PrivRule::buildSectionList()
{
    SSFrame1 = placed(new SSFrame(QStringLiteral("HIPAA Security Rule"), SSPanel1), QStringLiteral("SSFrame1"),
                      {11800, 60, 2925, 7860});
    SSFrame1->setFont(designFont("Times New Roman", 11.25, true));
    const QFont sectionFont = designFont("Times New Roman", 9.75, true);
    for (int n = 0; n < RuleSections::Count; ++n) {
        const RuleSections::Section section = RuleSections::section(n);
        const int left = RuleSections::isIndented(n) ? 400 : 200;
        auto* option = placed(new SSOption(section.caption, SSFrame1), QStringLiteral("SSOption1_%1").arg(n),
                              {left, 300 + 300 * n, 2825 - left, 255});
        option->setFont(sectionFont);
        option->setToolTip(section.title);
        option->setForeColor(Black);
        connect(option, &SSOption::Click, this, [this, n] { SSOption1_Click(n); });
        SSOption1.append(option);
    }
}

void PrivRule::buildTools()
{
    const QFont buttonFont = designFont("MS Sans Serif", 8.25);
    const auto tool = [&](const char* name, const char* caption, int top) {
        auto* button = placed(new SSCommand(QString::fromLatin1(caption), SSPanel1), QString::fromLatin1(name),
                              {11800, top, 2925, 360});
        button->setFont(buttonFont);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    SSCommand3 = tool("SSCommand3", "&Font Display", 8000);
    SSCommand4 = tool("SSCommand4", "&Print Options", 8400);
    SSCommand5 = tool("SSCommand5", "&Search", 8800);
    SSCommand6 = tool("SSCommand6", "&Clear", 9200);
    SSCommand7 = tool("SSCommand7", "&HIPAA Security Rule (PDF)", 9600);
    connect(SSCommand6, &SSCommand::Click, this, &PrivRule::SSCommand6_Click);
    connect(SSCommand7, &SSCommand::Click, this, &PrivRule::SSCommand7_Click);
}

void PrivRule::buildOptionsItems()
{
    const auto item = [this](const char* name, const char* caption) {
        QAction* action = mO->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mO->addSeparator();
    mOClip = item("mOClip", "&Copy to Clipboard");
    mO->addSeparator();
    mOFD = item("mOFD", "&Font Display");
    mO->addSeparator();
    mOPrint = item("mOPrint", "&Print Options");
    mO->addSeparator();
    mOSearch = item("mOSearch", "&Search");
}

void PrivRule::placePrintPanel()
{
    // This screen's copy of the panel: a narrower preview and a wider column of taller
    // buttons, without the printer font.
    PrintOptionsPanel* panel = SSPanel80;
    ElasticRescaler::place(panel->VSP1, {105, 120, 10950, 10140});
    ElasticRescaler::place(panel->SSCommand1, {10000, 120, 750, 226});
    ElasticRescaler::place(panel->Label17, {11400, 200, 3255, 495});
    ElasticRescaler::place(panel->SSFrame80[0], {11300, 720, 3500, 825});
    panel->SSOption81->setCaption(QStringLiteral("Print Rule Selection"));
    ElasticRescaler::place(panel->SSOption81, {200, 360, 3100, 255});
    ElasticRescaler::place(panel->SSFrame80[1], {11300, 1800, 3500, 1560});
    // The wider frame leaves room for the whole "Orientation:" beside its display.
    ElasticRescaler::place(panel->Label80[2], {200, 940, 1200, 255});
    ElasticRescaler::place(panel->Panel3D80[2], {1450, 900, 1800, 315});
    ElasticRescaler::place(panel->SSCommand80[1], {11300, 6600, 3500, 600});
    ElasticRescaler::place(panel->SSCommand80[3], {11300, 7560, 3500, 600});
    ElasticRescaler::place(panel->SSCommand80[4], {11300, 8520, 3500, 600});
    ElasticRescaler::place(panel->SSCommand80[2], {11300, 9480, 3500, 600});
    panel->SSCommand80[4]->setFont(designFont("MS Sans Serif", 12));
}

void PrivRule::connectOptionsPopup()
{
    const auto popupOn = [this](auto* control) {
        connect(control, &std::remove_pointer_t<decltype(control)>::MouseUp, this,
                [this, control](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                    if (button == Qt::RightButton)
                        OptionsPopup(control->mapToGlobal(pos));
                });
    };
    // The reader and the PDF button keep the right button, and the print options panel
    // keeps it for everything on it.
    popupOn(SSPanel1);
    popupOn(SSFrame1);
    for (SSOption* option : SSOption1)
        popupOn(option);
    for (SSCommand* tab : m_tabs)
        popupOn(tab);
    for (SSCommand* button : {SSCommand3, SSCommand4, SSCommand5, SSCommand6})
        popupOn(button);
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

// ---- Sections

void PrivRule::SSOption1_Click(int index)
{
    for (SSOption* option : SSOption1)
        option->setForeColor(Black);
    SSOption1[index]->setForeColor(Blue);
    setWindowTitle(Title + QStringLiteral(" - ") + RuleSections::section(index).title);
    RText->show();
    RText2->setHideSelection(false);
    letPendingEventsRun();
    HINFO1().RuleSection = index;
    LoadRuleSection();
    letPendingEventsRun();
    RText->hide();
    mOClip->setEnabled(true);
    BusyCursorOff();
}

void PrivRule::LoadRuleSection()
{
    BusyCursorOn();
    RText2->setText(QString());
    // A section that cannot be read leaves the reader empty: the rest of the screen
    // stays usable, and there is nothing the user could do about it here.
    RText2->loadFile(m_folder, RuleSections::fileName(HINFO1().RuleSection));
    setToolsEnabled(true);
    letPendingEventsRun();
    SSCommand4->setFocus();
    BusyCursorOff();
}

void PrivRule::SSCommand6_Click()
{
    for (SSOption* option : SSOption1)
        option->setForeColor(Black);
    setWindowTitle(Title);
    RText2->setText(QString());
    setToolsEnabled(false);
    for (SSOption* option : SSOption1)
        option->setValue(false);
}

void PrivRule::setToolsEnabled(bool on)
{
    for (SSCommand* button : {SSCommand4, SSCommand3, SSCommand5})
        button->setEnabled(on);
    for (QAction* item : {mOPrint, mOFD, mOSearch, mOClip})
        item->setEnabled(on);
}

void PrivRule::SSCommand7_Click()
{
    // Only the address goes out: no other screen is created to own the link.
    if (m_seams.web)
        m_seams.web->open(QUrl(WebLinks::SecurityRulePdf));
    BusyCursorOff();
    letPendingEventsRun();
}

// ---- Keys and the Options menu

void PrivRule::escapeKey()
{
    if (printPanelShown() && SSPanel80->isEnlarged()) {
        SSPanel80->SSCommand1->setValue(true);
        return;
    }
    if (printPanelShown()) {
        SSPanel80->SSCommand80[2]->setValue(true);
        return;
    }
    PressExitTab();
}

void PrivRule::PressExitTab()
{
    if (printPanelShown()) {
        SSPanel80->hide();
        letPendingEventsRun();
    }
    pressTab(4);
}

int PrivRule::helpTopic() const
{
    return printPanelShown() ? 1014 : 3012;
}

void PrivRule::OptionsPopup(const QPoint& globalPos)
{
    mO->popup(globalPos);
}

void PrivRule::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that no control took: over the window itself.
    if (event->button() == Qt::RightButton)
        OptionsPopup(event->globalPosition().toPoint());
    event->accept();
}
