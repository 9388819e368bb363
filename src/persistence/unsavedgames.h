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
    // One file that was not imported: its name and why.
    struct Problem {
        std::string file;   // the file's name (in the rejected folder when moved there)
        std::string reason; // names the faulty line where there is one
    };
    struct Result {
        int imported = 0;              // games now in the database
        std::vector<Problem> rejected; // moved, unchanged, to RejectedFolder
        std::vector<Problem> failures; // still waiting in unsaved/ for the next time
    };

    // The folder of dataFolder that takes kept files that hold no game to import.
    static std::filesystem::path RejectedFolder(const std::filesystem::path& dataFolder);

    // The number of kept games waiting in dataFolder.
    static int Count(const std::filesystem::path& dataFolder);

    // Stores every kept game of dataFolder in db as a new game: a fresh game id
    // and every row pointed at it, so a file never adds to a game already
    // stored; the turns keep their ids unless the database holds one of them
    // already. Each game goes in one transaction with its rows stamped from its
    // own date, and its file goes once it is stored. A file whose turns are
    // stored already, alike and as one whole game, is not stored twice (its file
    // goes).
    //
    // A file that is not a game this program could have recorded (damaged,
    // GameRecording::Check refuses it, a player or the game's type the database
    // does not know) is moved unchanged to RejectedFolder (under a name of its
    // own there) and reported in rejected; nothing of it is stored. A file the
    // database refuses, or that cannot be moved, stays for the next time, its
    // reason in failures. Throws nothing for a single game's failure.
    static Result Import(Database& db, const std::filesystem::path& dataFolder);
};

} // namespace ochebox
