/*
 * Picks the game screen class by family and player count, then gives it the settings, board, game
 * and players before sizing the window. RunGameScreen adds the modal run on top of
 * CreateGameScreen. Failures come back as null or -1, with the reason in *error when the caller
 * passed one.
 */
#include "screens/gameformfactory.h"

#include "rules/basegameclass.h"
#include "screens/gamescreenlayout.h"
#include "screens/tgameformcricket.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "screens/tgameformshanghai.h"
#include "widgets/dialogservice.h"

namespace ochebox {

std::unique_ptr<TGameformBase> CreateGameScreen(GameFamily family, BaseGameClass& game, const GameformOptions& settings,
    const GameScreenServices& services, QWidget* parent, QString* error)
{
    // Every failure path returns an empty pointer; error may be null, and then the reason is
    // dropped.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<TGameformBase>();
    };
    const int players = game.PlayerList().Count();
    if (players < 1)
        return fail(QStringLiteral("The game has no players"));

    std::unique_ptr<TGameformBase> screen;
    switch (family) {
    case GameFamily::Cricket:
        screen = std::make_unique<TGameformCricket>(services, parent);
        break;
    case GameFamily::RoundTheBoard:
        screen = std::make_unique<TGameformShanghai>(services, parent);
        break;
    case GameFamily::Countdown:
        // Exactly two players get the match play screen; one player, or three and more, get the
        // multi-player screen.
        if (players == 2)
            screen = std::make_unique<TGameformMatchplay>(services, parent);
        else
            screen = std::make_unique<TGameformMulti>(services, parent);
        break;
    }
    // The settings and board are set before the game; SetPlayers comes last, and if it refuses the
    // players the half-built screen is discarded with the error.
    screen->SetSettings(settings);
    screen->UseBoard(settings.FBoard);
    screen->SetGame(&game);
    if (!screen->SetPlayers())
        return fail(QStringLiteral("The game screen cannot show these players"));
    screen->SetCursorFile(settings.FCursor);
    // FNoFullScreen keeps the window at its own size, only shrunk to the screen's room.
    if (!settings.FNoFullScreen)
        GameScreenLayout::OpenMaximised(*screen);
    else
        GameScreenLayout::FitIntoScreen(*screen);
    return screen;
}

int RunGameScreen(GameFamily family, BaseGameClass& game, const GameformOptions& settings,
    const GameScreenServices& services, QWidget* parent, QString* error)
{
    auto screen = CreateGameScreen(family, game, settings, services, parent, error);
    if (!screen)
        return -1;
    // Shown through the dialog service when there is one, otherwise by the screen's own exec.
    return services.dialogs ? services.dialogs->ExecDialog(*screen) : screen->exec();
}

} // namespace ochebox
