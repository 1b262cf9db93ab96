#pragma once

// The map as its location icons see it, recording each call they make on it, in order; the
// test sets what it answers: focus-test mode, whether Continue was pressed, and the alpha of
// the status pictures, which the icons also write.
#include "game/screens/MapIconHost.h"

#include <string>
#include <vector>

namespace TestSupport {

class FakeMapIconHost : public Kite::MapIconHost
{
public:
    void PlaySelectedLevel() override { mCalls.push_back("PlaySelectedLevel"); }
    void ShowLevelButtons() override { mCalls.push_back("ShowLevelButtons"); }
    void OnZoomedOut() override { mCalls.push_back("OnZoomedOut"); }
    void PlayMiniGame(int miniGameId, int subLevel) override
    {
        mCalls.push_back("PlayMiniGame " + std::to_string(miniGameId) + " " +
                         std::to_string(subLevel));
    }
    bool IsFocusTest() const override { return mFocusTest; }
    int GetIconAlpha() const override { return mIconAlpha; }
    void SetIconAlpha(int alpha) override { mIconAlpha = alpha; }
    bool IsContinuePressed() const override { return mContinuePressed; }

    // The calls so far, emptied.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }

    bool mFocusTest = false;
    bool mContinuePressed = false;
    int mIconAlpha = 255;
    std::vector<std::string> mCalls;
};

} // namespace TestSupport
