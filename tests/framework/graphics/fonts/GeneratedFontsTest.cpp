/*
 * Reads the font list into records and runs three checks over them: glyph tables and metrics, a
 * pixel comparison with the system font, and a byte comparison with a second run of the generator.
 * The tests share one parser, so a list line it skips is tested by none of them; the minimum count
 * in the first test is what notices a missing or shortened list. The pixel comparison first
 * asserts equal width, ascent and height, because both texts are then placed and compared inside
 * one box. The last test starts the generator as a child process that writes into a temporary
 * folder.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/framework/graphics/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The image fonts the build renders from data/fonts/fonts.list into the data root: each loads
// without a popup, holds every character of the set, and draws like the system font of the
// same face and size.

namespace {

using namespace Kite;

// One usable line of the list. The name is also the file stem of the generated descriptor and
// strip.
struct ListedFont
{
    std::string mName;
    std::string mFace;
    std::string mStyle;
    int mPoints = 0;
    bool mShadow = false;
};

// Takes the name from the front and the last three words from the back, so that a face of several
// words needs no quotes. "Title Some Face bold 14 shadow" gives the face "Some Face", the style
// "bold" and 14 points.
std::vector<ListedFont> ReadFontList()
{
    std::ifstream list(std::string(DULCETTA3_SOURCE_DIR) + "/data/fonts/fonts.list");
    std::vector<ListedFont> fonts;
    for (std::string line; std::getline(list, line);) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        // Blank lines and pure comment lines end here: an entry needs a name, at least one face
        // word and the three closing words.
        if (parts.size() < 5)
            continue;
        ListedFont font;
        font.mName = parts[0];
        // With six parts, i takes 1 and 2 and stops at 3, where the style stands. The words are
        // joined again with single spaces.
        for (size_t i = 1; i + 3 < parts.size(); ++i)
            font.mFace += (i > 1 ? " " : "") + parts[i];
        font.mStyle = parts[parts.size() - 3];
        font.mPoints = std::atoi(parts[parts.size() - 2].c_str());
        // A last word other than "shadow" means a font without one.
        font.mShadow = parts.back() == "shadow";
        fonts.push_back(font);
    }
    return fonts;
}

std::string GeneratedPath(const std::string& name)
{
    return std::string(DULCETTA3_GENERATED_FONTS) + "/" + name + ".txt";
}

// The printable Latin-1 codes: 95 from 32 to 126 and 96 from 160 to 255. The control codes 127 to
// 159 between them are left out.
std::vector<int> CharacterSet()
{
    std::vector<int> set;
    for (int c = 32; c <= 126; ++c)
        set.push_back(c);
    for (int c = 160; c <= 255; ++c)
        set.push_back(c);
    return set;
}

// Gives both fonts the same opaque backdrop. The comparison counts pixels that differ from this
// colour as ink, so the two constants must stay equal.
MemoryImage DrawOn(const std::function<void(Graphics&)>& draw, int width, int height)
{
    MemoryImage image(nullptr);
    image.Create(width, height);
    std::fill(image.GetBits(), image.GetBits() + static_cast<size_t>(width) * height, 0xFF204060u);
    image.MarkBitsModified();
    Graphics g(&image);
    draw(g);
    return image;
}

// Compares alpha as well as the three colours. The bytes become int before the subtraction, so a
// negative difference does not wrap: 0xFF204060 against 0xFF234060 gives 3.
int LargestChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

TEST(GeneratedFonts, EveryListedFontLoadsAndHoldsTheWholeSet)
{
    const std::vector<ListedFont> fonts = ReadFontList();
    ASSERT_GE(fonts.size(), 18u);
    for (const ListedFont& listed : fonts) {
        SCOPED_TRACE(listed.mName);
        // A new application for each font, so that a popup can be blamed on the font being traced.
        FontTest::PopupApplication app;
        ImageFont font(&app, GeneratedPath(listed.mName));
        EXPECT_TRUE(app.Popups().empty()) << app.Popups().front();
        ASSERT_TRUE(font.mFontData->mInitialized);
        EXPECT_EQ(font.GetPointSize(), listed.mPoints);
        // The shadow is a layer of its own; the glyph checks below look at the first layer.
        ASSERT_EQ(font.mActiveLayerList.size(), listed.mShadow ? 2u : 1u);
        const FontDescriptorLayer& face = *font.mActiveLayerList.front().mBaseFontLayer;
        const MemoryImage* strip = face.GetImage();
        ASSERT_NE(strip, nullptr);
        for (int c : CharacterSet()) {
            SCOPED_TRACE(c);
            const Rect& r = face.mCharData[c].mImageRect;
            EXPECT_GE(r.mX, 0);
            EXPECT_GE(r.mY, 0);
            // The right and bottom edges are exclusive, so a glyph may end exactly at the strip's
            // border.
            EXPECT_LE(r.mX + r.mWidth, strip->mWidth);
            EXPECT_LE(r.mY + r.mHeight, strip->mHeight);
            EXPECT_EQ(r.mHeight, font.GetHeight());
            EXPECT_GT(face.mCharData[c].mWidth, 0);
            // The space and the no-break space may have an empty rectangle, but the check above
            // still asks them for an advance.
            if (c != ' ' && c != 160) {
                EXPECT_GT(r.mWidth, 0) << "a visible glyph has ink";
            }
        }
    }
}

TEST(GeneratedFonts, TextLooksLikeTheSystemFontOfTheSameFace)
{
    const std::string text = "Shop 128";
    for (const ListedFont& listed : ReadFontList()) {
        SCOPED_TRACE(listed.mName);
        FontTest::PopupApplication app;
        ImageFont imageFont(&app, GeneratedPath(listed.mName));
        const bool bold = listed.mStyle == "bold" || listed.mStyle == "boldoblique";
        const bool italic = listed.mStyle == "oblique" || listed.mStyle == "boldoblique";
        SysFont sysFont(listed.mFace, listed.mPoints, bold, italic, false);
        sysFont.mDrawShadow = listed.mShadow;

        // The string has no kerning pair in this font, so both measure alike.
        const FontDescriptorLayer& face = *imageFont.mActiveLayerList.front().mBaseFontLayer;
        // Eight characters make seven pairs, "Sh" to "28", each looked up in the first character's
        // table by the second.
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            ASSERT_EQ(face.mCharData[static_cast<unsigned char>(text[i])]
                          .mKerningOffsets[static_cast<unsigned char>(text[i + 1])],
                      0)
                << text.substr(i, 2);
        }
        const int width = sysFont.StringWidth(text);
        ASSERT_EQ(imageFont.StringWidth(text), width);
        ASSERT_EQ(imageFont.GetAscent(), sysFont.GetAscent());
        ASSERT_EQ(imageFont.GetHeight(), sysFont.GetHeight());

        const Color color(250, 220, 90);
        const int x = 3;
        // The baseline lies one ascent below a margin of 4, so the text box starts at row 4, where
        // the comparison loop starts too.
        const int y = 4 + sysFont.GetAscent();
        MemoryImage fromImageFont =
            DrawOn([&](Graphics& g) { imageFont.DrawString(&g, x, y, text, color, Rect()); },
                   width + 8, sysFont.GetHeight() + 8);
        MemoryImage fromSysFont =
            DrawOn([&](Graphics& g) { sysFont.DrawString(&g, x, y, text, color, Rect()); },
                   width + 8, sysFont.GetHeight() + 8);
        // The system font's image is exactly the text's box: compare inside it.
        int worst = 0;
        int inked = 0;
        for (int row = 4; row < 4 + sysFont.GetHeight(); ++row)
            for (int column = x; column < x + width; ++column) {
                // Both images were made with the same size, so one index serves both.
                const size_t i = static_cast<size_t>(row) * fromSysFont.mWidth + column;
                const uint32_t expected = fromSysFont.GetBits()[i];
                worst =
                    std::max(worst, LargestChannelDifference(fromImageFont.GetBits()[i], expected));
                inked += expected != 0xFF204060u;
            }
        EXPECT_LE(worst, 3);
        // Two blank images would also match, so the text must have left real ink.
        EXPECT_GT(inked, 20);
    }
}

// The build's fonts come from the generator; running it again gives the same bytes.
TEST(GeneratedFonts, ASecondRunWritesTheSameBytes)
{
    TestSupport::TempFolder folder;
    const std::string list = std::string(DULCETTA3_SOURCE_DIR) + "/data/fonts/fonts.list";
    pid_t child = fork();
    if (child == 0) {
        // execl returns only on failure. The child then leaves through _exit, which skips the exit
        // handlers and stream buffers inherited from the test process, and 127 makes the parent's
        // assertion fail.
        execl(DULCETTA3_FONTGEN, DULCETTA3_FONTGEN, "--list", list.c_str(), folder.Path().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const ListedFont& listed : ReadFontList()) {
        SCOPED_TRACE(listed.mName);
        for (const char* extension : {".txt", ".png"}) {
            const std::string again = read(folder.File(listed.mName + extension));
            // Two unreadable files would both read as empty and compare equal, so emptiness is
            // ruled out first.
            EXPECT_FALSE(again.empty());
            EXPECT_EQ(again, read(std::string(DULCETTA3_GENERATED_FONTS) + "/" + listed.mName +
                                  extension));
        }
    }
}

} // namespace
