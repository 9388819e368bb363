#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace ochebox {

// The busy bar: a bar that grows from the left edge of its rectangle to the full
// width and then shrinks from the left until it vanishes, over and over.
//
// It lives as a child of the panel it shows on, covering the given rectangle of
// that panel, and is moved on by a timer on the user-interface thread (widgets
// are painted on that thread only). The step is a fiftieth of the width, so a
// rectangle narrower than 50 pixels never shows a bar.
class TBusyBar : public QWidget {
    Q_OBJECT
public:
    // Starts at once: one frame every interval milliseconds, the bar in fgColor on
    // bkColor, inside rect of panel. The panel owns the bar.
    TBusyBar(QWidget* panel, int interval, const QColor& fgColor, const QColor& bkColor, const QRect& rect);

    // Stops the animation; the bar stays as it is until its panel releases it.
    void Terminate();
    bool Running() const { return FTimer.isActive(); }

    // Moves the bar on by one frame (the timer calls it).
    void Advance();

    int Step() const { return FStep; }
    int X1() const { return Fx1; }
    int X2() const { return Fx2; }
    bool Growing() const { return FGrowing; }
    int Interval() const { return FTimer.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer FTimer;
    QColor FfgColor;
    QColor FbkColor;
    int FStep = 0;
    int Fx1 = 0;
    int Fx2 = 0;
    bool FGrowing = true;
};

// The rectangle a busy bar fills on a panel: its client area less its frame.
QRect BusyBarRect(const QWidget* panel);

} // namespace ochebox
