#pragma once

// Helpers for playing the target games in tests as the screens do: darts are
// entered with AddPoint and a turn is checked in only when the screen would allow it.

#include "rules/basegameclass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace targetplay {

// A game of class G with the given players; configure runs before InitGame (as
// the start screen sets options), then InitGame and StartNewGame.
template <typename G>
std::unique_ptr<G> NewGame(std::vector<std::string> nicks = {"Ann"}, const std::function<void(G&)>& configure = {})
{
    auto game = std::make_unique<G>();
    for (const auto& nick : nicks) {
        auto player = std::make_unique<ochebox::Playerclass>("id-" + nick);
        player->SetNickName(nick);
        game->PlayerList().Add(std::move(player));
    }
    if (configure)
        configure(*game);
    game->InitGame();
    game->StartNewGame();
    return game;
}

inline ochebox::ThrowListClass& Turns(ochebox::BaseGameClass& game, int player)
{
    return game.PlayerList().Get(player).MyThrowList();
}

// The suggested targets (aims of NextThrow) of the three slots.
inline std::vector<std::string> Suggestion(ochebox::BaseGameClass& game)
{
    const ochebox::Throwclass& next = game.NextThrow();
    return {next.Hit(1).AimIndex(), next.Hit(2).AimIndex(), next.Hit(3).AimIndex()};
}

// Enters the darts (each takes the suggested target as its aim first, as the
// round-the-board screen does) and checks the turn in. Returns the number of
// darts the game accepted; the check-in fails the test when it is not allowed.
inline int PlayTurn(ochebox::BaseGameClass& game, const std::vector<std::string>& darts)
{
    int accepted = 0;
    for (const auto& code : darts) {
        ochebox::Throwclass& turn = game.CurrentPlayerObject().MyThrowList().CurrentThrow();
        const int slot = turn.OpenHitIndex();
        if (slot != 0 && !turn.Hit(slot).AimActive())
            turn.Hit(slot).SetAimIndex(game.NextThrow().Hit(slot).AimIndex());
        if (!game.AddPoint(code))
            break;
        ++accepted;
    }
    EXPECT_TRUE(game.CheckinAllowed());
    if (game.CheckinAllowed())
        game.CheckinThrow();
    return accepted;
}

} // namespace targetplay
