#pragma once

#include <QString>

class QLabel;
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
};

} // namespace ochebox
