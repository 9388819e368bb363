// ochebox-cli sync: a file's history sent to a club server, once.

#include "clirunner.h"
#include "persistence/persistencefixture.h"

#include "persistence/clubqueue.h"
#include "persistence/databaserecorder.h"
#include "rules/gamerecording.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

extern char** environ;

using namespace ochebox;

namespace {

// A file with two games of Ann against Bob.
std::filesystem::path FileWithTwoGames()
{
    const auto folder = FreshFolder();
    auto db = Database::Open(folder.string());
    const std::string ann = Einfuegen::NewPlayer(*db, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "", "", "Bob", false, "", "");
    for (int g = 0; g < 2; ++g) {
        const std::string game = NewGuid();
        const Throwclass win = MakeTurn({"T20", "T20", "D25"});
        Einfuegen::NewGame(*db, game, "const501dout", 45000.5 + g, win.ID());
        Einfuegen::AddThrow(*db, MakeTurn({"T20", "LS1", "LS5"}), game, bob);
        Einfuegen::AddThrow(*db, win, game, ann);
        Einfuegen::UpdatePlayerScore(*db, "const501dout", ann, 0);
    }
    return folder;
}

} // namespace

TEST(CliSync, RefusesMissingOptionsAndAddressesWithAPassword)
{
    EXPECT_EQ(RunCli({"sync", "--data-dir", "/tmp"}).status, 2);
    const auto withPassword = RunCli({"sync", "--data-dir", FreshFolder().string(), "--database",
                                      "postgresql://club:s3cret@127.0.0.1:1/darts"});
    EXPECT_EQ(withPassword.status, 2);
    EXPECT_NE(withPassword.errors.find("password"), std::string::npos) << withPassword.errors;
    EXPECT_EQ(withPassword.errors.find("s3cret"), std::string::npos) << withPassword.errors;
    EXPECT_EQ(RunCli({"sync", "--data-dir", (FreshFolder() / "none").string(), "--database",
                      "postgresql://club@127.0.0.1:1/darts"})
                  .status,
              1);
}

TEST(CliSync, SendsTheHistoryOnce)
{
    const auto folder = FileWithTwoGames();
    const std::string address = FreshServerAddress();
    if (address.empty()) {
        if (ServerRequired())
            FAIL() << "OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1";
        GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)";
    }
    const auto first = RunCli({"sync", "--data-dir", folder.string(), "--database", address});
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.Json(0)["players"], 2);
    EXPECT_EQ(first.Json(0)["games"], 2);
    EXPECT_EQ(first.Json(0)["highscores"], 2);
    const auto again = RunCli({"sync", "--data-dir", folder.string(), "--database", address});
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.Json(0)["games"], 0);
    EXPECT_EQ(again.Json(0)["players"], 0);
    auto server = Database::OpenServer(address);
    EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM throw"), 4);
}

namespace {

// Ann wins a 501 in three turns: 180, 180, then 141 with T20 T19 D12.
const std::string kWin = "dart T20\ndart T20\ndart T20\ncheckin\ndart T20\ndart T20\ndart T20\ncheckin\n"
                         "dart T20\ndart T19\ndart D12\ncheckin\n";

std::string ServerOrSkipMessage()
{
    return ServerRequired() ? "OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1" : "";
}

} // namespace

// play, stats and export on a club server give what they give on a file.
TEST(CliClubServer, PlayStatsAndExportOnTheServerMatchTheFile)
{
    const std::string address = FreshServerAddress();
    if (address.empty()) {
        if (ServerRequired())
            FAIL() << ServerOrSkipMessage();
        GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)";
    }
    const auto board = FreshFolder() / "board";
    const auto file = FreshFolder() / "file";
    const auto onServer = RunCli({"play", "--game", "FifeO1DOut", "--players", "Ann", "--data-dir", board.string(),
                                  "--record", "--database", address},
                                 kWin);
    ASSERT_EQ(onServer.status, 0) << onServer.errors;
    EXPECT_TRUE(onServer.Last()["over"]);
    const auto onFile = RunCli(
        {"play", "--game", "FifeO1DOut", "--players", "Ann", "--data-dir", file.string(), "--record"}, kWin);
    ASSERT_EQ(onFile.status, 0) << onFile.errors;
    {
        auto server = Database::OpenServer(address);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), 1);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM throw"), 3);
        // The board's own file keeps nothing of it (no queue: the server took it).
        auto local = Database::Open(board.string());
        EXPECT_EQ(ScalarInt(*local, "SELECT count(*) FROM game"), 0);
    }

    const auto serverStats = RunCli({"stats", "--database", address, "--player", "Ann", "--type", "const501dout"});
    const auto fileStats
        = RunCli({"stats", "--data-dir", file.string(), "--player", "Ann", "--type", "const501dout"});
    ASSERT_EQ(serverStats.status, 0) << serverStats.errors;
    ASSERT_EQ(fileStats.status, 0) << fileStats.errors;
    EXPECT_EQ(serverStats.Last()["games"], 1);
    // The same figures; only the moment of the game differs (played twice).
    auto serverFigures = serverStats.Last();
    auto fileFigures = fileStats.Last();
    EXPECT_NEAR(serverFigures["lastGame"].get<double>(), fileFigures["lastGame"].get<double>(), 0.01);
    serverFigures.erase("lastGame");
    fileFigures.erase("lastGame");
    EXPECT_EQ(serverFigures, fileFigures);

    // The same CSV, byte for byte (the language from the same data folder). The
    // dates span the games even when midnight falls between playing and export.
    const auto serverCsv = RunCli({"export", "--database", address, "--data-dir", file.string(), "--player", "Ann",
                                   "--type", "const501dout", "--interval", "game", "--from", "2000-01-01", "--to",
                                   "2100-01-01"});
    const auto fileCsv = RunCli({"export", "--data-dir", file.string(), "--player", "Ann", "--type",
                                 "const501dout", "--interval", "game", "--from", "2000-01-01", "--to", "2100-01-01"});
    ASSERT_EQ(serverCsv.status, 0) << serverCsv.errors;
    ASSERT_EQ(fileCsv.status, 0) << fileCsv.errors;
    EXPECT_GE(serverCsv.lines.size(), 2u);
    // Each row ends in the game's dates to the minute: the two games may fall in
    // two minutes.
    auto withoutDates = [](std::vector<std::string> lines) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto last = lines[i].rfind(';');
            const auto before = last == std::string::npos || last == 0 ? std::string::npos : lines[i].rfind(';', last - 1);
            if (before != std::string::npos)
                lines[i].erase(before);
        }
        return lines;
    };
    EXPECT_EQ(withoutDates(serverCsv.lines), withoutDates(fileCsv.lines));
}

// A bad address is refused before anything happens (2); a server that cannot
// be reached is an error (1); the data folder's file loses nothing either way.
TEST(CliClubServer, BadOrUnreachableServerIsAnErrorAndKeepsTheFile)
{
    const auto folder = FileWithTwoGames();
    const std::string dir = folder.string();
    struct Case {
        std::vector<std::string> args;
        std::string address;
        int status;
        std::string says;
        bool server = false; // ochebox-server (the game through the API) in place of ochebox-cli
    };
    const std::vector<std::string> served = {"--game", "FifeO1DOut", "--players", "Ann", "--data-dir", dir};
    auto recorded = served;
    recorded.push_back("--record");
    const std::string password = "postgresql://club:s3cret@127.0.0.1:1/darts";
    const std::string closed = "postgresql://club@127.0.0.1:1/darts";
    const std::vector<Case> cases = {
        {{"stats", "--player", "Ann"}, password, 2, "password"},
        {{"export", "--player", "Ann", "--type", "const501dout"}, password, 2, "password"},
        {{"play", "--game", "FifeO1DOut", "--players", "Ann", "--data-dir", dir, "--record"}, password, 2, "password"},
        {{"stats", "--player", "Ann"}, "mysql://club@127.0.0.1/darts", 2, "postgresql://"},
        {{"play", "--game", "FifeO1DOut", "--players", "Ann", "--data-dir", dir}, closed, 2, "--record"},
        {{"stats", "--player", "Ann"}, closed, 1, "cannot be reached"},
        {{"export", "--player", "Ann", "--type", "const501dout"}, closed, 1, "cannot be reached"},
        {{"play", "--game", "FifeO1DOut", "--players", "Ann", "--data-dir", dir, "--record"}, closed, 1,
         "cannot be reached"},
        {recorded, password, 2, "password", true},
        {served, closed, 2, "--record", true},
        {recorded, closed, 1, "cannot be reached", true},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.push_back("--database");
        args.push_back(c.address);
        const auto result = RunProgram(c.server ? OCHEBOX_SERVER : OCHEBOX_CLI, args, kWin);
        EXPECT_EQ(result.status, c.status) << args.front() << " " << c.address << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("s3cret"), std::string::npos) << result.errors;
        // Nothing played when the server was refused.
        EXPECT_TRUE(result.lines.empty()) << args.front();
    }
    auto db = Database::Open(dir);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM game"), 2);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM throw"), 4);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM player"), 2);
}

namespace {

// A finished game of Ann and Bob made from a seed: three to eight turns each, a
// double rate and a high score each.
GameRecording SeededGame(unsigned seed, const std::string& ann, const std::string& bob)
{
    std::mt19937 rng(seed);
    const char* codes[] = {"T20", "LS20", "D20", "T19", "LS5", "SS25", "D25", "0"};
    GameRecording game;
    game.BeginRecording();
    const std::string id = NewGuid();
    std::vector<std::vector<Throwclass>> turns(2);
    for (auto& list : turns)
        for (int t = 3 + static_cast<int>(rng() % 6); t > 0; --t)
            list.push_back(MakeTurn({codes[rng() % std::size(codes)], codes[rng() % std::size(codes)],
                                     codes[rng() % std::size(codes)]}));
    game.NewGame(id, "const501dout", 45500.0 + seed / 100.0, turns[0].back().ID());
    const std::string players[] = {ann, bob};
    for (int p = 0; p < 2; ++p) {
        for (const auto& turn : turns[p])
            game.AddThrow(turn, id, players[p]);
        game.UpdatePlayerDoublerate(id, players[p], static_cast<int>(rng() % 9), static_cast<int>(rng() % 3));
        game.UpdatePlayerScore("const501dout", players[p], static_cast<int>(rng() % 400));
    }
    game.CommitRecording();
    return game;
}

struct BoardFile {
    std::filesystem::path folder;
    int games = 0, turns = 0, doublerates = 0, highscores = 0;
};

// A board's file with a history of recorded games and games waiting in its
// queue for the club server.
BoardFile BoardWithHistoryAndQueue(int recorded, int queued)
{
    BoardFile board{FreshFolder()};
    auto db = Database::Open(board.folder.string());
    const std::string ann = Einfuegen::NewPlayer(*db, "", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "", "", "Bob", false, "", "");
    DatabaseRecorder recorder(*db);
    ClubQueue queue(*db);
    for (int g = 0; g < recorded + queued; ++g) {
        const GameRecording game = SeededGame(static_cast<unsigned>(g), ann, bob);
        if (g < recorded)
            game.ReplayInto(recorder);
        else
            queue.Add(game);
        board.games += 1;
        board.turns += static_cast<int>(game.Turns().size());
        board.doublerates += 2;
        board.highscores += 2;
    }
    return board;
}

// Starts a program with its output and errors in files of their own.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// The desktop program's part in SyncsAtOnceStoreEachGameOnce: the routine its
// ClubLink runs in a thread, sending the board's queue with connections of its
// own. Runs only in the programs that case starts.
TEST(CliSync, QueueSenderProcess)
{
    const char* folder = std::getenv("OCHEBOX_TEST_QUEUE_FOLDER");
    const char* address = std::getenv("OCHEBOX_TEST_QUEUE_ADDRESS");
    if (!folder || !address)
        GTEST_SKIP() << "the desktop's sender of SyncsAtOnceStoreEachGameOnce; runs only when that case starts it";
    auto local = Database::OpenFile((std::filesystem::path(folder) / Database::FileName).string(), false);
    auto server = Database::OpenServer(address);
    const auto result = ClubQueue(*local).Send(*server);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
}

// Syncs of one board that run at the same time, with the desktop program
// sending the same queue, store every game once with its turns, double rates
// and high scores, round after round.
TEST(CliSync, SyncsAtOnceStoreEachGameOnce)
{
    constexpr int kRounds = 4;
    constexpr int kSyncs = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string address = FreshServerAddress("-" + std::to_string(round));
        if (address.empty()) {
            if (ServerRequired())
                FAIL() << "OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1";
            GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)";
        }
        const BoardFile board = BoardWithHistoryAndQueue(30, 12);
        // The tables exist before the race, as on a club's server in use.
        Database::OpenServer(address);

        std::vector<pid_t> children;
        std::vector<std::filesystem::path> outs, errs;
        for (int n = 0; n <= kSyncs; ++n) {
            outs.push_back(board.folder / ("out" + std::to_string(n)));
            errs.push_back(board.folder / ("err" + std::to_string(n)));
        }
        for (int n = 0; n < kSyncs; ++n)
            children.push_back(
                Start({OCHEBOX_CLI, "sync", "--data-dir", board.folder.string(), "--database", address}, outs[n], errs[n]));
        setenv("OCHEBOX_TEST_QUEUE_FOLDER", board.folder.c_str(), 1);
        setenv("OCHEBOX_TEST_QUEUE_ADDRESS", address.c_str(), 1);
        children.push_back(Start({std::filesystem::read_symlink("/proc/self/exe").string(),
                                  "--gtest_filter=CliSync.QueueSenderProcess"},
                                 outs[kSyncs], errs[kSyncs]));
        unsetenv("OCHEBOX_TEST_QUEUE_FOLDER");
        unsetenv("OCHEBOX_TEST_QUEUE_ADDRESS");
        int written = 0;
        for (std::size_t n = 0; n < children.size(); ++n) {
            ASSERT_GT(children[n], 0);
            int status = 0;
            waitpid(children[n], &status, 0);
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_TRUE(ok) << (static_cast<int>(n) < kSyncs ? "sync " : "desktop sender ") << n << ": "
                            << FileText(errs[n]) << FileText(outs[n]);
            if (static_cast<int>(n) < kSyncs && ok)
                written += nlohmann::json::parse(FileText(outs[n]))["games"].get<int>();
        }
        // Each recorded game was written by one of the syncs.
        EXPECT_EQ(written, 30);

        auto server = Database::OpenServer(address);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM game"), board.games);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(DISTINCT gameid) FROM game"), board.games);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM throw"), board.turns);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(DISTINCT throwid) FROM throw"), board.turns);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM doublerate"), board.doublerates);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM highscores"), board.highscores);
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM player"), 2);
        // The digest counts each game once for each player.
        EXPECT_EQ(ScalarInt(*server, "SELECT count(*) FROM stats_playergame"), 2 * board.games);
        auto local = Database::Open(board.folder.string());
        EXPECT_EQ(ClubQueue(*local).Count(), 0);
    }
}

// A nickname given twice in any case is refused before anything is stored, on
// a file as on a club server (which would fold both seats into one player), by
// ochebox-cli and ochebox-server alike.
TEST(CliClubServer, ANicknameTwiceInAnyCaseIsRefusedOnBothStorages)
{
    const std::string address = FreshServerAddress();
    const bool server = !address.empty();
    if (!server && ServerRequired())
        FAIL() << ServerOrSkipMessage();
    const auto folder = FreshFolder();
    for (const std::string players : {"Kim,KIM", "Ann,Bob,ann", "Jörg,JÖRG"}) {
        for (const bool onServer : {false, true}) {
            if (onServer && !server)
                continue;
            for (const char* program : {OCHEBOX_CLI, OCHEBOX_SERVER}) {
                std::vector<std::string> args = {"--game", "FifeO1DOut", "--players", players, "--data-dir",
                                                 folder.string(), "--record"};
                if (program == std::string(OCHEBOX_CLI))
                    args.insert(args.begin(), "play");
                if (onServer) {
                    args.push_back("--database");
                    args.push_back(address);
                }
                const auto result = RunProgram(program, args, kWin);
                EXPECT_EQ(result.status, 2) << program << " " << players << " " << onServer << ": " << result.errors;
                EXPECT_NE(result.errors.find("named twice"), std::string::npos) << result.errors;
                EXPECT_TRUE(result.lines.empty()) << program << " " << players;
            }
        }
    }
    // Nothing was stored; names that differ do play.
    const auto kimAndKimi = RunCli(
        {"play", "--game", "FifeO1DOut", "--players", "Kim,Kimi", "--data-dir", folder.string(), "--record"}, kWin);
    EXPECT_EQ(kimAndKimi.status, 0) << kimAndKimi.errors;
    auto db = Database::Open(folder.string());
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM player"), 2);
    if (server) {
        auto club = Database::OpenServer(address);
        EXPECT_EQ(ScalarInt(*club, "SELECT count(*) FROM player"), 0);
        EXPECT_EQ(ScalarInt(*club, "SELECT count(*) FROM game"), 0);
    }
}
