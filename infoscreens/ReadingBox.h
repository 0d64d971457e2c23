#pragma once

#include <QString>

class QFont;

// The width rule of the reading boxes that are sized from a measured document: a label
// that sizes itself to the document's plain text takes the width of its widest line,
// and the box is that width times a factor, centred in its panel.
namespace ReadingBox {

// The widest line of the text in the font, in twips, as a label sized to the text
// would be: lines end at paragraph and line breaks. 0 for an empty text.
int widestLineTwips(const QString& text, const QFont& font);

// The box's width for the measured width: factor times it, but never wider than 0.98
// of the panel, which is also the width when nothing was measured (a missing or empty
// document), so the box always stays inside its panel.
int width(int measuredTwips, double factor, int panelWidthTwips);

// The left edge that centres a box of the width in the panel.
int centredLeft(int boxWidthTwips, int panelWidthTwips);

} // namespace ReadingBox
