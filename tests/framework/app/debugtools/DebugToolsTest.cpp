/*
 * Presses debug keys on a headless application and checks the files, message boxes and fields that
 * change as a result. The DebugTools fixture points the application data folder into the
 * application's own temporary folder and records message boxes, so HandleDebugKey can run without
 * a user. Tests of screenshots, dumps and the overlay first build images with known pixels, then
 * compare what was written or drawn. The DebugOutput tests need no application: they catch log
 * text through a sink or compare formatted strings. Folder, box hook and log sink are shared by
 * the whole process, so each is put back after use.
 */
#include "framework/app/DebugPrint.h"
#include "framework/app/Profiler.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/WindowMessages.h"
#include "platform/log/Log.h"
#include "tests/support/ImageTestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using TestSupport::ImageTestApplication;

namespace {

using Platform::VK_F10;
using Platform::VK_F11;
using Platform::VK_F2;
using Platform::VK_F3;
using Platform::VK_F8;

// True for folders as well as files; the tests below rely on that for "_dump/old" and
// "_screenshots".
bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// A file that can't be opened gives an empty string, so a missing page shows up as a failed text
// check.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless application whose data folder is a fresh folder, with the message boxes it
// shows recorded as (title, text).
class DebugTools : public testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters because Data() joins folder and name without adding one.
        Kite::SetAppDataFolder(mApp.mFolder.File("appdata/"));
        // The hook returns the answer it was handed, so no box waits for a click. It captures this
        // fixture and therefore has to be removed in TearDown.
        Platform::SetMessageBoxHookForTesting(
            [this](const std::string& title, const std::string& text, int, int answer) {
                mBoxes.emplace_back(title, text);
                return answer;
            });
    }
    void TearDown() override
    {
        Platform::SetMessageBoxHookForTesting(nullptr);
        Kite::SetAppDataFolder("");
    }

    std::string Data(const std::string& name) const { return Kite::GetAppDataFolder() + name; }

    // An image of `width` x `height` whose pixel (x, y) is `pixel(x, y)`.
    template <typename Pixel>
    std::unique_ptr<Kite::MemoryImage> MakeImage(int width, int height, Pixel pixel)
    {
        auto image = std::make_unique<Kite::MemoryImage>(&mApp);
        std::vector<uint32_t> bits(static_cast<size_t>(width * height));
        // Rows follow one another from the top, with pixel (x, y) at index y * width + x.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(y * width + x)] = pixel(x, y);
        image->SetBits(bits.data(), width, height, true);
        return image;
    }

    // Images get a pointer to this application. Those a test makes are locals of its body and so
    // are destroyed before it.
    ImageTestApplication mApp;
    std::vector<std::pair<std::string, std::string>> mBoxes;
};

TEST_F(DebugTools, ScreenshotTakesTheNextNumberAndTheScreensPixels)
{
    // Green grows with x and blue with y, so no two pixels are alike and a swapped axis would be
    // noticed. The largest green is 7 * 30 = 210, which fits its byte; pixel (7, 4) is 0xFF00D204.
    auto screen = MakeImage(8, 5, [](int x, int y) { return 0xFF000000u | (x * 30u) << 8 | y; });
    mApp.Display().mScreenImage = screen.get();
    Kite::MakeDirectories(Data("_screenshots"));
    // The numbers compare as numbers: 10 beats 3, although "image3" sorts after "image10" as text,
    // so the next file is image11. "shot5.png" has another prefix and must not lead to image6.
    for (const char* name : {"image3.png", "image10.png", "shot5.png"})
        std::ofstream(Data("_screenshots/") + name) << "x";

    mApp.HandleDebugKey(VK_F11);
    const std::string shot = Data("_screenshots/image11.png");
    ASSERT_TRUE(FileExists(shot));
    EXPECT_FALSE(FileExists(Data("_screenshots/image6.png")));
    const std::unique_ptr<ImageLib::Image> read = ImageLib::GetPNGImage(shot);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->mWidth, 8);
    ASSERT_EQ(read->mHeight, 5);
    const uint32_t* expected = screen->GetBits();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(read->GetBits()[i], expected[i]) << i;
}

// Without a screen image not even the folder is created.
TEST_F(DebugTools, ScreenshotWithoutSurfaceWritesNothing)
{
    mApp.HandleDebugKey(VK_F11);
    EXPECT_FALSE(FileExists(Data("_screenshots")));
}

TEST_F(DebugTools, DumpListsImagesLargestFirstWithTotalsAndFiles)
{
    // Four columns red, green, blue and white; the second image also has its alpha runs.
    const uint32_t columns[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    auto small = MakeImage(4, 1, [&](int x, int) { return columns[x]; });
    // Red reaches 19 * 12 = 228 and stays in its byte. The alpha of 0x80 makes the image
    // translucent, which is what the HasAlpha cell shows.
    auto large = MakeImage(20, 20, [](int x, int y) { return 0x80000000u | (x * 12u) << 16 | y; });
    // Asking for the alpha runs builds them, so that their 400 bytes appear in the row and in the
    // totals.
    large->GetAlphaRuns();
    // A leftover from an earlier dump, in a subfolder, to show that the old folder is removed with
    // all its content.
    std::filesystem::create_directories(Data("_dump/old"));
    std::ofstream(Data("_dump/old/stale.txt")) << "stale";

    mApp.mShiftDown = true;
    mApp.HandleDebugKey(VK_F11);

    EXPECT_FALSE(FileExists(Data("_dump/old")));
    // The small image was made first but takes 16 bytes against 2,000, so it comes second and owns
    // the files numbered 0001. The totals are 1,600 + 16 = 1,616 for pixels and 1,616 + 400 =
    // 2,016 overall.
    const std::string page = ReadText(Data("_dump/imagelist.html"));
    EXPECT_EQ(page.rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>", 0), 0u);
    // 20 x 20: 1600 bytes of pixels and 400 of alpha runs; 4 x 1: 16 bytes of pixels.
    EXPECT_NE(page.find("Total Image Allocation: 2,016 bytes<BR>\n"
                        "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n<TR>\n"
                        "<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A>"
                        "</TD>\n<TD ALIGN=RIGHT>20 x 20<BR>2,000 bytes</TD>\n"
                        "<TD>mBits<BR>1,600</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
                        "<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>HasAlpha</TD>\n"
                        "<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>RLAlpha<BR>400</TD>\n"
                        "<TD>&nbsp;</TD>\n</TR>\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<TD ALIGN=RIGHT>4 x 1<BR>16 bytes</TD>"), std::string::npos);
    // The totals follow the last row without a row of their own.
    EXPECT_NE(page.find("</TR>\n<TD>Totals</TD>\n<TD>2,016</TD>\n<TD>1,616</TD>\n<TD>0</TD>\n"
                        "<TD>0</TD>\n<TD>0</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
                        "<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>0</TD>\n<TD>400</TD>\n<TD>0</TD>\n"
                        "<TD>&nbsp;</TD>\n</TABLE></CENTER></BODY></HTML>\n"),
              std::string::npos)
        << page;

    for (const char* name : {"img0000.png", "thumb0000.jpg", "img0001.png", "thumb0001.jpg"})
        EXPECT_TRUE(FileExists(Data("_dump/") + name)) << name;
    const std::unique_ptr<ImageLib::Image> full = ImageLib::GetPNGImage(Data("_dump/img0001.png"));
    ASSERT_TRUE(full);
    ASSERT_EQ(full->mWidth, 4);
    // PNG is lossless, so the blue pixel has to come back exactly; the JPEG thumbnail below gets a
    // tolerance.
    EXPECT_EQ(full->GetBits()[2], columns[2]);

    // Thumbnail column x samples column floor((x + 0.5) x 4) / 64: sixteen columns each.
    const std::unique_ptr<ImageLib::Image> thumb =
        ImageLib::GetJPEGImage(Data("_dump/thumb0001.jpg"));
    ASSERT_TRUE(thumb);
    ASSERT_EQ(thumb->mWidth, 64);
    ASSERT_EQ(thumb->mHeight, 64);
    for (int band = 0; band < 4; ++band) {
        // Takes the middle of each band, columns 8, 24, 40 and 56 of row 32, away from the edges
        // where JPEG blends neighbouring colours.
        const uint32_t got = thumb->GetBits()[32 * 64 + band * 16 + 8];
        // Blue, green and red in turn. Alpha is left out, since JPEG doesn't store it.
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((got >> shift) & 0xFF);
            const int b = static_cast<int>((columns[band] >> shift) & 0xFF);
            EXPECT_NEAR(a, b, 40) << "band " << band << " shift " << shift;
        }
    }
}

// F2 starts a run, and the second press stops it and shows the result in a box. The first line
// feed being the last character proves that the text is a single line.
TEST_F(DebugTools, ProfilerReportWithoutSamplesIsTheTotalLine)
{
    mApp.HandleDebugKey(VK_F2);
    EXPECT_TRUE(Kite::IsProfiling());
    mApp.mClock.Advance(30);
    mApp.HandleDebugKey(VK_F2);
    EXPECT_FALSE(Kite::IsProfiling());
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].first, "Perf Results");
    EXPECT_EQ(mBoxes[0].second.rfind("Total Time: ", 0), 0u);
    EXPECT_EQ(mBoxes[0].second.find('\n'), mBoxes[0].second.size() - 1);
}

TEST_F(DebugTools, ProfilerSumsNestedSections)
{
    Kite::StartProfiling();
    // Read after StartProfiling, which begins a new run; the samples below are placed relative to
    // it.
    const uint64_t start = Kite::GetProfilerState().mRunStart;
    // Counts per second, so speed / 100 is 10 ms and speed / 20 is 50 ms.
    const uint64_t speed = static_cast<uint64_t>(Kite::GetCPUSpeed());
    // "draw" runs twice (once nested in itself), "update" once.
    const Kite::ProfileSample samples[] = {
        {"draw", start, true},
        {"draw", start + speed / 100, true},
        {"draw", start + speed / 50, false},
        {"draw", start + speed / 20, false},
        {"update", start + speed / 10, true},
        {"update", start + speed / 5, false},
    };
    for (const Kite::ProfileSample& sample : samples)
        Kite::ProcessProfileSample(sample);
    mApp.mClock.Advance(1000);
    Kite::StopProfiling();
    const std::string report = Kite::GetProfileReport();
    std::istringstream lines(report);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Total Time: ", 0), 0u);
    std::getline(lines, line);
    // The inner "draw" from 10 to 20 ms lies within the outer one from 0 to 50 ms. It adds a call
    // but no time: 2 calls, 50 ms in total, 25 ms on average. "update" follows although its 100 ms
    // is more, so the lines aren't ordered by longest time first.
    EXPECT_EQ(line.substr(0, line.find(" (")), "draw");
    EXPECT_NE(line.find("(2 calls, %"), std::string::npos) << line;
    // 50 ms in total, as one outermost run.
    EXPECT_NE(line.find("time): 50.00 (25.00 avg, 50.00 longest)"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("update (1 calls, %"), std::string::npos) << line;
    EXPECT_NE(line.find("time): 100.00 (100.00 avg, 100.00 longest)"), std::string::npos) << line;
}

TEST_F(DebugTools, CtrlF10SwitchesSlowMotion)
{
    mApp.mCtrlDown = true;
    EXPECT_TRUE(mApp.HandleDebugKey(VK_F10));
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 0.25);
    mApp.HandleDebugKey(VK_F10);
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 1.0);
    // A multiplier that is neither 0.25 nor 1 also goes to slow motion. Ctrl keeps F10 from
    // stepping, so mStepMode stays 0.
    mApp.mUpdateMultiplier = 1.5;
    mApp.HandleDebugKey(VK_F10);
    EXPECT_DOUBLE_EQ(mApp.mUpdateMultiplier, 0.25);
    EXPECT_EQ(mApp.mStepMode, 0);
}

TEST_F(DebugTools, F10StepsAndShiftF10Resumes)
{
    EXPECT_TRUE(mApp.HandleDebugKey(VK_F10));
    EXPECT_EQ(mApp.mStepMode, 1);
    mApp.mShiftDown = true;
    mApp.HandleDebugKey(VK_F10);
    EXPECT_EQ(mApp.mStepMode, 0);
}

TEST_F(DebugTools, ShiftF3CyclesTheOverlayAndTurnsItOn)
{
    mApp.mStatisticsMode = 1;
    mApp.mShiftDown = true;
    // The key has its effect although the call returns false, so the result can't be read as
    // "nothing happened".
    EXPECT_FALSE(mApp.HandleDebugKey(VK_F3));
    EXPECT_EQ(mApp.mStatisticsMode, 0);
    EXPECT_TRUE(mApp.mShowStatistics);
    mApp.HandleDebugKey(VK_F3);
    EXPECT_EQ(mApp.mStatisticsMode, 1);
    EXPECT_TRUE(mApp.mShowStatistics);
    mApp.mShiftDown = false;
    mApp.HandleDebugKey(VK_F3);
    EXPECT_FALSE(mApp.mShowStatistics);
    // One full repaint for each of the three presses, including the one that turns the overlay off
    // and has to clear it from the screen.
    EXPECT_EQ(mApp.Widgets().mMarkAllDirty, 3);
}

// F3 shows the frame rate: once a second of frames has passed, its image stands at the screen's
// top right, white text on black.
TEST_F(DebugTools, FrameRateOverlayIsDrawnAtTheTopRight)
{
    // The background is neither black nor white, so the counts below pick up overlay pixels alone.
    auto screen = MakeImage(640, 480, [](int, int) { return 0xFF336699u; });
    mApp.Display().mScreenImage = screen.get();
    mApp.mWidth = 640;
    mApp.HandleDebugKey(VK_F3);
    // Twelve frames of 100 ms make 1.2 s, enough to complete the first second of counting.
    for (int frame = 0; frame < 12; ++frame) {
        mApp.mClock.Advance(100);
        mApp.mForceRedraw = true;
        mApp.DrawDirty();
    }
    EXPECT_EQ(mApp.GetFPSOverlayText().rfind("FPS: ", 0), 0u);
    const uint32_t* bits = screen->GetBits();
    int black = 0;
    int white = 0;
    for (int y = 0; y < 10; ++y) {
        // Samples the 50 x 10 pixels in the top right corner. The limits are loose, so the test
        // doesn't depend on the exact shapes or width of the text.
        for (int x = 590; x < 640; ++x) {
            const uint32_t pixel = bits[y * 640 + x] & 0xFFFFFF;
            black += pixel == 0;
            white += pixel == 0xFFFFFF;
        }
    }
    EXPECT_GT(black, 100);
    EXPECT_GT(white, 3);
    // A pixel well away from the corner keeps the background colour, so the overlay didn't cover
    // the whole screen.
    EXPECT_EQ(bits[20 * 640 + 100] & 0xFFFFFF, 0x336699u);
}

// During playback the widget manager's key table follows the recorded keys: the modifiers of
// the debug keys are the live ones the window procedure saw.
TEST_F(DebugTools, DebugKeysReadTheLiveModifiers)
{
    auto screen = MakeImage(2, 2, [](int, int) { return 0xFF102030u; });
    mApp.Display().mScreenImage = screen.get();
    auto widgets = std::make_unique<Kite::WidgetManager>(&mApp);
    widgets->SetKeyDown(0x10, true); // a recorded Shift
    mApp.mWidgetManager = std::move(widgets);

    mApp.HandleDebugKey(VK_F11);
    EXPECT_TRUE(FileExists(Data("_screenshots/image1.png")));
    EXPECT_FALSE(FileExists(Data("_dump")));

    // Now the other way round: the recorded Shift is up and the live one is down. F11 has to write
    // the dump and no second screenshot.
    static_cast<Kite::WidgetManager&>(*mApp.mWidgetManager).SetKeyDown(0x10, false);
    mApp.mShiftDown = true;
    mApp.HandleDebugKey(VK_F11);
    EXPECT_TRUE(FileExists(Data("_dump/imagelist.html")));
    EXPECT_FALSE(FileExists(Data("_screenshots/image2.png")));
}

TEST_F(DebugTools, VideoStatsName3DStateAndCounts)
{
    // Stays alive through the key press because the box counts existing images, and "Num Images:
    // 1" is this one.
    auto image = MakeImage(3, 3, [](int, int) { return 0xFFFFFFFFu; });
    mApp.Display().mHasTester = true;
    mApp.Display().mWarning = "old driver";
    EXPECT_TRUE(mApp.HandleDebugKey(VK_F8));
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes[0].first, "Video Stats");
    EXPECT_EQ(mBoxes[0].second.rfind("3D-Mode is Off (3D is Supported on this system)\r\n\r\n"
                                     "Num Images: 1\r\nNum Sounds: ",
                                     0),
              0u)
        << mBoxes[0].second;
    EXPECT_NE(mBoxes[0].second.find("Video Memory: 0/0 KB\r\nTexture Memory: 0 KB\r\n"
                                    "A8R8G8B8: 0 - 0 KB\r\n"),
              std::string::npos);
}

TEST(DebugOutput, DebugPrintFormatsToTheLog)
{
    std::vector<std::string> lines;
    Platform::SetLogSink([&](const std::string& text) { lines.push_back(text); });
    Kite::DebugPrint("%s = %d\n", "answer", 42);
    // The sink refers to the local `lines`, so it is removed before the assertions, where a
    // failing ASSERT would leave the test early.
    Platform::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "answer = 42\n");
}

TEST(DebugOutput, LeakReportWithAndWithoutRecords)
{
    // A null pointer is accepted together with a count of 0. The time text brings its own line
    // feed.
    EXPECT_EQ(Kite::FormatLeakReport("Mon Jan  1 00:00:00 2024\n", nullptr, 0),
              "Memory Leak Report for Mon Jan  1 00:00:00 2024\n\n" + std::string(59, '-') +
                  "\nTotal Unfreed: 0 bytes (0KB)\n\n");
    // One byte takes the singular and 2047 the plural. Their sum, 2048, is exactly 2 KB.
    const Kite::LeakRecord records[] = {{"a.cpp", 3, 1}, {"b.cpp", 9, 2047}};
    const std::string report = Kite::FormatLeakReport("now\n", records, 2);
    EXPECT_NE(report.find("a.cpp(3) : Leak 1 byte\nb.cpp(9) : Leak 2047 bytes\n"),
              std::string::npos);
    EXPECT_NE(report.find("Total Unfreed: 2048 bytes (2KB)\n\n"), std::string::npos);
}

TEST(DebugOutput, LeakReportGoesToTheLogAndNoFileIsWritten)
{
    TestSupport::TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    // A file written under a relative name would land in this empty folder and be found at the
    // end. The working folder belongs to the process, so the old one is restored before the
    // temporary folder goes away.
    std::filesystem::current_path(folder.Path());
    std::string logged;
    // Appends, so the checks hold whether the report arrives in one piece or in several.
    Platform::SetLogSink([&](const std::string& text) { logged += text; });
    Kite::DumpMemoryLeaks();
    Platform::SetLogSink(nullptr);
    std::filesystem::current_path(before);
    EXPECT_EQ(logged.rfind("\nMemory Leak Report for ", 0), 0u) << logged;
    EXPECT_NE(logged.find("Total Unfreed: 0 bytes (0KB)\n"), std::string::npos) << logged;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
