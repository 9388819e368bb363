#pragma once

#include <QString>
#include <QStringList>

namespace ochebox {

// Where a sound of the game screens is found in the data folder: a user's own
// file in "sounds/" first, else the caller's voice shipped for the language in
// "sounds/<language>/", else the English one.
class SoundFiles {
public:
    // The full path of fileName ("180.mp3"), or empty when no such file exists.
    // fileName is a bare name chosen by the screens; a name with a path in it
    // finds nothing.
    static QString Find(const QString& dataFolder, const QString& language, const QString& fileName);
    // Every file name the screens ask for: "gameon.mp3", "0.mp3" ... "180.mp3",
    // "Gewonnen.mp3", "leg.mp3", "set.mp3", "match.mp3".
    static QStringList Names();
};

} // namespace ochebox
