#pragma once

#include <stdexcept>
#include <string>

namespace ochebox {

// Base of the errors raised by THash and its variants; catch this to handle all.
class EHashError : public std::runtime_error {
public:
    explicit EHashError(const std::string& message);
};

} // namespace ochebox
