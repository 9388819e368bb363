#pragma once

#include <QString>

#include <memory>
#include <string>

namespace ochebox {

class Playerclass;

// What the start screen asks of the computer opponent of a training.
struct ComputerRequest {
    QString iniPath; // the data folder
    std::string gameClass; // practice_501vsComputer, practice_computerAVG, practice_computerBEST
    std::string svsID; // the ticked player's id
    double dvsAVG = 0.0; // the reference average
    double dmaxUpAVG = 4.0; // allowed deviation above
    double dmaxDownAVG = 4.0; // and below
    bool avgexakt = false; // hit the average as exactly as possible
    int FTimespan = 1; // seconds per dart
};

// Creates and calibrates the computer opponent (the rules engine's computer
// player in the program, a fake in tests).
class ComputerOpponentFactory {
public:
    virtual ~ComputerOpponentFactory() = default;
    // The calibrated computer player named "The Machine"; null when it cannot be
    // calibrated (no game data).
    virtual std::unique_ptr<Playerclass> CreateComputer(const ComputerRequest& request) = 0;
};

} // namespace ochebox
