// The local file and a club server side by side, on the same data: 50 players,
// 20,000 games, about 600,000 turns (the data of bench_statistics). Measures the
// figures of the start screen's "out" overview for all 50 players and one
// refresh of the statistics screen's countdown page (daily rows over a year),
// each on SQLite (storage:0) and on PostgreSQL (storage:1). The CPU column
// counts the program's processor time; on the server the server's own
// (server_cpu_ms per iteration) comes on top, and the wall time holds both
// and the socket between them.
//   build/bench/bench_storage
// The server is the one of OCHEBOX_BENCH_PGURL (a PostgreSQL URL without a
// password; the bench writes into a schema "ochebox_bench" of its own there),
// else a scratch server that scripts/pgscratch.sh starts in
// build/bench/pgscratch and stops again at the end. Filling both takes a few
// minutes; the file and the schema are made anew on every run.
// BM_RecordTurns records one game in which one player throws 1, 1,000 or
// 10,000 turns, as a game screen hands it over, on either storage; its
// turns_per_s stays flat when recording costs in proportion to the turns.

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "persistence/databaseschema.h"
#include "persistence/einfuegen.h"
#include "persistence/pgconnection.h"
#include "persistence/sqlconnection.h"
#include "persistence/statsrefresh.h"
#include "persistence/statssummary.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include "statsbench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>
#include <vector>

using namespace ochebox;

namespace {

constexpr int kPlayers = 50;
constexpr int kGames = 20000;
constexpr int kTurnsPerPlayer = 15; // two players a game: 30 turns
constexpr double kFirstDay = 45000.0;
constexpr int kDays = 730;
constexpr const char* kType = "const501dout";
constexpr const char* kSchema = "ochebox_bench";

// The same games on either storage (the same seed): players P0..P49, mostly
// 501 double out, and the other families of the statistics screen.
std::vector<std::string> Fill(Database& db)
{
    std::mt19937 rng(20261213);
    std::vector<std::string> players;
    // A bulk load: the per-game digest is built once at the end.
    StatsSummary::Drop(db.Sql());
    SqlTransaction transaction(db.Sql());
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(
            Einfuegen::NewPlayer(db, "P" + std::to_string(i), "", "P" + std::to_string(i), false, "", ""));
    const char* types[] = {kType, kType, kType, kType, kType, kType, "const301dout", "const301dout", "constcricket",
                           "constpractice_501dout", kType, kType, "constcricket", "constpractice_roundsingle",
                           "constpractice_segment_20", "constpractice_segment_treble_20",
                           "constpractice_segment_bulls", "constpractice_double", "constpractice_free1",
                           "constsplitscore", "constbobs27"};
    for (int g = 0; g < kGames; ++g) {
        const double date = kFirstDay + kDays * static_cast<double>(g) / kGames;
        db.SetClock([date] { return date; });
        const int a = g % 4 == 0 ? 0 : std::uniform_int_distribution<int>(0, kPlayers - 1)(rng);
        const int b = (a + 1 + std::uniform_int_distribution<int>(0, kPlayers - 2)(rng)) % kPlayers;
        const std::string gameId = NewGuid();
        std::vector<Throwclass> turns[2];
        for (auto& list : turns)
            bench::RandomTurns(rng, kTurnsPerPlayer, list);
        const int winner = rng() % 2;
        const std::string type = types[g % std::size(types)];
        Einfuegen::NewGame(db, gameId, type, date, turns[winner].back().ID());
        for (int p = 0; p < 2; ++p) {
            const std::string& player = players[p == 0 ? a : b];
            for (const auto& turn : turns[p])
                Einfuegen::AddThrow(db, turn, gameId, player);
            Einfuegen::UpdatePlayerDoublerate(db, gameId, player, 3, 1);
            Einfuegen::UpdatePlayerScore(db, type, player, p == winner ? 0 : 120);
        }
    }
    transaction.commit();
    StatsSummary::Ensure(db.Sql());
    DatabaseSchema::EnsureIndexes(db.Sql());
    // The server's planner learns the new tables' sizes (the file's needs no such step).
    if (db.IsServer())
        db.Sql().Exec("ANALYZE");
    return players;
}

std::string PgScratch(const std::string& action)
{
    const std::string command = std::string(OCHEBOX_PGSCRATCH) + " " + action + " '" + OCHEBOX_BENCH_PGDIR + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// The server's URL: the one of OCHEBOX_BENCH_PGURL, else a scratch server
// started on first use and stopped when the program ends.
class ServerBase {
public:
    ServerBase()
    {
        if (const char* url = std::getenv("OCHEBOX_BENCH_PGURL"); url && *url) {
            m_url = url;
        } else {
            m_url = PgScratch("start");
            m_started = true;
        }
    }
    ~ServerBase()
    {
        if (m_started)
            PgScratch("stop");
    }
    const std::string& Url() const { return m_url; }

private:
    std::string m_url;
    bool m_started = false;
};

// The server, shared by whoever holds it: it stops when the last holder goes
// (after the holder's databases, which are declared after it).
std::shared_ptr<ServerBase> SharedServer()
{
    static std::weak_ptr<ServerBase> kept;
    auto base = kept.lock();
    if (!base) {
        base = std::make_shared<ServerBase>();
        kept = base;
    }
    return base;
}

// A database on the server in a schema of its own, made anew (what was there goes).
std::unique_ptr<Database> FreshServerSchema(const ServerBase& base, const std::string& schema)
{
    {
        PgConnection admin(base.Url());
        admin.Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
    }
    const std::string address
        = base.Url() + (base.Url().find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    return Database::OpenServer(address);
}

// A folder of the temporary directory for this run, made anew and removed again.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Storages {
    ScratchFolder folder { "ochebox-bench-storage" };
    std::shared_ptr<ServerBase> base = SharedServer();
    std::unique_ptr<Database> file;
    std::unique_ptr<Database> server;
    std::vector<std::string> filePlayers;
    std::vector<std::string> serverPlayers;

    Storages()
    {
        file = Database::Open(folder.path.string());
        filePlayers = Fill(*file);
        server = FreshServerSchema(*base, kSchema);
        serverPlayers = Fill(*server);
    }

    Database& Db(int storage) { return storage == 0 ? *file : *server; }
    const std::vector<std::string>& Players(int storage) { return storage == 0 ? filePlayers : serverPlayers; }
};

// The processor time the server's process for this connection has used so far
// (the server runs on this machine); -1 when it cannot be read. The CPU column
// of a server run counts the program's side only.
double ServerCpuMs(Database& db)
{
    if (!db.IsServer())
        return -1.0;
    const long long pid = db.Sql().ScalarInt("SELECT pg_backend_pid()");
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stod(field);
        if (i == 15)
            stime = std::stod(field);
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Adds the server's processor time per iteration to a server run.
class ServerCpu {
public:
    explicit ServerCpu(Database& db)
        : m_db(db)
        , m_start(ServerCpuMs(db))
    {
    }
    void Report(benchmark::State& state)
    {
        const double end = ServerCpuMs(m_db);
        if (m_start >= 0 && end >= 0 && state.iterations() > 0)
            state.counters["server_cpu_ms"] = (end - m_start) / static_cast<double>(state.iterations());
    }

private:
    Database& m_db;
    double m_start;
};

Storages& Data()
{
    static Storages data;
    return data;
}

void BM_OverviewFiftyPlayers(benchmark::State& state)
{
    const int storage = static_cast<int>(state.range(0));
    Database& db = Data().Db(storage);
    abfrageAnzahl q(db);
    q.SetPeriod(kFirstDay - 1, kFirstDay + kDays + 1);
    double games = 0;
    ServerCpu server(db);
    for (auto _ : state) {
        for (const auto& player : Data().Players(storage))
            bench::OverviewOut(q, player, kType);
    }
    server.Report(state);
    for (const auto& player : Data().Players(storage)) {
        q.SetPlayerID(player);
        games += q.AnzahlSpiele();
    }
    state.counters["games"] = games;
}
BENCHMARK(BM_OverviewFiftyPlayers)->ArgName("storage")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One refresh of the countdown page of the statistics screen: daily rows over a
// year of 501 for one player, as the screen runs it.
void BM_CountdownPageYear(benchmark::State& state)
{
    const int storage = static_cast<int>(state.range(0));
    StatsRequest request;
    request.playerId = Data().Players(storage)[7];
    request.selectorIndex = 4;
    request.interval = StatsInterval::Day;
    request.startDate = kFirstDay + 200;
    request.endDate = kFirstDay + 200 + 364;
    size_t rows = 0;
    ServerCpu server(Data().Db(storage));
    for (auto _ : state)
        rows = StatsRefresh::RefreshStats(Data().Db(storage), request).rows.size();
    server.Report(state);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CountdownPageYear)->ArgName("storage")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// An empty database of each storage for the recording benchmark, with one
// player; every iteration records a game of its own into it.
struct RecordingStorages {
    ScratchFolder folder { "ochebox-bench-recording" };
    std::shared_ptr<ServerBase> base;
    std::unique_ptr<Database> file;
    std::unique_ptr<Database> server;
    std::string filePlayer;
    std::string serverPlayer;

    Database& Db(int storage)
    {
        auto& db = storage == 0 ? file : server;
        if (!db) {
            if (storage == 0) {
                db = Database::Open(folder.path.string());
            } else {
                base = SharedServer();
                db = FreshServerSchema(*base, "ochebox_bench_recording");
            }
            (storage == 0 ? filePlayer : serverPlayer) = Einfuegen::NewPlayer(*db, "Kim", "", "Kim", false, "", "");
        }
        return *db;
    }
    const std::string& Player(int storage) { return storage == 0 ? filePlayer : serverPlayer; }
};

RecordingStorages& Recording()
{
    static RecordingStorages data;
    return data;
}

// One game of one player with range(1) turns, recorded as a game screen hands
// it over (the game row, every turn, the double rate and the score in one
// transaction); the per-game digest is kept by the triggers meanwhile.
void BM_RecordTurns(benchmark::State& state)
{
    const int storage = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Database& db = Recording().Db(storage);
    const std::string& player = Recording().Player(storage);
    std::mt19937 rng(31);
    std::vector<Throwclass> turns;
    bench::RandomTurns(rng, count, turns);
    ServerCpu server(db);
    for (auto _ : state) {
        const std::string gameId = NewGuid();
        DatabaseRecorder recorder(db);
        recorder.BeginRecording();
        recorder.NewGame(gameId, kType, kFirstDay, turns.back().ID());
        for (const auto& turn : turns)
            recorder.AddThrow(turn, gameId, player);
        recorder.UpdatePlayerDoublerate(gameId, player, 3, 1);
        recorder.UpdatePlayerScore(kType, player, 0);
        recorder.CommitRecording();
    }
    server.Report(state);
    state.counters["turns_per_s"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordTurns)
    ->ArgNames({ "storage", "turns" })
    ->ArgsProduct({ { 0, 1 }, { 1, 1000, 10000 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
