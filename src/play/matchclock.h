#pragma once

#include <functional>

namespace ochebox {

// The time the computer player takes for a dart and for checking its turn in.
// The game screens give a timer of the event loop; tests and the command line a
// ManualClock, which runs only when asked.
class MatchClock {
public:
    virtual ~MatchClock() = default;
    // Calls due once after milliseconds (0: as soon as the caller is done).
    // A new Start replaces the pending one.
    virtual void Start(int milliseconds, std::function<void()> due) = 0;
    // Drops the pending call, if any.
    virtual void Stop() = 0;
};

// A clock that runs only when told: Fire runs the pending call at once, however
// long it was meant to wait.
class ManualClock : public MatchClock {
public:
    void Start(int milliseconds, std::function<void()> due) override;
    void Stop() override;

    bool Pending() const { return static_cast<bool>(FDue); }
    // The wait asked by the pending call (0 when none).
    int PendingMilliseconds() const { return FMilliseconds; }
    // Runs the pending call; false when there was none.
    bool Fire();
    // Fires until nothing is pending or limit calls have run; returns the calls run.
    int RunAll(int limit = 10000);

private:
    std::function<void()> FDue;
    int FMilliseconds = 0;
};

} // namespace ochebox
