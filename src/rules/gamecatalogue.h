#pragma once

#include "rules/basegameclass.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// The screen family of a game.
enum class GameFamily { Countdown, RoundTheBoard, Cricket };

// One entry of the start screen's game catalogue.
struct CatalogueEntry {
    int number;                 // game number 1..34, stored as "gameindex"
    std::string_view panel;     // "rdgClassicGames", "rdgTrainingsGames", "rdgSpecialTraining"
    int entry;                  // index of the radio entry in its panel
    std::string_view caption;   // entry caption as designed
    std::string_view kind;      // "out", "cricket", "shanghai", "aim", "high", "split", "Bobs27"
    std::string_view className; // the game class created for it
    GameFamily family;
    bool onePlayerOnly;         // trainings for one player
    bool withComputer;          // a computer player is added
};

// The panel values and settings from which a catalogue game is configured.
struct CatalogueSettings {
    bool masterOut = false;            // FTripleOut of the double-out games
    bool doubleIn301 = false;          // chk301din
    bool doubleIn501 = false;          // chk501din
    bool eliminationDoubleIn = false;  // chkelidi
    bool eliminationDoubleOut = false; // chkelimdo
    bool cricketWithoutBullseye = false;
    bool countPointhitsforMPR = false;
    int segmentRounds = 50;            // edtSegRounds
    std::string chosenDouble = "D20";  // cmbDouble
    int checkoutStart = 61;            // edtStart
    int checkoutUp = 10;               // edtUp
    int checkoutDown = 3;              // edtdown
    bool checkoutAlways = true;        // chkalways
    int startStep = 1;                 // edtstartstep
    int maxStep = 8;                   // edtmaxstep
    std::string iniPath;               // the data folder
    std::string preset;                // cmbPreset: section of "SETTINGS.ini"
    // A whole number from 0 to max inclusive; the Las Vegas draw. Defaults to a
    // random source when empty.
    std::function<int(int max)> random;
};

// The 34 entries in game-number order.
const std::vector<CatalogueEntry>& GameCatalogue();

// The entry of a game number; null when there is none.
const CatalogueEntry* FindCatalogueEntry(int number);

// Creates the game of a catalogue number and sets the options the start screen
// sets from its panels (before InitGame). Returns null and sets *error when the
// number is unknown or its game class is not available.
std::unique_ptr<BaseGameClass> CreateCatalogueGame(int number, const CatalogueSettings& settings,
                                                   std::string* error = nullptr);

// The Las Vegas draw: 0..20 with 0 replaced by 25, so 1..20 and the bull's eye are
// equally likely.
int DrawLasVegasDouble(const std::function<int(int max)>& random);

} // namespace ochebox
