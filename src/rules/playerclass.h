#pragma once

#include "rules/countdownfigures.h"
#include "rules/hitclass.h"
#include "rules/throwlistclass.h"

#include <memory>
#include <string>
#include <vector>

namespace ochebox {

class PlayerDirectory;

// A player in a game: names, the turn list, per-game double counters and the
// match record. Owns its lists.
class Playerclass {
public:
    // Stores sID as ID and, when a directory is given, reads the player's first
    // name, nickname and surname from it (an unknown id leaves them empty).
    explicit Playerclass(std::string sID, const PlayerDirectory* directory = nullptr);
    virtual ~Playerclass();
    Playerclass(const Playerclass&) = delete;
    Playerclass& operator=(const Playerclass&) = delete;

    // True only for the simulated computer opponent, whose turns are never recorded.
    virtual bool IsComputerPlayer() const { return false; }
    // Prepares the player for the next game; the computer opponent simulates its
    // next game here, a person has nothing to prepare.
    virtual void Refresh() {}

    const std::string& NachName() const { return FNachName; }
    void SetNachName(std::string v) { FNachName = std::move(v); }
    const std::string& VorName() const { return FVorName; }
    void SetVorName(std::string v) { FVorName = std::move(v); }
    const std::string& NickName() const { return FNickname; }
    void SetNickName(std::string v) { FNickname = std::move(v); }
    const std::string& ID() const { return FID; }
    void SetID(std::string v) { FID = std::move(v); }
    double AverageCountDown() const { return FAverageCountDown; }
    void SetAverageCountDown(double v) { FAverageCountDown = v; }
    int NumberofGamesinSession() const { return FNumberofGamesinSession; }
    void SetNumberofGamesinSession(int v) { FNumberofGamesinSession = v; }

    ThrowListClass& MyThrowList() { return FMyThrowList; }
    const ThrowListClass& MyThrowList() const { return FMyThrowList; }
    // The player's own copy of the target list, one dart per step with the target as aim.
    std::vector<std::unique_ptr<Hitclass>>& MyValueList() { return FMyValueList; }
    const std::vector<std::unique_ptr<Hitclass>>& MyValueList() const { return FMyValueList; }

    int ThrowsatdoubleCurrentGame() const { return FThrowsatdoubleCurrentGame; }
    void SetThrowsatdoubleCurrentGame(int v) { FThrowsatdoubleCurrentGame = v; }
    int HitsatdoubleCurrentGame() const { return FHitsatdoubleCurrentGame; }
    void SetHitsatdoubleCurrentGame(int v) { FHitsatdoubleCurrentGame = v; }
    std::vector<std::string>& HitsatDoubleList() { return FHitsatDoubleList; }
    std::vector<std::string>& ThrowsatDoubleList() { return FThrowsatDoubleList; }
    std::vector<std::string>& AverageList() { return FAverageList; }
    const std::vector<std::string>& HitsatDoubleList() const { return FHitsatDoubleList; }
    const std::vector<std::string>& ThrowsatDoubleList() const { return FThrowsatDoubleList; }
    const std::vector<std::string>& AverageList() const { return FAverageList; }
    // The figures of each game finished on the screen (points, darts, first nine,
    // high turns, won legs, doubles), kept beside the texts of the lists above so
    // that figures over several games are totals over totals.
    std::vector<CountdownFigures>& GameFigures() { return FGameFigures; }
    const std::vector<CountdownFigures>& GameFigures() const { return FGameFigures; }
    // The games kept for the summary (SummaryFigures::KeepGame) that this player
    // won: the wins beside his name there, over every leg and match it lists.
    int KeptWins() const { return FKeptWins; }
    void SetKeptWins(int v) { FKeptWins = v; }
    int Legswon() const { return FLegswon; }
    void SetLegswon(int v) { FLegswon = v; }
    int Setswon() const { return FSetswon; }
    void SetSetswon(int v) { FSetswon = v; }
    double StartIndex() const { return FStartIndex; }
    void SetStartIndex(double v) { FStartIndex = v; }
    Hitclass& BullHit() { return FBullHit; }
    const Hitclass& BullHit() const { return FBullHit; }
    int BulldistanceinPixel() const { return FBulldistanceinPixel; }
    void SetBulldistanceinPixel(int v) { FBulldistanceinPixel = v; }

private:
    std::string FNachName;
    std::string FVorName;
    std::string FNickname;
    std::string FID;
    double FAverageCountDown = 0.0;
    int FNumberofGamesinSession = 0;
    ThrowListClass FMyThrowList;
    std::vector<std::unique_ptr<Hitclass>> FMyValueList;
    int FThrowsatdoubleCurrentGame = 0;
    int FHitsatdoubleCurrentGame = 0;
    std::vector<std::string> FHitsatDoubleList;
    std::vector<std::string> FThrowsatDoubleList;
    std::vector<std::string> FAverageList;
    std::vector<CountdownFigures> FGameFigures;
    int FKeptWins = 0;
    int FLegswon = 0;
    int FSetswon = 0;
    double FStartIndex = 0.0;
    Hitclass FBullHit;
    int FBulldistanceinPixel = 0;
};

} // namespace ochebox
