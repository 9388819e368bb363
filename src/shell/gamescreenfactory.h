#pragma once

#include <QString>

class QWidget;

namespace ochebox {

class BaseGameClass;

// The game screens the start screen can open.
enum class GameScreenKind { Shanghai, Cricket, Matchplay, Multi };

// What the start screen hands every game screen.
struct GameScreenSettings {
    QString FAppdataPath; // the data folder
    bool FNoFullScreen = false;
    bool FQuickCheckin = true;
    int FSecPoints = 1;
    bool FSortAve = true;
    bool FPlaySound = false;
    int FSecPlayer = 1;
    bool FShowChart = true;
    int fmarksize = 7;
    int Fmarkcolorinnen = 0;
    int Fmarkcoloraussen = 16777215;
    bool FShowMark = true;
    bool FKeepAim = false; // aim entry; also shows the aim labels
    bool FShowPoints = true; // false for the round-the-board screen
    bool FShowSummary = true;
    bool FShowPlayer = true;
    int FBoard = 0; // board picture
    QString FCursor;
    // Two-player screen only: match play.
    int FMaxSets = 1;
    int FMaxLegs = 1;
    bool FTwoclearLegs = false;
    bool FMatchPlay = false;
    bool swap = false;
};

// Creates and shows the game screens (the screens library in the program, a fake
// in tests).
class GameScreenFactory {
public:
    virtual ~GameScreenFactory() = default;
    // Whether this build has a screen of that kind.
    virtual bool HasScreen(GameScreenKind kind) const = 0;
    // Shows the screen for the game modally (parent: the start screen, which it
    // minimises once the game screen is drawn over it) and returns its result:
    // 1 Ok, 6 Yes (the game object is kept), 7 No (it is released).
    virtual int ShowGameScreen(
        GameScreenKind kind, BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent)
        = 0;
    // Whether this build has the bull-off screen.
    virtual bool HasBullOff() const = 0;
    // Shows the bull-off for the game's players, which it may reorder; returns 1
    // (Ok) when the order is settled.
    virtual int ShowBullOff(BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent) = 0;
};

} // namespace ochebox
