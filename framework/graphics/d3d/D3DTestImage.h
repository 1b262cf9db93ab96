#pragma once

#include <cstdint>
#include <vector>

namespace Platform {
class IDirect3DDevice7;
class IDirectDrawSurface;
} // namespace Platform

namespace Kite {

// The test textures are A8R8G8B8 (else A4R4G4B4); set by the 3D capability test from the
// formats its device offers.
extern bool gTestUseA8R8G8B8;

// A small ARGB picture of the 3D capability test: what it draws into the test device, and
// the target's pixels read back after a scene.
class D3DTestImage
{
public:
    D3DTestImage();
    virtual ~D3DTestImage() = default;

    // A new picture of `width` x `height` (its contents undefined until filled); nothing
    // happens for a size that is zero or negative.
    void Resize(int width, int height);
    void Fill(uint32_t argb);
    // Vertical one-pixel stripes: opaque black in even columns, opaque white in odd ones.
    void PaintStripes();

    // Compares the top-left 10 x 10 pixels with the colour `rgb`: false when any pixel lies
    // further from it than the tolerance; `uniform` tells whether all of them are identical.
    bool CheckColor(uint32_t rgb, bool& uniform) const;
    // The pixels of the top-left 62 x 62 area that are off the stripe pattern.
    int CountStripeErrors() const;

    // Draws the picture at (x, y) with the vertex colour `color` through `device`, one 64 x 64
    // block at a time uploaded into `texture` (a 64 x 64 texture). Failures throw the
    // tester's exception.
    void Draw(Platform::IDirect3DDevice7* device, Platform::IDirectDrawSurface* texture, float x,
              float y, uint32_t color) const;

    uint32_t* GetBits() { return mBits.data(); }
    const uint32_t* GetBits() const { return mBits.data(); }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

private:
    void UploadBlock(Platform::IDirectDrawSurface* texture, int blockX, int blockY) const;

    std::vector<uint32_t> mBits;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace Kite
