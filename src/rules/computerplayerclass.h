#pragma once

#include "rules/playerclass.h"
#include "rules/throwlistclass.h"
#include "rules/tpoint.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ochebox {

class BestGameSource;
class RandomSource;

// "The Machine": the simulated opponent of the 501 trainings against the computer.
// Before each game it prepares a whole 501 double-out game of its own (a
// simulated one at an average, or the human's best recorded game) and plays its
// landing points back turn by turn. Its turns are never recorded.
class ComputerPlayerClass : public Playerclass {
public:
    // Shown by the wait window while a game is simulated.
    static constexpr const char* kWaitCaption = "Bitte etwas Geduld, Computer überlegt.";
    static constexpr const char* kWaitInfo = "Strategie wird ausgeknobelt, je nach Schnitt könnte dies etwas dauern...";

    // The screens' wait window: called with show true (and the texts) before a
    // simulation and with show false after it.
    using WaitWindow = std::function<void(bool show, std::string_view caption, std::string_view info)>;

    // AppdataPath: the data folder ending with a separator. The nickname is "The
    // Machine". random: the generator of the simulation (null: seeded from the
    // system).
    ComputerPlayerClass(std::string AppdataPath, std::string sID, std::shared_ptr<RandomSource> random = nullptr);
    ~ComputerPlayerClass() override;

    bool IsComputerPlayer() const override { return true; }
    // Prepares the next game again with the stored data folder, opponent, band and
    // exact flag, starting from the current Abweichung (so a calibrated scatter is
    // reused); the scatter used is kept in Abweichung.
    void Refresh() override;

    // Prepares the next game and returns true when it has at least one dart.
    // Best-game mode (compTopGame) reads the opponent's best game through the
    // best-game source (none set: false); the other modes simulate a game at dvsAVG
    // (see simulateDart::GetHitList) with the wait window shown. dAbw in: the scatter
    // to start from (0: not known); out: the scatter used. On false, LastMessage()
    // may hold a message key for the screen ("bitte anderen Schnitt auswählen"
    // when there is no calibration file).
    bool prepareGame(const std::string& iniPath, const std::string& svsID, int dvsAVG, int dmaxUpAVG, int dmaxDownAVG,
        bool avgexakt, double& dAbw);
    const std::string& LastMessage() const { return FLastMessage; }

    // The prepared turn for the computer's next turn: the turn whose index is the
    // number of turns in its own turn list (busts included). Null when the prepared
    // game has no more turns. Owned by the computer player.
    const Throwclass* GetNextCompThrow() const;
    // The landing point of dart iHit (1..3) of that turn, at once; (0, 0), a miss,
    // when there is none. waitSeconds receives how long the screen waits before
    // entering the dart (Timespan).
    TPoint GetThrow(int iHit, int& waitSeconds) const;
    // A dart at the bull's eye scattered with Abweichung (for a bull-off).
    TPoint GetBullShot();

    // The prepared game: one turn per prepared turn, each dart with only its landing
    // point (XHit, YHit); its hit code reads "na", as the turn list stores an empty
    // code.
    const ThrowListClass& NextthrowList() const { return FNextthrowList; }

    bool compAVGGame() const { return FCompAVGGame; }
    void SetcompAVGGame(bool v) { FCompAVGGame = v; }
    bool compTopGame() const { return FCompTopGame; }
    void SetcompTopGame(bool v) { FCompTopGame = v; }
    bool compSoloGame() const { return FCompSoloGame; }
    void SetcompSoloGame(bool v) { FCompSoloGame = v; }
    // Start of the period searched for the best game (day number); 0: all games.
    double StartDate() const { return FStartDate; }
    void SetStartDate(double v) { FStartDate = v; }
    int Timespan() const { return FTimespan; }
    void SetTimespan(int v) { FTimespan = v; }
    double Abweichung() const { return FAbweichung; }
    void SetAbweichung(double v) { FAbweichung = v; }
    const std::string& VSID() const { return FVSID; }
    int VSAVG() const { return FVSAVG; }
    int VSAVGUPMax() const { return FVSAVGUPMax; }
    int VSAVGDownMax() const { return FVSAVGDownMax; }
    bool AvgExakt() const { return FAvgExakt; }
    const std::string& AppDataPath() const { return FAppDataPath; }

    // Outside connections, not owned: where the best game is read from, the wait
    // window, and the clock giving "now" as a day number (local time by default).
    void SetBestGameSource(const BestGameSource* source) { FBestGameSource = source; }
    void SetWaitWindow(WaitWindow window) { FWaitWindow = std::move(window); }
    void SetClock(std::function<double()> clock) { FClock = std::move(clock); }

private:
    std::string ReadBestGame() const;
    void FillNextthrowList(const std::string& text);

    bool FCompAVGGame = false;
    bool FCompTopGame = false;
    bool FCompSoloGame = false;
    ThrowListClass FNextthrowList;
    double FStartDate = 0.0;
    std::string FVSID;
    int FVSAVG = 0;
    int FVSAVGUPMax = 0;
    int FVSAVGDownMax = 0;
    int FTimespan = 0;
    bool FAvgExakt = false;
    double FAbweichung = 0.0;
    std::string FAppDataPath;

    std::shared_ptr<RandomSource> FRandom;
    const BestGameSource* FBestGameSource = nullptr;
    WaitWindow FWaitWindow;
    std::function<double()> FClock;
    std::string FLastMessage;
};

} // namespace ochebox
