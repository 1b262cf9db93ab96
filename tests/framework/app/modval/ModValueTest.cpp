/*
 * Tests of values that are written in source files as M(...) markers and read again from those
 * files while the program runs. A site carries a mark made of path, ordinal and line:
 * AddModValueSite announces it, and RegisterModValueSite makes its file count as used.
 * ReparseModValues then scans the files in use, matches markers to sites and fills their holders,
 * reporting problems in message boxes that a recorder catches. The registry is global, so the
 * fixture resets it around each test and keeps the sites and their texts alive meanwhile.
 */
#include "framework/app/ModValue.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The message boxes shown while the object lives, as (title, text).
class BoxRecorder
{
public:
    // The hook captures this object, so it must not outlive or move away from it: copying is
    // deleted and the destructor removes the hook. Removal sets no hook at all, so recorders
    // cannot be nested.
    BoxRecorder()
    {
        Platform::SetMessageBoxHookForTesting(
            [this](const std::string& title, const std::string& text, int, int answer) {
                mBoxes.emplace_back(title, text);
                // Passing the given answer back lets the calling code continue without anyone
                // pressing a button.
                return answer;
            });
    }
    ~BoxRecorder() { Platform::SetMessageBoxHookForTesting(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<std::pair<std::string, std::string>> mBoxes;
};

// Sites registered by hand, as the markers of a source file would register themselves.
class ModValues : public testing::Test
{
protected:
    // Reset on both sides: before, to drop sites left by others; after, because TearDown runs
    // before the members are destroyed, and the registry must not keep pointers to freed sites.
    void SetUp() override { Kite::ResetModValuesForTesting(); }
    void TearDown() override { Kite::ResetModValuesForTesting(); }

    // A site of `path` with its ordinal and line; announced like a marker at start-up.
    Kite::ModValueSite* Site(const std::string& path, int ordinal, int line)
    {
        // Nothing separates path and ordinal: "Shop.cpp", 3 and 41 become "Shop.cpp3,41" after the
        // prefix. The string sits in its own allocation because the site keeps a pointer to its
        // characters, which must not move when the vector grows.
        mMarks.push_back(std::make_unique<std::string>(std::string(Kite::kModValueMark) + path +
                                                       std::to_string(ordinal) + "," +
                                                       std::to_string(line)));
        // Held by pointer for the same reason: the registry and the tests keep the address of the
        // site.
        mSites.push_back(std::make_unique<Kite::ModValueSite>());
        mSites.back()->mMark = mMarks.back()->c_str();
        Kite::AddModValueSite(mSites.back().get());
        return mSites.back().get();
    }

    std::string CopyFixture()
    {
        const std::string path = mFolder.File("Marked.cpp");
        // The fixture macro has to be a string literal, since it is joined to the file name at
        // compile time.
        std::filesystem::copy_file(DULCETTA3_TEST_FIXTURES "/modval/MarkedSource.txt", path);
        return path;
    }

    static void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a following Touch sets the time. An existing file is replaced.
        std::ofstream(path) << text;
    }

    // Moves the file's modification time `seconds` away from now.
    static void Touch(const std::string& path, int seconds)
    {
        // Setting the time explicitly keeps two quick writes from sharing a time stamp; a positive
        // value lies in the future.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(seconds));
    }

    TestSupport::TempFolder mFolder;
    BoxRecorder mBoxes;
    std::vector<std::unique_ptr<std::string>> mMarks;
    std::vector<std::unique_ptr<Kite::ModValueSite>> mSites;
};

TEST(ModValueParsers, ValuesOfEachKind)
{
    int i = 0;
    double d = 0;
    std::string s;
    // The parsers get the text that follows the opening parenthesis, closing parenthesis included.
    EXPECT_TRUE(Kite::ParseModValueInt("12)", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(Kite::ParseModValueInt("0x1F)", i));
    EXPECT_EQ(i, 31);
    EXPECT_TRUE(Kite::ParseModValueInt("-3)", i));
    EXPECT_EQ(i, -3);
    // A floating-point literal is not accepted as an integer in part; the call fails and the
    // output, -3 until now, becomes 0.
    EXPECT_FALSE(Kite::ParseModValueInt("1.5f)", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(Kite::ParseModValueDouble("1.5f)", d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_TRUE(Kite::ParseModValueDouble("2.25)", d));
    EXPECT_DOUBLE_EQ(d, 2.25);
    EXPECT_TRUE(Kite::ParseModValueDouble("-0.5)", d));
    EXPECT_DOUBLE_EQ(d, -0.5);
    EXPECT_TRUE(Kite::ParseModValueString("\"a\\tb\")", s));
    EXPECT_EQ(s, "a\tb");
    // As source text this is "q\"\\\n" with two spaces before the parenthesis: an escaped quote,
    // backslash and newline, and blanks allowed after the closing quote.
    EXPECT_TRUE(Kite::ParseModValueString("\"q\\\"\\\\\\n\"  )", s));
    EXPECT_EQ(s, "q\"\\\n");
    // An unknown name does not resolve; an unknown escape or a missing quote fails.
    EXPECT_FALSE(Kite::ParseModValueInt("SPEED)", i));
    EXPECT_FALSE(Kite::ParseModValueString("\"a\\qb\")", s));
    EXPECT_FALSE(Kite::ParseModValueString("\"open", s));
    // 1.5x is nothing of the three.
    EXPECT_FALSE(Kite::ParseModValueString("1.5x)", s));
    EXPECT_FALSE(Kite::ParseModValueInt("1.5x)", i));
    EXPECT_FALSE(Kite::ParseModValueDouble("1.5x)", d));
}

// The text is read from its end: line digits, a comma, ordinal digits, and what is left is the
// path. Only the last comma separates, so "a,1,2" keeps "a," as its path.
TEST(ModValueSplit, PathAndNumbers)
{
    const struct
    {
        const char* mText;
        bool mOk;
        const char* mPath;
        int mOrdinal;
        int mLine;
    } cases[] = {
        {"game/Shop.cpp3,41", true, "game/Shop.cpp", 3, 41},
        {"a,1,2", true, "a,", 1, 2},
        {"Shop.cpp", false, "", 0, 0}, // no numbers: the scan stops at the last character
        {"12,34", false, "", 0, 0},    // nothing but numbers: the scan reaches the start
        {"1", false, "", 0, 0},        // a path of digits runs into the numbers
        {"abc,", false, "", 0, 0},
        {"Shop.cpp3,99999999999", false, "", 0, 0}, // a line beyond the int range marks nothing
    };
    for (const auto& c : cases) {
        // A copy, because a successful split cuts the numbers off the text in place.
        std::string text = c.mText;
        int ordinal = -1;
        int line = -1;
        EXPECT_EQ(Kite::SplitModValueText(text, ordinal, line), c.mOk) << c.mText;
        // After a failed split the outputs are not specified by this test, so only the return
        // value is checked.
        if (c.mOk) {
            EXPECT_EQ(text, c.mPath);
            EXPECT_EQ(ordinal, c.mOrdinal);
            EXPECT_EQ(line, c.mLine);
        }
    }
    // A path that ends in a digit loses it to the ordinal.
    std::string text = "dir/v2" + std::string("0,7");
    // The text is "dir/v20,7", so the backward scan takes both digits and reads ordinal 20.
    int ordinal = 0;
    int line = 0;
    ASSERT_TRUE(Kite::SplitModValueText(text, ordinal, line));
    EXPECT_EQ(text, "dir/v");
    EXPECT_EQ(ordinal, 20);
}

TEST_F(ModValues, WithoutMarkersNothingIsParsed)
{
    // An empty registry is treated as no change: the result is false and the warning lists "none".
    EXPECT_FALSE(Kite::ReparseModValues());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].first, "MODVAL WARNING!");
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "WARNING: No file changes detected.  Files parsed: \r\n  none");
}

TEST_F(ModValues, ScannerPatchesTheMarkersOutsideStringsAndComments)
{
    const std::string path = CopyFixture();
    const struct
    {
        // The index in the table is the ordinal, the value the line of the marker in the fixture
        // file. Ordinals 8 and 9, 10 and 11, and 12 and 13 share a line, so changing the fixture
        // means changing this table.
        int mLine;
    } lines[] = {{2}, {3}, {4}, {6}, {7}, {8}, {9}, {10}, {11}, {11}, {12}, {12}, {13}, {13}, {14}};
    std::vector<Kite::ModValueSite*> sites;
    for (int ordinal = 0; ordinal < static_cast<int>(std::size(lines)); ++ordinal)
        sites.push_back(Site(path, ordinal, lines[ordinal].mLine));
    // The first marker has run: the file counts as used.
    Kite::RegisterModValueSite(sites[0]);

    EXPECT_TRUE(Kite::ReparseModValues());
    EXPECT_TRUE(mBoxes.mBoxes.empty());

    // Uses EXPECT because a fatal assertion cannot leave a lambda that returns a value. The
    // fallback -999 matches none of the expected numbers and avoids reading through a null holder.
    const auto intOf = [&](int ordinal) {
        const Kite::ModValueHolder* holder = sites[static_cast<size_t>(ordinal)]->mHolder;
        EXPECT_TRUE(holder != nullptr && holder->mHasValue) << ordinal;
        return holder != nullptr ? holder->mInt : -999;
    };
    EXPECT_EQ(intOf(0), 12);
    // In a string, in comments, after a letter and at the start of a line: no marker.
    for (const int ordinal : {1, 2, 3, 6, 7})
        EXPECT_EQ(sites[static_cast<size_t>(ordinal)]->mUnpatched, 1) << ordinal;
    EXPECT_EQ(intOf(4), 5); // "x M(5)"
    // A digit in front does not hide a marker, whereas a letter does, as that makes it part of a
    // longer name.
    EXPECT_EQ(intOf(5), 6); // "2M(6)"
    // Two markers of one line take that line's sites in ordinal order.
    EXPECT_EQ(intOf(8), 21);
    EXPECT_EQ(intOf(9), 22);
    EXPECT_DOUBLE_EQ(sites[10]->mHolder->mDouble, 2.25);
    // 2.25 does not parse as an integer, so the integer field stays 0 beside the double.
    EXPECT_EQ(sites[10]->mHolder->mInt, 0);
    EXPECT_DOUBLE_EQ(sites[11]->mHolder->mDouble, 1.5);
    EXPECT_EQ(intOf(12), 31);
    EXPECT_EQ(intOf(13), -3);
    EXPECT_EQ(sites[14]->mHolder->mString, "a\tb");
}

TEST_F(ModValues, RewrittenFileIsReparsed)
{
    const std::string path = mFolder.File("Tuning.cpp");
    Write(path, "int speed = M(10);\nfloat scale = M(0.5f);\n");
    // The two times, 5 and then 10 seconds ahead, make the second version newer than the first
    // however fast the test runs.
    Touch(path, 5);
    Kite::ModValueSite* speed = Site(path, 0, 1);
    Kite::ModValueSite* scale = Site(path, 1, 2);
    // Only one site is registered, yet both are patched: use is counted for the file, not for the
    // single marker.
    Kite::RegisterModValueSite(speed);
    ASSERT_TRUE(Kite::ReparseModValues());
    EXPECT_EQ(speed->mHolder->mInt, 10);

    Write(path, "int speed = M(25);\nfloat scale = M(0.75f);\n");
    Touch(path, 10);
    EXPECT_TRUE(Kite::ReparseModValues());
    // The holder is read through the site again, so the check does not depend on it staying the
    // same object.
    EXPECT_EQ(speed->mHolder->mInt, 25);
    EXPECT_DOUBLE_EQ(scale->mHolder->mDouble, 0.75);
    EXPECT_TRUE(mBoxes.mBoxes.empty());
}

TEST_F(ModValues, UnchangedFileIsPatchedButListedInTheWarning)
{
    const std::string path = mFolder.File("Old.cpp");
    Write(path, "int lives = M(3);\n");
    // Older than the program file.
    Touch(path, -100000000);
    Kite::ModValueSite* lives = Site(path, 0, 1);
    Kite::RegisterModValueSite(lives);
    // False means that no file had changed, not that nothing was done: the value is still read and
    // patched.
    EXPECT_FALSE(Kite::ReparseModValues());
    EXPECT_EQ(lives->mHolder->mInt, 3);
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "WARNING: No file changes detected.  Files parsed: \r\n  " + path);
}

TEST_F(ModValues, ErrorsNameTheFileAndLine)
{
    const struct
    {
        const char* mSource;
        const char* mTitle;
        const char* mMessage;
    } cases[] = {
        {"int a = M(1);\nconst char* s = \"open;\nint b = 2;\n", "MODVAL ERROR",
         "on line 2: Error parsing quotes"},
        {"int a = M(1);\n/* never closed\n", "MODVAL ERROR", "on line 2: Error parsing c comment"},
        {"int a = M(1);\n// goes on \\\n", "MODVAL ERROR", "on line 2: Error parsing c++ comment"},
        {"int a = M(1.5x);\n", "MODVAL ERROR", "on line 1.  Parsing Error."},
    };
    int n = 0;
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so each case clears the registry itself; otherwise
        // the broken file of the case before would be scanned again.
        Kite::ResetModValuesForTesting();
        mBoxes.mBoxes.clear();
        // Each case gets its own file, Brokena.cpp to Brokend.cpp, so the path in the message
        // belongs to that case.
        const std::string path = mFolder.File("Broken" + std::string(1, char('a' + n++)) + ".cpp");
        Write(path, c.mSource);
        // Registering makes the file count as used, which gets it scanned at all.
        Kite::RegisterModValueSite(Site(path, 0, 1));
        EXPECT_FALSE(Kite::ReparseModValues()) << c.mSource;
        ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << c.mSource;
        EXPECT_EQ(mBoxes.mBoxes[0].first, c.mTitle);
        EXPECT_EQ(mBoxes.mBoxes[0].second, "ERROR in " + path + " " + c.mMessage);
    }
}

TEST_F(ModValues, MissingFileStopsTheReparse)
{
    const std::string path = mFolder.File("Gone.cpp");
    // The file is never written, so opening it fails. The title ends in an exclamation mark here,
    // unlike the one for errors inside a file.
    Kite::RegisterModValueSite(Site(path, 0, 1));
    EXPECT_FALSE(Kite::ReparseModValues());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].first, "MODVAL ERROR!");
    EXPECT_EQ(mBoxes.mBoxes[0].second, "ERROR: Unable to open " + path + " for reparsing.");
}

} // namespace
