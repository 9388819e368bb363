#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/databasebestgamesource.h"
#include "persistence/databaseerror.h"
#include "rules/boardgeometry.h"
#include "rules/countdownfigures.h"

using namespace ochebox;

namespace {

constexpr const char* k501 = "const501dout";

// Every case runs on both storages, each on the per-game digest and on every
// turn.
class StatisticsTest : public ::testing::TestWithParam<std::tuple<Storage, bool>> {
protected:
    void SetUp() override
    {
        OPEN_FRESH_OR_SKIP(db, std::get<0>(GetParam()));
        db->SetUseSummary(std::get<1>(GetParam()));
    }

    // Stores a game: its turns per player in order; the winner's last turn is the
    // winning turn (a made-up id when winner is empty, as for a computer winner).
    std::string AddGame(const std::string& type, double date,
                        const std::vector<std::pair<std::string, std::vector<Throwclass>>>& players,
                        const std::string& winner)
    {
        const std::string gameId = NewGuid();
        std::string winThrow = "{computer turn}";
        for (const auto& [player, turns] : players)
            if (player == winner && !turns.empty())
                winThrow = turns.back().ID();
        Einfuegen::NewGame(*db, gameId, type, date, winThrow);
        for (const auto& [player, turns] : players) {
            for (const auto& turn : turns)
                Einfuegen::AddThrow(*db, turn, gameId, player);
        }
        return gameId;
    }

    abfrageAnzahl Filter(const std::string& player, const std::string& type, double start = 0.0,
                         double end = 100000.0)
    {
        abfrageAnzahl q(*db);
        q.SetPlayerID(player);
        q.SetGameTyp(type);
        q.SetPeriod(start, end);
        return q;
    }

    // 501 in 9 turns: eight turns of 45, then T20 T19 D12 (141).
    static std::vector<Throwclass> Game501()
    {
        std::vector<Throwclass> turns;
        for (int i = 0; i < 8; ++i)
            turns.push_back(MakeTurn({"LS15", "LS15", "LS15"}));
        turns.push_back(MakeTurn({"T20", "T19", "D12"}));
        return turns;
    }

    std::unique_ptr<Database> db;
};

} // namespace

TEST_P(StatisticsTest, PlayerWithoutTurnsHasNothing)
{
    AddGame(k501, 100.0, {{"other", Game501()}}, "other");
    auto q = Filter("nobody", k501);
    EXPECT_EQ(q.ThrowcountOverall(), 0);
    EXPECT_EQ(q.HitCountOverall(), 0);
    EXPECT_EQ(q.GetMPR(), 0.0);
    double avg = -1, ppd = -1;
    q.GetMittelwert(avg, ppd);
    EXPECT_EQ(avg, 0.0);
    EXPECT_EQ(ppd, 0.0);
    int throws = -1, hits = -1;
    q.GetDoublerate(throws, hits, true);
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(q.GetBestRound(), 0);
    EXPECT_EQ(q.GetBestRoundID(), "");
    EXPECT_EQ(q.GetBestDartcount(), 0);
    EXPECT_EQ(q.GetBestDartcountThrowList(), "");
    EXPECT_EQ(q.GetLastGameDateTime(), "");
    EXPECT_EQ(q.GetLastGameDates(), "");
    EXPECT_EQ(q.GetBestThrowValue(), 0);
    EXPECT_EQ(q.GetBestCheckoutValue(), 0);
    EXPECT_EQ(q.GetBestGamescore(), 0);
    EXPECT_EQ(q.GetHighscore(), 0);
    EXPECT_EQ(q.AnzahlSpiele(), 0);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(false), 0);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(true), 0);
}

TEST_P(StatisticsTest, A501WonInNineTurns)
{
    const std::string id = AddGame(k501, 100.0, {{"ann", Game501()}}, "ann");
    auto q = Filter("ann", k501);
    EXPECT_EQ(q.GetBestRound(), 9);
    EXPECT_EQ(q.GetBestRoundID(), id);
    EXPECT_EQ(q.GetBestDartcount(), 27);
    EXPECT_EQ(q.ThrowcountOverall(), 27);
    double avg = 0, ppd = 0;
    q.GetMittelwert(avg, ppd);
    EXPECT_NEAR(avg, 55.67, 0.005);
    EXPECT_NEAR(ppd, 18.56, 0.005);
    std::string h1, h2, h3;
    EXPECT_EQ(q.GetBestCheckout(h1, h2, h3), 141);
    EXPECT_EQ(h1 + h2 + h3, "---");
    EXPECT_EQ(q.GetBestThrowValue(), 141);
    EXPECT_EQ(q.GetBestGamescore(), 501);
    EXPECT_EQ(q.AnzahlSpiele(), 1);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(false), 1);
    EXPECT_EQ(q.GetCountThrowBetterthen(140, 160), 1);
    EXPECT_EQ(q.GetCountThrowBetterthen(45, 46), 8);
    EXPECT_EQ(q.GetCountThrowBetterthen(100, 140), 0);
    EXPECT_EQ(q.GetCountThrowBetterthen(141, 141), 0); // the upper bound is exclusive
}

TEST_P(StatisticsTest, ABustCountsItsDartsButNotItsPoints)
{
    auto turns = Game501();
    turns.insert(turns.begin() + 3, MakeTurn({"T20", "T20", "T20"}, {}, false));
    AddGame(k501, 100.0, {{"ann", turns}}, "ann");
    auto q = Filter("ann", k501);
    EXPECT_EQ(q.ThrowcountOverall(), 30);
    double avg = 0, ppd = 0;
    q.GetMittelwert(avg, ppd);
    EXPECT_NEAR(avg, 50.1, 1e-9);
    EXPECT_EQ(q.GetBestThrowValue(), 180);    // busts included
    EXPECT_EQ(q.GetBestGamescore(), 681);     // busts included
    EXPECT_EQ(q.GetCountThrowBetterthen(160, 181), 0); // a bust scores nothing
    EXPECT_EQ(q.GetTurnCount(), 10);                    // but is a turn thrown
    EXPECT_EQ(q.GetBestCheckoutValue(), 141);
    EXPECT_EQ(q.GetBestRound(), 10);
}

TEST_P(StatisticsTest, CheckoutAfterOneDartJoinsThroughNa)
{
    auto turns = Game501();
    turns.back() = MakeTurn({"D20"});
    AddGame(k501, 100.0, {{"ann", turns}}, "ann");
    auto q = Filter("ann", k501);
    EXPECT_EQ(q.ThrowcountOverall(), 25);
    EXPECT_EQ(q.GetBestCheckoutValue(), 40);
    EXPECT_EQ(q.GetBestDartcount(), 25);
    EXPECT_EQ(q.GetBestGamescore(), 400);
    EXPECT_EQ(ScalarText(*db, "SELECT hit2value || hit3value || hit2x || hit3y FROM throw ORDER BY Zeitstempel DESC"),
              "nana00");
}

TEST_P(StatisticsTest, KindPatternsSelectDartsByAimAndHit)
{
    AddGame(k501, 100.0,
            {{"ann",
              {MakeTurn({"LS5", "SS5", "LS15"}, {"LS5", "T5", "LS15"}),
               MakeTurn({"D25", "D25", "T20"}, {"SS25", "D25", "T20"}),
               MakeTurn({"LS20", "D8", "T20"}, {"T20", "D16", ""})}}},
            "ann");
    auto q = Filter("ann", k501);
    struct Case {
        const char* kind;
        int aimed;
        int hitExact;
        int hitLoose;
    };
    const Case cases[] = {
        {"5", 2, 2, 2},   {"15", 1, 1, 1}, {"25", 2, 2, 2}, {"20", 2, 2, 2}, {"S", 3, 2, 2},
        {"T", 3, 1, 1},   {"D", 2, 2, 2},  {"T20", 2, 1, 2}, {"D16", 1, 0, 0}, {"SS25", 1, 0, 1},
        {"0", 0, 0, 0},   {"t20", 2, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(q.GetThrowCount(c.kind), c.aimed) << c.kind;
        EXPECT_EQ(q.GetHitcount(c.kind, true), c.hitExact) << c.kind;
        EXPECT_EQ(q.GetHitcount(c.kind, false), c.hitLoose) << c.kind;
    }
    EXPECT_EQ(q.ThrowcountOverall(), 9);
    EXPECT_EQ(q.HitCountOverall(), 4); // aimed code hit exactly; no aim never counts
    EXPECT_EQ(q.ThrowcountSingleOverall(), 3);
    EXPECT_EQ(q.HitCountDoubleOverall(), 2);
    EXPECT_EQ(q.ThrowcountTripleOverall(), 3);
    EXPECT_EQ(q.HitCountTripleOverall(), 1);
}

TEST_P(StatisticsTest, PeriodStartIsExclusiveEndInclusiveWithItsExceptions)
{
    AddGame(k501, 100.5, {{"ann", {MakeTurn({"T1"}, {"T1"})}}}, "ann");
    AddGame(k501, 101.0, {{"ann", {MakeTurn({"T2"}, {"T2"})}}}, "ann");
    AddGame(k501, 101.5, {{"ann", {MakeTurn({"T3"}, {"T3"})}}}, "ann");
    auto q = Filter("ann", k501, 100.5, 101.5);
    EXPECT_EQ(q.AnzahlSpiele(), 2);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(false), 2);
    EXPECT_EQ(q.ThrowcountOverall(), 2);
    EXPECT_EQ(q.GetBestThrowValue(), 9);
    EXPECT_EQ(q.GetBestCheckoutValue(), 9);
    // The dates of games and the hit points leave the end out.
    EXPECT_EQ(q.GetLastGameDates(), "\"101\"");
    std::string all, p3, p2, p1;
    q.GetXYforAim("", 0, all, p3, p2, p1);
    EXPECT_EQ(p1, "110=201");
    EXPECT_EQ(all, "110=201");
    // The last game ignores the period.
    EXPECT_EQ(q.GetLastGameDateTime(), "101.5");

    // A decimal comma reads as a point; a date that is no number is an error.
    q.SetStartDate("100,5");
    q.SetEndDate("101,0");
    EXPECT_EQ(q.AnzahlSpiele(), 1);
    q.SetEndDate("tomorrow");
    EXPECT_THROW(q.AnzahlSpiele(), DatabaseError);
}

TEST_P(StatisticsTest, IgnoringAnEmptyGameTypeCountsAllGamesButNotTheBestTurns)
{
    AddGame(k501, 100.0, {{"ann", Game501()}}, "ann");
    AddGame("constcricket", 100.5, {{"ann", {MakeTurn({"T20", "T20", "T20"})}}}, "ann");
    auto q = Filter("ann", "");
    q.SetIgnoreGameTyp(true);
    EXPECT_EQ(q.AnzahlSpiele(), 2);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(false), 2);
    EXPECT_EQ(q.ThrowcountOverall(), 30);
    double avg = -1, ppd = -1;
    q.GetMittelwert(avg, ppd);
    EXPECT_EQ(avg, 0.0);
    EXPECT_EQ(q.GetHitcountMarks(), 0);
    EXPECT_EQ(q.GetBestThrowValue(), 0);
    EXPECT_EQ(q.GetBestRound(), 0);
    // Without ignoring, the empty type finds nothing at all.
    q.SetIgnoreGameTyp(false);
    EXPECT_EQ(q.AnzahlSpiele(), 0);
    // The date of the last game takes the empty type as any type.
    EXPECT_EQ(q.GetLastGameDateTime(), "100.5");
    EXPECT_EQ(q.GetLastGameDates(), "\"100\",\"100.5\"");
}

TEST_P(StatisticsTest, WeightedWinsCountTheBeatenPlayersWithTurns)
{
    AddGame(k501, 100.0, {{"ann", {MakeTurn({"T20"})}}}, "ann"); // against the computer alone
    AddGame(k501, 101.0, {{"ann", {MakeTurn({"T20"})}}, {"bob", {MakeTurn({"LS1"})}}, {"cy", {MakeTurn({"LS1"})}}},
            "ann");
    const std::string lost =
        AddGame(k501, 102.0, {{"ann", {MakeTurn({"LS1"})}}, {"bob", {MakeTurn({"T20"})}}}, "bob");
    AddGame(k501, 103.0, {{"ann", {MakeTurn({"LS1"})}}}, ""); // the computer won
    auto q = Filter("ann", k501);
    EXPECT_EQ(q.AnzahlSpiele(), 4);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(false), 2);
    EXPECT_EQ(q.AnzahlSpieleGewonnen(true), 2);
    EXPECT_EQ(q.GetPlayerCountOfGame(lost), 2);
    EXPECT_EQ(Filter("bob", k501).AnzahlSpieleGewonnen(true), 1);
}

TEST_P(StatisticsTest, MarksDoubleRatesAndHighScores)
{
    Throwclass cricket = MakeTurn({"T20", "D19", "LS5"});
    cricket.Hit(1).SettoCount(3);
    cricket.Hit(2).SettoCount(2);
    cricket.Hit(3).SettoCount(1);
    Throwclass bull = MakeTurn({"D25", "SS15", "na"});
    bull.Hit(1).SettoCount(2);
    bull.Hit(2).SettoCount(1);
    const std::string game = AddGame("constcricket", 100.0, {{"ann", {cricket, bull}}}, "ann");
    auto q = Filter("ann", "constcricket");
    EXPECT_EQ(q.GetHitcountMarks(), 8);
    EXPECT_DOUBLE_EQ(q.GetMPR(), 8.0 / 5 * 3);

    double now = 100.0;
    db->SetClock([&now] { return now; });
    Einfuegen::UpdatePlayerDoublerate(*db, game, "ann", 4, 1);
    Einfuegen::UpdatePlayerDoublerate(*db, game, "ann", 2, 2);
    now = 100.25;
    Einfuegen::UpdatePlayerScore(*db, "constcricket", "ann", 70);
    now = 100.5;
    Einfuegen::UpdatePlayerScore(*db, "constcricket", "ann", 120);
    Einfuegen::UpdatePlayerScore(*db, "constbobs27", "ann", 500);
    int throws = 0, hits = 0;
    q.GetDoublerate(throws, hits, false);
    EXPECT_EQ(throws, 6);
    EXPECT_EQ(hits, 3);
    // Darts aimed at a double add to the darts, those that hit a double to the hits.
    AddGame("constcricket", 100.5, {{"ann", {MakeTurn({"D3", "D16", "LS1"}, {"D3", "D20", "T20"})}}}, "ann");
    q.GetDoublerate(throws, hits, true);
    EXPECT_EQ(throws, 8);
    EXPECT_EQ(hits, 5);

    // The high score's period is the row's insertion time.
    EXPECT_EQ(q.GetHighscore(), 120);
    q.SetPeriod(0.0, 100.25);
    EXPECT_EQ(q.GetHighscore(), 70);
    q.SetPeriod(100.25, 100.4);
    EXPECT_EQ(q.GetHighscore(), 0);
    q.SetPeriod(0.0, 200.0);
    q.SetIgnoreGameTyp(true);
    EXPECT_EQ(q.GetHighscore(), 500);
}

TEST_P(StatisticsTest, BestGameReplaysTheFewestTurnsInTheOrderStored)
{
    auto longer = Game501();
    longer.insert(longer.begin(), MakeTurn({"LS1"}));
    AddGame(k501, 100.0, {{"ann", longer}}, "ann");
    auto older = Game501();
    AddGame(k501, 101.0, {{"ann", older}}, "ann");
    auto newer = Game501();
    newer.back() = MakeTurn({"D20", "na", "na"});
    const std::string newest = AddGame(k501, 102.0, {{"ann", newer}}, "ann");
    AddGame(k501, 103.0, {{"ann", {MakeTurn({"T20"})}}}, ""); // lost: not a best game

    auto q = Filter("ann", k501);
    EXPECT_EQ(q.GetBestRound(), 9);
    EXPECT_EQ(q.GetBestRoundID(), newest); // of the tied games the latest
    EXPECT_EQ(q.GetBestDartcount(), 25);
    std::string expected;
    for (int turn = 0; turn < 8; ++turn)
        expected += "110=201,120=202,130=203,";
    expected += "110=201,0=0,0=0";
    EXPECT_EQ(q.GetBestDartcountThrowList(), expected);

    DatabaseBestGameSource source(*db);
    EXPECT_EQ(source.GetBestRound(k501, "ann", 0.0, 200.0), 9);
    EXPECT_EQ(source.GetBestRound(k501, "ann", 0.0, 101.5), 9);
    EXPECT_EQ(source.GetBestRound("constpractice_501dout", "ann", 0.0, 200.0), 0);
    EXPECT_EQ(source.GetBestDartcountThrowList(k501, "ann", 0.0, 200.0), expected);

    // Darts typed in have no place of their own: the replay throws them in the
    // middle of the field they scored (a miss and a dart not thrown stay 0=0),
    // so a computer replaying a typed game scores what the player scored.
    db->Sql().Exec("UPDATE throw SET hit1x = 0, hit1y = 0, hit2x = 0, hit2y = 0, hit3x = 0, hit3y = 0 "
                   "WHERE gameid = ?", {newest});
    db->Sql().Exec("UPDATE throw SET hit1value = '0' WHERE gameid = ? AND hit1value = 'LS15'", {newest});
    int x15 = 0, y15 = 0, x20 = 0, y20 = 0;
    ASSERT_TRUE(BoardGeometry::MiddleOf("LS15", x15, y15));
    ASSERT_TRUE(BoardGeometry::MiddleOf("D20", x20, y20));
    const std::string ls15 = std::to_string(x15) + "=" + std::to_string(y15);
    std::string typed;
    for (int turn = 0; turn < 8; ++turn)
        typed += "0=0," + ls15 + "," + ls15 + ",";
    typed += std::to_string(x20) + "=" + std::to_string(y20) + ",0=0,0=0";
    EXPECT_EQ(q.GetBestDartcountThrowList(), typed);

    // Turns stored without a timestamp are left out of the replay.
    db->Sql().Exec("UPDATE throw SET Zeitstempel = NULL WHERE gameid = ?", {newest});
    EXPECT_EQ(q.GetBestDartcountThrowList(), "");
}

TEST_P(StatisticsTest, HitPointsOfDartsAimedAtAField)
{
    AddGame(k501, 100.0,
            {{"ann",
              {MakeTurn({"T20", "LS20", "LS5"}, {"T20", "SS20", "T5"}), MakeTurn({"D25", "T1"}, {"SS25", "T1"})}}},
            "ann");
    AddGame("constnotstored", 100.0, {{"ann", {MakeTurn({"T20"}, {"T20"})}}}, "ann");
    auto q = Filter("ann", k501);
    std::string all, p3, p2, p1;
    q.GetXYforAim("20", 0, all, p3, p2, p1);
    EXPECT_EQ(p1, "110=201");
    EXPECT_EQ(p2, "120=202");
    EXPECT_EQ(p3, "");
    EXPECT_EQ(all, "110=201120=202");
    q.GetXYforAim("5", 3, all, p3, p2, p1);
    EXPECT_EQ(p3, "130=203");
    q.GetXYforAim("T1", 2, all, p3, p2, p1);
    EXPECT_EQ(p2, "120=202");
    q.GetXYforAim("", 1, all, p3, p2, p1);
    EXPECT_EQ(p1, "110=201,110=201");
    // A game type without a gametypes row is never seen, even ignoring the type.
    q.SetIgnoreGameTyp(true);
    q.GetXYforAim("T20", 1, all, p3, p2, p1);
    EXPECT_EQ(p1, "110=201");
}

TEST_P(StatisticsTest, DeleteStatsRemovesOnlyThePlayersTurnsAndRatesInThePeriod)
{
    const std::string inside = AddGame(k501, 100.5, {{"ann", Game501()}, {"bob", Game501()}}, "ann");
    AddGame(k501, 300.0, {{"ann", Game501()}}, "ann");
    Einfuegen::UpdatePlayerDoublerate(*db, inside, "ann", 3, 1);
    Einfuegen::UpdatePlayerDoublerate(*db, inside, "bob", 3, 1);
    Einfuegen::UpdatePlayerScore(*db, k501, "ann", 0);
    auto q = Filter("ann", k501, 100.0, 200.0);
    q.DeleteStats();
    EXPECT_EQ(q.AnzahlSpiele(), 0);
    EXPECT_EQ(Filter("ann", k501).AnzahlSpiele(), 1);
    EXPECT_EQ(Filter("bob", k501).AnzahlSpiele(), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM game"), 2);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM doublerate"), 1);
    EXPECT_EQ(ScalarInt(*db, "SELECT count(*) FROM highscores"), 1);
}

TEST_P(StatisticsTest, FilterValuesNeverChangeTheStatement)
{
    AddGame(k501, 100.0, {{"ann", Game501()}}, "ann");
    auto q = Filter("ann' OR '1'='1", k501);
    EXPECT_EQ(q.AnzahlSpiele(), 0);
    q = Filter("ann", "x') OR 1=1 --");
    EXPECT_EQ(q.ThrowcountOverall(), 0);
    q = Filter("ann", k501);
    q.SetEndDate("1e9) OR (1=1");
    EXPECT_THROW(q.AnzahlSpiele(), DatabaseError);
    q.SetEndDate("200");
    EXPECT_EQ(q.ThrowcountOverall(), 27);
    EXPECT_EQ(q.GetThrowCount("%"), 0);
}

// The countdown figures read a game's turns in the order they were thrown,
// found through the digest or through every turn: the same figures either way,
// whatever the order the rows were stored in, two games at the same moment, a
// lost leg, a bust, Las Vegas, straight out, and turns whose game row is gone.
TEST_P(StatisticsTest, CountdownFiguresAreTheSameThroughTheDigestAndEveryTurn)
{
    const std::string reversed = AddGame(k501, 10.5, {{"ann", Game501()}}, "ann");
    // Stored last turn first: the first nine are the three turns thrown first.
    db->Sql().Exec("UPDATE throw SET Zeitstempel = 1000 - Zeitstempel WHERE gameid = ?", {reversed});
    AddGame(k501, 10.5,
            {{"ann", {MakeTurn({"T20", "T20", "T20"}), MakeTurn({"T20", "T20", "T20"}), MakeTurn({"T19", "T20"}, {}, false)}},
             {"bob", Game501()}},
            "bob");
    AddGame("const301sout", 11.0, {{"ann", {MakeTurn({"T20", "T20", "T20"}), MakeTurn({"T20", "T20", "T20"}), MakeTurn({"LS1"})}}},
            "ann");
    AddGame("constlasvegas", 12.0,
            {{"ann", {MakeTurn({"D20", "T20", "T20"}), MakeTurn({"T20", "T20", "LS1"}), MakeTurn({"LS4", "D8"})}}}, "ann");
    AddGame("constcricket", 12.5, {{"ann", {MakeTurn({"T20", "T20", "T20"})}}}, "ann");
    const std::string gone = AddGame(k501, 13.0, {{"ann", Game501()}}, "ann");
    db->Sql().Exec("DELETE FROM game WHERE gameid = ?", {gone});

    auto both = [&](abfrageAnzahl& q) {
        db->SetUseSummary(true);
        const CountdownFigures digest = q.GetCountdownFigures();
        db->SetUseSummary(false);
        const CountdownFigures turns = q.GetCountdownFigures();
        EXPECT_EQ(digest, turns) << q.GameTyp() << " ignore " << q.IgnoreGameTyp() << " " << q.StartDate();
        return digest;
    };
    abfrageAnzahl q = Filter("ann", k501);
    const CountdownFigures f501 = both(q);
    EXPECT_EQ(f501.darts, 27 + 8);
    // Thrown in that order the 141 opens the leg, and the only dart at a
    // finishing double is the LS15 on 30.
    EXPECT_EQ(f501.first9Points, 141 + 45 + 45 + 360);
    EXPECT_EQ(f501.n140, 1);
    EXPECT_EQ(f501.n180, 2);
    EXPECT_EQ(f501.legsWon, 1);
    EXPECT_EQ(f501.doubles, (std::map<std::string, DoubleFigures>{{"D15", {1, 0}}}));
    q.SetIgnoreGameTyp(true);
    const CountdownFigures all = both(q);
    EXPECT_EQ(all.legsWon, 3);
    EXPECT_EQ(all.doubles.at("D8").hits, 1);
    q = Filter("ann", "constlasvegas", 11.5, 12.25);
    EXPECT_EQ(both(q).darts, 8);
    q = Filter("bob", k501, 10.0, 10.75);
    EXPECT_EQ(both(q).legsWon, 1);
    if (std::get<0>(GetParam()) == Storage::File) {
        // Without the turn index the engine reads a game's turns in the order
        // they were stored; the figures stay those of the order thrown.
        db->Sql().Exec("DROP INDEX idx_throw_gameturns");
        q = Filter("ann", k501);
        EXPECT_EQ(both(q), f501);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, StatisticsTest,
                         ::testing::Combine(::testing::Values(Storage::File, Storage::Server),
                                            ::testing::Values(true, false)),
                         [](const ::testing::TestParamInfo<std::tuple<Storage, bool>>& info) {
                             return StorageName(std::get<0>(info.param))
                                 + (std::get<1>(info.param) ? "Digest" : "EveryTurn");
                         });
