/*
 * Implements the countdown rules shared by the 301 and 501 games, the trainings, the checkout
 * games and Las Vegas. SetGetThrowToCount decides whether the turn in progress counts or busts and
 * records that on the turn. CheckinThrow then takes the turn's value off the player's score,
 * stores the turn and passes play on unless isGameOver says the leg is finished. StartNewGame
 * gives every player his handicap start or the game's start value. The InitGame overrides only set
 * the recorded type, caption, start value and finishing flags.
 */
#include "rules/countdowngame.h"

namespace ochebox {

bool CountDownGame::isGameOver() const
{
    if (FPlayerlist.Count() == 0)
        return false;
    const ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    // The score is compared with the value of the turn in progress, so a turn whose value equals
    // the score left ends the game.
    return list.Points() == list.CurrentThrow().GetThrowValue(false);
}

int CountDownGame::LeadingPlayer() const
{
    int leader = 0;
    // Only a score strictly below the start value and below every earlier player's score takes the
    // lead, so ties keep the earlier player and player 0 leads when nobody has scored; e.g. scores
    // 301, 120, 120 give player 1.
    int lowest = FStartValue;
    for (int i = 0; i < FPlayerlist.Count(); ++i) {
        const int points = FPlayerlist.Get(i).MyThrowList().Points();
        if (points < lowest) {
            lowest = points;
            leader = i;
        }
    }
    return leader;
}

bool CountDownGame::SetGetThrowToCount()
{
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    // What would be left after this turn; any branch that does not set counts leaves it false,
    // which is a bust.
    const int rest = list.Points() - turn.GetThrowValue(true);

    bool counts = false;
    if (!FDoubleOut) {
        // Straight out: any turn not going below 0 counts.
        counts = rest >= 0;
    } else if (rest >= 2) {
        // The given double of Las Vegas must still be reachable.
        counts = FFixedDoubleOutBaseValue <= 0 || rest >= 2 * FFixedDoubleOutBaseValue;
    } else if (rest == 0) {
        const Hitclass* last = nullptr;
        for (int i = 3; i >= 1 && !last; --i) {
            if (turn.Hit(i).HitActive())
                last = &turn.Hit(i);
        }
        // The finishing dart is the last active one, searched from the third down; it must be a
        // double, or a treble when FTripleOut is set. A finish with no active dart busts.
        counts = last && (last->HitDouble() || (FTripleOut && last->HitTriple()));
        // Under a fixed double the finish must also be on that number: with a fixed 16, a D10
        // taking 20 to 0 busts. The branch above likewise needs the score left to be at least
        // twice it, so a leftover of 20 busts against a fixed 16.
        if (counts && FFixedDoubleOutBaseValue > 0)
            counts = last->BaseValue() == FFixedDoubleOutBaseValue;
    }
    turn.SetTocount(counts);
    return counts;
}

bool CountDownGame::CheckinThrow()
{
    CheckinThrowBase();
    ThrowListClass& list = CurrentPlayerObject().MyThrowList();
    Throwclass& turn = list.CurrentThrow();
    list.SetPoints(list.Points() - turn.GetThrowValue(false));
    // The score before the turn in progress, as every game keeps it (and a
    // turn taken back restores it).
    list.SettmpPoints(list.Points());
    turn.ClearAll();
    turn.SetTocount(true);
    if (!isGameOver())
        NextPlayer();
    return true;
}

void CountDownGame::StartNewGame()
{
    BaseGameClass::StartNewGame();
    for (int i = 0; i < FPlayerlist.Count(); ++i)
        ApplyHandicap(FPlayerlist.Get(i));
}

int CountDownGame::StartOf(const Playerclass& player) const
{
    const int start = player.MyThrowList().PlayerHandicap().start;
    // A handicap start of 0 or less means none, and the game's StartValue is used.
    return start > 0 ? start : FStartValue;
}

void CountDownGame::ApplyHandicap(Playerclass& player)
{
    const int start = StartOf(player);
    ThrowListClass& list = player.MyThrowList();
    // Both scores are set so that a turn taken back before the first check-in returns to the start
    // score.
    list.SetPoints(start);
    list.SettmpPoints(start);
}

std::string CountDownGame::GetGameOverMessage() const
{
    if (FPlayerlist.Count() > 1) {
        // The winner named is the leading player, the one with the lowest score left.
        return "Game over. The Winner is: " + FPlayerlist.Get(LeadingPlayer()).NickName() + " after "
            + std::to_string(FRound) + " rounds";
    }
    return "Game over after " + std::to_string(FRound) + " rounds";
}

void ThreeO1SOut::InitGame()
{
    FGameTyp = "const301sout";
    FCaptionName = "301 straight out";
    FStartValue = 301;
    FDoubleOut = false;
}

void ThreeO1DOut::InitGame()
{
    FGameTyp = "const301dout";
    FCaptionName = "301 double out";
    FStartValue = 301;
    FDoubleOut = true;
}

void FifeO1SOut::InitGame()
{
    FGameTyp = "const501sout";
    FCaptionName = "501 straight out";
    FStartValue = 501;
    FDoubleOut = false;
}

void FifeO1DOut::InitGame()
{
    FGameTyp = "const501dout";
    FCaptionName = "501 double out";
    FStartValue = 501;
    FDoubleOut = true;
}

void practice_FifeO1DOut::InitGame()
{
    // The base InitGame runs first for 501 double out; type and caption are set after it, or they
    // would be overwritten.
    FifeO1DOut::InitGame();
    FGameTyp = "constpractice_501dout";
    FCaptionName = "501 double out practice mode";
}

void practice_501vsComputer::InitGame()
{
    FifeO1DOut::InitGame();
    FGameTyp = "constpractice_computer501";
    FCaptionName = "Training gegen Computer";
}

void practice_computerAVG::InitGame()
{
    FifeO1DOut::InitGame();
    FGameTyp = "constpractice_computerAVG";
    FCaptionName = "Training gegen eigenen Schnitt";
}

void practice_computerBEST::InitGame()
{
    FifeO1DOut::InitGame();
    FGameTyp = "constpractice_computerBEST";
    FCaptionName = "Training gegen bestes Spiel";
}

void CheckOut::InitGame()
{
    FGameTyp = "constpractice_checkout";
    FCaptionName = "Checkout Trainingsspiel";
    FStartValue = 170;
    FDoubleOut = true;
}

void CheckOutDummy::InitGame()
{
    FGameTyp = "constpractice_checkoutgame";
    // No start value or caption is set here.
    FDoubleOut = true;
}

void Lasvegas::InitGame()
{
    FGameTyp = "constlasvegas";
    FCaptionName = "Las Vegas, 301 Double in/out, vorgegebene Werte";
    FStartValue = 301;
    FDoubleOut = true;
    // FDoubleIn is set here; the fixed out double checked in SetGetThrowToCount is not.
    FDoubleIn = true;
}

} // namespace ochebox
