/*
 * Draws into memory through an SDL surface; if either creation fails, Get() returns null.
 */
#include "tests/support/SoftwareRenderer.h"

#include <SDL.h>

namespace TestSupport {

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : mSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      mRenderer(mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr)
{
}

SoftwareRenderer::~SoftwareRenderer()
{
    // The renderer draws into the surface, so it goes first.
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    if (mSurface)
        SDL_FreeSurface(mSurface);
}

} // namespace TestSupport
