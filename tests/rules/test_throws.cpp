/*
 * Tests the scoring rules for a single turn (Throwclass), a list of turns (ThrowListClass) and the
 * player order (PlayerListClass). Three helpers feed them: Turn fills three darts from field
 * codes, PlayerWithAverage makes a player whose only turn fixes the average, and Nicks reads a
 * player list back in order. The averages, hit counts and marks per round are checked against
 * hand-worked sums given next to each expectation.
 */
#include "rules/playerlistclass.h"
#include "rules/ruleserrors.h"
#include "support/guid.h"

#include <gtest/gtest.h>

using namespace ochebox;

namespace {

// With counts false, GetThrowValue(false) gives 0 while GetThrowValue(true) still gives the full
// sum, as ValueAndCounting checks.
Throwclass Turn(const char* a, const char* b, const char* c, bool counts = true)
{
    Throwclass turn;
    turn.Hit(1).SetHitIndex(a);
    turn.Hit(2).SetHitIndex(b);
    turn.Hit(3).SetHitIndex(c);
    turn.SetTocount(counts);
    return turn;
}

std::unique_ptr<Playerclass> PlayerWithAverage(const std::string& nick, int turnValue)
{
    auto player = std::make_unique<Playerclass>(NewGuid());
    player->SetNickName(nick);
    // One turn worth turnValue: the average is that value.
    Throwclass turn;
    // The number itself is the first dart's code, so a turnValue of 50 stores "50" and the two "0"
    // darts add nothing.
    turn.Hit(1).SetHitIndex(std::to_string(turnValue));
    turn.Hit(2).SetHitIndex("0");
    turn.Hit(3).SetHitIndex("0");
    player->MyThrowList().Add(turn);
    return player;
}

std::vector<std::string> Nicks(const PlayerListClass& list)
{
    std::vector<std::string> nicks;
    // Reads by index from 0 to Count() - 1, so the vector shows the order that swap left behind.
    for (int i = 0; i < list.Count(); ++i)
        nicks.push_back(list.Get(i).NickName());
    return nicks;
}

} // namespace

TEST(Throwclass, ValueAndCounting)
{
    EXPECT_EQ(Throwclass().GetThrowValue(false), 0);
    EXPECT_EQ(Turn("T20", "T20", "T20").GetThrowValue(false), 180);
    EXPECT_EQ(Turn("T20", "T20", "T20", false).GetThrowValue(false), 0);
    EXPECT_EQ(Turn("T20", "T20", "T20", false).GetThrowValue(true), 180);
}

TEST(Throwclass, ClearingEntries)
{
    Throwclass turn;
    turn.ClearLastEntry(false); // empty turn: nothing happens
    // After the no-op the first dart is still the open one.
    EXPECT_EQ(turn.OpenHitIndex(), 1);

    turn.Hit(1).SetHitIndex("T20");
    turn.Hit(2).SetHitIndex("D16");
    turn.Hit(2).SetAimIndex("D16");
    // Clears the hit code of the last filled dart (2) but keeps its aim, so dart 2 becomes the
    // open one again.
    turn.ClearLastEntry(true);
    EXPECT_EQ(turn.Hit(2).HitIndex(), "");
    EXPECT_EQ(turn.Hit(2).AimIndex(), "D16");
    EXPECT_EQ(turn.Hit(1).HitIndex(), "T20");
    EXPECT_EQ(turn.OpenHitIndex(), 2);

    turn.Hit(1).SetAimIndex("T20");
    // Only the aim of the later aimed dart (2) is cleared; dart 1 keeps "T20".
    turn.ClearLastAimEntry();
    EXPECT_EQ(turn.Hit(2).AimIndex(), "");
    EXPECT_EQ(turn.Hit(1).AimIndex(), "T20");
    // Darts are numbered 1 to 3; any other index throws EListError.
    EXPECT_THROW(turn.Hit(4), EListError);
}

TEST(ThrowListClass, AddStoresACopyWithNaAndIdentity)
{
    ThrowListClass list;
    Throwclass turn = Turn("T20", "D16", "");
    turn.Hit(1).SetXHit(100);
    // Add returns the stored copy. The empty third code becomes "na", XHit is kept, CountIndex is
    // the 0-based position and ID is a new GUID.
    const Throwclass& stored = list.Add(turn);
    EXPECT_EQ(stored.Hit(3).HitIndex(), "na");
    EXPECT_EQ(stored.Hit(1).XHit(), 100);
    EXPECT_EQ(stored.CountIndex(), 0);
    EXPECT_TRUE(IsGuidText(stored.ID()));
    EXPECT_EQ(turn.Hit(3).HitIndex(), ""); // the original is unchanged
    // Adding the same turn again gives position 1 and a different ID.
    EXPECT_EQ(list.Add(turn).CountIndex(), 1);
    EXPECT_NE(list.Get(0).ID(), list.Get(1).ID());
    EXPECT_THROW(list.Get(2), EListError);
}

TEST(ThrowListClass, Averages)
{
    ThrowListClass list;
    list.Add(Turn("T20", "0", "0"));
    list.Add(Turn("T15", "0", "0"));
    list.Add(Turn("T20", "T20", "T20", false)); // a bust adds nothing
    // (60 + 45 + 0) / 3 turns = 35: the bust still counts as a turn.
    EXPECT_DOUBLE_EQ(list.Average(), 35.0);

    ThrowListClass finished;
    finished.Add(Turn("T20", "LS20", "LS20"));
    finished.Add(Turn("T20", "LS20", "LS20"));
    finished.Add(Turn("D20", "", ""));
    finished.SetDoubleOutcomplete(true);
    // Two turns of 60 + 20 + 20 plus D20 give 240 points over 3 + 3 + 1 = 7 darts, scaled to three
    // darts.
    EXPECT_DOUBLE_EQ(finished.Average(), 240.0 / 7 * 3);

    // A miss thrown before the finishing double is a dart thrown.
    ThrowListClass withMiss;
    withMiss.Add(Turn("T20", "LS20", "LS20"));
    withMiss.Add(Turn("0", "D20", ""));
    withMiss.SetDoubleOutcomplete(true);
    // 100 + 0 + 40 = 140 points over 3 + 2 darts.
    EXPECT_DOUBLE_EQ(withMiss.Average(), 140.0 / 5 * 3);

    // A bust after one dart counts that one dart, before and after the finish.
    ThrowListClass bust;
    bust.Add(Turn("T20", "T20", "T20"));
    bust.Add(Turn("T20", "", "", false));
    // 180 points over 3 + 1 darts; the D20 then adds 40 points and one dart (220 / 5). Marking the
    // double-out complete leaves this unchanged.
    EXPECT_DOUBLE_EQ(bust.Average(), 180.0 / 4 * 3);
    bust.Add(Turn("D20", "", ""));
    EXPECT_DOUBLE_EQ(bust.Average(), 220.0 / 5 * 3);
    bust.SetDoubleOutcomplete(true);
    EXPECT_DOUBLE_EQ(bust.Average(), 220.0 / 5 * 3);

    // An empty list averages 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(ThrowListClass().Average(), 0.0);
}

TEST(ThrowListClass, ThrowsMarksAndHits)
{
    ThrowListClass list;
    list.Add(Turn("T20", "LS20", "SS5"));
    list.Add(Turn("D20", "0", ""));
    list.CurrentThrow().Hit(1).SetHitIndex("T20");
    // 7 = 3 + 3 darts for the two stored turns plus the one dart entered in the current turn.
    EXPECT_EQ(list.Throws(), 7);
    // T20 counts 3, LS20 1 and D20 2, so 6 in the stored turns. Passing true adds the current
    // turn's T20 for 9, and GetcurrentHits counts only those 3. SS5 counts nothing for 20.
    EXPECT_EQ(list.GetHits(20, false), 6);
    EXPECT_EQ(list.GetHits(20, true), 9);
    EXPECT_EQ(list.GetcurrentHits(20), 3);

    ThrowListClass bull;
    bull.Add(Turn("SS25", "D25", "T20"));
    // SS25 counts 1 and D25 2; the T20 does not count for 25.
    EXPECT_EQ(bull.GetHits(25, false), 3);

    ThrowListClass aimed;
    Throwclass turn = Turn("T20", "LS20", "SS25");
    turn.Hit(1).SetAimIndex("T20");
    turn.Hit(2).SetAimIndex("T20");
    turn.Hit(3).SetAimIndex("SS25");
    aimed.Add(turn);
    EXPECT_EQ(aimed.Hits(), 3);   // same segments
    EXPECT_EQ(aimed.ExHits(), 2); // the single 20 was not the treble aimed at
    // Two exact hits out of three darts, as a percentage.
    EXPECT_DOUBLE_EQ(aimed.HitRateExact(), 200.0 / 3);
    EXPECT_DOUBLE_EQ(ThrowListClass().HitRate(), 0.0);
}

TEST(ThrowListClass, MarksPerRound)
{
    ThrowListClass list;
    Throwclass turn = Turn("T20", "0", "0");
    turn.Hit(1).SettoCount(3);
    list.Add(turn);
    list.CurrentThrow().Hit(1).SetHitIndex("D19");
    list.CurrentThrow().Hit(1).SettoCount(2);
    // Marks 3 + 2 = 5 over 3 + 1 darts, times three darts per round = 3.75.
    EXPECT_DOUBLE_EQ(list.MPR(), 5.0 / 4 * 3);
}

TEST(PlayerListClass, SwapOrders)
{
    PlayerListClass byAverage;
    byAverage.Add(PlayerWithAverage("Leader", 50));
    byAverage.Add(PlayerWithAverage("Forty", 40));
    byAverage.Add(PlayerWithAverage("Sixty", 60));
    // In this case the first player, Leader, ends up last, with the 40 average before the 60.
    byAverage.swap(true, 0);
    EXPECT_EQ(Nicks(byAverage), (std::vector<std::string>{"Forty", "Sixty", "Leader"}));

    PlayerListClass rotate;
    for (const char* nick : {"A", "B", "C"})
        rotate.Add(PlayerWithAverage(nick, 10));
    // Without averages the first player moves to the end.
    rotate.swap(false, 0);
    EXPECT_EQ(Nicks(rotate), (std::vector<std::string>{"B", "C", "A"}));

    // With two players both modes give the same order.
    for (bool afteravg : {false, true}) {
        PlayerListClass two;
        two.Add(PlayerWithAverage("A", 90));
        two.Add(PlayerWithAverage("B", 10));
        two.swap(afteravg, 0);
        EXPECT_EQ(Nicks(two), (std::vector<std::string>{"B", "A"}));
    }

    PlayerListClass one;
    one.Add(PlayerWithAverage("A", 10));
    // A single player stays where it is.
    one.swap(true, 0);
    EXPECT_EQ(Nicks(one), (std::vector<std::string>{"A"}));
}
