#include "shell/startuptimings.h"

namespace ochebox {

StartupTimings::StartupTimings(const QStringList& args, std::FILE* out)
    : FOut(out)
{
    FClock.start();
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
    FLast = now;
    return now;
}

} // namespace ochebox
