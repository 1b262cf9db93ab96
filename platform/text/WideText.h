#pragma once

#include <string>

namespace Platform {

// The program's wide text holds Unicode code points (wchar_t is 32-bit). These convert it at
// the SDL boundary; a value that is no code point (a surrogate, above U+10FFFF) becomes '?'.
std::string WideToUtf8(const std::wstring& wide);
// Code points above U+00FF become '?'.
std::string WideToLatin1(const std::wstring& wide);

} // namespace Platform
