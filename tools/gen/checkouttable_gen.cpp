#include "checkouttable_gen.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ochebox {

namespace {

constexpr int kMaxDarts = 3;
constexpr int kMaxScore = 180;

enum class Ring { OuterSingle, Treble, Double, SingleBull, Bull };

// One field a player aims at, with its field code and score value. This tool keeps
// its own tiny value table so that it does not depend on the rules library.
struct Field {
    std::string code;
    Ring ring;
    int number; // segment 1..20, 25 for the bull
    int value;
};

bool IsDouble(const Field& field)
{
    return field.ring == Ring::Double || field.ring == Ring::Bull;
}

// The inner singles "SS1".."SS20" are left out: they score the same as the larger
// outer singles, so nobody aims at them. "SS25" is the single bull and stays.
std::vector<Field> AimableFields()
{
    std::vector<Field> fields;
    for (int n = 20; n >= 1; --n)
        fields.push_back({"T" + std::to_string(n), Ring::Treble, n, 3 * n});
    for (int n = 20; n >= 1; --n)
        fields.push_back({"D" + std::to_string(n), Ring::Double, n, 2 * n});
    for (int n = 20; n >= 1; --n)
        fields.push_back({"LS" + std::to_string(n), Ring::OuterSingle, n, n});
    fields.push_back({"D25", Ring::Bull, 25, 50});
    fields.push_back({"SS25", Ring::SingleBull, 25, 25});
    return fields;
}

using Route = std::vector<const Field*>;

// finishable[k][s]: a double-out score s can be finished with at most k darts.
using FinishTable = std::array<std::array<bool, kMaxScore + 1>, kMaxDarts + 1>;

FinishTable DoubleOutFinishes(const std::vector<Field>& fields)
{
    FinishTable finishable{};
    for (int darts = 1; darts <= kMaxDarts; ++darts) {
        for (int score = 2; score <= kMaxScore; ++score) {
            bool can = finishable[darts - 1][score];
            for (const Field& field : fields) {
                const int left = score - field.value;
                if ((left == 0 && IsDouble(field)) || (left >= 2 && finishable[darts - 1][left]))
                    can = true;
            }
            finishable[darts][score] = can;
        }
    }
    return finishable;
}

// Calls visit(route, score) for every ordered sequence of at most maxDarts aimed
// fields adding up to a score up to kMaxScore; under double out the last one must be
// a double.
template <typename Visit>
void ForEachRoute(const std::vector<Field>& fields, int maxDarts, bool doubleOut, Route& prefix, int sum,
                  Visit& visit)
{
    for (const Field& field : fields) {
        const int score = sum + field.value;
        if (score > kMaxScore)
            continue;
        prefix.push_back(&field);
        if (!doubleOut || IsDouble(field))
            visit(static_cast<const Route&>(prefix), score);
        if (static_cast<int>(prefix.size()) < maxDarts)
            ForEachRoute(fields, maxDarts, doubleOut, prefix, score, visit);
        prefix.pop_back();
    }
}

// ---------------------------------------------------------------------------
// The preference rules for double out. A route is rated by the darts it takes
// first, then by its cost: the finishing double, each set-up dart, and a penalty
// for each set-up dart whose usual miss spoils the finish. Costs are in tenths;
// lower is better. Every route finishes, so the first dart always leaves a score
// the remaining darts can finish.
// ---------------------------------------------------------------------------

// Rule: the finishing double. D20 and D16 are the favourites (a dart that drops
// into the single of D16 leaves 16, then 8, 4, 2: a double every time), then D8,
// D10, D18, D12, D4, D14, D6, D2. An odd double comes after every even one, since
// its single leaves an odd score. The bull, the smallest double, comes last.
int FinishCost(const Field& field)
{
    if (field.ring == Ring::Bull)
        return 50;
    static const std::map<int, int> evenDoubles = {
        {20, 0}, {16, 0}, {8, 4}, {10, 6}, {18, 12}, {12, 15}, {4, 20}, {14, 23}, {6, 26}, {2, 30}};
    const auto even = evenDoubles.find(field.number);
    if (even != evenDoubles.end())
        return even->second;
    return 35 + (19 - field.number) / 2; // D19 35 .. D1 44
}

// Rule: a set-up dart. The outer single is the biggest area and the easiest dart.
// T20, where a player's darts go all game, is the cheapest treble, and moving off it
// costs, so the big finishes stay on T20 as long as they can (140 = T20,T20,D10,
// 148 = T20,T16,D20); below it T19, T18, T17 and on down cost a little more the lower
// they are. The single bull is a small target; a double as a set-up scores nothing
// when it drops outside, and the bull as a set-up is the hardest of all.
int SetupCost(const Field& field)
{
    switch (field.ring) {
    case Ring::OuterSingle:
        return 10;
    case Ring::Treble:
        return field.number == 20 ? 20 : 25 + (19 - field.number);
    case Ring::SingleBull:
        return 30;
    case Ring::Double:
        return 45;
    case Ring::Bull:
        return 50;
    }
    return 50;
}

// Where a set-up dart most often lands instead of its aim, and how much a bad
// outcome there weighs.
struct Stray {
    int value;
    bool isDouble;
    int penalty;
};

std::vector<Stray> StraysOf(const Field& aim)
{
    const int n = aim.number;
    switch (aim.ring) {
    case Ring::Treble: // drops into its own single, the common miss
        return {{n, false, 10}};
    case Ring::OuterSingle: // the outer single lies between the treble and the double ring
        return {{3 * n, false, 10}, {2 * n, true, 10}};
    case Ring::Double: // inside into the single, or outside the board
        return {{n, false, 5}, {0, false, 5}};
    case Ring::SingleBull:
        return {{50, true, 5}};
    case Ring::Bull:
        return {{25, false, 10}};
    }
    return {};
}

struct DoubleOutRating {
    int darts = 0; // darts used, a bull finish counting one more
    int cost = 0;
};

DoubleOutRating RateDoubleOut(const Route& route, int score, int sectionDarts, const FinishTable& finishable)
{
    DoubleOutRating rating;
    const Field& last = *route.back();

    // Rule: fewer darts first, so a one-dart finish is played as one, a two-dart
    // finish as two. A finish on the bull counts one dart more: with a dart in hand
    // a player sets up a ring double instead (50 with two darts left is LS10,D20),
    // and takes the bull only where nothing else finishes (170, 167, 164, 161).
    rating.darts = static_cast<int>(route.size()) + (last.ring == Ring::Bull ? 1 : 0);

    rating.cost = FinishCost(last);
    int left = score;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Field& aim = *route[i];
        rating.cost += SetupCost(aim);

        // Rule: a set-up dart whose usual miss leaves a score that cannot be finished
        // with the darts still in hand (or busts) costs a penalty. This is why odd
        // scores are made even with an odd treble first: 99 = T19,LS10,D16, because a
        // single 10 that strays into T10 or D10 still leaves a double, while after
        // T20 the single 7 for 39 can stray into D7 and leave 25. It also keeps a
        // single set-up off a treble that would bust (48 = LS8,D20, not LS16,D16).
        const int dartsAfter = sectionDarts - static_cast<int>(i) - 1;
        for (const Stray& stray : StraysOf(aim)) {
            const int strayLeft = left - stray.value;
            const bool fine = (strayLeft == 0 && stray.isDouble)
                || (strayLeft >= 2 && dartsAfter >= 1 && finishable[dartsAfter][strayLeft]);
            if (!fine)
                rating.cost += stray.penalty;
        }
        left -= aim.value;
    }
    return rating;
}

// Rule for equal ratings, and for single out: the higher-valued dart first, dart by
// dart (the bigger single as a set-up: 41 = LS9,D16 rather than LS1,D20; T20 before
// T19). Then outer single before treble before double before the bull fields, then
// the codes, so that the choice never depends on the order of enumeration.
bool HigherDartsFirst(const Route& a, const Route& b)
{
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i]->value != b[i]->value)
            return a[i]->value > b[i]->value;
        if (a[i]->ring != b[i]->ring)
            return a[i]->ring < b[i]->ring;
        if (a[i]->code != b[i]->code)
            return a[i]->code < b[i]->code;
    }
    return a.size() < b.size();
}

bool BetterDoubleOut(const DoubleOutRating& rating, const Route& route, const DoubleOutRating& bestRating,
                     const Route& best)
{
    if (best.empty() || rating.darts != bestRating.darts)
        return best.empty() || rating.darts < bestRating.darts;
    if (rating.cost != bestRating.cost)
        return rating.cost < bestRating.cost;
    return HigherDartsFirst(route, best);
}

// The best double-out route for every score, with sectionDarts darts left.
std::array<Route, kMaxScore + 1> BestDoubleOutRoutes(const std::vector<Field>& fields, int sectionDarts,
                                                     const FinishTable& finishable)
{
    std::array<Route, kMaxScore + 1> best;
    std::array<DoubleOutRating, kMaxScore + 1> bestRating;
    auto visit = [&](const Route& route, int score) {
        const DoubleOutRating rating = RateDoubleOut(route, score, sectionDarts, finishable);
        if (BetterDoubleOut(rating, route, bestRating[score], best[score])) {
            best[score] = route;
            bestRating[score] = rating;
        }
    };
    Route prefix;
    ForEachRoute(fields, sectionDarts, true, prefix, 0, visit);
    return best;
}

// Single out: any field may finish. Rule: fewer darts first, then the highest-valued
// darts first (60 = T20, 120 = T20,T20, 61 = T20,LS1).
std::array<Route, kMaxScore + 1> BestSingleOutRoutes(const std::vector<Field>& fields, int sectionDarts)
{
    std::array<Route, kMaxScore + 1> best;
    auto visit = [&](const Route& route, int score) {
        Route& current = best[score];
        if (current.empty() || route.size() < current.size()
            || (route.size() == current.size() && HigherDartsFirst(route, current)))
            current = route;
    };
    Route prefix;
    ForEachRoute(fields, sectionDarts, false, prefix, 0, visit);
    return best;
}

std::string RouteText(const Route& route)
{
    std::string text;
    for (const Field* field : route) {
        if (!text.empty())
            text += ',';
        text += field->code;
    }
    return text;
}

using Section = std::map<int, std::string>;

// The routes every player knows must come out of the rules as they stand; if a change
// to the rules loses one, the generator refuses to write a table.
void CheckStandardRoutes(const Section& do1, const Section& do3)
{
    const std::map<int, std::string> standard = {
        {170, "T20,T20,D25"}, {167, "T20,T19,D25"}, {164, "T20,T18,D25"},
        {161, "T20,T17,D25"}, {160, "T20,T20,D20"}, {100, "T20,D20"}};
    for (const auto& [score, route] : standard) {
        const auto found = do3.find(score);
        if (found == do3.end() || found->second != route)
            throw std::logic_error("checkout rules give no standard route " + route + " for "
                                   + std::to_string(score));
    }
    const auto bull = do1.find(50);
    if (bull == do1.end() || bull->second != "D25")
        throw std::logic_error("checkout rules give no D25 for 50 with one dart");
}

} // namespace

std::string GenerateCheckoutTable()
{
    const std::vector<Field> fields = AimableFields();
    const FinishTable finishable = DoubleOutFinishes(fields);

    std::array<Section, kMaxDarts + 1> doubleOut;
    std::array<Section, kMaxDarts + 1> singleOut;
    for (int darts = 1; darts <= kMaxDarts; ++darts) {
        const auto doubleOutRoutes = BestDoubleOutRoutes(fields, darts, finishable);
        const auto singleOutRoutes = BestSingleOutRoutes(fields, darts);
        for (int score = 1; score <= kMaxScore; ++score) {
            if (!doubleOutRoutes[score].empty())
                doubleOut[darts][score] = RouteText(doubleOutRoutes[score]);
            if (!singleOutRoutes[score].empty())
                singleOut[darts][score] = RouteText(singleOutRoutes[score]);
        }
    }
    CheckStandardRoutes(doubleOut[1], doubleOut[3]);

    std::string text = "; Checkout routes: score=field codes, one per dart. "
                       "Written by ochebox-gen-checkout; do not edit by hand.\n";
    const auto writeSection = [&text](const std::string& name, const Section& section) {
        text += "\n[" + name + "]\n";
        for (const auto& [score, route] : section)
            text += std::to_string(score) + "=" + route + "\n";
    };
    for (int darts = 1; darts <= kMaxDarts; ++darts)
        writeSection("DO" + std::to_string(darts), doubleOut[darts]);
    for (int darts = 1; darts <= kMaxDarts; ++darts)
        writeSection("LSO" + std::to_string(darts), singleOut[darts]);
    return text;
}

} // namespace ochebox
