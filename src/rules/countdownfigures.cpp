/*
 * Gathers countdown statistics from legs of turns: points, darts, first-nine figures,
 * 100+/140+/180 counts, won legs and per-double checkout attempts. Both AddLeg overloads adapt
 * their turn type to a CountdownTurnView and pass it to the template AddLegTurns. That template
 * replays the leg from its start score so the rest before each dart is known. AddGame derives the
 * rules from a game object, Add merges two sets of figures, and the averages and rates are
 * computed on demand from the raw counts.
 */
#include "rules/countdownfigures.h"

#include "rules/basegameclass.h"
#include "rules/countdowngame.h"
#include "rules/fieldcode.h"
#include "rules/throwclass.h"
#include "rules/throwlistclass.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ochebox {

namespace {

// A stored code that is no field (a damaged row) scores nothing.
int ValueOf(std::string_view code)
{
    // Any exception from GetHitValue is swallowed, so an unknown code simply adds 0 points.
    try {
        return GetHitValue(code);
    } catch (...) {
        return 0;
    }
}

// The number of the double that finishes a score left (25 for the bull's
// eye), or 0.
int FinishingDouble(int rest, const CountdownRules& rules)
{
    // A negative fixedOutDouble means no dart ever counts as a finishing attempt. A positive one
    // allows only that double, so 16 counts only at rest 32. Zero allows any double: rest 50 gives
    // 25, rest 32 gives 16, while rest 42 or any odd rest gives 0.
    if (rules.fixedOutDouble < 0)
        return 0;
    if (rules.fixedOutDouble > 0 && rest != 2 * rules.fixedOutDouble)
        return 0;
    if (rest == 50)
        return 25;
    if (rest >= 2 && rest <= 40 && rest % 2 == 0)
        return rest / 2;
    return 0;
}

// The double a code names exactly as the figures spell it ("D1" to "D20",
// "D25"), or 0 for any other code.
int ExactDouble(std::string_view code)
{
    // Accepts only "D1".."D20" and "D25". Codes such as "D01", "D21" or "d20" give 0, so they
    // never count as hits.
    if (code.size() < 2 || code.size() > 3 || code[0] != 'D' || code[1] < '1' || code[1] > '9')
        return 0;
    int number = code[1] - '0';
    if (code.size() == 3) {
        if (code[2] < '0' || code[2] > '9')
            return 0;
        number = number * 10 + (code[2] - '0');
    }
    return number <= 20 || number == 25 ? number : 0;
}

bool Thrown(std::string_view code)
{
    // An empty code or "na" means the dart was not thrown; it adds neither darts nor attempts.
    return !code.empty() && code != "na";
}

int DoubleNumber(const std::string& code)
{
    return std::stoi(code.substr(1));
}

// The darts at and hits on each double while a set of legs is read, by number
// (1 to 20, 25), handed to the figures' map when done.
using DoubleCounts = std::array<DoubleFigures, 26>;

void MergeDoubles(const DoubleCounts& counts, std::map<std::string, DoubleFigures>& doubles)
{
    // Slot 0 and the unused numbers 21..24 stay at zero darts and are skipped. Only doubles with
    // at least one attempt get a map entry.
    for (std::size_t n = 1; n < counts.size(); ++n) {
        if (counts[n].darts == 0)
            continue;
        DoubleFigures& figures = doubles["D" + std::to_string(n)];
        figures.darts += counts[n].darts;
        figures.hits += counts[n].hits;
    }
}

} // namespace

// One leg, its turns given by turnAt(k) for k < count as a CountdownTurnView.
template <typename TurnAt>
void CountdownFigures::AddLegTurns(std::size_t count, TurnAt&& turnAt, const CountdownRules& rules, bool won)
{
    // Double attempts are counted per leg in a fixed array and merged into the map once at the
    // end.
    DoubleCounts doubleCounts{};
    int rest = rules.startValue;
    int legDarts = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const CountdownTurnView turn = turnAt(k);
        int dartValue[3] = {0, 0, 0};
        int value = 0;
        int thrown = 0;
        for (int i = 0; i < 3; ++i) {
            if (!Thrown(turn.codes[i]))
                continue;
            ++thrown;
            dartValue[i] = ValueOf(turn.codes[i]);
        }
        // A turn that does not count (a bust) still adds its darts, but it adds no points and
        // leaves rest unchanged.
        if (turn.counts)
            value = dartValue[0] + dartValue[1] + dartValue[2];
        points += value;
        darts += thrown;
        legDarts += thrown;
        // First nine means the first three turns of each leg, counted by turn rather than by dart.
        if (k < 3) {
            first9Points += value;
            first9Darts += thrown;
        }
        if (turn.counts) {
            // The bands do not overlap: exactly 180, then 140 to 179, then 100 to 139.
            if (value == 180)
                ++n180;
            else if (value >= 140)
                ++n140;
            else if (value >= 100)
                ++n100;
        }
        if (rules.doubleOut) {
            // Walks the turn's darts with a running rest, and every thrown dart at a finishable
            // rest is an attempt at that double. At rest 40, "S20" is a missed attempt at D20 and
            // leaves 20; "D10" is then a hit on D10. This also runs for non-counting turns.
            int left = rest;
            for (int i = 0; i < 3; ++i) {
                if (!Thrown(turn.codes[i]))
                    continue;
                const int target = FinishingDouble(left, rules);
                if (target != 0) {
                    DoubleFigures& figures = doubleCounts[static_cast<std::size_t>(target)];
                    ++figures.darts;
                    if (ExactDouble(turn.codes[i]) == target)
                        ++figures.hits;
                }
                left -= dartValue[i];
            }
        }
        // Only counted turns lower the rest, so a bust leaves the next turn starting from the same
        // score.
        rest -= value;
    }
    MergeDoubles(doubleCounts, doubles);
    if (won) {
        ++legsWon;
        wonLegDarts += legDarts;
    }
}

bool CountdownRules::OfGameType(const std::string& gameTyp, CountdownRules& rules)
{
    struct Entry {
        const char* constant;
        int start;
        bool doubleOut;
    };
    // A match also resets fixedOutDouble to 0. An unknown type returns false and leaves rules
    // untouched.
    static constexpr Entry kTypes[] = {
        {"const301sout", 301, false},
        {"const501sout", 501, false},
        {"const301dout", 301, true},
        {"const501dout", 501, true},
        {"constpractice_computer501", 501, true},
        {"constpractice_501dout", 501, true},
        {"constpractice_computerAVG", 501, true},
        {"constpractice_computerBEST", 501, true},
        {"constlasvegas", 301, true},
    };
    for (const auto& entry : kTypes) {
        if (gameTyp == entry.constant) {
            rules.startValue = entry.start;
            rules.doubleOut = entry.doubleOut;
            rules.fixedOutDouble = 0;
            return true;
        }
    }
    return false;
}

void CountdownFigures::AddLeg(const std::vector<const Throwclass*>& turns, const CountdownRules& rules, bool won)
{
    AddLegTurns(
        turns.size(),
        [&](std::size_t k) {
            const Throwclass& turn = *turns[k];
            return CountdownTurnView{
                {turn.Hit(1).HitIndex(), turn.Hit(2).HitIndex(), turn.Hit(3).HitIndex()}, turn.Tocount()};
        },
        rules, won);
}

void CountdownFigures::AddLeg(const std::vector<CountdownTurn>& turns, const CountdownRules& rules, bool won)
{
    AddLegTurns(
        turns.size(),
        [&](std::size_t k) {
            const CountdownTurn& turn = turns[k];
            return CountdownTurnView{{turn.codes[0], turn.codes[1], turn.codes[2]}, turn.counts};
        },
        rules, won);
}

void CountdownFigures::AddGame(const BaseGameClass& game, int playerIndex)
{
    CountdownRules rules;
    const ThrowListClass& list = game.PlayerList().Get(playerIndex).MyThrowList();
    // For known countdown types, the game's own start, out mode and fixed double replace the table
    // values; a handicap start comes from StartOf. For other types double out is off, so no double
    // attempts are counted.
    if (CountdownRules::OfGameType(game.GameTyp(), rules)) {
        // A handicap start score is where the player's own darts began.
        const auto* countdown = dynamic_cast<const CountDownGame*>(&game);
        rules.startValue
            = countdown ? countdown->StartOf(game.PlayerList().Get(playerIndex)) : game.StartValue();
        rules.doubleOut = game.DoubleOut();
        rules.fixedOutDouble = game.FixedDoubleOutBaseValue();
    } else {
        rules.doubleOut = false;
    }
    std::vector<const Throwclass*> turns;
    for (int i = 0; i < list.Count(); ++i)
        turns.push_back(&list.Get(i));
    // The leg counts as won only when the game is over and this player leads it.
    AddLeg(turns, rules, game.isGameOver() && game.LeadingPlayer() == playerIndex);
}

void CountdownFigures::Add(const CountdownFigures& other)
{
    points += other.points;
    darts += other.darts;
    first9Points += other.first9Points;
    first9Darts += other.first9Darts;
    n100 += other.n100;
    n140 += other.n140;
    n180 += other.n180;
    legsWon += other.legsWon;
    wonLegDarts += other.wonLegDarts;
    for (const auto& [code, figures] : other.doubles) {
        DoubleFigures& mine = doubles[code];
        mine.darts += figures.darts;
        mine.hits += figures.hits;
    }
}

double CountdownFigures::Average() const
{
    // Gives the three-dart average: 501 points in 45 darts gives 501 / 45 × 3 = 33.4. No darts or
    // no points give 0.
    return darts > 0 && points > 0 ? static_cast<double>(points) / darts * 3.0 : 0.0;
}

double CountdownFigures::First9Average() const
{
    return first9Darts > 0 && first9Points > 0 ? static_cast<double>(first9Points) / first9Darts * 3.0 : 0.0;
}

double CountdownFigures::DartsPerLeg() const
{
    // Averages only over won legs, using the darts of those legs alone.
    return legsWon > 0 ? static_cast<double>(wonLegDarts) / legsWon : 0.0;
}

int CountdownFigures::DoubleDarts() const
{
    int total = 0;
    for (const auto& [code, figures] : doubles)
        total += figures.darts;
    return total;
}

int CountdownFigures::DoubleHits() const
{
    int total = 0;
    for (const auto& [code, figures] : doubles)
        total += figures.hits;
    return total;
}

double CountdownFigures::CheckoutRate() const
{
    const int total = DoubleDarts();
    // Gives a percentage of all double attempts: 3 hits in 12 attempts gives 25.0.
    return total > 0 ? 100.0 * DoubleHits() / total : 0.0;
}

std::vector<std::pair<std::string, DoubleFigures>> CountdownFigures::DoublesInOrder() const
{
    std::vector<std::pair<std::string, DoubleFigures>> list(doubles.begin(), doubles.end());
    // Sorts by the number after 'D', so "D2" comes before "D10", which plain string order would
    // reverse.
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return DoubleNumber(a.first) < DoubleNumber(b.first); });
    return list;
}

} // namespace ochebox
