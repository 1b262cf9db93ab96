/*
 * Checks which font file a family, weight and slant lead to, then the measurements of a loaded
 * face, its drawing into a grey buffer, and the leaks reported around the font library. The face
 * tests build their faces in this process and query them directly. The leak test instead runs a
 * separate program twice and reads its exit code and output, because a leak report comes at the
 * end of a process and makes it fail.
 */
#include "platform/fonts/FontFace.h"
#include "platform/process/LibraryStartAllocations.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Platform::FontFace;

TEST(FontFace, EveryFaceMapsToDejaVu)
{
    struct Case
    {
        const char* mFamily;
        int mWeight;
        bool mItalic;
        const char* mFile;
    };
    for (Case c : {Case{"Arial", 400, false, "DejaVuSans.ttf"},
                   Case{"Arial Unicode MS", 700, false, "DejaVuSans-Bold.ttf"},
                   Case{"Tahoma", 400, true, "DejaVuSans-Oblique.ttf"},
                   Case{"Anything", 700, true, "DejaVuSans-BoldOblique.ttf"},
                   Case{"DejaVu Serif", 400, false, "DejaVuSerif.ttf"}}) {
        SCOPED_TRACE(c.mFamily);
        FontFace face(c.mFamily, c.mWeight, c.mItalic, 16);
        ASSERT_TRUE(face.IsLoaded());
        const std::string& file = face.GetFile();
        // Stops the case before the subtraction below could wrap around, which would make substr
        // throw.
        ASSERT_GE(file.size(), std::string(c.mFile).size());
        EXPECT_EQ(file.substr(file.size() - std::string(c.mFile).size()), c.mFile);
    }
}

TEST(FontFace, GlyphQueries)
{
    FontFace face("Arial", 400, false, 19);
    Platform::FontMetrics metrics = face.GetMetrics();
    // The descent is a positive amount below the baseline, not a negative coordinate.
    EXPECT_GT(metrics.mAscent, metrics.mDescent);
    EXPECT_GT(metrics.mDescent, 0);
    EXPECT_GE(metrics.mUnderlineThickness, 1);
    EXPECT_GE(metrics.mUnderlinePosition, 1);
    EXPECT_TRUE(face.HasGlyph(0xE9));
    // Character 1 has no glyph. The queries below must then answer 0 for its advance and for a
    // pair that contains it.
    EXPECT_FALSE(face.HasGlyph(1));
    EXPECT_EQ(face.Advance(1), 0);
    EXPECT_GT(face.Advance('W'), face.Advance('i'));
    // DejaVu's pair kerning pulls "AV" and "To" together.
    EXPECT_LT(face.Kerning('A', 'V'), 0);
    EXPECT_LT(face.Kerning('T', 'o'), 0);
    EXPECT_EQ(face.Kerning('A', 1), 0);
    EXPECT_LT(face.LeftBearing('j'), 1);
}

TEST(FontFace, RenderLineStaysInsideTheBuffer)
{
    FontFace face("Arial", 400, false, 19);
    // A buffer with a guard row above and below: the text hangs over every edge.
    const int width = 12;
    const int height = 8;
    // Twelve columns by ten rows give 120 bytes. The first and last 12 keep 0x55 as guards, and
    // the 96 between them are cleared for drawing.
    std::vector<uint8_t> buffer(static_cast<size_t>(width) * (height + 2), 0x55);
    std::fill(buffer.begin() + width, buffer.end() - width, 0);
    const std::vector<uint32_t> text = {'W', 'j', 'g', 'W'};
    // The drawing starts at the buffer's second row, so a write above row 0 or below row 7 would
    // hit a guard row.
    face.RenderLine(text.data(), text.size(), buffer.data() + width, width, height, width, -3, 6);
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(buffer[x], 0x55);
        EXPECT_EQ(buffer[buffer.size() - width + x], 0x55);
    }
    // Without this count, a RenderLine that drew nothing would pass the guard checks.
    int ink = 0;
    for (size_t i = width; i < buffer.size() - width; ++i)
        ink += buffer[i] > 0 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

// The leak checker ignores only fontconfig's own allocations while it starts: a pattern that
// our code forgets is reported.
TEST(FontLeaks, AForgottenPatternIsReportedButNotTheLibrarysStart)
{
#if !defined(KITE_LEAK_CHECKED)
    GTEST_SKIP() << "built without the leak checker";
#endif
    const std::string child = std::string(DULCETTA3_TEST_PROGRAMS) + "/font_leak_child";
    const std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=1"};
    TestSupport::TempFolder folder;
    // The plain run must end with exit code 0, which shows that allocations from the library's
    // start are not counted as leaks.
    const TestSupport::ChildResult clean =
        TestSupport::RunChild(child, {}, environment, folder.Path(), 60000);
    ASSERT_TRUE(clean.mFinished);
    EXPECT_EQ(clean.mExitCode, 0) << clean.mOutput;
    EXPECT_EQ(clean.mOutput.find("leak of"), std::string::npos) << clean.mOutput;

    // The same program, told to leak, must fail. This proves that the checker was on in the plain
    // run and that its exceptions do not hide a forgotten pattern.
    const TestSupport::ChildResult leaking =
        TestSupport::RunChild(child, {"leak"}, environment, folder.Path(), 60000);
    ASSERT_TRUE(leaking.mFinished);
    EXPECT_NE(leaking.mExitCode, 0) << leaking.mOutput;
    EXPECT_NE(leaking.mOutput.find("Direct leak of"), std::string::npos) << leaking.mOutput;
}

} // namespace
