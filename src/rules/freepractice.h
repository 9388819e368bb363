#pragma once

#include "rules/segmentclass.h"

#include <string>
#include <utility>
#include <vector>

namespace ochebox {

// The user-defined training: the targets of openValueList, SegmentsRounds times.
// Without CloseAll it plays like the segment trainings. With CloseAll every
// player works through their own list (MyValueList) as a ring: a dart that hits
// the target at the player's position removes it, a miss moves on only with
// IgnoreMissHits; the first player to empty the list ends the training. With
// CloseinOne as well, a turn counts only when every dart hits (or it empties the
// list).
class FreePractice : public SegmentClass {
public:
    // The definition's steps; MaxPoints 3 x steps; MaxRound the rounds needed for
    // the steps (steps + 0.5) / 3, rounded half to even, raised where that would
    // leave the last step unplayed; "constpractice_free1".
    void InitGame() override;
    // Fresh target lists for every player, positions and points reset.
    void StartNewGame() override;
    bool CheckinThrow() override;
    // Takes back the last turn; with CloseAll the targets it closed are open again.
    void UndoCheckin() override;
    bool isGameOver() const override;
    // The player with the fewest targets left; ties give the lower index.
    int LeadingPlayer() const override;
    // "Training zu Ende."
    std::string GetGameOverMessage() const override;
    // Adds "CloseAll" and "CloseinOne" (Boolean).
    bool SetProperty(const std::string& name, const std::string& value) override;
    // With CloseAll the targets still open; else the steps ahead of the player.
    std::optional<int> TargetsLeft(const Playerclass& player) const override;

    bool CloseAll() const { return FCloseAll; }
    void SetCloseAll(bool v) { FCloseAll = v; }
    bool CloseinOne() const { return FcloseinOne; }
    void SetCloseinOne(bool v) { FcloseinOne = v; }

    // The rounds given to a definition of this many steps (see InitGame).
    static int RoundsForSteps(int steps);

protected:
    Targets SuggestTargets() const override;

private:
    using Ring = std::vector<std::string>;

    void ComputeLimits();
    static Ring RingOf(const Playerclass& player);
    static int StartPosition(const Playerclass& player, const Ring& ring);
    // Plays the darts entered in turn on ring from pos: a hit removes the target
    // at pos, a miss moves on only with IgnoreMissHits. Stops when the ring is empty.
    void PlayThrough(Ring& ring, int& pos, const Throwclass& turn) const;
    // The close-in-one test: every dart hits in turn, or the ring is emptied first.
    static bool ClosesInOne(Ring ring, int pos, const Throwclass& turn);

    bool FCloseAll = false;
    bool FcloseinOne = false;
    // With CloseAll: the thrower's open targets before each stored turn.
    std::vector<std::pair<const Playerclass*, Ring>> FTargetsBefore;
};

} // namespace ochebox
