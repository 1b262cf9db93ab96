/*
 * Converts wide text to UTF-8 or Latin-1, treating each wchar_t as one whole code point. What the
 * target cannot hold becomes '?', one for each element, so a surrogate pair gives two.
 */
#include "platform/text/WideText.h"

namespace Platform {

std::string WideToUtf8(const std::wstring& wide)
{
    std::string utf8;
    utf8.reserve(wide.size());
    for (const wchar_t c : wide) {
        // A negative wchar_t turns into a huge number here and ends up as '?'.
        const unsigned long code = static_cast<unsigned long>(c);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Tested before the three-byte case, whose range would otherwise take in the
            // surrogates.
            utf8 += '?';
        } else if (code < 0x10000) {
            // U+20AC becomes E2 82 AC: four bits, then six and six.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code <= 0x10FFFF) {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += '?';
        }
    }
    return utf8;
}

std::string WideToLatin1(const std::wstring& wide)
{
    std::string latin1;
    latin1.reserve(wide.size());
    for (const wchar_t c : wide) {
        const unsigned long code = static_cast<unsigned long>(c);
        latin1 += code <= 0xFF ? static_cast<char>(code) : '?';
    }
    return latin1;
}

} // namespace Platform
