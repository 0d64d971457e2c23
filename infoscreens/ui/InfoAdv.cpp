/*
 * The Information Advisor screen. The constructor builds twelve topic buttons and a panel holding
 * a locked rich-text reading box, a hidden frame of five risk-analysis sub-topic buttons, two
 * hidden link buttons and a hidden measuring label. A topic click resets the box. It then either
 * hands a web page off and moves back to topic 0, or sizes the box, loads the topic's document and
 * places the link button. Topic 7 instead shows the sub-topic frame, whose clicks set the box's
 * height and load their own documents. CurrentTopic keeps a repeated click on the same topic from
 * reloading it.
 */
#include "InfoAdv.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/WebLinks.h"
#include "infoscreens/AdvisorTopics.h"
#include "infoscreens/ReadingBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfClipboard.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <cmath>

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

QFont timesBold(double points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Twip arithmetic is done in doubles and rounded to the nearest whole twip, with halves going away
// from zero; for example, 0.83 × 10000 = 8300.
int rounded(double twips)
{
    return int(std::lround(twips));
}

} // namespace

InfoAdv::InfoAdv(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : InformationScreen(folder, seams, navigation, QStringLiteral("InfoAdv"), 1, QStringLiteral("SSCommand4"))
{
    setWindowTitle(QStringLiteral("Information Advisor"));

    // Button i is named "SSCommand11_i" and passes i to SSCommand11_Click, so the topic table's
    // index is also the button's identity.
    for (int i = 0; i < AdvisorTopics::TopicCount; ++i) {
        const AdvisorTopics::Topic t = AdvisorTopics::topic(i);
        auto* button = new SSCommand(t.caption, surface());
        button->setObjectName(QStringLiteral("SSCommand11_%1").arg(i));
        button->setFont(timesBold(9.75));
        button->setToolTip(Threed::stripMnemonic(t.toolTip));
        button->setCursor(Qt::PointingHandCursor);
        ElasticRescaler::place(button, t.place);
        connect(button, &SSCommand::Click, this, [this, i] { SSCommand11_Click(i); });
        SSCommand11.append(button);
    }

    SSPanel1 = new SSPanel(surface());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, {0, 1140, 15000, 9260});
    RText1 = new RichTextBox(SSPanel1);
    RText1->setObjectName(QStringLiteral("RText1"));
    RText1->setLocked(true);
    RText1->setAccessibleName(QStringLiteral("Information Advisor"));
    ElasticRescaler::place(RText1, {120, 960, 14760, 7700});
    SSFrame1 = new SSFrame(QStringLiteral("Risk Analysis Selections"), SSPanel1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFont(timesBold(12));
    ElasticRescaler::place(SSFrame1, {165, 30, 14730, 810});
    // The sub-topic buttons are children of SSFrame1, so showing or hiding the frame shows or
    // hides all five at once.
    for (int j = 0; j < AdvisorTopics::SubTopicCount; ++j) {
        const AdvisorTopics::SubTopic s = AdvisorTopics::subTopic(j);
        auto* button = new SSCommand(s.caption, SSFrame1);
        button->setObjectName(QStringLiteral("SSCommand1_%1").arg(j));
        button->setFont(timesBold(9.75));
        button->setToolTip(s.toolTip);
        button->setCursor(Qt::PointingHandCursor);
        ElasticRescaler::place(button, s.place);
        connect(button, &SSCommand::Click, this, [this, j] { SSCommand1_Click(j); });
        SSCommand1.append(button);
    }
    // The frame and both link buttons start hidden; the click handlers show them only for the
    // topics that use them.
    SSFrame1->hide();
    SSCommand2 = new SSCommand(QStringLiteral("Click for NIST Website"), SSPanel1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setCursor(Qt::PointingHandCursor);
    ElasticRescaler::place(SSCommand2, {5167, 8720, 4665, 360});
    SSCommand2->hide();
    SSCommand3 = new SSCommand(QStringLiteral("NIST Special Publication 800-30"), SSPanel1);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setCursor(Qt::PointingHandCursor);
    ElasticRescaler::place(SSCommand3, {2500, 8720, 4665, 360});
    SSCommand3->hide();
    // Label3 is never shown. sizeReadingBox gives it the measuring text, and its font is used for
    // the width.
    Label3 = new QLabel(SSPanel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(timesBold(14.25));
    Label3->hide();

    buildMenus(QStringLiteral("&Options"),
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Security Rule"), 2},
                {QStringLiteral("&HITECH Information"), 5},
                {QStringLiteral("&Miscellaneous"), 3},
                {QStringLiteral("&Exit Program"), 4}},
               QStringLiteral("Utilities"));
    mO->addSeparator()->setObjectName(QStringLiteral("mO10"));
    MCopy = mO->addAction(QStringLiteral("Copy Template to Clipboard"));
    MCopy->setObjectName(QStringLiteral("MCopy"));
    buildHelpMenu({{QStringLiteral("mHI"), QStringLiteral("&Program Overview"), 1000},
                   {QStringLiteral("mHScreen"), QStringLiteral("&Information Advisor"), 3066}});

    // Each tab passes its own index, which SSCommand4_Click uses to choose the next screen.
    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand4_Click(i); });
    connect(SSCommand2, &SSCommand::Click, this, &InfoAdv::SSCommand2_Click);
    connect(SSCommand3, &SSCommand::Click, this, &InfoAdv::SSCommand3_Click);
    connect(MCopy, &QAction::triggered, this, &InfoAdv::MCopy_Click);

    // The reading box has its own edit menu, and the second link button none.
    for (QWidget* control : {surface(), static_cast<QWidget*>(SSPanel1), static_cast<QWidget*>(SSFrame1),
                             static_cast<QWidget*>(SSCommand2)})
        popUpOptionsOver(control);
    for (SSCommand* button : SSCommand11 + SSCommand1 + m_tabs)
        popUpOptionsOver(button);
}

void InfoAdv::Form_Load()
{
    vsElasticLight1->setEnabled(true);
    placeLikeActionArea();
    letPendingEventsRun();
    CaptionBase = QStringLiteral("Information Advisor");
    RText1->setEditContextMenu(true);
    for (SSCommand* button : SSCommand11 + SSCommand1)
        button->setForeColor(Black);
    SSCommand11[0]->setForeColor(Blue);
    SSCommand1[0]->setForeColor(Blue);
    markTabs(1);
    QRect panel = ElasticRescaler::currentTwips(SSPanel1);
    // The panel's height becomes 0.83 of the window's height; for example, a window 10000 twips
    // high gives 8300. The reading box's height and top are then set as fractions of this.
    panel.setHeight(rounded(0.83 * windowTwips().height()));
    ElasticRescaler::setCurrentTwips(SSPanel1, panel);
    // 99 is not a topic index, so the repeat check in SSCommand11_Click cannot skip topic 0 as
    // already shown.
    CurrentTopic = 99;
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
    // With the exit tab down, closing this screen ends the program; otherwise control is handed
    // back.
    if (exitTabDown()) {
        letPendingEventsRun();
        endProgram();
        return;
    }
    handBack();
}

void InfoAdv::SSCommand4_Click(int index)
{
    // The tab is marked before the own-index check, so pressing this screen's own tab only
    // re-marks it. Tab 4 asks before exiting; any other index is stored in HINFO1().ScreenIndex
    // and the screen closes.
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

void InfoAdv::markRow(const QList<SSCommand*>& row, int selected)
{
    for (SSCommand* button : row) {
        button->setButtonStyle(SSCommand::UnselectedStyle);
        button->setForeColor(Black);
    }
    // A selected index outside the row, such as the -1 from openWebOnlyTopic, leaves every button
    // unmarked.
    if (selected >= 0 && selected < row.size()) {
        row[selected]->setButtonStyle(SSCommand::SelectedStyle);
        row[selected]->setForeColor(Blue);
    }
}

void InfoAdv::SSCommand11_Click(int index)
{
    // A click on the topic already shown does nothing, so its document is not reloaded.
    if (index == CurrentTopic || index < 0 || index >= AdvisorTopics::TopicCount)
        return;
    const AdvisorTopics::Topic topic = AdvisorTopics::topic(index);
    // The title is cleared first. Document topics other than 7 set their own title below; topic
    // 7's title comes from SSCommand1_Click.
    setWindowTitle(QString());
    CurrentTopic = index;

    const int panelHeight = ElasticRescaler::currentTwips(SSPanel1).height();
    RText1->hide();
    QRect box = ElasticRescaler::currentTwips(RText1);
    // The box moves to 1% of the panel's height, for example 80 twips in a panel 8000 high;
    // SSCommand1_Click later moves it to 10%.
    box.moveTop(rounded(0.01 * panelHeight));
    ElasticRescaler::setCurrentTwips(RText1, box);
    SSCommand2->hide();
    letPendingEventsRun();
    SSCommand3->hide();
    // The link button is recentred across the window before any topic places it below the box.
    centreLinkButton();
    markRow(SSCommand11, index);
    letPendingEventsRun();

    // Web-only topics return here, before the box is sized or shown again, so RText1 stays hidden
    // on this path.
    if (AdvisorTopics::isWebOnly(index)) {
        openWebOnlyTopic(index);
        return;
    }

    if (index != AdvisorTopics::RiskAnalysisTopic)
        setWindowTitle(CaptionBase + topic.captionText);
    sizeReadingBox();
    SSFrame1->hide();
    SSCommand2->hide();
    // Topic 7 loads no document here; it shows the frame and sets the first sub-topic's value.
    if (index == AdvisorTopics::RiskAnalysisTopic) {
        SSFrame1->show();
        SSCommand1[0]->setValue(true);
    } else {
        loadDocument(topic.document);
        if (!topic.linkCaption.isEmpty())
            placeLinkButton(topic.linkCaption);
    }
    letPendingEventsRun();
    RText1->show();
}

void InfoAdv::openWebOnlyTopic(int index)
{
    BusyCursorOn();
    letPendingEventsRun();
    // A page that cannot be handed to the browser is not reported; the screen still
    // goes back to topic 0. No other screen is named as the link's owner, so none is
    // loaded behind this one.
    if (m_seams.web)
        m_seams.web->open(QUrl(AdvisorTopics::topic(index).address));
    // No topic stays marked once the page has been handed off, and topic 0's value is then set.
    markRow(SSCommand11, -1);
    letPendingEventsRun();
    SSCommand11[0]->setValue(true);
    letPendingEventsRun();
    BusyCursorOff();
}

void InfoAdv::sizeReadingBox()
{
    RText1->setText(QString());
    Label3->clear();
    // Misc6.Fl1 gives every topic one width, whatever its own document holds.
    QString measured;
    // If the file cannot be loaded, measured stays empty and ReadingBox::width falls back to 0.98
    // of the panel's width.
    if (RText1->loadFile(m_folder, u"Misc6.Fl1"))
        measured = RText1->text();
    Label3->setText(measured);
    const QRect panel = ElasticRescaler::currentTwips(SSPanel1);
    QRect box = ElasticRescaler::currentTwips(RText1);
    // For example, a widest line of 12000 twips in a 15000-twip panel gives a width of 12960 (1.08
    // × 12000) and a left of 1020.
    box.setHeight(rounded(0.93 * panel.height()));
    box.setWidth(
        ReadingBox::width(ReadingBox::widestLineTwips(measured, Label3->font()), 1.08, panel.width()));
    // The measuring text is cleared so it never shows in the box before the topic's own document
    // is loaded.
    RText1->setText(QString());
    box.moveLeft(ReadingBox::centredLeft(box.width(), panel.width()));
    ElasticRescaler::setCurrentTwips(RText1, box);
    letPendingEventsRun();
}

void InfoAdv::loadDocument(const QString& document)
{
    loadShippedDocument(RText1, document);
}

void InfoAdv::centreLinkButton()
{
    QRect link = ElasticRescaler::currentTwips(SSCommand2);
    // The button is centred over the window, not the panel; for example, a 15015-wide window and a
    // 4665-wide button give left 5175.
    link.moveLeft(rounded(windowTwips().width() / 2.0 - link.width() / 2.0));
    ElasticRescaler::setCurrentTwips(SSCommand2, link);
}

void InfoAdv::placeLinkButton(const QString& caption)
{
    SSCommand2->setCaption(caption);
    const QRect box = ElasticRescaler::currentTwips(RText1);
    QRect link = ElasticRescaler::currentTwips(SSCommand2);
    // The button goes 60 twips below the box's bottom edge, so the box must be placed first.
    link.moveTop(box.top() + box.height() + 60);
    ElasticRescaler::setCurrentTwips(SSCommand2, link);
    SSCommand2->show();
}

void InfoAdv::SSCommand1_Click(int index)
{
    if (index < 0 || index >= AdvisorTopics::SubTopicCount)
        return;
    const AdvisorTopics::SubTopic sub = AdvisorTopics::subTopic(index);
    SSCommand2->hide();
    SSCommand3->hide();
    centreLinkButton();
    // SSCommand3 takes SSCommand2's top, so both links share one line when sub-topic 1 shows them.
    QRect second = ElasticRescaler::currentTwips(SSCommand3);
    second.moveTop(ElasticRescaler::currentTwips(SSCommand2).top());
    ElasticRescaler::setCurrentTwips(SSCommand3, second);
    markRow(SSCommand1, index);

    const int panelHeight = ElasticRescaler::currentTwips(SSPanel1).height();
    QRect box = ElasticRescaler::currentTwips(RText1);
    // For example, with a panel 8000 high, sub-topic 0 gets a box 6720 high at top 800. Its bottom
    // is then 7520, and the link sits at 7580.
    box.setHeight(rounded(sub.boxHeight * panelHeight));
    box.moveTop(rounded(0.1 * panelHeight));
    ElasticRescaler::setCurrentTwips(RText1, box);
    // Named, then emptied and loaded: a document that cannot be read never leaves the
    // previous sub-topic's text or caption over this one's report.
    setWindowTitle(CaptionBase + QStringLiteral(" - ") +
                   SSCommand11[AdvisorTopics::RiskAnalysisTopic]->caption() + QStringLiteral(" - ") +
                   SSCommand1[index]->caption());
    loadDocument(sub.document);

    // Only sub-topics 0 and 1 place link buttons; sub-topics 2 to 4 leave both hidden.
    if (index == 0) {
        placeLinkButton(QStringLiteral("Click for Latest Risk Analysis Update from HHS"));
        letPendingEventsRun();
        // raise puts the link button above its siblings in SSPanel1, including the reading box it
        // may overlap.
        SSCommand2->raise();
    } else if (index == 1) {
        placeLinkButton(QStringLiteral("Click for NIST Website"));
        // This is integer division. For example, a 15015-wide window gives centre 7507: the
        // 4665-wide SSCommand3 starts at 2542, and SSCommand2 at 7807, with 600 twips between
        // them.
        const int centre = windowTwips().width() / 2;
        QRect link = ElasticRescaler::currentTwips(SSCommand2);
        second = ElasticRescaler::currentTwips(SSCommand3);
        second.moveTop(link.top());
        second.moveLeft(centre - second.width() - 300);
        link.moveLeft(centre + 300);
        ElasticRescaler::setCurrentTwips(SSCommand3, second);
        ElasticRescaler::setCurrentTwips(SSCommand2, link);
        SSCommand3->show();
        letPendingEventsRun();
        SSCommand2->raise();
    }
}

void InfoAdv::SSCommand2_Click()
{
    // Only topic 5's selected style is read. While sub-topic 1 is shown, markRow has marked topic
    // 7 alone, so "Click for NIST Website" leads to the publications list.
    const bool keyInformationMarked =
        SSCommand11[AdvisorTopics::KeyInformationTopic]->buttonStyle() == SSCommand::SelectedStyle;
    const QUrl address(AdvisorTopics::linkAddress(SSCommand2->caption(), keyInformationMarked));
    // The warning appears only when there is no web service or when its open call returns false.
    if (m_seams.web && m_seams.web->open(address))
        return;
    if (m_seams.prompts)
        m_seams.prompts->warn(QStringLiteral("Unable to Connect to Internet"),
                              QStringLiteral("Unable to connect to Internet.\n\n"
                                             "Please insure your Internet is running in \n"
                                             "the background, then please try again!"));
}

void InfoAdv::SSCommand3_Click()
{
    BusyCursorOff();
    // Not reported when it fails. The Security Rule screen is not named as the owner:
    // that would load it hidden and leave it asking to be opened when this one closes.
    if (m_seams.web)
        m_seams.web->open(QUrl(WebLinks::NistSp800_30));
}

void InfoAdv::MCopy_Click()
{
    // Without a prompts service nothing is copied; otherwise the reading box's rich text goes to
    // the clipboard.
    if (m_seams.prompts)
        CopyRtfToClipboard(*RText1, *m_seams.prompts, clipboard());
}
