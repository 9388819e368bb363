#include "clicommands.h"
#include "clidata.h"

#include "rules/checkouttable.h"
#include "rules/fieldcode.h"
#include "rules/throwlistclass.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace ochebox::cli {

int RunCheckout(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {"single-out", "counting-up"}, options, error)) {
        std::cerr << "ochebox-cli checkout: " << error << "\n";
        return 2;
    }
    int score = 0;
    if (options.positional.size() != 1 || !ParseInteger(options.positional[0], score) || score < 0) {
        std::cerr << "ochebox-cli checkout: give one score, a whole number of 0 or more\n";
        return 2;
    }
    int darts = 3;
    if (options.Has("darts") && (!ParseInteger(options.Get("darts"), darts) || darts < 1 || darts > 3)) {
        std::cerr << "ochebox-cli checkout: --darts must be 1, 2 or 3\n";
        return 2;
    }
    const std::string dataDir = options.Has("data-dir") ? WithSeparator(options.Get("data-dir")) : ShippedDataDir();

    // Looked up exactly as the game screens do: a turn with 3 - darts darts thrown
    // (worth nothing) and the score as the player's points.
    ThrowListClass list;
    list.SetPoints(score);
    for (int i = 1; i <= 3 - darts; ++i)
        list.CurrentThrow().Hit(i).SetHitIndex("0");
    const Throwclass& suggestion
        = list.GetCheckOutThrow(dataDir, !options.Has("single-out"), options.Has("counting-up"));

    nlohmann::ordered_json route = nlohmann::ordered_json::array();
    for (int i = 1; i <= 3; ++i) {
        if (!suggestion.Hit(i).HitIndex().empty())
            route.push_back(suggestion.Hit(i).HitIndex());
    }
    nlohmann::ordered_json out;
    out["score"] = score;
    out["darts"] = darts;
    out["route"] = route;
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
