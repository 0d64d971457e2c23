#pragma once

#include "common/PrintSeams.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;
class QTextDocument;

// One thing drawn on a page. Everything is in twips from the paper's top-left corner.
struct PrintItem
{
    enum class Kind
    {
        Text,
        Line,
        Picture,
        RichText
    };
    Kind kind = Kind::Text;

    // Text: left, top of the line, the text's advance width and the line's height.
    // Line: the bounding box of its two ends. Picture: where the picture is drawn (inside
    // box, by the fit). RichText: the band of the page that a slice of the flow fills.
    QRectF rect;
    // Text: what was printed; empty for the other kinds (see plainText()).
    QString text;
    // Text: the font as it was set (family and size in points); RichText: the flow's
    // default font, which covers what its runs leave unset.
    QFont font;
    // Text and RichText: the text colour; Line: the pen colour.
    QColor color;
    // Text: distance from the line's top to the baseline.
    double ascent = 0;

    // Line: its two ends and the pen width in twips.
    QLineF line;
    double penWidth = 0;

    // Picture: the picture and the box it was given.
    QImage picture;
    QRectF box;

    // RichText: the laid-out flow this slice shows, and the part of it (in the flow's own
    // vertical coordinates, twips) that stands in rect.
    std::shared_ptr<const QTextDocument> flow;
    double flowTop = 0;
    double flowBottom = 0;

    // The readable text of the item: a Text item's text; for a RichText slice the lines
    // that fall in it, joined by '\n'.
    QString plainText() const;
};

struct PrintPage
{
    QPageSize paper;
    int orientation = 0; // 0 portrait, 1 landscape
    QSizeF size;         // twips, in the page's orientation
    QMarginsF margins;   // twips, as they stood when the page was started
    QList<PrintItem> items;
};

// The print preview's document: a stand-in for the preview control's drawing side. It
// records pages of items in twips, so that screen, PDF and paper draw the same thing and
// tests can read every position. Text is measured with the metrics of a 1440 dpi device
// (a font's pixel size is its size in twips), whatever device later draws it.
//
// Names follow the control's members: MarginLeft(), setMarginLeft(), StartDoc(),
// Paragraph(), CurrentY()... Positions are in twips from the paper's edges, not from the
// margins. Colours are the stored 32-bit values, red in the low byte.
class PrintDocument : public QObject, public PrintablePages
{
    Q_OBJECT
public:
    explicit PrintDocument(QObject* parent = nullptr);
    ~PrintDocument() override;

    // The document always goes to the preview; the flag is kept for callers that set it.
    bool Preview() const { return m_preview; }
    void setPreview(bool on) { m_preview = on; }

    // Empties the document: no pages, the position back at the top-left margin.
    void Clear();
    // Starts a new document (an open one is discarded) with one empty page.
    void StartDoc();
    // Ends the document; drawing afterwards starts a new one.
    void EndDoc();
    bool isDocOpen() const { return m_docOpen; }
    // Ends the current page and starts the next; the position goes to the top-left margin.
    void NewPage();

    // Page margins in twips. A page takes the margins in force when it starts; text
    // and rich text obey the margins in force when they are printed.
    double MarginLeft() const { return m_margins.left(); }
    double MarginTop() const { return m_margins.top(); }
    double MarginRight() const { return m_margins.right(); }
    double MarginBottom() const { return m_margins.bottom(); }
    void setMarginLeft(double twips) { m_margins.setLeft(twips); }
    void setMarginTop(double twips) { m_margins.setTop(twips); }
    void setMarginRight(double twips) { m_margins.setRight(twips); }
    void setMarginBottom(double twips) { m_margins.setBottom(twips); }

    // Paper and orientation (0 portrait, 1 landscape) of the pages started from now on.
    int PageOrientation() const { return m_orientation; }
    void setPageOrientation(int orientation);
    QPageSize PaperSize() const { return m_paper; }
    void setPaperSize(const QPageSize& paper);
    // The whole paper in the current orientation, margins included, in twips.
    double PageWidth() const;
    double PageHeight() const;

    // The settings a page-setup dialog edits, read and applied as one.
    PageSettings pageSettings() const;
    void setPageSettings(const PageSettings& settings);

    // Where the next text starts: CurrentX its left edge, CurrentY the top of its line.
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }

    // The current font, for everything printed from now on.
    QString FontName() const { return m_font.family(); }
    void setFontName(const QString& name);
    double FontSize() const { return m_font.pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return m_font.bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return m_font.italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return m_font.underline(); }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return m_font.strikeOut(); }
    void setFontStrikethru(bool on);
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);

    // Text colour, and the colour and width (twips) of drawn lines.
    quint32 TextColor() const { return m_textColor; }
    void setTextColor(quint32 value);
    quint32 PenColor() const { return m_penColor; }
    void setPenColor(quint32 value);
    double PenWidth() const { return m_penWidth; }
    void setPenWidth(double twips);

    // When on (the default), a text line that would pass the bottom margin starts a new
    // page first, unless it already stands at the top of its page. A report that lays out
    // its own pages switches it off and nothing moves.
    bool autoPageBreak() const { return m_autoPageBreak; }
    void setAutoPageBreak(bool on) { m_autoPageBreak = on; }

    // Width of a text in the current font, twips; of the widest line when it has several.
    double TextWidth(const QString& text) const;
    // Height of a text in the current font: one line height per line.
    double TextHeight(const QString& text) const;

    // Prints plain text as one line at (CurrentX, CurrentY), neither wrapped nor clipped,
    // then moves to the start of the next line (CurrentX at the left margin). Line breaks
    // in the text print one line each. An empty text moves down one line.
    void Paragraph(const QString& text);
    // Flows rich text between the left and right margins from CurrentY down, across as
    // many pages as it needs, breaking only between lines (and before a paragraph marked
    // to start a page); CurrentY ends below it. It keeps its own fonts (text that names
    // none takes the document's default font) and text that sets no colour takes
    // TextColor(). The document is copied: changing it later changes nothing printed.
    void Paragraph(const QTextDocument& richText);
    // The same for Rich Text Format bytes, with the current font as the default; bytes
    // that are not RTF print as plain lines.
    void ParagraphRtf(const QByteArray& rtf);
    // Prints text at (CurrentX, CurrentY) without moving to the next line: CurrentX moves
    // past the text, CurrentY stays.
    void Text(const QString& text);

    // A straight line in the pen colour and width; the text position does not move.
    void DrawLine(double x1, double y1, double x2, double y2);
    // A picture in the box: stretched to it, or with Qt::KeepAspectRatio scaled to fit and
    // centred in it. A picture far finer than paper needs is kept at 300 dpi.
    void DrawPicture(const QImage& picture, double left, double top, double width, double height,
                     Qt::AspectRatioMode fit = Qt::KeepAspectRatio);

    // The pages so far.
    int PageCount() const { return int(m_pages.size()); }
    const PrintPage& page(int index) const { return m_pages.at(index); }
    const QList<PrintPage>& pages() const { return m_pages; }

    QString DocName() const { return m_docName; }
    void setDocName(const QString& name) { m_docName = name; }

    // PrintablePages
    int pageCount() const override { return PageCount(); }
    QPageLayout pageLayout(int page) const override;
    void renderPage(int page, QPainter& painter) const override;
    QString documentName() const override { return m_docName; }

    // Draws a page scaled by `scale` device units to the twip, its top-left corner at
    // `origin` (device units).
    void renderPage(int page, QPainter& painter, double scale, QPointF origin = {}) const;

    // The whole document as PDF, each page with its own paper and orientation; false when
    // there is no page or the output failed.
    bool exportPdf(QIODevice& out) const;
    bool exportPdf(const QString& fileName) const;

    // The font whose pixel size is its size in twips, as text is measured and drawn.
    static QFont twipsFont(const QFont& font);

signals:
    // The pages changed (cleared, started, ended, a page added). Drawing onto the current
    // page reports at the document's end, not item by item.
    void changed();

private:
    void ensureDoc();
    PrintPage& currentPage() { return m_pages.last(); }
    void appendPage();
    void printLine(const QString& text, bool advance);
    void fontChanged() { m_metrics.reset(); }
    const QFontMetricsF& metrics() const;
    double lineHeight() const;
    double pageBottom() const;

    QList<PrintPage> m_pages;
    bool m_preview = true;
    bool m_docOpen = false;
    bool m_autoPageBreak = true;
    QMarginsF m_margins{1440, 1440, 1440, 1440};
    int m_orientation = 0;
    QPageSize m_paper{QPageSize::Letter};
    double m_x = 1440;
    double m_y = 1440;
    QFont m_font;
    quint32 m_textColor = 0;
    quint32 m_penColor = 0;
    double m_penWidth = 15;
    QString m_docName;
    mutable std::unique_ptr<QFontMetricsF> m_metrics;
    // The last picture made fit for paper, so that copies of one picture share it.
    qint64 m_fittedKey = 0;
    QSize m_fittedSize;
    QImage m_fitted;
    // Characters of this document's rich text whose shaped glyphs are kept for drawing.
    qint64 m_shapedCharacters = 0;
};
