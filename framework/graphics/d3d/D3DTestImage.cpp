/*
 * Holds a 32-bit ARGB picture in memory and moves it to the screen side in 64 x 64 blocks. Draw
 * walks the blocks, has UploadBlock copy each one into the caller's single texture, then draws it
 * as a textured quad before the next block overwrites that texture. The two checking methods work
 * on pixels the tester has copied back through GetBits, and they share ColorDistance so that
 * rounding in blending or in 16-bit formats is not taken for a wrong colour.
 */
#include "framework/graphics/d3d/D3DTestImage.h"

#include "framework/graphics/d3d/D3DTester.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/D3DVertex.h"
#include "platform/d3d/Direct3DDevice.h"

#include <algorithm>
#include <cstring>

namespace Kite {

// UploadBlock picks its texel size from this flag, so it has to agree with the format the texture
// was created in; changing it between creation and drawing would write rows of the wrong width.
bool gTestUseA8R8G8B8 = true;

namespace {

// Has to equal the side of the texture passed to Draw, since UploadBlock writes whole blocks and
// the texture coordinates run from 0 to 1 across one.
constexpr int kBlockSize = 64;
// Squared distance in RGB beyond which a read-back pixel counts as another colour.
constexpr int kColorTolerance = 768;

// Sums the squared differences of red, green and blue; the masks drop alpha. With the tolerance of
// 768, being off by 16 in all three channels gives 3 * 256 = 768 and still passes, while 28 in one
// channel gives 784 and does not.
int ColorDistance(uint32_t pixel, uint32_t rgb)
{
    const int dr = static_cast<int>((pixel >> 16) & 0xFF) - static_cast<int>((rgb >> 16) & 0xFF);
    const int dg = static_cast<int>((pixel >> 8) & 0xFF) - static_cast<int>((rgb >> 8) & 0xFF);
    const int db = static_cast<int>(pixel & 0xFF) - static_cast<int>(rgb & 0xFF);
    return dr * dr + dg * dg + db * db;
}

} // namespace

D3DTestImage::D3DTestImage()
{
    Resize(kBlockSize, kBlockSize);
}

void D3DTestImage::Resize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    mBits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    mWidth = width;
    mHeight = height;
}

void D3DTestImage::Fill(uint32_t argb)
{
    std::fill(mBits.begin(), mBits.end(), argb);
}

void D3DTestImage::PaintStripes()
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            mBits[static_cast<size_t>(y) * mWidth + x] = (x & 1) ? 0xFFFFFFFF : 0xFF000000;
}

bool D3DTestImage::CheckColor(uint32_t rgb, bool& uniform) const
{
    bool matches = true;
    uniform = true;
    const int width = std::min(mWidth, 10);
    const int height = std::min(mHeight, 10);
    // Uniformity is an exact comparison with the first pixel, without tolerance, so a picture can
    // match the colour and still be reported as not uniform.
    const uint32_t first = mBits.empty() ? 0 : mBits[0] & 0xFFFFFF;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = mBits[static_cast<size_t>(y) * mWidth + x] & 0xFFFFFF;
            if (ColorDistance(pixel, rgb) > kColorTolerance)
                matches = false;
            if (pixel != first)
                uniform = false;
        }
    }
    return matches;
}

int D3DTestImage::CountStripeErrors() const
{
    int errors = 0;
    // A 64 x 64 picture drawn two pixels off the top-left corner still covers 62 columns and rows,
    // and an even shift leaves the stripe parity unchanged.
    const int width = std::min(mWidth, 62);
    const int height = std::min(mHeight, 62);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t expected = (x & 1) ? 0xFFFFFF : 0;
            if (ColorDistance(mBits[static_cast<size_t>(y) * mWidth + x], expected) >
                kColorTolerance)
                ++errors;
        }
    }
    return errors;
}

void D3DTestImage::UploadBlock(Platform::IDirectDrawSurface* texture, int blockX, int blockY) const
{
    Platform::SurfaceDescription description;
    D3DTester::CheckDXError(
        texture->Lock(nullptr, &description, Platform::DDLOCK_WAIT | Platform::DDLOCK_WRITEONLY),
        "Lock Texture");
    const int width = std::min(kBlockSize, mWidth - blockX);
    const int height = std::min(kBlockSize, mHeight - blockY);
    const bool wide = gTestUseA8R8G8B8;
    const int bytesPerTexel = wide ? 4 : 2;
    auto* rows = static_cast<uint8_t*>(description.mPixels);
    // The quad shows the full texture even for a partial block, so texels left from an earlier
    // upload are zeroed first. A picture 100 wide has a second block of 36 columns, which leaves
    // 28 to clear.
    if (width < kBlockSize || height < kBlockSize)
        for (int y = 0; y < kBlockSize; ++y)
            std::memset(rows + static_cast<size_t>(y) * description.mPitch, 0,
                        static_cast<size_t>(kBlockSize) * bytesPerTexel);
    // Rows are stepped by the surface's pitch, which may be larger than the texel bytes of a row.
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = &mBits[static_cast<size_t>(blockY + y) * mWidth + blockX];
        uint8_t* row = rows + static_cast<size_t>(y) * description.mPitch;
        if (wide) {
            std::memcpy(row, source, static_cast<size_t>(width) * 4);
            continue;
        }
        auto* texels = reinterpret_cast<uint16_t*>(row);
        for (int x = 0; x < width; ++x)
            texels[x] = static_cast<uint16_t>(ArgbToTexel(kTextureFormatA4R4G4B4, source[x]));
    }
    D3DTester::CheckDXError(texture->Unlock(nullptr), "Texture Unlock");
}

void D3DTestImage::Draw(Platform::IDirect3DDevice7* device, Platform::IDirectDrawSurface* texture,
                        float x, float y, uint32_t color) const
{
    for (int blockY = 0; blockY < mHeight; blockY += kBlockSize) {
        for (int blockX = 0; blockX < mWidth; blockX += kBlockSize) {
            UploadBlock(texture, blockX, blockY);
            D3DTester::CheckDXError(device->SetTexture(0, texture), "SetTexture theTexture");
            // Direct3D 7 puts pixel centres on whole coordinates, so moving the quad by half a
            // pixel lines each texel up with one pixel; without it, filtering could blur the
            // one-pixel stripes.
            const float left = x + static_cast<float>(blockX) - 0.5f;
            const float top = y + static_cast<float>(blockY) - 0.5f;
            const float right = left + kBlockSize;
            const float bottom = top + kBlockSize;
            const D3DVertex strip[4] = {
                {left, top, 0, 1, color, 0, 0, 0},
                {right, top, 0, 1, color, 0, 1, 0},
                {left, bottom, 0, 1, color, 0, 0, 1},
                {right, bottom, 0, 1, color, 0, 1, 1},
            };
            D3DTester::CheckDXError(device->DrawPrimitive(Platform::D3DPT_TRIANGLESTRIP,
                                                          Platform::D3DFVF_TLVERTEX, strip, 4,
                                                          Platform::D3DDP_WAIT),
                                    "DrawPrimitive");
            D3DTester::CheckDXError(device->SetTexture(0, nullptr), "SetTexture NULL");
        }
    }
}

} // namespace Kite
