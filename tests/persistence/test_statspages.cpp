// The rows of the statistics screen on a real database file: intervals and their
// boundaries, the row of the most recent game, each page family, the
// aim-and-hit rows, and the CSV text.
#include "persistencefixture.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/statscsv.h"
#include "persistence/statsrefresh.h"
#include "rules/countdownfigures.h"
#include "support/daynumber.h"
#include "support/translate.h"

#include <fstream>
#include <map>
#include <sstream>

using namespace ochebox;

namespace {

double At(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return EncodeDayNumber(2026, month, day, hour, minute, second);
}

// The two date cells that end every row.
std::string From(const StatsRow& row)
{
    return row.cells[row.cells.size() - 2];
}

std::string To(const StatsRow& row)
{
    return row.cells.back();
}

std::string Fixed(double value)
{
    return StatsPages::Fixed2(value);
}

// Every case on the local file and on a club server.
class StatsPagesTest : public ::testing::TestWithParam<Storage> {
protected:
    void SetUp() override
    {
        folder = FreshFolder();
        OPEN_FRESH_OR_SKIP(db, GetParam());
        ann = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
    }

    // Stores one game of Ann with these turns; her last turn wins it.
    void AddGame(const std::string& type, double date, const std::vector<Throwclass>& turns)
    {
        const std::string gameId = NewGuid();
        Einfuegen::NewGame(*db, gameId, type, date, turns.back().ID());
        for (const auto& turn : turns)
            Einfuegen::AddThrow(*db, turn, gameId, ann);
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

    StatsRequest Request(int index, StatsInterval interval, double start, double end)
    {
        StatsRequest r;
        r.playerId = ann;
        r.selectorIndex = index;
        r.interval = interval;
        r.startDate = start;
        r.endDate = end;
        r.dateSeparator = ".";
        return r;
    }

    std::vector<std::string> FirstCells(const StatsResult& result)
    {
        std::vector<std::string> cells;
        for (const auto& row : result.rows)
            cells.push_back(row.cells.front());
        return cells;
    }

    std::filesystem::path folder;
    std::unique_ptr<Database> db;
    std::string ann;
};

using Cells = std::vector<std::string>;

TEST_P(StatsPagesTest, CountdownRowOfAKnownGame)
{
    AddGame("const501dout", At(1, 1, 12), Game501());
    const auto result = StatsRefresh::RefreshStats(*db, Request(4, StatsInterval::Day, At(1, 1, 15), At(1, 1)));
    ASSERT_EQ(result.page, StatsPageKind::CountDown);
    EXPECT_EQ(result.start, At(1, 1));
    EXPECT_NEAR(result.end, At(1, 1, 23, 59), 1e-9);
    ASSERT_EQ(result.rows.size(), 1u);
    // The countdown figures follow the designed columns: first nine (three turns of
    // 45), 100+, 140+ (the 141 out), 180, darts per won leg, checkout rate and
    // the one dart at a double (D12 at 24 left).
    EXPECT_EQ(result.rows[0].cells,
              (Cells{"27", "55.67/18.56", "141", "141", "0", "-", "-", "-", "0", "1 (11.11%)", "0", "9 (27)", "45.00",
                     "0", "1", "0", "27.00", "100.00", "D12 1/1", "01.01.26 00:00", "02.01.26 00:00"}));
    EXPECT_NEAR(*result.rows[0].figure, 501.0 / 9.0, 1e-9);
    EXPECT_EQ(result.rows[0].cells.size(), StatsPages::DesignedColumns(result.page).size());
}

// The score bands of the countdown page ("100 - 139", "140 - 159", "> 160") read
// a turn as 100+, 140+ and 180 do: its scored points, a bust scoring nothing,
// and their share is of the turns, not of the darts. Three turns of 45 and the
// case's turn: four turns.
TEST_P(StatsPagesTest, ScoreBandsCountTurnsThatScored)
{
    struct Case {
        const char* name;
        Throwclass turn;
        Cells bands;    // 100 - 139, 140 - 159, > 160
        Cells counters; // 100+, 140+, 180
    };
    const std::vector<Case> cases = {
        {"bust of 140", MakeTurn({"T20", "T20", "LS20"}, {}, false), {"0", "0", "0"}, {"0", "0", "0"}},
        {"bust of 180", MakeTurn({"T20", "T20", "T20"}, {}, false), {"0", "0", "0"}, {"0", "0", "0"}},
        {"139", MakeTurn({"T20", "T20", "LS19"}), {"1 (25.00%)", "0", "0"}, {"1", "0", "0"}},
        {"140 exactly", MakeTurn({"T20", "T20", "LS20"}), {"0", "1 (25.00%)", "0"}, {"0", "1", "0"}},
        {"159", MakeTurn({"T20", "T19", "T14"}), {"0", "1 (25.00%)", "0"}, {"0", "1", "0"}},
        {"160", MakeTurn({"T20", "T20", "D20"}), {"0", "0", "1 (25.00%)"}, {"0", "1", "0"}},
        {"180", MakeTurn({"T20", "T20", "T20"}), {"0", "0", "1 (25.00%)"}, {"0", "0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddGame("const501dout", At(3, 1, 12), {MakeTurn({"LS15", "LS15", "LS15"}), MakeTurn({"LS15", "LS15", "LS15"}),
                                               MakeTurn({"LS15", "LS15", "LS15"}), c.turn});
        const auto result = StatsRefresh::RefreshStats(*db, Request(4, StatsInterval::Day, At(3, 1), At(3, 1)));
        ASSERT_EQ(result.rows.size(), 1u);
        const Cells& cells = result.rows[0].cells;
        EXPECT_EQ((Cells{cells[8], cells[9], cells[10]}), c.bands);
        EXPECT_EQ((Cells{cells[13], cells[14], cells[15]}), c.counters);

        abfrageAnzahl q(*db);
        q.SetPlayerID(ann);
        q.SetGameTyp("const501dout");
        q.SetPeriod(At(3, 1), At(3, 2));
        EXPECT_EQ(q.GetTurnCount(), 4);
    }
}

// Boundaries: a game exactly at an interval's end belongs to that interval and
// not to the next one (start exclusive, end inclusive).
TEST_P(StatsPagesTest, IntervalsSplitThePeriodAtTheirBoundaries)
{
    struct Case {
        const char* name;
        StatsInterval interval;
        std::vector<std::pair<double, int>> games; // date, turns of one dart each
        double start, end;
        Cells darts; // the darts cell of each row, oldest first
    };
    const Case cases[] = {
        {"day", StatsInterval::Day, {{At(1, 1, 12), 1}, {At(1, 2), 2}, {At(1, 3, 10), 4}}, At(1, 1), At(1, 3),
         {"3", "4"}},
        {"week", StatsInterval::Week, {{At(1, 7, 23), 1}, {At(1, 8), 2}, {At(1, 8, 0, 1), 4}, {At(1, 20), 8}},
         At(1, 1), At(1, 20), {"3", "4", "8"}},
        {"month", StatsInterval::Month, {{At(1, 31, 20), 1}, {At(2, 1), 2}, {At(2, 15), 4}, {At(3, 9), 8}},
         At(1, 1), At(3, 10), {"3", "4", "8"}},
        {"game", StatsInterval::Game, {{At(1, 5, 10), 1}, {At(1, 5, 11), 2}, {At(1, 6, 9), 4}}, At(1, 1),
         At(1, 31), {"1", "2", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [date, turns] : c.games)
            AddGame("const501dout", date, std::vector<Throwclass>(turns, MakeTurn({"LS5"})));
        const auto result = StatsRefresh::RefreshStats(*db, Request(4, c.interval, c.start, c.end));
        EXPECT_EQ(FirstCells(result), c.darts);
    }
}

TEST_P(StatsPagesTest, IntervalDatesAreWrittenIntoTheLastTwoCells)
{
    AddGame("const501dout", At(2, 10, 8), {MakeTurn({"LS5"})});
    AddGame("const501dout", At(2, 20, 9, 30), {MakeTurn({"LS5"})});
    auto r = Request(4, StatsInterval::Month, At(1, 15), At(3, 1));
    r.dateSeparator = "/";
    auto result = StatsRefresh::RefreshStats(*db, r);
    // Calendar months from the start day: 15 January to 15 February and on.
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(From(result.rows[0]), "15/01/26 00:00");
    EXPECT_EQ(To(result.rows[0]), "15/02/26 00:00");
    EXPECT_EQ(From(result.rows[1]), "15/02/26 00:00");
    EXPECT_EQ(To(result.rows[1]), "15/03/26 00:00");

    r.interval = StatsInterval::Game;
    result = StatsRefresh::RefreshStats(*db, r);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(From(result.rows[1]), "20/02/26 09:29");
    EXPECT_EQ(To(result.rows[1]), "20/02/26 09:30");
}

TEST_P(StatsPagesTest, LastGameGetsARowOfItsOwn)
{
    AddGame("const501dout", At(1, 1, 12), {MakeTurn({"LS5"})});
    AddGame("const501dout", At(1, 2, 10), {MakeTurn({"LS5"}), MakeTurn({"LS5"})});
    AddGame("const501dout", At(1, 2, 18), std::vector<Throwclass>(4, MakeTurn({"LS5"})));
    auto r = Request(4, StatsInterval::Day, At(1, 1), At(1, 2));
    r.lastEntry = true;
    const auto result = StatsRefresh::RefreshStats(*db, r);
    // The regular rows end 2 s before the most recent game.
    EXPECT_EQ(FirstCells(result), (Cells{"1", "2", "4"}));
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_FALSE(result.rows[1].lastGame);
    EXPECT_NEAR(result.rows[1].to, At(1, 2, 17, 59, 58), 1e-7);
    EXPECT_TRUE(result.rows[2].lastGame);
    EXPECT_NEAR(result.rows[2].from, At(1, 2, 17, 59, 58), 1e-7);
    EXPECT_NEAR(result.rows[2].to, At(1, 2, 18, 0, 2), 1e-7);
}

TEST_P(StatsPagesTest, NoRowsWithoutGamesInThePeriodOrOfTheType)
{
    AddGame("const501dout", At(1, 1, 12), Game501());
    EXPECT_TRUE(StatsRefresh::RefreshStats(*db, Request(4, StatsInterval::Day, At(2, 1), At(2, 5))).rows.empty());
    EXPECT_TRUE(StatsRefresh::RefreshStats(*db, Request(3, StatsInterval::Day, At(1, 1), At(1, 5))).rows.empty());
    // "Alle" has no detailed page.
    const auto all = StatsRefresh::RefreshStats(*db, Request(0, StatsInterval::Day, At(1, 1), At(1, 5)));
    EXPECT_EQ(all.page, StatsPageKind::None);
    EXPECT_TRUE(all.rows.empty());
}

// One known game per page family, its row as the page shows it (date cells left out).
TEST_P(StatsPagesTest, EachPageFamilyFormsItsRow)
{
    struct Case {
        const char* name;
        int index;
        const char* type;
        std::vector<Throwclass> turns;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"cricket", 5, "constcricket",
         {MakeTurn({"T20", "LS20", "SS19"}, {"T20", "T20", "T19"}), MakeTurn({"D25", "0", "LS15"}, {"D25", "D25", "LS15"})},
         {"6", "2.50", "50.00", "100.00 (100.00)", "-", "-", "-", "100.00 (100.00)", "100.00 (100.00)",
          "50.00 (50.00)"}},
        {"round the board", 10, "constpractice_roundsingle",
         // aimed at 1, 2 and 4 only: 3 and every later number show "-"
         {MakeTurn({"LS1", "0", "SS2"}, {"LS1", "SS2", "SS2"}), MakeTurn({"LS4", "na", "na"}, {"LS4"})},
         {"4", "75.00", "100.00", "50.00", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
          "-", "-", "-", "-", "-"}},
        {"segment 20", 18, "constpractice_segment_20",
         {MakeTurn({"T20", "LS20", "LS5"}, {"20", "20", "20"}), MakeTurn({"LS1", "na", "na"}, {"20"})},
         {"4", "50.00", "50.00"}},
        {"treble 20", 20, "constpractice_segment_treble_20",
         {MakeTurn({"T20", "LS20", "LS5"}, {"T20", "T20", "T20"}), MakeTurn({"T20", "na", "na"}, {"T20"})},
         {"4", "50.00", "75.00"}},
        {"bulls", 22, "constpractice_segment_bulls",
         {MakeTurn({"D25", "SS25", "LS5"}, {"D25", "D25", "D25"}), MakeTurn({"0", "na", "na"}, {"D25"})},
         {"4", "50.00", "25.00"}},
        {"doubles", 24, "constpractice_double",
         {MakeTurn({"D20", "LS20", "D16"}, {"D20", "D20", "D16"}), MakeTurn({"0", "na", "na"}, {"D1"})},
         {"50.00", "100.00", "-", "-", "-", "-", "-", "-"}},
        {"free", 28, "constpractice_free1",
         {MakeTurn({"T20", "LS20", "D16"}, {"T20", "LS20", "D8"}), MakeTurn({"LS1", "na", "na"})},
         {"4", "50.00", "100.00", "100.00", "100.00"}},
        {"scores", 32, "constsplitscore",
         {MakeTurn({"T20", "T20", "T20"}, {"T20", "T20", "T20"}), MakeTurn({"LS1", "LS1", "LS1"})},
         {"6", "91.50", "30.50", "180", "183", "50.00", "-", "0", "100.00", "0", "0", "1 (50.00%)"}},
        {"bobs 27", 33, "constbobs27",
         {MakeTurn({"D1", "0", "D1"}, {"D1", "D1", "D1"}), MakeTurn({"LS2", "D2", "0"}, {"D2", "D2", "D2"})},
         {"6", "10", "50.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddGame(c.type, At(3, 1, 12), c.turns);
        const auto result = StatsRefresh::RefreshStats(*db, Request(c.index, StatsInterval::Day, At(3, 1), At(3, 1)));
        ASSERT_EQ(result.rows.size(), 1u);
        Cells cells = result.rows[0].cells;
        EXPECT_EQ(cells.size(), StatsPages::DesignedColumns(result.page).size());
        cells.resize(cells.size() - 2);
        EXPECT_EQ(cells, c.cells);
    }
}

// Each cricket game has its own figures (the dart count tells them apart: one
// to four darts), the four together their sum, and the training stays apart.
TEST_P(StatsPagesTest, EachCricketGameItsOwnRowAndAllFourTogether)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> games = {
        {"constcricket", {"T20"}},
        {"constcricketmaster", {"T20", "T19"}},
        {"constcricket_cutthroat", {"T20", "T19", "T18"}},
        {"constcricketmaster_cutthroat", {"T20", "T19", "T18"}},
        {"constpractice_cricket", {"T15", "T15", "T15"}},
    };
    for (const auto& [type, hits] : games)
        AddGame(type, At(3, 1, 12), {MakeTurn(hits, hits)});
    // The second cut-throat turn makes four darts of Cricket Master cut throat.
    AddGame("constcricketmaster_cutthroat", At(3, 1, 13), {MakeTurn({"D25"}, {"D25"})});
    const std::pair<int, const char*> cases[] = {{5, "1"}, {6, "2"}, {7, "3"}, {8, "4"}, {35, "10"}, {16, "3"}};
    for (const auto& [index, darts] : cases) {
        SCOPED_TRACE(index);
        const auto result = StatsRefresh::RefreshStats(*db, Request(index, StatsInterval::Day, At(3, 1), At(3, 1)));
        ASSERT_EQ(result.page, StatsPageKind::Cricket);
        ASSERT_EQ(result.rows.size(), 1u);
        EXPECT_EQ(result.rows[0].cells[0], darts);
    }
    // All four: a mark for each of the 10 darts as stored here, and the bull
    // of Cricket Master cut throat hit once of once.
    const auto all = StatsRefresh::RefreshStats(*db, Request(35, StatsInterval::Day, At(3, 1), At(3, 1)));
    EXPECT_EQ(all.rows[0].cells[1], "3.00");
    EXPECT_EQ(all.rows[0].cells[9], "100.00 (100.00)");
}

TEST_P(StatsPagesTest, AimAndHitRowsCarryTheDotsOfEachDart)
{
    Throwclass first = MakeTurn({"T20", "LS20", "LS5"}, {"T20", "T20", "20"});
    first.Hit(3).SetXHit(50);
    first.Hit(3).SetYHit(60);
    AddGame("const501dout", At(4, 1, 12), {first, MakeTurn({"LS1", "na", "na"})});

    auto r = Request(4, StatsInterval::Day, At(4, 1), At(4, 1));
    r.aimAndHit = true;
    r.aim = "Alle";
    auto result = StatsRefresh::RefreshStats(*db, r);
    ASSERT_EQ(result.page, StatsPageKind::AimAndHit);
    ASSERT_EQ(result.rows.size(), 1u);
    // Every aim: darts thrown, "na", and darts that hit exactly their aim.
    EXPECT_EQ(result.rows[0].cells[0], "4");
    EXPECT_EQ(result.rows[0].cells[1], "na");
    EXPECT_EQ(result.rows[0].cells[2], "25.00");
    EXPECT_EQ(result.rows[0].points[0], "110=201,110=201");
    EXPECT_EQ(result.rows[0].points[1], "120=202");
    EXPECT_EQ(result.rows[0].points[2], "50=60");

    r.aim = "20"; // a number: both rates count any field of 20
    result = StatsRefresh::RefreshStats(*db, r);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].cells[0], "3");
    EXPECT_EQ(result.rows[0].cells[1], "66.67");
    EXPECT_EQ(result.rows[0].cells[2], "66.67");
    EXPECT_EQ(result.rows[0].points[2], "50=60");

    r.aim = "T20";
    result = StatsRefresh::RefreshStats(*db, r);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].cells[0], "2");
    EXPECT_EQ(result.rows[0].cells[1], "100.00"); // aimed at T20, hit the 20
    EXPECT_EQ(result.rows[0].cells[2], "50.00");
    EXPECT_EQ(result.rows[0].points[2], "");

    r.aim = "D7"; // never aimed at
    EXPECT_TRUE(StatsRefresh::RefreshStats(*db, r).rows.empty());
}

TEST_P(StatsPagesTest, CsvHasCaptionsAndOneLinePerRow)
{
    AddGame("const501dout", At(1, 1, 12), Game501());
    AddGame("const501dout", At(1, 2, 12), Game501());
    {
        std::ofstream ini(folder / "Translation.ini");
        ini << "[German]\nfrmStats.lstStatsCountDown.Columns=Darts,\"Avg., PPD\",Höchstes Finish,\"\"\"Score\"\"\"\n"
               "strStatsDatumTrenner=.\n";
    }
    const Translate tr("German", folder);
    const auto captions = StatsPages::Columns(StatsPageKind::CountDown, &tr);
    ASSERT_EQ(captions.size(), 21u);
    EXPECT_EQ(captions[2], "Höchstes Finish");
    EXPECT_EQ(captions[4], ""); // the translation names fewer columns than the list has

    auto r = Request(4, StatsInterval::Day, At(1, 1), At(1, 2));
    r.dateSeparator = StatsPages::DateSeparator(&tr);
    const auto result = StatsRefresh::RefreshStats(*db, r);
    const std::string csv = StatsCsv::CsvText(StatsPages::Columns(result.page, nullptr), result.rows);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    size_t pos = 3;
    while (pos < csv.size()) {
        const size_t end = csv.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(csv.substr(pos, end - pos));
        pos = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Darts;Avg. / PPD;> Check;> Score;% Treffer;% Single;% Double;% Triple;100 - 139;"
                        "140 - 159;> 160;< Runde;First 9;100+;140+;180;Darts / Leg;% Checkout;"
                        "Doppel (Treffer/Darts);Datum von;Datum bis");
    EXPECT_EQ(lines[1], "27;55.67/18.56;141;141;0;-;-;-;0;1 (11.11%);0;9 (27);45.00;0;1;0;27.00;100.00;D12 1/1;"
                        "01.01.26 00:00;02.01.26 00:00");
    for (const auto& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 20) << line;

    // Translated captions keep their umlauts; commas and quotes leave a data line.
    StatsRow odd;
    odd.cells = {"a,b", "\"q\""};
    const std::string text = StatsCsv::CsvText(captions, {odd});
    EXPECT_NE(text.find("Darts;Avg., PPD;Höchstes Finish;\"Score\";;"), std::string::npos);
    EXPECT_NE(text.find("\r\na;b;q\r\n"), std::string::npos);
}

TEST_P(StatsPagesTest, CsvFileWriteReportsFailure)
{
    std::string error;
    EXPECT_TRUE(StatsCsv::WriteFile(folder / "out" / "export.csv", "x;y\r\n", &error)) << error;
    std::ifstream in(folder / "out" / "export.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "x;y\r\n");

    // A folder in the way of the file.
    std::filesystem::create_directories(folder / "taken.csv");
    EXPECT_FALSE(StatsCsv::WriteFile(folder / "taken.csv", "x", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace

// The countdown figures read each stored game as a leg under its type's rules:
// with every type, Cricket and the trainings stay out; a Las Vegas leg the
// player did not finish tells no finishing double.
TEST_P(StatsPagesTest, CountdownFiguresFollowEachGamesRules)
{
    AddGame("const501dout", At(1, 1, 12), Game501());
    AddGame("const301sout", At(1, 1, 13), {MakeTurn({"T20", "T20", "T20"}), MakeTurn({"LS20", "LS1"})});
    AddGame("constcricket", At(1, 1, 14), {MakeTurn({"T20", "T20", "T20"})});
    // Las Vegas, out on D8: at 16 the dart at D8 counts, the one before at 20 not.
    AddGame("constlasvegas", At(1, 1, 15),
            {MakeTurn({"D20", "T20", "T20"}), MakeTurn({"T20", "T20", "LS1"}), MakeTurn({"LS4", "D8"})});
    abfrageAnzahl q(*db);
    q.SetPlayerID(ann);
    q.SetPeriod(At(1, 1), At(1, 2));
    q.SetGameTyp("");
    q.SetIgnoreGameTyp(true);
    const CountdownFigures all = q.GetCountdownFigures();
    EXPECT_EQ(all.points, 501 + 201 + 301);
    EXPECT_EQ(all.darts, 27 + 5 + 8);
    EXPECT_EQ(all.n180, 1);
    EXPECT_EQ(all.legsWon, 3);
    std::map<std::string, std::pair<int, int>> doubles;
    for (const auto& [code, d] : all.doubles)
        doubles[code] = {d.darts, d.hits};
    EXPECT_EQ(doubles, (std::map<std::string, std::pair<int, int>>{{"D12", {1, 1}}, {"D8", {1, 1}}}));

    // The same Las Vegas leg not finished by Ann: its darts count at no double.
    const std::string lost = NewGuid();
    Einfuegen::NewGame(*db, lost, "constlasvegas", At(1, 3, 12), NewGuid());
    Einfuegen::AddThrow(*db, MakeTurn({"LS4", "LS8"}), lost, ann);
    q.SetGameTyp("constlasvegas");
    q.SetIgnoreGameTyp(false);
    q.SetPeriod(At(1, 3), At(1, 4));
    const CountdownFigures vegas = q.GetCountdownFigures();
    EXPECT_EQ(vegas.darts, 2);
    EXPECT_EQ(vegas.legsWon, 0);
    EXPECT_TRUE(vegas.doubles.empty());

    q.SetGameTyp("constcricket");
    q.SetPeriod(At(1, 1), At(1, 2));
    EXPECT_EQ(q.GetCountdownFigures().darts, 0);
}

// The progress page: one row a week whatever the interval chosen, no extra row
// for the last game, with "Alle" every countdown game.
TEST_P(StatsPagesTest, ProgressRowsWeekByWeek)
{
    AddGame("const501dout", At(1, 2, 12), Game501());
    AddGame("const301dout", At(1, 3, 12), {MakeTurn({"T20", "T20", "T20"}), MakeTurn({"T20", "T15", "D8"})});
    AddGame("const501dout", At(1, 20, 12), Game501());
    AddGame("constcricket", At(1, 21, 12), {MakeTurn({"T20", "T20", "T20"})});
    auto r = Request(0, StatsInterval::Day, At(1, 1), At(1, 28));
    r.progress = true;
    r.lastEntry = true;
    const auto result = StatsRefresh::RefreshStats(*db, r);
    ASSERT_EQ(result.page, StatsPageKind::Progress);
    ASSERT_EQ(result.rows.size(), 2u);
    // Week 1: 501 in 27 darts and 301 in 6 (a 180, then out on D8); week 3 the
    // second 501; the Cricket game in week 3 is no countdown game.
    EXPECT_EQ(result.rows[0].cells, (Cells{"33", Fixed(802.0 / 33 * 3), Fixed((135.0 + 301.0) / 15 * 3), "100.00",
                                           "1", "01.01.26 00:00", "08.01.26 00:00"}));
    EXPECT_EQ(result.rows[1].cells,
              (Cells{"27", "55.67", "45.00", "100.00", "0", "15.01.26 00:00", "22.01.26 00:00"}));
    EXPECT_EQ(StatsPages::Columns(StatsPageKind::Progress, nullptr).size(), result.rows[0].cells.size());
}

INSTANTIATE_TEST_SUITE_P(Storages, StatsPagesTest, ::testing::Values(Storage::File, Storage::Server),
                         [](const ::testing::TestParamInfo<Storage>& info) { return StorageName(info.param); });
