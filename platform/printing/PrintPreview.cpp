/*
 * Shows one page of a PrintDocument at a time, under a navigation bar, and offers page setup,
 * copying a page and printing. PrintPreviewView turns the zoom mode into a scale in pixels per
 * twip, sets the scroll ranges from it and paints the page from a cached pixmap. The pixmap is
 * redrawn only when the page, its pixel size, the guide-line flag or the device pixel ratio
 * change. PrintPreview owns the document and listens for its changed() signal. On each change it
 * keeps the 1-based current page in range (0 when there are no pages) and refreshes the bar and
 * the view. Failures are reported through the prompts object when one is set.
 */
#include "PrintPreview.h"

#include "common/PrintSeams.h"
#include "common/Seams.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPad = 8; // grey border round the page, pixels
// At 100 % zoom one screen pixel stands for 15 twips, so Zoom() 100 gives a scale of 1/15 pixel
// per twip.
constexpr double kTwipsPerPixel = 15;
const QColor kBackground(128, 128, 128);
const QColor kGuideColor(0, 0, 255);

} // namespace

// The scrolling view of one page, drawn from a picture of the page kept at the scale on
// show, so that scrolling and repainting do not lay out the page again.
class PrintPreviewView : public QAbstractScrollArea
{
public:
    // Strong focus lets keyPressEvent see page keys. No background fill is needed because
    // paintEvent covers the whole viewport itself.
    explicit PrintPreviewView(PrintPreview* owner) : QAbstractScrollArea(owner), m_owner(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
    }

    // Drops the cached picture before relayout so the next paint renders again at the new scale;
    // the scroll ranges are worked out from that same scale.
    void invalidate()
    {
        m_cache = QPixmap();
        relayout();
        viewport()->update();
    }

    // Before any page exists the current paper size stands in, so scale() and the scroll ranges
    // still have a size to work from.
    QSizeF pageTwips() const
    {
        const PrintDocument& doc = m_owner->document();
        const int index = m_owner->PreviewPage() - 1;
        if (index >= 0 && index < doc.PageCount())
            return doc.page(index).size;
        return {doc.PageWidth(), doc.PageHeight()};
    }

    // Pixels per twip. For whole page with a 832x1000 viewport and Letter portrait (12240x15840
    // twips), the room is 816x984, and min(816/12240, 984/15840) gives about 0.0621. The 0.001
    // floor keeps the page from shrinking to nothing.
    double scale() const
    {
        const QSizeF page = pageTwips();
        const double width = std::max(1, viewport()->width() - 2 * kPad);
        const double height = std::max(1, viewport()->height() - 2 * kPad);
        switch (m_owner->PreviewZoom()) {
        case PrintPreview::ZoomWholePage:
            return std::max(0.001, std::min(width / page.width(), height / page.height()));
        case PrintPreview::ZoomPageWidth:
            return std::max(0.001, width / page.width());
        default:
            return std::max(0.001, m_owner->Zoom() / 100.0 / kTwipsPerPixel);
        }
    }

    // The content is the page in pixels plus the pad on each side; each scroll range is how far
    // that content overflows the viewport, and 0 when it fits.
    void relayout()
    {
        switch (m_owner->PreviewZoom()) {
        case PrintPreview::ZoomWholePage:
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            break;
        case PrintPreview::ZoomPageWidth:
            // Always shown, so that its coming and going cannot change the width it fits.
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            break;
        default:
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            break;
        }
        const QSize content = pageSizePixels() + QSize(2 * kPad, 2 * kPad);
        horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setSingleStep(20);
    }

    // Rounded to whole pixels and at least 1x1, so the pixmap is never empty.
    QSize pageSizePixels() const
    {
        const QSizeF page = pageTwips();
        const double s = scale();
        return {std::max(1, int(std::lround(page.width() * s))),
                std::max(1, int(std::lround(page.height() * s)))};
    }

    // A page narrower than the viewport is centred; a wider one starts at the pad and shifts left
    // by the scroll value. Example: an 800-pixel viewport and a 600-pixel page give x = 100.
    QRect pageRect() const
    {
        const QSize size = pageSizePixels();
        const int x =
            std::max(kPad, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
        const int y =
            std::max(kPad, (viewport()->height() - size.height()) / 2) - verticalScrollBar()->value();
        return {QPoint(x, y), size};
    }

protected:
    // The dark rectangle, offset by 3 pixels, is drawn first so the page covers it except along
    // the right and bottom edges, which leaves a shadow.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), kBackground);
        const PrintDocument& doc = m_owner->document();
        const int index = m_owner->PreviewPage() - 1;
        if (index < 0 || index >= doc.PageCount())
            return;
        const QRect page = pageRect();
        painter.fillRect(page.translated(3, 3), QColor(64, 64, 64));
        painter.drawPixmap(page.topLeft(), cachedPage(index, page.size()));
    }

    // In the fitted zoom modes the scale follows the viewport size, so the cache and the scroll
    // ranges must be rebuilt.
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        invalidate();
    }

    // The contents are not shifted here; the repaint reads the scroll values through pageRect().
    void scrollContentsBy(int, int) override { viewport()->update(); }

    // Page Up and Page Down change the page instead of scrolling, and Ctrl+Home and Ctrl+End jump
    // to the ends. All other keys, plain Home and End included, fall through to the default
    // scrolling.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        switch (event->key()) {
        case Qt::Key_PageUp:
            m_owner->previousPage();
            return;
        case Qt::Key_PageDown:
            m_owner->nextPage();
            return;
        case Qt::Key_Home:
            if (ctrl) {
                m_owner->firstPage();
                return;
            }
            break;
        case Qt::Key_End:
            if (ctrl) {
                m_owner->lastPage();
                return;
            }
            break;
        default:
            break;
        }
        QAbstractScrollArea::keyPressEvent(event);
    }

private:
    // Reuses the pixmap while the page index, pixel size, guide flag and pixel ratio all match.
    // Otherwise it renders at size times ratio, with the ratio set on the pixmap so that painting
    // still uses logical pixels.
    const QPixmap& cachedPage(int index, QSize size)
    {
        const qreal ratio = devicePixelRatioF();
        if (!m_cache.isNull() && m_cacheIndex == index && m_cacheSize == size &&
            m_cacheGuides == m_owner->GuideLines() && m_cacheRatio == ratio)
            return m_cache;
        m_cache = QPixmap(size * ratio);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::white);
        QPainter painter(&m_cache);
        const PrintDocument& doc = m_owner->document();
        const PrintPage& page = doc.page(index);
        // The scale comes from the rounded pixel width, so the page fills the pixmap exactly even
        // where scale() differs from it slightly.
        const double s = double(size.width()) / page.size.width();
        doc.renderPage(index, painter, s);
        if (m_owner->GuideLines() != 0) {
            // The margins the page was laid out with, across the whole paper.
            QPen pen(kGuideColor, 1, Qt::DashLine);
            pen.setCosmetic(true);
            painter.setPen(pen);
            // Cosmetic 1-pixel dashes, drawn without antialiasing, stay sharp at any scale.
            painter.setRenderHint(QPainter::Antialiasing, false);
            const double left = page.margins.left() * s;
            const double right = (page.size.width() - page.margins.right()) * s;
            const double top = page.margins.top() * s;
            const double bottom = (page.size.height() - page.margins.bottom()) * s;
            painter.drawLine(QPointF(left, 0), QPointF(left, size.height()));
            painter.drawLine(QPointF(right, 0), QPointF(right, size.height()));
            painter.drawLine(QPointF(0, top), QPointF(size.width(), top));
            painter.drawLine(QPointF(0, bottom), QPointF(size.width(), bottom));
        }
        m_cacheIndex = index;
        m_cacheSize = size;
        m_cacheGuides = m_owner->GuideLines();
        m_cacheRatio = ratio;
        return m_cache;
    }

    PrintPreview* m_owner;
    QPixmap m_cache;
    // -1 matches no real page index.
    int m_cacheIndex = -1;
    QSize m_cacheSize;
    int m_cacheGuides = 0;
    qreal m_cacheRatio = 1;
};

namespace {

// When the style has no standard icon for the button, the short text fallback is shown instead.
QToolButton* navButton(QWidget* parent, const QString& name, const QString& tip, QStyle::StandardPixmap icon,
                       const QString& fallback)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    const QIcon i = parent->style()->standardIcon(icon, nullptr, parent);
    if (i.isNull())
        button->setText(fallback);
    else
        button->setIcon(i);
    return button;
}

} // namespace

// The document is parented to this widget, so Qt deletes it along with the preview.
PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent), m_document(new PrintDocument(this))
{
    m_clipboard = QGuiApplication::clipboard();
    // Opaque all over, its navigation bar too: the screens lay the enlarged preview over
    // controls of their own (the print panel's title), none of which may show through.
    setAutoFillBackground(true);

    m_navBar = new QWidget(this);
    m_navBar->setObjectName(QStringLiteral("NavigationBar"));
    auto* bar = new QHBoxLayout(m_navBar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    m_first = navButton(m_navBar, QStringLiteral("FirstPage"), tr("First Page"), QStyle::SP_MediaSkipBackward,
                        QStringLiteral("|<"));
    m_previous = navButton(m_navBar, QStringLiteral("PreviousPage"), tr("Previous Page"),
                           QStyle::SP_ArrowLeft, QStringLiteral("<"));
    m_next = navButton(m_navBar, QStringLiteral("NextPage"), tr("Next Page"), QStyle::SP_ArrowRight,
                       QStringLiteral(">"));
    m_last = navButton(m_navBar, QStringLiteral("LastPage"), tr("Last Page"), QStyle::SP_MediaSkipForward,
                       QStringLiteral(">|"));
    m_pageLabel = new QLabel(m_navBar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_print = new QToolButton(m_navBar);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_print->setText(tr("Print"));
    m_print->setToolTip(tr("Print the whole document"));
    // Everything stands at the left: the screens lay controls of their own (the print
    // panel's size toggle) over the right end of the preview's top edge.
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(8);
    bar->addWidget(m_print);
    bar->addStretch(1);

    m_view = new PrintPreviewView(this);
    m_view->setObjectName(QStringLiteral("PageView"));
    m_view->setAccessibleName(tr("Preview page"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navBar);
    layout->addWidget(m_view, 1);

    connect(m_first, &QToolButton::clicked, this, &PrintPreview::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &PrintPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &PrintPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &PrintPreview::lastPage);
    connect(m_print, &QToolButton::clicked, this, &PrintPreview::printDocument);
    connect(m_document, &PrintDocument::changed, this, &PrintPreview::documentChanged);

    // Starts with no pages: the label reads "No pages" and every arrow button is disabled.
    updateNavigation();
}

PrintPreview::~PrintPreview() = default;

// Always invalidates the view, because the shown page may have new content even when its number
// stays the same. Example: on page 5 when the document shrinks to 3 pages, the page becomes 3 and
// previewPageChanged is sent. On page 0 when a new document gets 2 pages, the page becomes 1.
void PrintPreview::documentChanged()
{
    const int count = m_document->PageCount();
    int page = m_page;
    if (count == 0)
        page = 0;
    else
        page = std::clamp(page, 1, count);
    const bool moved = page != m_page;
    m_page = page;
    updateNavigation();
    m_view->invalidate();
    if (moved)
        emit previewPageChanged(m_page);
}

// A navigation bar setting of 0 hides the bar; the Print button shows only for settings of 3 and
// above.
void PrintPreview::updateNavigation()
{
    const int count = m_document->PageCount();
    m_pageLabel->setText(count == 0 ? tr("No pages") : tr("Page %1 of %2").arg(m_page).arg(count));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
    m_navBar->setVisible(m_navigationBar != 0);
    m_print->setVisible(m_navigationBar >= 3);
}

void PrintPreview::setPreviewZoom(int mode)
{
    m_zoomMode = mode;
    m_view->invalidate();
}

void PrintPreview::setZoom(int percent)
{
    // Percentages outside 5 to 1000 are pulled to the nearest end.
    m_zoomPercent = std::clamp(percent, 5, 1000);
    m_view->invalidate();
}

double PrintPreview::pixelsPerTwip() const
{
    return m_view->scale();
}

// Only a repaint is asked for; the cache key includes the guide flag, so the next paint renders
// the page again.
void PrintPreview::setGuideLines(int on)
{
    m_guideLines = on != 0 ? 1 : 0;
    m_view->viewport()->update();
}

void PrintPreview::setNavigationBar(int value)
{
    m_navigationBar = value;
    updateNavigation();
}

// Does nothing on an empty document or when the clamped page is already shown. Otherwise it
// scrolls back to the top so that the new page opens at its top edge.
void PrintPreview::setPreviewPage(int page)
{
    const int count = m_document->PageCount();
    if (count == 0)
        return;
    page = std::clamp(page, 1, count);
    if (page == m_page)
        return;
    m_page = page;
    updateNavigation();
    m_view->verticalScrollBar()->setValue(0);
    m_view->invalidate();
    emit previewPageChanged(m_page);
}

void PrintPreview::firstPage()
{
    setPreviewPage(1);
}

void PrintPreview::previousPage()
{
    // On page 1 this asks for page 0, which clamps back to 1, so nothing happens.
    setPreviewPage(m_page - 1);
}

void PrintPreview::nextPage()
{
    setPreviewPage(m_page + 1);
}

void PrintPreview::lastPage()
{
    setPreviewPage(m_document->PageCount());
}

void PrintPreview::report(const QString& title, const QString& text)
{
    if (m_prompts)
        m_prompts->error(title, text);
}

// Unknown action codes return false and do nothing.
bool PrintPreview::setPreviewAction(int action)
{
    switch (action) {
    case ActionPageSetup:
        return pageSetup();
    case ActionCopyPage:
        return copyCurrentPage();
    case ActionPrint:
        return printDocument();
    default:
        return false;
    }
}

// Returns false when no print service is set or the dialog is declined; the document's settings
// change only when the dialog is accepted.
bool PrintPreview::pageSetup()
{
    if (!m_printService)
        return false;
    PageSettings settings = m_document->pageSettings();
    if (!m_printService->pageSetup(settings))
        return false;
    m_document->setPageSettings(settings);
    return true;
}

// The page index is 0-based here. Example: Letter width 12240 twips at 96 dpi gives s = 0.0667 and
// 816 pixels; the stored resolution is 96 / 0.0254, about 3780 dots per metre.
QImage PrintPreview::pageImage(int page, double dpi) const
{
    if (page < 0 || page >= m_document->PageCount())
        return {};
    const QSizeF twips = m_document->page(page).size;
    const double s = dpi / 1440.0;
    QImage image(std::max(1, int(std::ceil(twips.width() * s))),
                 std::max(1, int(std::ceil(twips.height() * s))), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_document->renderPage(page, painter, s);
    return image;
}

bool PrintPreview::copyCurrentPage()
{
    const QString title = tr("Copy Option");
    // m_page is 0 when the document has no pages, so this check also catches the empty document.
    if (m_page < 1 || m_page > m_document->PageCount()) {
        report(title, tr("There is no page to copy."));
        return false;
    }
    bool copied = false;
    if (m_clipboard) {
        // Converts the 1-based current page to the 0-based index that pageImage expects.
        const QImage image = pageImage(m_page - 1);
        m_clipboard->setImage(image);
        // Reading it back is the only sign that the system took it.
        const QMimeData* held = m_clipboard->mimeData();
        copied = held && held->hasImage();
    }
    if (!copied)
        report(title, tr("The current page could not be copied to the Windows Clipboard."));
    return copied;
}

// The print service returns an empty string on success and a message on failure; with no service
// set, a fixed "no printer" message is reported instead.
bool PrintPreview::printDocument()
{
    const QString title = tr("Print");
    if (m_document->PageCount() == 0) {
        report(title, tr("There is no page to print."));
        return false;
    }
    const QString failure = m_printService
                                ? m_printService->print(*m_document)
                                : tr("No printer is installed. Install a printer, then print again.");
    if (!failure.isEmpty()) {
        report(title, failure);
        return false;
    }
    return true;
}
