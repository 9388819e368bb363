/*
 * Holds the three darts of one turn in slots addressed 1..3, bounds-checked by Hit. OpenHitIndex
 * finds the first empty slot, and DartsEntered and the clear methods work from that order.
 */
#include "rules/throwclass.h"

#include "rules/ruleserrors.h"

namespace ochebox {

Hitclass& Throwclass::Hit(int index)
{
    if (index < 1 || index > 3)
        throw EListError(index);
    return FHit[static_cast<std::size_t>(index - 1)];
}

const Hitclass& Throwclass::Hit(int index) const
{
    if (index < 1 || index > 3)
        throw EListError(index);
    return FHit[static_cast<std::size_t>(index - 1)];
}

bool Throwclass::AllHitsActive() const
{
    return FHit[0].HitActive() && FHit[1].HitActive() && FHit[2].HitActive();
}

// Only the first gap counts: if slot 2 is empty while slot 3 is set, this returns 2 and
// DartsEntered gives 1.
int Throwclass::OpenHitIndex() const
{
    for (int i = 0; i < 3; ++i) {
        if (!FHit[static_cast<std::size_t>(i)].HitActive())
            return i + 1;
    }
    return 0;
}

int Throwclass::DartsEntered() const
{
    const int open = OpenHitIndex();
    return open == 0 ? 3 : open - 1;
}

int Throwclass::GetThrowValue(bool ignoretocount) const
{
    if (!FToCount && !ignoretocount)
        return 0;
    return FHit[0].GetHitvalue() + FHit[1].GetHitvalue() + FHit[2].GetHitvalue();
}

int Throwclass::GetMPRValue() const
{
    return FHit[0].toCount() + FHit[1].toCount() + FHit[2].toCount();
}

void Throwclass::ClearAll()
{
    for (auto& hit : FHit)
        hit.Clear(false);
    FPoints = 0;
    // ID, CountIndex and Tocount are left as they are.
    FValueIndex = 0;
}

void Throwclass::ClearLastEntry(bool onlyHit)
{
    // The scan runs from dart 3 down, so the most recent dart is removed first.
    for (int i = 2; i >= 0; --i) {
        auto& hit = FHit[static_cast<std::size_t>(i)];
        if (hit.HitActive()) {
            hit.Clear(onlyHit);
            return;
        }
    }
}

void Throwclass::ClearLastAimEntry()
{
    for (int i = 2; i >= 0; --i) {
        auto& hit = FHit[static_cast<std::size_t>(i)];
        if (hit.AimActive()) {
            hit.SetAimIndex({});
            return;
        }
    }
}

void Throwclass::ClearAimEntry(int index)
{
    Hit(index).SetAimIndex({});
}

} // namespace ochebox
