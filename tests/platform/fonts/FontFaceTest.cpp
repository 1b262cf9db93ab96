#include "platform/fonts/FontFace.h"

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
        ASSERT_GE(file.size(), std::string(c.mFile).size());
        EXPECT_EQ(file.substr(file.size() - std::string(c.mFile).size()), c.mFile);
    }
}

TEST(FontFace, GlyphQueries)
{
    FontFace face("Arial", 400, false, 19);
    Platform::FontMetrics metrics = face.GetMetrics();
    EXPECT_GT(metrics.mAscent, metrics.mDescent);
    EXPECT_GT(metrics.mDescent, 0);
    EXPECT_GE(metrics.mUnderlineThickness, 1);
    EXPECT_GE(metrics.mUnderlinePosition, 1);
    EXPECT_TRUE(face.HasGlyph(0xE9));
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
    std::vector<uint8_t> buffer(static_cast<size_t>(width) * (height + 2), 0x55);
    std::fill(buffer.begin() + width, buffer.end() - width, 0);
    const std::vector<uint32_t> text = {'W', 'j', 'g', 'W'};
    face.RenderLine(text.data(), text.size(), buffer.data() + width, width, height, width, -3, 6);
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(buffer[x], 0x55);
        EXPECT_EQ(buffer[buffer.size() - width + x], 0x55);
    }
    int ink = 0;
    for (size_t i = width; i < buffer.size() - width; ++i)
        ink += buffer[i] > 0 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

} // namespace
