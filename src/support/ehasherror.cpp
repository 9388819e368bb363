/*
 * Defines EHashError's constructor, handing the message to std::runtime_error unchanged.
 */
#include "support/ehasherror.h"

namespace ochebox {

EHashError::EHashError(const std::string& message)
    : std::runtime_error(message)
{
}

} // namespace ochebox
