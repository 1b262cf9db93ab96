/*
 * Pins down how text from data files becomes numbers. The lenient readers skip leading white
 * space, take the number at the start of the text, give 0 where there is none, and stop at the end
 * of the type's range instead of overflowing. The strict checks tell whether a text is a number
 * and nothing else, and the list check does so piece by piece while reporting separately whether
 * the values fit. The last test changes the locale of the whole process and has to put it back.
 */
#include "framework/util/StringUtils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <string>

namespace {

using Kite::ReadLeadingDouble;
using Kite::ReadLeadingInt;

TEST(ReadLeadingInt, ReadsLikeAtoiWithoutOverflow)
{
    struct Case
    {
        std::string mText;
        int mValue;
    };
    // A sign must touch its digits, so "- 3" reads 0, and reading stops at the first character
    // that does not fit, so "1e3" reads 1. The last text is three bytes long with a zero in the
    // middle, which ends the number at 4. Its literal is split because "\02" would be a single
    // escape.
    const Case cases[] = {
        {" 42", 42},
        {"\t-7x", -7},
        {"\n\v\f\r 9", 9},
        {"+5", 5},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"3x", 3},
        {"x3", 0},
        {"- 3", 0},
        {"2.5", 2},
        {"1e3", 1},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {std::string("4\0"
                     "2",
                     3),
         4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLeadingInt(c.mText), c.mValue) << '"' << c.mText << '"';
    EXPECT_EQ(ReadLeadingInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(ReadLeadingInt(" -12;"), -12);
}

// A text is a whole number only when the lenient reader takes all of it, white space included.
TEST(IsWholeNumber, OnlyANumberAndNothingElse)
{
    struct Case
    {
        const char* mText;
        bool mWholeInt;
        bool mWholeDecimal;
    };
    // Being whole is a matter of form, not of range: "99999999999" passes although no int holds
    // it. A decimal needs a digit on at least one side of the point, so "5." and ".5" pass and "."
    // does not. An exponent mark needs digits after it, so "1e" fails here although
    // ReadLeadingDouble reads it as 1.
    const Case cases[] = {
        {"7", true, true},      {"-7", true, true},          {"+7", true, true},
        {"007", true, true},    {"99999999999", true, true}, {" 7", false, false},
        {"7 ", false, false},   {" 7 ", false, false},       {"12abc", false, false},
        {"1e39", false, true},  {"-1E-5", false, true},      {"1e", false, false},
        {"1e+", false, false},  {"2.5", false, true},        {".5", false, true},
        {"5.", false, true},    {".", false, false},         {"2.5f", false, false},
        {"0x10", false, false}, {"inf", false, false},       {"", false, false},
        {"-", false, false},    {"1,5", false, false},       {"\t3", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kite::IsWholeInt(c.mText), c.mWholeInt) << '"' << c.mText << '"';
        EXPECT_EQ(Kite::IsWholeDecimal(c.mText), c.mWholeDecimal) << '"' << c.mText << '"';
    }
    EXPECT_FALSE(Kite::IsWholeInt(nullptr));
    EXPECT_FALSE(Kite::IsWholeDecimal(nullptr));
}

TEST(IsWholeNumber, ListsAreWholeWhenEachPieceIs)
{
    struct Case
    {
        const char* mText;
        bool mWhole;
        bool mFits;
    };
    // Empty pieces do no harm, so "1,,2" is whole. "0;1e39" is not whole but fits, because its
    // second piece reads as 1. A value out of range makes the list neither whole nor fitting, and
    // in "12abc,99999999999" it is still found after a piece that is already bad.
    const Case cases[] = {
        {"", true, true},
        {"0;1,2", true, true},
        {"1,,2", true, true},
        {"0;99", true, true},
        {"0;1e39", false, true},
        {"3, 4", false, true},
        {"3,99999999999", false, false},
        {"12abc,99999999999", false, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails.
        bool fits = !c.mFits;
        EXPECT_EQ(Kite::IsWholeIntList(c.mText, ";,", &fits), c.mWhole) << '"' << c.mText << '"';
        EXPECT_EQ(fits, c.mFits) << '"' << c.mText << '"';
    }
}

TEST(ReadLeadingDouble, ReadsLikeAtofWithoutInfinityOrNaN)
{
    struct Case
    {
        std::string mText;
        double mValue;
    };
    // An exponent mark without digits is dropped, so "1e+" reads 1. Too large a value stops at
    // DBL_MAX, whether through 400 digits or through an exponent that no int could hold, and too
    // small a one becomes 0. "0e999" stays 0 however large the exponent. "0x1p3" reads only its
    // leading 0.
    const Case cases[] = {
        {" 42", 42.0},
        {"\t-7x", -7.0},
        {"+5", 5.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"3x", 3.0},
        {"2.5", 2.5},
        {"-0.125", -0.125},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-1", 0.25},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1ex", 1.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"5.e1", 50.0},
        {"1e999", DBL_MAX},
        {"-1e999", -DBL_MAX},
        {"1e99999999999999999999", DBL_MAX},
        {std::string(400, '9'), DBL_MAX},
        {"1e-999", 0.0},
        {"0.000001e-999", 0.0},
        {"0e999", 0.0},
        {"1.7976931348623157e308", DBL_MAX},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"0x1p3", 0.0},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const Case& c : cases) {
        const double value = ReadLeadingDouble(c.mText);
        EXPECT_TRUE(std::isfinite(value)) << '"' << c.mText << '"';
        // Compared without a tolerance: "0.1" must give the very double that the literal 0.1
        // gives.
        EXPECT_EQ(value, c.mValue) << '"' << c.mText << '"';
    }
    EXPECT_EQ(ReadLeadingDouble(static_cast<const char*>(nullptr)), 0.0);
}

// The edge values a data file can give, through the float and the coordinate readers: each
// lands inside its type's range, and a value in range reads as before.
TEST(ReadLeadingFloat, AndCoordinatesStayInRange)
{
    struct Case
    {
        std::string mText;
        float mFloat;
        int mCoordinate;
    };
    // The coordinate is read as a whole number, not by way of the float, so "1e39" and "1e-50"
    // both give 1 while the floats are FLT_MAX and 0. The limit is the same on both sides:
    // "-1048577" stops at -kMaxCoordinate.
    const Case cases[] = {
        {"2147483648", 2147483648.0f, Kite::kMaxCoordinate},
        {"-2147483649", -2147483649.0f, -Kite::kMaxCoordinate},
        {"1e39", FLT_MAX, 1},
        {"-1e39", -FLT_MAX, -1},
        {"599999999999999999999999999999999999999", FLT_MAX, Kite::kMaxCoordinate},
        {"1e999", FLT_MAX, 1},
        {"inf", 0.0f, 0},
        {"nan", 0.0f, 0},
        {"3.4028234e38", FLT_MAX, 3},
        {"1e-50", 0.0f, 1},
        {" 12.5", 12.5f, 12},
        {"-640", -640.0f, -640},
        {"1048576", 1048576.0f, Kite::kMaxCoordinate},
        {"-1048577", -1048577.0f, -Kite::kMaxCoordinate},
    };
    for (const Case& c : cases) {
        const float value = Kite::ReadLeadingFloat(c.mText);
        EXPECT_TRUE(std::isfinite(value)) << '"' << c.mText << '"';
        EXPECT_EQ(value, c.mFloat) << '"' << c.mText << '"';
        EXPECT_EQ(Kite::ReadLeadingCoordinate(c.mText.c_str()), c.mCoordinate) << c.mText;
    }
    EXPECT_EQ(Kite::ReadLeadingFloat(static_cast<const char*>(nullptr)), 0.0f);
    EXPECT_EQ(Kite::ReadLeadingCoordinate(nullptr), 0);
    // INT_MIN has no positive counterpart in int, so a clamp that went through the absolute value
    // would overflow here.
    EXPECT_EQ(Kite::ClampCoordinate(INT_MIN), -Kite::kMaxCoordinate);
}

TEST(ReadLeadingDouble, TheDecimalPointIsAFullStopInEveryLocale)
{
    // A locale with a decimal comma, when the machine has one; the reader must not notice.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is not installed, setlocale returns null and changes nothing, and the checks
    // below run in the old locale.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(ReadLeadingDouble("2.5"), 2.5);
    // The comma ends the number. A reader that followed the locale would take it as the decimal
    // point and give 2.5.
    EXPECT_EQ(ReadLeadingDouble("2,5"), 2.0);
    // The locale belongs to the process, so later tests would inherit it. Its name was copied into
    // a string because a later setlocale call may overwrite the text returned by the first.
    std::setlocale(LC_NUMERIC, old.c_str());
    if (!switched)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; read in the C locale only";
}

} // namespace
