/*
 * Keeps a player's stored turns as owned copies plus the turn being entered, FCurrentThrow. Add
 * stores each turn, and the statistics walk stored turns, adding the current one where a method
 * asks for it. GetCheckOutThrow fills the member FCheckOutThrow with a checkout route for the
 * remaining score and returns it by reference, so each call overwrites the last result.
 */
#include "rules/throwlistclass.h"

#include "rules/checkouttable.h"
#include "rules/fieldcode.h"
#include "rules/ruleserrors.h"
#include "support/guid.h"

#include <filesystem>

namespace ochebox {

Throwclass& ThrowListClass::Add(const Throwclass& item)
{
    // Copies the fields one by one instead of copying the whole turn. This is why the stored copy
    // gets a fresh GUID and its own 0-based position as CountIndex, in place of the source's ID
    // and CountIndex.
    auto copy = std::make_unique<Throwclass>();
    copy->SetPoints(item.Points());
    copy->SetValueIndex(item.ValueIndex());
    copy->SetTocount(item.Tocount());
    for (int i = 1; i <= 3; ++i) {
        const Hitclass& from = item.Hit(i);
        Hitclass& to = copy->Hit(i);
        to.SetAimIndex(from.AimIndex());
        // A slot without a hit is stored as "na", which DartsThrown and the replay code later
        // recognise.
        to.SetHitIndex(from.HitActive() ? from.HitIndex() : std::string("na"));
        to.SetUncountedIndex(from.UncountedIndex());
        to.SetXAim(from.XAim());
        to.SetYAim(from.YAim());
        to.SetXHit(from.XHit());
        to.SetYHit(from.YHit());
        to.SettoCount(from.toCount());
        to.SetValid(from.Valid());
    }
    copy->SetID(NewGuid());
    copy->SetCountIndex(Count());
    m_turns.push_back(std::move(copy));
    return *m_turns.back();
}

Throwclass& ThrowListClass::Get(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_turns[static_cast<std::size_t>(index)];
}

const Throwclass& ThrowListClass::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_turns[static_cast<std::size_t>(index)];
}

void ThrowListClass::RemoveLast()
{
    if (!m_turns.empty())
        m_turns.pop_back();
}

void ThrowListClass::Clear()
{
    m_turns.clear();
}

template <typename F> void ThrowListClass::ForEachDart(bool includeCurrent, F&& f) const
{
    for (const auto& turn : m_turns)
        for (int i = 1; i <= 3; ++i)
            f(turn->Hit(i));
    if (includeCurrent)
        for (int i = 1; i <= 3; ++i)
            f(FCurrentThrow.Hit(i));
}

double ThrowListClass::Average() const
{
    int sum = 0;
    int darts = 0;
    for (const auto& turn : m_turns) {
        // Turns that do not count add 0 points but still add their darts. For example, 180 points
        // over 6 darts give 90 per three darts.
        sum += turn->GetThrowValue(false);
        darts += DartsThrown(*turn);
    }
    if (sum <= 0 || darts <= 0)
        return 0.0;
    return static_cast<double>(sum) / darts * 3.0;
}

int ThrowListClass::DartsThrown(const Throwclass& turn)
{
    // A dart never thrown (a bust or a finish before the third dart) is stored as
    // "na"; a thrown miss ("0") is a dart like any other.
    int darts = 0;
    for (int i = 1; i <= 3; ++i) {
        const std::string& code = turn.Hit(i).HitIndex();
        if (!code.empty() && code != "na")
            ++darts;
    }
    return darts;
}

double ThrowListClass::MPR() const
{
    int marks = FCurrentThrow.GetMPRValue();
    for (const auto& turn : m_turns)
        marks += turn->GetMPRValue();
    // Every stored turn is taken as three darts, whatever DartsThrown would say; only the current
    // turn uses DartsEntered. For example, 6 marks over two stored turns give 3.0.
    const int darts = 3 * Count() + FCurrentThrow.DartsEntered();
    if (marks <= 0 || darts <= 0)
        return 0.0;
    return static_cast<double>(marks) / darts * 3.0;
}

int ThrowListClass::Throws() const
{
    return 3 * Count() + FCurrentThrow.DartsEntered();
}

int ThrowListClass::Hits() const
{
    int hits = 0;
    ForEachDart(true, [&](const Hitclass& dart) {
        // This is a hit when the base values of hit and aim match, so a single on an aimed double
        // still counts; ExHits needs the exact field.
        if (dart.HitActive() && dart.BaseValue() == dart.BaseValueAim())
            ++hits;
    });
    return hits;
}

int ThrowListClass::ExHits() const
{
    int hits = 0;
    ForEachDart(true, [&](const Hitclass& dart) {
        if (dart.HitActive() && IsExactHit(dart.AimIndex(), dart.HitIndex()))
            ++hits;
    });
    return hits;
}

double ThrowListClass::HitRate() const
{
    const int throws = Throws();
    return throws <= 0 ? 0.0 : static_cast<double>(Hits()) / throws * 100.0;
}

double ThrowListClass::HitRateExact() const
{
    const int throws = Throws();
    return throws <= 0 ? 0.0 : static_cast<double>(ExHits()) / throws * 100.0;
}

int ThrowListClass::GetHits(int iindex, bool bincludecurrent) const
{
    // Free handicap marks on the number are added before counting any dart.
    int marks = FHandicap.FreeMarksOn(iindex);
    ForEachDart(bincludecurrent, [&](const Hitclass& dart) { marks += MarksOnNumber(dart.HitIndex(), iindex); });
    return marks;
}

int ThrowListClass::GetcurrentHits(int index) const
{
    int marks = 0;
    for (int i = 1; i <= 3; ++i)
        marks += MarksOnNumber(FCurrentThrow.Hit(i).HitIndex(), index);
    return marks;
}

Throwclass& ThrowListClass::GetCheckOutThrow(const std::string& IniPath, bool index, bool reverse)
{
    if (IniPath.empty()) {
        // Without a data folder the result is an empty throw rather than a lookup.
        FCheckOutThrow.ClearAll();
        return FCheckOutThrow;
    }
    const auto table = CheckoutTable::Cached(std::filesystem::path(IniPath) / "checkout.ini");
    return GetCheckOutThrow(*table, index, reverse);
}

Throwclass& ThrowListClass::GetCheckOutThrow(const CheckoutTable& table, bool index, bool reverse, bool dartsLeftOnly)
{
    const int open = FCurrentThrow.OpenHitIndex();
    FCheckOutThrow.ClearAll();
    if (open == 0)
        return FCheckOutThrow;
    // Darts already entered are subtracted even when the turn does not count. In reverse mode the
    // score is what remains up to 301.
    const int thrown = FCurrentThrow.GetThrowValue(true);
    const int score = reverse ? 301 - (FPoints + thrown) : FPoints - thrown;
    // 4 - open is the number of darts left: with open slot 2, two darts remain. An empty route
    // falls back to the three-dart route unless dartsLeftOnly.
    const std::vector<std::string>* route = &table.Route(index, 4 - open, score);
    if (route->empty() && !dartsLeftOnly)
        route = &table.Route(index, 3, score);
    std::size_t next = 0;
    // The route fills slots from the first open one; surplus route entries beyond slot 3 are
    // dropped.
    for (int slot = open; slot <= 3 && next < route->size(); ++slot, ++next)
        FCheckOutThrow.Hit(slot).SetHitIndex((*route)[next]);
    return FCheckOutThrow;
}

} // namespace ochebox
