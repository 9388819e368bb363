#pragma once

#include <optional>
#include <string>

namespace ochebox {

struct PlayerNames {
    std::string VorName;  // first name
    std::string NickName;
    std::string NachName; // surname
};

// Where a player object gets the names of a stored player id from (the database
// in the program, a fake in tests).
class PlayerDirectory {
public:
    virtual ~PlayerDirectory() = default;
    // The names of the player with this id; nullopt when there is no such player.
    virtual std::optional<PlayerNames> FindPlayerNames(const std::string& id) const = 0;
};

} // namespace ochebox
