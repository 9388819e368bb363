/*
 * Checks the game catalogue against the game classes. Each numbered entry must name the expected
 * class, build a game of exactly that dynamic type, and report the expected game-type constant
 * after initialisation. A second test counts the entries on each panel, checks the flags each
 * panel requires, and spot-checks a few single entries. Lookup by number, creation by number and
 * creation by class name are used side by side, so a mismatch between any two of them fails a
 * case.
 */
#include "rules/gamecatalogue.h"
#include "rules/gameregistry.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace ochebox;

// Every catalogue number creates its game class with the game-type constant that
// is stored with its games.
TEST(GameCatalogue, EveryNumberCreatesItsGame)
{
    // One row per catalogue number: the class name the entry must carry and the game-type string
    // the created game must report after InitGame.
    struct Case {
        int number;
        const char* className;
        const char* constant;
    };
    // Numbers run from 1 to 34 without gaps. Class names repeat, for example 5 and 7 both create
    // CricketGame, so for such pairs only the constant tells the entries apart.
    const Case cases[] = {
        {1, "ThreeO1SOut", "const301sout"},
        {2, "FifeO1SOut", "const501sout"},
        {3, "ThreeO1DOut", "const301dout"},
        {4, "FifeO1DOut", "const501dout"},
        {5, "CricketGame", "constcricket"},
        {6, "CricketGameMaster", "constcricketmaster"},
        {7, "CricketGame", "constcricket_cutthroat"},
        {8, "CricketGameMaster", "constcricketmaster_cutthroat"},
        {9, "Shanghai", "constshanghai"},
        {10, "RoundtheBoards", "constpractice_roundsingle"},
        {11, "RoundtheBoardD", "constpractice_rounddouble"},
        {12, "practice_501vsComputer", "constpractice_computer501"},
        {13, "practice_FifeO1DOut", "constpractice_501dout"},
        {14, "practice_computerAVG", "constpractice_computerAVG"},
        {15, "practice_computerBEST", "constpractice_computerBEST"},
        {16, "CricketGamePractice", "constpractice_cricket"},
        {17, "RoundtheBoardDB", "constpractice_rounddouble_bull"},
        {18, "Segment_20", "constpractice_segment_20"},
        {19, "Segment_19", "constpractice_segment_19"},
        {20, "Segment_triple_20", "constpractice_segment_treble_20"},
        {21, "Segment_triple_19", "constpractice_segment_treble_19"},
        {22, "Segment_bulls", "constpractice_segment_bulls"},
        {23, "Segments", "constpractice_dout_segments"},
        {24, "Segment_D", "constpractice_double"},
        {25, "CheckOut", "constpractice_checkout"},
        {26, "CheckoutgamePractice", "constpractice_checkoutgame"},
        {27, "TamrinPractice", "constpractice_tamrin"},
        {28, "FreePractice", "constpractice_free1"},
        {29, "SelfPractice", "constpractice_self"},
        {30, "Elimination", "constelimination"},
        {31, "Highscore", "consthighscore"},
        {32, "SplitScore", "constsplitscore"},
        {33, "Bobs27", "constbobs27"},
        {34, "Lasvegas", "constlasvegas"},
    };
    // The size is checked first, so an entry added to the catalogue without a row here fails
    // instead of going unchecked.
    ASSERT_EQ(GameCatalogue().size(), std::size(cases));
    CatalogueSettings settings;
    // Entries that draw a random value while they are created get 7 on every run, which keeps the
    // loop deterministic.
    settings.random = [](int) { return 7; };
    for (const auto& c : cases) {
        const CatalogueEntry* entry = FindCatalogueEntry(c.number);
        ASSERT_NE(entry, nullptr) << c.number;
        EXPECT_EQ(entry->className, c.className) << c.number;
        std::string error;
        // The error string filled by CreateCatalogueGame is streamed into the failure message, so
        // a refused number shows its reason.
        auto game = CreateCatalogueGame(c.number, settings, &error);
        ASSERT_TRUE(game) << c.number << ": " << error;
        auto reference = CreateGameByClassName(c.className);
        ASSERT_TRUE(reference) << c.className;
        // typeid on the dereferenced pointers compares dynamic types, so a base or sibling class
        // that reports the same constant would still fail.
        EXPECT_EQ(typeid(*game), typeid(*reference)) << c.number;
        // The constant is read only after InitGame, with one player added, which is the same setup
        // the countdown tests use.
        game->PlayerList().Add(std::make_unique<Playerclass>("p"));
        game->InitGame();
        EXPECT_EQ(game->GameTyp(), c.constant) << c.number;
    }
}

TEST(GameCatalogue, PanelsKindsAndFamilies)
{
    // An entry whose panel is none of the three names is counted nowhere, and the totals below
    // then fall short.
    int classic = 0, training = 0, special = 0;
    for (const auto& entry : GameCatalogue()) {
        if (entry.panel == "rdgClassicGames")
            ++classic;
        else if (entry.panel == "rdgTrainingsGames")
            ++training;
        else if (entry.panel == "rdgSpecialTraining")
            ++special;
        // Every training-panel entry must be limited to one player, and every special-training
        // entry must be of kind "aim".
        if (entry.panel == "rdgTrainingsGames") {
            EXPECT_TRUE(entry.onePlayerOnly) << entry.number;
        }
        if (entry.panel == "rdgSpecialTraining") {
            EXPECT_EQ(entry.kind, "aim") << entry.number;
        }
    }
    // The three totals add up to 16 + 6 + 12 = 34, the whole catalogue, so no entry can sit on a
    // fourth panel.
    EXPECT_EQ(classic, 16);
    EXPECT_EQ(training, 6);
    EXPECT_EQ(special, 12);
    // Single-field spot checks. FindCatalogueEntry is dereferenced without a null check, so these
    // numbers must exist.
    EXPECT_TRUE(FindCatalogueEntry(12)->withComputer);
    EXPECT_EQ(FindCatalogueEntry(31)->kind, "high");
    EXPECT_EQ(FindCatalogueEntry(32)->family, GameFamily::RoundTheBoard);
    EXPECT_EQ(FindCatalogueEntry(7)->family, GameFamily::Cricket);
    // Entries 27 and 26 are neighbours but differ in onePlayerOnly, so both values are pinned.
    EXPECT_EQ(FindCatalogueEntry(27)->onePlayerOnly, true);
    EXPECT_EQ(FindCatalogueEntry(26)->onePlayerOnly, false);
}
