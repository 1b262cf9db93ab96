#pragma once

#include "framework/widgets/WidgetManager.h"

#include <functional>
#include <vector>

namespace TestSupport {

// A widget root that counts the application's calls, draws as scripted and records the
// widgets it is asked to delete. Input and focus calls reach the manager underneath, which
// has no widgets.
class FakeWidgetRoot final : public Kite::WidgetManager
{
public:
    FakeWidgetRoot() : Kite::WidgetManager(nullptr) {}

    bool UpdateFrame() override
    {
        ++mUpdates;
        if (mOnUpdate)
            mOnUpdate();
        return false;
    }
    bool UpdateFrameSmooth(float fraction) override
    {
        ++mSmoothUpdates;
        mLastFraction = fraction;
        return false;
    }
    bool DrawScreen() override
    {
        ++mDraws;
        return mDrew;
    }
    void MarkAllDirty() override { ++mMarkAllDirty; }
    void SetMouseRects(const Kite::Rect& dest, const Kite::Rect& src) override
    {
        mMouseDest = dest;
        mMouseSrc = src;
    }
    void SetDestinationImage(Kite::Image* image) override { mDestination = image; }
    Kite::Point GetLastMousePosition() const override { return mLastMouse; }
    void DeleteWidget(Kite::Widget* widget) override { mDeleted.push_back(widget); }

    // Script.
    bool mDrew = true;
    Kite::Point mLastMouse;
    std::function<void()> mOnUpdate;

    // Record.
    int mUpdates = 0;
    int mSmoothUpdates = 0;
    float mLastFraction = 0;
    int mDraws = 0;
    int mMarkAllDirty = 0;
    Kite::Rect mMouseDest;
    Kite::Rect mMouseSrc;
    Kite::Image* mDestination = nullptr;
    std::vector<Kite::Widget*> mDeleted;
};

} // namespace TestSupport
