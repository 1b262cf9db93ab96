/*
 * Stands in for a screen by keeping the presented pixels in memory, where a reader can fetch them
 * by coordinate. Each accepted frame either patches the kept copy or replaces it, and its
 * description is then kept for the next comparison and for pixel reads.
 */
#include "platform/display/NullPresenter.h"

#include <algorithm>
#include <cstring>

namespace Platform {

bool NullPresenter::Present(const SurfaceDescription& frame, const DDRect* changed)
{
    // A refused frame is not counted and leaves the kept copy as it was.
    if (mFail || frame.mPixels == nullptr || frame.mWidth <= 0 || frame.mHeight <= 0)
        return false;
    ++mPresentCount;
    const auto* pixels = static_cast<const uint8_t*>(frame.mPixels);
    const size_t bytes = static_cast<size_t>(frame.mPitch) * static_cast<size_t>(frame.mHeight);
    const bool sameGeometry = mPixels.size() == bytes && mFrame.mWidth == frame.mWidth &&
                              mFrame.mHeight == frame.mHeight && mFrame.mPitch == frame.mPitch &&
                              mFrame.mBitsPerPixel == frame.mBitsPerPixel;
    if (changed != nullptr && sameGeometry) {
        const int left = std::clamp(changed->mLeft, 0, frame.mWidth);
        // Clamping right to no less than left makes a reversed rectangle empty; on a 640-wide
        // frame, 630 to 700 copies 10 pixels.
        const int right = std::clamp(changed->mRight, left, frame.mWidth);
        const int top = std::clamp(changed->mTop, 0, frame.mHeight);
        const int bottom = std::clamp(changed->mBottom, top, frame.mHeight);
        const size_t pixelBytes = static_cast<size_t>(frame.mBitsPerPixel / 8);
        for (int y = top; y < bottom; ++y) {
            const size_t at = static_cast<size_t>(y) * frame.mPitch + left * pixelBytes;
            std::memcpy(mPixels.data() + at, pixels + at, (right - left) * pixelBytes);
        }
    } else {
        mPixels.assign(pixels, pixels + bytes);
    }
    mFrame = frame;
    // The description must point at the kept copy, since the caller's memory may change after the
    // call.
    mFrame.mPixels = mPixels.data();
    return true;
}

uint32_t NullPresenter::PixelAt(int x, int y) const
{
    if (mPixels.empty() || x < 0 || y < 0 || x >= mFrame.mWidth || y >= mFrame.mHeight)
        return 0;
    const uint8_t* row = mPixels.data() + static_cast<size_t>(y) * mFrame.mPitch;
    if (mFrame.mBitsPerPixel == 16) {
        uint16_t value = 0;
        std::memcpy(&value, row + static_cast<size_t>(x) * 2, sizeof value);
        return value;
    }
    uint32_t value = 0;
    std::memcpy(&value, row + static_cast<size_t>(x) * 4, sizeof value);
    return value;
}

} // namespace Platform
