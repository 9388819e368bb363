#pragma once

#include "rules/gamecatalogue.h"

#include <string>

namespace ochebox {

// How a match is played beyond the game's own rules: the start screen's options
// (and the --set names of ochebox-cli play and ochebox-server).
struct MatchRules {
    // Which screen family the game belongs to; it decides which double a dart
    // goes for when no aim is entered.
    GameFamily family = GameFamily::Countdown;
    // Legs and sets: a set is won with `legs` legs, the match with `sets` sets.
    // Without match play every game is one leg and the players are asked
    // whether to go on after it.
    bool matchPlay = false;
    int legs = 1;
    int sets = 1;
    bool twoClearLegs = false; // a set needs a lead of two legs
    // The next leg's order: by average (more than two players) or the winner
    // of the last leg moves on by one place.
    bool sortByAverage = false;
    // Aim entry: a right click enters the dart's aim; the targets of a target
    // game are the darts' aims. Without it a right click names the double
    // the player goes for.
    bool keepAim = false;
    // A complete turn is checked in without being asked.
    bool quickCheckin = false;

    // Sets a rule by its name ("MatchPlay", "Legs", "Sets", "TwoClearLegs",
    // "SortAverage", "KeepAim", "QuickCheckin") from text ("1"/"0",
    // "true"/"false" or a whole number from 1 to 99). "Legs" and "Sets" turn
    // match play on. False, and nothing changes, for an unknown name or a value
    // of the wrong kind.
    bool Set(const std::string& name, const std::string& value);
    // Whether name is one of the rules Set knows.
    static bool Knows(const std::string& name);
};

} // namespace ochebox
