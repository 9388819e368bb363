/*
 * Exercises the cricket games through their public interface. NewGame adds named players and sets
 * the options before InitGame and StartNewGame. Store puts a finished turn straight into a
 * player's list so marks exist without being played, while PlayTurn enters darts with AddPoint and
 * commits them with CheckinThrow. The tests then read the marks and points of the turn in
 * progress, committed Points and running tmpPoints, marks per round, open numbers, the leader, the
 * end of the game, undo, and the catalogue's classes and options. In cut throat, points appear as
 * negative numbers on the players who receive them.
 */
#include "rules/cricketgame.h"
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

using Darts = std::vector<std::string>;

// Brace lists in the tests fill these fields in order, so {false, false, true} turns on marks for
// MPR only.
struct Options {
    bool cutThroat = false;
    bool withoutBull = false;
    bool marksForMPR = false;
    bool master = false;
};

std::unique_ptr<CricketGame> NewGame(int players, Options o = {})
{
    std::unique_ptr<CricketGame> game;
    // Master games use CricketGameMaster behind the same CricketGame pointer.
    if (o.master)
        game = std::make_unique<CricketGameMaster>();
    else
        game = std::make_unique<CricketGame>();
    // There are only three names, so players must be 1 to 3.
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < players; ++i) {
        auto player = std::make_unique<Playerclass>(names[i]);
        player->SetNickName(names[i]);
        game->PlayerList().Add(std::move(player));
    }
    game->SetCutThroat(o.cutThroat);
    game->SetWithoutBullseye(o.withoutBull);
    game->SetCountPointhitsforMPR(o.marksForMPR);
    game->InitGame();
    game->StartNewGame();
    return game;
}

// Puts a finished turn into a player's list without playing it, to set up marks.
void Store(CricketGame& game, int player, const Darts& darts)
{
    Throwclass turn;
    // Unlike PlayTurn, nothing is scored here; the darts only land in the list, with hit numbers
    // starting at 1.
    for (int i = 0; i < static_cast<int>(darts.size()); ++i)
        turn.Hit(i + 1).SetHitIndex(darts[i]);
    game.PlayerList().Get(player).MyThrowList().Add(turn);
}

// Enters a turn of the current player dart by dart and checks it in.
void PlayTurn(CricketGame& game, const Darts& darts)
{
    // An ASSERT here ends only this helper, so a refused dart marks the test failed while the
    // caller goes on.
    for (const auto& dart : darts)
        ASSERT_TRUE(game.AddPoint(dart)) << dart;
    ASSERT_TRUE(game.CheckinAllowed());
    game.CheckinThrow();
}

ThrowListClass& Turns(CricketGame& game, int player)
{
    return game.PlayerList().Get(player).MyThrowList();
}

std::array<int, 3> Marks(CricketGame& game)
{
    // Reads the marks per dart of the current player's turn in progress, before any check-in.
    const Throwclass& turn = game.CurrentPlayerObject().MyThrowList().CurrentThrow();
    return {turn.Hit(1).toCount(), turn.Hit(2).toCount(), turn.Hit(3).toCount()};
}

} // namespace

// The current player is Ann (player 0) against Bob; `mine` and `his` are stored
// turns set up before Ann's turn `darts`.
TEST(Cricket, MarksAndPointsOfATurn)
{
    struct Case {
        const char* what;
        Darts mine, his, darts;
        Options options;
        std::array<int, 3> marks;
        int points;
    };
    const Options mpr{false, false, true};
    const Options noBull{false, true};
    const Options master{false, false, false, true};
    const Options masterMpr{false, false, true, true};
    // Worked traces. With LS19, LS19 and T19, the treble needs one mark to close and scores its
    // two spare marks, 2 x 19 = 38; with marks for MPR the treble shows all 3 marks. In master, a
    // stored D18 plus LS18 closes 18, the second LS18 scores nothing, and T18 scores 3 x 18 = 54.
    // When Bob has closed 17 after Ann's T17, her new T17 counts nothing.
    const Case cases[] = {
        {"fresh treble closes", {}, {}, {"T20"}, {}, {3, 0, 0}, 0},
        {"double after closing", {}, {}, {"T20", "D20"}, {}, {3, 0, 0}, 40},
        {"double after closing, marks for MPR", {}, {}, {"T20", "D20"}, mpr, {3, 2, 0}, 40},
        {"closing dart with two to spare", {}, {}, {"LS19", "LS19", "T19"}, {}, {1, 1, 1}, 38},
        {"closing dart with two to spare, MPR", {}, {}, {"LS19", "SS19", "T19"}, mpr, {1, 1, 3}, 38},
        {"closed by everyone scores nothing", {"T20"}, {"T20"}, {"T20", "D20"}, {}, {0, 0, 0}, 0},
        {"closed before the turn: points, no marks", {"T20"}, {}, {"D20"}, {}, {0, 0, 0}, 40},
        {"closed before the turn: marks with MPR", {"T20"}, {}, {"D20"}, mpr, {2, 0, 0}, 40},
        {"closed before the turn, closed by all: no marks with MPR", {"T20"}, {"T20"}, {"D20"}, mpr, {0, 0, 0},
         0},
        {"opponent closed it after me: nothing", {"T17"}, {"LS17", "D17"}, {"T17"}, {}, {0, 0, 0}, 0},
        {"bull: double is two marks", {}, {}, {"D25"}, {}, {2, 0, 0}, 0},
        {"bull closed and open for Bob", {"SS25", "D25"}, {}, {"D25"}, {}, {0, 0, 0}, 50},
        {"without the bull D25 does nothing", {"SS25", "D25"}, {}, {"D25"}, noBull, {0, 0, 0}, 0},
        {"off the cricket numbers", {}, {}, {"T14", "0", "LS1"}, {}, {0, 0, 0}, 0},
        {"marks on several numbers", {"LS15"}, {}, {"D15", "T16", "LS15"}, {}, {2, 3, 0}, 15},
        {"master: single on a closed number scores nothing", {"T20"}, {}, {"LS20", "D20", "T20"}, master,
         {0, 0, 0}, 100},
        {"master: singles past the closing mark score nothing", {"D18"}, {}, {"LS18", "LS18", "T18"}, master,
         {1, 0, 0}, 54},
        {"master: closing treble with spare marks scores", {"D18"}, {}, {"T18"}, master, {1, 0, 0}, 36},
        {"master: marks as in the standard game", {"D18"}, {}, {"LS18", "LS18"}, masterMpr, {1, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        auto game = NewGame(2, c.options);
        if (!c.mine.empty())
            Store(*game, 0, c.mine);
        if (!c.his.empty())
            Store(*game, 1, c.his);
        for (const auto& dart : c.darts)
            ASSERT_TRUE(game->AddPoint(dart)) << c.what;
        EXPECT_EQ(Marks(*game), c.marks) << c.what;
        // Asked twice to show that the points do not pile up between calls; GetcurrentThrowPoints
        // is the base class's name for the same figure.
        EXPECT_EQ(game->GetCurrentThrowPoints(), c.points) << c.what;
        EXPECT_EQ(game->GetCurrentThrowPoints(), c.points) << c.what << " (again)";
        EXPECT_EQ(game->GetcurrentThrowPoints(), c.points) << c.what << " (through the base class)";
    }
}

// Six trebles on 20 in two turns while the opponent has not closed 20: with
// scoring marks counted, every mark counts (18 marks in 6 darts); without, only
// the three that closed the number.
TEST(Cricket, ScoringMarksOfLaterTurnsCountForMarksPerRound)
{
    // Points are 5 scoring trebles x 60 = 300 either way; marks per round are 18 / 2 rounds = 9
    // with the option, or 3 / 2 = 1.5 without it.
    for (const bool option : {true, false}) {
        auto game = NewGame(2, {false, false, option});
        PlayTurn(*game, {"T20", "T20", "T20"});
        PlayTurn(*game, {"LS1", "LS2", "LS3"});
        PlayTurn(*game, {"T20", "T20", "T20"});
        EXPECT_DOUBLE_EQ(Turns(*game, 0).MPR(), option ? 9.0 : 1.5) << option;
        EXPECT_EQ(Turns(*game, 0).Points(), 300) << option;
    }
}

TEST(Cricket, CheckinCommitsPointsAndMarksPerRound)
{
    auto game = NewGame(2, {false, false, true, true});
    PlayTurn(*game, {"T20", "D20", "LS20"}); // Master: the single scores nothing at check-in either
    EXPECT_EQ(Turns(*game, 0).Points(), 40);
    EXPECT_EQ(Turns(*game, 0).tmpPoints(), 40);
    EXPECT_DOUBLE_EQ(Turns(*game, 0).MPR(), 6.0); // 3 + 2 + 1 marks with marks for MPR
    // Check-in passes the turn to Bob and leaves Ann a fresh, empty current throw.
    EXPECT_EQ(game->CurrentPlayer(), 1);
    EXPECT_TRUE(Turns(*game, 0).CurrentThrow().Hit(1).HitIndex().empty());

    auto plain = NewGame(2);
    PlayTurn(*plain, {"T20", "D20", "LS20"});
    // In the standard game, D20 and LS20 score 40 + 20 = 60, but only the 3 closing marks count
    // for MPR.
    EXPECT_EQ(Turns(*plain, 0).Points(), 60);
    EXPECT_DOUBLE_EQ(Turns(*plain, 0).MPR(), 3.0);
    // UndoCheckin takes the turn out of the list, and its points with it.
    plain->UndoCheckin();
    EXPECT_EQ(Turns(*plain, 0).Points(), 0);
    EXPECT_EQ(Turns(*plain, 0).Count(), 0);
}

TEST(Cricket, CutThroatTakesPointsOffOpenOpponentsOnly)
{
    // Ann and Bob have closed 20 through stored turns and Cid has not, so only Cid receives the 60
    // of each of Ann's T20s, held in tmpPoints until check-in.
    auto game = NewGame(3, {true});
    EXPECT_EQ(game->CaptionName(), "Cricket Cut Throat Modus");
    Store(*game, 0, {"T20"});
    Store(*game, 1, {"T20"});
    game->AddPoint("T20");
    game->AddPoint("T20");
    EXPECT_EQ(game->GetCurrentThrowPoints(), 0);
    EXPECT_EQ(game->GetCurrentThrowPoints(), 0); // repeated calls do not pile up
    EXPECT_EQ(Turns(*game, 1).tmpPoints(), 0);
    EXPECT_EQ(Turns(*game, 2).tmpPoints(), -120);
    EXPECT_EQ(Turns(*game, 2).Points(), 0);

    game->ClearDart(); // the taken-back dart takes its deduction with it
    EXPECT_EQ(Turns(*game, 2).tmpPoints(), -60);
    game->AddPoint("T20");
    game->AddPoint("0");
    // Check-in moves Cid's running -120 into Points.
    game->CheckinThrow();
    EXPECT_EQ(Turns(*game, 0).Points(), 0);
    EXPECT_EQ(Turns(*game, 1).Points(), 0);
    EXPECT_EQ(Turns(*game, 2).Points(), -120);
    EXPECT_EQ(Turns(*game, 2).tmpPoints(), -120);
}

// Taking back a turn gives back everything it counted: the thrower's marks
// and points, and in cut throat the points it put on the others.
TEST(Cricket, UndoGivesBackWhatTheTurnCountedInEveryVariant)
{
    using Points = std::array<int, 3>;
    // Plain, cut throat, master, and master cut throat, in Options field order.
    const Options variants[] = {{false}, {true}, {false, false, false, true}, {true, false, false, true}};
    for (const Options& o : variants) {
        auto game = NewGame(3, o);
        const auto points = [&game] {
            return Points{Turns(*game, 0).Points(), Turns(*game, 1).Points(), Turns(*game, 2).Points()};
        };
        PlayTurn(*game, {"T20", "T20", "T19"}); // Ann closes 20 and scores 60 (Master: a treble scores)
        PlayTurn(*game, {"0", "0", "0"});
        // Cid throws no 20, so both he and Bob stay open on 20 and both receive Ann's points in
        // cut throat.
        PlayTurn(*game, {"T19", "0", "0"});
        const Points before = points();
        // Records the marks on 20 before the turn, to compare after the undo.
        const int marks = Turns(*game, 0).GetHits(20, true);
        PlayTurn(*game, {"T20", "D20", "0"}); // Ann: 100 more, on each open opponent in cut throat
        ASSERT_NE(points(), before);
        game->UndoCheckin();
        EXPECT_EQ(game->CurrentPlayer(), 0) << o.cutThroat << o.master;
        EXPECT_EQ(points(), before) << o.cutThroat << o.master;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(Turns(*game, p).tmpPoints(), before[static_cast<std::size_t>(p)]) << o.cutThroat << p;
        EXPECT_EQ(Turns(*game, 0).GetHits(20, true), marks);
        // The turn taken back is entered again and counts as it did.
        PlayTurn(*game, {"T20", "D20", "0"});
        // The replay adds 60 + 100 = 160: on Ann in the standard game, or on Bob in cut throat.
        EXPECT_EQ(Turns(*game, o.cutThroat ? 1 : 0).Points(), o.cutThroat ? -160 : 160) << o.master;
    }
}

TEST(Cricket, OpenAndClosedNumbers)
{
    auto game = NewGame(2);
    // Ann has closed 20 and 19 and has 2 marks on 18; Bob has closed 20 and has 1 mark on 19.
    Store(*game, 0, {"T20", "T19", "D18"});
    Store(*game, 1, {"T20", "LS19"});
    EXPECT_FALSE(game->GetHitOpen(20));
    EXPECT_TRUE(game->GetHitOpen(19));
    EXPECT_TRUE(game->GetHitOpen(19, false));
    EXPECT_TRUE(game->GetHitOpen(18, false)); // Ann has 2 marks herself
    EXPECT_FALSE(game->GetHitOpen(20, false));
    game->AddPoint("LS18");
    EXPECT_TRUE(game->GetHitOpen(18, true)); // Bob has none
    EXPECT_FALSE(game->AllHitsClosed(0, true));

    auto solo = NewGame(1);
    Store(*solo, 0, {"T15", "T16", "T17"});
    Store(*solo, 0, {"T18", "T19", "T20"});
    // The stored turns close 15 to 20 and give 2 marks on the bull, so the SS25 in progress closes
    // the last number.
    Store(*solo, 0, {"D25", "0", "0"});
    EXPECT_FALSE(solo->AllHitsClosed(0, true));
    EXPECT_TRUE(solo->GetHitOpen(25, true));
    solo->AddPoint("SS25");
    EXPECT_FALSE(solo->GetHitOpen(25, true));
    EXPECT_TRUE(solo->GetHitOpen(25, false));
    EXPECT_TRUE(solo->AllHitsClosed(0, true));
    EXPECT_TRUE(solo->AllHitsClosed(0, false)); // the turn in progress always counts

    auto noBull = NewGame(1, {false, true});
    // Without the bull, the numbers are 15 to 20 only.
    EXPECT_EQ(noBull->HitArray, (std::vector<int>{15, 16, 17, 18, 19, 20}));
}

TEST(Cricket, LeaderByClosedNumbersThenPoints)
{
    struct Case {
        const char* what;
        Darts ann, bob;
        int annPoints, bobPoints;
        int leader;
    };
    // Closed numbers count first, then points; on a full tie, player 0 leads.
    const Case cases[] = {
        {"more closed numbers lead", {"T20"}, {"T20", "T19"}, 100, 0, 1},
        {"equal closed: more points", {"T20"}, {"T19"}, 10, 20, 1},
        {"equal closed and points: the earlier", {"T20"}, {"T19"}, 20, 20, 0},
        {"nothing closed: points", {}, {}, 0, 5, 1},
    };
    for (const auto& c : cases) {
        auto game = NewGame(2);
        if (!c.ann.empty())
            Store(*game, 0, c.ann);
        if (!c.bob.empty())
            Store(*game, 1, c.bob);
        // Points are set straight into the lists rather than played.
        Turns(*game, 0).SetPoints(c.annPoints);
        Turns(*game, 1).SetPoints(c.bobPoints);
        EXPECT_EQ(game->LeadingPlayer(), c.leader) << c.what;
    }
}

TEST(Cricket, AllClosedButTrailingDoesNotEnd)
{
    auto game = NewGame(2);
    Store(*game, 0, {"T15", "T16", "T17"});
    Store(*game, 0, {"T18", "T19", "T20"});
    // Ann closes everything (D25 + SS25 = 3 marks on the bull) but has 0 points to Bob's 60. She
    // leads on closed numbers, yet the game goes on while she trails on points.
    Store(*game, 0, {"D25", "SS25", "0"});
    Store(*game, 1, {"T20", "0", "0"});
    Turns(*game, 1).SetPoints(60);
    EXPECT_EQ(game->LeadingPlayer(), 0);
    EXPECT_FALSE(game->isGameOver());
    // Ann's turn in progress counts: 19 x 3 = 57 is not enough, a further 19 is.
    game->AddPoint("T19");
    EXPECT_FALSE(game->isGameOver());
    // This gives 57 + 19 = 76, which passes Bob's 60; 19 scores because Bob has not closed it.
    game->AddPoint("LS19");
    EXPECT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->AddPoint("LS19")); // a won game takes no further dart
    game->CheckinThrow();
    EXPECT_EQ(game->CurrentPlayer(), 0); // the winner keeps the turn
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann after 1 rounds");
}

TEST(Cricket, TwentyRoundsArePlayedOut)
{
    auto game = NewGame(2);
    for (int round = 1; round <= 20; ++round) {
        ASSERT_FALSE(game->isGameOver()) << round;
        PlayTurn(*game, {"0", "0", "LS20"}); // Ann ends with 20 marks on the 20
        PlayTurn(*game, {"0", "0", "0"});
    }
    EXPECT_TRUE(game->isGameOver());
    // Round reads 21 once the 20th round is checked in.
    EXPECT_EQ(game->Round(), 21);
    EXPECT_EQ(game->LeadingPlayer(), 0);
    // The first three of the 20 marks close the number and the other 17 score 20 each, since Bob
    // never closes 20.
    EXPECT_EQ(Turns(*game, 0).Points(), 17 * 20);
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann after 20 rounds");
}

TEST(Cricket, PracticeGameToTheEnd)
{
    // The practice game is made by class name through the registry.
    auto game = CreateGameByClassName("CricketGamePractice");
    ASSERT_NE(game, nullptr);
    auto* practice = dynamic_cast<CricketGamePractice*>(game.get());
    ASSERT_NE(practice, nullptr);
    practice->SetCutThroat(true); // the training never plays cut throat
    practice->PlayerList().Add(std::make_unique<Playerclass>("p"));
    practice->InitGame();
    practice->StartNewGame();
    EXPECT_EQ(practice->GameTyp(), "constpractice_cricket");
    EXPECT_EQ(practice->CaptionName(), "Cricket practice mode");
    EXPECT_FALSE(practice->CutThroat());
    EXPECT_TRUE(practice->CanUndoThrow());
    PlayTurn(*practice, {"T15", "T16", "T17"});
    PlayTurn(*practice, {"T18", "T19", "T20"});
    PlayTurn(*practice, {"T20", "0", "0"}); // alone, nobody is open: no points
    EXPECT_EQ(Turns(*practice, 0).Points(), 0);
    practice->AddPoint("D25");
    EXPECT_FALSE(practice->isGameOver());
    // D25 then SS25 give the bull its third mark, closing every number.
    practice->AddPoint("SS25");
    EXPECT_TRUE(practice->isGameOver());
    practice->CheckinThrow();
    EXPECT_EQ(practice->GetGameOverMessage(), "Practice over after 4 rounds");
}

TEST(Cricket, CutThroatGameToTheEnd)
{
    CatalogueSettings settings;
    // Catalogue entry 8 is master cut throat, as CatalogueOptionsAndConstants also checks.
    auto created = CreateCatalogueGame(8, settings);
    auto* game = dynamic_cast<CricketGameMaster*>(created.get());
    ASSERT_NE(game, nullptr);
    for (const char* name : {"Ann", "Bob"}) {
        auto player = std::make_unique<Playerclass>(name);
        player->SetNickName(name);
        game->PlayerList().Add(std::move(player));
    }
    game->InitGame();
    game->StartNewGame();
    EXPECT_TRUE(game->CutThroat());
    PlayTurn(*game, {"T20", "T19", "T18"});
    PlayTurn(*game, {"T20", "0", "0"});
    PlayTurn(*game, {"T17", "T16", "LS19"}); // Master: the single scores nothing
    EXPECT_EQ(Turns(*game, 1).Points(), 0);
    PlayTurn(*game, {"0", "0", "0"});
    PlayTurn(*game, {"T15", "D25", "D19"}); // Bob loses 38
    // D19 puts 2 x 19 = 38 on Bob, who has not closed 19; T15 closes 15 and D25 gives 2 marks on
    // the bull.
    EXPECT_EQ(Turns(*game, 1).Points(), -38);
    EXPECT_FALSE(game->isGameOver());
    PlayTurn(*game, {"D25", "0", "0"}); // Bob has two marks on the bull
    // The SS25 closes Ann's last number, and with 0 points against Bob's -38 she leads, so the
    // game ends.
    game->AddPoint("SS25");
    EXPECT_TRUE(game->isGameOver());
    game->CheckinThrow();
    EXPECT_EQ(game->GetGameOverMessage(), "Game over. The Winner is: Ann after 4 rounds");
}

TEST(Cricket, CatalogueOptionsAndConstants)
{
    struct Case {
        int number;
        const char* className;
        bool cutThroat;
        const char* gameTyp;
        const char* caption;
    };
    const Case cases[] = {
        {5, "CricketGame", false, "constcricket", "Cricket"},
        {6, "CricketGameMaster", false, "constcricketmaster", "Cricket Master"},
        {7, "CricketGame", true, "constcricket_cutthroat", "Cricket Cut Throat Modus"},
        {8, "CricketGameMaster", true, "constcricketmaster_cutthroat", "Cricket Master Cut Throat Modus"},
        {16, "CricketGamePractice", false, "constpractice_cricket", "Cricket practice mode"},
    };
    // The two settings are always flipped against each other, so each option is seen both set and
    // unset for every entry.
    for (bool option : {false, true}) {
        CatalogueSettings settings;
        settings.cricketWithoutBullseye = option;
        settings.countPointhitsforMPR = !option;
        for (const auto& c : cases) {
            auto game = CreateCatalogueGame(c.number, settings);
            auto* cricket = dynamic_cast<CricketGame*>(game.get());
            ASSERT_NE(cricket, nullptr) << c.number;
            EXPECT_EQ(FindCatalogueEntry(c.number)->className, c.className);
            EXPECT_EQ(cricket->CutThroat(), c.cutThroat) << c.number;
            EXPECT_EQ(cricket->WithoutBullseye(), option) << c.number;
            EXPECT_EQ(cricket->CountPointhitsforMPR(), !option) << c.number;
            // The Master class is used for exactly the entries whose catalogue class name says so.
            EXPECT_EQ(dynamic_cast<CricketGameMaster*>(cricket) != nullptr, std::string(c.className) == "CricketGameMaster");
            cricket->InitGame();
            EXPECT_EQ(cricket->GameTyp(), c.gameTyp) << c.number;
            EXPECT_EQ(cricket->CaptionName(), c.caption) << c.number;
            EXPECT_EQ(cricket->MaxRound(), 20);
            // Seven numbers with the bull, six without.
            EXPECT_EQ(cricket->HitArray.size(), option ? 6u : 7u);
            EXPECT_TRUE(cricket->CanUndoThrow()) << c.number;
        }
    }
}

TEST(Cricket, SetPropertyByName)
{
    CricketGame game;
    EXPECT_TRUE(game.SetProperty("CutThroat", "1"));
    EXPECT_TRUE(game.SetProperty("WithoutBullseye", "true"));
    EXPECT_TRUE(game.SetProperty("CountPointhitsforMPR", "1"));
    EXPECT_TRUE(game.SetProperty("DoubleIn", "0"));
    // A refused value returns false and leaves CutThroat as set before; an unknown name such as
    // Upvalue is refused too, while DoubleIn is accepted.
    EXPECT_FALSE(game.SetProperty("CutThroat", "maybe"));
    EXPECT_FALSE(game.SetProperty("Upvalue", "3"));
    EXPECT_TRUE(game.CutThroat());
    EXPECT_TRUE(game.WithoutBullseye());
    EXPECT_TRUE(game.CountPointhitsforMPR());
}
