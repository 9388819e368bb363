#pragma once

#include "rules/basegameclass.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ochebox {

// Every game class that can be created by name, one row each.
struct GameClassEntry {
    std::string_view name;
    std::unique_ptr<BaseGameClass> (*create)();
};

// The rows in a fixed order.
const std::vector<GameClassEntry>& GameClasses();

// A new, unconfigured game object of the class with this exact name; null when
// there is no such class.
std::unique_ptr<BaseGameClass> CreateGameByClassName(std::string_view name);

} // namespace ochebox
