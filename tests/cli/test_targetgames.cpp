// Plays target games through ochebox-cli as a user would: a script of commands on
// standard input, one JSON state per line on standard output.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CliRun {
    std::vector<Json> states;
    int status = -1;
};

// Runs "ochebox-cli play" with the arguments and the script; the arguments are
// fixed texts of the tests, the script goes through a file.
CliRun Play(const fs::path& dir, const std::string& arguments, const std::string& script)
{
    const fs::path input = dir / "script.txt";
    std::ofstream(input) << script;
    const std::string command = std::string("\"") + OCHEBOX_CLI + "\" play " + arguments + " < \"" + input.string()
        + "\" 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        run.states.push_back(Json::parse(line));
        line.clear();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class TargetGamesCli : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(OCHEBOX_TEST_TMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(TargetGamesCli, GamesPlayToTheirEndByNumberAndByName)
{
    std::ofstream(dir / "Ochebox.ini") << "[tamrin]\n8=T20=1\n";
    std::ofstream(dir / "SETTINGS.ini") << "[Pair]\ndef='T20=1,T19=1'\nrounds=1\n";
    const std::string data = " --data-dir \"" + dir.string() + "\"";
    struct Case {
        std::string arguments;
        std::string script;
        std::string message;
        std::function<void(const Json& last)> check;
    };
    const Case cases[] = {
        // Bob's 27: five missed rounds cost 2 + 4 + 6 + 8 + 10.
        {"--game 33 --players Ann", Repeat("dart 0\ndart 0\ndart 0\ncheckin\n", 5), "Practice over  with -3 points.",
         [](const Json& last) {
             EXPECT_EQ(last["players"][0]["points"], -3);
             EXPECT_EQ(last["players"][0]["left"], 16);
         }},
        {"--game Bobs27 --players Ann", Repeat("dart 0\ndart 0\ndart 0\ncheckin\n", 5),
         "Practice over  with -3 points.", {}},
        // Round the board doubles: D1 to D18 in six turns, D19 and D20 end it.
        {"--game 11 --players Ann",
         "dart D1\ndart D2\ndart D3\ncheckin\ndart D4\ndart D5\ndart D6\ncheckin\ndart D7\ndart D8\ndart D9\n"
         "checkin\ndart D10\ndart D11\ndart D12\ncheckin\ndart D13\ndart D14\ndart D15\ncheckin\ndart D16\n"
         "dart D17\ndart D18\ncheckin\ndart D19\ndart D20\ncheckin\n",
         "Practice over  with 20 points.", [](const Json& last) { EXPECT_EQ(last["round"], 7); }},
        {"--game 20 --players Ann --set SegmentsRounds=1", "dart T20\ndart 0\ndart T20\ncheckin\n",
         "Practice over! with 2 hits out of 3 trys.", {}},
        {"--game 27 --players Ann --set StartStep=8" + data, "state\ndart T20\ncheckin\n", "Training beendet",
         [](const Json& last) { EXPECT_EQ(last["level"], 8); }},
        {"--game 28 --players Ann" + data, "dart T20\ndart T19\ncheckin\n", "Training zu Ende.",
         [](const Json& last) { EXPECT_EQ(last["players"][0]["left"], 0); }},
        {"--game SelfPractice --players Ann --set SegmentsRounds=1", "dart T20\ndart 0\ndart 0\ncheckin\n",
         "Training zu Ende", {}},
    };
    for (const auto& c : cases) {
        const CliRun run = Play(dir, c.arguments, c.script);
        ASSERT_EQ(run.status, 0) << c.arguments;
        ASSERT_FALSE(run.states.empty()) << c.arguments;
        const Json& last = run.states.back();
        EXPECT_EQ(last["message"], c.message) << c.arguments;
        if (!c.message.empty()) {
            EXPECT_TRUE(last["over"].get<bool>()) << c.arguments;
        }
        if (c.check)
            c.check(last);
    }
}

TEST_F(TargetGamesCli, SuggestionLevelAndRefusals)
{
    const CliRun run = Play(dir, "--game RoundtheBoards --players Ann", "dart LS1\ndart T2\ndart 0\ncheckin\ndart LS3\n");
    ASSERT_EQ(run.states.size(), 5u);
    EXPECT_EQ(run.states[0]["suggestion"], Json::parse(R"(["","LS2","LS3"])"));
    EXPECT_EQ(run.states[3]["suggestion"], Json::parse(R"(["LS3","LS4","LS5"])"));
    EXPECT_EQ(run.states[3]["players"][0]["points"], 2);
    EXPECT_TRUE(run.states[3]["players"][0]["left"].is_null());
    EXPECT_TRUE(run.states[3]["level"].is_null());

    // A dart after the end of a game is refused with a message and status 1.
    const CliRun over = Play(dir, "--game 9 --players Ann,Bob", "dart SS1\ndart D2\ndart T3\ncheckin\ndart LS4\n");
    ASSERT_EQ(over.states.size(), 5u);
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.states[3]["message"], "Game over. The Winner is: Ann with 21 points.");
    EXPECT_EQ(over.states[4]["error"], "the game is over");

    // An option the game does not have is a usage error.
    EXPECT_EQ(Play(dir, "--game Shanghai --players Ann --set CloseAll=1", "state\n").status, 2);
}
