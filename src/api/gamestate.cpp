/*
 * Fills the state the API serves with the scoreboard's figures, read from each player's throw
 * list. Each player entry already in the state, up to the game's player count, gets its displayed
 * score, legs, sets and last five checked-in turns; no entry is added here.
 */
#include "api/gamestate.h"

#include "rules/basegameclass.h"

#include <algorithm>

namespace ochebox {

namespace {
// Turns kept per player: with 8 turns thrown, t runs from 3 to 7, so the five newest, oldest
// first; with 2 turns both are kept.
constexpr int kLastTurns = 5;
}

void AddScoreboardFields(nlohmann::ordered_json& state, const BaseGameClass& game)
{
    state["gameType"] = game.GameTyp();
    state["gameName"] = game.CaptionName();
    auto& players = state["players"];
    // Bounded by both counts, so a state with fewer player entries than the game leaves the extra
    // players out rather than creating entries.
    for (int i = 0; i < game.PlayerList().Count() && i < static_cast<int>(players.size()); ++i) {
        const Playerclass& player = game.PlayerList().Get(i);
        const ThrowListClass& turns = player.MyThrowList();
        nlohmann::ordered_json last = nlohmann::ordered_json::array();
        for (int t = std::max(0, turns.Count() - kLastTurns); t < turns.Count(); ++t) {
            const Throwclass& turn = turns.Get(t);
            last.push_back({ { "hits", { turn.Hit(1).HitIndex(), turn.Hit(2).HitIndex(), turn.Hit(3).HitIndex() } },
                             { "value", turn.GetThrowValue(true) },
                             { "counts", turn.Tocount() } });
        }
        // The figure the screen shows large: the current turn taken off (or added,
        // in the games that count up) while it counts.
        int score = turns.Points();
        const Throwclass& current = turns.CurrentThrow();
        // Only the player at the oche whose current turn counts changes the figure: in a checkout
        // game 301 points left and a 60 turn show 241; in the two counting-up types it shows 361.
        if (i == game.CurrentPlayer() && current.Tocount()) {
            if (game.ShowsCheckout())
                score -= current.GetThrowValue(true);
            else if (game.GameTyp() == "constelimination" || game.GameTyp() == "consthighscore")
                score += current.GetThrowValue(true);
        }
        players[static_cast<std::size_t>(i)]["score"] = score;
        players[static_cast<std::size_t>(i)]["legs"] = player.Legswon();
        players[static_cast<std::size_t>(i)]["sets"] = player.Setswon();
        players[static_cast<std::size_t>(i)]["lastTurns"] = last;
    }
}

} // namespace ochebox
