/*
 * Builds the not-found message around the key and keeps a copy for Key().
 */
#include "support/ehashfinderror.h"

namespace ochebox {

EHashFindError::EHashFindError(std::string_view key)
    : EHashError("Key \"" + std::string(key) + "\" not found")
    , FKey(key)
{
}

} // namespace ochebox
