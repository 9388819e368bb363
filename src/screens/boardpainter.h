#pragma once

#include <QColor>
#include <QString>

class QPainter;

namespace ochebox {

// Draws a dartboard in the 659 x 650 hit-map frame from BoardGeometry, so that
// every field of the picture covers exactly the hit-map pixels of that field
// (wires and background included). The caller's painter transform maps hit-map
// pixels to the device; the drawing is vector work and stays crisp at any size.
class BoardPainter {
public:
    // The colours of one drawn board style.
    struct Style {
        QString name;
        QColor background; // outside the board (the screens' background)
        QColor numberRing; // the ring carrying the numbers
        QColor numbers;
        QColor black; // the dark singles
        QColor white; // the light singles
        QColor red; // doubles and trebles of the dark segments
        QColor green; // doubles and trebles of the light segments
        QColor singleBull;
        QColor bullsEye;
        QColor wire;
    };

    // The three drawn styles: "bulladv", "unicorn", "winmau". Any other name
    // gives "bulladv".
    static Style StyleNamed(const QString& name);
    static bool IsStyleName(const QString& name);

    // Paints the whole 659 x 650 frame in hit-map coordinates.
    static void Paint(QPainter& painter, const Style& style);

    // Radius of the numbering ring around the outer centre, in hit-map pixels.
    static constexpr double kNumberRingRadius = 303.0;
};

} // namespace ochebox
