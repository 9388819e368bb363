#pragma once

#include <QString>

namespace ochebox {

// Plays the sound files of the game screens. The screens only ask for files that
// exist; a new sound cuts off the one playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the file at path (full path); returns at once.
    virtual void Play(const QString& path) = 0;
    // Stops whatever plays.
    virtual void Stop() = 0;
};

} // namespace ochebox
