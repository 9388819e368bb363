/*
 * Derives a dart's properties from its hit and aim code strings through the shared field-code
 * helpers. Clear resets the hit and, unless asked not to, the aim.
 */
#include "rules/hitclass.h"

#include "rules/fieldcode.h"

namespace ochebox {

bool Hitclass::HitDouble() const { return IsDoubleCode(FHitIndex); }
bool Hitclass::HitTriple() const { return IsTripleCode(FHitIndex); }
bool Hitclass::AimDouble() const { return IsDoubleCode(FAimIndex); }
bool Hitclass::AimTriple() const { return IsTripleCode(FAimIndex); }
// The namespace qualifier calls the free function rather than this member of the same name.
int Hitclass::ValueTimes() const { return ochebox::ValueTimes(FHitIndex); }
int Hitclass::BaseValue() const { return BaseValueOf(FHitIndex); }
int Hitclass::BaseValueAim() const { return BaseValueOf(FAimIndex); }
int Hitclass::GetHitvalue() const { return GetHitValue(FHitIndex); }
int Hitclass::GetAimvalue() const { return GetHitValue(FAimIndex); }

void Hitclass::Clear(bool onlyHit)
{
    FHitIndex.clear();
    FUncountedIndex.clear();
    FXHit = 0;
    FYHit = 0;
    FToCount = 0;
    // With onlyHit set, the aim code and position survive; Valid is never touched here.
    if (!onlyHit) {
        FAimIndex.clear();
        FXAim = 0;
        FYAim = 0;
    }
}

} // namespace ochebox
