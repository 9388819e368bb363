// ochebox-cli under bad input and an unwilling database: nothing it already has
// is lost and it never ends a session on its own.
#include "clirunner.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for each name. The "data-" prefix keeps each test's database apart from
// the others'.
fs::path DataFolder(const std::string& name)
{
    const auto dir = fs::path(OCHEBOX_TEST_TMP) / ("data-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the `sqlite3` command-line tool through `popen` and returns its stdout. Trailing line ends
// are trimmed so a single value compares equal to strings such as "1". Several statements in one
// call run in order.
std::string Sql(const fs::path& db, const std::string& statement)
{
    const std::string command = "sqlite3 " + ShellQuote(db.string()) + " " + ShellQuote(statement);
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// 301 single out in three turns: 180, 120 (+1 left over), 1.
const std::string kQuickGame = "dart T20\ndart T20\ndart T20\ncheckin\ndart T20\ndart T20\ndart LS1\ncheckin\n";

} // namespace

// Undo takes back one dart at a time: the dart that made the bust first,
// which makes the turn count again, then the dart before it.
TEST(CliRobustness, UndoOfABustNotCheckedInLeavesAnEmptyCountingTurn)
{
    const CliResult r = RunCli({"play", "--game", "ThreeO1DOut", "--players", "Ann"},
                               "dart T20\ndart T20\ndart T20\ncheckin\ndart T20\ndart T20\nundo\nundo\ncheckin\n");
    ASSERT_EQ(r.lines.size(), 9u);
    const auto bust = r.Json(5);
    EXPECT_EQ(bust["turn"]["counts"], false); // 1 left cannot be finished
    const auto oneDart = r.Json(6);
    EXPECT_EQ(oneDart["turn"]["hits"][0], "T20");
    EXPECT_EQ(oneDart["turn"]["hits"][1], "");
    EXPECT_EQ(oneDart["turn"]["counts"], true);
    const auto undone = r.Json(7);
    EXPECT_EQ(undone["round"], 2);
    // 301 − 180 = 121, because undo never reaches back into a turn that was checked in.
    EXPECT_EQ(undone["players"][0]["points"], 121); // the turn checked in stays
    EXPECT_EQ(undone["turn"]["hits"][0], "");
    EXPECT_EQ(undone["turn"]["counts"], true);
    EXPECT_EQ(undone["canCheckin"], false);
    const auto refused = r.Json(8);
    EXPECT_TRUE(refused.contains("error"));
    EXPECT_EQ(refused["round"], 2);
    // Only the checked-in turn's three darts are counted.
    EXPECT_EQ(refused["players"][0]["throws"], 3);
    // This run exits with status 1, and its last command was refused.
    EXPECT_EQ(r.status, 1);
}

TEST(CliRobustness, InvalidUtf8NeverEndsTheSessionNorLeavesARow)
{
    const auto dir = DataFolder("utf8");
    const CliResult r = RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"},
                               "dart T20\ndart \xff\xfe\ndart T20\n\xc3\x28 state\ndart T20\ncheckin\n"
                               "dart T20\ndart T20\ndart LS1\ncheckin\n");
    // There are ten commands and ten JSON lines. The two lines that are not valid UTF-8 are
    // answered with errors rather than ending the session.
    ASSERT_EQ(r.lines.size(), 10u) << r.errors;
    for (std::size_t i = 0; i < r.lines.size(); ++i)
        EXPECT_NO_THROW(r.Json(i)) << i;
    EXPECT_TRUE(r.Json(1).contains("error"));
    EXPECT_NE(r.Last()["message"].get<std::string>(), "");
    // The game still ends with 180 + 121, and exactly one game row is written.
    EXPECT_EQ(Sql(dir / "dart.mdb", "SELECT count(*) FROM game"), "1");

    // A nickname in Latin-1: refused before anything is stored.
    const auto latin = DataFolder("latin1");
    const CliResult bad =
        RunCli({"play", "--game", "1", "--players", "J\xf6rg", "--data-dir", latin.string(), "--record"}, kQuickGame);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.lines.empty());
    EXPECT_NE(bad.errors.find("UTF-8"), std::string::npos) << bad.errors;
    // Passes if there is no database file, or if it holds no players.
    EXPECT_FALSE(fs::exists(latin / "dart.mdb") && Sql(latin / "dart.mdb", "SELECT count(*) FROM player") != "0");
}

TEST(CliRobustness, ADatabaseThatCannotBeWrittenIsSaidBeforeTheGame)
{
    const auto dir = DataFolder("unwritable");
    ASSERT_EQ(RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"}, kQuickGame)
                  .status,
              0);
    // Another program is writing: the file can be read, not written.
    SQLite::Database other((dir / "dart.mdb").string(), SQLite::OPEN_READWRITE);
    // `BEGIN IMMEDIATE` takes the write lock, and the UPDATE changes nothing but keeps the
    // transaction open. The CLI can still read the file but cannot write it, and must say so
    // before printing any game line.
    other.exec("BEGIN IMMEDIATE");
    other.exec("UPDATE version SET databaseversion = databaseversion");
    const CliResult r =
        RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"}, kQuickGame);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.lines.empty()) << "the game was played first";
    EXPECT_NE(r.errors.find("cannot record"), std::string::npos) << r.errors;
    // Releases the lock before `other` is destroyed at the end of the scope.
    other.exec("ROLLBACK");
}

TEST(CliRobustness, UndoTakesBackTheDoubleAttemptsOfItsTurn)
{
    const auto dir = DataFolder("doubles");
    const CliResult r = RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"},
                               "aim D20\naim D20\naim D20\ndart D20\ndart D20\ndart D20\ncheckin\nundo\n" + kQuickGame);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.Json(6)["players"][0]["doubleThrows"], 3);
    EXPECT_EQ(r.Json(7)["players"][0]["doubleThrows"], 0);
    // The undone attempts are not counted again when the game is stored.
    EXPECT_EQ(Sql(dir / "dart.mdb", "SELECT throwsatdouble || '/' || hitsatdouble FROM doublerate"), "0/0");
}

TEST(CliRobustness, OptionsTheGameFixesAndTwiceNamedPlayersAreRefused)
{
    // `ThreeO1SOut` fixes its start value and game 3 fixes `DoubleOut`, so these options are
    // refused. The last case expects names to be compared after trimming the spaces around them.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"play", "--game", "ThreeO1SOut", "--players", "Ann", "--set", "StartValue=101"},
             {"play", "--game", "3", "--players", "Ann", "--set", "DoubleOut=0"},
             {"play", "--game", "1", "--players", "Ann,Ann"},
             {"play", "--game", "1", "--players", "Ann, Bob ,Ann"},
         }) {
        const CliResult r = RunCli(args, kQuickGame);
        // Shows the game and, when there is one, the `--set` value that was expected to be
        // refused.
        EXPECT_EQ(r.status, 2) << args[4] << " " << (args.size() > 6 ? args[6] : "");
        EXPECT_TRUE(r.lines.empty());
        EXPECT_FALSE(r.errors.empty());
    }
    // Options the game leaves to the player still apply.
    const CliResult r =
        RunCli({"play", "--game", "3", "--players", "Ann", "--set", "DoubleIn=1", "--set", "StartValue=301"},
               "dart T20\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    // Game 3 with `DoubleIn` set: the test expects the T20 to show as "0".
    EXPECT_EQ(r.Last()["turn"]["hits"][0], "0");
}

TEST(CliRobustness, OversizedInputIsRefusedAndNotEchoed)
{
    // A 200,000-character line gets one error line, and the following dart is still played.
    const std::string huge(200000, 'x');
    const CliResult r = RunCli({"play", "--game", "1", "--players", "Ann"}, "dart " + huge + "\ndart T20\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.Json(0)["error"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_EQ(r.Json(1)["turn"]["hits"][0], "T20");
    // Stderr stays under 1000 bytes, so the long line was not written back.
    EXPECT_LT(r.errors.size(), 1000u);

    // The large `--games` value is refused with status 2 before anything is printed.
    const CliResult games = RunCli({"simulate", "--average", "60", "--games", "999999999"});
    EXPECT_EQ(games.status, 2);
    EXPECT_TRUE(games.lines.empty());
}

TEST(CliRobustness, StatsOverEveryGameTypeGiveTheFiguresOfAllTypes)
{
    const auto dir = DataFolder("alltypes");
    ASSERT_EQ(RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"}, kQuickGame)
                  .status,
              0);
    // 501 in three turns: 180, 180, 141.
    ASSERT_EQ(RunCli({"play", "--game", "2", "--players", "Ann", "--data-dir", dir.string(), "--record"},
                     "dart T20\ndart T20\ndart T20\ncheckin\ndart T20\ndart T20\ndart T20\ncheckin\n"
                     "dart T20\ndart T19\ndart D12\ncheckin\n")
                  .status,
              0);
    const CliResult all = RunCli({"stats", "--data-dir", dir.string(), "--player", "Ann"});
    ASSERT_EQ(all.status, 0) << all.errors;
    const auto a = all.Last();
    EXPECT_EQ(a["games"], 2);
    // 6 darts in the 301 plus 9 in the 501.
    EXPECT_EQ(a["darts"], 15);
    EXPECT_EQ(a["bestThrow"], 180);
    EXPECT_EQ(a["bestCheckout"], 141);
    EXPECT_EQ(a["bestGameScore"], 501);
    EXPECT_EQ(a["bestRound"], 2);
    // Points scored in both games over all 15 darts, times 3 for a per-turn average.
    EXPECT_NEAR(a["average"].get<double>(), (301.0 + 501.0) / 15 * 3, 1e-6);
    EXPECT_NEAR(a["ppd"].get<double>(), (301.0 + 501.0) / 15, 1e-6);
}

TEST(CliRobustness, StatsNeverWriteTheDatabase)
{
    const auto dir = DataFolder("readonly");
    ASSERT_EQ(RunCli({"play", "--game", "1", "--players", "Ann", "--data-dir", dir.string(), "--record"}, kQuickGame)
                  .status,
              0);
    // An older file: stats read it without upgrading it or copying it.
    Sql(dir / "dart.mdb", "UPDATE version SET databaseversion = 8; DELETE FROM gametypes WHERE gametypesid = "
                          "'constlasvegas'; DROP INDEX idx_throw_playerid;");
    const CliResult r = RunCli({"stats", "--data-dir", dir.string(), "--player", "Ann", "--type", "const301sout"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.Last()["games"], 1);
    EXPECT_EQ(Sql(dir / "dart.mdb", "SELECT databaseversion FROM version"), "8");
    EXPECT_EQ(Sql(dir / "dart.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'idx_throw_playerid'"), "0");
    EXPECT_FALSE(fs::exists(dir / "dart.mdb.bak-v8"));

    // A newer file is refused, untouched.
    Sql(dir / "dart.mdb", "UPDATE version SET databaseversion = 99");
    const CliResult newer = RunCli({"stats", "--data-dir", dir.string(), "--player", "Ann"});
    EXPECT_NE(newer.status, 0);
    EXPECT_NE(newer.errors.find("newer"), std::string::npos) << newer.errors;
    EXPECT_EQ(Sql(dir / "dart.mdb", "SELECT databaseversion FROM version"), "99");
}
