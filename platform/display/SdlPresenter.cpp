#include "platform/display/SdlPresenter.h"

#include "platform/log/Log.h"
#include "platform/window/PictureArea.h"
#include "platform/window/SdlWindows.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Platform {

namespace {

// Presents wait for the display's refresh where the display has one, so that a moving screen
// is shown no more often than the display can show it and the wait is spent asleep; a display
// without a refresh rate (the dummy driver) presents at once.
uint32_t PresentFlags(SDL_Window* window)
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return SDL_RENDERER_PRESENTVSYNC;
    return 0;
}

} // namespace

SDL_Renderer* WindowRenderer(SDL_Window* window)
{
    if (window == nullptr)
        return nullptr;
    if (SDL_Renderer* existing = SDL_GetRenderer(window))
        return existing;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, PresentFlags(window));
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        DebugOutput(std::string("SDL_CreateRenderer: ") + SDL_GetError() + "\n");
    return renderer;
}

SdlPresenter::SdlPresenter(WindowHandle window, SDL_Window* sdlWindow)
    : mWindow(window), mSdlWindow(sdlWindow), mRenderer(WindowRenderer(sdlWindow))
{
}

SdlPresenter::~SdlPresenter()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    // The renderer stays with a window that still exists (the 3D layer shares it); a
    // window that is gone leaves its renderer to be freed here.
    if (mRenderer && SdlWindowOf(mWindow) != mSdlWindow)
        SDL_DestroyRenderer(mRenderer);
}

bool SdlPresenter::PrepareTexture(const SurfaceDescription& frame, bool& kept)
{
    kept = false;
    // The alpha mask stays empty: the top byte carries alpha and key values of our own.
    const uint32_t format = SDL_MasksToPixelFormatEnum(frame.mBitsPerPixel, frame.mRedMask,
                                                       frame.mGreenMask, frame.mBlueMask, 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    if (mTexture && format == mTextureFormat && frame.mWidth == mTextureWidth &&
        frame.mHeight == mTextureHeight) {
        kept = true;
        return true;
    }
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    mTexture = SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_STREAMING, frame.mWidth,
                                 frame.mHeight);
    if (mTexture == nullptr)
        return false;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    mTextureFormat = format;
    mTextureWidth = frame.mWidth;
    mTextureHeight = frame.mHeight;
    return true;
}

bool SdlPresenter::Present(const SurfaceDescription& frame, const DDRect* changed)
{
    if (mRenderer == nullptr || SdlWindowOf(mWindow) != mSdlWindow)
        return false;
    bool kept = false;
    if (!PrepareTexture(frame, kept))
        return false;
    // A texture kept from the frame before takes only what changed.
    SDL_Rect part{0, 0, frame.mWidth, frame.mHeight};
    if (changed != nullptr && kept) {
        part.x = std::clamp(changed->mLeft, 0, frame.mWidth);
        part.y = std::clamp(changed->mTop, 0, frame.mHeight);
        part.w = std::clamp(changed->mRight, part.x, frame.mWidth) - part.x;
        part.h = std::clamp(changed->mBottom, part.y, frame.mHeight) - part.y;
    }
    const auto* pixels = static_cast<const uint8_t*>(frame.mPixels) +
                         static_cast<size_t>(part.y) * frame.mPitch +
                         static_cast<size_t>(part.x) * (frame.mBitsPerPixel / 8);
    if (part.w > 0 && part.h > 0 && SDL_UpdateTexture(mTexture, &part, pixels, frame.mPitch) != 0)
        return false;

    // A 3D device sharing the renderer may have left its render target set; while one is set
    // the renderer's output size is the target's, not the window's.
    if (SDL_GetRenderTarget(mRenderer) != nullptr)
        SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_Rect target{0, 0, frame.mWidth, frame.mHeight};
    if (mFullScreen) {
        int width = 0;
        int height = 0;
        if (SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0 || width <= 0 || height <= 0)
            return false;
        // Scaled to fit, aspect kept, centred.
        const double scale = std::min(static_cast<double>(width) / frame.mWidth,
                                      static_cast<double>(height) / frame.mHeight);
        target.w = static_cast<int>(frame.mWidth * scale);
        target.h = static_cast<int>(frame.mHeight * scale);
        target.x = (width - target.w) / 2;
        target.y = (height - target.h) / 2;
    }
    // The mouse follows the picture: over a scaled one its positions are the picture's.
    PictureArea area;
    if (mFullScreen)
        area = {target.x, target.y, target.w, target.h, frame.mWidth, frame.mHeight};
    SetPictureArea(SDL_GetWindowID(mSdlWindow), area);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    if (SDL_RenderClear(mRenderer) != 0 ||
        SDL_RenderCopy(mRenderer, mTexture, nullptr, &target) != 0)
        return false;
    SDL_RenderPresent(mRenderer);
    return true;
}

} // namespace Platform
