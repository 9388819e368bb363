#include "clicommands.h"
#include "clidata.h"

#include "rules/fieldcode.h"
#include "rules/hitmap.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace ochebox::cli {

int RunField(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {}, options, error)) {
        std::cerr << "ochebox-cli field: " << error << "\n";
        return 2;
    }
    int x = 0;
    int y = 0;
    if (options.positional.size() != 2 || !options.named.empty() || !ParseInteger(options.positional[0], x)
        || !ParseInteger(options.positional[1], y)) {
        std::cerr << "ochebox-cli field: give a hit-map pixel as two whole numbers X Y (0..658, 0..649)\n";
        return 2;
    }
    // Looked up as the screens look up a computer dart: positions off the map are misses.
    nlohmann::ordered_json out;
    out["x"] = x;
    out["y"] = y;
    out["field"] = HitMap::Shared().CalcHit(x, y);
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
