// Random command streams on every catalogue game, through the engine as the
// command-line session drives it. Seeded, so a failure can be replayed; bounded
// so the whole run takes a few seconds.
#include "playsession.h"

#include "rules/countdowngame.h"
#include "rules/gamecatalogue.h"
#include "support/guid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

using namespace ochebox;
using namespace ochebox::cli;

namespace {

constexpr int kSessionsPerGame = 24;
constexpr int kCommandsPerSession = 200;

// What undo must give back: the player's state before his turn was entered.
struct Before {
    int player = 0;
    int points = 0;
    bool opened = false;
    int doubleThrows = 0;
    int doubleHits = 0;
    int turns = 0;
    bool known = true; // false for a turn stored before the bookkeeping could follow
};

Before Capture(BaseGameClass& game)
{
    const Playerclass& p = game.CurrentPlayerObject();
    return {game.CurrentPlayer(), p.MyThrowList().Points(), p.MyThrowList().Doubleincomplete(),
            p.ThrowsatdoubleCurrentGame(), p.HitsatdoubleCurrentGame(), p.MyThrowList().Count()};
}

int StoredTurns(BaseGameClass& game)
{
    int turns = 0;
    for (int i = 0; i < game.PlayerList().Count(); ++i)
        turns += game.PlayerList().Get(i).MyThrowList().Count();
    return turns;
}

std::string RandomCode(std::mt19937& rng)
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all{"0", "00", "SS25", "D25"};
        for (int n = 1; n <= 20; ++n)
            for (const char* ring : {"T", "D", "LS", "SS"})
                all.push_back(ring + std::to_string(n));
        return all;
    }();
    // Trebles of 20 and 19 and the doubles come often, as at a real board.
    static const std::vector<std::string> common{"T20", "T19", "D20", "D16", "D8", "D1", "LS20", "LS1", "0"};
    if (rng() % 2 == 0)
        return common[rng() % common.size()];
    return codes[rng() % codes.size()];
}

std::string RandomCommand(std::mt19937& rng)
{
    const unsigned r = rng() % 100;
    if (r < 55)
        return "dart " + RandomCode(rng) + (rng() % 4 == 0 ? " 332 173" : "");
    if (r < 63)
        return "aim " + RandomCode(rng);
    if (r < 70)
        return "cleardart";
    if (r < 88)
        return "checkin";
    if (r < 97)
        return "undo";
    return rng() % 2 ? "state" : "dart XX";
}

// A folder with one training of the player's own.
std::string OwnTrainingFolder()
{
    const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP) / "owntraining";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "SETTINGS.ini") << "[Trebles]\ndef='T20=1,T19=1,T18=1'\nrounds=3\n";
    return dir.string() + "/";
}

} // namespace

TEST(Property, RandomCommandStreamsOnEveryGameKeepTheRules)
{
    long commands = 0;
    int sessions = 0;
    for (int number = 1; number <= 34; ++number) {
        for (int run = 0; run < kSessionsPerGame; ++run) {
            const unsigned seed = 1000u * static_cast<unsigned>(number) + static_cast<unsigned>(run);
            std::mt19937 rng(seed);
            CatalogueSettings settings;
            settings.iniPath = std::string(OCHEBOX_SOURCE_DATA_DIR);
            // The player's own training needs one made first.
            if (number == 28)
                settings.iniPath = OwnTrainingFolder();
            settings.doubleIn301 = settings.doubleIn501 = rng() % 2 == 0;
            settings.masterOut = rng() % 3 == 0;
            std::string error;
            auto game = CreateCatalogueGame(number, settings, &error);
            ASSERT_TRUE(game) << number << ": " << error;
            const int players = 1 + static_cast<int>(rng() % 3);
            for (int p = 0; p < players; ++p) {
                auto player = std::make_unique<Playerclass>(NewGuid());
                player->SetNickName("P" + std::to_string(p));
                game->PlayerList().Add(std::move(player));
            }
            game->InitGame();
            game->StartNewGame();
            // The countdown rules; the checkout training restarts its inner game
            // with a new score, so its points are checked by undo only.
            const bool countdown = dynamic_cast<CountDownGame*>(game.get()) != nullptr
                && game->GameTyp() != "constpractice_checkoutgame";
            PlaySession session(std::move(game), std::string(OCHEBOX_SOURCE_DATA_DIR));
            BaseGameClass& g = session.Game();
            ++sessions;

            std::vector<Before> taken; // one per stored turn, oldest first
            Before turnStart = Capture(g);
            for (int c = 0; c < kCommandsPerSession; ++c) {
                const std::string command = RandomCommand(rng);
                const std::string where = "game " + std::to_string(number) + " seed " + std::to_string(seed)
                    + " command " + std::to_string(c) + " \"" + command + "\"";
                if (g.CurrentPlayerObject().MyThrowList().CurrentThrow().OpenHitIndex() == 1)
                    turnStart = Capture(g);
                const bool wasOver = g.isGameOver();
                const int storedBefore = StoredTurns(g);
                const Throwclass turn = g.CurrentPlayerObject().MyThrowList().CurrentThrow();
                const int player = g.CurrentPlayer();
                const int pointsBefore = g.CurrentPlayerObject().MyThrowList().Points();
                std::string commandError;
                bool done = false;
                try {
                    done = session.Execute(command, commandError);
                } catch (const std::exception& e) {
                    FAIL() << where << " threw: " << e.what();
                }
                ++commands;
                if (!done)
                    continue;
                const int storedAfter = StoredTurns(g);
                if (command == "checkin" && storedAfter == storedBefore + 1) {
                    taken.push_back(turnStart);
                    if (countdown && !wasOver) {
                        const int points = g.PlayerList().Get(player).MyThrowList().Points();
                        const int value = turn.Tocount() ? turn.GetThrowValue(false) : 0;
                        EXPECT_EQ(points, pointsBefore - value) << where << (turn.Tocount() ? "" : " (a bust)");
                    }
                } else if (command == "undo" && storedAfter == storedBefore - 1 && !taken.empty()) {
                    const Before before = taken.back();
                    taken.pop_back();
                    const Before now = Capture(g);
                    if (before.known) {
                        EXPECT_EQ(now.player, before.player) << where;
                        EXPECT_EQ(now.points, before.points) << where;
                        EXPECT_EQ(now.opened, before.opened) << where;
                        EXPECT_EQ(now.doubleThrows, before.doubleThrows) << where;
                        EXPECT_EQ(now.doubleHits, before.doubleHits) << where;
                        EXPECT_EQ(now.turns, before.turns) << where;
                    }
                    EXPECT_TRUE(g.CurrentPlayerObject().MyThrowList().CurrentThrow().Tocount()) << where;
                    turnStart = now;
                }
                // One entry per stored turn; where a command stored or took back
                // turns otherwise, the entries it leaves are not compared.
                if (static_cast<int>(taken.size()) != storedAfter) {
                    Before unknown;
                    unknown.known = false;
                    taken.assign(static_cast<std::size_t>(storedAfter), unknown);
                }
                if (countdown) {
                    for (int i = 0; i < g.PlayerList().Count(); ++i)
                        EXPECT_GE(g.PlayerList().Get(i).MyThrowList().Points(), 0) << where;
                }
                if (!session.State()["message"].get<std::string>().empty())
                    break; // the game is over
            }
        }
    }
    // The closing note reports these figures.
    std::cout << "property run: " << sessions << " sessions, " << commands << " commands\n";
}
