#include "framework/graphics/ImageAnimation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Kite {

void ImageAnimation::BuildFrameMap(int celCount, int beginDelay, int endDelay)
{
    mFrameCount = celCount < 1 ? 1 : celCount;
    if (mFrameDelay < 1)
        mFrameDelay = 1;

    if (mType == ANIM_PINGPONG && mFrameCount >= 2) {
        // Forward, then back without repeating the two end cels.
        mFrameMap.clear();
        for (int i = 0; i < mFrameCount; ++i)
            mFrameMap.push_back(i);
        for (int i = mFrameCount - 2; i >= 1; --i)
            mFrameMap.push_back(i);
    }
    if (!mFrameMap.empty())
        mFrameCount = static_cast<int>(mFrameMap.size());

    if (beginDelay > 0) {
        if (mFrameDelays.empty())
            mFrameDelays.resize(1, 0);
        mFrameDelays[0] = beginDelay;
    }
    if (endDelay > 0) {
        if (static_cast<int>(mFrameDelays.size()) < mFrameCount)
            mFrameDelays.resize(mFrameCount, 0);
        mFrameDelays[mFrameCount - 1] = endDelay;
    }

    if (!mFrameDelays.empty()) {
        mFrameDelays.resize(mFrameCount, 0);
        for (int& delay : mFrameDelays)
            if (delay < 1)
                delay = mFrameDelay;
    }
    // Delays come from data files and can be as large as an int holds; the sum
    // is taken wide and held at the largest int rather than wrapping negative.
    std::int64_t total = 0;
    if (mFrameDelays.empty())
        total = static_cast<std::int64_t>(mFrameCount) * mFrameDelay;
    else
        for (int delay : mFrameDelays)
            total += delay;
    mTotalTime = static_cast<int>(std::min<std::int64_t>(total, INT_MAX));

    if (!mFrameMap.empty())
        mFrameMap.resize(mFrameCount);
}

} // namespace Kite
