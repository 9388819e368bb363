/*
 * Checks the field command, which maps an X,Y pixel of the hit map to a board field and prints one
 * JSON line, and that wrong argument lists exit with status 2, a message and no output.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

TEST(CliField, FieldAtAHitMapPixel)
{
    struct Case {
        std::string x;
        std::string y;
        std::string field;
    };
    // 182/183 and 87/89 sit on either side of a field's edge; points off the map, negative or past
    // the edge, give the miss "0".
    const Case cases[] = { { "332", "173", "T20" }, { "332", "318", "D25" }, { "95", "317", "D11" },
        { "89", "317", "D11" }, { "87", "317", "0" }, { "332", "182", "T20" }, { "332", "183", "SS20" },
        { "-5", "100", "0" }, { "659", "650", "0" } }; // on a wire: the nearer field
    for (const auto& c : cases) {
        const CliResult r = RunCli({ "field", c.x, c.y });
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.Last()["field"], c.field) << c.x << "," << c.y;
    }
    EXPECT_EQ(RunCli({ "field", "332", "173" }).lines.at(0), R"({"x":332,"y":173,"field":"T20"})");
}

TEST(CliField, BadInput)
{
    for (const std::vector<std::string>& args : { std::vector<std::string> { "field" }, { "field", "332" },
             { "field", "a", "1" }, { "field", "1", "2", "3" }, { "field", "1", "2", "--data-dir", "x" } }) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.errors.empty());
        EXPECT_TRUE(r.lines.empty());
    }
}
