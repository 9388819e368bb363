#pragma once

#include "shell/gamescreenfactory.h"

#include <memory>

namespace ochebox {

class ApiHost;
class CallFormMessages;
class DialogService;
class GameRecorder;
class MultimediaSoundPlayer;
class Translate;

// The game screens of this build for the start screen: the two-player and the
// multi-player countdown screens, the cricket and the round-the-board screens and
// the bull-off, with timed message windows, sounds through Qt Multimedia and the
// summary window. Every game it shows records its finished games through the
// recorder.
class GameScreenLauncher : public GameScreenFactory {
public:
    // dialogs: the questions of the screens; recorder: where finished games go
    // (null: nothing is recorded). Neither is owned; both must outlive this.
    GameScreenLauncher(DialogService& dialogs, GameRecorder* recorder);
    ~GameScreenLauncher() override;

    // The translation of the screens' texts; not owned; may be null.
    void SetTranslation(const Translate* tr) { FTranslate = tr; }
    // The remote-play server that plays each game screen while it is open; not
    // owned; may be null.
    void SetApiHost(ApiHost* host) { FApiHost = host; }

    // Every kind of screen.
    bool HasScreen(GameScreenKind kind) const override;
    // Hands the game the recorder and shows the screen of that kind modally;
    // returns its result (1, 6 or 7), or 2 (Cancel) when the screen cannot show
    // the game. The parent's window is minimised once the screen has drawn
    // itself over it.
    int ShowGameScreen(
        GameScreenKind kind, BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent) override;
    bool HasBullOff() const override { return true; }
    // Shows the bull-off for the game's players modally; 1 (Ok) when decided (the
    // players are then in their new order), 2 (Cancel) when cancelled.
    int ShowBullOff(BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent) override;

private:
    DialogService& FDialogs;
    GameRecorder* FRecorder;
    const Translate* FTranslate = nullptr;
    ApiHost* FApiHost = nullptr;
    std::unique_ptr<CallFormMessages> FMessages;
    std::unique_ptr<MultimediaSoundPlayer> FSounds;
};

} // namespace ochebox
