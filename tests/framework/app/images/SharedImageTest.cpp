/*
 * Checks the application's store of shared images, keyed by file name and variant, through the
 * handles it gives out. Handles to one key count references on one entry; releasing the last only
 * marks the store dirty, and the next UpdateTick removes the entry with its image. Other tests
 * cover images owned by the caller, two threads asking for one new key, and an image that outlives
 * its application.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TestApplication.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/SharedImageHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using TestSupport::TestApplication;

namespace {

const std::string kImage = std::string(DULCETTA3_TEST_FIXTURES) + "/images/rgb.png";

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// GoogleTest builds a new fixture for each test, so the store starts empty and the exact counts
// below hold.
class SharedImages : public testing::Test
{
protected:
    void SetUp() override { mApp.Init(); }
    TestApplication mApp;
};

TEST_F(SharedImages, NamesDifferingOnlyInCaseShareOneImage)
{
    bool isNew = false;
    Kite::SharedImageHandle first = mApp.GetSharedImage(kImage, "v", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(first.GetImage(), nullptr);
    EXPECT_GT(first.GetImage()->GetWidth(), 0);
    // The fixture's path has lower-case letters; the file system would not find the upper-case
    // name, so the shared entry must be what answers.
    Kite::SharedImageHandle second = mApp.GetSharedImage(Upper(kImage), "V", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(second.GetImage(), first.GetImage());
    // One reference each for first and second; asking again for a known key adds to the count
    // instead of loading the file.
    EXPECT_EQ(first.mSharedImage->mRefCount, 2);
    Kite::SharedImageHandle other = mApp.GetSharedImage(kImage, "w", &isNew);
    EXPECT_TRUE(isNew) << "another variant is another image";
    EXPECT_NE(other.GetImage(), first.GetImage());
}

TEST_F(SharedImages, AReleasedImageSurvivesUntilTheNextUpdate)
{
    Kite::SharedImageHandle handle = mApp.GetSharedImage(kImage, "", nullptr);
    ASSERT_NE(handle.GetImage(), nullptr);
    handle.Release();
    EXPECT_TRUE(mApp.mSharedImagesDirty);
    EXPECT_EQ(mApp.mSharedImages.size(), 1u);
    // Starts as true so that the check proves the call wrote false.
    bool isNew = true;
    Kite::SharedImageHandle again = mApp.GetSharedImage(kImage, "", &isNew);
    EXPECT_FALSE(isNew) << "taken up again before the update";
    again.Release();
    // No handle is left now, so this update may drop the entry; with "again" still held it would
    // have to stay.
    mApp.UpdateTick();
    EXPECT_TRUE(mApp.mSharedImages.empty());
    EXPECT_FALSE(mApp.mSharedImagesDirty);
    EXPECT_TRUE(mApp.mMemoryImages.empty()) << "the image went with its entry";
}

TEST_F(SharedImages, BangNamesGiveAnEmptyImageAndMissingFilesNone)
{
    bool isNew = false;
    Kite::SharedImageHandle canvas = mApp.GetSharedImage("!canvas", "", &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(canvas.GetImage(), nullptr);
    EXPECT_EQ(canvas.GetImage()->GetWidth(), 0);
    // A failed load still creates an entry and reports it as new, so a caller must test GetImage
    // for null and not rely on isNew.
    Kite::SharedImageHandle missing = mApp.GetSharedImage("no/such/file.png", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(missing.GetImage(), nullptr);
    EXPECT_NE(missing.mSharedImage, nullptr) << "the entry keeps a null image";
}

TEST_F(SharedImages, GetImageAndCopyImageRectMakeDisplayImages)
{
    // GetImage and CopyImageRect return raw pointers that the caller owns, hence the unique_ptr
    // around each.
    std::unique_ptr<Kite::MemoryImage> image(mApp.GetImage(kImage, true));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mFilePath, kImage);
    EXPECT_EQ(mApp.GetImage("no/such/file.png", true), nullptr);
    std::unique_ptr<Kite::MemoryImage> part(
        mApp.CopyImageRect(image.get(), Kite::Rect(1, 1, 2, 2)));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetWidth(), 2);
    // The copy is drawn with the normal blending, which may round each channel by one.
    const uint32_t copied = part->GetBits()[0];
    // The rectangle starts at (1, 1), so its first pixel is one full row plus one column into the
    // source: index 11 for a width of 10.
    const uint32_t source = image->GetBits()[image->GetWidth() + 1];
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>((copied >> shift) & 0xFF),
                    static_cast<int>((source >> shift) & 0xFF), 1)
            << shift;
}

// The first caller of a new key is still decoding when the second asks: the second waits and
// gets the decoded image, not an empty answer.
TEST(SharedImagesThreads, TwoThreadsAskingForTheSameNewKeyBothGetTheImage)
{
    TestApplication app;
    std::atomic<bool> decoding{false};
    // Installed before Init so that it is in place when the display is set up.
    app.mSetUpDisplay = [&](TestSupport::FakeDisplay& display) {
        display.mOnNewImage = [&] {
            decoding = true;
            // Long enough for the second caller to reach the entry.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
    };
    app.Init();
    Kite::Image* firstImage = nullptr;
    Kite::Image* secondImage = nullptr;
    bool secondNew = true;
    std::thread first([&] {
        Kite::SharedImageHandle handle = app.GetSharedImage(kImage, "", nullptr);
        firstImage = handle.GetImage();
    });
    // Holds back the second thread until the first is inside the decode. Otherwise the second
    // could create the entry itself and secondNew would be true.
    while (!decoding)
        std::this_thread::yield();
    std::thread second([&] {
        Kite::SharedImageHandle handle = app.GetSharedImage(kImage, "", &secondNew);
        secondImage = handle.GetImage();
    });
    first.join();
    second.join();
    EXPECT_NE(firstImage, nullptr);
    // Both handles are gone by now, so the pointers are only compared, not followed. No UpdateTick
    // runs in between, so the entry outlasts the first handle even if that thread ends early.
    EXPECT_EQ(secondImage, firstImage);
    EXPECT_FALSE(secondNew);
}

TEST(ImagesOutlivingTheApplication, AreDetachedAndGoCleanlyLater)
{
    Kite::MemoryImage* leftOver = nullptr;
    // An empty handle that also outlives the application; it is destroyed at the end of the test.
    Kite::SharedImageHandle handleOfNoShare;
    // Created before the application so that it also catches what is logged during the
    // application's destruction.
    TestSupport::CapturedLog log;
    {
        TestApplication app;
        app.Init();
        // The image is not handed the application but attaches itself to the current one; the
        // application's destructor later clears that link.
        leftOver = new Kite::MemoryImage();
        EXPECT_EQ(leftOver->GetApplication(), &app);
    }
    EXPECT_EQ(leftOver->GetApplication(), nullptr);
    EXPECT_NE(log.Text().find("1 images outlive the application"), std::string::npos) << log.Text();
    delete leftOver; // must not call into the application that is gone
}

} // namespace
