#include "PrintDocument.h"

#include "PdfExport.h"
#include "common/Twips.h"
#include "common/Win1252.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
// Pictures are kept no finer than this on paper; a scan at full size only makes the
// PDF and the printer job heavy.
constexpr double kPictureDpi = 300;
// Positions are sums of measured widths and heights; a line that fits exactly must not
// be pushed to the next page by rounding.
constexpr double kSlack = 0.01;
// Font engines measure in 26.6 fixed point: far past this size their metrics wrap round
// to negative line heights. 720 points is ten inches of type, more than any page holds.
constexpr double kMaxFontPoints = 720;

// A paint device of 1440 dots to the inch: text laid out against it measures in twips,
// and the layout is the same whichever device draws it later.
QPaintDevice* twipsDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kTwipsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The paper's portrait size in twips, from its exact definition rather than Qt's
// rounded point size (A4 is 11905.5 x 16837.8 twips, not 11900 x 16840).
QSizeF paperTwips(const QPageSize& paper)
{
    const QSizeF d = paper.definitionSize();
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter:
        return d * (kTwipsPerInch / 25.4);
    case QPageSize::Point:
        return d * kTwipsPerPoint;
    case QPageSize::Inch:
        return d * kTwipsPerInch;
    case QPageSize::Pica:
        return d * (12 * kTwipsPerPoint);
    case QPageSize::Didot:
    case QPageSize::Cicero:
        break;
    }
    return paper.size(QPageSize::Millimeter) * (kTwipsPerInch / 25.4);
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QColor itemColor(quint32 value)
{
    const QColor c = colorFromValue(value);
    return c.isValid() ? c : QColor(Qt::black);
}

// Qt scales a block's top and bottom margins, tab stops and pictures from 96 dpi pixels
// to the layout's device, but takes left and right margins and the first-line indent as
// device units. The rich-text boxes keep all of them in 96 dpi pixels, so on the 1440 dpi
// device those three are scaled here to match.
void scaleHorizontalIndents(QTextDocument& doc)
{
    constexpr double factor = kTwipsPerInch / 96.0;
    QTextCursor cursor(&doc);
    bool editing = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.rightMargin() == 0 && format.textIndent() == 0)
            continue;
        if (!editing) {
            // One edit block, so the layout runs once for all the changes.
            cursor.beginEditBlock();
            editing = true;
        }
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    if (editing)
        cursor.endEditBlock();
}

// A vertical run of the flow that must not be split over two pages: one line, or lines
// that stand beside each other (table cells).
struct Band
{
    double top = 0;
    double bottom = 0;
    bool breakBefore = false;
};

QList<Band> bandsOf(const QTextDocument& flow)
{
    QList<Band> bands;
    QAbstractTextDocumentLayout* layout = flow.documentLayout();
    bool breakPending = false;
    for (QTextBlock block = flow.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!block.isVisible() || !lines || lines->lineCount() == 0)
            continue;
        const double blockTop = layout->blockBoundingRect(block).top();
        const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            Band band;
            band.top = blockTop + line.y();
            band.bottom = band.top + line.height();
            band.breakBefore = i == 0 && (breakPending || (policy & QTextFormat::PageBreak_AlwaysBefore));
            bands.append(band);
        }
        breakPending = policy & QTextFormat::PageBreak_AlwaysAfter;
    }
    std::stable_sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    QList<Band> merged;
    for (const Band& band : bands) {
        if (!merged.isEmpty() && band.top < merged.last().bottom - 0.5)
            merged.last().bottom = std::max(merged.last().bottom, band.bottom);
        else
            merged.append(band);
    }
    return merged;
}

} // namespace

// ---------------------------------------------------------------- items

QString PrintItem::plainText() const
{
    if (kind == Kind::Text)
        return text;
    if (kind != Kind::RichText || !flow)
        return {};
    QStringList out;
    QAbstractTextDocumentLayout* layout = flow->documentLayout();
    for (QTextBlock block = flow->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const double blockTop = layout->blockBoundingRect(block).top();
        const QString blockText = block.text();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double middle = blockTop + line.y() + line.height() / 2;
            if (middle < flowTop || middle >= flowBottom)
                continue;
            QString part = blockText.mid(line.textStart(), line.textLength());
            part.remove(QChar::LineSeparator);
            part.remove(QChar::ObjectReplacementCharacter);
            out.append(part.trimmed());
        }
    }
    return out.join(u'\n');
}

// ---------------------------------------------------------------- the document

PrintDocument::PrintDocument(QObject* parent) : QObject(parent)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
}

PrintDocument::~PrintDocument() = default;

QFont PrintDocument::twipsFont(const QFont& font)
{
    QFont f(font);
    double twips = font.pointSizeF() * kTwipsPerPoint;
    if (font.pointSizeF() <= 0)
        twips = font.pixelSize() * double(TwipsPerPixel);
    f.setPixelSize(std::max(1, int(std::lround(twips))));
    // Plain lines are placed by their measured width (centred, right-aligned): the
    // design advances, unkerned as the reports were laid out, keep every device the same.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF& PrintDocument::metrics() const
{
    if (!m_metrics)
        m_metrics = std::make_unique<QFontMetricsF>(twipsFont(m_font), twipsDevice());
    return *m_metrics;
}

double PrintDocument::lineHeight() const
{
    // Never nothing: a report that loops until CurrentY passes a mark must get there.
    return std::max(1.0, metrics().lineSpacing());
}

void PrintDocument::Clear()
{
    m_pages.clear();
    m_docOpen = false;
    m_x = m_margins.left();
    m_y = m_margins.top();
    m_fitted = QImage();
    m_fittedKey = 0;
    emit changed();
}

void PrintDocument::StartDoc()
{
    m_pages.clear();
    m_fitted = QImage();
    m_fittedKey = 0;
    m_docOpen = true;
    appendPage();
    emit changed();
}

void PrintDocument::EndDoc()
{
    m_docOpen = false;
    emit changed();
}

void PrintDocument::ensureDoc()
{
    if (!m_docOpen)
        StartDoc();
}

void PrintDocument::appendPage()
{
    PrintPage page;
    page.paper = m_paper;
    page.orientation = m_orientation;
    page.size = QSizeF(PageWidth(), PageHeight());
    page.margins = m_margins;
    m_pages.append(page);
    m_x = m_margins.left();
    m_y = m_margins.top();
}

void PrintDocument::NewPage()
{
    if (!m_docOpen) {
        StartDoc();
        return;
    }
    appendPage();
    emit changed();
}

void PrintDocument::setPageOrientation(int orientation)
{
    m_orientation = orientation == 0 ? 0 : 1;
}

void PrintDocument::setPaperSize(const QPageSize& paper)
{
    if (paper.isValid())
        m_paper = paper;
}

double PrintDocument::PageWidth() const
{
    const QSizeF s = paperTwips(m_paper);
    return m_orientation == 0 ? s.width() : s.height();
}

double PrintDocument::PageHeight() const
{
    const QSizeF s = paperTwips(m_paper);
    return m_orientation == 0 ? s.height() : s.width();
}

PageSettings PrintDocument::pageSettings() const
{
    PageSettings s;
    s.orientation = m_orientation;
    s.paper = m_paper;
    s.marginLeft = m_margins.left();
    s.marginTop = m_margins.top();
    s.marginRight = m_margins.right();
    s.marginBottom = m_margins.bottom();
    return s;
}

void PrintDocument::setPageSettings(const PageSettings& s)
{
    setPageOrientation(s.orientation);
    setPaperSize(s.paper);
    m_margins = QMarginsF(s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
}

void PrintDocument::setFontName(const QString& name)
{
    if (name.isEmpty())
        return;
    m_font.setFamily(name);
    fontChanged();
}

void PrintDocument::setFontSize(double points)
{
    // A size of nothing would print nothing and stop every line from moving down.
    if (!(points > 0))
        return;
    m_font.setPointSizeF(std::min(points, kMaxFontPoints));
    fontChanged();
}

void PrintDocument::setFontBold(bool on)
{
    m_font.setBold(on);
    fontChanged();
}

void PrintDocument::setFontItalic(bool on)
{
    m_font.setItalic(on);
    fontChanged();
}

void PrintDocument::setFontUnderline(bool on)
{
    m_font.setUnderline(on);
    fontChanged();
}

void PrintDocument::setFontStrikethru(bool on)
{
    m_font.setStrikeOut(on);
    fontChanged();
}

void PrintDocument::setFont(const QFont& font)
{
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : m_font.pointSizeF();
    m_font = font;
    m_font.setPointSizeF(std::min(size, kMaxFontPoints));
    fontChanged();
}

void PrintDocument::setTextColor(quint32 value)
{
    m_textColor = value;
}

void PrintDocument::setPenColor(quint32 value)
{
    m_penColor = value;
}

void PrintDocument::setPenWidth(double twips)
{
    m_penWidth = std::max(0.0, twips);
}

double PrintDocument::TextWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, metrics().horizontalAdvance(line));
    return widest;
}

double PrintDocument::TextHeight(const QString& text) const
{
    return splitLines(text).size() * lineHeight();
}

double PrintDocument::pageBottom() const
{
    return m_pages.last().size.height() - m_margins.bottom();
}

void PrintDocument::printLine(const QString& text, bool advance)
{
    ensureDoc();
    const double height = lineHeight();
    // A line at the top of its page is printed even when it cannot fit, so that a font
    // taller than the page can never make pages without end.
    if (m_autoPageBreak && m_y + height > pageBottom() + kSlack && m_y > m_margins.top() + kSlack) {
        const double x = m_x;
        NewPage();
        m_x = x;
    }
    double width = 0;
    if (!text.isEmpty()) {
        width = metrics().horizontalAdvance(text);
        PrintItem item;
        item.kind = PrintItem::Kind::Text;
        item.rect = QRectF(m_x, m_y, width, height);
        item.text = text;
        item.font = m_font;
        item.color = itemColor(m_textColor);
        item.ascent = metrics().ascent();
        currentPage().items.append(item);
    }
    if (advance) {
        m_y += height;
        m_x = m_margins.left();
    } else {
        m_x += width;
    }
}

void PrintDocument::Paragraph(const QString& text)
{
    for (const QString& line : splitLines(text))
        printLine(line, true);
}

void PrintDocument::Text(const QString& text)
{
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        printLine(lines.at(i), i + 1 < lines.size());
}

void PrintDocument::ParagraphRtf(const QByteArray& rtf)
{
    if (!RtfReader::isRtf(rtf)) {
        Paragraph(Win1252::decode(rtf));
        return;
    }
    QTextDocument doc;
    doc.setDefaultFont(m_font);
    RtfReader::read(rtf, doc);
    Paragraph(doc);
}

void PrintDocument::Paragraph(const QTextDocument& richText)
{
    ensureDoc();
    const double left = m_margins.left();
    const double width = std::max(kTwipsPerPoint, currentPage().size.width() - left - m_margins.right());

    std::shared_ptr<QTextDocument> flow(richText.clone());
    flow->setUndoRedoEnabled(false);
    flow->setUseDesignMetrics(true);
    flow->setDocumentMargin(0);
    flow->documentLayout()->setPaintDevice(twipsDevice());
    flow->setTextWidth(width);
    scaleHorizontalIndents(*flow);
    const double flowHeight = flow->documentLayout()->documentSize().height();
    const QList<Band> bands = bandsOf(*flow);

    const QColor color = itemColor(m_textColor);
    double sliceTop = 0;    // where the slice on this page starts, in the flow
    double sliceBottom = 0; // the bottom of its last line
    double pageY = m_y;     // where sliceTop stands on the page
    bool sliceHasLines = false;
    auto emitSlice = [&](double bottom) {
        PrintItem item;
        item.kind = PrintItem::Kind::RichText;
        item.rect = QRectF(left, pageY, width, bottom - sliceTop);
        item.font = flow->defaultFont();
        item.color = color;
        item.flow = flow;
        item.flowTop = sliceTop;
        item.flowBottom = bottom;
        currentPage().items.append(item);
    };

    for (const Band& band : bands) {
        const bool pageInUse = sliceHasLines || pageY > m_margins.top() + kSlack;
        const bool overflows = pageY + (band.bottom - sliceTop) > pageBottom() + kSlack;
        // Breaking only where this page already holds something means a band taller than
        // a page goes on a fresh page as it is, and the loop always moves on.
        if (pageInUse && (overflows || band.breakBefore)) {
            if (sliceHasLines)
                emitSlice(sliceBottom);
            appendPage();
            emit changed();
            pageY = m_margins.top();
            sliceTop = band.top;
            sliceHasLines = false;
        }
        sliceHasLines = true;
        sliceBottom = band.bottom;
    }
    const double end = std::max(flowHeight, sliceBottom);
    if (sliceHasLines || end > sliceTop)
        emitSlice(end);
    m_y = pageY + (end - sliceTop);
    m_x = m_margins.left();
}

void PrintDocument::DrawLine(double x1, double y1, double x2, double y2)
{
    ensureDoc();
    PrintItem item;
    item.kind = PrintItem::Kind::Line;
    item.line = QLineF(x1, y1, x2, y2);
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    item.color = itemColor(m_penColor);
    item.penWidth = m_penWidth;
    currentPage().items.append(item);
}

void PrintDocument::DrawPicture(const QImage& picture, double left, double top, double width, double height,
                                Qt::AspectRatioMode fit)
{
    ensureDoc();
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    const QRectF box(left, top, width, height);
    QRectF target = box;
    if (fit != Qt::IgnoreAspectRatio) {
        QSizeF size = QSizeF(picture.size()).scaled(box.size(), fit);
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(box.center());
    }
    const QSize paperDots(std::max(1, int(std::ceil(target.width() / kTwipsPerInch * kPictureDpi))),
                          std::max(1, int(std::ceil(target.height() / kTwipsPerInch * kPictureDpi))));
    QImage kept = picture;
    if (picture.width() > paperDots.width() * 3 / 2 || picture.height() > paperDots.height() * 3 / 2) {
        if (m_fittedKey != picture.cacheKey() || m_fittedSize != paperDots || m_fitted.isNull()) {
            m_fitted = picture.scaled(paperDots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_fittedKey = picture.cacheKey();
            m_fittedSize = paperDots;
        }
        kept = m_fitted;
    }
    PrintItem item;
    item.kind = PrintItem::Kind::Picture;
    item.rect = target;
    item.box = box;
    item.picture = kept;
    currentPage().items.append(item);
}

// ---------------------------------------------------------------- output

QPageLayout PrintDocument::pageLayout(int index) const
{
    const PrintPage& p = m_pages.at(index);
    const QMarginsF points(p.margins.left() / kTwipsPerPoint, p.margins.top() / kTwipsPerPoint,
                           p.margins.right() / kTwipsPerPoint, p.margins.bottom() / kTwipsPerPoint);
    return QPageLayout(p.paper, p.orientation == 0 ? QPageLayout::Portrait : QPageLayout::Landscape, points);
}

void PrintDocument::renderPage(int index, QPainter& painter, double scale, QPointF origin) const
{
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    renderPage(index, painter);
    painter.restore();
}

void PrintDocument::renderPage(int index, QPainter& painter) const
{
    if (index < 0 || index >= m_pages.size())
        return;
    const PrintPage& page = m_pages.at(index);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform device = painter.deviceTransform();
    const double deviceScale = std::sqrt(std::abs(device.determinant()));

    for (const PrintItem& item : page.items) {
        switch (item.kind) {
        case PrintItem::Kind::Text:
            painter.setFont(twipsFont(item.font));
            painter.setPen(item.color);
            painter.drawText(QPointF(item.rect.left(), item.rect.top() + item.ascent), item.text);
            break;
        case PrintItem::Kind::Line: {
            QPen pen(item.color);
            // A rule thinner than a device dot would vanish on screen; it gets one dot.
            if (item.penWidth * deviceScale < 1) {
                pen.setCosmetic(true);
                pen.setWidthF(1);
            } else {
                pen.setWidthF(item.penWidth);
            }
            painter.setPen(pen);
            painter.drawLine(item.line);
            break;
        }
        case PrintItem::Kind::Picture:
            painter.drawImage(item.rect, item.picture);
            break;
        case PrintItem::Kind::RichText: {
            if (!item.flow)
                break;
            painter.save();
            painter.translate(item.rect.left(), item.rect.top() - item.flowTop);
            // Clipped to its own lines, across the whole paper so overhangs still show.
            const QRectF clip(-item.rect.left(), item.flowTop, page.size.width(),
                              item.flowBottom - item.flowTop);
            painter.setClipRect(clip, Qt::IntersectClip);
            QAbstractTextDocumentLayout::PaintContext context;
            // The layout draws every line that touches its clip, and a PDF keeps clipped
            // text: the neighbouring slices' lines, which touch at the edges, are left out.
            context.clip = clip.adjusted(0, 1, 0, -1);
            context.palette.setColor(QPalette::Text, item.color);
            item.flow->documentLayout()->draw(&painter, context);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

bool PrintDocument::exportPdf(QIODevice& out) const
{
    return writePdf(*this, out);
}

bool PrintDocument::exportPdf(const QString& fileName) const
{
    return writePdf(*this, fileName);
}
