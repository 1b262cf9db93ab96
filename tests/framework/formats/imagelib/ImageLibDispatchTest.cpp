/*
 * Writes small pictures under chosen names and checks which of them ImageLib::GetImage picks and
 * how it combines them. Pixels are 32-bit values with alpha in the top byte, then red, green and
 * blue. With true as its second argument GetImage also looks for an alpha file, named with an
 * underscore before or after the base name, whose blue channel becomes the alpha. The fixture
 * gives each test its own folder and restores AlphaOnlyColor, which the tests share.
 */
#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"
#include "tools/imagefixtures/FixtureImages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ImageFixtures;

ImageLib::Image Solid(int width, int height, uint32_t color)
{
    // Widening before the multiplication keeps the pixel count from being computed in int.
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    std::fill(bits.get(), bits.get() + static_cast<size_t>(width) * height, color);
    return ImageLib::Image(width, height, std::move(bits));
}

// A GIF whose every pixel has the grey level `grey` (as its blue channel).
std::string GreyGif(int width, int height, uint8_t grey)
{
    // Every pixel uses entry 1 of the table, where 0x5A gives 0x5A5A5A; entry 0 is black.
    const std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 1);
    return SimpleGif(width, height, {0, grey * 0x010101u}, indices);
}

class ImageLibDispatch : public testing::Test
{
protected:
    void SetUp() override
    {
        // The base path has no extension, so a test adds one or leaves the choice of kind to
        // GetImage.
        std::filesystem::create_directories(mFolder.File("images"));
        mBase = mFolder.File("images/ball");
    }
    // AlphaOnlyColor outlives the fixture, so a test that changes it would otherwise affect later
    // ones.
    void TearDown() override { ImageLib::AlphaOnlyColor = 0x00FFFFFF; }

    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        // A failed ASSERT in a helper returns from the helper alone; the test is marked failed but
        // goes on.
        ASSERT_TRUE(Platform::WriteFileAtomically(mFolder.File(name), bytes));
    }
    void WritePng(const std::string& name, const ImageLib::Image& image)
    {
        ASSERT_TRUE(ImageLib::WritePNGImage(mFolder.File(name), image));
    }

    TestSupport::TempFolder mFolder;
    std::string mBase;
};

TEST_F(ImageLibDispatch, WithoutAnExtensionTheKindsAreTriedInOrder)
{
    WritePng("images/ball.png", Solid(8, 8, 0xFF0000FF));
    // Red here and blue in the PNG, so the colour tells which file was read. JPEG is lossy, hence
    // the ranges below instead of exact values.
    ASSERT_TRUE(ImageLib::WriteJPEGImage(mFolder.File("images/ball.jpg"), Solid(8, 8, 0xFFFF0000)));
    const auto image = ImageLib::GetImage(mBase, false);
    ASSERT_NE(image, nullptr);
    EXPECT_GT((image->mBits[0] >> 16) & 0xFF, 0xF0u) << "the JPEG comes before the PNG";
    EXPECT_LT(image->mBits[0] & 0xFF, 0x10u);
}

TEST_F(ImageLibDispatch, AnExtensionSelectsOneKindInAnyCase)
{
    std::filesystem::create_directories(mFolder.File("Images"));
    WritePng("Images/Ball.PNG", Solid(3, 3, 0xFF00FF00));
    // Has the same base name but another colour, so a lookup that ignored the extension could be
    // noticed.
    WriteBytes("Images/Ball.tga", TgaFile(2, 1, 1, 32, 0x28, {0xFF123456}));
    // "Images/Ball.PNG" asks the PNG reader for "Images/Ball.png"; the disk match ignores case.
    const auto image = ImageLib::GetImage(mFolder.File("Images/Ball.PNG"), false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mBits[0], 0xFF00FF00u);

    // A dot before the last separator is no extension.
    std::filesystem::create_directories(mFolder.File("data.old"));
    WriteBytes("data.old/ball.gif", GreyGif(2, 2, 9));
    EXPECT_NE(ImageLib::GetImage(mFolder.File("data.old/ball"), false), nullptr);
    // A backslash counts as a separator too, so ".old\ball" is not taken for an extension.
    EXPECT_NE(ImageLib::GetImage(mFolder.File("data.old\\ball"), false), nullptr);
}

TEST_F(ImageLibDispatch, UnknownExtensionsAndJpeg2000GiveNull)
{
    // The contents are valid PNG data, so a null result shows that the name decides and the bytes
    // are not probed.
    WritePng("images/ball.bmp", Solid(2, 2, 0xFFFFFFFF));
    WritePng("images/_ball.bmp", Solid(2, 2, 0xFFFFFFFF));
    EXPECT_EQ(ImageLib::GetImage(mBase + ".bmp", false), nullptr);
    EXPECT_EQ(ImageLib::GetImage(mBase + ".bmp", true), nullptr);
    WritePng("images/ball.j2k", Solid(2, 2, 0xFFFFFFFF));
    EXPECT_EQ(ImageLib::GetImage(mBase + ".j2k", false), nullptr);
    EXPECT_EQ(ImageLib::GetImage(mFolder.File("images/nothing"), true), nullptr);
}

TEST_F(ImageLibDispatch, AnAlphaFileOfTheSameSizeGivesItsBlueAsAlpha)
{
    WritePng("images/ball.png", Solid(32, 32, 0xFF336699));
    WriteBytes("images/_ball.gif", GreyGif(32, 32, 0x5A));
    const auto image = ImageLib::GetImage(mBase, true);
    ASSERT_NE(image, nullptr);
    // The colour 336699 stays and the alpha goes from FF to 5A.
    for (size_t i = 0; i < image->GetPixelCount(); ++i)
        ASSERT_EQ(image->mBits[i], 0x5A336699u);
}

TEST_F(ImageLibDispatch, AnAlphaFileOfAnotherSizeIsIgnored)
{
    WritePng("images/ball.png", Solid(32, 32, 0xFF336699));
    // A quarter of the pixels: the alpha file is neither scaled nor an error, and the picture
    // keeps its own alpha of FF.
    WriteBytes("images/_ball.gif", GreyGif(16, 16, 0x5A));
    const auto image = ImageLib::GetImage(mBase, true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->mWidth, 32);
    EXPECT_EQ(image->mBits[0], 0xFF336699u);
}

TEST_F(ImageLibDispatch, TheSecondAlphaCandidateFollowsTheName)
{
    // There is no "_ball" file here, so the search goes on to "ball_".
    WritePng("images/ball.png", Solid(4, 4, 0xFF336699));
    WriteBytes("images/ball_.gif", GreyGif(4, 4, 0x22));
    const auto image = ImageLib::GetImage(mBase, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mBits[0], 0x22336699u);
    // With an extension the second candidate is "ball.png_", which no kind matches.
    const auto named = ImageLib::GetImage(mBase + ".png", true);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->mBits[0], 0xFF336699u);
}

TEST_F(ImageLibDispatch, AnAlphaFileAloneTakesTheAlphaOnlyColour)
{
    // With no "ball" picture, the grey 0x80 becomes the alpha over AlphaOnlyColor: 0x80 and FFFFFF
    // give 0x80FFFFFF.
    WritePng("images/_ball.png", Solid(5, 3, 0xFF808080));
    auto image = ImageLib::GetImage(mBase, true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->mWidth, 5);
    ASSERT_EQ(image->mHeight, 3);
    EXPECT_EQ(image->mBits[0], 0x80FFFFFFu);

    ImageLib::AlphaOnlyColor = 0x00102030;
    image = ImageLib::GetImage(mBase, true);
    ASSERT_NE(image, nullptr);
    // Index 14 is the last of the 5 x 3 pixels, so the new colour has reached the end of the
    // picture.
    EXPECT_EQ(image->mBits[14], 0x80102030u);
    // Without the alpha search the underscore file does not count, and there is nothing else to
    // load.
    EXPECT_EQ(ImageLib::GetImage(mBase, false), nullptr);
}

} // namespace
