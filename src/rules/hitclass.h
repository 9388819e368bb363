#pragma once

#include <string>

namespace ochebox {

// One dart: the field hit and the field aimed at, with their hit-map positions.
class Hitclass {
public:
    Hitclass() = default; // hit and aim empty, toCount 0, Valid true

    const std::string& AimIndex() const { return FAimIndex; }
    void SetAimIndex(std::string v) { FAimIndex = std::move(v); }
    const std::string& HitIndex() const { return FHitIndex; }
    void SetHitIndex(std::string v) { FHitIndex = std::move(v); }
    int XAim() const { return FXAim; }
    void SetXAim(int v) { FXAim = v; }
    int YAim() const { return FYAim; }
    void SetYAim(int v) { FYAim = v; }
    int XHit() const { return FXHit; }
    void SetXHit(int v) { FXHit = v; }
    int YHit() const { return FYHit; }
    void SetYHit(int v) { FYHit = v; }
    int toCount() const { return FToCount; }
    void SettoCount(int v) { FToCount = v; }
    bool Valid() const { return FValid; }
    void SetValid(bool v) { FValid = v; }
    // The field a dart hit when it could not count because the player had not
    // opened with a double yet: the hit is then "0" (it scores and is recorded
    // as a miss), and this keeps what the board shows. Empty for every other dart.
    const std::string& UncountedIndex() const { return FUncountedIndex; }
    void SetUncountedIndex(std::string v) { FUncountedIndex = std::move(v); }

    bool HitActive() const { return !FHitIndex.empty(); }
    bool AimActive() const { return !FAimIndex.empty(); }
    bool HitDouble() const;
    bool HitTriple() const;
    bool AimDouble() const;
    bool AimTriple() const;
    int ValueTimes() const;      // of the hit code: 2 double, 3 treble, else 1
    int BaseValue() const;       // hit value / multiplier
    int BaseValueAim() const;    // aim value / multiplier

    // Score value of the hit or aim code; 0 when the code is empty.
    int GetHitvalue() const;
    int GetAimvalue() const;

    // Empties the hit (code, uncounted field, position, toCount); unless onlyHit
    // also the aim.
    // Valid does not change.
    void Clear(bool onlyHit);

private:
    std::string FAimIndex;
    std::string FHitIndex;
    std::string FUncountedIndex;
    int FXAim = 0;
    int FYAim = 0;
    int FXHit = 0;
    int FYHit = 0;
    int FToCount = 0;
    bool FValid = true;
};

} // namespace ochebox
