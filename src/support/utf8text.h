#pragma once

#include <string>
#include <string_view>

namespace ochebox {

// Whether text is well-formed UTF-8: no stray continuation bytes, no cut or
// overlong sequences, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// At most maxBytes of text, cut at a character boundary of valid UTF-8 (the
// whole text when it is short enough).
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace ochebox
