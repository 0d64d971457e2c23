/*
 * Computes a reading box's width from its document's widest line, scaled and capped at the panel,
 * and the left edge that centres it.
 */
#include "ReadingBox.h"

#include "common/Twips.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ReadingBox {

int widestLineTwips(const QString& text, const QFont& font)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}\\x{000B}]"));
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(lineBreaks))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The widest pixel width is rounded up before it is converted, so 500.2 pixels counts as 501.
    return int(std::lround(std::ceil(widest) * TwipsPerPixel));
}

int width(int measuredTwips, double factor, int panelWidthTwips)
{
    const int limit = int(std::lround(0.98 * panelWidthTwips));
    if (measuredTwips <= 0)
        return limit;
    // For example, measuring 10000 with factor 1.08 in a 15000-twip panel gives 10800, below the
    // limit of 14700.
    return std::min(int(std::lround(factor * measuredTwips)), limit);
}

int centredLeft(int boxWidthTwips, int panelWidthTwips)
{
    // For example, a box 10800 wide in a 15000-wide panel gets left 2100.
    return int(std::lround(panelWidthTwips / 2.0 - boxWidthTwips / 2.0));
}

} // namespace ReadingBox
