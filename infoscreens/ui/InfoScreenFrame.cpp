#include "InfoScreenFrame.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QUrl>

#include <cmath>
#include <functional>

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

int rounded(double twips)
{
    return int(std::lround(twips));
}

// Shows the window every key before the focused control has it, as the screens' key
// handling expects. Installed on the application, it sees each key press of any window
// and passes on those of its own.
class KeyPreview : public QObject
{
public:
    KeyPreview(QWidget* window, std::function<void(const QKeyEvent&)> handler)
        : QObject(window), m_window(window), m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key press that no control takes travels up to the window and passes here at
        // each step; the handlers do the same whether they see it once or more.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window)
            m_handler(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    QWidget* m_window;
    std::function<void(const QKeyEvent&)> m_handler;
};

} // namespace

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
    RText1->setAccessibleName(design.caption.trimmed());
    ElasticRescaler::place(RText1, {120, 120, design.panel.width() - 240, design.panel.height() - 900});
    if (design.documentButtons) {
        const QStringList captions = {QStringLiteral("&Copy to Clipboard"), QStringLiteral("&Print Options")};
        for (int i = 0; i < 2; ++i) {
            auto* button = new SSCommand(captions[i], SSPanel1);
            button->setObjectName(QStringLiteral("SSCommand2_%1").arg(i));
            button->setCursor(Qt::PointingHandCursor);
            ElasticRescaler::place(button, {4320 + 3720 * i, design.panel.height() - 660, 2600, 405});
            button->hide();
            SSCommand2.append(button);
        }
    }

    // The topic row stands over the panel's upper edge.
    QFont topicFont(QStringLiteral("Times New Roman"));
    topicFont.setPointSizeF(9.75);
    topicFont.setBold(true);
    for (int i = 0; i < design.topics.size(); ++i) {
        const InfoTopics::Topic& t = design.topics[i];
        auto* button = new SSCommand(t.caption, surface());
        button->setObjectName(QStringLiteral("SSCommand11_%1").arg(i));
        button->setFont(topicFont);
        button->setToolTip(Threed::stripMnemonic(t.toolTip));
        button->setCursor(Qt::PointingHandCursor);
        ElasticRescaler::place(button, t.place);
        connect(button, &SSCommand::Click, this, [this, i] { SSCommand11_Click(i); });
        SSCommand11.append(button);
    }

    // Every copy carries the panel; only the Miscellaneous screen ever shows it.
    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Miscellaneous, surface());
    ElasticRescaler::place(SSPanel80, {0, 0, 15000, 10415});
    SSPanel80->setEnlargedInset(175);
    SSPanel80->setDocumentBox(RText1);

    buildMenus(design.optionsCaption,
               {{QStringLiteral("&Action Area"), 0},
                {QStringLiteral("&Information Advisor"), 1},
                {QStringLiteral("&Security Rule"), 2},
                design.thirdTabItem,
                {QStringLiteral("&Exit Program"), 4}},
               design.utilitiesCaption);

    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs[i], &SSCommand::Click, this, [this, i] { SSCommand4_Click(i); });

    for (QWidget* control : {surface(), static_cast<QWidget*>(SSPanel1)})
        popUpOptionsOver(control);
    for (SSCommand* button : m_tabs + SSCommand11)
        popUpOptionsOver(button);

    new KeyPreview(this, [this](const QKeyEvent& key) { ctrlKey(key); });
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
        const int top = rounded(0.915 * ElasticRescaler::currentTwips(SSPanel1).height());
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
        topic->setForeColor(Black);
    if (m_design.markedTopic >= 0 && m_design.markedTopic < SSCommand11.size())
        SSCommand11[m_design.markedTopic]->setForeColor(Blue);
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

void InfoScreenFrame::markTopics(int selected)
{
    for (SSCommand* button : SSCommand11) {
        button->setButtonStyle(SSCommand::UnselectedStyle);
        button->setForeColor(Black);
    }
    if (selected >= 0 && selected < SSCommand11.size()) {
        SSCommand11[selected]->setButtonStyle(SSCommand::SelectedStyle);
        SSCommand11[selected]->setForeColor(Blue);
    }
}

void InfoScreenFrame::fitPanelToWindow()
{
    if (HINFO1().WindowMode == 9)
        return;
    QRect panel = ElasticRescaler::currentTwips(SSPanel1);
    panel.setHeight(rounded(0.85 * windowTwips().height()));
    ElasticRescaler::setCurrentTwips(SSPanel1, panel);
    // The document buttons stand at the panel's foot. In a window with no frame of its
    // own the controls scale larger than the panel's share grows, and the buttons would
    // be cut off at its edge: they move up to stand whole on it.
    for (SSCommand* button : SSCommand2) {
        QRect r = ElasticRescaler::currentTwips(button);
        const int lowestTop = panel.height() - r.height() - 60;
        if (r.top() > lowestTop) {
            r.moveTop(lowestTop);
            ElasticRescaler::setCurrentTwips(button, r);
        }
    }
}

void InfoScreenFrame::loadDocument(const QString& document)
{
    loadShippedDocument(RText1, document);
}

void InfoScreenFrame::SSCommand11_Click(int index)
{
    if (index < 0 || index >= m_design.topics.size())
        return;
    const InfoTopics::Topic& t = topic(index);
    markTopics(index);
    letPendingEventsRun();
    if (!t.address.isEmpty()) {
        openWebTopic(index);
        return;
    }
    ShownTopic = index;
    RText1->show();
    RText1->setEditContextMenu(false);
    fitPanelToWindow();
    QRect box = ElasticRescaler::currentTwips(RText1);
    box.setHeight(rounded(0.978 * ElasticRescaler::currentTwips(SSPanel1).height()));
    ElasticRescaler::setCurrentTwips(RText1, box);
    // Named first: a document that cannot be read is reported under its own topic.
    setWindowTitle(m_design.captionPrefix + SSCommand11[index]->caption());
    loadDocument(t.document);
    letPendingEventsRun();
}

void InfoScreenFrame::openWebTopic(int index)
{
    BusyCursorOn();
    RText1->setText(QString());
    letPendingEventsRun();
    // Not reported when it fails: the screen falls back to topic 1 all the same.
    if (m_seams.web)
        m_seams.web->open(QUrl(topic(index).address));
    letPendingEventsRun();
    BusyCursorOff();
    letPendingEventsRun();
    pressTopic(1);
}

void InfoScreenFrame::ctrlKey(const QKeyEvent& key)
{
    // Ctrl with Shift, Alt or the system key held is the start of another shortcut.
    const Qt::KeyboardModifiers others = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if (key.key() != Qt::Key_Control || (key.modifiers() & others) || ShownTopic > 2)
        return;
    // The documents of these topics are not meant to be copied from the keyboard.
    RText1->setSelStart(0);
    RText1->setSelLength(0);
}
