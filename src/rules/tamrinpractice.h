#pragma once

#include "rules/basegameclass.h"
#include "rules/freepractice.h"

#include <memory>
#include <string>

namespace ochebox {

// The level training: eight levels, each a target list played as a FreePractice
// of one round. A level is passed when at least half of its darts hit their aim
// exactly; then the next level starts, otherwise the level starts again. The
// training ends when the last level (MaxStep) is passed.
//
// Only the first player of the list plays. Level contents come from "Ochebox.ini"
// in the data folder (IniPath), section "tamrin": key n holds the definition of
// level n, keys n + "IgnoreMissHits", n + "Closeinone", n + "CloseAll" its options
// (default false); a level the file does not define (or defines without any
// target) uses GetDefaultValue.
class TamrinPractice : public BaseGameClass {
public:
    TamrinPractice();
    ~TamrinPractice() override;

    // Level passed at MaxStep: the inner game is over with a hit rate of 50 or more.
    bool isGameOver() const override;
    // The inner game's suggestion (owned by the inner game's player). Before
    // InitGame throws EAbstractError.
    Throwclass& NextThrow() override;
    int LeadingPlayer() const override { return 0; }
    bool ShowNextthrow() const override { return true; }
    // The training is over or the current level attempt is.
    bool CanCheckin() const override;
    // "constpractice_tamrin"; creates the inner game with a player of its own and
    // level 1.
    void InitGame() override;
    // Every turn counts; the inner game follows the darts of the current turn.
    bool SetGetThrowToCount() override;
    // "Training beendet"
    std::string GetGameOverMessage() const override;
    // Hands the turn to the inner game; then the next turn, the next level or the
    // same level again.
    bool CheckinThrow() override;
    // Takes back the last turn: the level, its attempt and its hit rate are
    // what the turns before it made them (a passed level is open again).
    void UndoCheckin() override;
    // Level StartStep (MaxStep raised to it when lower), fresh inner game.
    void StartNewGame() override;
    // Only the first player throws: every turn is a new round.
    void NextPlayer() override;
    // Adds "StartStep", "MaxStep" (1..8) and "IniPath" (the data folder).
    bool SetProperty(const std::string& name, const std::string& value) override;
    // Targets left in the current level, for the first player.
    std::optional<int> TargetsLeft(const Playerclass& player) const override;
    std::optional<int> CurrentLevel() const override { return FCurrentStep; }

    int Level() const { return FCurrentStep; }
    int StartStep() const { return FStartStep; }
    void SetStartStep(int v) { FStartStep = v; }
    int MaxStep() const { return FMaxStep; }
    void SetMaxStep(int v) { FMaxStep = v; }
    const std::string& IniPath() const { return FIniPath; }
    void SetIniPath(std::string v) { FIniPath = std::move(v); }
    // Whether every level that "Ochebox.ini" in iniPath defines (section
    // "tamrin") names only board fields; false with the level and the reason
    // otherwise. A missing file or level is fine (the built-in level applies).
    static bool CheckLevels(const std::string& iniPath, std::string& error);

    // Percentage of the current level's darts (the turn being entered included)
    // that hit their aim exactly; darts never thrown are not counted. 0 before
    // the first dart.
    double Hitrate() const;
    // The current level's game; null before InitGame. Owned by this game.
    const FreePractice* CurrentGame() const { return FCurrentGame.get(); }

    // The built-in content of level istep (1..8); any other level gives an empty
    // definition and all options false.
    static void GetDefaultValue(int istep, std::string& sList, bool& bignoremisshits, bool& bcloseinone,
                                bool& bcloseall);

    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 8;
    static constexpr double kPassRate = 50.0;

private:
    // Loads the content of level FCurrentStep into the inner game and starts it.
    void StartLevel();
    // Reads level n from the ini file; false when the file does not define it.
    bool ReadLevel(int level, std::string& definition, bool& ignoreMisses, bool& closeInOne, bool& closeAll) const;
    void NextLevel();
    void MirrorTurn();
    // Plays the outer turn in progress into the level, then moves on: the next
    // turn, the next level or the same level again.
    void PlayTurn();

    std::unique_ptr<FreePractice> FCurrentGame;
    int FCurrentStep = 0;
    int FMaxStep = kLastLevel;
    int FStartStep = kFirstLevel;
    std::string FIniPath;
};

} // namespace ochebox
