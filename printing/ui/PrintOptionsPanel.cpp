/*
 * Builds the print options panel in one of four designs, routes its buttons through one
 * dispatcher, and renders rich text into the preview using the margins and print font held in
 * HINFO1. The constructor builds either the catalogue layout or the shared layout. The shared
 * layout adds the Action Area's extra controls and then moves things for Miscellaneous; controls a
 * design lacks stay null, which is why most methods test before use. Font and page-setup changes
 * write HINFO1 and then rebuild through RefreshPreview, which prefers the host's routine. The size
 * toggle and the print-all notice resize children in twips through ElasticRescaler.
 */
#include "PrintOptionsPanel.h"

#include "common/DateLanguage.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Settings.h"
#include "platform/commoncontrols/UpDown.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// Builds control-array style names: ("SSFrame80", 2) gives "SSFrame80_2".
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Defaults to 8.25 points, not bold; every command button uses the default, and the Sample frame
// asks for 9.75 bold.
QFont threedFont(double points = 8.25, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Names the control and places it by a twips rectangle of left, top, width and height, returning
// the same pointer so creation, naming and placement fit one assignment.
template <typename Control> Control* placed(Control* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    ElasticRescaler::place(control, twips);
    return control;
}

} // namespace

PrintOptionsPanel::PrintOptionsPanel(const ProgramFolder& folder, const Seams& seams, Design design,
                                     QWidget* parent)
    : SSPanel(parent), m_folder(folder), m_seams(seams), m_design(design)
{
    setObjectName(QStringLiteral("SSPanel80"));
    // Shown, the panel stands in for the screen beneath it: nothing of that screen may
    // show through, whichever screen carries it and whether or not it colours it.
    setBackColor(SystemColor::ButtonFace);
    // The catalogue returns here, so none of the controls below exist on it; SSOption81,
    // SSFrame80[0] and SSCommand80[3] stay null there.
    if (design == Design::Catalogue) {
        buildCatalogueDesign();
        hide();
        return;
    }
    // Only the Action Area gets the print-part frames, the font displays, "Printer &Font" and the
    // print-all notice; Screen and Miscellaneous leave those null.
    const bool actionArea = design == Design::ActionArea;

    // The preview starts at whole-page zoom, which is also the zoom the "Normal" side of the size
    // toggle returns to.
    VSP1 = placed(new PrintPreview(this), QStringLiteral("VSP1"), {105, 90, 11115, 10245});
    VSP1->setPrintService(seams.printer);
    VSP1->setPromptService(seams.prompts);
    VSP1->setPreviewZoom(PrintPreview::ZoomWholePage);

    SSCommand1 = placed(new SSCommand(QStringLiteral("Enlarge"), this), QStringLiteral("SSCommand1"),
                        {10320, 120, 750, 225});
    SSCommand1->setFont(threedFont());
    connect(SSCommand1, &SSCommand::Click, this, [this] { SSCommand1_Click(); });

    Label17 = placed(new QLabel(QStringLiteral("Print Options"), this), QStringLiteral("Label17"),
                     {11400, 200, 3255, 495});
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(18);
    title.setBold(true);
    Label17->setFont(title);
    Label17->setAlignment(Qt::AlignCenter);
    Label17->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));

    SSFrame80[0] = placed(new SSFrame(QStringLiteral("Print Range"), this), indexed("SSFrame80", 0),
                          {11400, 720, 3240, 615});
    SSOption81 = placed(new SSOption(QStringLiteral("Based on Options Selected"), SSFrame80[0]),
                        QStringLiteral("SSOption81"), {200, 270, 2900, 255});
    // The range frame holds one option, so it is checked from the start.
    SSOption81->setChecked(true);

    SSFrame80[1] = placed(new SSFrame(QStringLiteral("Display Options"), this), indexed("SSFrame80", 1),
                          {11400, 3600, 3240, 1395});
    SSOption82[0] = placed(new SSOption(QStringLiteral("Do Not Display Guide Lines"), SSFrame80[1]),
                           indexed("SSOption82", 0), {200, 270, 2900, 255});
    SSOption82[1] = placed(new SSOption(QStringLiteral("Display Guide Lines"), SSFrame80[1]),
                           indexed("SSOption82", 1), {200, 570, 2900, 255});
    Label80[2] = placed(new QLabel(QStringLiteral("Orientation:"), SSFrame80[1]), indexed("Label80", 2),
                        {200, 940, 1150, 255});
    Panel3D80[2] = placed(new SSPanel(SSFrame80[1]), indexed("Panel3D80", 2), {1380, 900, 1700, 315});
    Panel3D80[2]->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Index 0 hides the guide lines and index 1 shows them; SSOption82_Click relies on that order.
    for (int i = 0; i < 2; ++i)
        connect(SSOption82[i], &SSOption::Click, this, [this, i] { SSOption82_Click(i); });

    if (actionArea) {
        // Frames 2 and 3 share one rectangle, and frame 3 is hidden below so frame 2 shows first.
        // The six boxes get no captions here and stack 270 twips apart: box i sits at top 300 +
        // 270i, so box 5 sits at 1650.
        SSFrame80[2] = placed(new SSFrame(QStringLiteral("Print Options"), this), indexed("SSFrame80", 2),
                              {11400, 1440, 3240, 1995});
        for (int i = 0; i < 6; ++i) {
            SSCheck80[i] =
                placed(new SSCheck(SSFrame80[2]), indexed("SSCheck80", i), {150, 300 + 270 * i, 3030, 255});
        }
        SSFrame80[3] = placed(new SSFrame(QStringLiteral("Print Options"), this), indexed("SSFrame80", 3),
                              {11400, 1440, 3240, 1995});
        SSCheck81[0] = placed(new SSCheck(QStringLiteral("Print 'As of' date/each page"), SSFrame80[3]),
                              indexed("SSCheck81", 0), {285, 405, 2820, 315});
        SSCheck81[1] = placed(new SSCheck(QStringLiteral("Print Grid Lines"), SSFrame80[3]),
                              indexed("SSCheck81", 1), {300, 800, 2475, 315});
        SSFrame80[3]->hide();
    }

    if (actionArea) {
        Label80[1] = placed(new QLabel(QStringLiteral("Printer Font:"), this), indexed("Label80", 1),
                            {11340, 5280, 1140, 255});
        Panel3D80[0] = placed(new SSPanel(this), indexed("Panel3D80", 0), {12500, 5245, 2230, 315});
        Label80[0] = placed(new QLabel(QStringLiteral("Font Size:"), this), indexed("Label80", 0),
                            {11340, 5760, 1000, 255});
        Panel3D80[1] = placed(new SSPanel(this), indexed("Panel3D80", 1), {12360, 5730, 585, 315});
        for (int i = 0; i < 2; ++i)
            Panel3D80[i]->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Frame3 = placed(new SSFrame(QStringLiteral("Sample"), this), QStringLiteral("Frame3"),
                        {11400, 6120, 3240, 1140});
        Frame3->setFont(threedFont(9.75, true));
        Panel3D82 = placed(new SSPanel(QStringLiteral("AaBbYyZz"), Frame3), QStringLiteral("Panel3D82"),
                           {120, 300, 3000, 720});
        Panel3D82->setFrameShadow(QFrame::Sunken);
        // SSCommand80[0] exists only here, which is why the wiring loop below skips null entries.
        SSCommand80[0] = placed(new SSCommand(QStringLiteral("Printer &Font"), this),
                                indexed("SSCommand80", 0), {11400, 7440, 1560, 465});
    }
    // Indices, not creation order, decide the action in PrintPanelButton: 1 page setup, 3 copy, 4
    // print, 2 close.
    SSCommand80[1] = placed(new SSCommand(QStringLiteral("&Page Setup"), this), indexed("SSCommand80", 1),
                            {13080, 7440, 1560, 465});
    SSCommand80[3] = placed(new SSCommand(QStringLiteral("C&opy Current Page"), this),
                            indexed("SSCommand80", 3), {11400, 8160, 3240, 465});
    SSCommand80[4] = placed(new SSCommand(QStringLiteral("&Print"), this), indexed("SSCommand80", 4),
                            {11400, 8880, 3240, 585});
    SSCommand80[2] = placed(new SSCommand(QStringLiteral("&Close Print Options"), this),
                            indexed("SSCommand80", 2), {11400, 9720, 3240, 465});
    // Each button captures its own index by value, so one dispatcher serves them all.
    for (int i = 0; i < int(SSCommand80.size()); ++i) {
        if (!SSCommand80[i])
            continue;
        SSCommand80[i]->setFont(threedFont());
        connect(SSCommand80[i], &SSCommand::Click, this, [this, i] { PrintPanelButton(i); });
    }

    // The move runs after creation because it repositions controls made above and renames the
    // title.
    if (design == Design::Miscellaneous)
        placeForMiscellaneous();

    if (actionArea) {
        // The notice covers the whole design rectangle and stays hidden until showPrintAllNotice.
        SSPanel6 = placed(new SSPanel(QStringLiteral("Print All Current Policies and Procedures"), this),
                          QStringLiteral("SSPanel6"), {0, 0, 14835, 10455});
        SSPanel6->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Opaque, in the panel's own colour: the preview that the run is filling stays out
        // of sight, and the bar's repaints in the loop need not draw that preview beneath.
        SSPanel6->setAutoFillBackground(true);
        Label14 = placed(new QLabel(SSPanel6), QStringLiteral("Label14"), {2400, 3600, 10000, 1800});
        Label14->setText(QStringLiteral(
            "Prior to printing - all current policies will be loaded into the Print Preview screen - this may "
            "take a couple of minutes to accomplish.  Once completed you can then review them and click on "
            "the Print Button to Print all of them at one time."));
        QFont notice(QStringLiteral("Times New Roman"));
        notice.setPointSizeF(15.75);
        Label14->setFont(notice);
        Label14->setWordWrap(true);
        Label14->setAlignment(Qt::AlignCenter);
        Label14->setAttribute(Qt::WA_TranslucentBackground);
        ProgressBar1 = placed(new QProgressBar(SSPanel6), QStringLiteral("ProgressBar1"), {2400, 5500, 10000, 300});
        ProgressBar1->setRange(0, 46);
        // Its percentage is a number the program shows: in the program's digits.
        ProgressBar1->setLocale(DateLanguage::chosen());
        ProgressBar1->setAccessibleName(QStringLiteral("Progress"));
        SSPanel6->hide();
    }

    // Hidden until an opener fills the preview.
    hide();
}

// Fits the notice to the panel's current size, centres the text, and puts the bar 100 twips under
// it. For a panel of 14835 by 10455 and text of 10000 by 1800, the text goes to (2417, 4327).
// QRect's bottom() is top + height − 1, so the bar's top is 4327 + 1800 + 100 = 6227.
void PrintOptionsPanel::showPrintAllNotice()
{
    // Only the Action Area has the notice; on every other design this does nothing.
    if (!SSPanel6)
        return;
    const QRect panel = ElasticRescaler::currentTwips(this);
    ElasticRescaler::setCurrentTwips(SSPanel6, {0, 0, panel.width(), panel.height()});
    QRect notice = ElasticRescaler::currentTwips(Label14);
    notice.moveTo(panel.width() / 2 - notice.width() / 2, panel.height() / 2 - notice.height() / 2);
    ElasticRescaler::setCurrentTwips(Label14, notice);
    QRect bar = ElasticRescaler::currentTwips(ProgressBar1);
    ElasticRescaler::setCurrentTwips(ProgressBar1,
                                     {notice.left(), notice.bottom() + 1 + 100, notice.width(), bar.height()});
    // The range and value are reset on each showing, so a second run starts the bar from empty.
    ProgressBar1->setRange(0, 46);
    ProgressBar1->setValue(0);
    SSPanel6->show();
    // Raised above every sibling, the preview included, and given focus while it is up.
    SSPanel6->raise();
    SSPanel6->setFocus();
}

// Does nothing without the bar. QProgressBar leaves its value unchanged when asked for one outside
// 0 to 46.
void PrintOptionsPanel::setPrintAllProgress(int value)
{
    if (!ProgressBar1)
        return;
    ProgressBar1->setValue(value);
    // Only the bar repaints: the run handles no input until it ends.
    ProgressBar1->repaint();
}

void PrintOptionsPanel::hidePrintAllNotice()
{
    if (SSPanel6)
        SSPanel6->hide();
}

// Touches only controls every non-catalogue design has, so no null checks are needed.
void PrintOptionsPanel::placeForMiscellaneous()
{
    ElasticRescaler::place(VSP1, {105, 120, 11235, 10140});
    ElasticRescaler::place(SSCommand1, {10440, 120, 750, 225});
    // The same title under the name this design gives it.
    Label5 = Label17;
    // Once cleared, code that reaches Label17 finds nothing on this design, and the title is
    // reachable only as Label5.
    Label17 = nullptr;
    Label5->setObjectName(QStringLiteral("Label5"));
    SSOption81->setCaption(QStringLiteral("Print Selected Document"));
    ElasticRescaler::place(SSFrame80[1], {11400, 1560, 3240, 1395});
    ElasticRescaler::place(SSCommand80[1], {11535, 6840, 2970, 465});
    ElasticRescaler::place(SSCommand80[3], {11535, 7680, 2970, 465});
    ElasticRescaler::place(SSCommand80[4], {11535, 8520, 2970, 585});
    ElasticRescaler::place(SSCommand80[2], {11535, 9480, 2970, 465});
}

// Fills the same member pointers as the shared layout where the controls match, so methods such as
// SSOption82_Click and showOrientation work unchanged.
void PrintOptionsPanel::buildCatalogueDesign()
{
    // The catalogue's panel is its own layout: a tall preview on the left, one column of
    // settings on the right, no copy button; "Enlarge" widens the preview to the panel's
    // width less 75 twips.
    m_enlargedInset = 75;
    // The object name differs from the shared layout's, but the member is still VSP1, which every
    // method uses.
    VSP1 = placed(new PrintPreview(this), QStringLiteral("VSPrinter1"), {30, 120, 7300, 7060});
    VSP1->setPrintService(m_seams.printer);
    VSP1->setPromptService(m_seams.prompts);
    VSP1->setPreviewZoom(PrintPreview::ZoomWholePage);
    SSCommand1 = placed(new SSCommand(QStringLiteral("Enlarge"), this), QStringLiteral("SSCommand1"),
                        {6400, 123, 750, 225});
    SSCommand1->setFont(threedFont());
    connect(SSCommand1, &SSCommand::Click, this, [this] { SSCommand1_Click(); });

    Labe5 = placed(new QLabel(QStringLiteral("Print Options"), this), QStringLiteral("Labe5"), {7400, 100, 3200, 420});
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(15.75);
    title.setBold(true);
    Labe5->setFont(title);
    Labe5->setAlignment(Qt::AlignCenter);
    Labe5->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    SSFrame80[1] = placed(new SSFrame(QStringLiteral("Display Options"), this), indexed("SSFrame80", 1),
                          {7400, 560, 3200, 1260});
    SSOption82[0] = placed(new SSOption(QStringLiteral("Do Not Display Guide Lines"), SSFrame80[1]),
                           indexed("SSOption82", 0), {150, 270, 2950, 255});
    SSOption82[1] = placed(new SSOption(QStringLiteral("Display Guide Lines"), SSFrame80[1]),
                           indexed("SSOption82", 1), {150, 540, 2950, 255});
    Label80[2] = placed(new QLabel(QStringLiteral("Orientation:"), SSFrame80[1]), indexed("Label80", 2),
                        {150, 870, 1150, 255});
    Panel3D80[2] = placed(new SSPanel(SSFrame80[1]), indexed("Panel3D80", 2), {1330, 840, 1720, 315});
    for (int i = 0; i < 2; ++i)
        connect(SSOption82[i], &SSOption::Click, this, [this, i] { SSOption82_Click(i); });

    Label80[1] = placed(new QLabel(QStringLiteral("Printer Font:"), this), indexed("Label80", 1),
                        {7400, 1920, 1110, 255});
    Panel3D80[0] = placed(new SSPanel(this), indexed("Panel3D80", 0), {8520, 1890, 2080, 315});
    Label80[0] = placed(new QLabel(QStringLiteral("Font Size:"), this), indexed("Label80", 0),
                        {7400, 2310, 1000, 255});
    Panel3D80[1] = placed(new SSPanel(this), indexed("Panel3D80", 1), {8520, 2280, 585, 315});
    // All three entries exist on this design, so the loop covers the orientation display too.
    for (int i = 0; i < 3; ++i)
        Panel3D80[i]->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Frame3 = placed(new SSFrame(QStringLiteral("Sample"), this), QStringLiteral("Frame3"), {7400, 2680, 3200, 1110});
    Frame3->setFont(threedFont(9.75, true));
    Panel3D82 = placed(new SSPanel(QStringLiteral("AaBbYyZz"), Frame3), QStringLiteral("Panel3D82"),
                       {120, 300, 2960, 720});
    Panel3D82->setFrameShadow(QFrame::Sunken);

    SSFrame1 = placed(new SSFrame(QStringLiteral("Copies of Image Per Page / Print Data"), this),
                      QStringLiteral("SSFrame1"), {7400, 3875, 3200, 960});
    // The copies options sit 560 twips apart, option i at left 150 + 560i: 150, 710 and 1270. "1"
    // starts checked.
    const char* copies[3] = {"1", "2", "4"};
    for (int i = 0; i < 3; ++i)
        SSOption1[i] = placed(new SSOption(QString::fromLatin1(copies[i]), SSFrame1), indexed("SSOption1", i),
                              {150 + 560 * i, 270, 520, 255});
    SSOption1[0]->setChecked(true);
    SSCheck1 = placed(new SSCheck(QStringLiteral("Title"), SSFrame1), QStringLiteral("SSCheck1"), {150, 600, 900, 255});
    SSCheck2 = placed(new SSCheck(QStringLiteral("Date"), SSFrame1), QStringLiteral("SSCheck2"), {1130, 600, 900, 255});
    UpDown1 = placed(new UpDown(SSFrame1), QStringLiteral("UpDown1"), {2700, 240, 330, 630});
    // Nothing to move until a line is ticked.
    UpDown1->setEnabled(false);

    // The table gives each button's index, caption and top. Index 3 is absent, so copyCurrentPage
    // cannot be reached on this design.
    const struct
    {
        int index;
        const char* caption;
        int top;
    } buttons[] = {{0, "Printer &Font", 4900}, {1, "&Page Setup", 5500}, {4, "&Print", 6100}, {2, "&Exit Print Options", 6700}};
    for (const auto& b : buttons) {
        SSCommand80[b.index] = placed(new SSCommand(QString::fromLatin1(b.caption), this), indexed("SSCommand80", b.index),
                                      {7800, b.top, 2400, 465});
        SSCommand80[b.index]->setFont(threedFont());
        // Copied into a local so the lambda captures the index by value rather than referring into
        // the function-local table.
        const int index = b.index;
        connect(SSCommand80[index], &SSCommand::Click, this, [this, index] { PrintPanelButton(index); });
    }
}

int PrintOptionsPanel::pageOrientation() const
{
    return VSP1->document().PageOrientation();
}

void PrintOptionsPanel::setPageOrientation(int orientation)
{
    // Only 1 means landscape; any other value, such as 2 or −1, is stored as 0, portrait.
    VSP1->document().setPageOrientation(orientation == 1 ? 1 : 0);
}

int PrintOptionsPanel::guideLines() const
{
    return VSP1->GuideLines();
}

void PrintOptionsPanel::showPrintOptionsFrame(int index)
{
    // Outside the Action Area both frames are null, so this returns. Only indices 2 and 3 act: 3
    // hides frame 2 and shows frame 3.
    if (!SSFrame80[2] || !SSFrame80[3] || (index != 2 && index != 3))
        return;
    SSFrame80[index == 2 ? 3 : 2]->hide();
    SSFrame80[index]->show();
}

bool PrintOptionsPanel::isEnlarged() const
{
    // The toggle's state lives only in its caption text, so SSCommand1_Click's setCaption calls
    // are what this reads.
    return SSCommand1->caption() == QLatin1String("Normal");
}

void PrintOptionsPanel::selectStoredGuideLines()
{
    // The stored value indexes a two-element array, so it must be 0 or 1.
    SSOption82[Settings::readGuideLines(m_folder)]->setValue(true);
}

void PrintOptionsPanel::SSOption82_Click(int index)
{
    // The preview takes the choice before the load check, so a restored choice still shows.
    VSP1->setGuideLines(index == 1 ? 1 : 0);
    if (HINFO1().ScratchNumber == -899) {
        // The catalogue's load step counts on its option to end the restoring.
        if (m_design == Design::Catalogue)
            HINFO1().ScratchNumber = 0;
        return;
    }
    // A failed write is reported under "Display Options"; without a prompt service it passes
    // silently.
    const WriteResult written = Settings::writeGuideLines(m_folder, index);
    if (!written.ok() && m_seams.prompts)
        m_seams.prompts->error(QStringLiteral("Display Options"), written.message());
}

void PrintOptionsPanel::setButtonLayout(ButtonLayout layout)
{
    // The layout is remembered even on designs that ignore it, so buttonLayout() reports what the
    // host asked for.
    m_layout = layout;
    // The Miscellaneous and catalogue designs have one place for their buttons.
    if (m_design == Design::Miscellaneous || m_design == Design::Catalogue)
        return;
    const bool wide = layout == ButtonLayout::Wide;
    // Narrow puts the font button at 11400, 1560 wide, and page setup at 13080, leaving a 120-twip
    // gap. Wide hides the font button and runs page setup from 11400 across 3240, to 14640, the
    // same right edge. The Screen design has no font button, so only page setup moves there.
    if (SSCommand80[0]) {
        ElasticRescaler::place(SSCommand80[0], {11400, 7440, 1560, 465});
        SSCommand80[0]->setVisible(!wide);
    }
    ElasticRescaler::place(SSCommand80[1],
                           wide ? QRect(11400, 7440, 3240, 465) : QRect(13080, 7440, 1560, 465));
}

void PrintOptionsPanel::RenderPreview(ButtonLayout layout)
{
    // The busy cursor goes on before the layout change, and events run so the moved buttons paint
    // before a possibly long render. The render that follows turns the cursor off.
    BusyCursorOn();
    setButtonLayout(layout);
    letPendingEventsRun();
    RenderPreview();
}

void PrintOptionsPanel::RenderPreview()
{
    // Without a document box an empty byte array goes through, giving an empty document.
    renderRichText(m_documentBox ? m_documentBox->textRTF() : QByteArray());
}

void PrintOptionsPanel::renderRichText(const QByteArray& rtf)
{
    BusyCursorOn();
    const Hinfo1& hinfo = HINFO1();
    PrintDocument& doc = VSP1->document();
    doc.setPreview(true);
    // Cleared first so nothing of an earlier render remains. Margins are set before StartDoc so
    // the new document takes them.
    doc.Clear();
    doc.setMarginBottom(hinfo.PrintMarginBottom);
    doc.setMarginTop(hinfo.PrintMarginTop);
    doc.setMarginLeft(hinfo.PrintMarginLeft);
    doc.setMarginRight(hinfo.PrintMarginRight);
    doc.StartDoc();
    // With empty text the document is only started and ended, giving an empty preview.
    if (!rtf.isEmpty())
        doc.ParagraphRtf(rtf);
    doc.EndDoc();
    // Pending events run before the cursor is restored, so the finished preview is drawn under the
    // busy cursor.
    letPendingEventsRun();
    BusyCursorOff();
}

void PrintOptionsPanel::RefreshPreview()
{
    // The host's routine, when set, replaces RenderPreview entirely; neither runs both.
    if (m_refreshPreview)
        m_refreshPreview();
    else
        RenderPreview();
}

// Reads name and size from HINFO1 each time. A size that does not parse, for example "abc", is
// shown as its own text and left off the sample.
void PrintOptionsPanel::updateFontDisplays()
{
    const Hinfo1& hinfo = HINFO1();
    const QString name = hinfo.PrintFontName.toString();
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    // A whole size shows without decimals (" 12"), as the number's own text would.
    const QString sizeText = isNumber ? QString::number(size) : hinfo.PrintFontSize.toString();

    // Screen and Miscellaneous have no font displays, so each one is tested.
    if (Panel3D80[0]) {
        Panel3D80[0]->setCaption(QLatin1Char(' ') + name);
        QFont face = Panel3D80[0]->font();
        // An empty name keeps the display's current family rather than clearing it.
        if (!name.isEmpty())
            face.setFamily(name);
        Panel3D80[0]->setFont(face);
    }
    if (Panel3D80[1])
        Panel3D80[1]->setCaption(QLatin1Char(' ') + sizeText);
    if (Panel3D82) {
        QFont sample = Panel3D82->font();
        if (!name.isEmpty())
            sample.setFamily(name);
        // A size of 0 or a non-number keeps the sample's previous point size.
        if (isNumber && size > 0)
            sample.setPointSizeF(size);
        sample.setBold(hinfo.PrintFontBold.toBool());
        sample.setItalic(hinfo.PrintFontItalic.toBool());
        sample.setUnderline(hinfo.PrintFontUnderline.toBool());
        sample.setStrikeOut(hinfo.PrintFontStrikethru.toBool());
        Panel3D82->setFont(sample);
        Panel3D82->setForeColor(hinfo.PrintFontColor.toUInt());
    }
}

void PrintOptionsPanel::showOrientation()
{
    // Panel3D80[2] is created on every design, so this needs no null test.
    Panel3D80[2]->setCaption(pageOrientation() == 1 ? QStringLiteral(" Landscape")
                                                    : QStringLiteral(" Portrait"));
}

void PrintOptionsPanel::PrintPanelButton(int index)
{
    // Indices come from the constructors' wiring; any other index is ignored.
    switch (index) {
    case 0:
        printerFont();
        break;
    case 1:
        pageSetup();
        break;
    case 2:
        closePanel();
        break;
    case 3:
        copyCurrentPage();
        break;
    case 4:
        print();
        break;
    default:
        break;
    }
}

void PrintOptionsPanel::printerFont()
{
    // Without a font service the button does nothing.
    if (!m_seams.fonts)
        return;
    Hinfo1& hinfo = HINFO1();
    FontChoice initial;
    initial.name = hinfo.PrintFontName.toString();
    bool isNumber = false;
    // When HINFO1's size is not a number, the dialog starts with FontChoice's own size.
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    if (isNumber)
        initial.size = size;
    initial.bold = hinfo.PrintFontBold.toBool();
    initial.italic = hinfo.PrintFontItalic.toBool();
    initial.underline = hinfo.PrintFontUnderline.toBool();
    initial.strikethru = hinfo.PrintFontStrikethru.toBool();
    initial.color = hinfo.PrintFontColor.toUInt();

    const std::optional<FontChoice> chosen = m_seams.fonts->chooseFont(initial);
    // A cancelled dialog leaves HINFO1, the displays and the preview untouched.
    if (!chosen)
        return;
    // All seven attributes are stored before the displays and preview are refreshed, so both see
    // the new font together.
    hinfo.PrintFontName = chosen->name;
    hinfo.PrintFontSize = chosen->size;
    hinfo.PrintFontBold = chosen->bold;
    hinfo.PrintFontItalic = chosen->italic;
    hinfo.PrintFontUnderline = chosen->underline;
    hinfo.PrintFontStrikethru = chosen->strikethru;
    hinfo.PrintFontColor = chosen->color;
    updateFontDisplays();
    RefreshPreview();
}

void PrintOptionsPanel::pageSetup()
{
    // A cancelled dialog still re-reads the (unchanged) settings and rebuilds the preview.
    VSP1->setPreviewAction(PrintPreview::ActionPageSetup);
    // The orientation display is re-read from the preview because the dialog may have changed it.
    showOrientation();
    // Every catalogue page sets its own margins, so the catalogue leaves the shared ones.
    if (m_design != Design::Catalogue) {
        Hinfo1& hinfo = HINFO1();
        const PrintDocument& doc = VSP1->document();
        hinfo.PrintMarginBottom = float(doc.MarginBottom());
        hinfo.PrintMarginTop = float(doc.MarginTop());
        hinfo.PrintMarginLeft = float(doc.MarginLeft());
        hinfo.PrintMarginRight = float(doc.MarginRight());
    }
    // Pending events run before the rebuild so the closed dialog's area repaints first.
    letPendingEventsRun();
    RefreshPreview();
}

void PrintOptionsPanel::closePanel()
{
    // The preview keeps its document, and the layout, font and margins stay, so that
    // reopening in the same activation shows things as they were left.
    hide();
    // Emitted after hiding, so handlers see the panel already hidden.
    emit closed();
}

void PrintOptionsPanel::copyCurrentPage()
{
    // The preview reports its own failures; the confirmation follows only a real copy.
    if (VSP1->setPreviewAction(PrintPreview::ActionCopyPage) && m_seams.prompts)
        m_seams.prompts->inform(QStringLiteral("Copy Option"),
                                QStringLiteral("Current Page has been copied to the Windows Clipboard."));
    // Focus goes to the close button, which exists on every design.
    SSCommand80[2]->setFocus();
}

void PrintOptionsPanel::print()
{
    // The preview handles the print job and its failures itself.
    VSP1->setPreviewAction(PrintPreview::ActionPrint);
}

void PrintOptionsPanel::SSCommand1_Click()
{
    QRect preview = ElasticRescaler::currentTwips(VSP1);
    const bool catalogue = m_design == Design::Catalogue;
    // Enlarging widens the preview to the panel's width less m_enlargedInset and zooms to page
    // width. A 14835-wide panel with the default 190 gives 14645 twips from left 100. The
    // catalogue's inset of 75 keeps its left of 30.
    if (SSCommand1->caption() == QLatin1String("Enlarge")) {
        SSCommand1->setCaption(QStringLiteral("Normal"));
        // The catalogue's preview keeps its left edge.
        if (!catalogue)
            preview.moveLeft(100);
        preview.setWidth(ElasticRescaler::currentTwips(this).width() - m_enlargedInset);
        ElasticRescaler::setCurrentTwips(VSP1, preview);
        VSP1->setPreviewZoom(PrintPreview::ZoomPageWidth);
        // The preview is raised over the settings column, then the toggle is raised over the
        // preview so it stays clickable.
        VSP1->raise();
        SSCommand1->raise();
        return;
    }
    SSCommand1->setCaption(QStringLiteral("Enlarge"));
    // Restoring keeps the preview's current top and height; only width and, outside the catalogue,
    // left come from HINFO1.
    const Hinfo1& hinfo = HINFO1();
    // Until a host activation has saved the normal geometry there is none to go back
    // to but the design's.
    if (hinfo.PreviewWidth > 0) {
        preview.setWidth(hinfo.PreviewWidth);
        if (!catalogue)
            preview.moveLeft(hinfo.PreviewLeft);
        ElasticRescaler::setCurrentTwips(VSP1, preview);
    } else if (catalogue) {
        // The catalogue's design rectangle, the same as in buildCatalogueDesign.
        ElasticRescaler::place(VSP1, {30, 120, 7300, 7060});
    } else {
        // The design rectangles from the constructor and placeForMiscellaneous.
        ElasticRescaler::place(VSP1, m_design == Design::Miscellaneous ? QRect(105, 120, 11235, 10140)
                                                                       : QRect(105, 90, 11115, 10245));
    }
    VSP1->setPreviewZoom(PrintPreview::ZoomWholePage);
    VSP1->raise();
    SSCommand1->raise();
    SSCommand80[2]->setFocus();
}
