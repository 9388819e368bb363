/*
 * Runs the checkout command of ochebox-cli once per case and compares the route in its last JSON
 * line with the one expected. It then checks the exact single line printed for 170. Finally it
 * checks that a missing score, a non-numeric score and four darts each end with a nonzero status
 * and text on standard error.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

TEST(CliCheckout, RoutesFromTheShippedTable)
{
    struct Case {
        std::vector<std::string> args;
        nlohmann::json route;
    };
    // An empty array means no finish is expected: 170 cannot be done in two darts, and 169 cannot
    // be done in three.
    const Case cases[] = {
        {{"170"}, {"T20", "T20", "D25"}},
        {{"170", "--darts", "2"}, nlohmann::json::array()},
        {{"169"}, nlohmann::json::array()},
        {{"100", "--darts", "2"}, {"T20", "D20"}},
        {{"50", "--darts", "1"}, {"D25"}},
        {{"180", "--single-out"}, {"T20", "T20", "T20"}},
        {{"251", "--counting-up", "--darts", "1"}, {"D25"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"checkout"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto out = r.Last();
        EXPECT_EQ(out["route"], c.route) << c.args.front();
    }
}

TEST(CliCheckout, OutputFormAndBadInput)
{
    const CliResult r = RunCli({"checkout", "170"});
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], R"({"score":170,"darts":3,"route":["T20","T20","D25"]})");

    for (const std::vector<std::string>& args : {std::vector<std::string>{"checkout"},
                                                 {"checkout", "abc"},
                                                 {"checkout", "40", "--darts", "4"}}) {
        const CliResult bad = RunCli(args);
        EXPECT_NE(bad.status, 0);
        EXPECT_FALSE(bad.errors.empty());
    }
}
