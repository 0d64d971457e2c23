#include "PrintDocument.h"

#include "PdfExport.h"
#include "common/Twips.h"
#include "common/Win1252.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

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
constexpr double kIndentScale = kTwipsPerInch / 96.0;

bool hasHorizontalIndents(const QTextBlockFormat& format)
{
    return format.leftMargin() != 0 || format.rightMargin() != 0 || format.textIndent() != 0;
}

QTextBlockFormat scaledIndents(QTextBlockFormat format)
{
    if (hasHorizontalIndents(format)) {
        format.setLeftMargin(format.leftMargin() * kIndentScale);
        format.setRightMargin(format.rightMargin() * kIndentScale);
        format.setTextIndent(format.textIndent() * kIndentScale);
    }
    return format;
}

void scaleHorizontalIndents(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    bool editing = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!hasHorizontalIndents(block.blockFormat()))
            continue;
        if (!editing) {
            // One edit block, so the layout runs once for all the changes.
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(block.position());
        cursor.setBlockFormat(scaledIndents(block.blockFormat()));
    }
    if (editing)
        cursor.endEditBlock();
}

// Qt keeps layout positions in 26.6 fixed point: one layout of a long flow runs out of
// range past 2^25 device units, about 2,100 Letter pages at 1440 dpi, and gets slower
// the longer it is. A flow is therefore laid out a slice of paragraphs at a time; this
// many characters is a dozen pages of ordinary text, far below the limit.
constexpr int kSliceCharacters = 32768;

// Shaped glyphs take about 30 bytes a character. A document keeps those of its first
// flows, up to this many characters (some 4 MB of ordinary RTF), so that the preview and
// the PDF draw them without shaping the text again; beyond it, drawing shapes the text
// again rather than holding hundreds of megabytes.
constexpr qint64 kShapedCharacters = 3'000'000;

// Whether a flow may be cut between any two paragraphs: tables, frames and lists are
// laid out as wholes, so a flow that holds one is laid out in one piece.
bool cutsBetweenParagraphs(const QTextDocument& doc)
{
    if (!doc.rootFrame()->childFrames().isEmpty())
        return false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            return false;
    }
    return true;
}

// A flow of its own for paragraphs first, first + 1... of the source, until at least
// `characters` are in it or the source ends; `end` is then one past its last paragraph.
// Each paragraph keeps its formats and pictures, so it lays out as it would in the whole.
std::shared_ptr<QTextDocument> copyParagraphs(const QTextDocument& source, int first, int characters, int& end)
{
    auto slice = std::make_shared<QTextDocument>();
    slice->setUndoRedoEnabled(false);
    slice->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    slice->setDefaultFont(source.defaultFont());
    slice->setDefaultTextOption(source.defaultTextOption());
    slice->setIndentWidth(source.indentWidth());
    QSet<QString> pictures;
    QTextCursor cursor(slice.get());
    cursor.beginEditBlock();
    int taken = 0;
    int number = first;
    for (QTextBlock block = source.findBlockByNumber(first); block.isValid() && (number == first || taken < characters);
         block = block.next(), ++number) {
        const QTextBlockFormat format = scaledIndents(block.blockFormat());
        if (number == first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(block.charFormat());
        } else {
            cursor.insertBlock(format, block.charFormat());
        }
        if (!block.isVisible())
            cursor.block().setVisible(false);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat charFormat = fragment.charFormat();
            if (charFormat.isImageFormat()) {
                const QString name = charFormat.toImageFormat().name();
                if (!pictures.contains(name)) {
                    pictures.insert(name);
                    const QUrl url(name);
                    const QVariant picture = source.resource(QTextDocument::ImageResource, url);
                    if (picture.isValid())
                        slice->addResource(QTextDocument::ImageResource, url, picture);
                }
            }
            cursor.insertText(fragment.text(), charFormat);
        }
        taken += block.length();
    }
    cursor.endEditBlock();
    end = number;
    return slice;
}

// Lays a flow out between the margins on the 1440 dpi device, all of it: Qt lays a
// document out lazily, and the pagination reads every line. With keepGlyphs the lines
// keep the glyphs their text was shaped into, so drawing them does not shape it again.
// Returns the flow's height.
double layOut(QTextDocument& flow, double width, bool keepGlyphs)
{
    flow.setUndoRedoEnabled(false);
    flow.setUseDesignMetrics(true);
    flow.setDocumentMargin(0);
    // Without a page size the layout waits, so it runs once, on the right device.
    flow.setPageSize(QSizeF(0, 0));
    flow.documentLayout()->setPaintDevice(twipsDevice());
    if (keepGlyphs) {
        for (QTextBlock block = flow.begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    }
    flow.setTextWidth(width);
    return flow.documentLayout()->documentSize().height();
}

// A vertical run of the flow that must not be split over two pages: one line, or lines
// that stand beside each other (table cells). `block` is the paragraph its first line
// belongs to.
struct Band
{
    double top = 0;
    double bottom = 0;
    bool breakBefore = false;
    int block = 0;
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
            band.block = block.blockNumber();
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
    // Paragraphs one under the other: start at the one at the slice's top and stop below
    // it. Tables and frames put them side by side, and are read whole.
    const bool stacked = flow->rootFrame()->childFrames().isEmpty();
    QTextBlock block = flow->begin();
    if (stacked) {
        const int at = layout->hitTest(QPointF(0, flowTop), Qt::FuzzyHit);
        if (at >= 0 && flow->findBlock(at).previous().isValid())
            block = flow->findBlock(at).previous();
    }
    for (; block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const double blockTop = layout->blockBoundingRect(block).top();
        if (stacked && blockTop >= flowBottom)
            break;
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
    m_shapedCharacters = 0;
    emit changed();
}

void PrintDocument::StartDoc()
{
    m_pages.clear();
    m_fitted = QImage();
    m_fittedKey = 0;
    m_shapedCharacters = 0;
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
    const QColor color = itemColor(m_textColor);
    const bool sliced = cutsBetweenParagraphs(richText);
    const int paragraphs = richText.blockCount();

    std::shared_ptr<QTextDocument> flow;
    double flowHeight = 0;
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

    // The page being filled is never split between two layouts: when a slice ends on it,
    // the next slice starts again with the paragraph at the page's top, so the page is
    // laid out and drawn from one flow, as if the whole had been laid out at once.
    int first = 0;          // the source's paragraph that the next slice starts with
    double carried = -1;    // where the page being filled starts in that paragraph; -1 at the flow's start
    int characters = kSliceCharacters;
    for (;;) {
        int end = paragraphs;
        if (sliced) {
            flow = copyParagraphs(richText, first, characters, end);
        } else {
            flow.reset(richText.clone());
            scaleHorizontalIndents(*flow);
        }
        const qint64 flowCharacters = flow->characterCount();
        const bool keepGlyphs = m_shapedCharacters + flowCharacters <= kShapedCharacters;
        if (keepGlyphs)
            m_shapedCharacters += flowCharacters;
        flowHeight = layOut(*flow, width, keepGlyphs);
        QAbstractTextDocumentLayout* layout = flow->documentLayout();
        const QList<Band> bands = bandsOf(*flow);
        sliceTop = carried < 0 ? 0 : layout->blockBoundingRect(flow->begin()).top() + carried;
        sliceBottom = sliceTop;
        sliceHasLines = false;
        int pageParagraph = 0; // the slice's paragraph where the page being filled starts
        bool broke = false;
        for (const Band& band : bands) {
            // Lines above the page being filled are on the pages before it already.
            if (band.top < sliceTop - 0.5)
                continue;
            const bool pageInUse = sliceHasLines || pageY > m_margins.top() + kSlack;
            const bool overflows = pageY + (band.bottom - sliceTop) > pageBottom() + kSlack;
            // Breaking only where this page already holds something means a band taller
            // than a page goes on a fresh page as it is, and the loop always moves on.
            if (pageInUse && (overflows || band.breakBefore)) {
                if (sliceHasLines)
                    emitSlice(sliceBottom);
                appendPage();
                emit changed();
                pageY = m_margins.top();
                sliceTop = band.top;
                sliceHasLines = false;
                pageParagraph = band.block;
                broke = true;
            }
            sliceHasLines = true;
            sliceBottom = band.bottom;
        }
        if (end >= paragraphs)
            break;
        if (carried >= 0 || broke)
            carried = sliceTop - layout->blockBoundingRect(flow->findBlockByNumber(pageParagraph)).top();
        if (pageParagraph > 0) {
            first += pageParagraph;
            characters = kSliceCharacters;
        } else {
            // Not one page further: a longer slice from the same place.
            characters *= 2;
        }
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
