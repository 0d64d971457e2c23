/*
 * Draws a set of printable pages into a PDF, one page at a time, each with the paper and
 * orientation its pages give it and no margins. The device overload does the drawing. The file
 * overload writes through a QSaveFile, so the named file is replaced only when the whole PDF was
 * written and committed.
 */
#include "PdfExport.h"

#include "common/PrintSeams.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// The page drawn from the paper's edge: the document places everything itself.
QPageLayout fullPage(const PrintablePages& pages, int page)
{
    const QPageLayout layout = pages.pageLayout(page);
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0));
}

} // namespace

bool writePdf(const PrintablePages& pages, QIODevice& out)
{
    if (pages.pageCount() <= 0)
        return false;
    QPdfWriter writer(&out);
    // One device unit to the twip, so pages draw in their own units.
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("Kestrune"));
    writer.setTitle(pages.documentName());
    if (!writer.setPageLayout(fullPage(pages, 0)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0) {
            // The layout is set before newPage so that the new page takes this page's own paper
            // and orientation.
            writer.setPageLayout(fullPage(pages, i));
            if (!writer.newPage()) {
                painter.end();
                return false;
            }
        }
        // Saving and restoring around each page keeps one page's painter state from carrying into
        // the next.
        painter.save();
        pages.renderPage(i, painter);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const PrintablePages& pages, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writePdf(pages, file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
