#include "play/matchclock.h"

#include <utility>

namespace ochebox {

void ManualClock::Start(int milliseconds, std::function<void()> due)
{
    FMilliseconds = milliseconds;
    FDue = std::move(due);
}

void ManualClock::Stop()
{
    FDue = nullptr;
    FMilliseconds = 0;
}

bool ManualClock::Fire()
{
    if (!FDue)
        return false;
    // The call may start the next wait: it is taken off first.
    auto due = std::move(FDue);
    FDue = nullptr;
    FMilliseconds = 0;
    due();
    return true;
}

int ManualClock::RunAll(int limit)
{
    int runs = 0;
    while (runs < limit && Fire())
        ++runs;
    return runs;
}

} // namespace ochebox
