#pragma once

#include "widgets/windowroom.h"

#include <QSize>
#include <QString>

#include <vector>

class QLabel;
class QLayout;
class QWidget;

namespace ochebox {

// Helpers that keep a game screen's geometry independent of its content: texts
// are cut to the width they have, so no name or caption can push the board.
class GameScreenLayout {
public:
    // Shows text in label, elided at the right to width pixels in the label's
    // font; the full text goes into the tool tip when it had to be cut.
    static void SetElidedText(QLabel* label, const QString& text, int width);
    // Lets a label take any width its panel gives it, whatever its text.
    static void IgnoreTextWidth(QLabel* label);
    // A size of the designed 1024 x 700 layout scaled by s, never below 8 pixels.
    static int ScaledPixels(double s, double size);
    // Gives w a font of that pixel size, bold or not.
    static void SetFontPixels(QWidget* w, int pixels, bool bold);
    // The layout that holds w directly, searched from layout down through
    // nested layouts and the layouts of the widgets in them, or null. path gets
    // the layouts from layout down to it.
    static QLayout* LayoutHolding(QLayout* layout, QWidget* w, std::vector<QLayout*>& path);
    // A window shown at its own size (not maximised) gets no larger than the
    // room its screen leaves, its frame included, and starts at that room's
    // top left when it had to shrink: a 1024 x 700 screen shows all of it.
    static void FitIntoScreen(QWidget& window);
    // Opens a hidden window maximised, already at its screen's work area (never
    // below its least size): a desktop whose window manager ignores the request,
    // or a kiosk without one, still shows the whole window.
    static void OpenMaximised(QWidget& window);
    // The size a maximised (or full-screen) window takes: its screen's work
    // area (the whole screen when full screen), never below its least size.
    static QSize MaximisedSize(const QWidget& window);
    // What a window frame (title bar and borders) usually takes.
    static constexpr int kFrameWidth = kWindowFrameWidth;
    static constexpr int kFrameHeight = kWindowFrameHeight;
};

} // namespace ochebox
