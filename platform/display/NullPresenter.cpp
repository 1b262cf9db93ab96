#include "platform/display/NullPresenter.h"

#include <cstring>

namespace Platform {

bool NullPresenter::Present(const SurfaceDescription& frame)
{
    if (mFail || frame.mPixels == nullptr || frame.mWidth <= 0 || frame.mHeight <= 0)
        return false;
    ++mPresentCount;
    mFrame = frame;
    const size_t bytes = static_cast<size_t>(frame.mPitch) * static_cast<size_t>(frame.mHeight);
    mPixels.assign(static_cast<const uint8_t*>(frame.mPixels),
                   static_cast<const uint8_t*>(frame.mPixels) + bytes);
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
