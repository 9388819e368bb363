#pragma once

#include <QString>

#include <string>

namespace ochebox {

// A text of the rules (UTF-8) as the screens show it.
QString Q(const std::string& text);

} // namespace ochebox
