#pragma once

#include "rules/gamecatalogue.h"
#include "screens/gameformoptions.h"
#include "screens/gamescreenservices.h"

#include <QString>

#include <memory>

class QWidget;

namespace ochebox {

class BaseGameClass;
class TGameformBase;

// Creates the game screen for a game the start screen has set up (options,
// players, InitGame and StartNewGame done): the two-player screen for a
// countdown game with exactly two players (the computer counted), the
// multi-player screen for one or three and more, the cricket screen for the
// cricket games and the round-the-board screen for the target games and
// trainings, each for any number of players. The screen gets the settings,
// the board picture of settings.FBoard, the game, its players and the cursor;
// the caller shows it modally (maximised unless FNoFullScreen) and reads the
// modal result: 1 finished, 6 aborted and recorded, 7 aborted and discarded.
// The game and the services must outlive the screen.
//
// Returns null and sets *error for a game without players or one the screen of
// its family cannot show.
std::unique_ptr<TGameformBase> CreateGameScreen(GameFamily family, BaseGameClass& game, const GameformOptions& settings,
    const GameScreenServices& services, QWidget* parent, QString* error = nullptr);

// CreateGameScreen, then shows the screen modally (through services.dialogs when
// given, else by itself) and returns its modal result: 1, 6 or 7. Returns -1 and
// sets *error when no screen could be created.
int RunGameScreen(GameFamily family, BaseGameClass& game, const GameformOptions& settings,
    const GameScreenServices& services, QWidget* parent, QString* error = nullptr);

} // namespace ochebox
