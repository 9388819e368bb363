#pragma once

#include "rules/roundtheboard.h"

namespace ochebox {

// Shanghai: round the board over every field in seven rounds; a single, a double
// and a treble counted in one turn (the Shanghai) takes the player to MaxPoints at
// once and ends the game.
class Shanghai : public RoundTheBoard {
public:
    void InitGame() override; // "constshanghai", 7 rounds, 21 steps
protected:
    void FillValueList() override;
    bool UsesShanghaiRule() const override { return true; }
};

// Shanghai played alone as a training.
class ShanghaiPractice : public Shanghai {
public:
    void InitGame() override; // "constpractice_shanghai"
};

} // namespace ochebox
