#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The program's narrow text is Latin-1; SDL speaks UTF-8. These convert at that boundary.
std::string Latin1ToUtf8(const std::string& latin1);
// Characters above U+00FF, and malformed sequences, become '?'.
std::string Utf8ToLatin1(const std::string& utf8);

// Decodes the UTF-8 sequence at text[i] into `code` and steps `i` past it. A malformed one
// (a stray or missing continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF) gives false and steps one byte.
bool DecodeUtf8(const char* text, size_t length, size_t& i, uint32_t& code);

} // namespace Platform
