#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace ochebox {

// The colours of one skin, by what they are used for. Every screen takes its
// colours from here, so that a skin is one whole palette: backgrounds and the
// texts drawn on them together, each text at least 4.5:1 to its background.
struct SkinColours {
    QColor screen; // the window behind everything
    QColor bar; // tool bars and the panels below the board
    QColor panel; // a player's panel when it is not that player's turn
    QColor card; // the panel of the player at the board, lists, entry fields
    QColor text; // text on any of the backgrounds above
    QColor muted; // text of switched-off controls
    QColor border; // panel frames
    QColor fieldBorder; // frames of entry fields and figure boxes
    QColor frame; // boxes of check boxes and radio buttons: 3:1 to the window
    QColor button; // buttons of the game screens
    QColor buttonBorder;
    QColor accent; // the "counts" green: the current player, the ready check-in button
    QColor onAccent; // text on the accent
    QColor good; // text: the leader, a good average
    QColor bad; // text: a bust, a poor average
    QColor route; // text: the checkout route
    QColor attempt; // text: the double attempt
    bool tintIcons = false; // draw tool bar icons in the text colour (the dark skins)
};

class SkinStyle {
public:
    // The colours of the skin in use (the designed skin until one is applied).
    static const SkinColours& Current();
    static void SetCurrent(const SkinColours& colours);
    // The designed skin's colours.
    static SkinColours Designed();

    // The style sheet with every "@name" of a colour (for example "@screen",
    // "@onAccent") replaced by that colour of the skin in use, as "rgb(r,g,b)".
    static QString Resolve(const QString& css);
    static QString Css(const QColor& colour);

    // A tool bar icon of exactly size x size pixels, centred, drawn in the
    // skin's text colour where the skin asks for it, so that every icon of a
    // bar has one size and one line and stays visible on the skin's background.
    static QIcon ToolbarIcon(const QIcon& icon, int size);
};

} // namespace ochebox
