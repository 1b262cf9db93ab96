#pragma once

// A window test's script of pointer steps: each step's action is sent once, then, once its
// pointer command has reached the game, its check is given frames to come true. A step that has not
// happened 200 frames after its command ended gets its input once more; after 600 the test
// fails with the step's name and what `describe` tells of the game.
#include "tests/support/ScriptedWindowGame.h"

#include "framework/graphics/Point.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// Actions of steps: a click, a pointer command of xdotool's (" click 3", " click 5") and a move,
// each at a point found when the action is sent; and a check that always holds.
inline std::function<void()> ClickAction(ScriptedWindowGame& app, std::function<Kite::Point()> at)
{
    return [&app, at] {
        const Kite::Point p = at();
        app.ClickAt(p.mX, p.mY);
    };
}

inline std::function<void()> PointerAction(ScriptedWindowGame& app, Kite::Point p,
                                           const std::string& then)
{
    return [&app, p, then] { app.PointerCommand(p.mX, p.mY, then); };
}

inline std::function<void()> MoveAction(ScriptedWindowGame& app, std::function<Kite::Point()> at)
{
    return [&app, at] {
        const Kite::Point p = at();
        app.MoveTo(p.mX, p.mY);
    };
}

inline bool AlwaysDone()
{
    return true;
}

struct PointerStep
{
    std::string name;
    std::function<void()> act;
    std::function<bool()> done;
};

class PointerSteps
{
public:
    // Frames an action is given to arrive before its check is first made.
    static constexpr int kSettleFrames = 20;

    void Add(PointerStep step) { mSteps.push_back(std::move(step)); }
    bool Empty() const { return mSteps.empty(); }
    bool Finished() const { return mCurrent >= mSteps.size(); }
    size_t Current() const { return mCurrent; }

    // One frame of the script; nothing once every step has happened.
    void Run(ScriptedWindowGame& app, const std::function<std::string()>& describe)
    {
        if (Finished())
            return;
        PointerStep& step = mSteps[mCurrent];
        if (mWaited < 0) {
            step.act();
            mWaited = 0;
            return;
        }
        // Frames count from the arrival of the step's pointer command, however long the
        // machine takes to send it.
        if (app.PointerBusy())
            return;
        if (++mWaited < kSettleFrames)
            return;
        if (step.done()) {
            ++mCurrent;
            mWaited = -1;
        } else if (mWaited == 200) {
            step.act();
        } else if (mWaited > 600) {
            app.Fail("step \"" + step.name + "\" did not happen" + describe());
        }
    }

private:
    std::vector<PointerStep> mSteps;
    size_t mCurrent = 0;
    int mWaited = -1;
};

} // namespace TestSupport
