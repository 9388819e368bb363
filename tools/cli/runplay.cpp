#include "clicommands.h"
#include "clidata.h"
#include "clidatabase.h"
#include "playsession.h"

#include "rules/fieldcode.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/retryingrecorder.h"
#include "support/guid.h"
#include "support/utf8text.h"

#include <iostream>
#include <set>
#include <sstream>

namespace ochebox::cli {

namespace {

// The longest command line taken; a longer one is refused (and not echoed whole).
constexpr std::size_t kMaxCommandBytes = 4096;
// The longest nickname, as the player table holds it.
constexpr std::size_t kMaxNameBytes = 255;

// One line of at most kMaxCommandBytes; a longer line is read to its end and
// dropped, with tooLong set. False at the end of the input.
bool ReadCommand(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            return true;
        if (line.size() < kMaxCommandBytes + 1)
            line += c;
        else
            tooLong = true;
    }
    if (line.size() > kMaxCommandBytes)
        tooLong = true;
    return any;
}

std::vector<std::string> SplitNames(const std::string& text)
{
    std::vector<std::string> names;
    std::stringstream stream(text);
    for (std::string name; std::getline(stream, name, ',');) {
        const auto first = name.find_first_not_of(" \t");
        const auto last = name.find_last_not_of(" \t");
        if (first != std::string::npos)
            names.push_back(name.substr(first, last - first + 1));
    }
    return names;
}

std::unique_ptr<BaseGameClass> CreateGame(const std::string& gameName, const std::string& dataDir, std::string& error)
{
    int number = 0;
    if (ParseInteger(gameName, number)) {
        CatalogueSettings settings;
        settings.iniPath = dataDir;
        return CreateCatalogueGame(number, settings, &error);
    }
    auto game = CreateGameByClassName(gameName);
    if (!game)
        error = "unknown game \"" + gameName + "\": give a game number 1 to 34 or a game class name";
    else
        game->SetProperty("IniPath", dataDir); // the trainings read the data folder; other games ignore it
    return game;
}

} // namespace

int RunPlay(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {"record"}, options, error)) {
        std::cerr << "ochebox-cli play: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli play: unexpected argument \"" << options.positional.front() << "\"\n";
        return 2;
    }
    if (!options.Has("game") || !options.Has("players")) {
        std::cerr << "ochebox-cli play: --game and --players are required\n";
        return 2;
    }
    const std::string dataDir = options.Has("data-dir") ? WithSeparator(options.Get("data-dir")) : ShippedDataDir();
    if (options.Has("record") && !options.Has("data-dir")) {
        std::cerr << "ochebox-cli play: --record needs --data-dir\n";
        return 2;
    }

    auto game = CreateGame(options.Get("game"), dataDir, error);
    if (!game) {
        std::cerr << "ochebox-cli play: " << error << "\n";
        return 2;
    }
    for (const auto& assignment : options.GetAll("set")) {
        const auto eq = assignment.find('=');
        if (!IsValidUtf8(assignment) || eq == std::string::npos
            || !game->SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1))) {
            std::cerr << "ochebox-cli play: cannot set \"" << CutUtf8(assignment, 200) << "\" on this game\n";
            return 2;
        }
    }
    const auto names = SplitNames(options.Get("players"));
    if (names.empty()) {
        std::cerr << "ochebox-cli play: --players needs at least one nickname\n";
        return 2;
    }
    std::set<std::string> seen;
    for (const auto& name : names) {
        if (!IsValidUtf8(name)) {
            std::cerr << "ochebox-cli play: a nickname of --players is not valid UTF-8 text\n";
            return 2;
        }
        if (name.size() > kMaxNameBytes) {
            std::cerr << "ochebox-cli play: a nickname of --players is longer than " << kMaxNameBytes << " bytes\n";
            return 2;
        }
        if (!seen.insert(name).second) {
            std::cerr << "ochebox-cli play: the player \"" << name << "\" is named twice in --players\n";
            return 2;
        }
    }
    // An option the game fixes itself (the start value of 301, double out) would
    // be undone by InitGame without a word: a trial game shows it before anything
    // is stored.
    {
        auto trial = CreateGame(options.Get("game"), dataDir, error);
        for (const auto& assignment : options.GetAll("set")) {
            const auto eq = assignment.find('=');
            trial->SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1));
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            trial->PlayerList().Add(std::make_unique<Playerclass>(NewGuid()));
        trial->InitGame();
        for (const auto& assignment : options.GetAll("set")) {
            const auto eq = assignment.find('=');
            if (trial->PropertyIs(assignment.substr(0, eq), assignment.substr(eq + 1)) == false) {
                std::cerr << "ochebox-cli play: this game fixes " << assignment.substr(0, eq) << " itself; \""
                          << assignment << "\" cannot apply\n";
                return 2;
            }
        }
    }
    // With --record the players are the stored players of those nicknames and
    // every finished game goes to the database, which must take it: a database
    // that cannot be written is reported before the game, not after it.
    std::unique_ptr<CliDatabase> database;
    if (options.Has("record")) {
        database = CliDatabase::Open(dataDir, true);
        std::string reason;
        if (!database->Db().CheckWritable(reason)) {
            std::cerr << "ochebox-cli play: cannot record: " << reason << "\n";
            return 1;
        }
    }
    for (const auto& name : names) {
        auto player = database ? std::make_unique<Playerclass>(database->PlayerIdForNickname(name), &database->Directory())
                               : std::make_unique<Playerclass>(NewGuid());
        player->SetNickName(name);
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    int status = 0;
    // A game the database refuses at the end is kept in the data folder's
    // unsaved games (the desktop program offers to import them).
    RetryingRecorder recorder(database ? &database->Recorder() : nullptr,
                              [&](const GameRecording& recording, const std::exception& failure) {
                                  std::string why;
                                  const auto file = recording.WriteToFolder(dataDir, why);
                                  std::cerr << "ochebox-cli play: the game could not be recorded ("
                                            << failure.what() << "); "
                                            << (file.empty() ? "it could not be kept either: " + why
                                                             : "it is kept in " + file.string())
                                            << "\n";
                                  status = 1;
                                  return false;
                              });
    if (database)
        game->SetRecorder(&recorder);
    game->StartNewGame();

    PlaySession session(std::move(game), dataDir);
    std::string line;
    bool tooLong = false;
    while (ReadCommand(std::cin, line, tooLong)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!tooLong && line.find_first_not_of(" \t") == std::string::npos)
            continue;
        auto state = session.State();
        bool done = false;
        if (tooLong) {
            error = "the command is longer than " + std::to_string(kMaxCommandBytes) + " bytes";
        } else {
            done = session.Execute(line, error);
        }
        if (!done) {
            std::cerr << "ochebox-cli play: " << CutUtf8(line, 80) << (line.size() > 80 ? "..." : "") << ": "
                      << error << "\n";
            status = 1;
            state["error"] = error;
        } else {
            state = session.State();
        }
        std::cout << state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n"
                  << std::flush;
    }
    return status;
}

} // namespace ochebox::cli
