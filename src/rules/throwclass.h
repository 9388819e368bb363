#pragma once

#include "rules/hitclass.h"

#include <array>
#include <string>

namespace ochebox {

// One turn of up to three darts; owns its darts.
class Throwclass {
public:
    Throwclass() = default; // Tocount true, three empty darts

    const std::string& ID() const { return FID; }
    void SetID(std::string v) { FID = std::move(v); }
    int CountIndex() const { return FCountIndex; }
    void SetCountIndex(int v) { FCountIndex = v; }
    bool Tocount() const { return FToCount; }
    void SetTocount(bool v) { FToCount = v; }
    int Points() const { return FPoints; }
    void SetPoints(int v) { FPoints = v; }
    int ValueIndex() const { return FValueIndex; }
    void SetValueIndex(int v) { FValueIndex = v; }

    // Dart 1..3; throws EListError for any other index.
    Hitclass& Hit(int index);
    const Hitclass& Hit(int index) const;

    bool AllHitsActive() const;
    // The first slot 1..3 without a hit code; 0 when all three are thrown.
    int OpenHitIndex() const;
    // Darts entered in this turn (0..3), judged from OpenHitIndex.
    int DartsEntered() const;

    // Sum of the three darts' values; 0 for a turn that does not count unless
    // ignoretocount.
    int GetThrowValue(bool ignoretocount) const;
    // Sum of the darts' toCount (Cricket marks).
    int GetMPRValue() const;

    // Clears every dart completely and sets Points and ValueIndex to 0 (Tocount stays).
    void ClearAll();
    // Clears the last dart that has a hit code (nothing when none has); keeps its aim
    // when onlyHit.
    void ClearLastEntry(bool onlyHit);
    // Empties the aim of the last dart that has one (dart 3, then 2, then 1).
    void ClearLastAimEntry();
    // Empties the aim of dart index (1..3).
    void ClearAimEntry(int index);

private:
    std::string FID;
    int FCountIndex = 0;
    bool FToCount = true;
    int FPoints = 0;
    int FValueIndex = 0;
    std::array<Hitclass, 3> FHit;
};

} // namespace ochebox
