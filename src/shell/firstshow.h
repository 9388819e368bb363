#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace ochebox {

// A main window's first show does a lot in front of the player: every widget
// polished with the skin's style sheet, the layouts computed, the type and the
// icons drawn for the first time. PrepareFirstShow does all of it while the
// window is still hidden (behind the splash), so that the show itself only maps
// the window and paints from warm caches.
//
// window: a hidden top-level window; it is laid out and painted once off screen
// at the size it will open at (its own size, or the screen's work area when it
// opens maximized).
void PrepareFirstShow(QWidget& window);

// The size window opens at: the work area of its screen when it opens
// maximized or full screen, else its own size.
QSize FirstShowSize(const QWidget& window);

// Notes when a window is painted on screen. Made before the show, so that a
// paint during the show counts too.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window);
    ~FirstPaintWatch() override;
    // Runs the event loop until the window painted (all its widgets), or maxMs
    // passed. Returns whether it painted.
    bool Wait(int maxMs);
    bool Painted() const { return FPainted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    bool FPainted = false;
};

} // namespace ochebox
