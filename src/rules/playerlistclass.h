#pragma once

#include "rules/playerclass.h"

#include <memory>
#include <vector>

namespace ochebox {

// The players of one game in playing order; owns them.
class PlayerListClass {
public:
    PlayerListClass() = default;
    ~PlayerListClass(); // frees the players, last first
    PlayerListClass(const PlayerListClass&) = delete;
    PlayerListClass& operator=(const PlayerListClass&) = delete;

    // Appends a player (the list takes ownership) and returns it.
    Playerclass& Add(std::unique_ptr<Playerclass> player);
    // Player index; throws EListError outside 0..Count()-1.
    Playerclass& Get(int index);
    const Playerclass& Get(int index) const;
    int Count() const { return static_cast<int>(m_players.size()); }
    // Removes and frees the player at index; throws EListError outside the list.
    void Delete(int index);
    // Exchanges the players at two indexes.
    void Exchange(int a, int b);

    // Sets the playing order for the next game. With afteravg and more than two
    // players: ascending average, the leading player last. Otherwise the first
    // player moves to the end and everyone else up one place.
    void swap(bool afteravg, int iLeadingPlayerIndex);
    // Calls Refresh on every computer player.
    void Refreshcomputerplay();

private:
    std::vector<std::unique_ptr<Playerclass>> m_players;
};

} // namespace ochebox
