#include "rules/countdownfigures.h"

#include "rules/basegameclass.h"
#include "rules/fieldcode.h"
#include "rules/throwclass.h"
#include "rules/throwlistclass.h"

#include <algorithm>

namespace ochebox {

namespace {

// A stored code that is no field (a damaged row) scores nothing.
int ValueOf(const std::string& code)
{
    try {
        return GetHitValue(code);
    } catch (...) {
        return 0;
    }
}

// The double that finishes a score left, or empty.
std::string FinishingDouble(int rest, const CountdownRules& rules)
{
    if (rules.fixedOutDouble < 0)
        return "";
    if (rules.fixedOutDouble > 0 && rest != 2 * rules.fixedOutDouble)
        return "";
    if (rest == 50)
        return "D25";
    if (rest >= 2 && rest <= 40 && rest % 2 == 0)
        return "D" + std::to_string(rest / 2);
    return "";
}

int DoubleNumber(const std::string& code)
{
    return std::stoi(code.substr(1));
}

} // namespace

bool CountdownRules::OfGameType(const std::string& gameTyp, CountdownRules& rules)
{
    struct Entry {
        const char* constant;
        int start;
        bool doubleOut;
    };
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
    int rest = rules.startValue;
    int legDarts = 0;
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const Throwclass& turn = *turns[k];
        int value = 0;
        if (turn.Tocount())
            for (int i = 1; i <= 3; ++i)
                value += ValueOf(turn.Hit(i).HitIndex());
        const int thrown = ThrowListClass::DartsThrown(turn);
        points += value;
        darts += thrown;
        legDarts += thrown;
        if (k < 3) {
            first9Points += value;
            first9Darts += thrown;
        }
        if (turn.Tocount()) {
            if (value == 180)
                ++n180;
            else if (value >= 140)
                ++n140;
            else if (value >= 100)
                ++n100;
        }
        if (rules.doubleOut) {
            int left = rest;
            for (int i = 1; i <= 3; ++i) {
                const std::string& code = turn.Hit(i).HitIndex();
                if (code.empty() || code == "na")
                    continue;
                const std::string target = FinishingDouble(left, rules);
                if (!target.empty()) {
                    DoubleFigures& figures = doubles[target];
                    ++figures.darts;
                    if (code == target)
                        ++figures.hits;
                }
                left -= ValueOf(code);
            }
        }
        rest -= value;
    }
    if (won) {
        ++legsWon;
        wonLegDarts += legDarts;
    }
}

void CountdownFigures::AddGame(const BaseGameClass& game, int playerIndex)
{
    CountdownRules rules;
    if (CountdownRules::OfGameType(game.GameTyp(), rules)) {
        rules.startValue = game.StartValue();
        rules.doubleOut = game.DoubleOut();
        rules.fixedOutDouble = game.FixedDoubleOutBaseValue();
    } else {
        rules.doubleOut = false;
    }
    const ThrowListClass& list = game.PlayerList().Get(playerIndex).MyThrowList();
    std::vector<const Throwclass*> turns;
    for (int i = 0; i < list.Count(); ++i)
        turns.push_back(&list.Get(i));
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
    return darts > 0 && points > 0 ? static_cast<double>(points) / darts * 3.0 : 0.0;
}

double CountdownFigures::First9Average() const
{
    return first9Darts > 0 && first9Points > 0 ? static_cast<double>(first9Points) / first9Darts * 3.0 : 0.0;
}

double CountdownFigures::DartsPerLeg() const
{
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
    return total > 0 ? 100.0 * DoubleHits() / total : 0.0;
}

std::vector<std::pair<std::string, DoubleFigures>> CountdownFigures::DoublesInOrder() const
{
    std::vector<std::pair<std::string, DoubleFigures>> list(doubles.begin(), doubles.end());
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return DoubleNumber(a.first) < DoubleNumber(b.first); });
    return list;
}

} // namespace ochebox
