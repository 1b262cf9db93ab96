#pragma once

// A test screen of the real screen manager on the game's test application, and image objects
// that count their deletions.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/TestScreen.h"

#include "game/toolkit/ImageObjectSingle.h"

namespace ScreenBaseTests {

// An image object that counts its deletions in a counter of the test.
class CountedObject : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    explicit CountedObject(int& deletions) : mDeletions(deletions) {}
    ~CountedObject() override { ++mDeletions; }

private:
    int& mDeletions;
};

// A test screen that sets a flag when it is deleted and counts its own update work, which
// stops once the screen manager retires it.
class FlaggedScreen : public TestSupport::TestScreen
{
public:
    explicit FlaggedScreen(bool* deleted = nullptr) : mDeleted(deleted) {}
    ~FlaggedScreen() override
    {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }
    void Update() override
    {
        if (mBeforeBase)
            mBeforeBase();
        Kite::Screen::Update();
        if (mRetired)
            return;
        ++mOwnUpdates;
    }

    bool* mDeleted;
    std::function<void()> mBeforeBase;
    int mOwnUpdates = 0;
};

class ScreenBaseTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void TearDown() override
    {
        mScreens->mPendingKind = Kite::kScreenKindNone;
        ScreenSwitchTest::TearDown();
    }

    // Updates a transition until it finishes; the number of updates, or -1 past the bound.
    static int RunUntilFinished(Kite::Transitions* transition, int bound)
    {
        for (int update = 1; update <= bound; ++update) {
            transition->Update();
            if (!transition->IsActive())
                return update;
        }
        return -1;
    }
};

} // namespace ScreenBaseTests
