/*
 * Checks which copy of an image's picture, the memory pixels or the surface, remains after calls
 * that free, discard or rebuild one of them. The tests build an image through the fixture, often
 * strip it down to its surface, make the call and then look at mSurface, mBits and what GetBits
 * returns. On a 16-bit display the colours that come back also tell whether the picture went
 * through the surface. Some tests first set the display's 3D flag, make a surface call fail or
 * initialise the display again.
 */
#include "tests/framework/graphics/display/surfaceimage/SurfaceImageTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using SurfaceImageTest::SurfaceImageFixture;
using SurfaceImageTest::SurfacePixel;
using TestSupport::FakeSurfaceLayer;

// An opaque 2 x 1 image whose picture lives only in its surface.
std::unique_ptr<DDImage> SurfaceOnly(SurfaceImageFixture& fixture)
{
    auto image = fixture.Image({0xFFFF0000, 0xFF0000FF}, 2, 1);
    // The surface has to be made while the memory pixels still exist; freeing them first would
    // leave nothing to fill it from.
    EXPECT_TRUE(image->CreateSurface());
    image->FreeAllButSurface();
    return image;
}

TEST(SurfaceImageCache, DiscardBitsKeepsOnlyTheSurfaceAndGetBitsRebuildsThePixels)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0xFFFF0000, 0xFF0000FF}, 2, 1);
    // No CreateSurface call is made here: with this flag set, DiscardBits has to leave a surface
    // behind when the pixels go.
    image->mWantDDSurface = true;
    image->DiscardBits();
    EXPECT_TRUE(image->mPurgeBits);
    ASSERT_NE(image->mSurface, nullptr);
    EXPECT_EQ(image->mBits, nullptr);
    const uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 0xFFFF0000u);
    EXPECT_EQ(bits[1], 0xFF0000FFu);
    // Both copies now.
    EXPECT_NE(image->mSurface, nullptr);
}

TEST(SurfaceImageCache, DroppingASurfaceReadsItBackFirst)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    struct Step
    {
        const char* mName;
        void (*mDrop)(DDImage&);
    };
    const Step steps[] = {
        {"ReleaseSurface", [](DDImage& image) { image.ReleaseSurface(); }},
        {"FreeAllCaches", [](DDImage& image) { image.FreeAllCaches(); }},
        {"FreeDisplayFormatData", [](DDImage& image) { image.FreeDisplayFormatData(); }},
        {"SetVideoMemory", [](DDImage& image) { image.SetVideoMemory(true); }},
        {"ConvertToPalette", [](DDImage& image) { EXPECT_TRUE(image.ConvertToPalette()); }},
    };
    for (const Step& step : steps) {
        auto image = SurfaceOnly(fixture);
        step.mDrop(*image);
        EXPECT_EQ(image->mSurface, nullptr) << step.mName;
        const uint32_t* bits = image->GetBits();
        ASSERT_NE(bits, nullptr) << step.mName;
        // Red 0xFF keeps five bits in 5-6-5, 255 >> 3 = 31, and comes back as 31 << 3 = 0xF8. A
        // result of 0xFF would mean the pixels never went through the surface.
        EXPECT_EQ(bits[0], 0xFFF80000u) << step.mName;
        EXPECT_EQ(bits[1], 0xFF0000F8u) << step.mName;
    }
}

TEST(SurfaceImageCache, ARefusedReadBackKeepsTheSurface)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = SurfaceOnly(fixture);
    auto unlockable = SurfaceOnly(fixture);
    // Set after both images are built, so the failure meets the read-back and not the setup.
    fixture.mApp.Layer().Fail("Lock", Platform::DDERR_SURFACELOST);
    image->ReleaseSurface();
    image->FreeAllCaches();
    EXPECT_NE(image->mSurface, nullptr);
    // The no-software-lock flag refuses the read-back too.
    unlockable->mNoLock = true;
    unlockable->ReleaseSurface();
    EXPECT_NE(unlockable->mSurface, nullptr);
    EXPECT_EQ(unlockable->GetBits(), nullptr);
}

TEST(SurfaceImageCache, BorrowedSurfacesStay)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto owner = SurfaceOnly(fixture);
    DDImage borrower(&fixture.Display());
    // The borrower takes its size from the surface. It is declared after the owner, so it is
    // destroyed first.
    borrower.SetSurface(owner->mSurface);
    EXPECT_TRUE(borrower.mSurfaceBorrowed);
    EXPECT_EQ(borrower.GetWidth(), 2);
    EXPECT_EQ(borrower.GetHeight(), 1);
    borrower.FreeAllCaches();
    borrower.FreeDisplayFormatData();
    borrower.DiscardBits();
    EXPECT_EQ(borrower.mSurface, owner->mSurface);
    EXPECT_FALSE(borrower.mPurgeBits);
    // A change of the memory pixels lets even a borrowed surface go, unread.
    borrower.MarkBitsModified();
    EXPECT_EQ(borrower.mSurface, nullptr);
}

TEST(SurfaceImageCache, RebuildAfterADisplayChangeMakesTheSurfaceAgain)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = fixture.Image({0xFF102030}, 1, 1);
    ASSERT_TRUE(image->CreateSurface());
    // The image still has its memory pixels here, and RebuildAllImages fills the new surface from
    // them.
    fixture.mApp.FreeAllDisplayFormatData();
    EXPECT_EQ(image->mSurface, nullptr);
    ASSERT_EQ(fixture.mApp.InitDisplay(true), DisplayInterface::RESULT_OK);
    fixture.mApp.RebuildAllImages();
    ASSERT_NE(image->mSurface, nullptr);
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0x102030u);
}

TEST(SurfaceImageCache, ThreeDModePurgesTheSurface)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    auto image = SurfaceOnly(fixture);
    fixture.Display().mIs3D = true;
    // In 2D this call keeps the surface and frees the pixels; in 3D it reads the surface back and
    // lets it go.
    image->DiscardBits();
    EXPECT_EQ(image->mSurface, nullptr);
    ASSERT_NE(image->GetBits(), nullptr);
    EXPECT_EQ(image->GetBits()[0], 0xFFFF0000u);
    fixture.Display().mIs3D = false;
}

TEST(SurfaceImageCache, ImagesRegisterWithTheDisplayAndTheApplication)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    // The fixture may have registered images already, so the size is compared with this count and
    // not with zero.
    const size_t before = fixture.Display().mDDImageSet.size();
    {
        DDImage image(&fixture.Display());
        EXPECT_EQ(fixture.Display().mDDImageSet.count(&image), 1u);
        EXPECT_EQ(fixture.mApp.mMemoryImages.count(&image), 1u);
    }
    EXPECT_EQ(fixture.Display().mDDImageSet.size(), before);
}

TEST(SurfaceImageCache, EmptyImagesGetNoSurface)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::X8R8G8B8());
    DDImage image(&fixture.Display());
    image.Create(0, 5);
    EXPECT_FALSE(image.CreateSurface());
    image.Create(-3, -3);
    EXPECT_FALSE(image.CreateSurface());
}

} // namespace
