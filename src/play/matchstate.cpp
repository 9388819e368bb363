/*
 * Builds a fresh JSON snapshot of a match by reading the controller and its game: the game-wide
 * fields first, then the current turn, checkout and suggestion when there are players, then one
 * object per player, and last the match's leg, set, question and computer flag. Nothing is
 * changed, and each call builds a new document. Because ordered_json keeps keys in the order they
 * are inserted, the output lists them in the order they are set here.
 */
#include "play/matchstate.h"

#include "play/matchcontroller.h"
#include "rules/basegameclass.h"

namespace ochebox {

namespace {

enum class CodeKind { Hit, Aim, Uncounted };

// Gives the turn's three slots as an array, slot 1 first, taking each dart's aim, hit or uncounted
// code as kind asks.
nlohmann::ordered_json Codes(const Throwclass& turn, CodeKind kind)
{
    nlohmann::ordered_json codes = nlohmann::ordered_json::array();
    for (int i = 1; i <= 3; ++i) {
        const Hitclass& dart = turn.Hit(i);
        codes.push_back(kind == CodeKind::Aim ? dart.AimIndex()
                : kind == CodeKind::Hit       ? dart.HitIndex()
                                              : dart.UncountedIndex());
    }
    return codes;
}

// A player's handicap as the state shows it: {"start": 401} in a countdown
// game, {"freeMarks": {"20": 3, "19": 1}} in cricket (from 20 down), null
// without one.
nlohmann::ordered_json HandicapOf(const Handicap& handicap)
{
    // A start score takes precedence: a handicap with start above 0 is shown only as the start,
    // even if free marks are also set.
    if (handicap.start > 0)
        return { { "start", handicap.start } };
    if (!handicap.HasFreeMarks())
        return nullptr;
    nlohmann::ordered_json marks = nlohmann::ordered_json::object();
    // Walking from the highest number down puts the keys in that order, and numbers with no free
    // marks are left out.
    for (int number = Handicap::kHighestNumber; number >= Handicap::kLowestNumber; --number)
        if (const int free = handicap.FreeMarksOn(number); free > 0)
            marks[std::to_string(number)] = free;
    return { { "freeMarks", marks } };
}

} // namespace

nlohmann::ordered_json MatchState(MatchController& match)
{
    BaseGameClass& game = match.Game();
    nlohmann::ordered_json state;
    // Without players, round and current are still read, but every field that needs a player
    // object falls back to a default.
    const bool hasPlayers = game.PlayerList().Count() > 0;
    state["round"] = game.Round();
    state["current"] = game.CurrentPlayer();
    state["over"] = hasPlayers && game.isGameOver();
    state["leader"] = hasPlayers ? game.LeadingPlayer() : 0;
    state["canCheckin"] = hasPlayers && match.Playing() && game.CheckinAllowed();

    // With no players, suggestion and checkout stay as three empty strings; otherwise each becomes
    // an array of whatever the controller returns.
    nlohmann::ordered_json suggestion = { "", "", "" };
    nlohmann::ordered_json checkout = { "", "", "" };
    if (hasPlayers) {
        ThrowListClass& list = game.CurrentPlayerObject().MyThrowList();
        const Throwclass& turn = list.CurrentThrow();
        state["turn"] = { { "hits", Codes(turn, CodeKind::Hit) }, { "aims", Codes(turn, CodeKind::Aim) },
            { "counts", turn.Tocount() }, { "value", turn.GetThrowValue(true) },
            { "uncounted", Codes(turn, CodeKind::Uncounted) } };
        // Checkout is filled only while the game shows one and is not over; in every other case
        // the three empty strings stand.
        if (game.ShowsCheckout() && !game.isGameOver()) {
            checkout = nlohmann::ordered_json::array();
            for (const std::string& code : match.CheckoutCodes())
                checkout.push_back(code);
        }
        suggestion = nlohmann::ordered_json::array();
        for (const std::string& target : match.Targets())
            suggestion.push_back(target);
    }

    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (int i = 0; i < game.PlayerList().Count(); ++i) {
        const Playerclass& player = game.PlayerList().Get(i);
        const ThrowListClass& list = player.MyThrowList();
        players.push_back({ { "nick", player.NickName() }, { "points", list.Points() },
            { "tmpPoints", list.tmpPoints() }, { "average", list.Average() }, { "mpr", list.MPR() },
            { "throws", list.Throws() }, { "hits", list.Hits() }, { "exHits", list.ExHits() },
            { "step", list.CurrentValueIndex() }, { "turns", list.Count() }, { "opened", list.Doubleincomplete() },
            { "left", nullptr }, { "doubleThrows", player.ThrowsatdoubleCurrentGame() },
            { "doubleHits", player.HitsatdoubleCurrentGame() }, { "handicap", HandicapOf(list.PlayerHandicap()) } });
        // The "left" key is placed as null first so it keeps its position, and is overwritten only
        // when the game reports targets left for that player.
        if (const auto left = game.TargetsLeft(player))
            players.back()["left"] = *left;
    }
    state["players"] = players;
    state["suggestion"] = suggestion;
    state["checkout"] = checkout;
    state["message"] = match.GameOverMessage();
    state["level"] = nullptr;
    // As with "left", "level" stays null unless the game reports a level.
    if (const auto level = game.CurrentLevel())
        state["level"] = *level;
    // The leg and set in play are counted from 1: after two legs played, "leg" is 3.
    state["leg"] = match.LegsPlayed() + 1;
    state["set"] = match.SetsPlayed() + 1;
    // A default-constructed ordered_json is null, so "question" is null unless the match waits for
    // GoOn.
    state["question"] = match.AwaitingGoOn() ? nlohmann::ordered_json("goOn") : nlohmann::ordered_json();
    state["computerThrowing"] = match.ComputerAtThrow();
    return state;
}

} // namespace ochebox
