#pragma once

#include <QString>

namespace ochebox {

class DialogService;
class Translate;

// What a game screen asks its players and tells them in a dialog, in their
// language: whether to try storing a game again, where a game that could not be
// stored is kept, whether to end the game, to play on, or to let a player
// leave. Without a dialog service nothing is asked and the careful answer is
// given (no retry, stay, no).
class GameScreenQuestions {
public:
    enum class Ending { Record, Discard, Stay };

    GameScreenQuestions() = default;
    GameScreenQuestions(DialogService* dialogs, const Translate* translate);

    // A finished game could not be stored for reason: true to try again.
    bool RetryStoring(const QString& reason) const;
    // The game is kept in file for the next start, or could not be kept.
    void GameKept(const QString& file) const;
    void GameLost(const QString& why) const;
    // Ending the game now (the screen's own two lines): record it as it
    // stands, leave it unrecorded, or play on.
    Ending AskEnding(const QString& question) const;
    // "Go on?" after the game's message: true on Yes.
    bool AskGoOn(const QString& gameOverMessage, const QString& question) const;
    // Whether the player chosen in the list leaves the game.
    bool AskRemovePlayer() const;

private:
    QString T(const char* key) const;

    DialogService* FDialogs = nullptr;
    const Translate* FTranslate = nullptr;
};

} // namespace ochebox
