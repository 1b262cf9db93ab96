#pragma once

#include <string>
#include <vector>

namespace Kite {

// The number lists of the game's data and saves: the text split at any run of the separators
// " ;:,." (space, semicolon, colon, comma, full stop), every non-empty piece read like atoi
// (ReadLeadingInt; a piece without digits gives 0). "1.5" gives 1, 5. A null text gives an
// empty list.
std::vector<int> ParseIntList(const char* text);
// The separators of ParseIntList.
constexpr const char* kIntListSeparators = " ;:,.";
// The numbers in decimal joined by ","; the inverse of ParseIntList for comma lists.
std::string JoinIntList(const std::vector<int>& values);
// Ascending, without duplicates.
std::vector<int> SortUniqueInts(std::vector<int> values);

// The text split at any run of the separator characters. Runs count as one, so an empty piece
// occurs only at the very beginning or end, and is kept there: "(10,20)(30,40)" split at "()"
// gives "", "10,20", "30,40", "". A null text or separator set gives an empty list.
std::vector<std::string> SplitString(const char* text, const char* separators);

// The text cut at every ",", an empty piece between two commas kept: "a,,b" gives "a", "",
// "b". The piece after a final comma is not added, so "a," gives "a" and the empty text
// nothing. The machines' picture lists are written this way.
std::vector<std::string> SplitCommaList(const std::string& text);

// UTF-8 to code points, ending at the first zero. Each byte of a malformed sequence (an
// overlong form, a surrogate, a value above U+10FFFF, a stray or truncated sequence) becomes
// one U+FFFD. A null text gives the empty text.
std::wstring Utf8ToWString(const char* utf8);

// The image cache's key of a file path, not a path for opening: '\' becomes '/', one
// left-to-right pass turns "//" into "/" (so "///" becomes "//"), the letters A to Z become
// lower case (other bytes stay), and one trailing separator is removed.
std::string NormalizePath(const std::string& path);

} // namespace Kite
