/*
 * Formats text, converts numbers read from outside text, folds and compares case, moves between
 * byte and wide strings, and decodes XML references. Numbers take one of two routes: the strict
 * converters fail on a stray character, while the lenient readers keep the leading number. The
 * lenient readers are layered, so a rule set in ReadLeadingIntChecked or the string form of
 * ReadLeadingDouble also reaches the pointer, float, coordinate and list forms. The IsWhole tests
 * tell a caller whether a lenient reading used the whole text. Nothing here keeps state between
 * calls.
 */
#include "framework/util/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace Kite {
namespace {

// Counts characters without the terminating NUL, so both buffers in FormatStringArgs are one byte
// larger.
constexpr int kFirstBufferSize = 160;
// Tested before each doubling, so the last size may pass it: 655360 is still below the limit and
// doubles to 1310720.
constexpr int kGrowLimit = 1000000;
// Decimal exponents beyond this are outside the double range whatever the digits.
constexpr long long kExponentCap = 100000;

// Compares against ASCII directly, so it needs no locale and accepts negative char values, which
// std::isdigit does not.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is no hexadecimal digit; StringToInt relies on that to reject
// the text.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One left-to-right pass shared by the byte and wide overloads of XMLDecodeString. Replacements
// are not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
template <typename String> String DecodeReferences(const String& text)
{
    using Char = typename String::value_type;
    struct Entity
    {
        const char* name;
        Char value;
    };
    static const Entity kEntities[] = {
        {"lt", '<'},    {"amp", '&'},  {"gt", '>'},  {"quot", '"'},
        {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'},
    };
    String result;
    // Each reference shrinks to one character, so the result never outgrows the input.
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Char c = text[i];
        if (c != '&') {
            result += c;
            ++i;
            continue;
        }
        const size_t semicolon = text.find(Char(';'), i);
        // With no ';' anywhere ahead, the '&' is ordinary text and is copied as it stands.
        if (semicolon == String::npos) {
            result += c;
            ++i;
            continue;
        }
        const String name = text.substr(i + 1, semicolon - i - 1);
        Char replacement = '&'; // an unknown name is dropped, leaving the '&'
        for (const Entity& entity : kEntities) {
            const size_t length = std::strlen(entity.name);
            // Equal lengths are required first, so a prefix such as "l" cannot match "lt", and the
            // loop below stays inside the name.
            if (name.size() != length)
                continue;
            bool same = true;
            for (size_t k = 0; k < length && same; ++k)
                same = name[k] == static_cast<Char>(entity.name[k]);
            if (same) {
                replacement = entity.value;
                break;
            }
        }
        result += replacement;
        i = semicolon + 1;
    }
    return result;
}

// The white space the C library's number readers skip.
size_t SkipSpace(const std::string& text, size_t i)
{
    // std::strchr also finds the terminating NUL of its list, so an embedded NUL must be excluded
    // or it would be skipped as white space.
    while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) && text[i] != '\0')
        ++i;
    return i;
}

size_t SkipDigits(const std::string& text, size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringArgs(format, args);
    va_end(args);
    return result;
}

// Formats up to two ways: into a stack buffer, then into a growing heap buffer. Each attempt works
// on its own va_copy, because vsnprintf leaves the list it was given unusable for another pass.
std::string FormatStringArgs(const char* format, va_list args)
{
    // First try a small local buffer; most texts fit.
    char local[kFirstBufferSize + 1];
    va_list attempt;
    va_copy(attempt, args);
    int length = std::vsnprintf(local, sizeof(local), format, attempt);
    va_end(attempt);
    if (length < 0)
        return std::string(); // an encoding error: nothing sensible to show
    // A length of exactly 160 still fits, since the buffer has 161 bytes.
    if (length <= kFirstBufferSize)
        return std::string(local, static_cast<size_t>(length));

    // The formatter reports the length it needed. Grow by doubling as before, up to the first
    // size not below the limit, and cut a longer text there.
    int size = kFirstBufferSize;
    std::vector<char> heap;
    // A 500-character text goes through sizes 320 and 640 and is returned from the second.
    do {
        size *= 2;
        heap.assign(static_cast<size_t>(size) + 1, '\0');
        va_copy(attempt, args);
        length = std::vsnprintf(heap.data(), heap.size(), format, attempt);
        va_end(attempt);
        if (length < 0)
            return std::string();
    } while (length > size && size < kGrowLimit);
    return std::string(heap.data(), static_cast<size_t>(length > size ? size : length));
}

// Digits are taken from the left and any unexpected character fails the whole text. Values beyond
// 32 bits wrap rather than fail, unlike ReadLeadingInt, which stops at the limit.
bool StringToInt(std::string text, int* out)
{
    *out = 0;
    if (text.empty())
        return false;
    const bool negative = text[0] == '-';
    size_t i = negative ? 1 : 0;
    // Accumulated unsigned so that large inputs wrap as 32-bit arithmetic does.
    unsigned int value = 0;
    unsigned int base = 10;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // The 'x' is accepted only at index 1 with nothing but zero before it. "0x1F" therefore
        // switches to base 16 and gives 1 * 16 + 15 = 31.
        if ((c == 'x' || c == 'X') && i == 1 && value == 0) {
            base = 16;
            continue;
        }
        const int digit = base == 16 ? HexValue(c) : (IsDigit(c) ? c - '0' : -1);
        if (digit < 0) {
            *out = 0;
            return false;
        }
        value = value * base + static_cast<unsigned int>(digit);
    }
    // Negating while still unsigned keeps "-2147483648" defined, where negating the int would
    // overflow.
    if (negative)
        value = 0u - value;
    *out = static_cast<int>(value);
    return true;
}

namespace {

// The leading whole number of `text` held within the int range, and whether it had to be.
struct LeadingInt
{
    int value = 0;
    bool fits = true;
};

// The common core of the lenient integer readers: the value is for ReadLeadingInt, the flag for
// LeadingIntFits.
LeadingInt ReadLeadingIntChecked(const std::string& text)
{
    size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // The negative side reaches one further, to 2147483648, so "-2147483648" still fits.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    bool fits = true;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is. "3000000000" stops at 2147483647 with fits false.
        if (value > limit) {
            value = limit;
            fits = false;
            break;
        }
    }
    return {static_cast<int>(negative ? -value : value), fits};
}

} // namespace

int ReadLeadingInt(const std::string& text)
{
    return ReadLeadingIntChecked(text).value;
}

int ReadLeadingInt(const char* text)
{
    return text ? ReadLeadingInt(std::string(text)) : 0;
}

// A null text counts as fitting because it reads as the empty one, which gives 0.
bool LeadingIntFits(const char* text)
{
    return text == nullptr || ReadLeadingIntChecked(text).fits;
}

// Splits the text into sign, whole digits, fraction digits and exponent, then rebuilds them in one
// fixed form for std::from_chars. The sign is applied at the very end, so the steps between handle
// magnitudes only.
double ReadLeadingDouble(const std::string& text)
{
    size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t wholeStart = i;
    i = SkipDigits(text, i);
    const std::string whole = text.substr(wholeStart, i - wholeStart);
    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    if (whole.empty() && fraction.empty())
        return 0.0;

    // The exponent counts only with at least one digit; its leading zeros are dropped and a
    // longer one is capped, which is beyond the double range either way.
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        bool negativeExponent = false;
        if (k < text.size() && (text[k] == '-' || text[k] == '+'))
            negativeExponent = text[k++] == '-';
        const size_t digitsEnd = SkipDigits(text, k);
        if (digitsEnd > k) {
            // Capping at every step keeps a very long exponent from overflowing the accumulator.
            for (; k < digitsEnd; ++k)
                exponent = std::min(exponent * 10 + (text[k] - '0'), kExponentCap);
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    // A canonical form for the locale-independent converter: digits, '.', digits, exponent.
    const std::string canonical = (whole.empty() ? std::string("0") : whole) + "." +
                                  (fraction.empty() ? std::string("0") : fraction) + "e" +
                                  std::to_string(exponent);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    // std::from_chars leaves the value untouched here and uses one error for both directions, so
    // the direction is worked out from the text.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small: the position of the first significant digit tells which.
        const size_t wholeZeros = std::min(whole.find_first_not_of('0'), whole.size());
        // "1e400" gives 400 + 1 = 401, hence the largest double; ".001e-400" gives -400 - 2 =
        // -402, hence 0. The std::min calls turn npos, meaning only zeros, into the length of the
        // part.
        const long long magnitude =
            wholeZeros < whole.size()
                ? exponent + static_cast<long long>(whole.size() - wholeZeros)
                : exponent - static_cast<long long>(
                                 std::min(fraction.find_first_not_of('0'), fraction.size()));
        value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double ReadLeadingDouble(const char* text)
{
    return text ? ReadLeadingDouble(std::string(text)) : 0.0;
}

// The clamp comes before the cast because converting a double beyond the float range is undefined.
// It can rely on a number, as ReadLeadingDouble never gives NaN.
float ReadLeadingFloat(const std::string& text)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(ReadLeadingDouble(text), -kLargest, kLargest));
}

float ReadLeadingFloat(const char* text)
{
    return text ? ReadLeadingFloat(std::string(text)) : 0.0f;
}

bool IsWholeInt(const char* text)
{
    if (text == nullptr)
        return false;
    const std::string_view whole(text);
    size_t i = !whole.empty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
    const size_t digits = i;
    while (i < whole.size() && IsDigit(whole[i]))
        ++i;
    // At least one digit is needed, so a lone sign is refused.
    return i > digits && i == whole.size();
}

// Digits on both sides of the point are counted together, so either side may be empty but "."
// alone fails.
bool IsWholeDecimal(const char* text)
{
    if (text == nullptr)
        return false;
    const std::string_view whole(text);
    size_t i = !whole.empty() && (whole[0] == '-' || whole[0] == '+') ? 1 : 0;
    size_t digits = 0;
    for (; i < whole.size() && IsDigit(whole[i]); ++i)
        ++digits;
    if (i < whole.size() && whole[i] == '.')
        for (++i; i < whole.size() && IsDigit(whole[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < whole.size() && (whole[i] == 'e' || whole[i] == 'E')) {
        ++i;
        if (i < whole.size() && (whole[i] == '-' || whole[i] == '+'))
            ++i;
        const size_t exponentStart = i;
        while (i < whole.size() && IsDigit(whole[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == whole.size();
}

// Walks the pieces without stopping at the first bad one, so that *fits covers the whole list even
// when an earlier piece is not a number.
bool IsWholeIntList(const std::string& text, const char* separators, bool* fits)
{
    bool whole = true;
    bool inRange = true;
    size_t start = 0;
    // The "<=" lets the piece after the last separator, or an empty text, be visited once; end is
    // then the size and start moves past it.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        const std::string piece = text.substr(start, end - start);
        inRange = inRange && LeadingIntFits(piece.c_str());
        whole = whole && (piece.empty() || IsWholeInt(piece.c_str()));
        start = end + 1;
    }
    if (fits != nullptr)
        *fits = inRange;
    return whole && inRange;
}

int ClampCoordinate(int value)
{
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

// ReadLeadingInt has already held the value within an int, so "99999999999" arrives here as
// 2147483647 and leaves as 1048576.
int ReadLeadingCoordinate(const char* text)
{
    return ClampCoordinate(ReadLeadingInt(text));
}

// Strict: an exponent, a '+', white space or a second '.' fails the text, where ReadLeadingDouble
// would accept or stop there.
bool StringToDouble(std::string text, double* out)
{
    *out = 0.0;
    if (text.empty())
        return false;
    const bool negative = text[0] == '-';
    size_t i = negative ? 1 : 0;
    double value = 0.0;
    bool inFraction = false;
    double factor = 0.1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(c)) {
            *out = 0.0;
            return false;
        }
        // Each fraction digit has a tenth of the weight before it: "2.75" adds 7 * 0.1 and then 5
        // * 0.01 to 2.
        if (inFraction) {
            value += (c - '0') * factor;
            factor /= 10.0;
        } else {
            value = value * 10.0 + (c - '0');
        }
    }
    *out = negative ? -value : value;
    return true;
}

std::string FormatThousands(int n)
{
    if (n == 0)
        return "0";
    if (n < 0)
        return std::string();
    std::string reversed;
    int digits = 0;
    while (n > 0) {
        // Digits come out lowest first, so a comma goes in after each three and the text is turned
        // round at the end: 1234 builds "432,1" and returns "1,234".
        if (digits > 0 && digits % 3 == 0)
            reversed += ',';
        reversed += static_cast<char>('0' + n % 10);
        n /= 10;
        ++digits;
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    // The cast matters here and in the case functions below: passing a negative char to the
    // <cctype> functions is undefined.
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// Works byte by byte under the current C locale, so the length stays the same; CompareIgnoringCase
// does not consult the locale.
std::string StringToUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string StringToLower(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Both pointers must be non-null. An empty `sought` matches at 0, except in an empty text, which
// always gives -1.
int FindIgnoringCase(const char* text, const char* sought)
{
    const size_t textLength = std::strlen(text);
    const size_t soughtLength = std::strlen(sought);
    if (textLength == 0 || soughtLength > textLength)
        return -1;
    for (size_t start = 0; start + soughtLength <= textLength; ++start) {
        size_t k = 0;
        while (k < soughtLength && std::tolower(static_cast<unsigned char>(text[start + k])) ==
                                       std::tolower(static_cast<unsigned char>(sought[k])))
            ++k;
        if (k == soughtLength)
            return static_cast<int>(start);
    }
    return -1;
}

int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    // Folding to lower case decides where the characters between 'Z' and 'a' sort: '_' (95) comes
    // before 'B', which counts as 'b' (98).
    auto fold = [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : int{byte};
    };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int difference = fold(a[i]) - fold(b[i]);
        if (difference != 0)
            return difference;
    }
    // With an equal common part the shorter text sorts first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::wstring NarrowToWide(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    // Going through unsigned char keeps byte 0xE9 as 0x00E9; a signed char would be sign-extended
    // into a different character.
    for (const char c : text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::string WideToNarrow(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t c : text) {
        // One character outside Latin-1 discards the whole result. The test below zero matters
        // where wchar_t is signed.
        if (c < 0 || c > 0xFF)
            return std::string();
        narrow += static_cast<char>(static_cast<unsigned char>(c));
    }
    return narrow;
}

std::string XMLDecodeString(const std::string& text)
{
    return DecodeReferences(text);
}

std::wstring XMLDecodeString(const std::wstring& text)
{
    return DecodeReferences(text);
}

// Gives one value more than there are commas, so the result is never empty: "5," gives 5 and 0.
std::vector<int> ParseCommaIntList(const std::string& text)
{
    std::vector<int> values;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        values.push_back(ReadLeadingInt(text.substr(start, end - start)));
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

} // namespace Kite
