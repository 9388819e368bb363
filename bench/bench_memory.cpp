// Resident memory over a session of 100 games: each game is set up as the start
// screen sets it up (game object, players, game screen), played by clicks on the
// board to the finishing double, recorded in a database file, and the screen and
// game are freed again. Reports the resident memory after start (the database
// open, no screen shown yet), after the first game, after 10 and after 100, and
// the growth per game from game 10 to 100.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_memory
// Linux only (reads /proc/self/status); elsewhere the figures are 0.

#include "../tests/screens/screenfakes.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/countdowngame.h"
#include "screens/gameformfactory.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

using namespace ochebox;

namespace {

// Resident memory of this process in KiB.
double ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    }
    return 0.0;
}

// One 501 game between two players, finished in nine darts by the first.
void PlayOneGame(ScreenWorld& world, DatabaseRecorder& recorder)
{
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    FifeO1DOut game;
    game.PlayerList().Add(Person("{A}", "Ann"));
    game.PlayerList().Add(Person("{B}", "Bob"));
    game.InitGame();
    game.StartNewGame();
    game.SetRecorder(&recorder);
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
    ShowScreen(*screen);
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T19", "D12" } })
        Darts(*screen, turn);
    world.dialogs.answers = { mrNo }; // no further game
    screen.reset();
    // What the screen left for later deletion goes now, as in the program's event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void BM_HundredGames(benchmark::State& state)
{
    for (auto _ : state) {
        ScreenWorld world(QStringLiteral("bench-memory"));
        {
            auto db = Database::Open(world.dataDir.toStdString());
            DatabaseRecorder recorder(*db);
            const double start = ResidentKiB();
            PlayOneGame(world, recorder);
            const double first = ResidentKiB();
            for (int i = 2; i <= 10; ++i)
                PlayOneGame(world, recorder);
            const double ten = ResidentKiB();
            for (int i = 11; i <= 100; ++i)
                PlayOneGame(world, recorder);
            const double hundred = ResidentKiB();
            state.counters["start_MiB"] = start / 1024.0;
            state.counters["after1_MiB"] = first / 1024.0;
            state.counters["after10_MiB"] = ten / 1024.0;
            state.counters["after100_MiB"] = hundred / 1024.0;
            state.counters["KiB_per_game_10_to_100"] = (hundred - ten) / 90.0;
        }
        QDir(world.dataDir).removeRecursively();
    }
}
BENCHMARK(BM_HundredGames)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
