#pragma once

#include "platform/display/Presenter.h"

#include <cstdint>
#include <vector>

namespace Platform {

// A presenter without a screen, for headless runs: it keeps a copy of the last frame and
// counts the presentations. A test may make it fail.
class NullPresenter final : public Presenter
{
public:
    void SetFullScreen(bool fullScreen) override { mFullScreen = fullScreen; }
    // Copies only the changed part onto the kept copy when the frame keeps its geometry.
    bool Present(const SurfaceDescription& frame, const DDRect* changed) override;

    // The last frame's pixel (x, y) as its raw value (16 or 32 bits, zero-extended).
    uint32_t PixelAt(int x, int y) const;

    bool mFail = false;
    bool mFullScreen = false;
    int mPresentCount = 0;
    // The last frame: size, format and rows of mFrame.mPitch bytes in mPixels.
    SurfaceDescription mFrame;
    std::vector<uint8_t> mPixels;
};

} // namespace Platform
