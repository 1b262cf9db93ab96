/*
 * Pins how the string helpers parse, format, search, compare and convert text, including what they
 * do with odd input. Most tests are tables of input and exact result, and a failure message
 * usually prints the input. The parsers return success separately from the value, so both are
 * checked for each row. Bytes above 0x7f appear throughout because the helpers treat narrow text
 * as Latin-1 and change the case of ASCII letters only.
 */
#include "framework/util/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;

// The value is what the output must hold afterwards, for rejected texts too.
struct IntCase
{
    const char* text;
    bool ok;
    int value;
};

// A hexadecimal number starts with "0x" or "x" and a minus goes before the bare "x": "-x10" is
// minus 0x10, so -16. Large decimals wrap into the int, which makes 4294967295 come out as -1. The
// smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(StringToInt, Table)
{
    const IntCase cases[] = {
        {"42", true, 42},
        {"-42", true, -42},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"-x10", true, -16},
        {"-0x10", false, 0},
        {"+5", false, 0},
        {"5x", false, 0},
        {"1.0", false, 0},
        {" 5", false, 0},
        {"", false, 0},
        {"-", true, 0},
        {"0x", true, 0},
        {"x5", false, 0},
        {"0xg", false, 0},
        {"4294967295", true, -1},
        {"2147483648", true, -2147483647 - 1},
    };
    for (const IntCase& c : cases) {
        // Starting from a value no row expects proves that the output is written on failure as
        // well, where it becomes 0.
        int out = 12345;
        EXPECT_EQ(StringToInt(c.text, &out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
}

struct DoubleCase
{
    const char* text;
    bool ok;
    double value;
};

// Digits with at most one point and a leading minus are accepted; exponents, a plus and trailing
// blanks are not. A lone point counts as 0.
TEST(StringToDouble, Table)
{
    const DoubleCase cases[] = {
        {"3.25", true, 3.25},  {"-0.5", true, -0.5}, {"1e3", false, 0.0},
        {"1.2.3", false, 0.0}, {".", true, 0.0},     {"", false, 0.0},
        {"12", true, 12.0},    {"+1", false, 0.0},   {"1 ", false, 0.0},
    };
    for (const DoubleCase& c : cases) {
        double out = 99.0;
        EXPECT_EQ(StringToDouble(c.text, &out), c.ok) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(out, c.value) << '"' << c.text << '"';
    }
}

TEST(FormatString, SmallAndGrowingResults)
{
    EXPECT_EQ(FormatString("%s-%d", "id", 7), "id-7");
    // 160 doubled 13 times is 1310720, the length at which results are cut, so 160 and 161
    // characters probe both sides of the smallest step.
    EXPECT_EQ(FormatString("%s", std::string(160, 'a').c_str()), std::string(160, 'a'));
    EXPECT_EQ(FormatString("%s", std::string(161, 'b').c_str()), std::string(161, 'b'));
    // More than 655360, so this needs the last doubling.
    const std::string large(1000001, 'c');
    EXPECT_EQ(FormatString("%s", large.c_str()), large);
}

TEST(FormatString, ArgumentsAreReusedOnEveryRetry)
{
    // A consumed argument list would print garbage after the first doubling.
    const std::string head(300, 'h');
    // The whole text has 300 + 1 + 4 + 1 + 4 = 310 characters, so a first try with 160 fails, and
    // the number and the tail must be read afresh on the next one.
    EXPECT_EQ(FormatString("%s|%d|%s", head.c_str(), 1234, "tail"), head + "|1234|tail");
}

TEST(FormatString, LongerThanTheLastBufferIsCut)
{
    const std::string huge(1310720 + 50, 'z');
    EXPECT_EQ(FormatString("%s", huge.c_str()), std::string(1310720, 'z'));
}

TEST(FormatThousands, Table)
{
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1,000");
    EXPECT_EQ(FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(FormatThousands(0), "0");
    // Negative numbers give an empty text, not a grouped one.
    EXPECT_EQ(FormatThousands(-5), "");
}

TEST(TextHelpers, TrimCaseAndSearch)
{
    EXPECT_EQ(Trim("  \t a b \n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(StringToUpper("abC1\xe9"), "ABC1\xe9");
    EXPECT_EQ(StringToLower("ABc1"), "abc1");
    EXPECT_EQ(FindIgnoringCase("NVIDIA GeForce", "nvidia"), 0);
    EXPECT_EQ(FindIgnoringCase("NVIDIA GeForce", "FORCE"), 9);
    EXPECT_EQ(FindIgnoringCase("ab", "abc"), -1);
    // An empty text never matches, not even an empty pattern, whereas a text with characters finds
    // the empty pattern at 0.
    EXPECT_EQ(FindIgnoringCase("", ""), -1);
    EXPECT_EQ(FindIgnoringCase("x", ""), 0);
}

// Letters are folded to lower case: 'A' (0x41) would sort below '[' (0x5b), but 'a' (0x61) sorts
// above it.
TEST(TextHelpers, CompareIgnoringCaseFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"PingPong", "pingpong", 0},
        {"LOOP", "loop", 0},
        {"", "", 0},
        {"once", "onced", -1},
        {"onceD", "once", 1},
        {"a", "B", -1},
        {"\xc9t\xe9", "\xe9t\xe9", -1}, // Latin-1 letters are not folded
        {"[", "a", -1},                 // '[' lies between 'Z' and 'a': folded letters sort above
        {"\xff", "a", 1},               // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int result = CompareIgnoringCase(c.a, c.b);
        // Reduces the result to -1, 0 or 1, as only its sign is promised: -32 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST(WideText, Latin1RoundTrip)
{
    const std::string narrow = "caf\xe9\xff";
    const std::wstring wide = NarrowToWide(narrow);
    ASSERT_EQ(wide.size(), 5u);
    // The byte must widen without its sign, or 0xe9 would turn into a negative or huge character.
    EXPECT_EQ(wide[3], wchar_t(0xe9));
    EXPECT_EQ(WideToNarrow(wide), narrow);
    // One character above 0xff empties the whole result instead of being dropped or replaced.
    EXPECT_EQ(WideToNarrow(L"a\u20acb"), "") << "no Latin-1 form";
}

// An unknown entity shrinks to a bare "&", so "&foo;x" becomes "&x". Names are case-sensitive and
// numeric references are not known, which is why "&LT;" and "&#65;" end the same way. An "&" with
// no semicolon after it stays as it is.
TEST(XMLDecodeString, Table)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a &lt;b&gt; &amp; c", "a <b> & c"},
        {"&cr;", "\n"},
        {"&foo;x", "&x"},
        {"&#65;", "&"},
        {"x & y", "x & y"},
        {"&quot;&apos;&nbsp;", "\"' "},
        {"&LT;", "&"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(XMLDecodeString(std::string(in)), out) << in;
        // The wide overload must agree with the narrow one on every row.
        EXPECT_EQ(XMLDecodeString(NarrowToWide(in)), NarrowToWide(out)) << in;
    }
}

} // namespace
