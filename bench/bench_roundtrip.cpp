// The round trip of one dart on each game screen: a click on the board at a
// hit-map position, through the rules engine, to the whole window painted again
// (grabbed into a picture, as the screen would be put on the display), at
// 1280 x 800 and 3840 x 2160.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_roundtrip
// Argument 0 is the window width; argument 1 how the screen is painted: 0 the
// whole window grabbed into a new picture, 1 the window's own repaint of what
// changed, by the event loop, into its backing store. Between turns the check-in runs outside the
// timing; a game that comes near its end is set up again, also untimed.

#include "../tests/screens/screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <memory>

using namespace ochebox;

namespace {

QSize SizeFor(const benchmark::State& state)
{
    return state.range(0) >= 3840 ? QSize(3840, 2160) : QSize(1280, 800);
}

// One screen with its game; darts are clicked from a repeating list.
struct Table {
    ScreenWorld world { QStringLiteral("bench-roundtrip") };
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;
    QStringList darts;
    int next = 0;
    int inTurn = 0;

    Table(GameFamily family, std::unique_ptr<BaseGameClass> rules, int players, QStringList list, QSize size)
        : game(std::move(rules))
        , darts(std::move(list))
    {
        const char* nicks[] = { "Anna", "Ben", "Carla", "Dirk" };
        for (int i = 0; i < players; ++i)
            game->PlayerList().Add(Person(nicks[i], nicks[i]));
        game->InitGame();
        game->StartNewGame();
        GameformOptions settings = world.Settings();
        screen = CreateGameScreen(family, *game, settings, world.Services(), nullptr);
        ShowScreen(*screen, size);
        QApplication::processEvents();
    }

    ~Table()
    {
        screen.reset();
        QDir(world.dataDir).removeRecursively();
    }

    void Dart(benchmark::State& state)
    {
        Click(*screen, darts[next]);
        next = (next + 1) % darts.size();
        if (state.range(1) == 0) {
            benchmark::DoNotOptimize(screen->grab());
        } else {
            // What a display shows: the event loop lays out and paints what
            // changed into the window's backing store.
            QApplication::processEvents();
        }
        if (++inTurn == 3) {
            state.PauseTiming();
            inTurn = 0;
            screen->Checkin();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
};

void Run(benchmark::State& state, GameFamily family, int players)
{
    const QSize size = SizeFor(state);
    auto make = [&] {
        std::unique_ptr<BaseGameClass> rules;
        QStringList list;
        switch (family) {
        case GameFamily::Cricket:
            rules = std::make_unique<CricketGame>();
            // Marks that never close a number: the game goes on.
            list = { "LS20", "LS19", "0", "SS18", "0", "0" };
            break;
        case GameFamily::RoundTheBoard:
            rules = std::make_unique<Shanghai>();
            list = { "SS1", "LS2", "T3", "LS1", "0", "D2" };
            break;
        default:
            rules = std::make_unique<FifeO1DOut>();
            list = { "T20", "LS1", "SS5", "LS20", "T1", "0" };
        }
        return std::make_unique<Table>(family, std::move(rules), players, list, size);
    };
    auto table = make();
    int dartsThrown = 0;
    for (auto _ : state) {
        table->Dart(state);
        // A fresh game long before any end (30 darts: ten turns).
        if (++dartsThrown % 30 == 0) {
            state.PauseTiming();
            table.reset();
            table = make();
            state.ResumeTiming();
        }
    }
}

void BM_CountdownTwoPlayers(benchmark::State& state)
{
    Run(state, GameFamily::Countdown, 2);
}
void BM_CountdownMultiPlayer(benchmark::State& state)
{
    Run(state, GameFamily::Countdown, 4);
}
void BM_Cricket(benchmark::State& state)
{
    Run(state, GameFamily::Cricket, 2);
}
void BM_RoundTheBoard(benchmark::State& state)
{
    Run(state, GameFamily::RoundTheBoard, 3);
}

#define ROUNDTRIP(name)                                                                                                \
    BENCHMARK(name)                                                                                                    \
        ->ArgNames({ "width", "repaint" })                                                                             \
        ->ArgsProduct({ { 1280, 3840 }, { 0, 1 } })                                                                    \
        ->Unit(benchmark::kMillisecond)
ROUNDTRIP(BM_CountdownTwoPlayers);
ROUNDTRIP(BM_CountdownMultiPlayer);
ROUNDTRIP(BM_Cricket);
ROUNDTRIP(BM_RoundTheBoard);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
