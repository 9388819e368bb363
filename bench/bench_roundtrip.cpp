// The round trip of one dart on each game screen: a click on the board at a
// hit-map position, through the rules engine, to the window painted again, at
// 1280 x 800 and 3840 x 2160.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_roundtrip
// Argument "width" is the window width; "mode" what is timed:
//   0  the dart, the event loop's repaint, then the whole window grabbed into a
//      new picture (the grab paints every widget again, whether it changed or not);
//   1  the dart and the event loop's repaint of what changed into the window's
//      backing store: what a display shows;
//   2  the whole-window grab alone, without a dart (what mode 0 adds to mode 1);
//   3  as 0, but the whole window is painted again into one picture of the
//      window's size kept from dart to dart, as a display reuses its back buffer
//      (QWidget::render with the flags of a grab); every widget is still painted;
//   4  that repaint into the kept picture alone (what mode 3 adds to mode 1).
// Modes 0 and 2 also make a new 33 MB picture per dart at 4K (the allocator
// hands back the memory of the one before); 3 and 4 show the paint alone.
// Counters per dart: "widgets" the paint events the dart caused, "painted_%" the
// share of the window they covered. OCHEBOX_BENCH_PAINTS=1 lists each painted
// widget on the error output. Between turns the check-in runs outside the timing;
// a game that comes near its end is set up again, also untimed.

#include "../tests/screens/screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace ochebox;

namespace {

QSize SizeFor(const benchmark::State& state)
{
    return state.range(0) >= 3840 ? QSize(3840, 2160) : QSize(1280, 800);
}

// Notes every paint event of the window while switched on: which widget, and
// where in the window.
class PaintLog : public QObject {
public:
    QWidget* window = nullptr;
    bool on = false;
    std::vector<std::pair<QWidget*, QRegion>> painted;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (on && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == window) {
                const QPoint offset = w->mapTo(window, QPoint(0, 0));
                painted.emplace_back(w, static_cast<QPaintEvent*>(event)->region().translated(offset));
            }
        }
        return false;
    }
};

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
};

struct Totals {
    double darts = 0;
    double paints = 0;
    double share = 0;
};

void Run(benchmark::State& state, GameFamily family, int players)
{
    const QSize size = SizeFor(state);
    const int mode = static_cast<int>(state.range(1));
    const bool list = qEnvironmentVariableIntValue("OCHEBOX_BENCH_PAINTS") != 0;
    auto make = [&] {
        std::unique_ptr<BaseGameClass> rules;
        QStringList codes;
        switch (family) {
        case GameFamily::Cricket:
            rules = std::make_unique<CricketGame>();
            // Marks that never close a number: the game goes on.
            codes = { "LS20", "LS19", "0", "SS18", "0", "0" };
            break;
        case GameFamily::RoundTheBoard:
            rules = std::make_unique<Shanghai>();
            codes = { "SS1", "LS2", "T3", "LS1", "0", "D2" };
            break;
        default:
            rules = std::make_unique<FifeO1DOut>();
            codes = { "T20", "LS1", "SS5", "LS20", "T1", "0" };
        }
        return std::make_unique<Table>(family, std::move(rules), players, codes, size);
    };
    PaintLog log;
    qApp->installEventFilter(&log);
    Totals totals;
    // What one dart painted, counted outside the timing.
    auto count = [&](const QString& code) {
        QRegion covered;
        for (const auto& [widget, region] : log.painted) {
            covered += region;
            const QRect rect = region.boundingRect();
            if (list)
                std::fprintf(stderr, "%s: %s %s (%d,%d %dx%d)\n", qPrintable(code), widget->metaObject()->className(),
                    qPrintable(widget->objectName()), rect.x(), rect.y(), rect.width(), rect.height());
        }
        double area = 0;
        for (const QRect& r : covered)
            area += double(r.width()) * r.height();
        totals.darts += 1;
        totals.paints += double(log.painted.size());
        totals.share += area / (double(size.width()) * size.height());
        log.painted.clear();
    };

    auto table = make();
    log.window = table->screen.get();
    // The picture that modes 3 and 4 paint into: the window's size, the format
    // of the screen's pictures (what a grab would allocate).
    const qreal dpr = table->screen->devicePixelRatioF();
    QPixmap kept((QSizeF(table->screen->size()) * dpr).toSize());
    kept.setDevicePixelRatio(dpr);
    auto repaintAll = [&] {
        table->screen->render(
            &kept, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
        benchmark::DoNotOptimize(kept);
    };
    // A new game's window is painted whole twice before its darts are timed, as
    // it is on opening. Its first pictures take memory the process has not
    // touched yet, and every page of that costs a fault: on a virtual machine
    // some 130 ms per 33 MB picture at 4K, which would land on the first darts of
    // each new game here (a player's window is opened once, not every ten turns).
    // The whole-window paint of a mode: a grab into a new picture (0 and 2), a
    // repaint into the kept one (3 and 4), none (1).
    auto paintWhole = [&] {
        if (mode == 0 || mode == 2)
            benchmark::DoNotOptimize(table->screen->grab());
        else if (mode == 3 || mode == 4)
            repaintAll();
    };
    auto settle = [&] {
        paintWhole();
        paintWhole();
    };
    settle();
    int dartsThrown = 0;
    for (auto _ : state) {
        if (mode == 2 || mode == 4) {
            paintWhole();
            continue;
        }
        const QString code = table->darts[table->next];
        log.on = true;
        Click(*table->screen, code);
        table->next = (table->next + 1) % table->darts.size();
        // What a display shows: the event loop lays out and paints what changed
        // into the window's backing store.
        QApplication::processEvents();
        log.on = false;
        paintWhole();
        state.PauseTiming();
        count(code);
        if (++table->inTurn == 3) {
            table->inTurn = 0;
            table->screen->Checkin();
            QApplication::processEvents();
        }
        // A fresh game long before any end (30 darts: ten turns).
        if (++dartsThrown % 30 == 0) {
            table.reset();
            table = make();
            log.window = table->screen.get();
            settle();
        }
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&log);
    if (totals.darts > 0) {
        state.counters["widgets"] = totals.paints / totals.darts;
        state.counters["painted_%"] = 100.0 * totals.share / totals.darts;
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
        ->ArgNames({ "width", "mode" })                                                                                \
        ->ArgsProduct({ { 1280, 3840 }, { 0, 1, 2, 3, 4 } })                                                           \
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
