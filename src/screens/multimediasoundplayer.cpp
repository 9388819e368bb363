/*
 * Plays sound files one at a time: the first Play of an existing file creates the player and its
 * output, and each later Play stops the current sound before starting the next.
 */
#include "screens/multimediasoundplayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

namespace ochebox {

MultimediaSoundPlayer::MultimediaSoundPlayer() = default;

MultimediaSoundPlayer::~MultimediaSoundPlayer()
{
    if (FPlayer)
        FPlayer->stop();
}

void MultimediaSoundPlayer::Play(const QString& path)
{
    // A missing file is ignored and creates no player.
    if (!QFile::exists(path))
        return;
    if (!FPlayer) {
        FPlayer = std::make_unique<QMediaPlayer>();
        FOutput = std::make_unique<QAudioOutput>();
        FPlayer->setAudioOutput(FOutput.get());
    }
    // A new sound cuts off the one playing.
    FPlayer->stop();
    FPlayer->setSource(QUrl::fromLocalFile(path));
    FPlayer->play();
}

void MultimediaSoundPlayer::Stop()
{
    if (FPlayer)
        FPlayer->stop();
}

} // namespace ochebox
