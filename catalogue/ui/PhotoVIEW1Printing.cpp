// The catalogue screen's print options panel: opening it, the print font, the copies
// per page, the Title and Date lines and their shift, and rendering the chosen page.

#include "PhotoVIEW1.h"

#include "catalogue/CataloguePages.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/PrintSeams.h"
#include "platform/commoncontrols/UpDown.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/printing/PrintPreview.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

// Each status text names the layout the preview holds. renderPage writes it, and the panel's
// refresh callback reads it back to render the same layout again.
const QString OneCopyRecord = QStringLiteral("Print Options");
const QString TwoCopiesRecord = QStringLiteral("Print 2");
const QString FourCopiesRecord = QStringLiteral("Print 4");

} // namespace

// Each option button also picks the layout: RenderImagePage maps option 1 to two copies and option
// 2 to four. The up and down arrows move the chosen layout's text shift by 100 twips.
void PhotoVIEW1::connectPrintPanel()
{
    PrintOptionsPanel& panel = *SSPanel80;
    for (int i = 0; i < 3; ++i)
        connect(panel.SSOption1[i], &SSOption::Click, this, [this, i] { SSOption1_Click(i); });
    for (SSCheck* box : {panel.SSCheck1, panel.SSCheck2})
        connect(box, &SSCheck::Click, this, [this] { SSCheck_Click(); });
    connect(panel.UpDown1, &UpDown::UpClick, this, [this] { UpDown1_Click(100); });
    connect(panel.UpDown1, &UpDown::DownClick, this, [this] { UpDown1_Click(-100); });
    // A new font or page setup renders the layout the status record names.
    panel.setRefreshPreview([this] {
        const QString record = statusText();
        if (record == TwoCopiesRecord || record == FourCopiesRecord)
            renderPage(record == TwoCopiesRecord ? 2 : 4);
        else
            RenderImagePage();
    });
    // When the panel closes, both menus it disabled are enabled again and the status line returns
    // to the window title.
    connect(&panel, &PrintOptionsPanel::closed, this, [this] {
        letPendingEventsRun();
        mO->menuAction()->setEnabled(true);
        mE1->menuAction()->setEnabled(true);
        setStatusText(windowTitle());
        // The full-resolution picture is kept only while the panel may print it.
        m_printPicture = QImage();
        m_printPicturePath.clear();
    });
}

// Returns a reference, so a change made through it lands in the shift the selected layout keeps:
// TextShift2 for option 1, TextShift4 for option 2, and TextShift1 otherwise.
float& PhotoVIEW1::chosenShift()
{
    if (SSPanel80->SSOption1[1]->value())
        return TextShift2;
    if (SSPanel80->SSOption1[2]->value())
        return TextShift4;
    return TextShift1;
}

// Takes the print font from the title box. "MS Sans Serif" and "MS Serif" become Times New Roman
// at size 18. The printer is asked for that name, then for Times New Roman. With no printer, no
// match or an empty answer, Courier is used. A size that is not a positive number becomes 16.
void PhotoVIEW1::derivePrintFont()
{
    Hinfo1& hinfo = HINFO1();
    const QFont titleFont = Text1[0]->font();
    QString name = titleFont.family();
    if (name == QLatin1String("MS Sans Serif") || name == QLatin1String("MS Serif")) {
        name = QStringLiteral("Times New Roman");
        hinfo.PrintFontSize = QStringLiteral("18");
    }
    PrintService* printer = m_seams.printer && m_seams.printer->hasPrinter() ? m_seams.printer : nullptr;
    std::optional<QString> taken;
    if (printer) {
        taken = printer->printerFont(name);
        if (!taken)
            taken = printer->printerFont(QStringLiteral("Times New Roman"));
    }
    hinfo.PrintFontName = taken && !taken->isEmpty() ? *taken : QStringLiteral("Courier");
    hinfo.PrintFontBold = titleFont.bold();
    hinfo.PrintFontItalic = titleFont.italic();
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    if (!isNumber || size <= 0)
        hinfo.PrintFontSize = 16;
}

// The two menus stay disabled until the panel's closed signal. Option 0 is set before rendering,
// so the panel always opens on the one-copy layout.
void PhotoVIEW1::ShowCataloguePrintOptions()
{
    PrintOptionsPanel& panel = *SSPanel80;
    centreIn(&panel, Panel3D1[0]);
    mO->menuAction()->setEnabled(false);
    mE1->menuAction()->setEnabled(false);
    derivePrintFont();
    panel.updateFontDisplays();
    panel.raise();
    panel.show();
    panel.SSCommand80[2]->setFocus();
    panel.SSCommand1->raise();
    panel.SSOption1[0]->setValue(true);
    letPendingEventsRun();
    RenderImagePage();
}

// Index 0, 1 or 2 gives 16, 14 or 12 points, shown with a leading space, such as " 14".
void PhotoVIEW1::SSOption1_Click(int index)
{
    const int sizes[3] = {16, 14, 12};
    HINFO1().PrintFontSize = sizes[index];
    SSPanel80->Panel3D80[1]->setCaption(QStringLiteral(" %1").arg(sizes[index]));
    RenderImagePage();
}

// The shift arrows work only while the Title or the Date line is set to print.
void PhotoVIEW1::SSCheck_Click()
{
    const PrintOptionsPanel& panel = *SSPanel80;
    panel.UpDown1->setEnabled(panel.SSCheck1->value() || panel.SSCheck2->value());
    RenderImagePage();
}

void PhotoVIEW1::UpDown1_Click(int twips)
{
    chosenShift() += float(twips);
    RenderImagePage();
}

void PhotoVIEW1::RenderImagePage()
{
    const PrintOptionsPanel& panel = *SSPanel80;
    renderPage(panel.SSOption1[1]->value() ? 2 : panel.SSOption1[2]->value() ? 4 : 1);
}

// The status text is set first, so a later refresh renders this same layout. The picture is read
// at full resolution only when the shown path has changed or nothing is cached; a failed read
// caches a null image. Whether the picture is wider than tall follows its shape on screen.
void PhotoVIEW1::renderPage(int copies)
{
    BusyCursorOn();
    setStatusText(copies == 2 ? TwoCopiesRecord : copies == 4 ? FourCopiesRecord : OneCopyRecord);
    const PrintOptionsPanel& panel = *SSPanel80;
    CataloguePage page;
    page.copies = copies;
    // Printed from the file itself: the screen's copy is far too coarse for paper.
    if (!Image3->isHidden() && Image3->hasPicture()) {
        if (m_printPicturePath != m_shownPicturePath || m_printPicture.isNull()) {
            m_printPicture = PictureLoader::read(m_shownPicturePath).value_or(QImage());
            m_printPicturePath = m_shownPicturePath;
        }
        page.picture = m_printPicture;
        const QRect shown = ElasticRescaler::currentTwips(Image3);
        page.pictureWider = shown.width() > shown.height();
    }
    page.title = CatalogueFiles::trimBlanks(Text1[0]->text());
    page.date = CatalogueFiles::trimBlanks(Text1[1]->text());
    page.printTitle = panel.SSCheck1->value();
    page.printDate = panel.SSCheck2->value();
    page.shift = copies == 2 ? TextShift2 : copies == 4 ? TextShift4 : TextShift1;
    RenderCataloguePage(panel.VSP1->document(), page, HINFO1());
    for (int i = 0; i < (copies == 4 ? 2 : 1); ++i)
        letPendingEventsRun();
    BusyCursorOff();
}
