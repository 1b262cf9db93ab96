// A worker switching screens in a loop while the main thread looks images up: every cache
// operation holds the one lock.
#include "tests/game/app/images/ImageCacheFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class ImageCacheThreads : public ImageTests::ImageCache
{
};

TEST_F(ImageCacheThreads, LookupsDuringSwitchesOnAWorker)
{
    ASSERT_TRUE(List("screen_a.xml", false));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            const char* list = i % 2 == 0 ? "screen_b.xml" : "screen_a.xml";
            mImages->BeginRecording();
            List(list, false);
            mImages->SetRecording(false);
            mImages->EndRecording();
            List(list, false);
        }
        done = true;
    });
    int lookups = 0;
    int panels = 0;
    while (!done) {
        if (mImages->GetImage("SHARED_PANEL") != nullptr)
            ++panels;
        mImages->FindImage("A_BACK");
        mImages->FindImage("B_BACK");
        mImages->FindImageByPath("images/screen_b/back");
        mImages->IsFileLoaded("images/common/panel");
        ++lookups;
    }
    worker.join();
    EXPECT_GT(lookups, 0);
    // Every switch records the shared panel: it is never dropped.
    EXPECT_EQ(panels, lookups);
    EXPECT_EQ(Loads("images/common/panel"), 1);
}

} // namespace
