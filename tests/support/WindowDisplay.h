#pragma once

#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace TestSupport {

// A display for window tests until the real one exists: the screen image is a memory image of
// the window's client size, and each presentation uploads it to a texture of SDL's software
// renderer and shows it unscaled. 2D only; the cursor is the system's.
class WindowDisplay final : public Kite::DisplayInterface
{
public:
    WindowDisplay();
    ~WindowDisplay() override;

    int Init(Platform::WindowHandle window, bool windowed) override;
    bool Redraw(const Kite::Rect* area) override;

    int GetRefreshRate() const override { return 60; }
    int GetMillisecondsPerFrame() const override { return 16; }
    int GetDrawWidth() const override { return mWidth; }
    int GetDrawHeight() const override { return mHeight; }
    Kite::Rect GetPresentationRect() const override { return Kite::Rect(0, 0, mWidth, mHeight); }
    std::string GetLastError() const override { return mLastError; }

    bool Is3D() const override { return false; }
    void Set3D(bool) override {}
    bool DisplaySystemExists() const override { return mRenderer != nullptr; }
    void RestoreDisplayMode() override {}
    Kite::Image* GetScreenImage() override { return mScreen.get(); }

    void SetCursorPos(int x, int y) override;
    void SetWantedCursorPos(int x, int y) override;
    Kite::Point GetDrawnCursorPos() const override;
    bool HasPresentedFrame() const override { return mPresented; }

private:
    void Release();

    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    std::unique_ptr<Kite::MemoryImage> mScreen;
    int mWidth = 0;
    int mHeight = 0;
    std::string mLastError;
    bool mPresented = false;
    int mCursorX = 0;
    int mCursorY = 0;
};

} // namespace TestSupport
