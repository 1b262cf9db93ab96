#pragma once

// A headless application whose display shows an 800 x 600 frame of two halves, a callback
// that records the update of each report, and the sound commands recorded.
#include "tests/support/WidgetTestApplication.h"

#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TransitionCallback.h"
#include "game/app/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TransitionTests {

// Remembers the update count at each report (0 for one given at construction).
class RecordingCallback : public Kite::TransitionCallback
{
public:
    void TransitionCovered(int nextScreen, Kite::Transitions* transition) override
    {
        mCovered.push_back(transition->mUpdateCount);
        mNextScreen = nextScreen;
    }
    void TransitionFinished(int nextScreen, Kite::Transitions* transition) override
    {
        mFinished.push_back(transition->mUpdateCount);
        mNextScreen = nextScreen;
        if (mOnFinished)
            mOnFinished(transition);
    }

    std::vector<int> mCovered;
    std::vector<int> mFinished;
    int mNextScreen = -1;
    std::function<void(Kite::Transitions*)> mOnFinished;
};

class TransitionFixture : public testing::Test
{
protected:
    TransitionFixture()
    {
        mFrame.Create(800, 600);
        uint32_t* bits = mFrame.GetBits();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                bits[y * 800 + x] = x < 400 ? 0xFF2040C0u : 0xFFC08020u;
        mFrame.MarkBitsModified();
        mApp.mSetUpDisplay = [this](TestSupport::FakeDisplay& display) {
            display.mDrawWidth = 800;
            display.mDrawHeight = 600;
            display.mPresentationRect = Kite::Rect(0, 0, 800, 600);
            display.mScreenImage = &mFrame;
        };
        mApp.Init();
        Kite::SRand(7);
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mCommands.push_back(command); });
    }
    ~TransitionFixture() override { Kite::SetSoundCommandObserver(nullptr); }

    Kite::WidgetManager& Manager() { return *mApp.GetWidgetManager(); }

    // Updates until the transition has finished or `limit` updates have run.
    static void RunUntilFinished(Kite::Transitions& transition, RecordingCallback& callback,
                                 int limit)
    {
        for (int i = 0; i < limit && callback.mFinished.empty(); ++i)
            transition.Update();
    }

    Kite::MemoryImage mFrame;
    TestSupport::WidgetTestApplication mApp;
    std::vector<std::string> mCommands;
};

} // namespace TransitionTests
