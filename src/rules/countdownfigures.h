#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

class BaseGameClass;
class Throwclass;

// The finishing rules a countdown leg is played under, as far as the figures
// need them.
struct CountdownRules {
    int startValue = 501;
    bool doubleOut = true;
    // The one double a leg may finish on (Las Vegas), 0 for any; -1 when the
    // leg had such a double but it is not known (a stored leg the player did
    // not finish): then no dart counts as thrown at a double.
    int fixedOutDouble = 0;

    // The rules of a stored game type: true and rules set for the countdown
    // games of the statistics screen's countdown page (301 and 501, the 501
    // trainings, Las Vegas); false for any other constant.
    static bool OfGameType(const std::string& gameTyp, CountdownRules& rules);
};

// Darts thrown at one double and how many of them hit it.
struct DoubleFigures {
    int darts = 0;
    int hits = 0;
    bool operator==(const DoubleFigures&) const = default;
};

// One stored turn as the figures read it: its three hit codes ("na" or empty
// for a dart not thrown) and whether the turn counted (false for a bust).
struct CountdownTurn {
    std::array<std::string, 3> codes;
    bool counts = true;
};

// The figures darts players compare, over any number of countdown legs:
// - the three-dart average: points of the turns that counted over the darts
//   actually thrown (a bust after one dart is one dart) x 3;
// - the first-nine average: the same over each leg's first three turns;
// - turns that counted with 100-139, 140-179 and exactly 180 points;
// - darts per won leg;
// - per double: the darts thrown while the score left was that double (2 to
//   40 even, 50 the bull's eye; under a fixed out double only that one) and
//   the hits, each of which finished its leg. Straight-out legs have none.
// Legs are added turn by turn in the order they were thrown; figures of
// several sets of legs add up (Add), so every average is totals over totals.
class CountdownFigures {
public:
    long long points = 0;
    int darts = 0;
    long long first9Points = 0;
    int first9Darts = 0;
    int n100 = 0;
    int n140 = 0;
    int n180 = 0;
    int legsWon = 0;
    int wonLegDarts = 0;
    std::map<std::string, DoubleFigures> doubles;

    // Adds one leg: its turns in the order thrown (not owned, not null);
    // won: the player finished the leg.
    void AddLeg(const std::vector<const Throwclass*>& turns, const CountdownRules& rules, bool won);
    void AddLeg(const std::vector<CountdownTurn>& turns, const CountdownRules& rules, bool won);
    // Adds the game's finished turns of player playerIndex as one leg, won when
    // the game is over with that player in the lead. A countdown game (see
    // CountdownRules::OfGameType) is read under the player's start value (his
    // handicap's, else the game's) and its finishing rules; any other game gives points, darts, first nine and high
    // turns, and no doubles.
    void AddGame(const BaseGameClass& game, int playerIndex);
    // Adds the figures of other legs.
    void Add(const CountdownFigures& other);

    // Points per three darts; 0 without darts.
    double Average() const;
    double First9Average() const;
    // Darts per won leg; 0 without a won leg.
    double DartsPerLeg() const;
    // All darts at doubles and their hits; the rate in percent (0 without darts).
    int DoubleDarts() const;
    int DoubleHits() const;
    double CheckoutRate() const;
    // The doubles in board order: "D1" ... "D20", "D25".
    std::vector<std::pair<std::string, DoubleFigures>> DoublesInOrder() const;

    bool operator==(const CountdownFigures&) const = default;

private:
    struct CountdownTurnView {
        std::array<std::string_view, 3> codes;
        bool counts;
    };
    template <typename TurnAt>
    void AddLegTurns(std::size_t count, TurnAt&& turnAt, const CountdownRules& rules, bool won);
};

} // namespace ochebox
