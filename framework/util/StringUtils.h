#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace Kite {

// printf-style formatting into a std::string (texts up to 1310720 characters; a longer
// result is cut there).
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringArgs(const char* format, va_list args);

// Strict conversions: decimal digits with an optional leading '-', or hexadecimal after "0x";
// anything else fails with *out reset to 0.
bool StringToInt(std::string text, int* out);
bool StringToDouble(std::string text, double* out);
// The one lenient reading of numbers taken from outside text (XML attributes, header fields,
// ports), the C library's atoi and atof without their undefined cases. Leading white space
// (space, tab, newline, vertical tab, form feed, carriage return) is skipped; reading stops at
// the first character that does not continue the number, and no digits give 0. No locale is
// consulted. A null text reads as the empty one.
//
// Integers: an optional sign, then digits; a value beyond the int range stops at its nearest
// end instead of overflowing.
int ReadLeadingInt(const std::string& text);
int ReadLeadingInt(const char* text);
// Whether the leading whole number of `text` (as ReadLeadingInt reads it) fits an int, so that
// a reader can say when a value was held at an end of the range.
bool LeadingIntFits(const char* text);
// Decimals: an optional sign, digits with an optional '.' and fraction digits (".5" and "5."
// count), an optional exponent ('e' or 'E', an optional sign, digits; without digits it is
// not part of the number). The decimal point is always '.'. A value beyond the double range
// gives the largest finite double of its sign and one too small for it gives 0, so the answer
// is never infinity or NaN; "inf", "nan" and hexadecimal forms are not read (0.0).
double ReadLeadingDouble(const std::string& text);
double ReadLeadingDouble(const char* text);
// The same decimal as a float: a value beyond the float range gives the largest finite float
// of its sign, so a float read from outside text is never infinity or NaN either.
float ReadLeadingFloat(const std::string& text);
float ReadLeadingFloat(const char* text);
// Whether the whole of `text` is the number the lenient reader reads from it, with nothing
// before or after it, not even white space: "7", "-7" and "+7" are whole integers, " 7 ",
// "12abc", "1e39" and the empty text are not. A reader that gets a text that is not whole
// keeps what the lenient reader gives and says so, since the text may not mean that number.
bool IsWholeInt(const char* text);
// The same for a decimal: "2.5", ".5", "5." and "1e39" are whole decimals, "2.5f", "1e" and
// "0x10" are not.
bool IsWholeDecimal(const char* text);
// Whether each piece of a list of integers, the text between runs of the `separators`
// characters, is a whole integer (IsWholeInt) within the int range (LeadingIntFits); empty
// pieces count as whole. *fits (when given) tells whether every piece is within the range.
bool IsWholeIntList(const std::string& text, const char* separators, bool* fits = nullptr);

// Positions and sizes read from data files are held within plus or minus kMaxCoordinate. A
// picture that far away is off every screen, and a few such values added together (a position
// and a size, a viewport offset, a step of a walk) stay far inside the int range and exact as
// floats, so nothing drawn from data can overflow on its way to the screen.
constexpr int kMaxCoordinate = 1 << 20;
int ClampCoordinate(int value);
// ReadLeadingInt held within the coordinate range.
int ReadLeadingCoordinate(const char* text);

// 1234567 -> "1,234,567"; a negative number gives the empty text.
std::string FormatThousands(int n);

std::string Trim(const std::string& text);
std::string StringToUpper(const std::string& text);
std::string StringToLower(const std::string& text);
// Index of the first case-insensitive match of `sought` in `text`, or -1.
int FindIgnoringCase(const char* text, const char* sought);
// Compares byte by byte with the ASCII letters A to Z folded to lower case, as strcasecmp does
// in the "C" locale: negative, 0 or positive as `a` sorts before, with or after `b`. Every
// other byte (Latin-1 letters too) compares as the unsigned value it is.
int CompareIgnoringCase(const std::string& a, const std::string& b);

// Latin-1: every byte is one wide character and back; a wide text with a character above
// 0xFF cannot be converted and gives the empty text.
std::wstring NarrowToWide(const std::string& text);
std::string WideToNarrow(const std::wstring& text);

// Replaces the named character references &lt; &amp; &gt; &quot; &apos; &nbsp; &cr;.
std::string XMLDecodeString(const std::string& text);
std::wstring XMLDecodeString(const std::wstring& text);

// The text cut at every ',', each part (an empty one too) read like atoi (ReadLeadingInt):
// "1,2,,3" gives 1, 2, 0, 3 and the empty text one 0.
std::vector<int> ParseCommaIntList(const std::string& text);

} // namespace Kite
