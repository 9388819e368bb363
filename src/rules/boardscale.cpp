/*
 * Scales the 659 x 650 hit-map frame into a panel. FormResize picks the factor and the placement,
 * the constructor sizes the picture by that factor, and correctxy divides a pointer position by
 * the same factor to get back to hit-map pixels.
 */
#include "rules/boardscale.h"

#include "rules/hitmap.h"

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

BoardScale::BoardScale(double faktorX)
    : FFaktorX(faktorX)
    , FPictureWidth(RoundEven(faktorX * HitMap::kWidth))
    , FPictureHeight(RoundEven(faktorX * HitMap::kHeight))
{
}

BoardScale BoardScale::FormResize(int panelLeft, int panelTop, int panelWidth, int panelHeight)
{
    if (panelWidth <= 0 || panelHeight <= 0) {
        BoardScale none(0.0);
        none.FPictureLeft = panelLeft;
        none.FPictureTop = panelTop;
        return none;
    }
    // A panel 800 wide and 600 high uses 600 / 650 ≈ 0.923, which gives a picture of 608 x 600
    // with its left edge at panelLeft + 400 - 304.
    const double factor = panelHeight > panelWidth ? static_cast<double>(panelWidth) / HitMap::kWidth
                                                   : static_cast<double>(panelHeight) / HitMap::kHeight;
    BoardScale scale(factor);
    scale.FPictureTop = panelTop;
    scale.FPictureLeft = panelLeft + RoundEven(panelWidth / 2.0) - RoundEven(scale.FPictureWidth / 2.0);
    return scale;
}

void BoardScale::correctxy(int& x, int& y) const
{
    if (!(FFaktorX > 0.0)) {
        x = 0;
        y = 0;
        return;
    }
    x = std::clamp(RoundEven(x / FFaktorX), 0, HitMap::kWidth - 1);
    y = std::clamp(RoundEven(y / FFaktorX), 0, HitMap::kHeight - 1);
}

} // namespace ochebox
