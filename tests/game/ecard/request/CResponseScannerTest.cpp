// The answer scanner: the status it reads from each form of answer.
#include "game/ecard/CResponseScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each answer gets a new scanner, so no status can carry over from the case before.
int StatusOf(const std::string& answer)
{
    CResponseScanner scanner;
    scanner.Parse(answer);
    return scanner.GetStatus();
}

TEST(CResponseScanner, ReadsTheStatusOfEachForm)
{
    // Zero stands both for a missing status and for one without digits, so callers cannot tell
    // these apart from a real 0. Reading skips leading blanks, takes an optional sign and stops at
    // the first character that is no digit: " 7x" gives 7. Numbers beyond int stop at its limits;
    // the lowest is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const struct
    {
        const char* mName;
        std::string mAnswer;
        int mStatus;
    } cases[] = {
        {"53", "<response><status>53</status></response>", 53},
        {"negative", "<response><status>-4</status></response>", -4},
        {"blank, digit, letter", "<response><status> 7x</status></response>", 7},
        {"letters alone", "<response><status>abc</status></response>", 0},
        {"no status element", "<response><code>53</code></response>", 0},
        {"capital letter", "<response><Status>53</Status></response>", 0},
        {"an attribute on status", "<response><status code=\"x\">53</status></response>", 0},
        {"white space after the end tag",
         "<response>\n  <status>53</status>\n  <other>1</other>\n</response>\n", 53},
        {"truncated after the digits", "<response><status>53", 53},
        {"no '<' at all", "status 53", 0},
        {"empty", "", 0},
        {"blanks and a plus sign", "<status>\r\n\t +12</status>", 12},
        {"past the int range", "<status>99999999999</status>", 2147483647},
        {"below the int range", "<status>-99999999999</status>", -2147483647 - 1},
        {"the last status counts", "<r><status>1</status><status>2</status></r>", 2},
        {"vertical tab is no blank", "<status>\v5</status>", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusOf(c.mAnswer), c.mStatus) << c.mName;
}

TEST(CResponseScanner, DeepNestingEndsTheScanWithoutACrash)
{
    // The 5 lies under 100000 unclosed elements. Finding 9 shows that a status read before the
    // limit is kept.
    std::string answer = "<status>9</status>";
    for (int i = 0; i < 100000; ++i)
        answer += "<a>";
    answer += "<status>5</status>";
    // The first element is read; the nesting after it ends the scan at its depth limit.
    EXPECT_EQ(StatusOf("<r>" + answer), 9);
    // With no status ahead of the nesting, the result stays 0.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ(StatusOf(deep + "<status>5</status>"), 0);
}

} // namespace
