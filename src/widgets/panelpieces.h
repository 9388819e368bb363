#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <list>
#include <vector>

class QPainter;
class QWidget;

namespace ochebox {

// A panel's style-sheet background and border, painted from pieces. The style
// fills a rounded panel through a rounded clip and strokes the arcs of its
// border on every paint, which at 4K costs a third of a whole-window repaint.
// The look of a panel in one colour is its four corners and, between them,
// rows and columns of one colour each: the style draws the look once, no
// larger than a small sample, its corners are kept as pictures, and the rest
// is filled as plain rectangles at the panel's size.
//
// The panel's look is the style's: whenever the style polishes the panel again
// (its sheet changed, or a flag its sheet reads), Qt paints that one time
// itself, and the panel's look is asked of the style again. A look that is not
// of that kind (a gradient, a picture, fractional pixel ratios) is left to the
// style.
class PanelPieces : public QObject {
    Q_OBJECT

public:
    // Paints `panel`'s background from now on; the pieces belong to the panel.
    static PanelPieces* Attach(QWidget* panel);

    // How many looks are kept (for tests).
    int Looks() const { return static_cast<int>(FLooks.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Band {
        QRect rect; // in device pixels
        QColor colour;
    };
    struct Look {
        QString key;
        QSize size; // in device pixels
        bool enabled = true;
        bool usable = false;
        int extent = 0; // of the corners, in device pixels
        QImage corners[4]; // top left, top right, bottom left, bottom right
        std::vector<Band> bands; // the edges between the corners and the inside
    };

    explicit PanelPieces(QWidget* panel);
    Look Make(const QString& key, const QSize& size, qreal ratio) const;
    void Paint(QPainter& painter, const Look& look) const;

    QWidget* FPanel;
    bool FStyled = false; // the style paints a background the pieces stand for
    QString FKey; // the flags of the panel when the style last painted it
    std::list<Look> FLooks; // most recently used first
};

} // namespace ochebox
