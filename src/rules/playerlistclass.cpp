/*
 * Holds a game's players in playing order as owned pointers and reorders them between games. All
 * index access goes through Get, which throws EListError outside 0..Count()-1, and Exchange and
 * swap use it for their range checks. swap either rotates the order by one place or, after a game,
 * sorts by each player's turn-list average with the leading player forced to the end.
 */
#include "rules/playerlistclass.h"

#include "rules/ruleserrors.h"

#include <utility>

namespace ochebox {

PlayerListClass::~PlayerListClass()
{
    // Popping from the back destroys the players in reverse order of adding.
    while (!m_players.empty())
        m_players.pop_back();
}

Playerclass& PlayerListClass::Add(std::unique_ptr<Playerclass> player)
{
    m_players.push_back(std::move(player));
    return *m_players.back();
}

Playerclass& PlayerListClass::Get(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_players[static_cast<std::size_t>(index)];
}

const Playerclass& PlayerListClass::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return *m_players[static_cast<std::size_t>(index)];
}

void PlayerListClass::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    // The unique_ptr frees the player, and every later player moves down one index.
    m_players.erase(m_players.begin() + index);
}

void PlayerListClass::Exchange(int a, int b)
{
    // Both indexes are checked before anything moves, so a bad index throws and leaves the order
    // unchanged.
    Get(a);
    Get(b); // range checks
    std::swap(m_players[static_cast<std::size_t>(a)], m_players[static_cast<std::size_t>(b)]);
}

void PlayerListClass::swap(bool afteravg, int iLeadingPlayerIndex)
{
    const int count = Count();
    if (afteravg && count > 2) {
        for (auto& player : m_players)
            player->MyThrowList().SetSortAverage(player->MyThrowList().Average());
        // The key 500.0 puts the leading player last as long as every real average is lower. The
        // bubble sort below only swaps on a strict less-than, so equal averages keep their order.
        Get(iLeadingPlayerIndex).MyThrowList().SetSortAverage(500.0);
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i + 1 < count; ++i) {
                auto& first = m_players[static_cast<std::size_t>(i)];
                auto& second = m_players[static_cast<std::size_t>(i + 1)];
                if (second->MyThrowList().SortAverage() < first->MyThrowList().SortAverage()) {
                    std::swap(first, second);
                    exchanged = true;
                }
            }
        }
        return;
    }
    // Adjacent swaps walk the first player to the end: A,B,C becomes B,A,C, then B,C,A.
    for (int i = 0; i + 1 < count; ++i)
        std::swap(m_players[static_cast<std::size_t>(i)], m_players[static_cast<std::size_t>(i + 1)]);
}

void PlayerListClass::Refreshcomputerplay()
{
    for (auto& player : m_players) {
        if (player->IsComputerPlayer())
            player->Refresh();
    }
}

} // namespace ochebox
