// The program's start, each run a fresh process as a player starts it: runs
// "ochebox --timings" on a data folder of its own and reads its timed log until the
// start screen is painted on screen. The time of an iteration is how long after
// the splash's three seconds the start screen was on screen; the counters give
// each step (ms since the program started) and "show ms", from the end of the
// splash's wait to the start screen painted. The folder is filled by one start
// before the timed ones.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup
// OCHEBOX_BENCH_PROGRAM=PATH runs another build of the program.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <map>

namespace {

QString Program()
{
    const QString chosen = qEnvironmentVariable("OCHEBOX_BENCH_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(OCHEBOX_PROGRAM) : chosen;
}

// A new data folder: English, no language question, no update check.
void NewFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile options(folder + QStringLiteral("/options.ini"));
    if (options.open(QIODevice::WriteOnly))
        options.write("[settings]\nDoNotShowLanguageSelection=1\nlanguage=English\nupdate=0\n");
}

// One start: the step lines of the timed log, by name, in ms since the start.
std::map<QString, double> OneStart(const QString& folder)
{
    QProcess process;
    process.start(Program(), { QStringLiteral("--timings"), QStringLiteral("--data-dir"), folder });
    std::map<QString, double> steps;
    static const QRegularExpression line(QStringLiteral("^timings: (.*) (\\d+) ms \\(\\+\\d+\\)$"));
    static const QRegularExpression after(QStringLiteral("(-?\\d+) ms after the splash"));
    static const QRegularExpression resident(QStringLiteral("([\\d.]+) MiB resident"));
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        pending += process.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString text = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            const auto m = line.match(text);
            if (!m.hasMatch())
                continue;
            steps[m.captured(1)] = m.captured(2).toDouble();
            const auto late = after.match(m.captured(1));
            if (late.hasMatch()) {
                steps[QStringLiteral("after the splash")] = late.captured(1).toDouble();
                // From the end of the splash's wait to the start screen painted.
                steps[QStringLiteral("show ms")]
                    = m.captured(2).toDouble() - steps[QStringLiteral("splash time over")];
                const auto memory = resident.match(m.captured(1));
                if (memory.hasMatch())
                    steps[QStringLiteral("resident MiB")] = memory.captured(1).toDouble();
                process.kill();
                process.waitForFinished(5000);
                return steps;
            }
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return {};
}

void BM_StartScreenAfterSplash(benchmark::State& state)
{
    const QString folder = QStringLiteral(OCHEBOX_TEST_TMP) + QStringLiteral("/bench-startup");
    // The first start fills the new folder (shipped files, the database); the
    // timed ones are the starts of every day after.
    NewFolder(folder);
    OneStart(folder);
    std::map<QString, double> sums;
    int runs = 0;
    for (auto _ : state) {
        const auto steps = OneStart(folder);
        if (steps.empty()) {
            state.SkipWithError("the program did not show its start screen (see its error output)");
            break;
        }
        state.SetIterationTime(steps.at(QStringLiteral("after the splash")) / 1000.0);
        for (const auto& [name, ms] : steps)
            sums[name] += ms;
        ++runs;
    }
    if (runs == 0)
        return;
    for (const auto& [name, ms] : sums) {
        if (name.startsWith(QLatin1String("start screen shown")))
            continue;
        state.counters[name.toStdString()] = ms / runs;
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_StartScreenAfterSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
