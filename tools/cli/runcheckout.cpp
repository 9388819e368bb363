/*
 * Prints the route that the checkout table in the data folder gives for a score and a number of
 * darts, as one line of JSON. The arguments are checked first, and any failure ends with exit code
 * 2. The table is then loaded, and any note it carries is printed as a warning on standard error.
 * Its route is copied into the output's "route" array.
 */
#include "clicommands.h"
#include "clidata.h"

#include "rules/checkouttable.h"
#include "rules/fieldcode.h"

#include <nlohmann/json.hpp>

#include <filesystem>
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

    // The table's own entry for this score and number of darts; no fall-back to
    // the three-dart route, so an empty route means the table has none.
    const int rest = options.Has("counting-up") ? 301 - score : score;
    const auto table = CheckoutTable::Cached(std::filesystem::path(dataDir) / "checkout.ini");
    if (!table->Note().empty())
        std::cerr << "ochebox-cli checkout: warning: " << table->Note() << "\n";
    nlohmann::ordered_json route = nlohmann::ordered_json::array();
    // Double out is used unless --single-out is given. The output keeps the score as given, but
    // the lookup uses rest, so with --counting-up a score of 100 looks up 201.
    for (const auto& code : table->Route(!options.Has("single-out"), darts, rest))
        route.push_back(code);
    nlohmann::ordered_json out;
    out["score"] = score;
    out["darts"] = darts;
    out["route"] = route;
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
