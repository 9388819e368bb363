#pragma once

#include <stdexcept>
#include <string>

namespace ochebox {

// A field code whose number part is not an integer ("T", "Dx").
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a list of darts, turns or players.
class EListError : public std::out_of_range {
public:
    explicit EListError(long long index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")")
    {
    }
};

// An operation that a game type does not provide (NextThrow in a countdown game).
class EAbstractError : public std::logic_error {
public:
    EAbstractError()
        : std::logic_error("Abstract Error")
    {
    }
};

} // namespace ochebox
