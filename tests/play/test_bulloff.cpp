// Who throws first: the nearest dart to the bull, and the rounds that decide
// nothing.
#include "play/bulloff.h"
#include "rules/computerplayerclass.h"
#include "rules/playerlistclass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

// One bull-off dart: its field code and the board position passed to BullOff::Throw with it. In
// the cases below x hardly changes, so y decides how near a dart lies to the bull's-eye darts at y
// 317.
struct Dart {
    const char* code;
    int x;
    int y;
};

// Each player gets the id "id-" plus the nick, and the list keeps the order of the nicks, so Ann
// throws first in every bull-off here.
void AddPlayers(PlayerListClass& players, const std::vector<std::string>& nicks)
{
    for (const auto& nick : nicks) {
        auto player = std::make_unique<Playerclass>("id-" + nick);
        player->SetNickName(nick);
        players.Add(std::move(player));
    }
}

// Joins the nicks in list order with commas. For example, "Bob,Ann" after the bull-off has put Bob
// in front.
std::string Order(const PlayerListClass& players)
{
    std::string order;
    for (int i = 0; i < players.Count(); ++i)
        order += (i ? "," : "") + players.Get(i).NickName();
    return order;
}

} // namespace

TEST(BullOff, TheNearestThrowsFirstAndUndecidedRoundsStartAgain)
{
    struct Case {
        const char* name;
        std::vector<Dart> darts;
        int agains;
        bool decided;
        const char* order;
    };
    // Nearness is measured from y 317: y 250 and y 384 are both 67 away, which is a tie. Two outer
    // bulls, or two bull's eyes, also start the round again, however far apart they land.
    const std::vector<Case> cases {
        { "the second player is nearer", { { "LS20", 332, 250 }, { "SS25", 332, 300 } }, 0, true, "Bob,Ann" },
        { "a tie for the nearest", { { "LS20", 332, 250 }, { "LS5", 332, 384 } }, 1, false, "Ann,Bob" },
        { "two outer bulls and no bull's eye", { { "SS25", 332, 305 }, { "SS25", 332, 300 } }, 1, false, "Ann,Bob" },
        { "a second bull's eye ends the round at once", { { "D25", 332, 317 }, { "D25", 333, 317 } }, 1, false,
            "Ann,Bob" },
        { "then decided", { { "D25", 332, 317 }, { "D25", 333, 317 }, { "LS1", 332, 200 }, { "D25", 332, 318 } }, 1,
            true, "Bob,Ann" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerListClass players;
        AddPlayers(players, { "Ann", "Bob" });
        ManualClock clock;
        BullOff bull(players, clock);
        int agains = 0;
        // The comparison adds 0 or 1, so agains counts only the Again events.
        bull.Observe([&agains](const BullOff::Event& e) { agains += e.kind == BullOff::EventKind::Again; });
        bull.Start();
        for (const Dart& dart : c.darts)
            EXPECT_TRUE(bull.Throw(dart.code, dart.x, dart.y));
        EXPECT_EQ(agains, c.agains);
        EXPECT_EQ(bull.Decided(), c.decided);
        EXPECT_EQ(Order(players), c.order);
        if (c.decided) {
            EXPECT_FALSE(bull.Throw("D25", 332, 317)); // nothing counts after the decision
        }
    }
}

TEST(BullOff, TheComputerThrowsItsOwnDartOnTheClock)
{
    PlayerListClass players;
    AddPlayers(players, { "Ann" });
    auto computer = std::make_unique<ComputerPlayerClass>(std::string(OCHEBOX_SOURCE_DATA_DIR) + "/", "cpu");
    computer->SetNickName("Machine");
    computer->SetTimespan(2);
    players.Add(std::move(computer));
    ManualClock clock;
    BullOff bull(players, clock);
    bool computerDart = false;
    bull.Observe([&computerDart](const BullOff::Event& e) { computerDart = computerDart || e.computer; });
    bull.Start();
    // The human throws first, so nothing is waiting on the clock yet. SetTimespan(2) appears below
    // as a 2000 ms wait once the computer is at the board.
    EXPECT_FALSE(clock.Pending());
    ASSERT_TRUE(bull.Throw("LS20", 332, 200));
    EXPECT_TRUE(bull.ComputerAtThrow());
    EXPECT_EQ(clock.PendingMilliseconds(), 2000);
    EXPECT_FALSE(bull.Throw("D25", 332, 317)); // the board is the computer's
    // Firing the one pending timer throws the computer's dart. It lands nearer than Ann's LS20 at
    // y 200, so the computer goes first.
    ASSERT_TRUE(clock.Fire());
    EXPECT_TRUE(computerDart);
    EXPECT_TRUE(bull.Decided());
    EXPECT_EQ(Order(players), "Machine,Ann");
}
