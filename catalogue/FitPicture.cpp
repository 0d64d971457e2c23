#include "FitPicture.h"

PictureSize FitPicture(PictureSize natural, PictureSize box, double kh, double kw)
{
    float width = natural.width;
    float height = natural.height;
    double factor = 1.0;
    // The limits as the products are stored, read again at every test.
    const auto limitHeight = [&] { return float(kh * box.height); };
    const auto limitWidth = [&] { return float(kw * box.width); };
    const auto step = [&] {
        // Past step 1000 the factor would turn negative; by then every size has long
        // reached 0, so it stops there.
        const double f = factor > 0 ? factor : 0.0;
        width = float(width * f);
        height = float(height * f);
        factor -= 0.001;
    };

    // A size of 0 meets any limit a box can give; a negative one (a box of negative
    // size) must not keep the loop going.
    const auto tooHigh = [&] { return height > limitHeight() && height > 0; };
    const auto tooWide = [&] { return width > limitWidth() && width > 0; };
    bool heightLoop = height >= width;
    for (;;) {
        if (heightLoop) {
            while (tooHigh())
                step();
        } else {
            while (tooWide())
                step();
        }
        if (tooHigh())
            heightLoop = true;
        else if (tooWide())
            heightLoop = false;
        else
            break;
    }
    return {width, height};
}
