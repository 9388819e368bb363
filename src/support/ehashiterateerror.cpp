/*
 * Passes the caller's message unchanged to EHashError for failed iteration.
 */
#include "support/ehashiterateerror.h"

namespace ochebox {

EHashIterateError::EHashIterateError(const std::string& message)
    : EHashError(message)
{
}

} // namespace ochebox
