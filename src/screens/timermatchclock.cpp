/*
 * Runs the match clock on a single-shot QTimer. Start stores the callback and arms the timer, Stop
 * disarms it and drops the callback, and a timeout takes the stored callback out before calling it
 * once.
 */
#include "screens/timermatchclock.h"

#include <QTimer>

namespace ochebox {

TimerMatchClock::TimerMatchClock(QObject* owner)
    : FTimer(new QTimer(owner))
{
    FTimer->setSingleShot(true);
    QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
        // The call may start the next wait.
        auto due = std::move(FDue);
        FDue = nullptr;
        if (due)
            due();
    });
}

TimerMatchClock::~TimerMatchClock()
{
    delete FTimer;
}

void TimerMatchClock::Start(int milliseconds, std::function<void()> due)
{
    // A second Start before the timeout replaces the pending callback and restarts the wait.
    FDue = std::move(due);
    FTimer->start(milliseconds);
}

void TimerMatchClock::Stop()
{
    FTimer->stop();
    FDue = nullptr;
}

} // namespace ochebox
