#include "clicommands.h"
#include "clidata.h"
#include "clidatabase.h"
#include "playsession.h"

#include "rules/fieldcode.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "support/guid.h"

#include <iostream>
#include <sstream>

namespace ochebox::cli {

namespace {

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
        if (eq == std::string::npos || !game->SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1))) {
            std::cerr << "ochebox-cli play: cannot set \"" << assignment << "\" on this game\n";
            return 2;
        }
    }
    const auto names = SplitNames(options.Get("players"));
    if (names.empty()) {
        std::cerr << "ochebox-cli play: --players needs at least one nickname\n";
        return 2;
    }
    // With --record the players are the stored players of those nicknames and
    // every finished game goes to the database.
    std::unique_ptr<CliDatabase> database;
    if (options.Has("record"))
        database = CliDatabase::Open(dataDir, true);
    for (const auto& name : names) {
        auto player = database ? std::make_unique<Playerclass>(database->PlayerIdForNickname(name), &database->Directory())
                               : std::make_unique<Playerclass>(NewGuid());
        player->SetNickName(name);
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    if (database)
        game->SetRecorder(&database->Recorder());
    game->StartNewGame();

    PlaySession session(std::move(game), dataDir);
    int status = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto state = session.State();
        if (!session.Execute(line, error)) {
            std::cerr << "ochebox-cli play: " << line << ": " << error << "\n";
            status = 1;
            state["error"] = error;
        } else {
            state = session.State();
        }
        std::cout << state.dump() << "\n" << std::flush;
    }
    return status;
}

} // namespace ochebox::cli
