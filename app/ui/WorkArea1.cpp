// The Action Area: construction, the load step and the layouts it returns to.

#include "WorkArea1.h"

#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "common/RestoreNotice.h"
#include "common/Settings.h"
#include "documents/IncidentReports.h"
#include "infoscreens/ui/InformationScreen.h"
#include "platform/commoncontrols/MonthView.h"
#include "platform/entry/DropDownCombo.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/lists/SortedListBox.h"
#include "platform/pictures/ThumbnailImage.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/KeyPreview.h"
#include "platform/screens/PaintHold.h"
#include "platform/screens/PictureFile.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "standards/ComplianceStatus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

#include <cmath>

namespace {

constexpr int DesignWidthTwips = 15015;
constexpr int DesignHeightTwips = 10425;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

int rounded(double twips)
{
    return int(std::lround(twips));
}

void setTwipsHeight(QWidget* control, int height)
{
    QRect r = ElasticRescaler::currentTwips(control);
    r.setHeight(height);
    ElasticRescaler::setCurrentTwips(control, r);
}

void setTwipsWidth(QWidget* control, int width)
{
    QRect r = ElasticRescaler::currentTwips(control);
    r.setWidth(width);
    ElasticRescaler::setCurrentTwips(control, r);
}

void setBackground(QWidget* control, quint32 value)
{
    const QColor color = colorFromValue(value, control->palette());
    if (!color.isValid())
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
}

} // namespace

WorkArea1::WorkArea1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen,
                     std::function<void()> startScreenActivate, QWidget* parent)
    : QMainWindow(parent), m_folder(folder), m_seams(seams), m_startScreen(startScreen),
      m_startScreenActivate(std::move(startScreenActivate)),
      m_savePrompt(std::make_unique<DocumentSavePrompt>(*seams.prompts, [this] { return saveByArea(); }))
{
    setObjectName(QStringLiteral("WorkArea1"));
    setWindowTitle(QStringLiteral("Action Area"));
    setMainScreenWindowFlags(this);
    resize(twipsSizeToPixels({DesignWidthTwips, DesignHeightTwips}));

    // The window sees Esc before any of its controls.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &WorkArea1::escapeKey);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &WorkArea1::helpKey);
    // Delete is seen here first and then by the control that has the focus.
    new KeyPreview(this, [this](QKeyEvent* key) { return Form_KeyDown(key); });
    connect(&RestoreNotice::instance(), &RestoreNotice::restored, this, &WorkArea1::recordsRestored);
}

WorkArea1::~WorkArea1()
{
    for (auto& screen : m_screens)
        delete screen.data();
    delete m_photoView.data();
}

void WorkArea1::setSavePrompt(std::unique_ptr<SavePrompt> prompt)
{
    if (prompt)
        m_savePrompt = std::move(prompt);
}

bool WorkArea1::AskSave()
{
    // A timeline cell still being typed in is unsaved typing too: it goes into its cell
    // first, as Enter puts it, so that the question covers it and a Yes saves it.
    VSGd2->commitEdit();
    m_dirtyLetGo = 0;
    if (!typingUnsaved())
        return true;
    const int dirty = m_state.DirtyFlag;
    // The samples of the Safeguard Example area are never saved: nothing to ask, and
    // the changes are dropped when the area is left.
    if (m_state.CurrentArea == 9)
        return true;
    const bool leave = m_savePrompt->AskSave(m_state);
    if (leave && m_savePrompt->letGo())
        m_dirtyLetGo = dirty;
    letPendingEventsRun();
    return leave;
}

void WorkArea1::keepTypingLetGo()
{
    if (m_dirtyLetGo != 0)
        m_state.DirtyFlag = m_dirtyLetGo;
    m_dirtyLetGo = 0;
}

bool WorkArea1::typingUnsaved() const
{
    if (m_state.CurrentArea == 10)
        return IncidentReports::unsavedEntries(m_state.DirtyFlag, Rtext3->text().trimmed().isEmpty());
    return m_state.DirtyFlag == 1;
}

InformationScreen* WorkArea1::screen(int screenIndex) const
{
    if (screenIndex < 0 || screenIndex >= 7)
        return nullptr;
    return m_screens[screenIndex];
}

void WorkArea1::Show()
{
    // The load and the activation rebuild the whole surface in many steps: it is drawn
    // once, as they leave it.
    const PaintHold hold(this);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
    letPendingEventsRun();
    Form_Activate();
}

void WorkArea1::Form_Load()
{
    Hinfo1& hinfo = HINFO1();
    m_exiting = false;
    m_handingOver = false;
    m_captionBeforeHandOver = QString();
    buildSurface();
    connectPrintHandlers();
    connectSpecPageHandlers();
    connectWorksheetHandlers();
    connectIncidentHandlers();
    connectSpellingHandlers();
    connectTimelineSpellHandlers();
    connectMenuHandlers();
    connectKeyHandlers();
    connectOptionsPopups();

    // 1
    m_state.LastArea = 0;
    m_state.LastDocButton = 99;
    vsElasticLight1->setEnabled(true);
    letPendingEventsRun();

    // 2
    ComplianceStatus::loadStatusList(m_folder, m_state);
    hinfo.ScratchNumber = 0;
    hinfo.ScreenIndex = 0;
    List1->clear();

    // 3: over the start screen, or maximised.
    placeMainScreen(this, hinfo.WindowMode,
                    m_startScreen ? wholeWindowGeometry(m_startScreen, m_seams.screen) : QRect(),
                    m_seams.screen);
    letPendingEventsRun();

    // 4
    const QFont documentFont = Rtext3->font();
    hinfo.PrintFontName = documentFont.family();
    hinfo.PrintFontSize = documentFont.pointSizeF();
    hinfo.PrintFontBold = documentFont.bold();
    hinfo.PrintFontItalic = documentFont.italic();

    // 5: under the load marker the print panel's boxes neither store nor draw.
    hinfo.ScratchNumber = -899;
    SSPanel80->SSCheck80[0]->setValue(true);
    SSPanel80->SSCheck80[1]->setValue(true);

    // 6
    if (m_startScreen) {
        const int startWidth = pixelsToTwips(wholeWindowGeometry(m_startScreen, m_seams.screen).width());
        QRect selector = ElasticRescaler::currentTwips(SSPanel9);
        selector.moveLeft(startWidth / 2 - selector.width() / 2);
        ElasticRescaler::setCurrentTwips(SSPanel9, selector);
    }

    // 7: the pictures themselves are read when the selector first opens.
    m_thumbnailsRead = false;
    for (QLabel* thumbnail : Image3) {
        thumbnail->setFrameStyle(QFrame::Panel | QFrame::Raised);
        thumbnail->setLineWidth(2);
    }

    // 8: opening the settings file makes it, as every record file is made.
    RecordFile::ensureExists(m_folder, Settings::GColor3);
    Settings::readRecord2(m_folder);
    LoadGridTextColor();
    SSPanel80->selectStoredGuideLines();

    // 9
    LoadGridBackground();
    letPendingEventsRun();

    // 10
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    SSCommand18[0]->setValue(true);
    SSPanel1->hide();
    letPendingEventsRun();

    // 11
    m_state.DirtyFlag = 0;
    hinfo.ScratchNumber = -899;
    SSPanel80->SSCheck81[0]->setValue(true);
    SSPanel80->SSCheck81[1]->setValue(true);

    // 12: the designed face colour of the labels, the window colour of the text boxes.
    SSPanel80->setBackColor(SystemColor::ButtonFace);
    SSPanel80->Panel3D82->setBackColor(SystemColor::ButtonFace);
    for (SSPanel* panel : Panel3D2)
        panel->setBackColor(SystemColor::ButtonFace);
    setBackground(Text1[0], SystemColor::Window);
    setBackground(Combo1, SystemColor::Window);

    // 13: title clicks sort (the direction shown in the title) and rows can be moved.
    VSGd2->setExplorerBar(13);
    LoadAutoCorrect();
    VSGd2->setColEditMask(1, QString(45, u'&'));
    VSGd2->setEditable(2);
    VSGd2->setScrollTips(true);
    m_state.SelectedRow = 0;
    m_state.SavedRowColor = QVariant();

    // 14
    hinfo.PrintFontUnderline = false;
    hinfo.PrintFontStrikethru = false;
    hinfo.PrintFontColor = hinfo.GridTextColor;

    // 15
    m_state.SampleNoticeShown = 0;
    m_state.SamplePolicyNoticeShown = 0;

    // 16
    for (int i = 0; i <= 4; ++i)
        SSCommand4[i]->setForeColor(Black);
    for (int i = 0; i <= 7; ++i)
        SSCommand11[i]->setForeColor(Black);
    SSPanel3[2]->hide();
    SSPanel3[3]->hide();
    SSCommand4[0]->setForeColor(Blue);
    SSCommand11[0]->setForeColor(Blue);
    SSCommand11[0]->setButtonStyle(SSCommand::SelectedStyle);

    // 17
    if (hinfo.WindowMode == 0) {
        const int height = pixelsToTwips(wholeWindowGeometry(this, m_seams.screen).height());
        setTwipsHeight(SSPanel3[0], rounded(0.8222 * height));
        setTwipsHeight(SSPanel3[1], rounded(0.822 * height));
        setTwipsHeight(SSPanel3[3], rounded(0.692 * height));
    }

    // 18
    letPendingEventsRun();
}

void WorkArea1::LayoutStandardsGrid()
{
    SSPanel1->setBackColor(SystemColor::ButtonFace);
    for (int c = 0; c <= 4; ++c)
        VSGd1->setFixedAlignment(c, VSFlexGrid::AlignCenterCenter);
    // Parts of the width the cells have, not of the grid's whole width: beside the
    // vertical scroll bar while a group's rows need it (the Administrative group's do),
    // the whole width when they all fit. The columns never scroll sideways, and no empty
    // strip is left where the bar would stand.
    VSGd1->setColWidthsByParts({0.3, 0.12, 0.34, 0.04, 0.2});
    VSGd1->setColAlignment(0, VSFlexGrid::AlignLeftTop);
    VSGd1->setColAlignment(2, VSFlexGrid::AlignLeftTop);
    VSGd1->setColAlignment(1, VSFlexGrid::AlignCenterTop);
    VSGd1->setColAlignment(3, VSFlexGrid::AlignCenterTop);
    VSGd1->setColAlignment(4, VSFlexGrid::AlignCenterTop);
    VSGd1->setRows(10);
    letPendingEventsRun();
}

void WorkArea1::returnLayoutToggle()
{
    QRect toggle = ElasticRescaler::currentTwips(SSPanel80->SSCommand1);
    toggle.moveTop(ElasticRescaler::currentTwips(SSPanel80).top() + 100);
    ElasticRescaler::setCurrentTwips(SSPanel80->SSCommand1, toggle);
}

void WorkArea1::returnLayoutGridsAndPicker()
{
    // Taken of the width beside the grid's scroll bar, which its 500 rows always show:
    // the last column stays whole in view, and a click on it never scrolls sideways.
    VSGd2->setColWidthsByParts({0.015, 0.34, 0.2, 0.2, 0.005, 0.24});

    VSGd1->setFixedAlignment(0, VSFlexGrid::AlignCenterCenter);

    const QRect grid = ElasticRescaler::currentTwips(VSGd1);
    QRect picker = ElasticRescaler::currentTwips(MonthView1);
    picker.moveTop(grid.top() + grid.height() / 2 - picker.height() / 2);
    ElasticRescaler::setCurrentTwips(MonthView1, picker);

    LayoutStandardsGrid();
    letPendingEventsRun();

    Panel3D1->show();
    VSGd1->setRow(1);
    VSGd1->setCol(1);
}

void WorkArea1::returnLayoutEntryWidths()
{
    if (HINFO1().WindowMode != 0)
        return;
    const int entry = rounded(0.225 * ElasticRescaler::currentTwips(SSPanel1).width());
    setTwipsWidth(Text1[0], entry);
    setTwipsWidth(Combo2, rounded(1.1 * entry));
}

void WorkArea1::LoadGridTextColor()
{
    Hinfo1& hinfo = HINFO1();
    hinfo.GridTextColor = Settings::readGridTextColor(m_folder);
    const quint32 textColor = hinfo.GridTextColor.isValid() ? hinfo.GridTextColor.toUInt() : Black;
    VSGd1->setForeColor(textColor);
    VSGd2->setForeColor(textColor);
}

void WorkArea1::LoadGridBackground()
{
    RecordFile::ensureExists(m_folder, Settings::Gcolor1);
    const Settings::GridBackgroundSetting stored = Settings::readGridBackground(m_folder);
    switch (stored.kind) {
    case Settings::GridBackgroundSetting::Wallpaper: {
        QPixmap picture;
        const QString name = m_folder.existingName(stored.wallpaperFile());
        if (!name.isEmpty())
            picture = QPixmap::fromImage(readPictureFile(m_folder.resolve(name)));
        VSGd1->setWallPaper(picture);
        VSGd2->setWallPaper(picture);
        m_state.GridBackground = stored.stored;
        break;
    }
    case Settings::GridBackgroundSetting::Color:
        VSGd1->setBackColor(stored.color);
        VSGd2->setBackColor(stored.color);
        m_state.GridBackground = stored.stored;
        break;
    case Settings::GridBackgroundSetting::Default:
    case Settings::GridBackgroundSetting::Unset:
        VSGd1->setBackColor(SystemColor::Window);
        VSGd2->setBackColor(SystemColor::Window);
        m_state.GridBackground = QVariant::fromValue<int>(int(SystemColor::ButtonFace));
        break;
    }
}
