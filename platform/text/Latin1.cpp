/*
 * Converts text between Latin-1 and UTF-8. Each Latin-1 byte equals its code point, so encoding
 * needs two bytes at most, while the way back runs DecodeUtf8 over the text and keeps the codes
 * that fit one byte.
 */
#include "platform/text/Latin1.h"

namespace Platform {

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            utf8 += c;
        } else {
            // 0xE9 becomes C3 A9: the top two bits go into the lead byte, the low six into the
            // continuation byte.
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return utf8;
}

bool DecodeUtf8(const char* text, size_t length, size_t& i, uint32_t& code)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t count = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        ++i;
        // Leads C0 and C1 are left out below, as they could only begin overlong forms.
        return true;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        count = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        count = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        count = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i; // a continuation byte without a lead, or a lead no sequence has
        return false;
    }
    // The last continuation byte would lie at i + count, so this keeps the loop below inside the
    // text.
    if (i + count >= length) {
        ++i;
        return false;
    }
    for (size_t k = 1; k <= count; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += count + 1;
    return true;
}

std::string Utf8ToLatin1(const std::string& utf8)
{
    std::string latin1;
    latin1.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t code = 0;
        // A failed decode still advances i, so the loop always ends.
        if (DecodeUtf8(utf8.data(), utf8.size(), i, code) && code <= 0xFF)
            latin1 += static_cast<char>(code);
        else
            latin1 += '?';
    }
    return latin1;
}

} // namespace Platform
