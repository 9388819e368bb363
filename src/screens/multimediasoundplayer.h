#pragma once

#include "screens/soundplayer.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace ochebox {

// Plays mp3 files through Qt Multimedia. The player is created on the first
// sound, so a screen without sounds never opens the audio device.
class MultimediaSoundPlayer : public SoundPlayer {
public:
    MultimediaSoundPlayer();
    ~MultimediaSoundPlayer() override;
    void Play(const QString& path) override;
    void Stop() override;

private:
    std::unique_ptr<QAudioOutput> FOutput;
    std::unique_ptr<QMediaPlayer> FPlayer;
};

} // namespace ochebox
