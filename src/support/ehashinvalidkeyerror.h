#pragma once

#include "support/ehasherror.h"

namespace ochebox {

// Raised when an operation of a hash is given an empty key. what() is
// "Key cannot be an empty string".
class EHashInvalidKeyError : public EHashError {
public:
    EHashInvalidKeyError();
};

} // namespace ochebox
