/*
 * Shows a memory image in an SDL window through a software renderer. Init builds the renderer, a
 * streaming texture and the screen image at the window's size; drawing goes into that image, and
 * Redraw uploads and presents it. Each method here that touches this state holds the display lock,
 * which is recursive, so that one locked method may call another.
 */
#include "tests/support/WindowDisplay.h"

#include "platform/window/SdlWindows.h"

#include <SDL.h>

namespace TestSupport {

WindowDisplay::WindowDisplay()
{
    // The same red, green and blue masks as the ARGB8888 texture of Init, so Redraw uploads
    // without converting.
    SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
}

WindowDisplay::~WindowDisplay()
{
    Release();
}

void WindowDisplay::Release()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // The texture goes first: destroying the renderer frees its textures too, and mTexture would
    // dangle.
    if (mTexture != nullptr)
        SDL_DestroyTexture(mTexture);
    if (mRenderer != nullptr)
        SDL_DestroyRenderer(mRenderer);
    mTexture = nullptr;
    mRenderer = nullptr;
    mScreen.reset();
}

int WindowDisplay::Init(Platform::WindowHandle window, bool)
{
    Release();
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    SDL_Window* sdlWindow = Platform::SdlWindowOf(window);
    if (sdlWindow == nullptr) {
        mLastError = "no window";
        return RESULT_FAIL;
    }
    SDL_GetWindowSize(sdlWindow, &mWidth, &mHeight);
    mRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer != nullptr)
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, mWidth, mHeight);
    // One check covers both failures, since without a renderer mTexture is still null from
    // Release.
    if (mTexture == nullptr) {
        mLastError = SDL_GetError();
        return RESULT_SURFACE_FAIL;
    }
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    mScreen = std::make_unique<Kite::MemoryImage>();
    mScreen->Create(mWidth, mHeight);
    return RESULT_OK;
}

bool WindowDisplay::Redraw(const Kite::Rect*)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (mTexture == nullptr)
        return false;
    // The pitch is in bytes: a row of 800 pixels takes 3200.
    SDL_UpdateTexture(mTexture, nullptr, mScreen->GetBits(), mWidth * 4);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
    mPresented = true;
    return true;
}

void WindowDisplay::SetCursorPos(int x, int y)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mCursorX = x;
    mCursorY = y;
}

void WindowDisplay::SetWantedCursorPos(int x, int y)
{
    SetCursorPos(x, y);
}

Kite::Point WindowDisplay::GetDrawnCursorPos() const
{
    std::lock_guard<std::recursive_mutex> lock(const_cast<WindowDisplay*>(this)->DisplayLock());
    return Kite::Point(mCursorX, mCursorY);
}

} // namespace TestSupport
