/*
 * Sends data from the local database to a club server through ClubSync::Send. It prints one line
 * of JSON with the server's location and the counts of players, games, highscores and queued items
 * that Send reports. Both --data-dir and --database are required. The address is checked with
 * ServerAddress::Check and the database file with RegularFile::Check before either database is
 * opened.
 */
#include "clicommands.h"
#include "clidata.h"

#include "persistence/clubsync.h"
#include "persistence/database.h"
#include "persistence/serveraddress.h"
#include "support/regularfile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

namespace ochebox::cli {

int RunSync(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {}, options, error)) {
        std::cerr << "ochebox-cli sync: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli sync: unexpected argument \"" << options.positional.front() << "\"\n";
        return 2;
    }
    if (!options.Has("data-dir") || !options.Has("database")) {
        std::cerr << "ochebox-cli sync: --data-dir and --database are required\n";
        return 2;
    }
    const std::string address = options.Get("database");
    std::string reason;
    if (!ServerAddress::Check(address, reason)) {
        std::cerr << "ochebox-cli sync: --database: " << reason << "\n";
        return 2;
    }
    const std::string dataDir = options.Get("data-dir");
    const auto file = std::filesystem::path(dataDir) / Database::FileName;
    std::string why;
    // The file must be a regular file. A missing file, a broken link or anything else stops the
    // run with exit code 1 and a message, so Database::Open is never reached without a file.
    switch (RegularFile::Check(file, why)) {
    case RegularFile::Kind::Missing:
        std::cerr << "ochebox-cli sync: there is no database \"" << file.string() << "\"\n";
        return 1;
    case RegularFile::Kind::Regular:
        break;
    case RegularFile::Kind::BrokenLink:
    case RegularFile::Kind::NotAFile:
        std::cerr << "ochebox-cli sync: " << why << "\n";
        return 1;
    }
    auto local = Database::Open(dataDir);
    auto server = Database::OpenServer(address);
    const auto result = ClubSync::Send(*local, *server);
    nlohmann::json out = {{"server", server->Location()},
                          {"players", result.players},
                          {"games", result.games},
                          {"highscores", result.highscores},
                          {"queued", result.queued}};
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
