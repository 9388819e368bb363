/*
 * Gives EHashInvalidKeyError its one fixed message about an empty key.
 */
#include "support/ehashinvalidkeyerror.h"

namespace ochebox {

EHashInvalidKeyError::EHashInvalidKeyError()
    : EHashError("Key cannot be an empty string")
{
}

} // namespace ochebox
