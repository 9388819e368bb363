#pragma once

#include "support/ehasherror.h"

#include <string>
#include <string_view>

namespace ochebox {

// Raised when a key that is not in a hash is read, deleted or renamed. what() is
// "Key \"<key>\" not found"; Key() returns the key.
class EHashFindError : public EHashError {
public:
    explicit EHashFindError(std::string_view key);

    const std::string& Key() const { return FKey; }

private:
    std::string FKey;
};

} // namespace ochebox
