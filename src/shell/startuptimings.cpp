/*
 * Times the start-up steps against one clock started in the constructor and, only when "--timings"
 * was given, prints each step's total and incremental milliseconds; ResidentMiB is a separate
 * memory reading.
 */
#include "shell/startuptimings.h"

#include <QFile>

namespace ochebox {

StartupTimings::StartupTimings(const QStringList& args, std::FILE* out)
    : FOut(out)
{
    FClock.start();
    // Index 0, the program name, is skipped; the option may stand anywhere after it.
    for (int i = 1; i < args.size(); ++i)
        FEnabled = FEnabled || args[i] == QLatin1String(kOption);
}

qint64 StartupTimings::Step(const QString& name)
{
    const qint64 now = FClock.elapsed();
    if (FEnabled && FOut) {
        std::fprintf(FOut, "timings: %s %lld ms (+%lld)\n", qPrintable(name), static_cast<long long>(now),
            static_cast<long long>(now - FLast));
        std::fflush(FOut);
    }
    // Updated even when disabled, so Step keeps measuring from the previous call.
    FLast = now;
    return now;
}

double StartupTimings::ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0.0;
}

} // namespace ochebox
