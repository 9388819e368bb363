#pragma once

#include <string>

namespace ochebox {

// Returns a new random GUID in its braced 38-character upper-case text form,
// "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}". Safe to call from any thread.
std::string NewGuid();

// True when text has exactly the form NewGuid() produces (braces, dashes,
// upper-case hexadecimal digits).
bool IsGuidText(const std::string& text);

} // namespace ochebox
