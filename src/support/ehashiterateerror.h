#pragma once

#include "support/ehasherror.h"

#include <string>

namespace ochebox {

// Raised by the iteration of a hash when it is no longer valid (the key set
// changed since Restart) or has not reached a key yet. what() tells which.
class EHashIterateError : public EHashError {
public:
    explicit EHashIterateError(const std::string& message);
};

} // namespace ochebox
