#pragma once

#include <QSize>

class QScreen;

namespace ochebox {

// What a window frame (title bar and borders) usually takes.
constexpr int kWindowFrameWidth = 16;
constexpr int kWindowFrameHeight = 40;

// The room a top-level window has on screen for its own content: the screen's
// work area less the frame around the window. An empty size when there is no
// screen.
QSize WindowRoom(const QScreen* screen);

} // namespace ochebox
