/*
 * Draws text onto a destination that stores each image it is handed, then compares position, size
 * and pixels with what the same font measures. DrawOnce is the usual path: it makes a fresh
 * target, draws one string with y as the baseline and returns the single image that arrived. Later
 * cases compare two drawings pixel by pixel, so that shadow, bold, underline, threading and
 * display output are judged against a plain or sequential drawing and not against stored pictures.
 * The font's effect flags are public fields that apply from the next call on, so the order in
 * which a test sets them matters.
 */
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/log/Log.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Kite;

// A destination that keeps what a font hands it: the position and the pixels of every image
// drawn.
class CaptureImage : public Image
{
public:
    // The pixels are packed row by row with no gap between rows, so the index is y * width + x. At
    // does no bounds check; callers must stay inside mWidth x mHeight.
    struct Drawn
    {
        int mX = 0;
        int mY = 0;
        int mWidth = 0;
        int mHeight = 0;
        std::vector<uint32_t> mPixels;

        uint32_t At(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    };

    CaptureImage()
    {
        // The size matches the 400 x 200 clip that DrawOnce passes, so that clip covers the whole
        // target.
        mWidth = 400;
        mHeight = 200;
    }

    void Blt(Image* source, int x, int y, const Rect& sourceRect, const Color&, int) override
    {
        // The font has to hand over an image whose pixels can be read. With another type the
        // assertion leaves this function before anything is stored, and the count check in
        // DrawOnce then fails too.
        auto* image = dynamic_cast<MemoryImage*>(source);
        ASSERT_NE(image, nullptr);
        Drawn drawn{x, y, sourceRect.mWidth, sourceRect.mHeight, {}};
        const uint32_t* bits = image->GetBits();
        // The copy starts at the first pixel of the source and assumes rows as wide as the source
        // rectangle. It is therefore right for a rectangle that covers the whole image, not for a
        // part of it. The pixels are copied so that they outlive the image that was drawn.
        drawn.mPixels.assign(bits, bits + static_cast<size_t>(drawn.mWidth) * drawn.mHeight);
        mDrawn.push_back(std::move(drawn));
    }

    std::vector<Drawn> mDrawn;
};

// The size expectation is not fatal, so a call that drew nothing still returns: the caller gets an
// empty Drawn of size 0 x 0 instead of an access past the end of the vector.
CaptureImage::Drawn DrawOnce(SysFont& font, const std::string& text, const Color& color, int x = 10,
                             int y = 50)
{
    CaptureImage target;
    Graphics g(&target);
    font.DrawString(&g, x, y, text, color, Rect(0, 0, 400, 200));
    EXPECT_EQ(target.mDrawn.size(), 1u);
    return target.mDrawn.empty() ? CaptureImage::Drawn{} : target.mDrawn[0];
}

int Alpha(uint32_t pixel)
{
    // Alpha is the top byte. The shift is on an unsigned value, so the result is between 0 and
    // 255.
    return static_cast<int>(pixel >> 24);
}

TEST(SysFont, EmHeightAndMetrics)
{
    struct Case
    {
        int mPoints;
        int mEm;
    };
    // The em height is points * dpi / 72, rounded: at 96 dpi 8 points give 10.67, so 11; 10 give
    // 13.33, so 13; 12 give exactly 16; 14 give 18.67, so 19.
    for (Case c : {Case{8, 11}, Case{10, 13}, Case{12, 16}, Case{14, 19}}) {
        SCOPED_TRACE(c.mPoints);
        EXPECT_EQ(SysFont::EmHeightForPoints(c.mPoints, 96), c.mEm);
        SysFont first("Arial Unicode MS", c.mPoints, false, false, false);
        // The two constructors take different arguments but must lead to the same size and
        // metrics.
        SysFont second(nullptr, "Tahoma", c.mPoints, 0);
        EXPECT_EQ(first.GetEmHeight(), c.mEm);
        EXPECT_EQ(second.GetEmHeight(), c.mEm);
        // Every face maps to the same stand-in, so the metrics agree.
        EXPECT_EQ(first.GetAscent(), second.GetAscent());
        EXPECT_EQ(first.GetHeight(), second.GetHeight());
        EXPECT_GT(first.GetAscent(), 0);
        EXPECT_GT(first.GetDescent(), 0);
        EXPECT_GE(first.GetHeight(), c.mEm);
        EXPECT_EQ(first.GetAscentPadding(), 0);
        EXPECT_EQ(first.GetLineSpacingOffset(), 0);
    }
    // A 120-dpi screen would give 17 for 10 points; half rounds away from zero.
    EXPECT_EQ(SysFont::EmHeightForPoints(10, 120), 17);
    // -10 points give -13.33, which rounds to -13. The line after it is the one that lands on an
    // exact half: 3 * 12 / 72 is 0.5 and becomes 1.
    EXPECT_EQ(SysFont::EmHeightForPoints(-10, 96), -13);
    EXPECT_EQ(SysFont::EmHeightForPoints(3, 12), 1); // 36 / 72
}

TEST(SysFont, Measuring)
{
    SysFont font("Arial", 12, false, false, false);
    EXPECT_EQ(font.StringWidth(""), 0);
    EXPECT_EQ(font.StringWidthW(L""), 0);
    // '&' is an ordinary character, and the sum has no kerning.
    int a = font.StringWidth("a");
    int amp = font.StringWidth("&");
    // A positive width is checked first; otherwise the sum below would also hold if '&' were
    // swallowed as a shortcut mark and measured 0.
    EXPECT_GT(amp, 0);
    EXPECT_EQ(font.StringWidth("a&a"), a + amp + a);
    // A and V are a pair that kerning usually pulls together, so a kerned measure would come out
    // smaller than the sum.
    EXPECT_EQ(font.StringWidth("AV"), font.StringWidth("A") + font.StringWidth("V"));
    EXPECT_EQ(font.CharWidth('&'), amp);
    // A byte the face has no glyph for measures 0.
    EXPECT_EQ(font.StringWidth("\x01"), 0);
    // The literal is split in two because a hex escape takes every hex digit that follows: written
    // in one piece, "\x01a" would be a single character.
    EXPECT_EQ(font.StringWidth("a\x01"
                               "a"),
              2 * a);
    // Latin-1 bytes and wide text of the same letters measure alike.
    EXPECT_EQ(font.StringWidth("Caf\xE9 \xDF\xFF"), font.StringWidthW(L"Caf\u00E9 \u00DF\u00FF"));
    // Shows that the accented letter has a glyph. Without this the comparison above could hold
    // with both sides measuring it as 0.
    EXPECT_GT(font.StringWidthW(L"\u00E9"), 0);
    // Shadow and simulated bold do not change the measure.
    int plain = font.StringWidth("Cake");
    // The flags are set after the plain width was taken, on the same font object, so a difference
    // could come from nothing but the flags.
    font.mDrawShadow = true;
    font.mSimulateBold = true;
    EXPECT_EQ(font.StringWidth("Cake"), plain);
}

TEST(SysFont, NothingToDraw)
{
    SysFont font("Arial", 12, false, false, false);
    CaptureImage target;
    Graphics g(&target);
    // The empty clip rectangle is not what stops the drawing: NarrowAndWideDrawAlike passes one as
    // well and gets its image.
    font.DrawString(&g, 0, 20, "", Color(255, 255, 255), Rect());
    font.DrawStringW(&g, 0, 20, L"", Color(255, 255, 255), Rect());
    // This string has a length but no glyphs, so it measures 0, and no image of width 0 may reach
    // the destination.
    font.DrawString(&g, 0, 20, "\x01\x02", Color(255, 255, 255), Rect());
    EXPECT_TRUE(target.mDrawn.empty());
    // The shared empty destination is never drawn on.
    Graphics empty(nullptr);
    // There is nothing to compare afterwards; the call just has to return without failing.
    font.DrawString(&empty, 0, 20, "Cake", Color(255, 255, 255), Rect());
}

TEST(SysFont, ColourAndCoverage)
{
    SysFont font("Arial Unicode MS", 14, false, false, false);
    // The low alpha of 10 is deliberate. If it scaled the coverage, no pixel could reach 255 and
    // the count of full pixels would stay 0.
    const Color color(200, 100, 50, 10);
    CaptureImage::Drawn drawn = DrawOnce(font, "Hill", color, 10, 50);
    // The image is the measured line, placed with its top at y - ascent.
    EXPECT_EQ(drawn.mWidth, font.StringWidth("Hill"));
    EXPECT_EQ(drawn.mHeight, font.GetHeight());
    EXPECT_EQ(drawn.mX, 10);
    // DrawOnce passes y = 50 as the baseline, so the top edge lies one ascent above it.
    EXPECT_EQ(drawn.mY, 50 - font.GetAscent());
    int full = 0;
    int partial = 0;
    for (uint32_t pixel : drawn.mPixels) {
        if (Alpha(pixel) == 0) {
            // Pixels without ink must be zero words: the text colour may not be left behind under
            // alpha 0.
            EXPECT_EQ(pixel, 0u);
            continue;
        }
        // Every inked pixel keeps the text colour (its alpha is not used).
        EXPECT_EQ(pixel & 0xFFFFFF, 0xC86432u);
        (Alpha(pixel) == 255 ? full : partial)++;
    }
    // The loop would also pass on a blank image. The two counts make sure that there was ink to
    // check.
    EXPECT_GT(full, 10) << "the stems are fully covered";
    EXPECT_GT(partial, 0) << "the edges are antialiased";
}

TEST(SysFont, NarrowAndWideDrawAlike)
{
    SysFont font("Arial", 10, false, false, false);
    CaptureImage::Drawn narrow = DrawOnce(font, "Cr\xE8me \xE0 l'\xE9t\xE9", Color(0, 0, 255));
    CaptureImage target;
    Graphics g(&target);
    // The position is the one DrawOnce uses by default, so mY can be compared. The clip differs,
    // an empty rectangle here and 400 x 200 there, and must make no difference to the image.
    font.DrawStringW(&g, 10, 50, L"Cr\u00E8me \u00E0 l'\u00E9t\u00E9", Color(0, 0, 255), Rect());
    ASSERT_EQ(target.mDrawn.size(), 1u);
    EXPECT_EQ(target.mDrawn[0].mPixels, narrow.mPixels);
    EXPECT_EQ(target.mDrawn[0].mY, narrow.mY);
}

TEST(SysFont, ShadowBoldAndDuplicate)
{
    // Two separate stems with a gap give clear solid areas and vertical edges, which both the
    // shadow and the bold checks rely on.
    SysFont font("Tahoma", 14, false, false, false);
    const Color white(255, 255, 255);
    CaptureImage::Drawn plain = DrawOnce(font, "I I", white);

    font.mDrawShadow = true;
    CaptureImage::Drawn shadowed = DrawOnce(font, "I I", white);
    ASSERT_EQ(shadowed.mPixels.size(), plain.mPixels.size());
    int shadowPixels = 0;
    // Both loops stop one short of the edge because each step also reads the neighbour at (x + 1,
    // y + 1).
    for (int y = 0; y + 1 < plain.mHeight; ++y) {
        for (int x = 0; x + 1 < plain.mWidth; ++x) {
            // Where the text is solid and not solid one pixel down and right, the solid
            // shadow shows there under the white text's coverage.
            int below = Alpha(plain.At(x + 1, y + 1));
            if (Alpha(plain.At(x, y)) == 255 && below < 255) {
                // White at coverage `below` over opaque black gives that same value in each
                // channel and full alpha. A coverage of 100 (0x64) must read 0xFF646464;
                // multiplying by 0x010101 copies the byte into the three channels.
                EXPECT_EQ(shadowed.At(x + 1, y + 1), 0xFF000000u | (below * 0x010101u))
                    << x << "," << y;
                ++shadowPixels;
            }
            // The text pass lies over the shadow unchanged where it is solid.
            if (Alpha(plain.At(x, y)) == 255) {
                EXPECT_EQ(shadowed.At(x, y), plain.At(x, y));
            }
        }
    }
    // Fails if the condition above was hardly ever met, in which case the loop would have proved
    // little.
    EXPECT_GT(shadowPixels, 5);

    // A duplicate starts without shadow or bold and draws like the plain font.
    std::unique_ptr<Font> copy(font.Duplicate());
    auto* sysCopy = dynamic_cast<SysFont*>(copy.get());
    ASSERT_NE(sysCopy, nullptr);
    EXPECT_FALSE(sysCopy->mDrawShadow);
    EXPECT_EQ(copy->GetAscent(), font.GetAscent());
    EXPECT_EQ(DrawOnce(*sysCopy, "I I", white).mPixels, plain.mPixels);

    // Simulated bold makes each stem one pixel wider.
    font.mDrawShadow = false;
    font.mSimulateBold = true;
    CaptureImage::Drawn bold = DrawOnce(font, "I I", white);
    // Row GetAscent() of the image is the baseline, so this row lies two pixels above it and
    // crosses both stems near their foot.
    int row = font.GetAscent() - 2;
    // Counts every column with some ink, faint edges included. Widening a stem by one pixel
    // therefore adds one column whatever its edges look like.
    auto inkColumns = [row](const CaptureImage::Drawn& d) {
        int count = 0;
        for (int x = 0; x < d.mWidth; ++x)
            count += Alpha(d.At(x, row)) > 0 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(inkColumns(bold), inkColumns(plain) + 2) << "two stems";
    // The measure ignores simulated bold, so the wider stems have to fit into the same image.
    EXPECT_EQ(bold.mWidth, plain.mWidth);
}

TEST(SysFont, UnderlineInsideTheLine)
{
    SysFont plain("Arial", 12, false, false, false);
    SysFont underlined("Arial", 12, false, false, true);
    CaptureImage::Drawn a = DrawOnce(plain, "a  a", Color(0, 0, 0));
    CaptureImage::Drawn b = DrawOnce(underlined, "a  a", Color(0, 0, 0));
    // The two spaces leave the middle column free of letters. Ink found there in the second image
    // can come from the underline alone.
    int middle = a.mWidth / 2;
    int inkRows = 0;
    for (int y = 0; y < b.mHeight; ++y) {
        EXPECT_EQ(Alpha(a.At(middle, y)), 0);
        // Every row looked at belongs to an image as high as the line, so one solid row is enough
        // to show that the underline was not cut off below it.
        inkRows += Alpha(b.At(middle, y)) == 255 ? 1 : 0;
    }
    EXPECT_GE(inkRows, 1);
}

TEST(SysFontThreads, ConcurrentDrawingMatchesSequential)
{
    SysFont font("Arial Unicode MS", 12, false, false, false);
    font.mDrawShadow = true;
    const char* texts[2] = {"Strawberry cake", "Lemon tart \xE9"};
    // The expected pixels are made before any thread starts. Both come from the shared font,
    // although the second worker draws with its own Arial font; this works because both faces
    // resolve alike here, as the metrics test shows.
    std::vector<uint32_t> expected[2];
    for (int i = 0; i < 2; ++i)
        expected[i] = DrawOnce(font, texts[i], Color(255, 200, 0)).mPixels;

    std::vector<uint32_t> got[2];
    std::thread workers[2];
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value because the loop changes it while the thread runs. Each worker
        // writes to its own element of `got`, so the results need no lock.
        workers[i] = std::thread([&, i] {
            // Worker 0 draws with the outer font and worker 1 builds its own, so no font object is
            // used by two threads at once. What they may share lies behind the fonts. Building it
            // inside the thread also lets construction overlap with drawing.
            std::unique_ptr<SysFont> own(i == 0 ? nullptr
                                                : new SysFont("Arial", 12, false, false, false));
            SysFont& f = own ? *own : font;
            if (own)
                own->mDrawShadow = true;
            // Repeating makes it likelier that the threads overlap. The pixels of the last round
            // are the ones compared, while the image count is checked in every round.
            for (int round = 0; round < 20; ++round)
                got[i] = DrawOnce(f, texts[i], Color(255, 200, 0)).mPixels;
        });
    }
    // `got` may be read only after both threads have ended.
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(got[0], expected[0]);
    EXPECT_EQ(got[1], expected[1]);
}

} // namespace

namespace {

TEST(SysFont, MissingFaceIsLoggedAndInert)
{
    std::vector<std::string> lines;
    // The sink has to be in place before the font is built, since the constructor is what logs.
    Platform::SetLogSink([&lines](const std::string& text) { lines.push_back(text); });
    Kite::SysFont font("DejaVu No Such Face", 12, false, false, false);
    // The sink holds a reference to the local vector, so it is removed before any assertion can
    // leave the function.
    Platform::SetLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DejaVu No Such Face"), std::string::npos);
    // Without a face every character measures 0, and drawing then ends without an image, just as
    // for text that has no glyphs.
    EXPECT_EQ(font.StringWidth("Cake"), 0);
    CaptureImage target;
    Kite::Graphics g(&target);
    font.DrawString(&g, 0, 20, "Cake", Kite::Color(0, 0, 0), Kite::Rect());
    EXPECT_TRUE(target.mDrawn.empty());
}

} // namespace

namespace {

using namespace Kite;

// The pixels of `image` from (x, y) on, w x h.
std::vector<uint32_t> Window(MemoryImage& image, int x, int y, int w, int h)
{
    // There is no bounds check. A window that passes the right edge would pick up pixels from the
    // start of the next row.
    std::vector<uint32_t> pixels;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            pixels.push_back(image.GetBits()[static_cast<size_t>(row) * image.mWidth + column]);
    return pixels;
}

void Fill(MemoryImage& image, int width, int height)
{
    // The vector ends with this function, so the image must hold its own copy once SetBits
    // returns. The fill is opaque, so untouched pixels can be recognised exactly.
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF102030u);
    image.SetBits(pixels.data(), width, height, true);
}

TEST(SysFont, OnADisplayImageTextSitsOnePixelLowerInsideTheClipArgument)
{
    SysFont font("Arial", 12, false, false, false);
    font.mDrawShadow = true;
    const int width = font.StringWidth("Cake");
    MemoryImage memory(nullptr);
    Fill(memory, 80, 40);
    Graphics onMemory(&memory);
    // Moves the text origin from (10, 20) to (12, 23). The window coordinates below include this
    // shift.
    onMemory.Translate(2, 3);
    font.DrawString(&onMemory, 10, 20, "Cake", Color(250, 200, 20), Rect(0, 0, 80, 40));

    TestSupport::DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    // Kept in memory, so that the pixels can be compared.
    DDImage display(&app.DD());
    display.mDrawToBits = true;
    Fill(display, 80, 40);
    Graphics onDisplay(&display);
    onDisplay.Translate(2, 3);
    font.DrawString(&onDisplay, 10, 20, "Cake", Color(250, 200, 20), Rect(0, 0, 80, 40));
    // The top of the line on the memory image: translated baseline less ascent. The display image
    // is expected to start at top + 1.
    const int top = 3 + 20 - font.GetAscent();
    EXPECT_EQ(Window(display, 12, top + 1, width, font.GetHeight()),
              Window(memory, 12, top, width, font.GetHeight()));
    // The row where the memory image begins its text must still be pure background, which shows
    // that the text moved down and was not drawn twice.
    EXPECT_EQ(Window(display, 0, top, 80, 1), std::vector<uint32_t>(80, 0xFF102030u));

    // The clip argument cuts the text; the context's clip does not.
    DDImage clipped(&app.DD());
    clipped.mDrawToBits = true;
    Fill(clipped, 80, 40);
    Graphics onClipped(&clipped);
    onClipped.Translate(2, 3);
    // If this 1 x 1 clip were honoured, no text would appear at all.
    onClipped.SetClipRect(0, 0, 1, 1);
    // The text starts at x = 12, so a clip from 14 removes its first two columns. The clip is in
    // image coordinates: moved by the translation of 2 it would begin at 16, and columns 14 and 15
    // would be lost as well.
    font.DrawString(&onClipped, 10, 20, "Cake", Color(250, 200, 20), Rect(14, 0, 80, 40));
    EXPECT_EQ(Window(clipped, 0, 0, 14, 40), std::vector<uint32_t>(14 * 40, 0xFF102030u));
    // Two columns less than the full width, because the comparison starts 14 - 12 = 2 columns into
    // the text.
    EXPECT_EQ(Window(clipped, 14, top + 1, width - 2, font.GetHeight()),
              Window(memory, 14, top, width - 2, font.GetHeight()));
}

} // namespace
