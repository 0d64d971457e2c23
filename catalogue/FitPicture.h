#pragma once

// The one rule by which every picture is shrunk into its box: a factor starting at 1 and
// falling by 0.001 at each step multiplies the width and the height alike, each product
// rounded to a 32-bit float as an image control holds it, until the picture is no higher
// than kh of the box's height and no wider than kw of its width. A picture within both
// limits keeps its natural size (the rule only shrinks), and a side equal to its limit
// is not shrunk. Sizes are in twips.
struct PictureSize
{
    float width = 0;
    float height = 0;
};

PictureSize FitPicture(PictureSize natural, PictureSize box, double kh, double kw);
