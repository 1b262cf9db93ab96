#pragma once

#include "platform/display/Presenter.h"
#include "platform/window/WindowService.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Platform {

// Shows frames in an SDL window: the frame is uploaded into a streaming texture of its size
// and format (alpha and key bytes ignored, no blending) and copied 1:1 to the window's
// top-left, or in full screen scaled to the window with its aspect kept and black borders.
//
// The window has one renderer, which the 3D layer shares (WindowRenderer). Main thread only.
class SdlPresenter final : public Presenter
{
public:
    SdlPresenter(WindowHandle window, SDL_Window* sdlWindow);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    void SetFullScreen(bool fullScreen) override { mFullScreen = fullScreen; }
    // Only the changed part is uploaded onto a texture kept from the frame before.
    bool Present(const SurfaceDescription& frame, const DDRect* changed) override;

private:
    // `kept` tells whether the texture of the frame before serves this one.
    bool PrepareTexture(const SurfaceDescription& frame, bool& kept);

    WindowHandle mWindow = 0;
    SDL_Window* mSdlWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    uint32_t mTextureFormat = 0;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    bool mFullScreen = false;
};

// The renderer of an SDL window, made on first use; null when none can be made.
SDL_Renderer* WindowRenderer(SDL_Window* window);

} // namespace Platform
