// The statistics overlays: small images with the frame rate, the mouse position or the demo
// time left, in 8-point "Tahoma", drawn over the screen's top right before each presentation.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <mutex>

namespace Kite {
namespace {

constexpr int kOverlayWidth = 50;

} // namespace

void KiteAppBase::RenderOverlay(int which, const std::string& text)
{
    if (which < 0 || which > 2 || !mDisplayInterface)
        return;
    std::shared_ptr<SysFont>& font = mOverlayFonts[which];
    if (!font)
        font = std::make_shared<SysFont>(this, "Tahoma", 8, 0);
    std::shared_ptr<MemoryImage>& image = mOverlayImages[which];
    if (!image) {
        image = std::make_shared<MemoryImage>(this);
        image->Create(kOverlayWidth, font->GetHeight() + 4);
        image->ForceAlphaFlags(false, false);
    }
    Graphics g(image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, image->mWidth, image->mHeight);
    g.SetFont(font.get());
    g.SetColor(Color(255, 255, 255));
    g.DrawString(text, 2, 2 + font->GetAscent());
}

void KiteAppBase::DrawStatisticsOverlays()
{
    if (!mDisplayInterface)
        return;
    Image* screen = mDisplayInterface->GetScreenImage();
    if (screen == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    Graphics g(screen);
    const MemoryImage* statistics = mOverlayImages[mStatisticsMode == 1 ? 1 : 0].get();
    int y = 0;
    if (statistics != nullptr) {
        g.DrawImage(mOverlayImages[mStatisticsMode == 1 ? 1 : 0].get(), mWidth - statistics->mWidth,
                    0);
        y = statistics->mHeight;
    }
    // The demo time stands below the statistics.
    if (mPlayingDemo && mOverlayImages[2])
        g.DrawImage(mOverlayImages[2].get(), mWidth - mOverlayImages[2]->mWidth, y);
}

} // namespace Kite
