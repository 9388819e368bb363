#pragma once

#include "play/matchclock.h"

#include <functional>

class QObject;
class QTimer;

namespace ochebox {

// The match's clock on a screen: a single-shot timer of the event loop.
class TimerMatchClock : public MatchClock {
public:
    // The timer is a child of owner; the clock must go before its owner.
    explicit TimerMatchClock(QObject* owner);
    ~TimerMatchClock() override;
    TimerMatchClock(const TimerMatchClock&) = delete;
    TimerMatchClock& operator=(const TimerMatchClock&) = delete;
    void Start(int milliseconds, std::function<void()> due) override;
    void Stop() override;

private:
    QTimer* FTimer;
    std::function<void()> FDue;
};

} // namespace ochebox
