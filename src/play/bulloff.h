#pragma once

#include "play/matchclock.h"

#include <functional>
#include <string>

namespace ochebox {

class PlayerListClass;

// The bull-off that decides who throws first: each player throws one dart at
// the bull in the list's order, the nearest begins. A second bull's eye in a
// round, only outer bulls, or the two nearest at the same distance: all throw
// again. A computer player throws on the clock. Views observe its events;
// inputs call Throw.
class BullOff {
public:
    enum class EventKind {
        PlayerUp, // player: the player to throw now (also after a new round began)
        DartThrown, // player, code, x, y, computer: the dart counted for that player
        Again, // the round did not decide: all throw again, from the first
        Decided, // the list is in its new order; player 0 throws first
    };
    struct Event {
        EventKind kind = EventKind::PlayerUp;
        int player = 0;
        std::string code;
        int x = 0;
        int y = 0;
        bool computer = false;
    };
    using Listener = std::function<void(const Event&)>;

    // players: reordered in place when decided; not owned, must outlive this.
    BullOff(PlayerListClass& players, MatchClock& clock);
    ~BullOff();
    BullOff(const BullOff&) = delete;
    BullOff& operator=(const BullOff&) = delete;

    void Observe(Listener listener) { FListener = std::move(listener); }
    // Announces the first player; a computer first throws on the clock.
    void Start();
    // The dart of the player to throw, at hit-map pixel (x, y). False, and
    // nothing counts, once decided or while the computer throws.
    bool Throw(const std::string& code, int x, int y);
    // Stops the bull-off: nothing more is thrown.
    void Cancel();

    int Current() const { return FCurrent; }
    bool ComputerAtThrow() const { return FComputerAtThrow; }
    bool Decided() const { return FDecided; }
    // The rounded distance of hit-map pixel (x, y) from the bull's centre (332, 317).
    static int Distance(int x, int y);

private:
    bool Count(const std::string& code, int x, int y, bool computer);
    void Decide();
    void Again();
    void Up();
    void ComputerThrows();
    void Emit(const Event& event);

    PlayerListClass& FPlayers;
    MatchClock& FClock;
    Listener FListener;
    int FCurrent = 0;
    int FCountBull = 0;
    int FCountOuterBull = 0;
    bool FComputerAtThrow = false;
    bool FDecided = false;
    bool FCancelled = false;
};

} // namespace ochebox
