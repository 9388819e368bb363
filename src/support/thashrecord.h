#pragma once

#include <cstdint>
#include <string>

namespace ochebox {

// One key of a THash: its hash, the slot of its value in the value store, and
// the key itself.
struct THashRecord {
    std::uint32_t Hash = 0;
    int ItemIndex = 0;
    std::string Key;
};

} // namespace ochebox
