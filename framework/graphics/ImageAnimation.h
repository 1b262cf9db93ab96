#pragma once

#include <vector>

namespace Kite {

// How an animated image runs through its frames (the resource attribute values "none",
// "once", "pingpong" and "loop").
enum AnimationLoopMode
{
    ANIM_NONE = 0,
    ANIM_ONCE = 1,
    ANIM_PINGPONG = 2,
    ANIM_LOOP = 3,
};

// The animation record of an image resource: frame timing and the cel shown by each frame.
// Copies are deep.
class ImageAnimation
{
public:
    int mType = ANIM_NONE;
    int mFrameDelay = 1;           // ms of a frame without its own delay; at least 1
    int mFrameCount = 1;           // at least 1
    std::vector<int> mFrameDelays; // per-frame delays in ms; empty: all use mFrameDelay
    std::vector<int> mFrameMap;    // cel shown by each frame; empty: frame i shows cel i
    int mTotalTime = 0;            // sum of all frame delays, set by BuildFrameMap

    // Completes the record once its attributes are read: the frame count from the cels (or the
    // explicit map), the ping-pong map, the begin and end delays and the total time.
    void BuildFrameMap(int celCount, int beginDelay, int endDelay);
};

} // namespace Kite
