/*
 * Checks that the per-player, per-game digest table stats_playergame, kept up by triggers, gives
 * the same figures as reading every stored turn. Random games and one hand-made game are written,
 * and then abfrageAnzahl is queried twice: once with the digest switched on and once with it off
 * through SetUseSummary. Read, Overview and Dates each switch the mode and set it back to true
 * before they return, so the next caller starts in digest mode. ExpectKeptDigest compares the
 * digest as the triggers left it with one rebuilt by Drop and then Ensure. The checks run after
 * deletions, after outside SQL changes and after triggers are replaced.
 */
#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/databaserecorder.h"
#include "persistence/statssummary.h"

#include <random>

using namespace ochebox;

namespace {

// Random games of four players: busts, unthrown darts, aims of every kind, a
// computer winner now and then, and a code the values tables do not know.
void FillRandomGames(Database& db, int games)
{
    // A fixed seed gives the same games on every run, so a failing comparison can be reproduced.
    std::mt19937 rng(4711);
    const char* codes[] = {"T20", "LS20", "SS20", "D20", "T19", "LS5", "SS25", "D25", "0", "na", "D16", "X7"};
    // Two of the seven entries are empty, so about two aims in seven are empty.
    const char* aims[] = {"", "", "T20", "D20", "SS25", "LS5", "D16"};
    // Game g gets types[g % 4], so games 0, 1, 4, 5… are 501 double out, games 2, 6, 10… Cricket
    // and games 3, 7, 11… 301.
    const char* types[] = {"const501dout", "const501dout", "constcricket", "const301sout"};
    const char* players[] = {"ann", "bob", "cy", "dee"};
    SqlTransaction transaction(db.Sql());
    for (int g = 0; g < games; ++g) {
        const std::string id = NewGuid();
        std::vector<std::pair<std::string, std::vector<Throwclass>>> turns;
        for (int p = 0; p < 4; ++p) {
            // Each player skips a game with chance one in three, so a game may have no turns at
            // all.
            if (rng() % 3 == 0)
                continue;
            std::vector<Throwclass> list;
            // The bound is drawn again at each check; the first check always passes, so every
            // playing player has at least one turn.
            for (int t = 0; t < 1 + static_cast<int>(rng() % 5); ++t) {
                Throwclass turn = MakeTurn({codes[rng() % std::size(codes)], codes[rng() % std::size(codes)],
                                            codes[rng() % std::size(codes)]},
                                           {aims[rng() % std::size(aims)], aims[rng() % std::size(aims)],
                                            aims[rng() % std::size(aims)]},
                                           rng() % 6 != 0);
                list.push_back(std::move(turn));
            }
            turns.emplace_back(players[p], std::move(list));
        }
        // The winner stays "{computer}" when nobody played, and otherwise in about one game in
        // five.
        std::string win = "{computer}";
        if (!turns.empty() && rng() % 5 != 0)
            win = turns[rng() % turns.size()].second.back().ID();
        // Game g is dated 100 + g·0.5: game 20 falls on 110.0 and game 119 on 159.5.
        Einfuegen::NewGame(db, id, types[g % std::size(types)], 100.0 + g * 0.5, win);
        for (const auto& [player, list] : turns) {
            for (const auto& turn : list)
                Einfuegen::AddThrow(db, turn, id, player);
            // About three of four player-game pairs get a double-rate row with 0–5 darts and 0–1
            // hits.
            if (rng() % 4 != 0)
                Einfuegen::UpdatePlayerDoublerate(db, id, player, static_cast<int>(rng() % 6),
                                                  static_cast<int>(rng() % 2));
        }
    }
    transaction.commit();
}

// The defaulted == compares every value in order, so a single differing figure fails the match.
struct Figures {
    std::vector<double> values;
    bool operator==(const Figures&) const = default;
};

// Returns 17 figures in a fixed order: darts at 0, exact hits at 4, best checkout at 11, weighted
// wins at 14, and the double-rate darts and hits as the last two. ExpectSameFigures and the first
// test index into this order.
Figures Read(Database& db, bool summary, const std::string& player, const std::string& type, bool ignore,
             double start, double end)
{
    db.SetUseSummary(summary);
    abfrageAnzahl q(db);
    q.SetPlayerID(player);
    q.SetGameTyp(type);
    q.SetIgnoreGameTyp(ignore);
    q.SetPeriod(start, end);
    double avg = 0, ppd = 0;
    q.GetMittelwert(avg, ppd);
    int doubleDarts = 0, doubleHits = 0;
    q.GetDoublerate(doubleDarts, doubleHits, false);
    Figures f;
    f.values = {static_cast<double>(q.ThrowcountOverall()),
                static_cast<double>(q.ThrowcountSingleOverall()),
                static_cast<double>(q.ThrowcountDoubleOverall()),
                static_cast<double>(q.ThrowcountTripleOverall()),
                static_cast<double>(q.HitCountOverall()),
                static_cast<double>(q.HitCountSingleOverall()),
                static_cast<double>(q.HitCountDoubleOverall()),
                static_cast<double>(q.HitCountTripleOverall()),
                avg,
                ppd,
                static_cast<double>(q.GetBestThrowValue()),
                static_cast<double>(q.GetBestCheckoutValue()),
                static_cast<double>(q.AnzahlSpiele()),
                static_cast<double>(q.AnzahlSpieleGewonnen(false)),
                static_cast<double>(q.AnzahlSpieleGewonnen(true)),
                static_cast<double>(doubleDarts),
                static_cast<double>(doubleHits)};
    // Digest mode is restored so that the next query does not run over the turns by mistake.
    db.SetUseSummary(true);
    return f;
}

// The overview's figures in one go, and read one by one without the digest.
std::pair<OverviewFigures, OverviewFigures> Overview(Database& db, const std::string& player, const std::string& type,
                                                     bool ignore, double start, double end)
{
    abfrageAnzahl q(db);
    q.SetPlayerID(player);
    q.SetGameTyp(type);
    q.SetIgnoreGameTyp(ignore);
    q.SetPeriod(start, end);
    // Read in digest mode, since every helper leaves the mode at true; the reads below then go
    // over the turns one figure at a time.
    const OverviewFigures together = q.GetOverviewFigures();
    db.SetUseSummary(false);
    OverviewFigures single;
    single.games = q.AnzahlSpiele();
    single.won = q.AnzahlSpieleGewonnen(false);
    single.weightedWins = q.AnzahlSpieleGewonnen(true);
    single.bestTurn = q.GetBestThrowValue();
    q.GetMittelwert(single.average, single.ppd);
    single.bestCheckout = q.GetBestCheckoutValue();
    q.GetDoublerate(single.doubleDarts, single.doubleHits, true);
    db.SetUseSummary(true);
    return {together, single};
}

std::string Dates(Database& db, bool summary, const std::string& player, const std::string& type, double start,
                  double end)
{
    db.SetUseSummary(summary);
    abfrageAnzahl q(db);
    q.SetPlayerID(player);
    q.SetGameTyp(type);
    q.SetPeriod(start, end);
    std::string dates = q.GetLastGameDates();
    db.SetUseSummary(true);
    return dates;
}

// deleted: a deleted player, whose double-rate rows stay without their turns; the
// digest counts the double rate of a player's games with turns only.
void ExpectSameFigures(Database& db, const char* when, const std::string& deleted = {})
{
    // The filters cover one type over all dates, one type within a window, every type ignoring the
    // type, an empty type not ignored, Cricket in 104.0–104.5 (games 8 and 9 only), and 301
    // between 100 and 160.
    const struct {
        const char* type;
        bool ignore;
        double start, end;
    } filters[] = {
        {"const501dout", false, 0.0, 1000.0}, {"const501dout", false, 110.0, 130.0}, {"", true, 0.0, 1000.0},
        {"", false, 0.0, 1000.0},             {"constcricket", true, 104.0, 104.5},  {"const301sout", false, 100.0, 160.0},
    };
    // "nobody" has no games, so both paths must agree on empty results too.
    for (const char* player : {"ann", "bob", "cy", "dee", "nobody"}) {
        for (const auto& f : filters) {
            auto digest = Read(db, true, player, f.type, f.ignore, f.start, f.end).values;
            auto turns = Read(db, false, player, f.type, f.ignore, f.start, f.end).values;
            // The deleted player's double-rate rows outlive its turns. Its digest must report no
            // double hits, and the last two figures are dropped from both sides before they are
            // compared.
            if (player == deleted) {
                EXPECT_EQ(digest.back(), 0);
                digest.resize(digest.size() - 2);
                turns.resize(turns.size() - 2);
            }
            EXPECT_EQ(digest, turns) << when << ": " << player << " " << f.type << " " << f.start << ".." << f.end;
            // The overview includes the double rate, so it is not compared for the deleted player.
            if (player != deleted) {
                const auto [together, single] = Overview(db, player, f.type, f.ignore, f.start, f.end);
                EXPECT_TRUE(together == single)
                    << when << ": the overview of " << player << " " << f.type << " " << f.start << ".." << f.end;
            }
            EXPECT_EQ(Dates(db, true, player, f.type, f.start, f.end), Dates(db, false, player, f.type, f.start, f.end))
                << when << ": " << player << " " << f.type << " " << f.start << ".." << f.end;
        }
    }
}

// The digest's rows as text (null as "-"), in the order of game and player.
std::vector<std::string> DigestRows(Database& db)
{
    // All 18 columns become text, with null as "-", ordered by game and player, so two digests can
    // be compared row for row.
    std::vector<std::string> rows;
    db.Sql().Run("SELECT gameid, playerid, datetime, gametypesid, darts, aims, hits, aimd, hitd, aimt, hitt, "
                 "hitexact, total, best, wins, checkout, throwsatdouble, hitsatdouble FROM stats_playergame "
                 "ORDER BY gameid, playerid",
        {}, [&](const SqlRow& row) {
            std::string text;
            for (int i = 0; i < 18; ++i)
                text += (row.getColumn(i).isNull() ? "-" : row.getColumn(i).getString()) + " ";
            rows.push_back(text);
        });
    return rows;
}

// The digest as the triggers kept it equals the one a pass over every turn
// makes (which it is afterwards).
void ExpectKeptDigest(Database& db, const char* when)
{
    // After the comparison the database holds the rebuilt digest, so each later change starts from
    // a digest made from every turn.
    const auto kept = DigestRows(db);
    StatsSummary::Drop(db.Sql());
    StatsSummary::Ensure(db.Sql());
    EXPECT_EQ(kept, DigestRows(db)) << when;
}

// Fixed aims T20, D16 and empty; the given ID lets the later SQL changes pick the turn by throwid.
Throwclass Turn(const char* id, std::vector<std::string> hits, bool counts = true)
{
    Throwclass turn = MakeTurn(std::move(hits), { "T20", "D16", "" }, counts);
    turn.SetID(id);
    return turn;
}

// A game whose figures are not all sums: ann's best turn twice, her winning
// turn, a turn with a code the values tables lack; bob's only counting turn,
// his best turn that does not count, his double rate before his turns.
void RecordHandGame(Database& db)
{
    // The whole game is recorded between BeginRecording and CommitRecording; the winning turn "a5"
    // is ann's last one.
    DatabaseRecorder recorder(db);
    recorder.BeginRecording();
    recorder.NewGame("hand", "const501dout", 90.0, "a5");
    // Bob's double rate is written before any turn of his, so the digest must handle a double-rate
    // row that arrives before its turns.
    recorder.UpdatePlayerDoublerate("hand", "bob", 4, 1);
    // a1 and a2 both score 180, so deleting a1 leaves the best points to a2, and deleting a2 makes
    // the digest look for the next best turn. a4 starts with X7, a code the values tables lack.
    for (const auto& turn : { Turn("a1", { "T20", "T20", "T20" }), Turn("a2", { "T20", "T20", "T20" }),
             Turn("a3", { "LS5", "LS1" }), Turn("a4", { "X7", "T20" }), Turn("a5", { "D20", "D16" }) })
        recorder.AddThrow(turn, "hand", "ann");
    recorder.UpdatePlayerDoublerate("hand", "ann", 3, 1);
    // b1 is bob's only counting turn; b2 (three T19) is his highest-scoring turn but does not
    // count.
    for (const auto& turn : { Turn("b1", { "SS20" }), Turn("b2", { "T19", "T19", "T19" }, false) })
        recorder.AddThrow(turn, "hand", "bob");
    recorder.CommitRecording();
}

} // namespace

// On the local file and on a club server.
class StatsSummaryTest : public ::testing::TestWithParam<Storage> {};

TEST_P(StatsSummaryTest, DigestGivesTheFiguresOfEveryTurnThroughAllChanges)
{
    std::unique_ptr<Database> db;
    OPEN_FRESH_OR_SKIP(db, GetParam());
    // 120 games, dated 100.0 to 159.5.
    FillRandomGames(*db, 120);
    const auto all = Read(*db, true, "ann", "const501dout", false, 0.0, 1000.0).values;
    // These lower bounds show that the random data reaches each figure, so the later equality
    // checks compare more than zeros.
    EXPECT_GT(all[0], 50);  // darts
    EXPECT_GT(all[4], 0);   // exact hits
    EXPECT_GT(all[11], 0);  // a best checkout
    EXPECT_GT(all[14], 0);  // weighted wins
    EXPECT_GT(all[15], 0);  // darts at a double
    ExpectSameFigures(*db, "recorded");

    // Deletes bob's statistics of every type between 110 and 140.
    abfrageAnzahl q(*db);
    q.SetPlayerID("bob");
    q.SetIgnoreGameTyp(true);
    q.SetPeriod(110.0, 140.0);
    q.DeleteStats();
    ExpectSameFigures(*db, "after DeleteStats");

    // A new player gets the id 'cy', so that deleting it hits the random games' player cy.
    Einfuegen::NewPlayer(*db, "Cy", "", "Cy", false, "", "");
    db->Sql().Exec("UPDATE player SET playerid = 'cy' WHERE nickname = 'Cy'");
    Einfuegen::DeletePlayer(*db, "cy");
    ExpectSameFigures(*db, "after DeletePlayer", "cy");

    // Changes made by other writers of the file: the winning turn moves, a game
    // goes, a turn changes, the values tables learn a code and lose one.
    db->Sql().Exec("UPDATE game SET winthrowid = (SELECT throwid FROM throw WHERE playerid = 'dee' "
                   "AND throw.gameid = game.gameid LIMIT 1) WHERE datetime < 115");
    // 150 < 100 + g·0.5 < 152 holds for games 101 to 103, which lose their game rows.
    db->Sql().Exec("DELETE FROM game WHERE datetime > 150 AND datetime < 152");
    // Games 41 to 49 (dates 120.5 to 124.5) move 7.25 later and become Cricket.
    db->Sql().Exec("UPDATE game SET datetime = datetime + 7.25, gametypesid = 'constcricket' "
                   "WHERE datetime > 120 AND datetime < 125");
    // Turns whose game row is gone (a winning turn always stays in its own game).
    db->Sql().Exec("UPDATE throw SET gameid = '{gone}' WHERE Zeitstempel IN "
                   "(SELECT Zeitstempel FROM throw ORDER BY Zeitstempel DESC LIMIT 15) "
                   "AND throwid NOT IN (SELECT winthrowid FROM game)");
    // The 40 oldest turns flip their counting flag and get T20 as their second dart.
    db->Sql().Exec("UPDATE throw SET tocount = 1 - tocount, hit2value = 'T20' WHERE Zeitstempel IN "
                   "(SELECT Zeitstempel FROM throw ORDER BY Zeitstempel LIMIT 40)");
    db->Sql().Exec("UPDATE doublerate SET throwsatdouble = throwsatdouble + 3, hitsatdouble = 1 WHERE zeitstempel IN "
                   "(SELECT zeitstempel FROM doublerate ORDER BY zeitstempel LIMIT 30)");
    db->Sql().Exec("DELETE FROM doublerate WHERE zeitstempel IN "
                   "(SELECT zeitstempel FROM doublerate ORDER BY zeitstempel DESC LIMIT 20)");
    // The digest must follow the values tables: X7 now scores and D16 no longer does.
    db->Sql().Exec("INSERT INTO values1 VALUES ('X7', 7)");
    db->Sql().Exec("DELETE FROM values3 WHERE ID = 'D16'");
    ExpectSameFigures(*db, "after outside changes", "cy");
}

// The digest kept by the triggers, turn by turn, against the digest made from
// every turn at once: after recording and after each change of turns, among
// them changes of many rows in one statement (a server runs the triggers of
// such a statement once all its rows are written).
TEST_P(StatsSummaryTest, KeptDigestEqualsTheDigestMadeFromEveryTurn)
{
    std::unique_ptr<Database> db;
    OPEN_FRESH_OR_SKIP(db, GetParam());
    {
        FillRandomGames(*db, 40);
        RecordHandGame(*db);
        // 40 random games plus the hand game: a count at or below 40 would mean the digest missed
        // games.
        ASSERT_GT(DigestRows(*db).size(), 40u);
        ExpectKeptDigest(*db, "recorded");
        const struct {
            const char* what;
            const char* sql;
        } changes[] = {
            { "a best turn goes, another has its points", "DELETE FROM throw WHERE throwid = 'a1'" },
            { "the last turn with the best points goes", "DELETE FROM throw WHERE throwid = 'a2'" },
            { "the only counting turn stops counting", "UPDATE throw SET tocount = 0 WHERE throwid = 'b1'" },
            { "the winning turn goes", "DELETE FROM throw WHERE throwid = 'a5'" },
            { "a turn changes player", "UPDATE throw SET playerid = 'bob' WHERE throwid = 'a3'" },
            { "the best turn loses its points", "UPDATE throw SET hit1value = 'X7' WHERE throwid = 'b2'" },
            { "a pair's last turn goes", "DELETE FROM throw WHERE throwid = 'a4'" },
            { "a player's turns come in one statement",
                "INSERT INTO throw (throwid, aim1value, aim2value, aim3value, hit1value, hit2value, hit3value, gameid, "
                "playerid, tocount, Zeitstempel) SELECT throwid, aim1value, aim2value, aim3value, hit1value, "
                "hit2value, "
                "hit3value, gameid, 'eve', tocount, Zeitstempel FROM throw WHERE playerid = 'ann'" },
            { "many turns change at once",
                "UPDATE throw SET tocount = 1 - tocount, hit3value = hit1value "
                "WHERE playerid IN ('ann', 'eve')" },
            { "a player's turns join another's", "UPDATE throw SET playerid = 'dee' WHERE playerid = 'bob'" },
            { "turns leave their game", "UPDATE throw SET gameid = NULL WHERE playerid = 'cy'" },
            { "a player's turns go in one statement", "DELETE FROM throw WHERE playerid = 'eve'" },
            { "the newest turns go",
                "DELETE FROM throw WHERE Zeitstempel IN "
                "(SELECT Zeitstempel FROM throw ORDER BY Zeitstempel DESC LIMIT 30)" },
        };
        // Each change is applied and the kept digest is checked against a fresh rebuild, so a
        // faulty trigger shows at the first change that reaches it.
        for (const auto& change : changes) {
            db->Sql().Exec(change.sql);
            ExpectKeptDigest(*db, change.what);
        }
    }
}

// A digest whose triggers an earlier version made keeps its rows and gets this
// version's triggers when the database is opened.
TEST_P(StatsSummaryTest, TriggersOfAnEarlierVersionAreReplacedAtTheOpening)
{
    std::unique_ptr<Database> db;
    OPEN_FRESH_OR_SKIP(db, GetParam());
    FillRandomGames(*db, 5);
    const auto rows = DigestRows(*db);
    // On the file the insert trigger is replaced with one that does nothing; on the server the
    // trigger function is replaced with one that returns NULL.
    if (GetParam() == Storage::File) {
        db->Sql().Exec("DROP TRIGGER stats_throw_insert");
        db->Sql().Exec("CREATE TRIGGER stats_throw_insert AFTER INSERT ON throw BEGIN SELECT 1; END");
    } else {
        db->Sql().Exec("CREATE OR REPLACE FUNCTION stats_throw_change() RETURNS trigger LANGUAGE plpgsql AS "
                       "$body$ BEGIN RETURN NULL; END $body$");
    }
    // Ensure must keep the existing digest rows and put back working triggers.
    StatsSummary::Ensure(db->Sql()); // as an opening does
    EXPECT_EQ(DigestRows(*db), rows);
    Einfuegen::NewGame(*db, "late", "const501dout", 500.0, "l1");
    Einfuegen::AddThrow(*db, Turn("l1", {"T20", "D20"}), "late", "ann");
    // A count of 2 shows that the insert trigger works again after Ensure.
    EXPECT_EQ(ScalarText(*db, "SELECT darts FROM stats_playergame WHERE gameid = 'late'"), "2");
    ExpectKeptDigest(*db, "a turn after the opening");
}

// Each test runs once per storage, named after it.
INSTANTIATE_TEST_SUITE_P(Storages, StatsSummaryTest, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });
