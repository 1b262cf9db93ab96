#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace TestSupport {

// SDL's software renderer over an SDL surface of the given size (ARGB8888), without a window:
// what headless tests hand the 3D device as the shared renderer.
class SoftwareRenderer
{
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    SDL_Renderer* Get() const { return mRenderer; }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

} // namespace TestSupport
