#pragma once

#include "rules/basegameclass.h"

namespace ochebox {

// The countdown games: every player starts at StartValue and subtracts each turn's
// score; the first to reach exactly 0 under the finishing rule wins; a turn that
// overshoots or breaks the finishing rule is a bust and scores nothing.
class CountDownGame : public BaseGameClass {
public:
    bool isGameOver() const override;
    int LeadingPlayer() const override;
    bool ShowNextthrow() const override { return true; }
    bool SetGetThrowToCount() override;
    bool CheckinThrow() override;
    void StartNewGame() override;
    std::string GetGameOverMessage() const override;
    bool ShowsCheckout() const override { return true; }
    // A start score per player (see SetHandicap); the trainings and Las Vegas
    // take none.
    HandicapKind HandicapTaken() const override { return HandicapKind::StartScore; }
    // Where the player starts each leg: his handicap's start score, else
    // StartValue.
    int StartOf(const Playerclass& player) const;

protected:
    void ApplyHandicap(Playerclass& player) override;
};

// The concrete countdown games differ only in what InitGame sets.

class ThreeO1SOut : public CountDownGame {
public:
    void InitGame() override; // "const301sout", "301 straight out", 301
};

class ThreeO1DOut : public CountDownGame {
public:
    void InitGame() override; // "const301dout", "301 double out", 301, double out
};

class FifeO1SOut : public CountDownGame {
public:
    void InitGame() override; // "const501sout", "501 straight out", 501
};

class FifeO1DOut : public CountDownGame {
public:
    void InitGame() override; // "const501dout", "501 double out", 501, double out
};

class practice_FifeO1DOut : public FifeO1DOut {
public:
    void InitGame() override; // "constpractice_501dout"
};

class practice_501vsComputer : public FifeO1DOut {
public:
    void InitGame() override; // "constpractice_computer501"
};

class practice_computerAVG : public FifeO1DOut {
public:
    void InitGame() override; // "constpractice_computerAVG"
};

class practice_computerBEST : public FifeO1DOut {
public:
    void InitGame() override; // "constpractice_computerBEST"
};

class CheckOut : public CountDownGame {
public:
    void InitGame() override; // "constpractice_checkout", 170, double out
    HandicapKind HandicapTaken() const override { return HandicapKind::None; }
};

// The countdown used inside the checkout game; its owner sets the start value.
class CheckOutDummy : public CountDownGame {
public:
    void InitGame() override; // "constpractice_checkoutgame", double out
    HandicapKind HandicapTaken() const override { return HandicapKind::None; }
};

// Las Vegas: 301 double in and out; the start screen draws the given doubles.
class Lasvegas : public CountDownGame {
public:
    void InitGame() override; // "constlasvegas", 301, double in, double out
    HandicapKind HandicapTaken() const override { return HandicapKind::None; }
};

} // namespace ochebox
