/*
 * Checks that the resource manager keeps one thread's errors and settings out of another's work,
 * and that an application reads its own manifest. The tests write files into a fresh data root,
 * parse a manifest and load its group, while a hook starts a second thread in the middle of the
 * load. That thread is joined inside the hook, so the overlap happens at the same point on each
 * run.
 */
#include "platform/log/Log.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"

#include <cstdio>
#include <thread>

namespace {

using Kite::ResourceManager;
using Kite::ResourceManagerException;
using ResourceTests::ResourceFixture;

class ResourceLookupThreads : public ResourceFixture
{
protected:
    // The message a lookup of `id` throws, asked on a thread of its own.
    std::string LookUpOnAnotherThread(const std::string& id)
    {
        // The exception is caught inside the thread, since one that left the lambda would end the
        // program. The message is read after join, so the two threads do not touch it at once.
        std::string message;
        std::thread lookup([&] {
            try {
                mManager.FindImageOrThrow(id);
            } catch (const ResourceManagerException& e) {
                message = e.mWhat;
            }
        });
        lookup.join();
        return message;
    }
};

TEST_F(ResourceLookupThreads, AFailedLookupDuringAWalkLeavesTheWalkAlone)
{
    WriteSolidPng("images/a.png", 2, 2, 0xFF00FF00);
    WriteTone("sounds/click");
    ASSERT_TRUE(Parse(R"(
  <Resources id="Game">
    <Image id="IMAGE_A" path="images/a.png"/>
    <Image id="IMAGE_B" path="images/a.png" variant="b"/>
    <Sound id="SOUND_CLICK" path="sounds/click"/>
  </Resources>)"));

    std::string thrown;
    // The hook runs inside LoadNextInGroup, once IMAGE_A is loaded and with IMAGE_B and the sound
    // still to come, so the failed lookup falls in the middle of the walk.
    mManager.mOnLoaded = [&](ResourceManager::BaseRes* res) {
        if (res->mId == "IMAGE_A")
            thrown = LookUpOnAnotherThread("IMAGE_NOT_THERE");
    };
    mManager.BeginGroupLoad("Game");
    int loaded = 0;
    while (mManager.LoadNextInGroup())
        ++loaded;

    EXPECT_EQ(thrown, "Image resource not found: IMAGE_NOT_THERE");
    EXPECT_EQ(loaded, 3);
    EXPECT_FALSE(mManager.HadError());
    // With no walk error the lookup's message is the one to show.
    EXPECT_EQ(mManager.GetErrorText(), "Image resource not found: IMAGE_NOT_THERE");
    mManager.BeginGroupLoad("Game");
    EXPECT_EQ(mManager.GetErrorText(), "");
}

TEST_F(ResourceLookupThreads, ALookupThrowsItsOwnMessageWhileAWalkErrorIsShown)
{
    ASSERT_TRUE(
        Parse(R"(<Resources id="Game"><Image id="IMAGE_A" path="images/none.png"/></Resources>)"));
    EXPECT_FALSE(mManager.LoadGroup("Game"));
    // IMAGE_A is in the manifest but its picture failed to load, so a lookup fails too. It must
    // throw its own text and leave the walk's error in place.
    EXPECT_EQ(LookUpOnAnotherThread("IMAGE_A"), "Image resource not found: IMAGE_A");
    EXPECT_EQ(mManager.GetErrorText(), "Failed to load image: images/none.png");
    try {
        mManager.FindFontOrThrow("FONT_X");
        ADD_FAILURE() << "no exception";
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mWhat, "Font resource not found: FONT_X");
    }
}

TEST_F(ResourceLookupThreads, TheWalksAlphaColourReachesOnlyItsOwnLoad)
{
    // No "ghost.png": the picture is made from its alpha file alone.
    WriteSolidPng("images/_ghost.png", 2, 2, 0xFF000080);
    ASSERT_TRUE(Parse(R"(
  <Resources id="Game"><Image id="GHOST" path="images/ghost.png" alphacolor="FF00FF" nopal /></Resources>)"));

    uint32_t elsewhere = 0;
    // The application makes the walk's image after decoding it, with the colour still in force.
    mApp.Display().mOnNewImage = [&] {
        std::thread other([&] {
            std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage("images/ghost.png", true);
            elsewhere = image ? image->GetBits()[0] : 0;
        });
        other.join();
    };
    ASSERT_TRUE(mManager.LoadGroup("Game")) << mManager.GetErrorText();
    // The alpha 0x80 comes from the low byte of the file's pixel 0xFF000080. The other thread gets
    // the default white, and the walk gets FF00FF from its alphacolor attribute.
    EXPECT_EQ(elsewhere, 0x80FFFFFFu);
    EXPECT_EQ(ImageOf("GHOST")->GetBits()[0], 0x80FF00FFu);
    EXPECT_EQ(ImageLib::AlphaOnlyColor, 0xFFFFFFu);
}

class AppResources : public ResourceFixture
{
};

TEST_F(AppResources, TheApplicationReadsTheManifestOfItsDataRoot)
{
    WriteFile("properties/resources.xml", R"(<ResourceManifest>
  <Resources id="Init"><Font id="FONT_SYSTEM8" path="!sys:Tahoma" size="8"/></Resources>
</ResourceManifest>)");
    mApp.LoadResourceManifest();
    ASSERT_TRUE(mApp.mResourceManager->LoadGroup("Init"));
    EXPECT_NE(mApp.mResourceManager->FindFontOrThrow("FONT_SYSTEM8"), nullptr);
}

TEST_F(AppResources, ABrokenManifestIsShownAndEndsTheProgramWithCodeOne)
{
    // The threadsafe style runs the test again from its start in a new process, so the child
    // builds its own data root.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteFile("properties/resources.xml", "<ResourceManifest>\n<Resources>\n");
    EXPECT_EXIT(
        {
            Platform::SetLogSink(
                [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
            mApp.LoadResourceManifest();
        },
        ::testing::ExitedWithCode(1),
        "No id specified\\. on Line 2 in File 'properties.resources\\.xml'");
}

} // namespace
