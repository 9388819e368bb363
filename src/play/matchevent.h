#pragma once

#include <string>

namespace ochebox {

// What happened in the match, so that a view does its part without asking the
// game what changed. Player numbers are places in the game's player list at
// the time of the event.
enum class MatchEventKind {
    DartEntered, // player, slot, code, uncounted, x, y, computer
    DartCleared, // player, slot: the last dart of the turn was taken back
    AimEntered, // player, slot, code, x, y
    AimCleared, // player, slot (0: the last aim of the turn)
    DoubleChosen, // player, code: the double the next dart goes for
    TurnScored, // player, value, rest, bust, sound: the turn is about to be stored
    TurnCheckedIn, // player: the player now at the oche
    TurnUndone, // player: the player now at the oche
    LegWon, // player (winner), leg, set, sound, milliseconds
    SetWon, // as LegWon: the leg also won the set
    MatchWon, // as LegWon: the leg also won the match
    GoOnAsked, // the match waits for GoOn (after LegWon, SetWon or MatchWon)
    LegStarted, // player: the next leg (or a new match) has begun
    MatchClosed, // the match is over and nothing more is entered
    ComputerTurnStarted, // player: the computer is about to throw its first dart
    ComputerTurnEnded, // the person's input is taken again
    PlayerRemoved, // player: the place the player had; current: he was at the oche
    GameKept, // text: the file the game that could not be stored was kept in; detail: why it could not be stored
    GameLost, // text: why the game could not be kept either; detail: why it could not be stored
};

struct MatchEvent {
    MatchEventKind kind = MatchEventKind::DartEntered;
    int player = -1;
    int slot = 0;
    std::string code;
    // A dart that could not count before the opening double: the field it hit
    // (its code is then "0"); empty otherwise.
    std::string uncounted;
    int x = 0;
    int y = 0;
    bool computer = false;
    bool current = false;
    int value = 0;
    int rest = 0;
    bool bust = false;
    // The leg within the set and the set the event speaks of (1 for the first).
    int leg = 0;
    int set = 0;
    // The caller's sound for the event ("60.mp3", "Gewonnen.mp3", "leg.mp3");
    // empty when it has none.
    std::string sound;
    // How long the event's message stands (0: a view's own choice).
    int milliseconds = 0;
    std::string text;
    std::string detail;
};

} // namespace ochebox
