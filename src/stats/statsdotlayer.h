#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

namespace ochebox {

class TBoardWidget;

// The dots of an aim-and-hit row, drawn over the statistics screen's board: a
// transparent layer on the board widget that passes every click through to it.
// The dots are painted once into a picture of the layer's size and that picture
// is shown until the dots, the size or the board's scale change, so even a row
// of 100,000 darts repaints at once.
class StatsDotLayer : public QWidget {
    Q_OBJECT
public:
    // A dot in hit-map pixels.
    struct Dot {
        int x = 0;
        int y = 0;
        QColor color;
    };

    // Lies over board (its parent) and follows its size.
    explicit StatsDotLayer(TBoardWidget* board);

    void SetDots(std::vector<Dot> dots);
    void Clear() { SetDots({}); }
    const std::vector<Dot>& Dots() const { return FDots; }

    // The radius of a dot in hit-map pixels.
    static constexpr double kRadius = 3.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    TBoardWidget* FBoard;
    std::vector<Dot> FDots;
    QImage FCache;
    bool FDirty = true;
};

} // namespace ochebox
