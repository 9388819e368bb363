#include "playsetup.h"

#include "rules/computerplayerclass.h"
#include "rules/fieldcode.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"
#include "rules/seededrandom.h"
#include "play/handicaps.h"
#include "play/matchrules.h"
#include "support/guid.h"
#include "support/nickname.h"
#include "support/utf8text.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace ochebox::cli {

namespace {

// The longest nickname, as the player table holds it.
constexpr std::size_t kMaxNameBytes = 255;

// Text between separators without the blanks around it.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const auto end = text.find(separator, begin);
        parts.push_back(Trimmed(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin)));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

std::vector<std::string> SplitNames(const std::string& text)
{
    std::vector<std::string> names;
    for (std::string& name : Split(text, ','))
        if (!name.empty())
            names.push_back(std::move(name));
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

// The screen family of a game named by number or class name: the catalogue's,
// else that of the game's kind.
GameFamily FamilyOf(const std::string& gameName)
{
    int number = 0;
    if (ParseInteger(gameName, number)) {
        if (const CatalogueEntry* entry = FindCatalogueEntry(number))
            return entry->family;
    }
    for (const CatalogueEntry& entry : GameCatalogue())
        if (entry.className == gameName)
            return entry.family;
    return gameName.find("Cricket") != std::string::npos ? GameFamily::Cricket : GameFamily::RoundTheBoard;
}

// Whether the game is "501 against the computer", named by number or class name.
bool PlaysAgainstComputer(const std::string& gameName)
{
    int number = 0;
    if (ParseInteger(gameName, number)) {
        const CatalogueEntry* entry = FindCatalogueEntry(number);
        return entry && entry->className == "practice_501vsComputer";
    }
    return gameName == "practice_501vsComputer";
}

// The computer opponent of --computer, as the start screen makes it for "501
// against the computer": a whole game simulated at about that average. Null,
// with error set, when it cannot be made (no calibration file).
std::unique_ptr<ComputerPlayerClass> MakeComputer(
    const std::string& dataDir, int average, std::shared_ptr<RandomSource> random, std::string& error)
{
    // The calibration of the data folder, else the shipped one: a fresh data
    // folder has none of its own.
    std::string calibrated = dataDir;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataDir) / "ki.ini", ec))
        calibrated = ShippedDataDir();
    auto computer = std::make_unique<ComputerPlayerClass>(calibrated, "The Machine", std::move(random));
    computer->SetcompSoloGame(true);
    double scatter = 0.0;
    if (!computer->prepareGame(calibrated, std::string(), average, 4, 4, false, scatter)) {
        error = "the computer opponent cannot play at an average of " + std::to_string(average) + ": \""
            + (std::filesystem::path(calibrated) / "ki.ini").string() + "\" holds no calibration for it";
        return nullptr;
    }
    computer->SetAbweichung(scatter);
    return computer;
}

// The free marks of a cricket handicap: "20:3,19:1".
bool ParseFreeMarks(const std::string& text, Handicap& handicap, std::string& why)
{
    why = "free marks are NUMBER:MARKS with NUMBER 15 to 20 and MARKS 1 to 3, separated by \",\"";
    for (const std::string& item : Split(text, ',')) {
        const auto colon = item.find(':');
        int number = 0;
        int marks = 0;
        if (colon == std::string::npos || !ParseInteger(Trimmed(item.substr(0, colon)), number)
            || !ParseInteger(Trimmed(item.substr(colon + 1)), marks) || number < Handicap::kLowestNumber
            || number > Handicap::kHighestNumber || marks < 1 || marks > Handicap::kMostMarks)
            return false;
        if (handicap.FreeMarksOn(number) > 0) {
            why = "the number " + std::to_string(number) + " has free marks twice";
            return false;
        }
        handicap.SetFreeMarks(number, marks);
    }
    return true;
}

} // namespace

bool ParseHandicaps(const std::string& text, const std::vector<std::string>& names, const BaseGameClass& game,
    Handicaps& handicaps, std::string& error)
{
    if (!IsValidUtf8(text)) {
        error = "--handicap is not valid UTF-8 text";
        return false;
    }
    const HandicapKind kind = game.HandicapTaken();
    if (kind == HandicapKind::None) {
        error = "--handicap: this game takes no handicap";
        return false;
    }
    const std::string form = kind == HandicapKind::StartScore ? "\"NICK=START;NICK=START\" (a start score)"
                                                              : "\"NICK=20:3,19:1;NICK=...\" (free marks)";
    for (const std::string& entry : Split(text, ';')) {
        const std::string shown = "\"" + CutUtf8(entry, 200) + "\"";
        const auto eq = entry.find('=');
        if (eq == std::string::npos) {
            error = "--handicap takes " + form + ", not " + shown;
            return false;
        }
        const std::string nick = Trimmed(entry.substr(0, eq));
        const std::string value = Trimmed(entry.substr(eq + 1));
        int place = -1;
        for (std::size_t i = 0; i < names.size() && place < 0; ++i)
            if (SameNickname(names[i], nick))
                place = static_cast<int>(i);
        if (place < 0) {
            error = "--handicap names \"" + CutUtf8(nick, 200) + "\", who is not in --players";
            return false;
        }
        if (!handicaps.At(place).Empty()) {
            error = "--handicap gives \"" + names[static_cast<std::size_t>(place)] + "\" a handicap twice";
            return false;
        }
        Handicap handicap;
        if (kind == HandicapKind::StartScore) {
            if (!ParseInteger(value, handicap.start) || handicap.start <= 0) {
                error = "--handicap " + shown + ": a start score is a whole number from 2 to "
                    + std::to_string(game.StartValue());
                return false;
            }
        } else if (std::string why; !ParseFreeMarks(value, handicap, why)) {
            error = "--handicap " + shown + ": " + why;
            return false;
        }
        handicaps.Set(place, handicap);
    }
    return true;
}

std::unique_ptr<PlaySetup> SetUpPlay(const Options& options, const std::string& program, std::string& error,
                                     int& exitCode)
{
    exitCode = 2;
    if (!options.Has("game") || !options.Has("players")) {
        error = "--game and --players are required";
        return nullptr;
    }
    auto setup = std::make_unique<PlaySetup>();
    const std::string dataDir = options.Has("data-dir") ? WithSeparator(options.Get("data-dir")) : ShippedDataDir();
    setup->dataDir = dataDir;
    if (options.Has("record") && !options.Has("data-dir")) {
        error = "--record needs --data-dir";
        return nullptr;
    }
    std::string server;
    if (!CliDatabase::ServerOption(options.named, server, error))
        return nullptr;
    if (!server.empty() && !options.Has("record")) {
        error = "--database needs --record";
        return nullptr;
    }

    // --computer AVERAGE: the computer opponent of "501 against the computer";
    // --seed N makes its darts repeat from run to run.
    int computerAverage = 0;
    std::shared_ptr<RandomSource> random;
    if (options.Has("computer")) {
        if (!PlaysAgainstComputer(options.Get("game"))) {
            error = "--computer plays game 12 (practice_501vsComputer), 501 against the computer";
            return nullptr;
        }
        if (!ParseInteger(options.Get("computer"), computerAverage) || computerAverage < 1 || computerAverage > 180) {
            error = "--computer takes the computer's average, a whole number from 1 to 180";
            return nullptr;
        }
    }
    if (options.Has("seed")) {
        std::uint64_t seed = 0;
        const std::string text = options.Get("seed");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (!options.Has("computer") || ec != std::errc() || end != text.data() + text.size()) {
            error = "--seed takes a whole number of 0 or more, with --computer";
            return nullptr;
        }
        random = std::make_shared<SeededRandom>(seed);
    }

    auto game = CreateGame(options.Get("game"), dataDir, error);
    if (!game)
        return nullptr;
    MatchRules rules;
    rules.family = FamilyOf(options.Get("game"));
    rules.keepAim = true; // a script names its aims, and target games aim at their targets
    std::vector<std::string> gameOptions;
    for (const auto& assignment : options.GetAll("set")) {
        const auto eq = assignment.find('=');
        if (IsValidUtf8(assignment) && eq != std::string::npos && MatchRules::Knows(assignment.substr(0, eq))) {
            if (!rules.Set(assignment.substr(0, eq), assignment.substr(eq + 1))) {
                error = "cannot set \"" + CutUtf8(assignment, 200) + "\": the match takes 0 or 1, or a number from 1 to 99";
                return nullptr;
            }
            continue;
        }
        gameOptions.push_back(assignment);
        if (!IsValidUtf8(assignment) || eq == std::string::npos
            || !game->SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1))) {
            error = "cannot set \"" + CutUtf8(assignment, 200) + "\" on this game";
            return nullptr;
        }
    }
    const auto names = SplitNames(options.Get("players"));
    if (names.empty()) {
        error = "--players needs at least one nickname";
        return nullptr;
    }
    for (const auto& name : names) {
        if (!IsValidUtf8(name)) {
            error = "a nickname of --players is not valid UTF-8 text";
            return nullptr;
        }
        if (name.size() > kMaxNameBytes) {
            error = "a nickname of --players is longer than " + std::to_string(kMaxNameBytes) + " bytes";
            return nullptr;
        }
    }
    // A club server holds one player per nickname whatever its case, so "Kim" and
    // "KIM" would be one player on two seats.
    if (const auto twice = RepeatedNickname(names)) {
        error = "the player \"" + *twice + "\" is named twice in --players (nicknames are compared without their case)";
        return nullptr;
    }
    // An option the game fixes itself (the start value of 301, double out) would
    // be undone by InitGame without a word, and a handicap may be out of the
    // game's range: a trial game shows it before anything is stored.
    Handicaps handicaps;
    {
        auto trial = CreateGame(options.Get("game"), dataDir, error);
        for (const auto& assignment : gameOptions) {
            const auto eq = assignment.find('=');
            trial->SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1));
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            trial->PlayerList().Add(std::make_unique<Playerclass>(NewGuid()));
        trial->InitGame();
        for (const auto& assignment : gameOptions) {
            const auto eq = assignment.find('=');
            if (trial->PropertyIs(assignment.substr(0, eq), assignment.substr(eq + 1)) == false) {
                error = "this game fixes " + assignment.substr(0, eq) + " itself; \"" + assignment
                    + "\" cannot apply";
                return nullptr;
            }
        }
        if (options.Has("handicap")) {
            if (!ParseHandicaps(options.Get("handicap"), names, *trial, handicaps, error))
                return nullptr;
            trial->StartNewGame();
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::string why = trial->SetHandicap(static_cast<int>(i), handicaps.At(static_cast<int>(i)));
                if (!why.empty()) {
                    error = "--handicap: " + names[i] + ": " + why;
                    return nullptr;
                }
            }
        }
    }
    // With --record the players are the stored players of those nicknames and
    // every finished game goes to the database, which must take it: a database
    // that cannot be written is reported before the game, not after it.
    // With --database the games go to the club server; one it cannot take when
    // it ends (it went away) waits in the data folder's file and is sent by the
    // next "sync" or the desktop program.
    if (options.Has("record") && !server.empty()) {
        setup->database = CliDatabase::OpenServer(server);
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        setup->queueFile = Database::Open(dataDir);
        std::string reason;
        if (!setup->queueFile->CheckWritable(reason)) {
            error = "cannot keep games for the club server: " + reason;
            exitCode = 1;
            return nullptr;
        }
        setup->queue = std::make_unique<ClubQueue>(*setup->queueFile);
        setup->clubRecorder = std::make_unique<ClubRecorder>(setup->database->Db(), *setup->queue);
    } else if (options.Has("record")) {
        setup->database = CliDatabase::Open(dataDir, true);
        std::string reason;
        if (!setup->database->Db().CheckWritable(reason)) {
            error = "cannot record: " + reason;
            exitCode = 1;
            return nullptr;
        }
    }
    CliDatabase* database = setup->database.get();
    for (const auto& name : names) {
        auto player = database ? std::make_unique<Playerclass>(database->PlayerIdForNickname(name), &database->Directory())
                               : std::make_unique<Playerclass>(NewGuid());
        player->SetNickName(name);
        game->PlayerList().Add(std::move(player));
    }
    // The computer throws after the players, as on the start screen; its turns
    // are never recorded.
    if (computerAverage > 0) {
        auto computer = MakeComputer(dataDir, computerAverage, random, error);
        if (!computer) {
            exitCode = 1;
            return nullptr;
        }
        game->PlayerList().Add(std::move(computer));
    }
    game->InitGame();
    // A game the database refuses at the end is kept in the data folder's
    // unsaved games (the desktop program offers to import them).
    if (setup->clubRecorder)
        game->SetRecorder(setup->clubRecorder.get());
    else if (database)
        game->SetRecorder(&database->Recorder());
    game->StartNewGame();
    try {
        setup->session = std::make_unique<PlaySession>(std::move(game), dataDir, rules, handicaps);
    } catch (const std::invalid_argument& refused) {
        // The trial game checked the handicaps; the match agrees with it.
        error = std::string("--handicap: ") + refused.what();
        return nullptr;
    }
    PlaySetup* owner = setup.get();
    setup->session->OnRecordingFailed([owner, program](const std::string& message) {
        std::cerr << program << ": " << message << "\n";
        owner->recordStatus = 1;
    });
    exitCode = 0;
    return setup;
}

} // namespace ochebox::cli
