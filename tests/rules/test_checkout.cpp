/*
 * Checks checkout advice. ThrowListClass::GetCheckOutThrow finds the points still left in a
 * CheckoutTable section chosen by out mode and darts left, then writes the route into the turn's
 * free dart slots. The tests build tables from text or from a file, set the points and earlier
 * darts, and read the three suggested codes. The file test also checks that CheckoutTable::Cached
 * returns the same table until the file changes.
 */
#include "rules/checkouttable.h"
#include "rules/throwlistclass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ochebox;

namespace {

// DO sections serve double out and LSO sections single out, each numbered by the darts left.
// [LSO2] is present but empty.
const char* kTable = "[DO3]\n40=D20\n100=T20,D20\n50=D25\n[DO2]\n40=D20\n[LSO3]\n40=LS20,LS20\n[LSO2]\n";

// Returns the suggested codes for darts 1 to 3. An empty string marks a slot with no suggestion,
// such as a dart already thrown.
std::vector<std::string> Suggestion(ThrowListClass& list, const CheckoutTable& table, bool doubleOut,
                                    bool reverse = false)
{
    const Throwclass& turn = list.GetCheckOutThrow(table, doubleOut, reverse);
    return {turn.Hit(1).HitIndex(), turn.Hit(2).HitIndex(), turn.Hit(3).HitIndex()};
}

using Codes = std::vector<std::string>;

} // namespace

TEST(CheckoutAdvice, RouteForTheOpenDarts)
{
    const CheckoutTable table = CheckoutTable::FromText(kTable);
    ThrowListClass list;
    list.SetPoints(40);
    // With 40 and three open darts, the [DO3] route D20 fills slot 1.
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"D20", "", ""}));

    // A miss on dart 1 leaves 40 with two darts, so the [DO2] route moves into slot 2.
    list.CurrentThrow().Hit(1).SetHitIndex("0");
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"", "D20", ""}));

    list.SetPoints(100);
    list.CurrentThrow().Hit(1).SetHitIndex("T20"); // 40 left with two darts
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"", "D20", ""}));

    list.CurrentThrow().Hit(1).SetHitIndex("0");   // 100 left with two darts: no DO2 key, the DO3 route
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"", "T20", "D20"}));

    list.CurrentThrow().Hit(2).SetHitIndex("0");   // one dart left: the DO3 route cut to one slot
    // Only the first step of the route survives, so the single slot suggests T20 even though it
    // cannot finish.
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"", "", "T20"}));

    list.CurrentThrow().Hit(3).SetHitIndex("0");   // a complete turn gets nothing
    EXPECT_EQ(Suggestion(list, table, true), (Codes{"", "", ""}));
}

TEST(CheckoutAdvice, SingleOutCountingUpBustsAndMissingRoutes)
{
    const CheckoutTable table = CheckoutTable::FromText(kTable);
    ThrowListClass list;
    list.SetPoints(40);
    // Single out with 40 uses [LSO3], and its two darts fill slots 1 and 2.
    EXPECT_EQ(Suggestion(list, table, false), (Codes{"LS20", "LS20", ""}));

    ThrowListClass elimination; // counting up to 301: 250 + LS1 leaves 50
    elimination.SetPoints(250);
    elimination.CurrentThrow().Hit(1).SetHitIndex("LS1");
    // Two darts are left and [DO2] has no key 50, so the [DO3] route is used, as it was for 100
    // above.
    EXPECT_EQ(Suggestion(elimination, table, true, true), (Codes{"", "D25", ""}));

    ThrowListClass bust; // a bust still shows the route for what the darts left
    bust.SetPoints(140);
    bust.CurrentThrow().Hit(1).SetHitIndex("T20");
    // SetTocount(false) marks the turn as a bust. The route is still taken from the points minus
    // the darts: 140 - 60 = 80.
    bust.CurrentThrow().SetTocount(false);
    EXPECT_EQ(Suggestion(bust, table, true), (Codes{"", "", ""})); // 80 has no route
    // With 100, the same T20 leaves 40, which [DO2] routes to D20 in slot 2.
    bust.SetPoints(100);
    EXPECT_EQ(Suggestion(bust, table, true), (Codes{"", "D20", ""}));

    ThrowListClass none;
    // No section has a key 169, so every slot stays empty.
    none.SetPoints(169);
    EXPECT_EQ(Suggestion(none, table, true), (Codes{"", "", ""}));
}

TEST(CheckoutAdvice, FileIsReadOnceAndAgainWhenChanged)
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP) / "checkout";
    std::filesystem::create_directories(dir);
    const auto file = dir / "checkout.ini";
    {
        // The inner scope closes the stream, so the text is on disk before the table is read.
        std::ofstream out(file);
        out << "[DO3]\n40=D20\n";
    }
    ThrowListClass list;
    list.SetPoints(40);
    // Given a folder path ending in "/", GetCheckOutThrow reads checkout.ini from that folder.
    EXPECT_EQ(list.GetCheckOutThrow(dir.string() + "/", true, false).Hit(1).HitIndex(), "D20");
    const auto first = CheckoutTable::Cached(file);
    EXPECT_EQ(CheckoutTable::Cached(file), first); // kept, not read again
    {
        // After the rewrite, the next lookup must see the new first step LS8 rather than the
        // cached D20.
        std::ofstream out(file);
        out << "[DO3]\n40=LS8,D16\n";
    }
    EXPECT_EQ(list.GetCheckOutThrow(dir.string() + "/", true, false).Hit(1).HitIndex(), "LS8");

    // A removed file and an empty folder path both give no suggestion, and neither makes the call
    // fail.
    std::filesystem::remove(file);
    EXPECT_EQ(list.GetCheckOutThrow(dir.string() + "/", true, false).Hit(1).HitIndex(), "");
    EXPECT_EQ(list.GetCheckOutThrow("", true, false).Hit(1).HitIndex(), "");
}
