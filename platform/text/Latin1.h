#pragma once

#include <string>

namespace Platform {

// The program's narrow text is Latin-1; SDL speaks UTF-8. These convert at that boundary.
std::string Latin1ToUtf8(const std::string& latin1);
// Characters above U+00FF, and malformed sequences, become '?'.
std::string Utf8ToLatin1(const std::string& utf8);

} // namespace Platform
