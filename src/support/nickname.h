#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ochebox {

// Whether two nicknames (UTF-8) name one player: equal once the letters of the
// Latin, Greek and Cyrillic alphabets are compared without their case. A club
// server holds one player per nickname in this sense, so a game, a list of
// players or a new player must never hold two such names. Text that is not
// valid UTF-8 compares byte for byte.
bool SameNickname(std::string_view a, std::string_view b);

// The first of names that an earlier one names already (SameNickname), as it
// is written there; nullopt when every nickname comes once.
std::optional<std::string> RepeatedNickname(const std::vector<std::string>& names);

} // namespace ochebox
