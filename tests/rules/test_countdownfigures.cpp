/*
 * Checks the countdown leg statistics kept by CountdownFigures. Helpers build stored turns, hand
 * one leg at a time to AddLeg, and flatten the per-double counts so that each table case compares
 * with a single map equality. Further tests check points, darts, averages, high-turn counts and
 * totals built with Add, and how OfGameType turns a stored game type into a start score and an out
 * rule.
 */
#include "rules/countdownfigures.h"
#include "rules/throwclass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

// A turn as stored: unthrown darts are "na"; a bust does not count.
Throwclass Turn(std::vector<std::string> darts, bool counts = true)
{
    Throwclass turn;
    // Always fills hits 1 to 3, so any dart not given is stored as "na", the way an unthrown dart
    // is kept.
    for (int i = 1; i <= 3; ++i)
        turn.Hit(i).SetHitIndex(i <= static_cast<int>(darts.size()) ? darts[i - 1] : "na");
    turn.SetTocount(counts);
    return turn;
}

CountdownFigures Leg(const std::vector<Throwclass>& turns, CountdownRules rules, bool won)
{
    // AddLeg gets pointers into turns, which stays alive until Leg returns.
    std::vector<const Throwclass*> list;
    for (const auto& turn : turns)
        list.push_back(&turn);
    CountdownFigures figures;
    figures.AddLeg(list, rules, won);
    return figures;
}

// Keeps only darts and hits per field code, so the expected maps can be written as plain pairs.
std::map<std::string, std::pair<int, int>> Doubles(const CountdownFigures& f)
{
    std::map<std::string, std::pair<int, int>> out;
    for (const auto& [code, d] : f.doubles)
        out[code] = {d.darts, d.hits};
    return out;
}

} // namespace

TEST(CountdownFigures, LegsUnderTheirFinishingRules)
{
    struct Case {
        const char* what;
        std::vector<Throwclass> turns;
        CountdownRules rules;
        bool won;
        std::map<std::string, std::pair<int, int>> doubles;
    };
    // Rules read as start score, double out, and the fixed finishing double (0 for any double, -1
    // when not known). First case: 141 minus T20, T20 and LS1 leaves 20, so LS10 is a dart at D10;
    // the 10 left makes D5 a hit, giving D10 {1, 0} and D5 {1, 1}. Darts in a turn that does not
    // count still count at doubles: LS16 at 32 and the later D16 are two darts at D16.
    const Case cases[] = {
        {"double out: every dart at a finishing score counts at that double",
         {Turn({"T20", "T20", "LS1"}), Turn({"LS10", "D5"})},
         {141, true, 0},
         true,
         {{"D10", {1, 0}}, {"D5", {1, 1}}}},
        {"the bull's eye at 50, a miss in between",
         {Turn({"0", "D25"})},
         {50, true, 0},
         true,
         {{"D25", {2, 1}}}},
        {"straight out: no doubles", {Turn({"LS20", "D10"})}, {40, false, 0}, true, {}},
        {"fixed double: only that double's score counts",
         {Turn({"LS4", "LS16"}, false), Turn({"LS4", "D16"})},
         {36, true, 16},
         true,
         {{"D16", {2, 1}}}},
        {"fixed double not known: none", {Turn({"LS4", "LS16"}, false)}, {36, true, -1}, false, {}},
        {"a bust after the double: the darts after it are not thrown",
         {Turn({"LS20", "D20"}, false), Turn({"D20"})},
         {40, true, 0},
         true,
         {{"D20", {2, 1}}, {"D10", {1, 0}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Doubles(Leg(c.turns, c.rules, c.won)), c.doubles) << c.what;
}

TEST(CountdownFigures, AveragesHighTurnsAndLegs)
{
    // 501: 180, a bust of 120 (no 100+), 140, 100, then 81 out.
    const std::vector<Throwclass> turns = {Turn({"T20", "T20", "T20"}), Turn({"T20", "T20"}, false),
                                           Turn({"T20", "T20", "LS20"}), Turn({"T20", "LS20", "LS20"}),
                                           Turn({"T19", "LS4", "D10"})};
    CountdownRules rules;
    const CountdownFigures a = Leg(turns, rules, true);
    EXPECT_EQ(a.points, 501);
    EXPECT_EQ(a.darts, 14);
    // The first three turns hold only 8 darts because the bust has two: 180 + 0 + 140 = 320 points
    // over 8 darts, times 3 for a per-turn figure.
    EXPECT_DOUBLE_EQ(a.First9Average(), 320.0 / 8 * 3); // the bust's two darts, no points
    EXPECT_EQ(a.n100, 1);
    EXPECT_EQ(a.n140, 1);
    EXPECT_EQ(a.n180, 1);
    EXPECT_EQ(a.legsWon, 1);
    EXPECT_DOUBLE_EQ(a.DartsPerLeg(), 14.0);

    // A lost leg adds darts and points but no won leg; figures add up as totals.
    CountdownFigures total = a;
    total.Add(Leg({Turn({"LS20", "LS20", "LS20"})}, rules, false));
    EXPECT_DOUBLE_EQ(total.Average(), (a.points + 60.0) / (a.darts + 3) * 3);
    // Stays at 14 because darts per leg uses the one won leg only, not the lost leg's 3 darts.
    EXPECT_DOUBLE_EQ(total.DartsPerLeg(), 14.0);
    // Empty figures give 0 rather than dividing by zero darts or legs.
    EXPECT_EQ(CountdownFigures().Average(), 0.0);
    EXPECT_EQ(CountdownFigures().DartsPerLeg(), 0.0);
    EXPECT_EQ(CountdownFigures().CheckoutRate(), 0.0);
}

TEST(CountdownFigures, RulesOfTheStoredGameTypes)
{
    struct Case {
        const char* type;
        bool countdown;
        int start;
        bool doubleOut;
    };
    const Case cases[] = {{"const501dout", true, 501, true},       {"const301sout", true, 301, false},
                          {"constpractice_computerBEST", true, 501, true}, {"constlasvegas", true, 301, true},
                          {"constcricket", false, 0, false},       {"constpractice_checkout", false, 0, false}};
    for (const auto& c : cases) {
        CountdownRules rules;
        ASSERT_EQ(CountdownRules::OfGameType(c.type, rules), c.countdown) << c.type;
        // Start and out rule are compared only for types that OfGameType reports as countdown.
        if (!c.countdown)
            continue;
        EXPECT_EQ(rules.startValue, c.start) << c.type;
        EXPECT_EQ(rules.doubleOut, c.doubleOut) << c.type;
    }
}
