/*
 * Checks the helpers that read, join and sort lists of integers, split text, turn a path into a
 * cache key and decode UTF-8. The two splitting helpers differ at the edges: ParseIntList drops
 * empty pieces, while SplitString keeps one at either end. Null text gives an empty result.
 */
#include "game/toolkit/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::JoinIntList;
using Kite::NormalizePath;
using Kite::ParseIntList;
using Kite::SortUniqueInts;
using Kite::SplitString;
using Kite::Utf8ToWString;

TEST(ParseIntList, SplitsAtTheFiveSeparatorsAndReadsEachPiece)
{
    struct Case
    {
        const char* mText;
        std::vector<int> mValues;
    };
    // Space, comma, semicolon, colon and full stop separate, so "1.5" is two numbers. A piece
    // without a number reads 0 instead of vanishing, which keeps the later values in their places.
    // 4294967296 is 2 to the 32nd and would wrap to 0; it must stop at the largest int.
    const Case cases[] = {
        {"3, 5;;7", {3, 5, 7}},
        {",1,2", {1, 2}},
        {" :1 2 ", {1, 2}},
        {"x", {0}},
        {"1,x,3", {1, 0, 3}},
        {"1.5", {1, 5}},
        {"-", {0}},
        {"-4:+6", {-4, 6}},
        {"", {}},
        {";;", {}},
        {"4294967296,-4294967296", {2147483647, -2147483647 - 1}},
        {"10\t20", {10}}, // a tab is no separator: the piece "10\t20" reads 10
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIntList(c.mText), c.mValues) << '"' << c.mText << '"';
    EXPECT_TRUE(ParseIntList(nullptr).empty());
}

TEST(JoinIntList, JoinsWithCommasOnlyBetween)
{
    EXPECT_EQ(JoinIntList({1, 2, 3}), "1,2,3");
    EXPECT_EQ(JoinIntList({-7}), "-7");
    EXPECT_EQ(JoinIntList({}), "");
    // What JoinIntList writes, ParseIntList reads back unchanged, signs and order included.
    EXPECT_EQ(ParseIntList(JoinIntList({5, -1, 0, 12}).c_str()), (std::vector<int>{5, -1, 0, 12}));
}

TEST(SortUniqueInts, SortsAndDropsDuplicates)
{
    EXPECT_EQ(SortUniqueInts({3, 1, 3, 2}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SortUniqueInts({}), std::vector<int>{});
    EXPECT_EQ(SortUniqueInts({5, 5, 5}), std::vector<int>{5});
}

TEST(SplitString, RunsCountAsOneAndEmptyEndPiecesStay)
{
    using Pieces = std::vector<std::string>;
    struct Case
    {
        const char* mText;
        const char* mSeparators;
        Pieces mPieces;
    };
    // In "(10,20)(30,40)" the inner ")(" is one cut, and the outer brackets leave an empty piece
    // first and last, so the pairs stand at 1 and 2. ",,," is a single run with nothing on either
    // side: two pieces, not four.
    const Case cases[] = {
        {"(10,20)(30,40)", "()", {"", "10,20", "30,40", ""}},
        {"a,b;;c", ",;", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {",,,", ",", {"", ""}},
        {"", ",", {""}},
        {"a b", "", {"a b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.mText, c.mSeparators), c.mPieces) << '"' << c.mText << '"';
    // Null gives no pieces at all, unlike the empty text, which gives one empty piece.
    EXPECT_TRUE(SplitString(nullptr, ",").empty());
    EXPECT_TRUE(SplitString("a,b", nullptr).empty());
}

TEST(NormalizePath, MakesTheCacheKey)
{
    struct Case
    {
        std::string mPath;
        std::string mKey;
    };
    // Backslashes count as slashes, and pairs of slashes shrink in one pass: "a///b" is a pair and
    // a single, which leaves "a//b". So normalizing a key again can change it. One slash at the
    // end is dropped after that, which turns "//" into "".
    const Case cases[] = {
        {"", ""},
        {"Images/Title/Logo.PNG", "images/title/logo.png"},
        {"Images\\Title\\Logo.png", "images/title/logo.png"},
        {"Images\\Title\\", "images/title"},
        {"images/", "images"},
        {"a//b", "a/b"},
        {"a///b", "a//b"},
        {"a////b", "a//b"},
        {"a\\/b", "a/b"},
        {"//", ""},
        {"/", ""},
        {"Caf\xC9/\xD6L", "caf\xC9/\xD6l"}, // bytes above 0x7F stay as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePath(c.mPath), c.mKey) << '"' << c.mPath << '"';
}

TEST(Utf8ToWString, DecodesCodePointsAndReplacesEachMalformedByte)
{
    struct Case
    {
        const char* mName;
        const char* mUtf8;
        std::wstring mWide;
    };
    // One wide character holds a whole code point, so 0x1F382 needs a wchar_t of more than 16
    // bits. A bad lead byte uses up only itself, so the "x" after "\xC3" survives. The overlong
    // literal is split because the "a" would otherwise join the hex escape.
    const Case cases[] = {
        {"ASCII", "Cake 1", L"Cake 1"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, L't', 0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x8E\x82!", {0x1F382, L'!'}},
        {"overlong",
         "\xC0\xAF"
         "a",
         {0xFFFD, 0xFFFD, L'a'}},
        {"overlong three", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"truncated", "a\xE2\x82", {L'a', 0xFFFD, 0xFFFD}},
        {"stray continuation", "\x80x", {0xFFFD, L'x'}},
        {"missing continuation", "\xC3x", {0xFFFD, L'x'}},
        {"embedded zero", "ab\0cd", L"ab"},
        {"empty", "", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWString(c.mUtf8), c.mWide) << c.mName;
    EXPECT_EQ(Utf8ToWString(nullptr), L"");
}

} // namespace
