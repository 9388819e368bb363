// The statistics queries on a database the size of years of play: 50 players,
// 20,000 games, about 600,000 turns. Measures the figures of the start screen's
// "out" overview (one player and all 50), the countdown figures of all 50 and
// the weekly progress page of one, a year of daily rows of the
// countdown statistics page with and without the statistics indexes and the
// per-game digest of the turns, every page of the statistics screen over a year
// of daily rows, and the aim-and-hit rows with their dots for some 100,000 darts.
//   build/bench/bench_statistics --benchmark_min_time=1
// Filling the database takes some 15 s of CPU (one transaction, the indexes
// and the digest built at the end); with OCHEBOX_BENCH_DIR=DIR the
// file stays in DIR and later runs reuse it. OCHEBOX_BENCH_SCALE=N makes it N
// times as large (players, games and days; 10: 500 players, 6 million turns,
// twenty years), to show how the cost grows.

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/databaseschema.h"
#include "persistence/einfuegen.h"
#include "persistence/statsrefresh.h"
#include "persistence/statssummary.h"
#include "rules/countdownfigures.h"
#include "rules/throwclass.h"
#include "support/commatext.h"
#include "support/guid.h"

#include "statsbench.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

using namespace ochebox;

namespace {

int Scale()
{
    static const int scale = [] {
        const char* text = std::getenv("OCHEBOX_BENCH_SCALE");
        const int n = text ? std::atoi(text) : 1;
        return n >= 1 && n <= 100 ? n : 1;
    }();
    return scale;
}

const int kPlayers = 50 * Scale();
const int kGames = 20000 * Scale();
constexpr int kTurnsPerPlayer = 15; // two players a game: 30 turns
constexpr double kFirstDay = 45000.0;
const int kDays = 730 * Scale();
constexpr const char* kType = "const501dout";

struct BenchData {
    std::filesystem::path folder;
    std::unique_ptr<Database> db;
    std::vector<std::string> players;
    bool keep = false;

    ~BenchData()
    {
        db.reset();
        std::error_code ec;
        if (!keep)
            std::filesystem::remove_all(folder, ec);
    }
};

void Build(BenchData& d)
{
    {
        // OCHEBOX_BENCH_DIR keeps the database there and reuses it on the next run.
        const char* keep = std::getenv("OCHEBOX_BENCH_DIR");
        d.keep = keep != nullptr;
        d.folder = keep ? std::filesystem::path(keep)
                        : std::filesystem::temp_directory_path() / ("ochebox-bench-" + std::to_string(getpid()));
        const bool reuse = d.keep && std::filesystem::exists(d.folder / Database::FileName);
        if (!reuse) {
            std::filesystem::remove_all(d.folder);
            std::filesystem::create_directories(d.folder);
        }
        d.db = Database::Open(d.folder.string());
        Database& db = *d.db;
        if (reuse) {
            // In the order they were filled in (P0, P1, ... P49), as a fresh fill
            // has them: the player list runs by name (P0, P1, P10, ...), which
            // would measure other players on a reused file.
            SQLite::Statement players(db.Connection(), "SELECT playerid FROM player "
                                                       "ORDER BY CAST(substr(nickname, 2) AS INTEGER)");
            while (players.executeStep())
                d.players.push_back(players.getColumn(0).getString());
            return;
        }
        std::mt19937 rng(20261213);
        // A bulk load through the recording's own inserts: one transaction (the
        // connection keeps each statement prepared), and the statistics indexes
        // and the per-game digest built once at the end from all the rows (row by
        // row into indexed tables the load at ten times the size would not end).
        StatsSummary::Drop(db.Sql());
        SQLite::Database& sqlite = db.Connection();
        for (const auto& name : DatabaseSchema::IndexNames())
            sqlite.exec("DROP INDEX IF EXISTS " + name);
        SQLite::Transaction transaction(sqlite);
        for (int i = 0; i < kPlayers; ++i)
            d.players.push_back(
                Einfuegen::NewPlayer(db, "P" + std::to_string(i), "", "P" + std::to_string(i), false, "", ""));
        // 501 double out for most games, and every family of the statistics screen's pages.
        const char* types[] = {kType,
                               kType,
                               kType,
                               kType,
                               kType,
                               kType,
                               "const301dout",
                               "const301dout",
                               "constcricket",
                               "constpractice_501dout",
                               kType,
                               kType,
                               "constcricket",
                               "constpractice_roundsingle",
                               "constpractice_segment_20",
                               "constpractice_segment_treble_20",
                               "constpractice_segment_bulls",
                               "constpractice_double",
                               "constpractice_free1",
                               "constsplitscore",
                               "constbobs27"};
        std::vector<Throwclass> turns[2];
        for (int g = 0; g < kGames; ++g) {
            const double date = kFirstDay + kDays * static_cast<double>(g) / kGames;
            db.SetClock([date] { return date; });
            // Player 0 plays every fourth game: some 250,000 darts for the aim-and-hit rows.
            const int a = g % 4 == 0 ? 0 : std::uniform_int_distribution<int>(0, kPlayers - 1)(rng);
            const int b = (a + 1 + std::uniform_int_distribution<int>(0, kPlayers - 2)(rng)) % kPlayers;
            const std::string gameId = NewGuid();
            for (auto& list : turns)
                bench::RandomTurns(rng, kTurnsPerPlayer, list);
            const int winner = rng() % 2;
            const std::string type = types[g % std::size(types)];
            Einfuegen::NewGame(db, gameId, type, date, turns[winner].back().ID());
            for (int p = 0; p < 2; ++p) {
                const std::string& player = d.players[p == 0 ? a : b];
                for (const auto& turn : turns[p])
                    Einfuegen::AddThrow(db, turn, gameId, player);
                Einfuegen::UpdatePlayerDoublerate(db, gameId, player, 3, 1);
                Einfuegen::UpdatePlayerScore(db, type, player, p == winner ? 0 : 120);
            }
        }
        transaction.commit();
        DatabaseSchema::EnsureIndexes(db.Sql());
        StatsSummary::Ensure(db.Sql());
    }
}

BenchData& Data()
{
    static BenchData data;
    static const bool built = (Build(data), true);
    (void)built;
    return data;
}

// Argument 0: the statistics indexes (1) or none (0); argument 1: the per-game
// digest (1) or every turn (0).
void Configure(const benchmark::State& state)
{
    Data().db->SetUseSummary(state.range(1) != 0);
    auto& connection = Data().db->Connection();
    const bool on = state.range(0) != 0;
    if (on) {
        DatabaseSchema::EnsureIndexes(Data().db->Sql());
    } else {
        for (const auto& name : DatabaseSchema::IndexNames())
            connection.exec("DROP INDEX IF EXISTS " + name);
    }
}

void BM_OverviewOnePlayer(benchmark::State& state)
{
    Data();
    Configure(state);
    abfrageAnzahl q(*Data().db);
    q.SetPeriod(kFirstDay - 1, kFirstDay + kDays + 1);
    for (auto _ : state)
        bench::OverviewOut(q, Data().players[7], kType);
}
BENCHMARK(BM_OverviewOnePlayer)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->ArgNames({"indexes", "digest"})
    ->Unit(benchmark::kMillisecond);

void BM_OverviewAllPlayers(benchmark::State& state)
{
    Data();
    Configure(state);
    abfrageAnzahl q(*Data().db);
    q.SetPeriod(kFirstDay - 1, kFirstDay + kDays + 1);
    for (auto _ : state)
        for (const auto& player : Data().players)
            bench::OverviewOut(q, player, kType);
}
BENCHMARK(BM_OverviewAllPlayers)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"indexes", "digest"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The overview of the first 50 players: at every scale the figures of 50
// players, from a database that grows.
void BM_OverviewFiftyPlayers(benchmark::State& state)
{
    Data();
    Configure(state);
    abfrageAnzahl q(*Data().db);
    q.SetPeriod(kFirstDay - 1, kFirstDay + kDays + 1);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i)
            bench::OverviewOut(q, Data().players[static_cast<std::size_t>(i)], kType);
}
BENCHMARK(BM_OverviewFiftyPlayers)
    ->Args({1, 1})
    ->ArgNames({"indexes", "digest"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The countdown figures (first nine, 100+/140+/180, darts per won leg, darts and
// hits per double) of every player over the whole period, 501 double out: the
// figures the summary, the countdown page and "ochebox-cli stats" show.
void BM_CountdownFiguresAllPlayers(benchmark::State& state)
{
    Data();
    Configure(state);
    abfrageAnzahl q(*Data().db);
    q.SetPeriod(kFirstDay - 1, kFirstDay + kDays + 1);
    q.SetGameTyp(kType);
    long long darts = 0;
    for (auto _ : state) {
        darts = 0;
        for (const auto& player : Data().players) {
            q.SetPlayerID(player);
            darts += q.GetCountdownFigures().darts;
        }
    }
    state.counters["darts"] = static_cast<double>(darts);
}
// Only with the indexes, which every opening of a file makes: without them
// each game's turns would be looked for among all turns.
BENCHMARK(BM_CountdownFiguresAllPlayers)
    ->Args({1, 1})
    ->ArgNames({"indexes", "digest"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The progress page of one player: weekly rows over a year of 501.
void BM_ProgressYear(benchmark::State& state)
{
    Data();
    Data().db->SetUseSummary(true);
    DatabaseSchema::EnsureIndexes(Data().db->Sql());
    StatsRequest request;
    request.playerId = Data().players[7];
    request.selectorIndex = 4;
    request.progress = true;
    request.startDate = kFirstDay + 200;
    request.endDate = kFirstDay + 200 + 364;
    size_t rows = 0;
    for (auto _ : state)
        rows = StatsRefresh::RefreshStats(*Data().db, request).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ProgressYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// One refresh of a page of the statistics screen, as the screen runs it: daily
// rows over a year for one player (argument: the game-type selector index; 0
// with the aim-and-hit kind over all game types, -1 the aim-and-hit kind with
// aim "T20" on 501), indexes and digest on.
void BM_StatsPageYear(benchmark::State& state)
{
    Data();
    Data().db->SetUseSummary(true);
    DatabaseSchema::EnsureIndexes(Data().db->Sql());
    StatsRequest request;
    request.playerId = Data().players[7];
    const int index = static_cast<int>(state.range(0));
    request.selectorIndex = index < 0 ? 4 : index;
    request.aimAndHit = index <= 0;
    request.aim = index < 0 ? "T20" : "Alle";
    request.interval = StatsInterval::Day;
    request.startDate = kFirstDay + 200;
    request.endDate = kFirstDay + 200 + 364;
    size_t rows = 0;
    for (auto _ : state)
        rows = StatsRefresh::RefreshStats(*Data().db, request).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_StatsPageYear)
    ->ArgNames({"index"})
    ->Arg(4)
    ->Arg(5)
    ->Arg(10)
    ->Arg(18)
    ->Arg(20)
    ->Arg(22)
    ->Arg(24)
    ->Arg(28)
    ->Arg(32)
    ->Arg(33)
    ->Arg(0)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The aim-and-hit rows of all aims with their dots for about 100,000 darts of one
// player (monthly rows over the whole period, every game type).
void BM_AimAndHitRows100k(benchmark::State& state)
{
    Data();
    Data().db->SetUseSummary(true);
    DatabaseSchema::EnsureIndexes(Data().db->Sql());
    StatsRequest request;
    request.playerId = Data().players[0];
    request.selectorIndex = 0;
    request.aimAndHit = true;
    request.aim = "Alle";
    request.interval = StatsInterval::Month;
    request.startDate = kFirstDay;
    request.endDate = kFirstDay + 280;
    size_t dots = 0;
    for (auto _ : state) {
        const StatsResult result = StatsRefresh::RefreshStats(*Data().db, request);
        dots = 0;
        for (const auto& row : result.rows)
            for (const auto& points : row.points)
                dots += points.empty() ? 0 : std::count(points.begin(), points.end(), ',') + 1;
    }
    state.counters["dots"] = static_cast<double>(dots);
}
BENCHMARK(BM_AimAndHitRows100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// One refresh of the countdown page with daily rows over a year: each day's row
// routine (darts; average; best checkout and turn; hit rates overall, single,
// double, treble; the three score bands; best round with its darts).
void BM_CountdownDailyYear(benchmark::State& state)
{
    Data();
    Configure(state);
    abfrageAnzahl q(*Data().db);
    q.SetPlayerID(Data().players[7]);
    q.SetGameTyp(kType);
    const double start = kFirstDay + 200;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        benchmark::DoNotOptimize(q.GetLastGameDateTime());
        for (int day = 0; day <= 365; ++day) {
            q.SetPeriod(start + day, start + day + 1);
            const int darts = q.ThrowcountOverall();
            if (darts <= 0)
                continue;
            ++rows;
            double avg = 0, ppd = 0;
            q.GetMittelwert(avg, ppd);
            int sum = q.GetBestCheckoutValue() + q.GetBestThrowValue() + q.HitCountOverall();
            sum += q.HitCountSingleOverall() + q.ThrowcountSingleOverall();
            sum += q.HitCountDoubleOverall() + q.ThrowcountDoubleOverall();
            sum += q.HitCountTripleOverall() + q.ThrowcountTripleOverall();
            sum += q.GetCountThrowBetterthen(100, 140) + q.GetCountThrowBetterthen(140, 160)
                + q.GetCountThrowBetterthen(160, 181);
            if (q.GetBestRound() > 0)
                sum += q.GetBestDartcount();
            benchmark::DoNotOptimize(sum + avg + ppd);
        }
    }
    state.counters["rows"] = rows;
}
// Without the indexes every day's row reads all turns: several minutes.
BENCHMARK(BM_CountdownDailyYear)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"indexes", "digest"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
