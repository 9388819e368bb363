/*
 * Searches for the dart scatter at which simulated games reach a given average, and prints it as
 * one line of JSON. The options are checked against a fixed list of names and ranges. Then
 * simulateDart, built on the data folder, runs the search through GetHitList and reports the
 * result through LastOutcome. On success, the output holds either the mean over --games games at
 * the found scatter, or the number of games tried and the average of the last one.
 */
#include "clicommands.h"
#include "clidata.h"

#include "rules/fieldcode.h"
#include "rules/simulatedart.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

namespace ochebox::cli {

namespace {

// The most games of one --games run (some seconds of work) and the highest
// average a game of darts can have.
constexpr int kMaxGames = 100000;
constexpr int kMaxAverage = 180;

// An absent option keeps the caller's default. A present one must parse and lie within low..high;
// otherwise the message is printed and false is returned.
bool ReadCount(const Options& options, const std::string& name, int low, int high, int& value)
{
    if (!options.Has(name))
        return true;
    if (!ParseInteger(options.Get(name), value) || value < low || value > high) {
        std::cerr << "ochebox-cli simulate: --" << name << " must be a whole number from " << low << " to " << high
                  << "\n";
        return false;
    }
    return true;
}

// Rounds to the nearest multiple of unit; for example, 0.1234 with unit 0.001 gives 0.123, within
// floating-point precision.
double Rounded(double value, double unit)
{
    return std::round(value / unit) * unit;
}

} // namespace

int RunSimulate(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, { "exact" }, options, error)) {
        std::cerr << "ochebox-cli simulate: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli simulate: unexpected argument \"" << options.positional[0] << "\"\n";
        return 2;
    }
    for (const auto& [name, value] : options.named) {
        if (name != "average" && name != "exact" && name != "up" && name != "down" && name != "games"
            && name != "data-dir") {
            std::cerr << "ochebox-cli simulate: unknown option --" << name << "\n";
            return 2;
        }
    }
    int average = 0;
    int up = 4; // the start screen's default band
    int down = 4;
    int games = 0;
    if (!options.Has("average")) {
        std::cerr << "ochebox-cli simulate: --average N is needed\n";
        return 2;
    }
    // The || chain stops at the first bad option, so only one message is printed. games stays 0
    // when --games is absent, which selects the tried/average output below.
    if (!ReadCount(options, "average", 1, kMaxAverage, average) || !ReadCount(options, "up", 0, kMaxAverage, up)
        || !ReadCount(options, "down", 0, kMaxAverage, down) || !ReadCount(options, "games", 1, kMaxGames, games))
        return 2;
    const bool exact = options.Has("exact");
    const std::string dataDir = options.Has("data-dir") ? WithSeparator(options.Get("data-dir")) : ShippedDataDir();

    simulateDart simulation(dataDir);
    double scatter = 0.0;
    simulation.GetHitList(average, average, up, down, exact, scatter);
    switch (simulation.LastOutcome()) {
    case simulateDart::Outcome::Accepted:
        if (!simulation.CalibrationNote().empty())
            std::cerr << "ochebox-cli simulate: warning: " << simulation.CalibrationNote() << "\n";
        break;
    case simulateDart::Outcome::NoCalibration:
        std::cerr << "ochebox-cli simulate: no scatter for average " << average << ": "
                  << simulation.CalibrationNote() << "; choose another average or use --exact\n";
        return 1;
    case simulateDart::Outcome::SearchFailed:
        std::cerr << "ochebox-cli simulate: no game reached " << average << " (-" << down << "/+" << up
                  << ") up to scatter " << simulateDart::kMaxScatter << " after " << simulation.GamesTried()
                  << " games\n";
        return 1;
    case simulateDart::Outcome::NoAverage:
        // NoAverage cannot occur, because --average was required and range-checked above. It still
        // maps to the usage exit code.
        return 2; // ruled out above
    }

    nlohmann::ordered_json out;
    out["scatter"] = Rounded(scatter, 0.001);
    if (games > 0) {
        out["games"] = games;
        out["mean"] = Rounded(simulation.MeanAverage(scatter, games), 0.01);
    } else {
        out["tried"] = simulation.GamesTried();
        out["average"] = Rounded(simulation.LastAverage(), 0.01);
    }
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
