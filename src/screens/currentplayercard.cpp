/*
 * Sizes the current player's card from the window's width and the scale. Fit sets the panel's
 * width, then the type of its name, points and captions, with the points limited by that width.
 * NameWidth gives the room for the name, and Style returns the style sheet text for the card and
 * the player panel.
 */
#include "screens/currentplayercard.h"

#include "screens/gamescreenlayout.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace ochebox {

CurrentPlayerCard::CurrentPlayerCard(const Controls& controls)
    : FControls(controls)
{
}

int CurrentPlayerCard::Fit(double s, int windowWidth, double share, int least) const
{
    const auto px = [s](double size) { return GameScreenLayout::ScaledPixels(s, size); };
    const Controls& c = FControls;
    // The share of the window, but never below least. For example, width 1000, share 0.25 and
    // least 200 give 250.
    const int width = std::max(least, static_cast<int>(std::lround(windowWidth * share)));
    c.panel->setFixedWidth(width);
    GameScreenLayout::SetFontPixels(c.name, px(40), true);
    c.name->setFixedHeight(px(58));
    // The running points are the figure read from the line.
    GameScreenLayout::SetFontPixels(c.points, std::min(px(96), (width - 36) * 10 / 26), true);
    GameScreenLayout::SetFontPixels(c.pointsCaption, px(22), true);
    GameScreenLayout::SetFontPixels(c.averageCaption, px(22), true);
    return width;
}

int CurrentPlayerCard::NameWidth(double s, int cardWidth)
{
    // Leaves 40 scaled pixels of the card beside the name.
    return cardWidth - GameScreenLayout::ScaledPixels(s, 40);
}

QString CurrentPlayerCard::Style()
{
    return QStringLiteral(
        "QFrame#pnlCurrent, QFrame#pnlPlayers { background: @card; border: 3px solid @border;"
        " border-radius: 12px; }"
        "QFrame#pnlCurrent { border: 6px solid @accent; }"
        "QFrame#pnlCurrent QLabel, QFrame#pnlPlayers QLabel { color: @text; background: transparent; border: none; }"
        "QFrame#pnlCurrent QFrame { border: none; background: transparent; }"
        "QLabel#lblCurrent_Player { background: @accent; color: @onAccent; border-radius: 8px; }");
}

} // namespace ochebox
