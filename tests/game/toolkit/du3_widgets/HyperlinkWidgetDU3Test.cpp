/*
 * Checks how a hyperlink widget chooses its shown text, draws its underline and opens a file on a
 * click. The drawing tests render into memory pictures and probe pixels just inside and outside
 * the expected edges, or compare a whole picture with a stored one. The opening tests build a
 * small data root in a temporary folder and name it through an environment variable. They then
 * read the outcome from the application's cursor, its list of launched files and the captured log.
 */
#include "game/toolkit/HyperlinkWidgetDU3.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/widgets/ButtonListener.h"
#include "tests/game/toolkit/du3_widgets/Du3Widgets.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kBackground = 0xFF203040;

class QuietButtonListener : public Kite::ButtonListener
{
};

// A link 100 x 20 in the test font showing "dddd" (12 pixels wide): the text starts at x 44
// with its baseline at y 13 and its glyph boxes covering y 5 to 14.
class HyperlinkFixture : public Du3WidgetTests::Du3WidgetFixture
{
protected:
    HyperlinkFixture()
    {
        mLink.SetFont(&mFont);
        mLink.Resize(0, 0, 100, 20);
        mLink.SetLabel("dddd");
        mLink.mColor = Kite::Color(255, 255, 0);
        mLink.mOverColor = Kite::Color(0, 255, 255);
        mLink.mUnderlineSize = 2;
        mLink.mUnderlineOffset = 3;
    }

    QuietButtonListener mListener;
    Kite::HyperlinkWidgetDU3 mLink{3, &mListener};
};

TEST_F(HyperlinkFixture, LabelAndLink)
{
    mLink.SetLabel("Help/Manual.html");
    EXPECT_EQ(mLink.mLabel, "Help/Manual.html");
    EXPECT_EQ(mLink.mDisplayText, "Help/Manual.html");
    // The flag decides whether the shown text is replaced. The label is kept either way, because a
    // click uses it as the path of the file to open.
    mLink.SetLink("Read the manual", false);
    EXPECT_EQ(mLink.mDisplayText, "Help/Manual.html");
    mLink.SetLink("Read the manual", true);
    EXPECT_EQ(mLink.mDisplayText, "Read the manual");
    EXPECT_EQ(mLink.mLabel, "Help/Manual.html") << "the target stays";
}

TEST_F(HyperlinkFixture, UnderlineRowsAndOffsets)
{
    Kite::MemoryImage* shown = Render(mLink, kBackground);
    EXPECT_EQ(Pixel(shown, 44, 5), 0xFFFFFF00u) << "the text";
    EXPECT_EQ(Pixel(shown, 44, 15), kBackground);
    // Baseline 13 plus offset 3 gives row 16, and size 2 adds row 17. The 12 pixels of text
    // starting at x 44 end at x 55.
    for (int y : {16, 17}) {
        EXPECT_EQ(Pixel(shown, 44, y), 0xFFFFFF00u) << y;
        EXPECT_EQ(Pixel(shown, 55, y), 0xFFFFFF00u) << y;
        EXPECT_EQ(Pixel(shown, 43, y), kBackground) << y;
        EXPECT_EQ(Pixel(shown, 56, y), kBackground) << y;
    }
    EXPECT_EQ(Pixel(shown, 44, 18), kBackground);

    mLink.mIsOver = true;
    mLink.mUnderlineOffset = 5;
    mLink.mUnderlineSize = 1;
    shown = Render(mLink, kBackground);
    EXPECT_EQ(Pixel(shown, 50, 17), kBackground);
    EXPECT_EQ(Pixel(shown, 50, 18), 0xFF00FFFFu) << "the over colour, 5 below the baseline";
    EXPECT_EQ(Pixel(shown, 50, 19), kBackground);
}

TEST_F(HyperlinkFixture, TheUnderlineIsCutToTheClipAtTheTranslatedPosition)
{
    Kite::MemoryImage* screen = Solid(100, 40, kBackground);
    Kite::Graphics g(screen);
    g.Translate(10.75f, 20.5f);
    g.IntersectClip(0, 0, 50, 20);
    mLink.Draw(&g);
    // The rows start at trunc(10.75 + 44) = 54 and trunc(20.5 + 16) = 36; the clip ends at 60.
    EXPECT_EQ(Pixel(screen, 53, 36), kBackground);
    EXPECT_EQ(Pixel(screen, 54, 36), 0xFFFFFF00u);
    EXPECT_EQ(Pixel(screen, 59, 37), 0xFFFFFF00u);
    // Without the clip the 12-pixel underline would run from 54 to 65, so background at 60 comes
    // from the clip and not from the end of the text.
    EXPECT_EQ(Pixel(screen, 60, 37), kBackground);
}

TEST_F(HyperlinkFixture, NoUnderlineWithSizeZeroOrATransparentColour)
{
    mLink.mUnderlineSize = 0;
    Kite::MemoryImage* shown = Render(mLink, kBackground);
    EXPECT_EQ(Pixel(shown, 44, 5), 0xFFFFFF00u);
    // The glyph boxes end at y 14, so any colour found from row 15 down could only be an
    // underline.
    for (int y = 15; y < 20; ++y)
        EXPECT_EQ(Pixel(shown, 50, y), kBackground) << y;

    mLink.mUnderlineSize = 2;
    mLink.mColor = Kite::Color(255, 255, 0, 0);
    shown = Render(mLink, kBackground);
    // Alpha 0 hides the text as well as the underline, so here the whole column must stay
    // background, glyph rows included.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(Pixel(shown, 50, y), kBackground) << y;
}

// Four links in the generated image font: underlined twice 3 below the baseline, without an
// underline (size 0), in the over colour underlined once 1 below, and fully transparent.
TEST_F(HyperlinkFixture, Golden)
{
    Kite::ImageFont font(&mApp, std::string(DULCETTA3_GENERATED_FONTS) + "/Default.txt");
    // Ends the test before anything is drawn with a font that has no height.
    ASSERT_GT(font.GetHeight(), 0);
    Kite::MemoryImage* screen = Solid(160, 100, kBackground);
    Kite::Graphics g(screen);
    struct Look
    {
        int mSize;
        int mOffset;
        bool mOver;
        int mAlpha;
    };
    const Look looks[] = {
        {2, 3, false, 255}, {0, 3, false, 255}, {1, 1, true, 255}, {2, 3, false, 0}};
    int top = 0;
    for (const Look& look : looks) {
        Kite::HyperlinkWidgetDU3 link(1, &mListener);
        link.SetFont(&font);
        link.Resize(0, 0, 160, 25);
        link.SetLabel("Help/Manual.html");
        link.SetLink("Read the manual", true);
        link.mColor = Kite::Color(255, 220, 0, look.mAlpha);
        link.mOverColor = Kite::Color(120, 220, 255);
        link.mUnderlineSize = look.mSize;
        link.mUnderlineOffset = look.mOffset;
        link.mIsOver = look.mOver;
        // Restoring the state after each link undoes its translation; otherwise the offsets 0, 25,
        // 50 and 75 would add up. Four bands of 25 rows fill the picture's 100.
        g.PushState();
        g.Translate(0, static_cast<float>(top));
        link.Draw(&g);
        g.PopState();
        top += 25;
    }
    TestSupport::ExpectMatchesGolden(*screen, "toolkit/hyperlinks.png");
}

// Resolves symbolic links, so the expected path still matches when the temporary folder is itself
// reached through one. A path that cannot be resolved gives an empty string.
std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// A data root holding "Help/Manual.html", a folder "Empty" and a link "Outside.html" to a file
// beside the root.
class HyperlinkOpenFixture : public HyperlinkFixture
{
protected:
    HyperlinkOpenFixture()
    {
        fs::create_directories(mRoot + "/Help");
        fs::create_directories(mRoot + "/Empty");
        std::ofstream(mRoot + "/Help/Manual.html") << "<html></html>";
        std::ofstream(mFolder.File("x")) << "outside";
        fs::create_symlink(mFolder.File("x"), mRoot + "/Outside.html");
        // Kind 1 is the hand, the cursor that a press turns into the pressed hand, 12.
        mApp.mCursorKind = 1;
    }

    // The order of these members matters, since they are initialised as declared: the root's path
    // needs the folder, and the variable needs that path. The base fixture has already run
    // mApp.Init() by then, so the variable is set only after the application has started.
    TestSupport::TempFolder mFolder;
    std::string mRoot = mFolder.File("root");
    TestSupport::ScopedEnv mData{"DULCETTA3_DATA", mRoot};
};

TEST_F(HyperlinkOpenFixture, ALeftClickOpensTheFileOfTheLabelInsideTheDataRoot)
{
    // A backslash and different letter case must still find Help/Manual.html, and the launcher
    // receives the real path on disk instead of the label's spelling.
    mLink.SetLabel("help\\MANUAL.HTML");
    mLink.MouseButtonDown(50, 10, 0, 1);
    EXPECT_EQ(mApp.mCursorKind, 12) << "the pressed hand";
    ASSERT_EQ(mApp.mLauncher.mLaunched.size(), 1u);
    EXPECT_EQ(mApp.mLauncher.mLaunched[0], RealPath(mRoot + "/Help/Manual.html"));
}

TEST_F(HyperlinkOpenFixture, NothingOutsideTheRootNorAnythingButARegularFileOpens)
{
    // "../x", "a/../../x" and "Outside.html" all lead to the file x that the fixture created
    // beside the root, so they are refused for where they lead and not because the file is
    // missing. "Help" and "Empty\\" name folders inside the root.
    for (const char* label : {"../x", "a/../../x", "/etc/passwd", "Help", "Empty\\",
                              "Help/Missing.html", "Outside.html"}) {
        SCOPED_TRACE(label);
        TestSupport::CapturedLog log;
        // The press for the previous label left the cursor at 12, so the hand is set again;
        // otherwise the check below would pass without any change.
        mApp.mCursorKind = 1;
        mLink.SetLabel(label);
        mLink.MouseButtonDown(50, 10, 0, 1);
        EXPECT_EQ(mApp.mCursorKind, 12);
        EXPECT_TRUE(mApp.mLauncher.mLaunched.empty());
        EXPECT_NE(log.Text().find("Not opening"), std::string::npos);
    }
}

TEST_F(HyperlinkOpenFixture, ARightClickOnlyChangesTheCursor)
{
    mLink.SetLabel("Help/Manual.html");
    mLink.MouseButtonDown(50, 10, 1, 1);
    EXPECT_EQ(mApp.mCursorKind, 12);
    EXPECT_TRUE(mApp.mLauncher.mLaunched.empty());

    // With another cursor a left click still opens the file. The count of 1 also confirms that the
    // right click before it launched nothing.
    mApp.mCursorKind = 0;
    mLink.MouseButtonDown(50, 10, 0, 1);
    EXPECT_EQ(mApp.mCursorKind, 0) << "only the hand becomes the pressed hand";
    EXPECT_EQ(mApp.mLauncher.mLaunched.size(), 1u);
}

} // namespace
