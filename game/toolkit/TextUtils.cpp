/*
 * Breaks text into pieces and number lists, joins numbers back into text, and converts text to
 * wide strings and cache keys. ParseIntList builds on SplitString and drops the empty edge pieces
 * which that function keeps. Each function returns a new value and keeps no state between calls.
 */
#include "game/toolkit/TextUtils.h"

#include "framework/util/StringUtils.h"
#include "platform/text/Latin1.h"

#include <algorithm>
#include <cstring>

namespace Kite {
namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;

} // namespace

std::vector<int> ParseIntList(const char* text)
{
    std::vector<int> values;
    for (const std::string& piece : SplitString(text, kIntListSeparators)) {
        // Text that begins or ends with a separator gives an empty edge piece; without this test
        // ",5" would read as 0, 5 instead of 5.
        if (!piece.empty())
            values.push_back(ReadLeadingInt(piece));
    }
    return values;
}

std::string JoinIntList(const std::vector<int>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> SortUniqueInts(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    // std::unique drops only equal neighbours, so the sort must come first: 3, 1, 3 becomes 1, 3,
    // 3 and then 1, 3.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<std::string> SplitString(const char* text, const char* separators)
{
    std::vector<std::string> pieces;
    if (!text || !separators)
        return pieces;
    // strchr also finds the separators' own terminating zero, so without the zero test the
    // skipping loop below would run past the end of the text.
    const auto isSeparator = [separators](char c) {
        return c != '\0' && std::strchr(separators, c) != nullptr;
    };
    std::string piece;
    for (const char* p = text; *p;) {
        if (!isSeparator(*p)) {
            piece += *p++;
            continue;
        }
        pieces.push_back(piece);
        piece.clear();
        while (isSeparator(*p))
            ++p;
    }
    pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> SplitCommaList(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        // After the last comma find gives npos, which min turns into the text's size; start then
        // passes the end and the loop stops.
        const size_t comma = std::min(text.find(',', start), text.size());
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

std::wstring Utf8ToWString(const char* utf8)
{
    std::wstring wide;
    if (!utf8)
        return wide;
    const size_t length = std::strlen(utf8);
    size_t i = 0;
    while (i < length) {
        uint32_t code = 0;
        if (Platform::DecodeUtf8(utf8, length, i, code))
            wide += static_cast<wchar_t>(code);
        else
            wide += kReplacementCharacter;
    }
    return wide;
}

std::string NormalizePath(const std::string& path)
{
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::string key;
    key.reserve(slashed.size());
    for (size_t i = 0; i < slashed.size(); ++i) {
        const char c = slashed[i];
        if (c == '/' && i + 1 < slashed.size() && slashed[i + 1] == '/')
            ++i; // the pair becomes its first slash
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // A path that is just "/" ends as the empty key.
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    return key;
}

} // namespace Kite
