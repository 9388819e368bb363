#pragma once

#include <QString>

namespace ochebox {

// Where a player's picture is found in the data folder.
class PlayerPicture {
public:
    // dataFolder + "pictures/" + the nickname cleaned to a file name + ".jpg";
    // when the folder "pictures/" exists and that file does not, "pictures/" +
    // "player.bmp" instead. Empty when neither file exists.
    static QString PathFor(const QString& dataFolder, const QString& nickname);
    // A nickname as a file name that stays in its folder: path separators,
    // characters not allowed in file names and leading dots become "_".
    static QString CleanFileName(const QString& nickname);
};

} // namespace ochebox
