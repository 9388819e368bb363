// ochebox-cli end to end: games played with --record, then read back with stats.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Outcome of one CLI run. `status` is the process exit code, or -1 when `std::system` reports that
// the process did not exit normally.
struct Result {
    int status = 0;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for a POSIX shell. Each embedded quote closes the string, adds an
// escaped quote and reopens it, so `O'Neil` becomes `'O'\''Neil'`. The first test depends on this,
// since that player name goes straight into a shell command.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Reads the whole file at once by streaming its buffer into a string. `Run` uses it to collect
// what the CLI wrote to stdout and stderr.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliRecordTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the test and wiped first, so a database left by
    // an earlier run cannot inflate counts such as `games == 2`. `data` is only named here, not
    // created: `BadStatsRequestsAreRefused` needs it to be missing at the start.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(OCHEBOX_TEST_TMP) / info->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        data = folder / "data";
    }

    // `std::system` offers no pipes, so input, stdout and stderr go through three files in the
    // test folder, redirected by the shell. Every call overwrites the same files, so each result
    // is read back before the next run.
    Result Run(const std::string& arguments, const std::string& input = "")
    {
        const fs::path in = folder / "in.txt", out = folder / "out.txt", err = folder / "err.txt";
        std::ofstream(in) << input;
        const std::string command = Quote(OCHEBOX_CLI) + " " + arguments + " < " + Quote(in.string()) + " > "
            + Quote(out.string()) + " 2> " + Quote(err.string());
        const int raw = std::system(command.c_str());
        Result result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    // Always plays `ThreeO1SOut` with `--record` into the test's data folder. `players` is one
    // comma-separated, shell-quoted argument.
    Result Play(const std::string& players, const std::string& input)
    {
        return Run("play --game ThreeO1SOut --players " + Quote(players) + " --record --data-dir "
                       + Quote(data.string()),
                   input);
    }

    // `extra` is appended as it is, so it must begin with a space, as in " --type 1". The check is
    // EXPECT, not ASSERT, so the output is still parsed after a failure and stderr is printed with
    // it.
    nlohmann::json Stats(const std::string& player, const std::string& extra = "")
    {
        const Result result = Run("stats --data-dir " + Quote(data.string()) + " --player " + Quote(player) + extra);
        EXPECT_EQ(result.status, 0) << result.err;
        return nlohmann::json::parse(result.out);
    }

    fs::path folder;
    fs::path data;
};

// The last state line printed by play.
nlohmann::json LastState(const std::string& out)
{
    // Blank lines are skipped so that a trailing newline does not leave an empty string to parse.
    std::stringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty())
            last = line;
    return nlohmann::json::parse(last);
}

} // namespace

TEST_F(CliRecordTest, RecordedGamesGiveTheirStatistics)
{
    // O'Neil wins in two turns: 180, then 121 with T20 T11 D14, every dart aimed.
    const std::string won = "aim T20\ndart T20\naim T20\ndart T20\naim T20\ndart T20\ncheckin\n"
                            "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                            "aim T20\ndart T20\naim T11\ndart T11\naim D14\ndart D14\ncheckin\n";
    Result game = Play("O'Neil,Bob", won);
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_TRUE(LastState(game.out)["over"].get<bool>());

    // The same players again (not created twice); Bob wins this one.
    const std::string lost = "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                             "dart T20\ndart T20\ndart T20\ncheckin\n"
                             "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                             "dart T20\ndart T11\ndart D14\ncheckin\n";
    game = Play("O'Neil,Bob", lost);
    ASSERT_EQ(game.status, 0) << game.err;
    // An unfinished game is not recorded.
    game = Play("O'Neil,Bob", "dart T20\ndart T20\ndart T20\ncheckin\n");
    ASSERT_EQ(game.status, 0) << game.err;

    // O'Neil's darts are 6 in the won game plus 6 in the lost one. The third game never finished,
    // so it adds nothing to these figures.
    const auto stats = Stats("O'Neil", " --type const301sout");
    EXPECT_EQ(stats["games"], 2);
    EXPECT_EQ(stats["won"], 1);
    EXPECT_EQ(stats["wonWeighted"], 1);
    EXPECT_EQ(stats["darts"], 12);
    // 307 is the 301 of the won game plus six single 1s in the lost game. It is divided by 4 turns
    // for the average and by 12 darts for points per dart.
    EXPECT_NEAR(stats["average"].get<double>(), 307.0 / 4, 1e-9);
    EXPECT_NEAR(stats["ppd"].get<double>(), 307.0 / 12, 1e-9);
    EXPECT_EQ(stats["mpr"], 0.0);
    EXPECT_EQ(stats["bestThrow"], 180);
    EXPECT_EQ(stats["bestCheckout"], 121);
    EXPECT_EQ(stats["bestGameScore"], 301);
    EXPECT_EQ(stats["highscore"], 301 - 6); // points still to go in the lost game
    // The won game ended in its second round after 6 darts.
    EXPECT_EQ(stats["bestRound"], 2);
    EXPECT_EQ(stats["bestDartcount"], 6);
    EXPECT_EQ(stats["hits"], 6);
    EXPECT_EQ(stats["doubleThrows"], 2); // the double-rate row plus the dart aimed at D14
    EXPECT_EQ(stats["doubleHits"], 2);
    EXPECT_EQ(stats["turns"], 4);
    // 121 falls in `band100` and 180 in `band160`, while `band140` stays 0, so the test expects
    // each throw to be counted in a single band.
    EXPECT_EQ(stats["band100"], 1);
    EXPECT_EQ(stats["band140"], 0);
    EXPECT_EQ(stats["band160"], 1);
    EXPECT_TRUE(stats["lastGame"].is_number());

    // A selector index names the same type; a period before the games finds none.
    EXPECT_EQ(Stats("O'Neil", " --type 1"), stats);
    const auto before = Stats("O'Neil", " --type 1 --to 1000");
    EXPECT_EQ(before["games"], 0);
    EXPECT_EQ(before["lastGame"], stats["lastGame"]); // the last game has no period
    // Without `--type` every game type is read; only 301 games exist, so the figures match.
    const auto all = Stats("O'Neil");
    EXPECT_EQ(all["games"], 2);
    EXPECT_EQ(all["darts"], 12);

    // Bob lost the first game and won the second. Two games for him also shows the players were
    // reused rather than stored again.
    const auto bob = Stats("Bob", " --type const301sout");
    EXPECT_EQ(bob["won"], 1);
    EXPECT_EQ(bob["games"], 2);
}

TEST_F(CliRecordTest, BadStatsRequestsAreRefused)
{
    // `SetUp` never creates the data folder, so `stats` must fail and must not create `dart.mdb`
    // while looking.
    Result missing = Run("stats --data-dir " + Quote(data.string()) + " --player Ann");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("no database"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(data / "dart.mdb"));

    // A single dart never finishes the game, but the run creates the database with Ann in it. That
    // lets the cases below get past the "no database" error to the player and option checks.
    ASSERT_EQ(Play("Ann", "dart T20\n").status, 0);
    // Every case must exit with status 2, name the problem on stderr and print nothing to stdout.
    // The empty arguments leave out `--player`.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {" --player Nobody", "no stored player"},
        {" --player Ann --type 36", "no selector index"},
        {" --player Ann --from yesterday", "--from"},
        {"", "required"},
    };
    for (const auto& c : cases) {
        const Result result = Run("stats --data-dir " + Quote(data.string()) + c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // `--record` with no `--data-dir` is refused.
    EXPECT_NE(Run("play --game ThreeO1SOut --players Ann --record").status, 0); // no data folder
}

// Each cricket game is read by its own type (number or constant) and the four
// together as "allcricket". Game 5 + k is won after k extra turns of misses,
// so each type has its own dart count.
TEST_F(CliRecordTest, EachCricketGameHasItsOwnStatistics)
{
    // One turn of three misses. Appending it twice gives each player one wasted turn.
    const std::string misses = "dart 0\ndart 0\ndart 0\ncheckin\n";
    for (int k = 0; k < 4; ++k) {
        std::string script;
        // Ann throws 3, 3 and 2 darts to win, plus 3 for each extra turn of misses. That gives 8,
        // 11, 14 and 17 darts for games 5 to 8, and 50 in all.
        for (int i = 0; i < k; ++i)
            script += misses + misses;
        script += "dart T20\ndart T19\ndart T18\ncheckin\n" + misses + "dart T17\ndart T16\ndart T15\ncheckin\n"
            + misses + "dart D25\ndart SS25\ncheckin\n";
        const Result game = Run("play --game " + std::to_string(5 + k) + " --players Ann,Bob --record --data-dir "
                                    + Quote(data.string()),
                                script);
        ASSERT_EQ(game.status, 0) << game.err;
        ASSERT_TRUE(LastState(game.out)["over"].get<bool>()) << k;
    }
    // Types are named by index or by constant. "allcricket" and "35" both cover all four games and
    // their 50 darts.
    const std::pair<const char*, int> cases[] = {
        {"5", 8},
        {"constcricketmaster", 11},
        {"7", 14},
        {"constcricketmaster_cutthroat", 17},
        {"allcricket", 50},
        {"35", 50},
    };
    for (const auto& [type, darts] : cases) {
        const auto stats = Stats("Ann", std::string(" --type ") + type);
        EXPECT_EQ(stats["darts"], darts) << type;
        EXPECT_EQ(stats["games"], std::string(type) == "allcricket" || std::string(type) == "35" ? 4 : 1) << type;
    }
}
