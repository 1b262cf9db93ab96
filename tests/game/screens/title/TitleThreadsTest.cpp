// The loading thread's only call on the title: a redraw request, taken up by the main
// thread's next update.
#include "tests/game/screens/title/TitleFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class TitleThreads : public TitleTests::TitleFixture
{
};

TEST_F(TitleThreads, ARedrawRequestFromAnotherThreadMarksTheTitleAtItsNextUpdate)
{
    // During the splashes the title's own update marks nothing else.
    mTitle->Update();
    mTitle->mDirty = false;
    mTitle->Update();
    ASSERT_FALSE(mTitle->mDirty);

    std::thread loader([this] {
        for (int n = 0; n < 100; ++n)
            mTitle->RequestRedraw();
    });
    for (int n = 0; n < 100; ++n)
        mTitle->Update();
    loader.join();
    mTitle->mDirty = false;
    mTitle->RequestRedraw();
    mTitle->Update();
    EXPECT_TRUE(mTitle->mDirty);
    mTitle->mDirty = false;
    mTitle->Update();
    EXPECT_FALSE(mTitle->mDirty) << "one request, one redraw";
}

} // namespace
