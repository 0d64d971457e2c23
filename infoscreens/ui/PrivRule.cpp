/*
 * Builds and runs the Security Rule reading screen. It has a list of rule sections, a read-only
 * rich-text reader, tool buttons (font display, print options, search, clear and the rule's PDF),
 * a search panel, and this screen's layout of the shared print options panel. Choosing a section
 * marks its option, loads its file into RText2 behind the blank cover RText, and enables the
 * tools; Clear undoes that. Search runs from FindStart, which typing, reader edits and left clicks
 * in the reader move. Print margins, the chosen section and the load mark pass through the shared
 * Hinfo1 record.
 */
#include "PrivRule.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/WebLinks.h"
#include "infoscreens/RuleSections.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfClipboard.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

namespace {

// Fore colours given to SSOption::setForeColor: the chosen section gets Blue, all others Black.
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

// The family comes as a Latin-1 C string; the size is in points and may be fractional.
QFont designFont(const char* family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Names the control and places it in design twips with the rescaler. It returns the same pointer,
// so creation, naming and placement fit in one expression.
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
    // The filter on the viewport lets eventFilter move the search start to wherever a left click
    // leaves the caret.
    RText2->viewport()->installEventFilter(this);
    // RText shares RText2's place. SSOption1_Click shows it while a section loads and hides it
    // again afterwards.
    RText = placed(new RichTextBox(SSPanel1), QStringLiteral("RText"), {600, 75, 10300, 9855});
    RText->setLocked(true);
    RText->setAccessibleName(QStringLiteral("Security Rule"));
    // A blank cover: nothing to read or reach until a section is loaded.
    RText->setFocusPolicy(Qt::NoFocus);
    buildSectionList();
    buildTools();
    buildSearchPanel();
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

// One option per section, 300 twips apart starting at 300. Indented sections start at 400 instead
// of 200 and are narrowed to keep the right edge at 2825; an indented option at n = 2 sits at
// {400, 900, 2425, 255}. SSOption1 keeps the same order as n, which SSOption1_Click indexes by.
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

// Five buttons stacked 400 twips apart down the right column from 8000, each 360 high, on
// SSPanel1.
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
    connect(SSCommand3, &SSCommand::Click, this, &PrivRule::SSCommand3_Click);
    connect(SSCommand4, &SSCommand::Click, this, &PrivRule::ShowPrintOptions);
    connect(SSCommand5, &SSCommand::Click, this, &PrivRule::SSCommand5_Click);
    connect(SSCommand6, &SSCommand::Click, this, &PrivRule::SSCommand6_Click);
    connect(SSCommand7, &SSCommand::Click, this, &PrivRule::SSCommand7_Click);
}

void PrivRule::buildSearchPanel()
{
    // Created after the tool buttons, so that it lies over them when shown.
    Panel3D3 = placed(new SSPanel(QStringLiteral("  Enter Word(s) for Search"), SSPanel1), QStringLiteral("Panel3D3"),
                      {11800, 7995, 2925, 1960});
    Panel3D3->setCaptionAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text1 = placed(new QLineEdit(Panel3D3), QStringLiteral("Text1"), {240, 530, 2460, 347});
    Text1->setFont(designFont("MS Sans Serif", 9.75));
    Text1->setAccessibleName(QStringLiteral("Enter Word(s) for Search"));
    Command5 = placed(new QPushButton(QStringLiteral("&Search"), Panel3D3), QStringLiteral("Command5"),
                      {240, 1200, 1100, 525});
    Command6 = placed(new QPushButton(QStringLiteral("&Close"), Panel3D3), QStringLiteral("Command6"),
                      {1590, 1200, 1100, 525});
    for (QPushButton* button : {Command5, Command6}) {
        button->setAccessibleName(Threed::spokenName(button->text()));
        button->setCursor(Qt::PointingHandCursor);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, p.color(QPalette::Base));
        button->setPalette(p);
    }
    Panel3D3->hide();

    connect(Command5, &QPushButton::clicked, this, &PrivRule::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &PrivRule::Command6_Click);
    // Typing a new word restarts the search at the top, and any change to the reader moves the
    // start to its caret.
    connect(Text1, &QLineEdit::textChanged, this, [this] { FindStart = 0; });
    connect(RText2, &RichTextBox::changed, this, [this] { FindStart = RText2->selStart(); });

    // The window sees Enter before its controls while the search panel is shown.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Each shortcut starts disabled; setSearchPanelShown switches them with the panel, so
        // Enter is taken over only while the panel shows.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, &PrivRule::enterKey);
        m_enterKeys.append(shortcut);
    }
}

// Appends to the Options menu made by buildMenus, which must have run first. Each of the four
// items follows a separator.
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
    connect(mOClip, &QAction::triggered, this, &PrivRule::mOClip_Click);
    connect(mOFD, &QAction::triggered, this, &PrivRule::mOFD_Click);
    connect(mOPrint, &QAction::triggered, this, &PrivRule::mOPrint_Click);
    connect(mOSearch, &QAction::triggered, this, &PrivRule::mOSearch_Click);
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

    // The panel calls back to RenderPreview whenever it redraws, so it always renders this
    // screen's selection or whole section.
    panel->setRefreshPreview([this] { RenderPreview(); });
    for (SSOption* option : panel->SSOption82) {
        // The panel has applied the choice, and stored it unless the load step is
        // setting it; the load's mark is spent then, so the user's first choice is kept.
        connect(option, &SSOption::Click, this, [] {
            // -899 is the mark Form_Load sets just before selectStoredGuideLines.
            if (HINFO1().ScratchNumber == -899)
                HINFO1().ScratchNumber = 0;
        });
    }
}

void PrivRule::connectOptionsPopup()
{
    // Generic so that it can connect the MouseUp signal of whatever control type it is given. A
    // right-button release opens the Options popup at the release point mapped to screen
    // coordinates.
    const auto popupOn = [this](auto* control) {
        connect(control, &std::remove_pointer_t<decltype(control)>::MouseUp, this,
                [this, control](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                    if (button == Qt::RightButton)
                        OptionsPopup(control->mapToGlobal(pos));
                });
    };
    // The search panel's buttons leave the right button to the panel under them; the
    // reader, the search box and the PDF button keep it, and the print options panel
    // keeps it for everything on it.
    popupOn(SSPanel1);
    popupOn(SSFrame1);
    for (SSOption* option : SSOption1)
        popupOn(option);
    for (SSCommand* tab : m_tabs)
        popupOn(tab);
    for (SSCommand* button : {SSCommand3, SSCommand4, SSCommand5, SSCommand6})
        popupOn(button);
    popupOn(Panel3D3);
}

// Lays the screen out like the action area. In any window mode other than 0, both readers are
// narrowed to 72% of the panel's width, so 15015 gives 10811.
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
    Panel3D3->setBackColor(SystemColor::ButtonFace);
    SSPanel80->setBackColor(SystemColor::ButtonFace);
    // Marks the load, so the stored guide-line choice that selectStoredGuideLines applies can be
    // told from a user's click; see placePrintPanel.
    hinfo.ScratchNumber = -899;
    SSPanel80->selectStoredGuideLines();
    // Starts in portrait, with the orientation display set to match.
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    RText2->setEditContextMenu(true);
    Title = QStringLiteral("Security Rule");
    // Example: a window 12000 twips tall gives a share of 10752, which replaces any shorter panel
    // height; a taller panel keeps its height.
    if (hinfo.WindowMode == 0) {
        QRect panel = ElasticRescaler::currentTwips(SSPanel1);
        // The share of the window fits a window with a frame of its own; where the window
        // has none, it would leave the panel shorter than its design, and the bottom tool
        // buttons cut off.
        const int share =
            int(std::lround(0.896 * pixelsToTwips(wholeWindowGeometry(this, m_seams.screen).height())));
        panel.setHeight(qMax(panel.height(), share));
        ElasticRescaler::setCurrentTwips(SSPanel1, panel);
    }
    hinfo.ScreenIndex = 0;
    pressTab(2);
    letPendingEventsRun();
    BusyCursorOff();
}

// On each activation, hides the action area if it is shown and keeps the preview's size toggle 100
// twips below the print panel's top. It also stores the preview's width and left edge in Hinfo1.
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

// When the exit tab is down, pending events run and the program ends; otherwise control is handed
// back through handBack.
void PrivRule::Form_Unload()
{
    if (exitTabDown()) {
        letPendingEventsRun();
        endProgram();
        return;
    }
    handBack();
}

// Tabs the base refuses are ignored. The chosen tab is marked and its index stored in ScreenIndex.
// The own tab stops there. Tab 4 clears ScratchNumber and asks to confirm the exit. Any other tab
// closes this screen, leaving its index in ScreenIndex.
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
    // All sections are reset to Black so that only the chosen one shows Blue.
    for (SSOption* option : SSOption1)
        option->setForeColor(Black);
    SSOption1[index]->setForeColor(Blue);
    // An open search panel is closed, together with its Enter keys, before the new section loads.
    if (searchPanelShown())
        setSearchPanelShown(false);
    setWindowTitle(Title + QStringLiteral(" - ") + RuleSections::section(index).title);
    // The blank cover shows over the reader while the section loads. The reader is set to keep its
    // selection visible.
    RText->show();
    RText2->setHideSelection(false);
    letPendingEventsRun();
    // The index goes into Hinfo1 because LoadRuleSection reads the section from there.
    HINFO1().RuleSection = index;
    LoadRuleSection();
    letPendingEventsRun();
    RText->hide();
    mOClip->setEnabled(true);
    BusyCursorOff();
}

// Loads the section's file, enables the tools, and leaves the focus on the Print Options button.
void PrivRule::LoadRuleSection()
{
    BusyCursorOn();
    // A section that cannot be read leaves the reader empty; the rest of the screen
    // stays usable.
    loadShippedDocument(RText2, RuleSections::fileName(HINFO1().RuleSection));
    setToolsEnabled(true);
    letPendingEventsRun();
    SSCommand4->setFocus();
    BusyCursorOff();
}

// Returns the screen to its state before any section. No option is marked or selected, the caption
// is just the title, the reader is empty and the tools are off.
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

// The Font Display, Print Options and Search buttons and all four Options items share one state;
// Clear and the PDF button are not touched here.
void PrivRule::setToolsEnabled(bool on)
{
    for (SSCommand* button : {SSCommand4, SSCommand3, SSCommand5})
        button->setEnabled(on);
    for (QAction* item : {mOPrint, mOFD, mOSearch, mOClip})
        item->setEnabled(on);
}

// The address comes from WebLinks; without a web seam nothing opens.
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
    // Escape backs out one layer at a time: first the enlarged preview, then the print panel, then
    // the search panel through its Close button, and otherwise the exit tab.
    if (printPanelShown() && SSPanel80->isEnlarged()) {
        SSPanel80->SSCommand1->setValue(true);
        return;
    }
    if (printPanelShown()) {
        SSPanel80->SSCommand80[2]->setValue(true);
        return;
    }
    if (searchPanelShown()) {
        Command6->click();
        return;
    }
    PressExitTab();
}

// Hides the print panel and lets the hide take effect before pressing tab 4, which
// SSCommand2_Click treats as the exit.
void PrivRule::PressExitTab()
{
    if (printPanelShown()) {
        SSPanel80->hide();
        letPendingEventsRun();
    }
    pressTab(4);
}

// Help follows what is in view: one topic while the print panel is shown, the screen's own topic
// otherwise.
int PrivRule::helpTopic() const
{
    return printPanelShown() ? 1014 : 3012;
}

void PrivRule::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that no control took: over the window itself.
    if (event->button() == Qt::RightButton)
        OptionsPopup(event->globalPosition().toPoint());
    // Accepted in every case, so the release goes no further.
    event->accept();
}

bool PrivRule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press has placed the caret (or the drag the selection): the next search
        // starts there.
        if (watched == RText2->viewport() && mouse->button() == Qt::LeftButton)
            FindStart = RText2->selStart();
    }
    // Every event still reaches the base filter; this filter only observes.
    return InformationScreen::eventFilter(watched, event);
}

// ---- Search

bool PrivRule::searchPanelShown() const
{
    // Uses isHidden rather than isVisible, so the answer does not depend on whether the window
    // itself is showing.
    return !Panel3D3->isHidden();
}

void PrivRule::setSearchPanelShown(bool shown)
{
    Panel3D3->setVisible(shown);
    for (QShortcut* key : m_enterKeys)
        key->setEnabled(shown);
}

// Search toggles the panel. Opening it raises the panel over the tool buttons, restarts at
// position 0 and empties the box.
void PrivRule::SSCommand5_Click()
{
    if (searchPanelShown()) {
        setSearchPanelShown(false);
        return;
    }
    setSearchPanelShown(true);
    Panel3D3->raise();
    FindStart = 0;
    Text1->clear();
    Text1->setFocus();
}

// From the menu, search is refused with a beep while the print panel covers the reader.
void PrivRule::mOSearch_Click()
{
    if (printPanelShown()) {
        QApplication::beep();
        return;
    }
    SSCommand5_Click();
}

// The selection is kept visible during the search. Focus goes back to Search, so another press or
// Enter carries on from the new start.
void PrivRule::Command5_Click()
{
    RText2->setHideSelection(false);
    FindNext();
    letPendingEventsRun();
    Command5->setFocus();
}

void PrivRule::enterKey()
{
    // The preview covers the reader: there is nothing in view to search.
    if (!searchPanelShown() || printPanelShown())
        return;
    Command5->setFocus();
    Command5_Click();
}

// Searches whole words from FindStart to the end (-1). A match moves FindStart just past it:
// "risk" found at 120 sets it to 124. No match, or a blank box, tells the user the end was reached
// and puts the caret and FindStart back at 0, so the next search wraps to the top.
void PrivRule::FindNext()
{
    FindPos = -1;
    const QString word = Text1->text();
    // A blank search box matches nothing rather than every blank of the section.
    if (!word.trimmed().isEmpty())
        FindPos = RText2->find(word, FindStart, -1, RichTextBox::WholeWord);
    // A word at the very first character counts: the search starts at position 0.
    if (FindPos >= 0) {
        FindStart = FindPos + int(word.size());
        return;
    }
    m_seams.prompts->inform(QStringLiteral("Search Document"),
                            QStringLiteral("Search has reached the end of the document."));
    RText2->setSelStart(0);
    FindStart = 0;
    RText2->setFocus();
}

// Closing hides the selection again and turns the Enter shortcuts off along with the panel.
void PrivRule::Command6_Click()
{
    RText2->setHideSelection(true);
    setSearchPanelShown(false);
}

// ---- Font display and copy

void PrivRule::SSCommand3_Click()
{
    RText2->setHideSelection(false);
    // Start and length are saved and reapplied after the dialog, so the same text stays selected
    // whether or not a font was chosen.
    const int start = RText2->selStart();
    const int length = RText2->selLength();
    if (length == 0) {
        m_seams.prompts->inform(QStringLiteral("Font Display"), QStringLiteral("Please select text to change."));
        return;
    }
    // An attribute that differs within the selection keeps the dialog's last value.
    if (const auto name = RText2->selFontName())
        m_fontDialog.name = *name;
    if (const auto size = RText2->selFontSize())
        m_fontDialog.size = *size;
    if (const auto bold = RText2->selBold())
        m_fontDialog.bold = *bold;
    if (const auto italic = RText2->selItalic())
        m_fontDialog.italic = *italic;
    if (const auto underline = RText2->selUnderline())
        m_fontDialog.underline = *underline;
    if (const auto strikethru = RText2->selStrikethru())
        m_fontDialog.strikethru = *strikethru;
    if (const auto color = RText2->selColor())
        m_fontDialog.color = colorToValue(*color);

    // Without a fonts seam, or with no choice returned, nothing changes. A choice is kept in
    // m_fontDialog, so the dialog opens with it next time.
    const std::optional<FontChoice> chosen = m_seams.fonts ? m_seams.fonts->chooseFont(m_fontDialog) : std::nullopt;
    if (chosen) {
        m_fontDialog = *chosen;
        // Only on screen: the section file is never written.
        RText2->setSelFontName(chosen->name);
        RText2->setSelFontSize(chosen->size);
        RText2->setSelBold(chosen->bold);
        RText2->setSelItalic(chosen->italic);
        RText2->setSelUnderline(chosen->underline);
        RText2->setSelStrikethru(chosen->strikethru);
        RText2->setSelColor(colorFromValue(chosen->color));
    }
    RText2->setSelStart(start);
    RText2->setSelLength(length);
    RText2->setFocus();
}

// Like search, font display from the menu is refused with a beep while the print panel covers the
// reader.
void PrivRule::mOFD_Click()
{
    if (printPanelShown()) {
        QApplication::beep();
        return;
    }
    SSCommand3_Click();
}

void PrivRule::mOClip_Click()
{
    // The whole section, whatever is selected, and also from behind the preview.
    CopyRtfToClipboard(*RText2, *m_seams.prompts, clipboard());
}

// ---- Printing

void PrivRule::ShowPrintOptions()
{
    // Fixed margins of 350 left and right, 300 top and 100 bottom, stored in Hinfo1 before the
    // preview is rendered.
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintMarginLeft = 350;
    hinfo.PrintMarginRight = 350;
    hinfo.PrintMarginTop = 300;
    hinfo.PrintMarginBottom = 100;
    SSPanel80->VSP1->setNavigationBar(3);
    SSPanel80->show();
    SSPanel80->raise();
    SSPanel80->setFocus();
    // The size toggle is raised above the shown panel, and the focus is left on SSCommand80[2].
    SSPanel80->SSCommand1->raise();
    SSPanel80->SSCommand80[2]->setFocus();
    // Pending events run after the panel shows; then the old preview document is cleared and the
    // new one rendered.
    letPendingEventsRun();
    SSPanel80->VSP1->document().Clear();
    RenderPreview();
}

// With the print panel already up, its SSCommand80[4] is pressed instead of reopening it.
void PrivRule::mOPrint_Click()
{
    if (printPanelShown()) {
        SSPanel80->SSCommand80[4]->setValue(true);
        return;
    }
    ShowPrintOptions();
}

// Called from ShowPrintOptions and through the panel's refresh callback.
void PrivRule::RenderPreview()
{
    // A selection previews alone, in its own formatting; otherwise the whole section.
    SSPanel80->renderRichText(RText2->selLength() > 0 ? RText2->selRTF() : RText2->textRTF());
}
