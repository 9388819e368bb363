/*
 * Drives ochebox-cli play through RunCli with a script on standard input and checks the JSON state
 * lines it prints, one per command. The tests cover countdown scoring with bust, undo and checkout
 * advice, double-in and Las Vegas openings, refusal of malformed lines and options, the seeded
 * computer opponent, catalogue start scores and handicaps. States are read by index, so the order
 * and number of commands in each script fix which line holds which state; adding a command to a
 * script shifts every later index.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

TEST(CliPlay, AWholeDoubleOutGameWithBustUndoAndCheckoutAdvice)
{
    // Ann 501 -> 141 after two 180s; Bob scores little. Ann busts, takes a turn
    // back, and finishes 141 with T20, T19, D12.
    const std::string script = "dart T20\ndart T20\ndart T20\ncheckin\n"
                               "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                               "dart T20\ndart T20\ndart T20\ncheckin\n"
                               "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                               "state\n"
                               "dart T20\ndart T20\ndart T20\ncheckin\n" // 180 from 141: bust
                               "dart LS1\ndart LS1\ndart LS1\ncheckin\n"
                               "undo\nundo\n"
                               "dart T20\ndart T19\nstate\ndart D12\ncheckin\n";
    // 16 darts and checkins, one state, eight more, two undos and the last five commands: 32
    // lines.
    const CliResult r = RunCli({"play", "--game", "FifeO1DOut", "--players", "Ann,Bob"}, script);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 32u);

    const auto at141 = r.Json(16);
    EXPECT_EQ(at141["players"][0]["points"], 141);
    EXPECT_EQ(at141["current"], 0);
    EXPECT_EQ(at141["round"], 3);
    EXPECT_EQ(at141["checkout"], (nlohmann::json{"T20", "T19", "D12"}));

    const auto busted = r.Json(19);
    EXPECT_FALSE(busted["turn"]["counts"].get<bool>());
    EXPECT_TRUE(busted["canCheckin"].get<bool>());

    const auto afterUndo = r.Json(26);
    EXPECT_EQ(afterUndo["current"], 0);
    EXPECT_EQ(afterUndo["players"][0]["points"], 141);
    EXPECT_EQ(afterUndo["players"][0]["turns"], 2);

    const auto beforeFinish = r.Json(29);
    EXPECT_EQ(beforeFinish["checkout"], (nlohmann::json{"", "", "D12"}));

    const auto end = r.Last();
    EXPECT_TRUE(end["over"].get<bool>());
    EXPECT_EQ(end["players"][0]["points"], 0);
    EXPECT_EQ(end["message"], "Game over. The Winner is: Ann after 3 rounds");
    // 501 points in 9 darts, times 3 for a three-dart average: 167.
    EXPECT_DOUBLE_EQ(end["players"][0]["average"].get<double>(), 501.0 / 9 * 3);
}

TEST(CliPlay, DoubleInAndLasVegasRules)
{
    // With double-in, the T20 before D10 scores nothing; the second T20 counts once D10 has
    // opened.
    const CliResult in = RunCli({"play", "--game", "FifeO1DOut", "--players", "Ann", "--set", "DoubleIn=1"},
                                "dart T20\ndart D10\ndart T20\nstate\n");
    ASSERT_EQ(in.status, 0) << in.errors;
    EXPECT_EQ(in.Last()["turn"]["hits"], (nlohmann::json{"0", "D10", "T20"}));
    // The dart before the opening double is a miss, and says what it hit.
    EXPECT_EQ(in.Last()["turn"]["uncounted"], (nlohmann::json{"T20", "", ""}));
    EXPECT_TRUE(in.Last()["players"][0]["opened"].get<bool>());

    const CliResult vegas = RunCli({"play", "--game", "Lasvegas", "--players", "Ann", "--set",
                                    "FixedDoubleInBaseValue=25", "--set", "FixedDoubleOutBaseValue=16"},
                                   "dart D20\ndart D25\n");
    ASSERT_EQ(vegas.status, 0) << vegas.errors;
    // With the double-in base fixed at 25, D20 does not open; D25 does and counts 50.
    EXPECT_EQ(vegas.Last()["turn"]["hits"], (nlohmann::json{"0", "D25", ""}));
    EXPECT_EQ(vegas.Last()["turn"]["value"], 50);
}

TEST(CliPlay, MalformedLinesAreAnsweredAndChangeNothing)
{
    const std::string script = "dart T20\n"
                               "dart X9\n"       // unknown code
                               "dart T20 5\n"    // position needs X and Y
                               "checkin\n"       // not allowed yet
                               "fly away\n"      // unknown command
                               "dart T20\ndart T20\n"
                               "dart T20\n"      // a fourth dart
                               "state\n";
    // Nine commands, nine lines; the status is non-zero because some lines were refused.
    const CliResult r = RunCli({"play", "--game", "4", "--players", "Ann,Bob"}, script);
    EXPECT_NE(r.status, 0);
    ASSERT_EQ(r.lines.size(), 9u);
    // Each refused line must carry an error and leave the turn exactly as the line before it.
    for (int i : {1, 2, 3, 4, 7}) {
        EXPECT_TRUE(r.Json(i).contains("error")) << i;
        EXPECT_EQ(r.Json(i)["turn"], r.Json(i - 1)["turn"]) << i;
    }
    // The three T20s made 180; the fourth dart was refused.
    EXPECT_EQ(r.Last()["turn"]["value"], 180);
    // Refusals are written to standard error as well as in the state line.
    EXPECT_NE(r.errors.find("\"X9\" is no field of the board"), std::string::npos) << r.errors;
}

TEST(CliPlay, DartsInThePlayersWordsAsTheEntryLineTakesThem)
{
    // 501: 20 + bull + miss, then 60 + 25 + 16, aims in words too; each refusal
    // carries the reader's own text and changes nothing.
    const std::string script = "aim t20\ndart 20\naim BULL\ndart bull\ndart m\ncheckin\n"
                               "dart t20\ndart 25\ndart S16\ncheckin\n"
                               "dart t21\ndart bulls\ndart t20t20t20\nstate\n";
    const CliResult r = RunCli({"play", "--game", "FifeO1DOut", "--players", "Ann"}, script);
    ASSERT_EQ(r.lines.size(), 14u) << r.errors;
    const auto first = r.Json(4);
    EXPECT_EQ(first["turn"]["hits"], (nlohmann::json{"LS20", "D25", "0"}));
    EXPECT_EQ(first["turn"]["aims"], (nlohmann::json{"T20", "D25", ""}));
    EXPECT_EQ(r.Json(5)["players"][0]["points"], 501 - 70);
    EXPECT_EQ(r.Json(8)["turn"]["hits"], (nlohmann::json{"T20", "SS25", "LS16"}));
    EXPECT_EQ(r.Json(9)["players"][0]["points"], 501 - 70 - 101);
    for (int i : {10, 11, 12}) {
        EXPECT_TRUE(r.Json(i).contains("error")) << i;
        EXPECT_EQ(r.Json(i)["turn"], r.Json(9)["turn"]) << i;
    }
    EXPECT_EQ(r.Json(10)["error"], "\"t21\": a field's number is 1 to 20, or 25 for the bull");
    EXPECT_EQ(r.Json(11)["error"], "\"bulls\" is no field of the board (t20, d16, 20, 25, bull, m)");
    EXPECT_EQ(r.Json(12)["error"], "the field is longer than 8 characters");
}

TEST(CliPlay, BadCommandLinesFailWithAMessage)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case must exit non-zero with the fragment on standard error and print no state line;
    // --computer belongs to game 12 only, and --seed needs --computer and a non-negative value.
    const Case cases[] = {
        {{"play", "--game", "NoSuchGame", "--players", "Ann"}, "unknown game"},
        {{"play", "--game", "99", "--players", "Ann"}, "unknown game number"},
        {{"play", "--game", "4"}, "required"},
        {{"play", "--game", "4", "--players", "Ann", "--set", "Nonsense=1"}, "cannot set"},
        {{"play", "--game", "4", "--players", "Ann", "--set", "DoubleIn=maybe"}, "cannot set"},
        {{"play", "--game", "4", "--players", "Ann", "--computer", "60"}, "--computer plays game 12"},
        {{"play", "--game", "12", "--players", "Ann", "--computer", "0"}, "a whole number from 1 to 180"},
        {{"play", "--game", "12", "--players", "Ann", "--computer", "sixty"}, "a whole number from 1 to 180"},
        {{"play", "--game", "12", "--players", "Ann", "--seed", "5"}, "--seed takes"},
        {{"play", "--game", "12", "--players", "Ann", "--computer", "60", "--seed", "-1"}, "--seed takes"},
        {{"frobnicate"}, "unknown command"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_TRUE(r.lines.empty());
    }
}

// 501 against the computer: the computer answers every turn at once, its
// darts repeat with its seed, and a data folder whose calibration is damaged
// is said before the game.
TEST(CliPlay, TheComputerOpponentThrowsAfterEachTurnAndRepeatsWithItsSeed)
{
    // Fixed arguments so the two runs below can be compared line for line.
    const std::vector<std::string> args {"play", "--game", "12", "--players", "Ann", "--computer", "60", "--seed", "5"};
    const std::string script = "dart t20\ndart t20\ndart t20\ncheckin\ndart m\ndart m\ndart m\ncheckin\n";
    const CliResult first = RunCli(args, script);
    ASSERT_EQ(first.status, 0) << first.errors;
    // Eight commands, eight lines: the computer's turns add no lines of their own.
    ASSERT_EQ(first.lines.size(), 8u);
    const auto last = first.Last();
    EXPECT_EQ(last["players"][1]["nick"], "The Machine");
    // Ann played two turns and the computer answered each, so Ann is current again.
    EXPECT_EQ(last["players"][1]["turns"], 2);
    EXPECT_LT(last["players"][1]["points"].get<int>(), 501);
    EXPECT_EQ(last["current"], 0);
    EXPECT_FALSE(last["computerThrowing"].get<bool>());
    // Same seed and script, same output: the computer's darts repeat.
    EXPECT_EQ(RunCli(args, script).lines, first.lines);

    const auto damaged = std::filesystem::path(OCHEBOX_TEST_TMP) / "damaged-calibration";
    std::filesystem::create_directories(damaged);
    // The file has the section but no usable content; the run must stop with status 1 before
    // printing any state.
    std::ofstream(damaged / "ki.ini") << "[AvgListBig]\nnot a calibration\n";
    auto withData = args;
    withData.insert(withData.end(), {"--data-dir", damaged.string()});
    const CliResult refused = RunCli(withData, script);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("holds no calibration"), std::string::npos) << refused.errors;
    EXPECT_TRUE(refused.lines.empty());
}

TEST(CliPlay, CatalogueNumbersOfTheCountdownGames)
{
    struct Case {
        const char* number;
        int start;
    };
    // Catalogue number and the start score its state must show before the first dart.
    for (const Case& c : {Case{"1", 301}, Case{"2", 501}, Case{"3", 301}, Case{"4", 501}, Case{"13", 501},
                          Case{"25", 170}}) {
        const CliResult r = RunCli({"play", "--game", c.number, "--players", "Ann"}, "state\n");
        ASSERT_EQ(r.status, 0) << c.number << r.errors;
        EXPECT_EQ(r.Last()["players"][0]["points"], c.start) << c.number;
    }
}

// --handicap: start scores in a countdown game, free marks in cricket, and
// values the game cannot take refused before the game with exit code 2.
TEST(CliPlay, HandicapsAreGivenByNickname)
{
    // Nickname matching ignores case ("bob") and a space after the semicolon; Ann starts at 401
    // and has 401 - 180 = 221 left, while Cid, not named, keeps 501 and has a null handicap.
    const CliResult countdown
        = RunCli({ "play", "--game", "FifeO1DOut", "--players", "Ann,Bob,Cid", "--handicap", "Ann=401; bob=451" },
            "dart t20\ndart t20\ndart t20\ncheckin\n");
    ASSERT_EQ(countdown.status, 0) << countdown.errors;
    const auto players = countdown.Last()["players"];
    EXPECT_EQ(players[0]["points"], 221);
    EXPECT_EQ(players[0]["handicap"], nlohmann::json({ { "start", 401 } }));
    EXPECT_EQ(players[1]["points"], 451);
    EXPECT_EQ(players[2]["points"], 501);
    EXPECT_EQ(players[2]["handicap"], nullptr);

    // Bob's free marks close 20: Ann's second treble scores nothing, Bob's
    // single on 20 scores at once, and his marks per round are his own.
    const CliResult cricket
        = RunCli({ "play", "--game", "CricketGame", "--players", "Ann,Bob", "--handicap", "Bob=20:3,19:1" },
            "dart t20\ndart t20\ndart 0\ncheckin\ndart 20\ndart 0\ndart 0\ncheckin\n");
    ASSERT_EQ(cricket.status, 0) << cricket.errors;
    const auto last = cricket.Last()["players"];
    EXPECT_EQ(last[0]["points"], 0);
    // Bob's single 20 meets Ann's closed 20, so it scores nothing either.
    EXPECT_EQ(last[1]["points"], 0) << "Ann has closed 20";
    EXPECT_EQ(last[1]["handicap"], nlohmann::json::parse(R"({"freeMarks": {"20": 3, "19": 1}})"));
    // Bob's only mark is his single 20 in one round: 1.0; the free marks do not count.
    EXPECT_DOUBLE_EQ(last[1]["mpr"].get<double>(), 1.0);

    struct Case {
        const char* game;
        const char* handicap;
        const char* message;
    };
    // Every case is refused with status 2 before the game starts. Nicknames are compared without
    // case, so "Bob" and "BOB" count as a duplicate.
    const Case cases[] = {
        { "ThreeO1DOut", "Bob=1", "--handicap: Bob: a start score must be a whole number from 2 to 301, not 1" },
        { "ThreeO1DOut", "Bob=302", "a start score must be a whole number from 2 to 301, not 302" },
        { "ThreeO1DOut", "Bob=abc", "--handicap \"Bob=abc\": a start score is a whole number from 2 to 301" },
        { "ThreeO1DOut", "Zed=201", "--handicap names \"Zed\", who is not in --players" },
        { "ThreeO1DOut", "Bob=201;BOB=251", "--handicap gives \"Bob\" a handicap twice" },
        { "ThreeO1DOut", "Bob", "--handicap takes \"NICK=START;NICK=START\" (a start score), not \"Bob\"" },
        { "CricketGame", "Bob=20:4", "free marks are NUMBER:MARKS with NUMBER 15 to 20 and MARKS 1 to 3" },
        { "CricketGame", "Bob=25:1", "free marks are NUMBER:MARKS" },
        { "CricketGame", "Bob=20:3,20:1", "the number 20 has free marks twice" },
        { "Lasvegas", "Bob=201", "--handicap: this game takes no handicap" },
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli({ "play", "--game", c.game, "--players", "Ann,Bob", "--handicap", c.handicap });
        EXPECT_EQ(r.status, 2) << c.handicap;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_TRUE(r.lines.empty()) << c.handicap;
    }
}
