#include "CataloguePages.h"

#include "common/Hinfo1.h"
#include "platform/printing/PrintDocument.h"

#include <array>
#include <vector>

namespace {

// A copy's box and the centre line of its text, as fractions of the page's width (left,
// width, centre) and height (top, height).
struct Copy
{
    double left, top, width, height;
};

struct Layout
{
    std::vector<Copy> boxes;       // in drawing order
    double wideShare = 0;          // a wide picture's lines: box middle + this x box width
    // The lines in their printing order: which text top (by the copy whose box gave it)
    // and which centre.
    std::vector<std::pair<int, double>> lines;
};

Layout layoutFor(int copies, bool portrait)
{
    if (copies == 2) {
        if (portrait)
            return {{{0.15, 0.01, 0.7, 0.42}, {0.15, 0.51, 0.7, 0.42}}, 0.4, {{0, 0.5}, {1, 0.5}}};
        // Both lines of the landscape page start at the first copy's text top.
        return {{{0.01, 0.15, 0.48, 0.7}, {0.51, 0.15, 0.48, 0.7}}, 0.4, {{0, 0.25}, {0, 0.75}}};
    }
    if (copies == 4) {
        // Text tops by row: the upper row's from copy 2's box, the lower row's from copy
        // 4's; lines upper left, lower left, upper right, lower right. The portrait
        // centres are 0.249 and 0.747, not the boxes' middles.
        if (portrait)
            return {{{0.01, 0.01, 0.475, 0.425}, {0.51, 0.01, 0.475, 0.425}, {0.01, 0.51, 0.475, 0.425},
                     {0.51, 0.51, 0.475, 0.425}},
                    0.375,
                    {{1, 0.249}, {3, 0.249}, {1, 0.747}, {3, 0.747}}};
        return {{{0.01, 0.01, 0.45, 0.41}, {0.52, 0.01, 0.45, 0.41}, {0.01, 0.51, 0.45, 0.41},
                 {0.52, 0.51, 0.45, 0.41}},
                0.375,
                {{1, 0.235}, {3, 0.235}, {1, 0.745}, {3, 0.745}}};
    }
    return {{{0.025, 0.025, 0.95, 0.91}}, 0, {{0, 0.5}}};
}

void applyFont(PrintDocument& doc, const Hinfo1& hinfo)
{
    // A value that does not convert leaves the preview's setting as it was.
    if (hinfo.PrintFontName.canConvert<QString>() && !hinfo.PrintFontName.toString().isEmpty())
        doc.setFontName(hinfo.PrintFontName.toString());
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    if (isNumber && size > 0)
        doc.setFontSize(float(size));
    doc.setFontBold(hinfo.PrintFontBold.toBool());
    doc.setFontItalic(hinfo.PrintFontItalic.toBool());
    doc.setFontUnderline(hinfo.PrintFontUnderline.toBool());
    doc.setFontStrikethru(hinfo.PrintFontStrikethru.toBool());
    bool isColor = false;
    const uint color = hinfo.PrintFontColor.toUInt(&isColor);
    if (isColor)
        doc.setTextColor(color);
}

void setFontSizeAgain(PrintDocument& doc, const Hinfo1& hinfo)
{
    bool isNumber = false;
    const double size = hinfo.PrintFontSize.toDouble(&isNumber);
    if (isNumber && size > 0)
        doc.setFontSize(float(size));
}

// One line centred on a centre line, at the position the text step left: PrintText and
// PrintTextX take it whether or not it is printed.
void line(PrintDocument& doc, Hinfo1& hinfo, const QString& text, double centre, bool printed)
{
    hinfo.PrintText = text;
    const float left = float(centre - doc.TextWidth(text) / 2);
    hinfo.PrintTextX = QString::number(double(left), 'g', 7);
    doc.setCurrentX(hinfo.PrintTextX.toDouble());
    if (printed)
        doc.Paragraph(hinfo.PrintText);
}

} // namespace

void RenderCataloguePage(PrintDocument& doc, const CataloguePage& page, Hinfo1& hinfo)
{
    doc.Clear();
    doc.setPreview(true);
    doc.Clear();
    applyFont(doc, hinfo);
    doc.setMarginBottom(0);
    doc.setMarginTop(0);
    doc.setMarginLeft(0);
    doc.setMarginRight(0);
    // The lines go where the layout puts them, however far a shift moves them.
    doc.setAutoPageBreak(false);
    doc.StartDoc();
    setFontSizeAgain(doc, hinfo);

    const double W = doc.PageWidth();
    const double H = doc.PageHeight();
    const Layout layout = layoutFor(page.copies, doc.PageOrientation() == 0);
    std::vector<double> textTops(layout.boxes.size(), 0);
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        const Copy& c = layout.boxes[i];
        const double left = c.left * W, top = c.top * H, width = c.width * W, height = c.height * H;
        if (!page.picture.isNull())
            doc.DrawPicture(page.picture, left, top, width, height, Qt::KeepAspectRatio);
        if (page.copies == 1)
            textTops[i] = top + height + 10;
        else if (page.pictureWider)
            textTops[i] = top + height / 2 + layout.wideShare * width;
        else
            textTops[i] = top + height + 100;
    }
    setFontSizeAgain(doc, hinfo);

    for (const auto& [copy, centre] : layout.lines) {
        doc.setCurrentY(float(textTops[size_t(copy)] - page.shift));
        line(doc, hinfo, page.title, centre * W, page.printTitle);
        line(doc, hinfo, page.date, centre * W, page.printDate);
    }
    doc.EndDoc();
}
