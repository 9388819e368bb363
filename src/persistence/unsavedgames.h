#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ochebox {

class Database;

// The games that could not be stored when they ended and were kept as files in
// the data folder instead (GameRecording, folder "unsaved"), brought into the
// database at a later start.
class UnsavedGames {
public:
    struct Result {
        int imported = 0;                  // games now in the database
        std::vector<std::string> failures; // one reason per game still kept
    };

    // The number of kept games waiting in dataFolder.
    static int Count(const std::filesystem::path& dataFolder);

    // Stores every kept game of dataFolder in db, each in one transaction with
    // its rows stamped from the game's own date, and removes its file once it
    // is stored. A game whose id is stored already is not stored twice (its
    // file goes). A file that cannot be read or stored stays for the next time,
    // its reason in failures. Throws nothing for a single game's failure.
    static Result Import(Database& db, const std::filesystem::path& dataFolder);
};

} // namespace ochebox
