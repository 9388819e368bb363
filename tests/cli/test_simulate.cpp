#include "clirunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(CliSimulate, CalibratedGameAndMeanOfManyGames)
{
    const CliResult one = RunCli({ "simulate", "--average", "60" });
    ASSERT_EQ(one.status, 0) << one.errors;
    const auto game = one.Last();
    EXPECT_EQ(game.size(), 3u);
    EXPECT_GT(game["scatter"].get<double>(), 1.0);
    EXPECT_EQ(game["tried"], 1);
    EXPECT_GT(game["average"].get<double>(), 0.0);

    const CliResult many = RunCli({ "simulate", "--average", "60", "--games", "2000" });
    ASSERT_EQ(many.status, 0) << many.errors;
    const auto mean = many.Last();
    EXPECT_EQ(mean["scatter"], game["scatter"]);
    EXPECT_EQ(mean["games"], 2000);
    EXPECT_NEAR(mean["mean"].get<double>(), 60.0, 2.0);
}

TEST(CliSimulate, ExactModeKeepsTheBandOrFails)
{
    const CliResult r = RunCli({ "simulate", "--average", "80", "--exact", "--up", "5", "--down", "5" });
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto out = r.Last();
    EXPECT_GE(out["average"].get<double>(), 75.0);
    EXPECT_LE(out["average"].get<double>(), 85.0);
    EXPECT_GE(out["tried"].get<int>(), 1);

    // 501 over a whole number of turns is never exactly 110.
    const CliResult none = RunCli({ "simulate", "--average", "110", "--exact", "--up", "0", "--down", "0" });
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.errors.find("13260"), std::string::npos) << none.errors;
}

TEST(CliSimulate, MissingCalibrationAndBadInput)
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP) / "no-ki";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(OCHEBOX_SOURCE_DATA_DIR) / "checkout.ini", dir / "checkout.ini",
        std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir / "ki.ini");
    const CliResult missing = RunCli({ "simulate", "--average", "60", "--data-dir", dir.string() });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("there is no ki.ini"), std::string::npos) << missing.errors;
    EXPECT_EQ(missing.errors.find("bitte"), std::string::npos) << missing.errors; // one language

    // A file whose values are all out of range is not "missing".
    std::ofstream(dir / "ki.ini") << "[AvgListBig]\n60=99999\n-2147483648=2\n";
    const CliResult rejected = RunCli({ "simulate", "--average", "60", "--data-dir", dir.string() });
    EXPECT_EQ(rejected.status, 1);
    EXPECT_NE(rejected.errors.find("2 entries"), std::string::npos) << rejected.errors;
    EXPECT_EQ(rejected.errors.find("no ki.ini"), std::string::npos) << rejected.errors;
    std::filesystem::remove(dir / "ki.ini");

    for (const std::vector<std::string>& args : { std::vector<std::string> { "simulate" },
             { "simulate", "--average", "0" }, { "simulate", "--average", "sixty" },
             { "simulate", "--average", "60", "--games", "0" }, { "simulate", "--average", "60", "--up", "-1" },
             { "simulate", "--average", "60", "--speed", "2" }, { "simulate", "--average" } }) {
        const CliResult bad = RunCli(args);
        EXPECT_EQ(bad.status, 2) << args.back();
        EXPECT_FALSE(bad.errors.empty());
    }
}
