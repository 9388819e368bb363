// The calibration program: a short run writes a complete, falling table, and bad
// command lines are refused without writing anything.

#include "support/inifile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunGenerator(const std::string& arguments)
{
    const int status = std::system((std::string("'") + OCHEBOX_GEN_KI + "' " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(KiGenerator, ShortRunWritesAFallingTableForEveryAverage)
{
    const fs::path dir = fs::path(OCHEBOX_TEST_TMP);
    fs::create_directories(dir);
    const fs::path out = dir / "ki.ini";
    fs::remove(out);
    ASSERT_EQ(RunGenerator("'" + out.string() + "' --games 100 --seed 3"), 0);

    ochebox::IniFile ini;
    ASSERT_TRUE(ini.Load(out));
    double previous = 1e9;
    for (int average = 24; average <= 161; ++average) {
        const double scatter = ini.ReadFloat("AvgListBig", std::to_string(average), -1.0);
        EXPECT_GT(scatter, 0.0) << average;
        EXPECT_LT(scatter, previous) << average;
        previous = scatter;
    }
    EXPECT_EQ(ini.Keys("AvgListBig").size(), 138u);
}

TEST(KiGenerator, BadCommandLines)
{
    const fs::path dir = fs::path(OCHEBOX_TEST_TMP) / "bad";
    fs::create_directories(dir);
    const std::string out = "'" + (dir / "ki.ini").string() + "'";
    EXPECT_EQ(RunGenerator(""), 2);
    EXPECT_EQ(RunGenerator(out + " --games 5"), 2);
    EXPECT_EQ(RunGenerator(out + " --games many"), 2);
    EXPECT_EQ(RunGenerator(out + " --data-dir '" + dir.string() + "'"), 1); // no checkout table there
    EXPECT_FALSE(fs::exists(dir / "ki.ini"));
}
