/*
 * Implements cricket scoring. ScoreCurrentTurn works out dart by dart the marks and points of the
 * turn in progress from the stored marks, the earlier darts of the same turn and the player's free
 * marks. GetCurrentThrowPoints writes those marks into the darts and, in cut throat, stages each
 * open opponent's deduction in his tmpPoints. CheckinThrow saves every player's points in
 * FPointsBefore, stores the turn, commits the thrower's points or the staged deductions and moves
 * on; UndoCheckin pops the latest snapshot to restore them. LeadingPlayer and isGameOver rank
 * players by closed numbers, then points.
 */
#include "rules/cricketgame.h"

#include <algorithm>

namespace ochebox {

namespace {

constexpr int kClosingMarks = 3;

} // namespace

void CricketGame::InitGame()
{
    FDoubleOut = false;
    FStartValue = 0;
    // Cut throat is a game of its own in the statistics: points taken off the
    // others are no points scored.
    FGameTyp = FCutThroat ? "constcricket_cutthroat" : "constcricket";
    FMaxRound = 20;
    HitArray = { 15, 16, 17, 18, 19, 20 };
    if (!FWithoutBullseye)
        HitArray.push_back(25);
    FCaptionName = FCutThroat ? "Cricket Cut Throat Modus" : "Cricket";
}

void CricketGame::StartNewGame()
{
    BaseGameClass::StartNewGame();
    // Snapshots of a former game are dropped, so an undo can never restore points from it.
    FPointsBefore.clear();
}

void CricketGame::UndoCheckin()
{
    BaseGameClass::UndoCheckin();
    // With no snapshot left, only the base undo happens and no points change.
    if (FPointsBefore.empty())
        return;
    // Players are matched by address, so only those still in the list are restored; tmpPoints is
    // reset too, clearing any staged cut-throat deduction.
    for (const auto& [player, points] : FPointsBefore.back())
        for (int p = 0; p < FPlayerlist.Count(); ++p)
            if (&FPlayerlist.Get(p) == player) {
                FPlayerlist.Get(p).MyThrowList().SetPoints(points);
                FPlayerlist.Get(p).MyThrowList().SettmpPoints(points);
            }
    FPointsBefore.pop_back();
}

bool CricketGame::SetProperty(const std::string& name, const std::string& value)
{
    bool flag = false;
    if (name == "CutThroat" || name == "WithoutBullseye" || name == "CountPointhitsforMPR") {
        // A value that does not parse refuses the option and leaves the old setting.
        if (!ParseBoolText(value, flag))
            return false;
        if (name == "CutThroat")
            FCutThroat = flag;
        else if (name == "WithoutBullseye")
            FWithoutBullseye = flag;
        else
            FCountPointhitsforMPR = flag;
        return true;
    }
    return BaseGameClass::SetProperty(name, value);
}

std::string CricketGame::HandicapRefusal(const Handicap& handicap) const
{
    if (handicap.HasFreeMarks() && FPlayerlist.Count() < 2)
        return "free marks are a handicap against an opponent: this game has one player";
    return BaseGameClass::HandicapRefusal(handicap);
}

bool CricketGame::IsCricketNumber(int number) const
{
    return std::find(HitArray.begin(), HitArray.end(), number) != HitArray.end();
}

bool CricketGame::DartMayScore(const Hitclass&) const
{
    return true;
}

bool CricketGame::GetHitOpen(int index) const
{
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        // Only stored turns count here, and the current player is skipped.
        if (p != CurrentPlayer() && FPlayerlist.Get(p).MyThrowList().GetHits(index, false) < kClosingMarks)
            return true;
    }
    return false;
}

bool CricketGame::GetHitOpen(int index, bool bincludecurrent) const
{
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        if (FPlayerlist.Get(p).MyThrowList().GetHits(index, bincludecurrent) < kClosingMarks)
            return true;
    }
    return false;
}

bool CricketGame::AllHitsClosed(int iPlayerindex, bool) const
{
    // Closed numbers are compared with the size of HitArray: 7 with the bull, 6 without.
    return ClosedNumbers(iPlayerindex) == static_cast<int>(HitArray.size());
}

int CricketGame::ClosedNumbers(int iPlayerindex) const
{
    const ThrowListClass& list = FPlayerlist.Get(iPlayerindex).MyThrowList();
    return static_cast<int>(
        std::count_if(HitArray.begin(), HitArray.end(), [&](int n) { return list.GetHits(n, true) >= kClosingMarks; }));
}

CricketGame::TurnScore CricketGame::ScoreCurrentTurn() const
{
    TurnScore score;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    const Throwclass& turn = list.CurrentThrow();
    for (int i = 0; i < 3; ++i) {
        const Hitclass& dart = turn.Hit(i + 1);
        if (!dart.HitActive())
            continue;
        const int num = dart.BaseValue();
        if (!IsCricketNumber(num))
            continue;
        score.number[i] = num;
        // Open counts every player, the thrower too, with the turns in progress included.
        const bool open = GetHitOpen(num, true);
        const int v = dart.ValueTimes();
        // Earlier darts of this turn on the same number are added, since the stored marks do not
        // hold them yet.
        int earlier = 0;
        for (int j = 0; j < i; ++j) {
            if (score.number[j] == num)
                earlier += turn.Hit(j + 1).ValueTimes();
        }
        const int stored = list.GetHits(num, false);
        // Example: 1 stored mark on 20 and a T20 give before 1; 1 + 3 > 3, so the dart scores 20 x
        // 1 = 20 points and credits 3 - 1 = 2 marks, or 3 when FCountPointhitsforMPR is set.
        const int before = stored + earlier;
        const bool mayScore = open && DartMayScore(dart);

        // The dart's marks are those of the player's own darts: free marks
        // close a number, but a handicap never changes the marks per round.
        const int ownStored = stored - list.PlayerHandicap().FreeMarksOn(num);
        const int ownBefore = ownStored + earlier;
        if (ownStored >= kClosingMarks) {
            // Closed before this turn: the dart's marks count for the marks per
            // round only when the option asks for scoring marks and the dart scores.
            score.marks[i] = FCountPointhitsforMPR && mayScore ? v : 0;
        } else if (ownBefore + v <= kClosingMarks) {
            score.marks[i] = v;
        } else if (ownBefore >= kClosingMarks) {
            score.marks[i] = FCountPointhitsforMPR ? v : 0;
        } else {
            score.marks[i] = FCountPointhitsforMPR ? v : kClosingMarks - ownBefore;
        }
        // The points go by every mark, free ones included.
        if (mayScore && before + v > kClosingMarks)
            score.points[i] = num * (before >= kClosingMarks ? v : before + v - kClosingMarks);
    }
    return score;
}

int CricketGame::GetCurrentThrowPoints()
{
    const int current = CurrentPlayer();
    if (FCutThroat) {
        for (int p = 0; p < FPlayerlist.Count(); ++p) {
            ThrowListClass& list = FPlayerlist.Get(p).MyThrowList();
            if (p != current)
                list.SettmpPoints(list.Points());
        }
    }
    const TurnScore score = ScoreCurrentTurn();
    Throwclass& turn = CurrentPlayerObject().MyThrowList().CurrentThrow();
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        // Darts off the cricket numbers keep -1 and their toCount is left as it was.
        if (score.marks[i] >= 0)
            turn.Hit(i + 1).SettoCount(score.marks[i]);
        total += score.points[i];
        if (!FCutThroat || score.points[i] == 0)
            continue;
        for (int p = 0; p < FPlayerlist.Count(); ++p) {
            ThrowListClass& list = FPlayerlist.Get(p).MyThrowList();
            // Only opponents with fewer than 3 stored marks on that number lose the points.
            if (p != current && list.GetHits(score.number[i], false) < kClosingMarks)
                list.SettmpPoints(list.tmpPoints() - score.points[i]);
        }
    }
    // In cut throat the thrower gains nothing; his points go off the others.
    return FCutThroat ? 0 : total;
}

bool CricketGame::SetGetThrowToCount()
{
    // A cricket turn never busts, so it always counts.
    CurrentPlayerObject().MyThrowList().CurrentThrow().SetTocount(true);
    GetCurrentThrowPoints();
    return true;
}

bool CricketGame::CheckinThrow()
{
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    // Scored before storing, so the stored turn carries its marks and the marks of
    // earlier turns are not counted twice.
    const int points = GetCurrentThrowPoints();
    // The snapshot is taken before any Points change below, so UndoCheckin can restore every
    // player's points as they were before this turn.
    std::vector<std::pair<const Playerclass*, int>> before;
    for (int p = 0; p < FPlayerlist.Count(); ++p)
        before.emplace_back(&FPlayerlist.Get(p), FPlayerlist.Get(p).MyThrowList().Points());
    FPointsBefore.push_back(std::move(before));
    CheckinThrowBase();
    // Adds the turn's points; in cut throat this is 0.
    list.SetPoints(list.Points() + points);
    list.SettmpPoints(list.Points());
    list.CurrentThrow().ClearAll();
    list.CurrentThrow().SetTocount(true);
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        if (p == CurrentPlayer())
            continue;
        ThrowListClass& other = FPlayerlist.Get(p).MyThrowList();
        // Commits what GetCurrentThrowPoints staged in each other player's tmpPoints.
        other.SetPoints(other.tmpPoints());
    }
    if (!isGameOver())
        NextPlayer();
    return true;
}

int CricketGame::LeadingPlayer() const
{
    int leader = 0;
    // Starting at -1 makes player 0 the first leader; a later player replaces him only with more
    // closed numbers, or as many and strictly more points.
    int bestClosed = -1;
    int bestPoints = 0;
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        const int closed = ClosedNumbers(p);
        const int points = FPlayerlist.Get(p).MyThrowList().Points();
        if (closed > bestClosed || (closed == bestClosed && points > bestPoints)) {
            leader = p;
            bestClosed = closed;
            bestPoints = points;
        }
    }
    return leader;
}

bool CricketGame::isGameOver() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    // The round counter passing FMaxRound ends the game whoever has closed what.
    if (FRound > FMaxRound)
        return true;
    const int leader = LeadingPlayer();
    if (!AllHitsClosed(leader, true))
        return false;
    int points = FPlayerlist.Get(leader).MyThrowList().Points();
    // When the leader is throwing, his turn's points count before check-in; in cut throat his own
    // points never change, so none are added.
    if (leader == CurrentPlayer() && !FCutThroat) {
        const TurnScore score = ScoreCurrentTurn();
        for (int p : score.points)
            points += p;
    }
    // Any other player with more committed points keeps the game going; equal points end it.
    for (int p = 0; p < FPlayerlist.Count(); ++p) {
        if (p != leader && FPlayerlist.Get(p).MyThrowList().Points() > points)
            return false;
    }
    return true;
}

std::string CricketGame::GetGameOverMessage() const
{
    // When the round limit ends the game FRound is past FMaxRound, so the message is capped at 20.
    const std::string rounds = std::to_string(std::min(FRound, FMaxRound));
    if (FPlayerlist.Count() > 1)
        return "Game over. The Winner is: " + FPlayerlist.Get(LeadingPlayer()).NickName() + " after " + rounds
            + " rounds";
    return "Practice over after " + rounds + " rounds";
}

bool CricketGameMaster::DartMayScore(const Hitclass& dart) const
{
    // Singles still mark and close numbers but never score points.
    return dart.HitDouble() || dart.HitTriple();
}

void CricketGameMaster::InitGame()
{
    // Base InitGame runs first for the numbers and flags; type and caption are set after it.
    CricketGame::InitGame();
    FGameTyp = FCutThroat ? "constcricketmaster_cutthroat" : "constcricketmaster";
    FCaptionName = FCutThroat ? "Cricket Master Cut Throat Modus" : "Cricket Master";
}

void CricketGamePractice::InitGame()
{
    // Cut throat is cleared before the base InitGame, so the type, caption and scoring are never
    // cut throat.
    FCutThroat = false;
    CricketGame::InitGame();
    FGameTyp = "constpractice_cricket";
    FCaptionName = "Cricket practice mode";
}

} // namespace ochebox
