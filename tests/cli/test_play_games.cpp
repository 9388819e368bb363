/*
 * Plays whole games of the catalogue's other games through ochebox-cli play and checks the last
 * state line. Turn builds three darts plus checkin, Join chains turns into one script, and Play
 * feeds the script to the CLI and parses every output line as JSON. Because each command yields
 * one line, the count of states equals the count of commands, and indices into the states follow
 * the script. Checkout tests write their own checkout.ini into a folder under the temporary root
 * and pass it with --data-dir.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using Args = std::vector<std::string>;

// Shared temporary root; each test writes into a subfolder of its own.
const std::filesystem::path kTmp = OCHEBOX_TEST_TMP;

// Runs ochebox-cli play with the commands as standard input; returns one JSON
// object per output line.
std::vector<Json> Play(Args args, const std::vector<std::string>& commands)
{
    // args is a copy, so "play" can be put first without touching the caller's vector.
    args.insert(args.begin(), "play");
    std::string input;
    for (const auto& line : commands)
        input += line + "\n";
    const CliResult result = RunCli(args, input);
    std::vector<Json> states;
    for (std::size_t i = 0; i < result.lines.size(); ++i)
        states.push_back(result.Json(i));
    return states;
}

// Four commands, and so four state lines, for a three-dart turn.
std::vector<std::string> Turn(std::initializer_list<const char*> darts)
{
    std::vector<std::string> lines;
    for (const char* dart : darts)
        lines.push_back(std::string("dart ") + dart);
    lines.push_back("checkin");
    return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(CliPlay, CricketByNumberToTheEnd)
{
    // Five turns, twenty lines. Ann closes 20, 19 and 18, then 17, 16, 15, then the bull with D25
    // and SS25; her T19 in round 3 scores 3 * 19 = 57 because Bob has not closed 19.
    const auto states = Play({"--game", "5", "--players", "Ann,Bob"},
                             Join({Turn({"T20", "T19", "T18"}), Turn({"T20", "0", "0"}),
                                   Turn({"T17", "T16", "T15"}), Turn({"0", "0", "0"}),
                                   Turn({"D25", "T19", "SS25"})}));
    ASSERT_EQ(states.size(), 20u);
    const Json& last = states.back();
    EXPECT_TRUE(last["over"]);
    EXPECT_EQ(last["leader"], 0);
    EXPECT_EQ(last["players"][0]["points"], 57);
    EXPECT_EQ(last["message"], "Game over. The Winner is: Ann after 3 rounds");
    EXPECT_FALSE(last.contains("error"));
    EXPECT_GT(last["players"][0]["mpr"].get<double>(), 0.0);
}

TEST(CliPlay, CutThroatShowsTheDeductionDuringTheTurnAndUndoTakesItBack)
{
    const auto states = Play({"--game", "7", "--players", "Ann,Bob"},
                             Join({Turn({"T20", "0", "0"}), Turn({"0", "0", "0"}), Turn({"D20", "0", "0"}),
                                   {"undo", "undo"}}));
    ASSERT_EQ(states.size(), 14u);
    EXPECT_EQ(states[8]["players"][1]["tmpPoints"], -40);
    EXPECT_EQ(states[8]["players"][1]["points"], 0);
    EXPECT_EQ(states[11]["players"][1]["points"], -40);
    // Ann's turn goes with what it put on Bob, then Bob's turn.
    EXPECT_FALSE(states[12].contains("error"));
    EXPECT_EQ(states[12]["current"], 0);
    EXPECT_EQ(states[12]["players"][1]["points"], 0);
    EXPECT_EQ(states[12]["players"][1]["tmpPoints"], 0);
    EXPECT_EQ(states[12]["players"][0]["turns"], 1);
    EXPECT_EQ(states[13]["current"], 1);
    EXPECT_EQ(states[13]["players"][1]["turns"], 0);
}

TEST(CliPlay, EveryOtherGameByClassNameToTheEnd)
{
    const auto dataDir = kTmp / "data";
    std::filesystem::create_directories(dataDir);
    // Route table for the checkout training: 161 as T20 T17 D25.
    std::ofstream(dataDir / "checkout.ini", std::ios::trunc) << "[DO3]\n161=T20,T17,D25\n";

    std::vector<std::string> highscore;
    // Seven turns of one T20 make 7 * 60 = 420 points.
    for (int round = 0; round < 7; ++round)
        highscore = Join({highscore, Turn({"T20", "0", "0"})});
    struct Case {
        Args args;
        std::vector<std::string> commands;
        std::string message;
    };
    const Case cases[] = {
        {{"--game", "CricketGameMaster", "--players", "Ann"},
         Join({Turn({"T15", "T16", "T17"}), Turn({"T18", "T19", "T20"}), {"dart D25", "dart SS25", "checkin"}}),
         "Practice over after 3 rounds"},
        {{"--game", "16", "--players", "Ann"},
         Join({Turn({"T15", "T16", "T17"}), Turn({"T18", "T19", "T20"}), {"dart D25", "dart SS25", "checkin"}}),
         "Practice over after 3 rounds"},
        {{"--game", "Elimination", "--players", "Ann", "--set", "DoubleOut=1"},
         Join({Turn({"T20", "T20", "T20"}), Turn({"T20", "T19", "LS1"}), {"dart LS1", "dart D1", "checkin"}}),
         "Game over after 3 rounds"},
        {{"--game", "30", "--players", "Ann,Bob"},
         Join({Turn({"T20", "T20", "T20"}), Turn({"0", "0", "0"}), {"dart T20", "dart T20", "dart LS1", "checkin"}}),
         "Game over. The Winner is: Ann after 2 rounds"},
        {{"--game", "Highscore", "--players", "Ann"}, highscore, "Game over. mit 420 Punkten"},
        {{"--game", "31", "--players", "Ann"}, highscore, "Game over. mit 420 Punkten"},
        {{"--game", "CheckoutgamePractice", "--players", "Ann", "--set", "StartValue=150", "--set", "Upvalue=11",
          "--data-dir", dataDir.string()},
         Join({{"dart T20", "dart T20", "dart D15", "checkin"}, Turn({"T20", "T17", "D25"})}), "Training beendet."},
        {{"--game", "26", "--players", "Ann", "--set", "StartValue=161"}, Turn({"T20", "T17", "D25"}), "Training beendet."},
    };
    for (const auto& c : cases) {
        const auto states = Play(c.args, c.commands);
        // One state line per command; no command may be refused.
        ASSERT_EQ(states.size(), c.commands.size()) << c.args[1];
        for (const auto& state : states)
            EXPECT_FALSE(state.contains("error")) << c.args[1] << ": " << state.dump();
        EXPECT_TRUE(states.back()["over"]) << c.args[1];
        EXPECT_EQ(states.back()["message"], c.message) << c.args[1];
    }
}

// The checkout training reads its routes from this folder: 61 is shown as T15 D8 before the first
// dart; after checking out, the next target is 72 with its own route T20 D6, and the game goes on.
TEST(CliPlay, CheckoutGameShowsTheRouteOfTheCurrentCheckout)
{
    const auto dataDir = kTmp / "route";
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "checkout.ini", std::ios::trunc) << "[DO3]\n61=T15,D8\n72=T20,D6\n";
    const auto states =
        Play({"--game", "CheckoutgamePractice", "--players", "Ann", "--data-dir", dataDir.string()},
             {"state", "dart T15", "dart D8", "checkin"});
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["checkout"], Json::array({"T15", "D8", ""}));
    EXPECT_EQ(states[2]["canCheckin"], true);
    EXPECT_EQ(states[3]["players"][0]["points"], 72);
    EXPECT_EQ(states[3]["checkout"], Json::array({"T20", "D6", ""}));
    EXPECT_FALSE(states[3]["over"]);
}
