/*
 * Builds image fonts from short descriptor texts and checks how they measure, choose and order
 * layers, rescale, copy and fail. Most drawing goes to a BlitLog, so the tests compare positions,
 * source rectangles, tints and order instead of pixels. Expected numbers follow from the small
 * descriptor: A, V and B advance 5, 5 and 7 and have glyphs 4, 4 and 6 wide at x = 0, 4 and 8 of
 * the strip. Changing the point size, scale or tags leaves the active layers stale until Prepare
 * or a measuring or drawing call chooses them again, and several tests depend on that order.
 */
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/framework/graphics/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;
using FontTest::BlitLog;

// An image font made from a descriptor text over the white test strip.
struct FontFixture
{
    explicit FontFixture(const std::string& text)
    {
        mFont = std::make_unique<ImageFont>(&mApp, FontTest::WriteSmallFont(mFolder, text));
    }

    // Draws and returns the blits, in the order the destination received them.
    std::vector<BlitLog::Blit> Draw(const std::string& text, const Color& color, int x = 100,
                                    int y = 50, int* width = nullptr)
    {
        // The log is widened before the Graphics is built on it, so that long text still falls
        // inside the destination. The returned blits hold plain pointers to their source images,
        // which may be followed only while the font lives.
        BlitLog log;
        log.mWidth = 1 << 20;
        Graphics g(&log);
        mFont->DrawStringAndMeasure(&g, x, y, text, color, Rect(), nullptr, width);
        return log.mBlits;
    }

    // The order of these members matters: the font is destroyed first, while the application it
    // was given still exists.
    FontTest::PopupApplication mApp;
    TestSupport::TempFolder mFolder;
    std::unique_ptr<ImageFont> mFont;
};

const Color kWhite(255, 255, 255, 255);

// The pairs AV and VA get different kerning, -2 and -1, so a lookup with the characters swapped
// gives a wrong number.
TEST(ImageFont, MeasuresAndDrawsWithTheSameKerning)
{
    FontFixture f(FontTest::SmallDescriptor("LayerSetKerningPairs Main ('AV', 'VA') (-2, -1);"));
    ImageFont& font = *f.mFont;
    EXPECT_EQ(font.GetAscent(), 8);
    EXPECT_EQ(font.GetHeight(), 10);
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_EQ(font.GetDefaultPointSize(), 10);
    EXPECT_EQ(font.CharWidth('A'), 5);
    // The second argument is the character before: V after A is 5 - 2 = 3.
    EXPECT_EQ(font.KernedCharWidth('V', 'A'), 3);
    EXPECT_EQ(font.StringWidth(""), 0);
    // The first A has nothing before it and counts 5, V after A counts 3 and A after V counts 5 -
    // 1 = 4.
    EXPECT_EQ(font.StringWidth("AVA"), 5 + 3 + 4);

    // The -1 would remain if the call did not write the width.
    int width = -1;
    const std::vector<BlitLog::Blit> blits = f.Draw("AVA", kWhite, 100, 50, &width);
    EXPECT_EQ(width, font.StringWidth("AVA"));
    ASSERT_EQ(blits.size(), 3u);
    // The pen moves by the advance plus the kerning toward the next character; the top of a
    // glyph is the baseline less the ascent.
    EXPECT_EQ(blits[0].mX, 100);
    // 100 + 5 - 2 for V, then 103 + 5 - 1 for the second A.
    EXPECT_EQ(blits[1].mX, 103);
    EXPECT_EQ(blits[2].mX, 107);
    EXPECT_EQ(blits[0].mY, 42);
    EXPECT_EQ(blits[1].mSourceRect, Rect(4, 0, 4, 10));

    // Empty text draws nothing, yet the width is still written.
    width = -1;
    EXPECT_TRUE(f.Draw("", kWhite, 0, 0, &width).empty());
    EXPECT_EQ(width, 0);
}

// The context starts with a colour, mode and colorize flag chosen by the test, and the same values
// are expected after the call.
TEST(ImageFont, DrawingRestoresTheContextAndHonoursTheLayerMode)
{
    // Glow is a copy of Main with base order 1, so a single A gives two blits, Main's first.
    FontFixture f(FontTest::SmallDescriptor(
        "CreateLayerFrom Glow Main; LayerSetDrawMode Glow 1; LayerSetBaseOrder Glow 1;"));
    BlitLog log;
    Graphics g(&log);
    g.SetColor(Color(1, 2, 3, 4));
    g.SetDrawMode(0);
    g.SetColorizeImages(false);
    f.mFont->DrawString(&g, 10, 20, "A", Color(10, 20, 30, 255), Rect());
    ASSERT_EQ(log.mBlits.size(), 2u);
    EXPECT_EQ(log.mBlits[0].mDrawMode, 0); // no mode of its own: the context's
    EXPECT_EQ(log.mBlits[1].mDrawMode, 1);
    EXPECT_EQ(log.mBlits[0].mTint, Color(10, 20, 30, 255)); // colorized with the text colour
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());
}

// A glyph's order is the layer's base order plus the character's. The shadow's are -13, -10 and -8
// for V, A and B and the face's -3, 0 and 2, so even the last shadow glyph comes before the first
// face glyph. A base order of -5 would let them mix.
TEST(ImageFont, ShadowGlyphsAllDrawBeforeFaceGlyphs)
{
    FontFixture f(FontTest::SmallDescriptor("LayerSetCharOrders Main ('A', 'V', 'B') (0, -3, 2);"
                                            "CreateLayerFrom Shadow Main;"
                                            "LayerSetColorMult Shadow (0, 0, 0, 1);"
                                            "LayerSetOffset Shadow (1, 1);"
                                            "LayerSetBaseOrder Shadow -10;"));
    const std::vector<BlitLog::Blit> blits = f.Draw("AVB", Color(200, 100, 50, 255));
    ASSERT_EQ(blits.size(), 6u);
    // The multiplier (0, 0, 0, 1) blackens the text colour and keeps its alpha, which tells the
    // two layers apart here.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blits[i].mTint, Color(0, 0, 0, 255)) << "a shadow glyph";
        EXPECT_EQ(blits[i + 3].mTint, Color(200, 100, 50, 255)) << "a face glyph";
    }
    // Within the shadow and the face, the character orders rule: V (-3), A (0), B (2).
    EXPECT_EQ(blits[3].mSourceRect.mX, 4);
    EXPECT_EQ(blits[4].mSourceRect.mX, 0);
    EXPECT_EQ(blits[5].mSourceRect.mX, 8);
    // Index 1 is the shadow's A and index 4 the face's A, so their distance is the layer offset.
    EXPECT_EQ(blits[1].mX, blits[4].mX + 1);
    EXPECT_EQ(blits[1].mY, blits[4].mY + 1);
}

TEST(ImageFont, OrdersBeyondTheBucketsAreClamped)
{
    // A's order + 128 is below 0 and B's above 255: both land in the end buckets, where the
    // queueing order holds, character by character and layer by layer.
    FontFixture f(FontTest::SmallDescriptor(
        "LayerSetCharOrders Main ('A', 'V', 'B') (-500, -128, 900);"
        "CreateLayerFrom Second Main; LayerSetColorMult Second 0xFF00FF00;"));
    const std::vector<BlitLog::Blit> blits = f.Draw("BVAB", kWhite);
    ASSERT_EQ(blits.size(), 8u);
    // Names a blit by its glyph and layer: source x 0, 4 or 8 divided by 4 picks the letter from
    // "AVB", and no red means the green layer Second.
    auto describe = [](const BlitLog::Blit& b) {
        return std::string(1, "AVB"[b.mSourceRect.mX / 4]) + (b.mTint.mRed == 0 ? "2" : "1");
    };
    std::vector<std::string> order;
    for (const BlitLog::Blit& b : blits)
        order.push_back(describe(b));
    // V's order is -128 + 128 = 0, so it shares the first bucket with the clamped A and goes
    // before it, as in the text. Both B's share the last bucket, and the first B draws both its
    // layers before the second B draws its own.
    EXPECT_EQ(order, (std::vector<std::string>{"V1", "V2", "A1", "A2", "B1", "B2", "B1", "B2"}));
}

// The limit counts blits and not characters: 1365 characters of three layers use 4095, which
// leaves one for the next.
TEST(ImageFont, AtMost4096BlitsPerCall)
{
    FontFixture f(
        FontTest::SmallDescriptor("CreateLayerFrom Second Main; CreateLayerFrom Third Main;"));
    // Three layers a character: the 1366th character gets one blit, the rest none.
    const std::string text(1400, 'A');
    std::list<Rect> areas;
    int width = 0;
    BlitLog log;
    // The drawn text reaches x = 6830, past the 4000 pixels a BlitLog starts with.
    log.mWidth = 1 << 20;
    Graphics g(&log);
    f.mFont->DrawStringAndMeasure(&g, 0, 10, text, kWhite, Rect(), &areas, &width);
    EXPECT_EQ(areas.size(), 4096u);
    EXPECT_EQ(log.mBlits.size(), 4096u);
    // The character that meets the limit still counts in full, and those after it do not.
    // StringWidth has no such limit and measures the whole text.
    EXPECT_EQ(width, 1366 * 5);
    EXPECT_EQ(f.mFont->StringWidth(text), 1400 * 5);
    // The last area is the 1366th A: 1365 advances of 5 to the right, its top at 10 - 8 = 2.
    EXPECT_EQ(areas.back(), Rect(1365 * 5, 2, 4, 10));
    // The next call starts with an empty queue.
    EXPECT_EQ(f.Draw("AV", kWhite).size(), 6u);
}

// Covers sums and products that leave 0 to 255 on either side; these must stop at the limit and
// not wrap.
TEST(ImageFont, LayerColoursAreLimitedToTheChannelRange)
{
    struct Case
    {
        const char* mCommands;
        Color mText;
        Color mExpected;
    };
    // An added part is a fraction of 255: 0.4 adds 102, so 200 becomes 302 and stops at 255.
    // Multiplying 100 by 0.5 gives 49 and not 50, as 100 * 127 / 255 does when rounded down. In
    // the last case the product of factor and channel is too large for 32 bits if the factor is
    // first brought to the same 255 scale.
    const Case cases[] = {
        {"LayerSetColorAdd Main (0.4, 0, 0, 0);", Color(200, 100, 50, 255),
         Color(255, 100, 50, 255)},
        {"LayerSetColorAdd Main (-1, 0, -0.5, 0);", Color(200, 100, 50, 255),
         Color(0, 100, 0, 255)},
        {"LayerSetColorMult Main (2, 0.5, 1, 1);", Color(200, 100, 50, 128),
         Color(255, 49, 50, 128)},
        {"LayerSetColorMult Main (8000000, -8000000, 1, 1);", Color(255, 255, 1, 255),
         Color(255, 0, 1, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCommands);
        FontFixture f(FontTest::SmallDescriptor(c.mCommands));
        const std::vector<BlitLog::Blit> blits = f.Draw("A", c.mText);
        ASSERT_EQ(blits.size(), 1u);
        EXPECT_EQ(blits[0].mTint, c.mExpected);
    }
}

// Main has point size 0, so its widths do not scale with the font's size. Each copy gets its own
// width for A, and since CharWidth gives the widest active layer, the result shows which layers
// were chosen.
TEST(ImageFont, PointRangesAndTagsChooseTheLayers)
{
    FontFixture f(FontTest::SmallDescriptor(
        "LayerSetPointSize Main 0;"
        "CreateLayerFrom Open Main; LayerPointRange Open 10 -1; LayerSetCharWidths Open ('A') (6);"
        "CreateLayerFrom Closed Main; LayerPointRange Closed 10 12;"
        "LayerSetCharWidths Closed ('A') (7);"
        "CreateLayerFrom Bold Main; LayerRequireTags Bold ('BOLD');"
        "LayerSetCharWidths Bold ('A') (8);"
        "LayerExcludeTags Main ('Small');"));
    ImageFont& font = *f.mFont;
    struct Case
    {
        int mPoints;
        int mWidth; // the widest active layer
    };
    // Both ends of a range are included and -1 means no upper end: at 12 points Closed still gives
    // 7, at 13 only Open's 6 and Main's 5 remain.
    for (Case c : {Case{9, 5}, Case{10, 7}, Case{12, 7}, Case{13, 6}, Case{40, 6}}) {
        SCOPED_TRACE(c.mPoints);
        // No Prepare is needed here, because CharWidth chooses the layers again itself.
        font.SetPointSize(c.mPoints);
        EXPECT_EQ(font.CharWidth('A'), c.mWidth);
    }
    font.SetPointSize(13);
    // Tags ignore case, so the second call adds nothing.
    font.AddTag("bold");
    font.AddTag("BOLD");
    EXPECT_EQ(font.mTagVector.size(), 1u);
    EXPECT_TRUE(font.HasTag("Bold"));
    EXPECT_EQ(font.CharWidth('A'), 8);
    font.RemoveTag("bold");
    EXPECT_FALSE(font.HasTag("BOLD"));
    EXPECT_EQ(font.CharWidth('A'), 6);
    font.RemoveTag("bold"); // absent: nothing happens
    font.AddTag("small");
    // At 9 points Open and Closed are out of range, Bold lacks its tag and the new tag excludes
    // Main.
    font.SetPointSize(9);
    EXPECT_EQ(font.CharWidth('A'), 0) << "no layer left";
}

// Main is drawn at 20 points and the font starts at 10, so the scale is one half. Rectangles,
// offset, ascent and advances shrink with it, and fractions are cut off: an advance of 5 becomes 2
// and one of 7 becomes 3.
TEST(ImageFont, ALayerDrawnAtHalfItsSizeHasHalfSizeRectangles)
{
    FontFixture f(
        FontTest::SmallDescriptor("LayerSetPointSize Main 20; LayerSetOffset Main (2, 0);"));
    // The default point size is 10: the layer is rescaled from the start.
    ImageFont& font = *f.mFont;
    EXPECT_EQ(font.GetAscent(), 4);
    font.SetPointSize(20);
    EXPECT_EQ(font.GetAscent(), 4); // the metrics follow when the layers are chosen again
    font.Prepare();
    EXPECT_EQ(font.GetAscent(), 8);
    // At its drawn size the layer uses the strip itself and owns no picture.
    EXPECT_FALSE(font.mActiveLayerList.front().mOwnsImage);
    font.SetPointSize(10);
    font.Prepare();
    EXPECT_EQ(font.GetAscent(), 4);
    EXPECT_EQ(font.GetHeight(), 5);
    ASSERT_EQ(font.mActiveLayerList.size(), 1u);
    const ActiveFontLayer& layer = font.mActiveLayerList.front();
    EXPECT_TRUE(layer.mOwnsImage);
    EXPECT_EQ(layer.mScaledCharImageRects[FontTest::Code('A')], Rect(0, 0, 2, 5));
    // Side by side in the order of the character codes.
    EXPECT_EQ(layer.mScaledCharImageRects[FontTest::Code('B')], Rect(2, 0, 3, 5));
    // The widths 2, 3 and 2 of A, B and V are packed without gaps, so V starts at 5 and the
    // picture is 7 wide.
    EXPECT_EQ(layer.mScaledCharImageRects[FontTest::Code('V')], Rect(5, 0, 2, 5));
    EXPECT_EQ(layer.mScaledImage->mWidth, 7);
    EXPECT_EQ(layer.mScaledImage->mHeight, 5);
    EXPECT_TRUE(static_cast<MemoryImage*>(layer.mScaledImage)->IsPalettized());

    int width = 0;
    const std::vector<BlitLog::Blit> blits = f.Draw("AB", kWhite, 100, 50, &width);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].mSource, layer.mScaledImage);
    // The offset of 2 is halved as well, giving 100 + 1, and the top is 50 less the halved ascent
    // of 4.
    EXPECT_EQ(blits[0].mX, 101);
    EXPECT_EQ(blits[0].mY, 46);
    EXPECT_EQ(blits[1].mSourceRect, Rect(2, 0, 3, 5));
    EXPECT_EQ(width, 2 + 3);
    EXPECT_EQ(font.StringWidth("AB"), width);

    // Scaling the whole font by two brings back the drawn size.
    font.SetScale(2.0);
    // Half size times two is full size, so B is back at 7.
    EXPECT_EQ(font.CharWidth('B'), 7);
}

// A stored width of 0 means that drawing uses the glyph rectangle instead, which is 6 wide for B.
TEST(ImageFont, AZeroWidthAdvancesByTheGlyphRectangle)
{
    FontFixture f(FontTest::SmallDescriptor("LayerSetCharWidths Main ('B') (0);"));
    int width = 0;
    f.Draw("B", kWhite, 0, 10, &width);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(f.mFont->CharWidth('B'), 6); // a layer with a point size falls back, too

    // The same width on a layer without a point size, where drawing and measuring give different
    // results.
    FontFixture plain(FontTest::SmallDescriptor("LayerSetPointSize Main 0;"
                                                "LayerSetCharWidths Main ('B') (0);"));
    plain.Draw("B", kWhite, 0, 10, &width);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(plain.mFont->CharWidth('B'), 0); // measuring without a point size does not
}

// A command that names an unknown layer fails the whole descriptor, including the valid lines
// before it. The font object can still be called and acts as one without layers.
TEST(ImageFont, AFailedDescriptorMeasuresNothingAndDrawsNothing)
{
    FontFixture f(FontTest::SmallDescriptor("LayerSetAscent Nobody 3;"));
    EXPECT_FALSE(f.mFont->mFontData->mInitialized);
    EXPECT_EQ(f.mApp.Popups().size(), 2u);
    EXPECT_EQ(f.mFont->StringWidth("AVB"), 0);
    EXPECT_EQ(f.mFont->GetHeight(), 0);
    int width = -1;
    EXPECT_TRUE(f.Draw("AVB", kWhite, 0, 10, &width).empty());
    EXPECT_EQ(width, 0);

    TestSupport::TempFolder folder;
    // A file that does not exist ends in the same state.
    ImageFont missing(&f.mApp, folder.File("absent.txt"));
    EXPECT_EQ(missing.StringWidth("A"), 0);
}

// Checks what copies share and what they own: the parsed data is shared and counted, while a
// rescaled picture belongs to one font.
TEST(ImageFont, CopiesShareTheDataAndOutliveTheOriginal)
{
    FontFixture f(
        FontTest::SmallDescriptor("LayerSetPointSize Main 20; Define Greeting (1, 'a');"));
    f.mFont->SetPointSize(10);
    f.mFont->AddTag("x");
    f.mFont->Prepare();
    // A define is found whatever the case of its name, and a list comes back as text without the
    // quotes.
    EXPECT_EQ(f.mFont->GetDefine("greeting"), "(1, a)");
    EXPECT_EQ(f.mFont->GetDefine("nothing"), "");
    const std::vector<BlitLog::Blit> before = f.Draw("AVB", kWhite);

    std::unique_ptr<Font> copy(f.mFont->Duplicate());
    auto* imageCopy = static_cast<ImageFont*>(copy.get());
    EXPECT_EQ(imageCopy->mFontData, f.mFont->mFontData);
    EXPECT_EQ(f.mFont->mFontData->mRefCount, 2);
    EXPECT_TRUE(imageCopy->HasTag("X"));
    ASSERT_EQ(imageCopy->mActiveLayerList.size(), 1u);
    // Had the two fonts shared the picture, it would be gone once the original is reset below.
    EXPECT_NE(imageCopy->mActiveLayerList.front().mScaledImage,
              f.mFont->mActiveLayerList.front().mScaledImage);
    // A copy of a font whose layers are stale starts without layers and chooses them later.
    f.mFont->SetScale(1.0);
    ImageFont stale(*f.mFont);
    // Setting the scale to 1.0 was enough to make the original's layers stale, so there was
    // nothing current to copy.
    EXPECT_TRUE(stale.mActiveLayerList.empty());
    EXPECT_EQ(stale.StringWidth("AVB"), f.mFont->StringWidth("AVB"));

    f.mFont.reset();
    // The count rose to three with the second copy and falls by one with the original.
    EXPECT_EQ(imageCopy->mFontData->mRefCount, 2);
    BlitLog log;
    Graphics g(&log);
    copy->DrawString(&g, 100, 50, "AVB", kWhite, Rect());
    ASSERT_EQ(log.mBlits.size(), before.size());
    // The sources recorded earlier belonged to the destroyed font, so the pointers are compared
    // with the copy's picture and not with the old ones.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(log.mBlits[i].mX, before[i].mX);
        EXPECT_EQ(log.mBlits[i].mSourceRect, before[i].mSourceRect);
        EXPECT_EQ(log.mBlits[i].mSource, imageCopy->mActiveLayerList.front().mScaledImage);
    }
}

// The first line of the widths file gives the space width 3 and the ascent 8, and pairs of
// character and width follow. Glyphs lie side by side in that order, so a takes x 0 to 3 and b
// starts at 4, and 4 + 6 fills the strip's 10 pixels.
TEST(ImageFont, LegacyStripDrawsCapitalsThroughTheCharacterMap)
{
    TestSupport::TempFolder folder;
    FontTest::WriteText(folder.File("widths.txt"), "3 8\na 4 b 6\n");
    MemoryImage strip(nullptr);
    strip.Create(10, 9);
    ImageFont font(&strip, folder.File("widths.txt"));
    EXPECT_EQ(font.GetPointSize(), 0);
    EXPECT_EQ(font.GetAscent(), 8);
    EXPECT_EQ(font.GetHeight(), 9);
    // The capital A has no entry of its own and measures as a.
    EXPECT_EQ(font.StringWidth("ab Ab"), 4 + 6 + 3 + 4 + 6);
    BlitLog log;
    Graphics g(&log);
    font.DrawString(&g, 0, 8, "B", kWhite, Rect());
    ASSERT_EQ(log.mBlits.size(), 1u);
    // The font draws straight from the caller's image, so the strip must outlive it.
    EXPECT_EQ(log.mBlits[0].mSource, &strip);
    EXPECT_EQ(log.mBlits[0].mSourceRect, Rect(4, 0, 6, 9));
}

} // namespace

namespace {

// The pictures of image fonts belong to the application: the glyph strip is its shared image
// of the file, and a copy of a rescaled layer gets its own picture from the application's
// display with the same picture.
TEST(ImageFont, PicturesComeFromTheApplication)
{
    FontTest::PopupApplication app;
    TestSupport::TempFolder folder;
    // Colour and alpha vary, so that a copy that lost either shows.
    FontTest::WriteStrip(folder.File("strip.png"), 40, 10, [](int x, int y) {
        return (static_cast<uint32_t>(40 + x * 5 + y * 3) << 24) |
               static_cast<uint32_t>(x * 6) << 16 | static_cast<uint32_t>(y * 20) << 8 | 0x80u;
    });
    FontTest::WriteText(folder.File("font.txt"),
                        FontTest::SmallDescriptor("LayerSetPointSize Main 20;"));
    ImageFont font(&app, folder.File("font.txt"));
    ASSERT_TRUE(font.mFontData->mInitialized);

    // It starts as true, so the false expected below must come from the call. The name differs in
    // case from the file the descriptor uses, yet finds the same shared image.
    bool isNew = true;
    SharedImageHandle strip = app.GetSharedImage(folder.File("STRIP.PNG"), "", &isNew);
    EXPECT_FALSE(isNew) << "the font loaded it";
    ASSERT_NE(strip.GetImage(), nullptr);
    EXPECT_EQ(strip.GetImage(), font.mFontData->mFontLayerList.front().GetImage());

    // Half the drawn size makes the layer own a rescaled picture. Prepare must come before
    // Duplicate, since a font with stale layers hands none to its copy.
    font.SetPointSize(10);
    font.Prepare();
    ASSERT_EQ(font.mActiveLayerList.size(), 1u);
    auto* scaled = dynamic_cast<MemoryImage*>(font.mActiveLayerList.front().mScaledImage);
    ASSERT_NE(scaled, nullptr);
    int newImages = 0;
    // The hook is set only around Duplicate, so it counts the pictures made for the copy: one, for
    // the single rescaled layer.
    app.Display().mOnNewImage = [&newImages] { ++newImages; };
    std::unique_ptr<Font> copy(font.Duplicate());
    app.Display().mOnNewImage = nullptr;
    EXPECT_EQ(newImages, 1);
    auto* copied = dynamic_cast<MemoryImage*>(
        static_cast<ImageFont*>(copy.get())->mActiveLayerList.front().mScaledImage);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, scaled);
    ASSERT_EQ(copied->mWidth, scaled->mWidth);
    ASSERT_EQ(copied->mHeight, scaled->mHeight);
    const uint32_t* a = scaled->GetBits();
    const uint32_t* b = copied->GetBits();
    // The copy is drawn into its new picture: alpha stays exact, a colour channel of a
    // translucent pixel may round by one level.
    for (int i = 0; i < scaled->mWidth * scaled->mHeight; ++i) {
        ASSERT_EQ(b[i] >> 24, a[i] >> 24) << "pixel " << i;
        // The shifts 0, 8 and 16 cover the colours; alpha was compared exactly above.
        for (int shift = 0; shift < 24; shift += 8)
            ASSERT_LE(std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                               static_cast<int>((b[i] >> shift) & 0xFF)),
                      1)
                << "pixel " << i;
    }
}

// Without an application a font has no pictures: naming one fails the descriptor.
TEST(ImageFont, WithoutAnApplicationThereAreNoPictures)
{
    // The strip file does exist here, so the failure comes from the null application. The cast
    // picks the constructor that takes an application, as a bare nullptr would also fit the one
    // that takes an image.
    TestSupport::TempFolder folder;
    ImageFont font(static_cast<KiteAppBase*>(nullptr),
                   FontTest::WriteSmallFont(folder, FontTest::SmallDescriptor("")));
    EXPECT_FALSE(font.mFontData->mInitialized);
}

} // namespace
