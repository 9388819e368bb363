#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace ochebox {

// The timed log of the start-up, asked for with "--timings" on the command line:
// one line per step on the error output, "timings: <step> <ms since start> ms
// (+<ms of the step>)". Without the word nothing is written.
class StartupTimings {
public:
    // Starts the clock. args: the program's arguments; out: where lines go
    // (stderr by default; not owned).
    explicit StartupTimings(const QStringList& args, std::FILE* out = stderr);

    bool Enabled() const { return FEnabled; }
    // Writes the step's line when enabled; returns the milliseconds since start.
    qint64 Step(const QString& name);
    qint64 Elapsed() const { return FClock.elapsed(); }

    static constexpr const char* kOption = "--timings";
    // The process's resident memory in MiB (Linux; 0 where it cannot be read).
    static double ResidentMiB();

private:
    QElapsedTimer FClock;
    qint64 FLast = 0;
    bool FEnabled = false;
    std::FILE* FOut;
};

} // namespace ochebox
