// The Action Area's controls and menus as laid out. Everything here is rebuilt at each
// load, so a reopened Action Area starts from its design.

#include "WorkArea1.h"

#include "platform/commoncontrols/MonthView.h"
#include "platform/entry/DropDownCombo.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/lists/SortedListBox.h"
#include "platform/pictures/ThumbnailImage.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// The window the controls are laid out on, in twips.
const QSize DesignTwips(15015, 10425);

template <typename Control> Control* make(Control* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    ElasticRescaler::place(control, twips);
    return control;
}

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

QFont designFont(const char* family, double points, bool bold = false, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

SSCommand* command(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    return make(new SSCommand(caption, parent), name, twips);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    return make(new QLabel(caption, parent), name, twips);
}

struct AreaButton
{
    const char* caption;
    int left;
    int top;
    int width;
};

// By AreaIndex: two rows under the tab bar. Button 11 never shows.
const AreaButton AreaButtons[14] = {
    {"HIPAA Security Standards", 0, 430, 2790},
    {"Project Timeline ", 2815, 430, 2000},
    {"Administrative Safeguards", 4845, 430, 2760},
    {"Physical Safeguards", 7630, 430, 2200},
    {"Technical Safeguards", 9875, 430, 2230},
    {"Organization Requirements", 12130, 430, 2860},
    {"Policies and Proceedures", 0, 815, 2660},
    {"Risk Analysis Worksheets", 2690, 815, 2800},
    {"Disaster Recovery Plan", 5515, 815, 2490},
    {"Safeguard Example", 9915, 815, 2045},
    {"Incident Reports", 8045, 815, 1845},
    {"Incident Reports", 8045, 815, 1845},
    {"Scanned Docs.", 11990, 815, 1590},
    {"Other Docs.", 13600, 810, 1375},
};

} // namespace

void WorkArea1::buildSurface()
{
    if (QWidget* old = takeCentralWidget())
        old->deleteLater();
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(m_surface);
    vsElasticLight1 = new ElasticRescaler(m_surface, DesignTwips);
    vsElasticLight1->setObjectName(QStringLiteral("vsElasticLight1"));
    vsElasticLight1->setEnabled(false);
    // The surface takes the size it is laid out for, so that controls placed now land
    // where the design puts them.
    m_surface->resize(twipsSizeToPixels(DesignTwips));

    // Stacked in this order: later panels lie over earlier ones when shown.
    buildTabsAndToolbar(m_surface);
    for (int i = 0; i < 4; ++i) {
        static const QRect pages[4] = {
            {0, 1190, 15015, 9030}, {0, 1190, 15015, 9030}, {0, 1185, 15015, 1170}, {0, 2400, 15015, 8030}};
        SSPanel3[i] = make(new SSPanel(m_surface), indexed("SSPanel3", i), pages[i]);
        SSPanel3[i]->setVisible(i == 0);
    }
    buildStandardsPage();
    buildTimelinePage();
    for (int i = 0; i < 7; ++i) {
        SSFrame5[i] = make(new SSFrame(SSPanel3[2]), indexed("SSFrame5", i), {60, 30, 14895, 1110});
        // A row covers its strip: the heading an earlier area left as the strip's caption
        // must not show between the buttons.
        SSFrame5[i]->setAutoFillBackground(true);
        SSFrame5[i]->hide();
    }
    // The document buttons: 0 to 20 in the worksheet row, 21 to 41 in the other-document
    // row, each row three lines of seven. Their captions are the titles the user stores.
    const QFont documentButtonFont = designFont("Times New Roman", 9.75);
    for (int k = 0; k < 42; ++k) {
        const int n = k % 21;
        SSCommand12[k] = command(SSFrame5[k < 21 ? 5 : 6], indexed("SSCommand12", k), QString(),
                                 {90 + 2100 * (n % 7), 60 + 345 * (n / 7), 2070, 330});
        SSCommand12[k]->setFont(documentButtonFont);
        SSCommand12[k]->setButtonStyle(SSCommand::UnselectedStyle);
        SSCommand12[k]->setToolTip(QStringLiteral("Risk Analysis #%1").arg(n + 1, 2));
        // Until the user titles it, a reader announces the button by its tooltip.
        SSCommand12[k]->setBlankCaptionName(SSCommand12[k]->toolTip());
    }
    buildDocumentPanel();
    // After the document panel: the rows' selection hooks up the status box as well.
    buildSpecificationRows();
    connectDocumentHandlers();
    connectReferenceHandlers();

    Label1 = label(m_surface, QStringLiteral("Label1"), QString(), {0, 0, 100, 100});
    Label1->hide();
    Text2 = make(new QLineEdit(m_surface), QStringLiteral("Text2"), {0, 0, 100, 100});
    Text2->hide();
    for (int i = 0; i < 4; ++i) {
        RText1[i] = make(new RichTextBox(m_surface), indexed("RText1", i), {0, 0, 9330, 2000});
        RText1[i]->hide();
    }

    buildPanels(m_surface);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1 = new QLabel(statusBar);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    statusBar->addWidget(StatusBar1, 1);
    setStatusBar(statusBar);

    buildMenus();
    // The menus' timeline items are wired with its page.
    connectTimelineHandlers();
    connectExportHandlers();
}

void WorkArea1::buildTabsAndToolbar(QWidget* surface)
{
    static const int controlIndex[7] = {0, 1, 2, 3, 4, 6, 7};
    const QList<SSCommand*> tabs = ScreenTabBar::create(
        surface, QStringLiteral("SSCommand4"), [](int screenIndex) { return controlIndex[screenIndex]; });
    for (int i = 0; i < tabs.size() && i < int(SSCommand4.size()); ++i) {
        if (!tabs[i])
            continue;
        SSCommand4[i] = tabs[i];
        connect(tabs[i], &SSCommand::Click, this, [this, i] { SSCommand4_Click(i); });
    }

    const QFont toolbarFont = designFont("Times New Roman", 11.25, true);
    for (int i = 0; i < 14; ++i) {
        const AreaButton& b = AreaButtons[i];
        SSCommand11[i] = command(surface, indexed("SSCommand11", i), QString::fromLatin1(b.caption),
                                 {b.left, b.top, b.width, 345});
        SSCommand11[i]->setFont(toolbarFont);
        SSCommand11[i]->setButtonStyle(SSCommand::UnselectedStyle);
        connect(SSCommand11[i], &SSCommand::Click, this, [this, i] { SSCommand11_Click(i); });
    }
    SSCommand11[11]->hide();
}

void WorkArea1::buildStandardsPage()
{
    QWidget* page = SSPanel3[0];
    Label2 = label(page, QStringLiteral("Label2"), QStringLiteral("HIPAA Security Standards"),
                   {330, 60, 14200, 345});
    Label2->setFont(designFont("Times New Roman", 12, true, true));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = label(page, QStringLiteral("Label3"), QString(), {330, 420, 14200, 360});
    Label3->setFont(designFont("Times New Roman", 12, true));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3->hide();

    VSGd1 = make(new VSFlexGrid(page), QStringLiteral("VSGd1"), {330, 825, 14200, 7200});
    VSGd1->setFixedCols(0);
    VSGd1->setCols(5);
    VSGd1->setAccessibleNames(QStringLiteral("HIPAA Security Standards"));
    VSGd1->hide();

    Label4 = label(page, QStringLiteral("Label4"), QStringLiteral("*  R = Required;  A = Addressable"),
                   {330, 8100, 4500, 285});
    Label4->hide();

    SSFrame1 = make(new SSFrame(QStringLiteral("Security Standard Safeguards"), page),
                    QStringLiteral("SSFrame1"), {5000, 8040, 7500, 900});
    static const char* groups[3] = {"Administrative Safeguards", "Physical Safeguards",
                                    "Technical Safeguards"};
    // The 3-D controls' own font: the tabs are laid out for its width.
    const QFont tabFont = designFont("MS Sans Serif", 8.25);
    for (int i = 0; i < 3; ++i) {
        SSCommand18[i] = command(SSFrame1, indexed("SSCommand18", i), QString::fromLatin1(groups[i]),
                                 {120 + 2440 * i, 300, 2300, 450});
        SSCommand18[i]->setFont(tabFont);
        SSCommand18[i]->setToolTip(QString::fromLatin1(groups[i]));
        connect(SSCommand18[i], &SSCommand::Click, this, [this, i] { SSCommand18_Click(i); });
    }
    SSCommand3 = command(page, QStringLiteral("SSCommand3"), QStringLiteral("&Print Options"),
                         {12700, 8240, 1830, 500});
}

void WorkArea1::buildTimelinePage()
{
    QWidget* page = SSPanel3[1];
    Panel3D1 = make(new SSPanel(page), QStringLiteral("Panel3D1"), {330, 120, 14355, 8790});
    // The entry row, the grid's frame and the button bar.
    Panel3D2[2] = make(new SSPanel(Panel3D1), indexed("Panel3D2", 2), {120, 100, 14115, 1250});
    Panel3D2[1] = make(new SSPanel(Panel3D1), indexed("Panel3D2", 1), {120, 1400, 14115, 6750});
    Panel3D2[3] = make(new SSPanel(Panel3D1), indexed("Panel3D2", 3), {120, 8200, 14115, 500});
    Panel3D2[2]->setCaption(QStringLiteral("Project Timeline/To Do List"));
    Panel3D2[2]->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Left to right, in the Tab key's order too: the history's delete, the entry box in
    // its frame, the add; the date stands at the row's right end.
    SSCommand19[1] = command(Panel3D2[2], indexed("SSCommand19", 1), QStringLiteral("&Delete Item fm File"),
                             {300, 440, 2300, 450});
    Panel3D2[0] = make(new SSPanel(Panel3D2[2]), indexed("Panel3D2", 0), {2750, 400, 3840, 540});
    // The history list lies under the entry box, a little larger on every side: only its
    // frame and its arrow, right of the box at the frame's right end, show. The widths are
    // the parts of the document panel's width that a maximised window gives them.
    Combo2 = make(new DropDownCombo(Panel3D2[0]), QStringLiteral("Combo2"), {60, 60, 3716, 420});
    Combo2->setFont(designFont("Times New Roman", 9.75, true));
    Combo2->setAccessibleName(QStringLiteral("To Do Item History"));
    Text1[0] = make(new QLineEdit(Panel3D2[0]), QStringLiteral("Text1_0"), {90, 90, 3378, 360});
    Text1[0]->setFont(designFont("MS Sans Serif", 8.25));
    Text1[0]->setMaxLength(45);
    Text1[0]->setAccessibleName(QStringLiteral("To Do Item"));
    SSCommand19[2] = command(Panel3D2[2], indexed("SSCommand19", 2), QStringLiteral("&Add to To Do Grid"),
                             {6740, 440, 2200, 450});
    Label11 = label(Panel3D2[2], QStringLiteral("Label11"), QString(), {300, 150, 5000, 285});
    Label10 = label(Panel3D2[2], QStringLiteral("Label10"), QString(), {10800, 450, 3200, 360});
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    VSGd2 = make(new VSFlexGrid(Panel3D2[1]), QStringLiteral("VSGd2"), {247, 120, 13620, 6510});
    VSGd2->setCols(6);
    VSGd2->setAccessibleNames(QStringLiteral("Project Timeline"));
    // Its 500 item rows always need the bar; standing from the load on, it keeps the
    // columns laid out beside it before the rows are read in.
    VSGd2->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    MonthView1 = make(new MonthView(Panel3D1), QStringLiteral("MonthView1"), {4700, 2200, 3780, 2820});
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setAccessibleName(QStringLiteral("Date Picker"));
    // The day table inside takes the focus, so a reader announces it by this name too.
    if (QWidget* days = MonthView1->focusProxy())
        days->setAccessibleName(QStringLiteral("Date Picker"));
    MonthView1->hide();

    // The toolbar under the grid, left to right; 1 and 2 stand in the entry row.
    static const int order[6] = {3, 6, 4, 5, -1, 0};
    static const char* captions[7] = {"E&xit",          "",      "",           "&Delete Item from Grid",
                                      "&Print Options", "&Save", "&Clear Grid"};
    for (int k = 0; k < 6; ++k) {
        const QRect place(150 + 2320 * k, 60, 2200, 380);
        if (order[k] < 0) {
            SSCommand20 =
                command(Panel3D2[3], QStringLiteral("SSCommand20"), QStringLiteral("Spell Chec&k"), place);
            continue;
        }
        const int i = order[k];
        SSCommand19[i] =
            command(Panel3D2[3], indexed("SSCommand19", i), QString::fromLatin1(captions[i]), place);
    }
}

void WorkArea1::buildDocumentPanel()
{
    SSPanel1 = make(new SSPanel(m_surface), QStringLiteral("SSPanel1"), {0, 2400, 15015, 8000});

    // Across the top, left to right: the labels, wide enough for the longest entry's
    // texts; the two frames of view options, wide enough for "Implementation
    // specification" in the options' font beside its mark; the status box, wide enough
    // for "Miscellaneous Doc." in its 12-point font.
    const QFont labelFont = designFont("Times New Roman", 9.75);
    Label5 = label(SSPanel1, QStringLiteral("Label5"), QString(), {120, 60, 5400, 330});
    Label7 = label(SSPanel1, QStringLiteral("Label7"), QString(), {120, 420, 5400, 330});
    Label6 = label(SSPanel1, QStringLiteral("Label6"), QString(), {120, 780, 5400, 330});
    for (QLabel* l : {Label5, Label6, Label7}) {
        l->setFont(labelFont);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    QFont bold = labelFont;
    bold.setBold(true);
    Label7->setFont(bold);

    // The frames draw their top line under the caption, not through it, and that band
    // keeps its height in pixels while the options scale with the window: at the smallest
    // window, which is the design's size, the first option must already stand clear of
    // the line, so the options start under the band and sit a little closer together.
    SSFrame2 = make(new SSFrame(QStringLiteral("References"), SSPanel1), QStringLiteral("SSFrame2"),
                    {5610, 0, 3150, 1245});
    SSOption6 = make(new SSOption(QStringLiteral("Implementation specification"), SSFrame2),
                     QStringLiteral("SSOption6"), {120, 375, 2970, 270});
    SSOption2 = make(new SSOption(QStringLiteral("References in Rule"), SSFrame2),
                     QStringLiteral("SSOption2"), {120, 645, 2970, 270});
    SSOption7 = make(new SSOption(QStringLiteral("Additional Information"), SSFrame2),
                     QStringLiteral("SSOption7"), {120, 915, 2970, 270});
    SSFrame3 = make(new SSFrame(QStringLiteral("Actions"), SSPanel1), QStringLiteral("SSFrame3"),
                    {8850, 0, 3150, 1245});
    SSOption3 = make(new SSOption(QStringLiteral("Action Taken"), SSFrame3), QStringLiteral("SSOption3"),
                     {120, 375, 2970, 270});
    SSOption4 = make(new SSOption(QStringLiteral("Comments/Notes"), SSFrame3), QStringLiteral("SSOption4"),
                     {120, 645, 2970, 270});
    SSOption5 = make(new SSOption(QStringLiteral("Policies && Procedures/Plan"), SSFrame3),
                     QStringLiteral("SSOption5"), {120, 915, 2970, 270});

    Label9 =
        label(SSPanel1, QStringLiteral("Label9"), QStringLiteral("Current Status:"), {12090, 60, 2805, 285});
    Label9->setAlignment(Qt::AlignCenter);
    Combo1 = make(new QComboBox(SSPanel1), QStringLiteral("Combo1"), {12090, 400, 2805, 360});
    // A drop-down combo: its text need not be an item ("Completed" is written in), and it
    // can be typed into only while unlocked, which it is not after the load.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->lineEdit()->setReadOnly(true);
    // The caption above changes with the area; a reader announces the box by it.
    Label9->setBuddy(Combo1);

    Rtext3 = make(new RichTextBox(SSPanel1), QStringLiteral("Rtext3"), {120, 1280, 10961, 6640});
    Rtext3->setFont(designFont("Times New Roman", 12));
    Rtext3->setAccessibleName(QStringLiteral("Document"));
    // A large document is shown from its first pages on; the rest follows while the
    // user reads.
    Rtext3->setProgressiveLoad(true);

    // The report column, right of the document box and above the document commands (the
    // commands move down for it): the title box or the picker, which share a place, at the
    // top, the status caption under them (it reads "Enter File Title/Name Above"), then
    // the picker's buttons; in the archive viewer the archive's title stands where the two
    // new-report buttons stand in the incident reports. Made before the commands, so that
    // the Tab key reaches it first, as it stands.
    Text5 = make(new QLineEdit(SSPanel1), QStringLiteral("Text5"), {11320, 60, 3455, 360});
    // Named by the caption centred under it while a report's title is typed.
    Text5->setAccessibleName(QStringLiteral("Enter File Title/Name Above"));
    Combo3 = make(new QComboBox(SSPanel1), QStringLiteral("Combo3"), {11320, 60, 3455, 360});
    // Named by the hint its field shows; its text is the picked report's title.
    Combo3->setAccessibleName(QStringLiteral("Select Existing Report"));
    // Its text field shows a hint that is not one of the reports.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    // Text typed into its field is a new title, whatever report it happens to match:
    // only a choice from the list opens a report. So the field completes nothing, and
    // neither Enter nor leaving it chooses the entry of the same name, as a combo box
    // otherwise does.
    Combo3->setCompleter(nullptr);
    QObject::disconnect(Combo3->lineEdit(), &QLineEdit::returnPressed, Combo3, nullptr);
    QObject::disconnect(Combo3->lineEdit(), &QLineEdit::editingFinished, Combo3, nullptr);
    Combo3->setFont(designFont("MS Sans Serif", 8.25, true));
    Label18 = label(SSPanel1, QStringLiteral("Label18"), QString(), {11320, 1340, 3455, 920});
    Label18->setFont(designFont("MS Sans Serif", 9.75, true));
    Label18->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label18->setAlignment(Qt::AlignCenter);
    Label18->setWordWrap(true);
    SSCommand24 = command(SSPanel1, QStringLiteral("SSCommand24"),
                          QStringLiteral("Select Existing Report Above"), {11320, 840, 3455, 420});
    SSCommand25 = command(SSPanel1, QStringLiteral("SSCommand25"),
                          QStringLiteral("New Report - Insert Template"), {11320, 1340, 3455, 420});
    SSCommand26 = command(SSPanel1, QStringLiteral("SSCommand26"),
                          QStringLiteral("New - Blank for Pasting In Report"), {11320, 1840, 3455, 420});
    SSCommand27 = command(SSPanel1, QStringLiteral("SSCommand27"), QStringLiteral("Delete Selected File"),
                          {11320, 2340, 3455, 420});
    SSPanel2 = make(new SSPanel(SSPanel1), QStringLiteral("SSPanel2"), {11200, 1280, 3695, 6640});
    SSCommand2 = command(SSPanel2, QStringLiteral("SSCommand2"), QStringLiteral("&Insert Template"),
                         {120, 120, 3455, 420});
    SSCommand5 = command(SSPanel2, QStringLiteral("SSCommand5"), QStringLiteral("&Print Options"),
                         {120, 620, 3455, 420});
    SSCommand6 =
        command(SSPanel2, QStringLiteral("SSCommand6"), QStringLiteral("&Save"), {120, 1120, 3455, 420});
    SSCommand8 = command(SSPanel2, QStringLiteral("SSCommand8"), QStringLiteral("&Font Select"),
                         {120, 1620, 3455, 420});
    SSCommand9 =
        command(SSPanel2, QStringLiteral("SSCommand9"), QStringLiteral("&Thesaurus"), {120, 2120, 3455, 420});
    SSCommand10 = command(SSPanel2, QStringLiteral("SSCommand10"), QStringLiteral("Spell &Check"),
                          {120, 2620, 3455, 420});
    SSFrame4 = make(new SSFrame(QStringLiteral("Text Location"), SSPanel2), QStringLiteral("SSFrame4"),
                    {120, 3140, 3455, 1100});
    static const char* alignments[3] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i) {
        SSOption8[i] = make(new SSOption(QString::fromLatin1(alignments[i]), SSFrame4),
                            indexed("SSOption8", i), {120 + 1100 * i, 500, 1050, 285});
    }
    SSCommand22 = command(SSPanel2, QStringLiteral("SSCommand22"), QStringLiteral("Compliance Status Terms"),
                          {120, 4360, 3455, 420});
    SSCommand22->hide();

    for (QWidget* w : std::initializer_list<QWidget*>{Text5, Combo3, Label18, SSCommand24, SSCommand25,
                                                      SSCommand26, SSCommand27})
        w->hide();
    List1 = make(new SortedListBox(SSPanel1), QStringLiteral("List1"), {0, 0, 2000, 1000});
    List1->hide();
    List2 = make(new SortedListBox(SSPanel1), QStringLiteral("List2"), {0, 0, 2000, 1000});
    List2->hide();
}

void WorkArea1::buildPanels(QWidget* surface)
{
    SSPanel5 = make(new SSPanel(surface), QStringLiteral("SSPanel5"), {0, 480, 15015, 9930});
    for (int i = 4; i < 8; ++i) {
        RText1[i] = make(new RichTextBox(SSPanel5), indexed("RText1", i), {0, 0, 9330, 2000});
        RText1[i]->hide();
    }

    SSPanel9 = make(new SSPanel(QStringLiteral("Grid Background Selector"), surface),
                    QStringLiteral("SSPanel9"), {120, 400, 5445, 7155});
    SSPanel9->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSPanel9->setFont(designFont("Times New Roman", 9.75));
    Label47 = label(SSPanel9, QStringLiteral("Label47"),
                    QStringLiteral("(Selected Background will be used by all Grids in this function.)"),
                    {150, 270, 5160, 195});
    Label47->setAlignment(Qt::AlignCenter);
    Shape2 = make(new QFrame(SSPanel9), QStringLiteral("Shape2"), {130, 507, 1260, 1354});
    Shape2->setStyleSheet(
        QStringLiteral("QFrame { border: 2px solid rgb(0, 0, 255); background: transparent; }"));
    Shape2->hide();
    static const int lefts[4] = {160, 1460, 2760, 4060};
    static const int tops[4] = {537, 1998, 3437, 4898};
    for (int i = 0; i < 16; ++i) {
        Image3[i] =
            make(new ThumbnailImage(SSPanel9), indexed("Image3", i), {lefts[i % 4], tops[i / 4], 1200, 1289});
        Image3[i]->setScaledContents(true);
        Image3[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    static const struct
    {
        const char* caption;
        QRect place;
    } selectorButtons[4] = {{"&Select Color Background", {160, 6402, 1215, 537}},
                            {"Use &Default Background", {1410, 6402, 1410, 537}},
                            {"Use &Above Background", {2845, 6402, 1215, 537}},
                            {"&Exit", {4115, 6402, 1175, 537}}};
    for (int i = 0; i < 4; ++i) {
        Command22[i] = command(SSPanel9, indexed("Command22", i),
                               QString::fromLatin1(selectorButtons[i].caption), selectorButtons[i].place);
        Command22[i]->setCursor(Qt::PointingHandCursor);
    }
    Command22[2]->setEnabled(false);
    SSPanel9->hide();

    SSPanel4 =
        make(new SSPanel(QStringLiteral("Risk Analysis Worksheet and Other Documents Button Name"), surface),
             QStringLiteral("SSPanel4"), {-120, 120, 15015, 10410});
    SSPanel4->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSCommand21[0] = command(SSPanel4, indexed("SSCommand21", 0), QStringLiteral("Save &Changes and Exit"),
                             {4000, 9300, 3400, 500});
    SSCommand21[1] = command(SSPanel4, indexed("SSCommand21", 1),
                             QStringLiteral("&Exit Without Saving Changes"), {7700, 9300, 3400, 500});
    // Its rows are made when it first opens.
    SSPanel4->hide();

    SSPanel7 = make(new SSPanel(QStringLiteral("Export File in Excel/Spreadsheet Format"), surface),
                    QStringLiteral("SSPanel7"), {0, 0, 15015, 11205});
    SSPanel7->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSPanel7->setFont(designFont("Times New Roman", 12));
    const QFont exportLabels = designFont("MS Sans Serif", 9.75);
    Label20 = label(SSPanel7, QStringLiteral("Label20"), QStringLiteral("Path:"), {3480, 1920, 480, 240});
    Label24 = label(SSPanel7, QStringLiteral("Label24"), QString(), {4080, 1920, 6000, 240});
    Label22[2] = label(SSPanel7, indexed("Label22", 2), QStringLiteral("Drives:"), {2880, 2445, 1100, 240});
    Label22[1] = label(SSPanel7, indexed("Label22", 1), QStringLiteral("Folders:"), {2880, 2880, 1100, 240});
    Label22[0] = label(SSPanel7, indexed("Label22", 0), QStringLiteral("File:"), {2880, 5040, 1100, 240});
    for (QLabel* l : {Label20, Label22[0], Label22[1], Label22[2]})
        l->setFont(exportLabels);
    for (QLabel* l : {Label22[0], Label22[1], Label22[2]})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont path = exportLabels;
    path.setBold(true);
    Label24->setFont(path);
    // The lists start on the program folder, the program's current folder. The folder and
    // file lists read nothing yet: each opening of the panel points them at the program
    // folder and reads it then (mUExport_Click).
    static SystemVolumes systemVolumes;
    VolumeService& volumes = m_seams.volumes ? *m_seams.volumes : systemVolumes;
    Drive1 = make(new DriveListBox(volumes, m_folder.path(), SSPanel7), QStringLiteral("Drive1"),
                  {4080, 2400, 3500, 315});
    Dir1 = make(new DirListBox(QString(), SSPanel7), QStringLiteral("Dir1"), {4080, 2880, 3500, 1890});
    // Only the spreadsheets: the program folder is read once, not for every file and then again.
    File1 = make(new FileListBox(QString(), SSPanel7, QStringLiteral("*.xls")), QStringLiteral("File1"),
                 {4080, 5040, 3500, 2820});
    Drive1->setAccessibleName(QStringLiteral("Drives:"));
    Dir1->setAccessibleName(QStringLiteral("Folders:"));
    File1->setAccessibleName(QStringLiteral("File:"));
    // The explanation ends above the name box's label, and that label above the box,
    // one pixel short of where their design heights would reach into the next. Both
    // are in the window's design font (8.25-point "MS Sans Serif", for which the
    // explanation's four lines were laid out), not the panel's caption font, and the
    // explanation reads from its top line down.
    Label100[0] = label(SSPanel7, indexed("Label100", 0), QString(), {7995, 2880, 6735, 945});
    Label100[1] = label(SSPanel7, indexed("Label100", 1), QString(), {7995, 3840, 3375, 225});
    Label100[2] = label(SSPanel7, indexed("Label100", 2), QString(), {7995, 4560, 5175, 735});
    for (QLabel* l : {Label100[0], Label100[1]})
        l->setFont(designFont("MS Sans Serif", 8.25));
    Label100[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label100[0]->setWordWrap(true);
    Label100[2]->setWordWrap(true);
    Label100[2]->setFont(designFont("MS Sans Serif", 8.25, true));
    Text4 = make(new QLineEdit(SSPanel7), QStringLiteral("Text4"), {8000, 4080, 3375, 375});
    Text4->setAccessibleName(QStringLiteral("With the following name:"));
    SSCommand23 = command(SSPanel7, QStringLiteral("SSCommand23"),
                          QStringLiteral("Export File to Selected Folder"), {7995, 6480, 3540, 525});
    SSCommand4[5] =
        command(SSPanel7, indexed("SSCommand4", 5), QStringLiteral("Close"), {7995, 7200, 3540, 525});
    connect(SSCommand4[5], &SSCommand::Click, this, [this] { SSCommand4_Click(5); });
    SSPanel7->hide();

    // Each of these panels, shown, stands over the work beneath it (the grids, the button
    // rows, the document panel), which must not show through.
    for (SSPanel* panel : {SSPanel9, SSPanel4, SSPanel7})
        panel->setBackColor(SystemColor::ButtonFace);

    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::ActionArea, surface);
    ElasticRescaler::place(SSPanel80, {0, 0, 15015, 10360});
    for (int i = 0; i < 6; ++i)
        connect(SSPanel80->SSCheck80[i], &SSCheck::Click, this, [this, i] { SSCheck80_Click(i); });
    for (SSCheck* box : SSPanel80->SSCheck81)
        connect(box, &SSCheck::Click, this, [this] { SSCheck81_Click(); });
}

void WorkArea1::buildMenus()
{
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);

    auto item = [](QMenu* menu, const char* name, const char* caption, bool enabled = true) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };

    mO = bar->addMenu(QStringLiteral("&Options"));
    mO->setObjectName(QStringLiteral("mO"));
    static const char* tabItems[5] = {"&Information Advisor", "&Security Rule", "&HITECH Information",
                                      "&Miscellaneous", "&Exit Program"};
    for (int k = 0; k < 5; ++k) {
        mOTab[k] = mO->addAction(QString::fromLatin1(tabItems[k]));
        mOTab[k]->setObjectName(indexed("mOTab", k));
        connect(mOTab[k], &QAction::triggered, this, [this, k] { mOTab_Click(k); });
    }
    mO->addSeparator();
    mOGrid = item(mO, "mOGrid", "&Grid Background Selector");
    mOGridColor = item(mO, "mOGridColor", "Grid Font Color");
    mO->addSeparator();
    mOClip = item(mO, "mOClip", "&Copy to Clipboard", false);
    mO->addSeparator();
    mOArchive = item(mO, "mOArchive", "Create Archive of Policy, etc.", false);
    mOArchiveV = item(mO, "mOArchiveV", "View Archived Policies, etc.");
    mO->addSeparator();
    mOFont = item(mO, "mOFont", "&Font Select", false);
    mO->addSeparator();
    mOSpell = item(mO, "mOSpell", "&Spell Check", false);
    mO->addSeparator();
    mOThes = item(mO, "mOThes", "&Thesaurus", false);
    mO->addSeparator();
    mODel = item(mO, "mODel", "&Delete Item from Grid", false);
    mOCl = item(mO, "mOCl", "&Clear Grid");
    mOIn = item(mO, "mOIn", "&Insert Row");
    mOPrint = item(mO, "mOPrint", "&Print Options");
    mO8 = mO->addSeparator();
    mO8->setObjectName(QStringLiteral("mO8"));
    mOPrintAll = item(mO, "mOPrintAll", "Print &All Current Policies Only", false);
    mOPrintAll1 = item(mO, "mOPrintAll1", "Print All Current Policies Only - &With Page Breaks", false);
    // Offered only while the print options panel is open over a specification group.
    for (QAction* printAll : {mO8, mOPrintAll, mOPrintAll1})
        printAll->setVisible(false);
    mO->addSeparator();
    mOSave = item(mO, "mOSave", "&Save", false);
    mO->addSeparator();
    mORATitle = item(mO, "mORATitle", "&Change Worksheet && Other Docs. Button Titles", false);

    mU = bar->addMenu(QStringLiteral("Utilities"));
    mU->setObjectName(QStringLiteral("mU"));
    mUExport = item(mU, "mUExport", "Export File in Excel/Spreadsheet Format");
    mU->addSeparator();
    mUBack = item(mU, "mUBack", "&Backup User Created Files");
    mURestore = item(mU, "mURestore", "&Restore User Created Files");
    connect(mOSave, &QAction::triggered, this, &WorkArea1::mOSave_Click);

    mH = bar->addMenu(QStringLiteral("&Help"));
    mH->setObjectName(QStringLiteral("mH"));
    mHI = item(mH, "mHI", "&Program Overview");
    mHSceen = item(mH, "mHSceen", "&Action Area");
    mHPrint = item(mH, "mHPrint", "&Print");
    mHArchiveCreate = item(mH, "mHArchiveCreate", "Create/View - Archives of Policy, Risk Analysis, etc.");
    mH->addSeparator();
    mHA = item(mH, "mHA", "&About Kestrune");
    mH->addSeparator();
    mODownload = item(mH, "mODownload", "&Download Brevalon");
    mH->addSeparator();
    mHWeb = item(mH, "mHWeb", "&Visit www.kestrune.example");
}
