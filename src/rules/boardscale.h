#pragma once

namespace ochebox {

// How a board picture of the 659 x 650 hit-map frame is scaled into the space a
// screen gives it, and how a pointer position on the scaled picture goes back to a
// hit-map pixel. Rounding is to the nearest integer, halves to the even neighbour.
class BoardScale {
public:
    // Unscaled: the picture shown at its own size (FaktorX 1).
    BoardScale() = default;
    explicit BoardScale(double faktorX);

    // The placement of the picture in the resize panel: the factor follows the
    // panel's width when it is taller than wide, else its height; the picture keeps
    // its proportions, sits at the panel's top and is centred horizontally.
    // A panel without area gives factor 0 and a picture of size 0.
    static BoardScale FormResize(int panelLeft, int panelTop, int panelWidth, int panelHeight);

    double FaktorX() const { return FFaktorX; }
    int PictureWidth() const { return FPictureWidth; }
    int PictureHeight() const { return FPictureHeight; }
    int PictureLeft() const { return FPictureLeft; }
    int PictureTop() const { return FPictureTop; }

    // Turns a position on the displayed picture into a hit-map pixel (x / FaktorX,
    // y / FaktorX, rounded), pulled inside the map: a click on the last displayed
    // column or row can round to 659 or 650, which becomes 658 or 649; negative
    // positions become 0. With factor 0 the position becomes (0, 0).
    void correctxy(int& x, int& y) const;

private:
    double FFaktorX = 1.0;
    int FPictureWidth = 659;
    int FPictureHeight = 650;
    int FPictureLeft = 0;
    int FPictureTop = 0;
};

} // namespace ochebox
