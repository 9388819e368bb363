#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ochebox {

// Where a player's picture is found in the data folder.
class PlayerPicture {
public:
    // dataFolder + "pictures/" + the nickname cleaned to a file name + ".jpg";
    // when the folder "pictures/" exists and that file does not, "pictures/" +
    // "player.bmp" instead. Empty when neither file exists.
    static QString PathFor(const QString& dataFolder, const QString& nickname);
    // The one name of a player's picture, used where it is saved (the player
    // dialog) and where it is shown (the game screens): the nickname cleaned to
    // a file name that stays in its folder, + ".jpg".
    static QString FileName(const QString& nickname);
    // The nickname cleaned to that name, without ".jpg": letters, digits and
    // " -_.'()" stay, every other character (a path separator, "!", "&", an
    // emoji) becomes one "_"; blanks at both ends and leading dots go; at most
    // 100 characters; a name the system reserves for a device (CON, NUL, COM1,
    // ...) gets a leading "_"; an empty result is "_".
    static QString CleanFileName(const QString& nickname);
    // Shows the player's picture in `image`, scaled into `side` x `side`, and
    // shows `panel`; a player without a picture gets `image` cleared and
    // `panel` hidden. With fixHeight the label takes the picture's side as its
    // height. True when a picture shows.
    static bool Show(QLabel* image, QWidget* panel, const QString& dataFolder, const QString& nickname, int side,
        bool fixHeight = false);
};

} // namespace ochebox
