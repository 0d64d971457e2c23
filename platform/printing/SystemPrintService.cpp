/*
 * Carries out the print seam with Qt's printer classes, converting between the seam's twip margins
 * and Qt's point-based page layouts. pageSetup presets a printer from the given settings, runs the
 * system dialog and writes the choice back into the settings. print checks for a default printer
 * and for pages, then draws each page on its own paper size and orientation, scaled from twips to
 * printer dots. Print failures come back as translated messages, and an empty string means
 * success.
 */
#include "SystemPrintService.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A 1440-twip margin is 72 points, one inch.
constexpr double kTwipsPerPoint = 20;

QPageLayout::Orientation qtOrientation(int orientation)
{
    // 0 is portrait; any other value is landscape.
    return orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// Pages are drawn from the paper's edge; the printer's own margins play no part.
void setPaper(QPrinter& printer, const QPageLayout& layout)
{
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

} // namespace

bool SystemPrintService::hasPrinter() const
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool SystemPrintService::pageSetup(PageSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    // Paper and margins can be chosen for the preview even where no printer is installed.
    if (!hasPrinter())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // The settings hold twips and the layout wants points: a 720-twip margin becomes 36 points.
    const QMarginsF points(settings.marginLeft / kTwipsPerPoint, settings.marginTop / kTwipsPerPoint,
                           settings.marginRight / kTwipsPerPoint, settings.marginBottom / kTwipsPerPoint);
    const QPageLayout wanted(settings.paper, qtOrientation(settings.orientation), points, QPageLayout::Point);
    if (!printer.setPageLayout(wanted)) {
        // The printer's unprintable edge refused the margins: keep paper and orientation.
        printer.setPageSize(settings.paper);
        printer.setPageOrientation(qtOrientation(settings.orientation));
    }
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog edits the printer in place, so the choice is read back from it.
    const QPageLayout chosen = printer.pageLayout();
    const QMarginsF margins = chosen.margins(QPageLayout::Point);
    settings.orientation = chosen.orientation() == QPageLayout::Landscape ? 1 : 0;
    settings.paper = chosen.pageSize();
    // Back to twips: a 36-point margin gives 720.
    settings.marginLeft = margins.left() * kTwipsPerPoint;
    settings.marginTop = margins.top() * kTwipsPerPoint;
    settings.marginRight = margins.right() * kTwipsPerPoint;
    settings.marginBottom = margins.bottom() * kTwipsPerPoint;
    return true;
}

QString SystemPrintService::print(const PrintablePages& pages)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QApplication::translate("SystemPrintService",
                                       "No printer is installed. Install a printer, then print again.");
    if (pages.pageCount() <= 0)
        return QApplication::translate("SystemPrintService", "There is no page to print.");

    QPrinter printer(info, QPrinter::HighResolution);
    // Full-page mode puts the painter's origin at the paper's corner, in line with setPaper
    // ignoring the printer's margins.
    printer.setFullPage(true);
    printer.setDocName(pages.documentName().isEmpty() ? QStringLiteral("Kestrune") : pages.documentName());
    // The first page's paper is set before begin() starts the job; each later page sets its own
    // before newPage().
    setPaper(printer, pages.pageLayout(0));
    QPainter painter;
    if (!painter.begin(&printer))
        return QApplication::translate("SystemPrintService", "The printer %1 could not be started.")
            .arg(info.printerName());
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0) {
            setPaper(printer, pages.pageLayout(i));
            if (!printer.newPage()) {
                painter.end();
                // %2 is i, the number of pages already drawn: a failure before the third page (i =
                // 2) reports page 2.
                return QApplication::translate("SystemPrintService", "The printer %1 stopped after page %2.")
                    .arg(info.printerName())
                    .arg(i);
            }
        }
        // save and restore keep the scale from compounding from page to page.
        painter.save();
        // Pages are drawn in twips, 1440 to the inch: at 1200 dpi the scale is 1200/1440, about
        // 0.833 dots per twip.
        const double scale = printer.resolution() / 1440.0;
        painter.scale(scale, scale);
        pages.renderPage(i, painter);
        painter.restore();
    }
    // A job can still fail after its last page is drawn, so both a failed end() and an error state
    // are reported.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QApplication::translate("SystemPrintService",
                                       "The printer %1 reported an error; the document may not have printed.")
            .arg(info.printerName());
    return {};
}

std::optional<QString> SystemPrintService::printerFont(const QString& name)
{
    // Without a printer, or for an empty name, no font is offered.
    if (!hasPrinter() || name.isEmpty())
        return std::nullopt;
    // Printers here take any font the system has; a Windows name counts as available
    // when it stands for a metric-compatible family (installFontSubstitutions), and
    // keeps its own name.
    if (QFontDatabase::hasFamily(name))
        return name;
    return std::nullopt;
}
