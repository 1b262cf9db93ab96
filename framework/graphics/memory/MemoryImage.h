#pragma once

// This folder holds memory images and their software drawing (blits, fills, stretches,
// rotation, row blending), and the handle of the images the application shares. The
// rasterizer's entry point and its memory-image texture are here, with the drawing that calls
// them.

#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Kite {

class ImageHost;
class NativeDisplay;
class TextureOwner;
struct TextureData;

// A picture kept in memory as 32-bit 0xAARRGGBB pixels (rows of mWidth pixels, followed by one
// guard word), with the forms derived from them on demand and dropped whenever they change: a
// 256-colour table with one index per pixel, a premultiplied copy in the screen's format, the
// run tables the software blitter walks, and the 3D layer's textures.
//
// Every change of the pixels must end in MarkBitsModified, which drops the derived forms and
// raises the change count.
class MemoryImage : public Image
{
public:
    static constexpr uint32_t kGuardWord = 0x4BEEFADE;

    // An empty image in the running application's image set, or in that of `app` (none: the
    // image belongs to no set).
    MemoryImage();
    explicit MemoryImage(ImageHost* app);
    // A copy of the picture and its flags; the texture data is not copied.
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    // The premultiplied copy in `display`'s format (the screen's when null): one value per
    // pixel, or per colour-table entry for a palettized image. Built once and kept.
    virtual uint32_t* GetPremultipliedPixels(const NativeDisplay* display);
    // For each pixel (index byte), the number of pixels from it to the end of its run of the
    // same alpha class (0, 255, other) within its row, capped at 255. Built once and kept.
    virtual uint8_t* GetAlphaRuns();
    // The same for the classes black (the premultiplied colour is 0) and not black.
    virtual uint8_t* GetAdditiveRuns(const NativeDisplay* display);
    // Frees the ARGB pixels once another copy of the picture exists (purge).
    virtual void DiscardBits();
    virtual void FreeSoftwareCaches();
    virtual void FreeTextureData();
    virtual void FreeAllCaches();
    virtual void RebuildAfterDisplayChange();
    virtual void MarkBitsModified();
    virtual void RecomputeAlphaFlags();
    virtual void FreeDisplayFormatData();
    virtual void Clear();
    // Copies width x height pixels in (nothing happens when they are this image's own array).
    virtual void SetBits(const uint32_t* pixels, int width, int height, bool commitBits);
    // Sets the size; the pixels are made, all 0, when first asked for.
    virtual void Create(int width, int height);
    // The ARGB pixels, made when missing (from the colour table, which is then dropped, from
    // the premultiplied copy, from the textures, else zeros). Never null.
    virtual uint32_t* GetBits();
    virtual void ForceAlphaFlags(bool hasTransparency, bool hasAlpha);
    virtual void MarkVolatile(bool isVolatile);
    // Exact palettization: true when the picture has at most 256 colours (its ARGB pixels are
    // then freed), false and unchanged otherwise.
    virtual bool ConvertToPalette();

    // Software drawing into the ARGB pixels. Operations without a clip argument draw the
    // rectangles, spans and positions they are given (the drawing context clips them); every
    // operation ends in MarkBitsModified; a source that is not a memory image draws nothing.
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                  int drawMode) override;
    void DrawLineAntialiased(double x0, double y0, double x1, double y1, const Color& color,
                             int drawMode) override;
    void FillSpansMasked(const Span* spans, int count, const Color& color, int drawMode,
                         const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth,
                         int coverageHeight) override;
    void Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
             int drawMode) override;
    void BltSubpixel(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                     const Color& tint, int drawMode) override;
    void BltWithRotation(Image* source, float x, float y, const Rect& sourceRect, const Rect& clip,
                         const Color& tint, int drawMode, double angle, float centerX,
                         float centerY) override;
    void StretchBlt(Image* source, const Rect& destination, const Rect& sourceRect,
                    const Rect& clip, const Color& tint, int drawMode, bool fastStretch) override;
    void BltTransformed(Image* source, float x, float y, const KiteMatrix3& matrix,
                        const Rect& clip, const Color& tint, int drawMode, const Rect& sourceRect,
                        bool linearBlend) override;
    void DrawTexturedTriangles(Image* texture, const TriangleVertex (*triangles)[3],
                               int triangleCount, const Rect& clip, const Color& tint, int drawMode,
                               float offsetX, float offsetY, bool linearBlend) override;
    // Mirrored left-right: the blit with source column j written to x + w - 1 - j, and the
    // nearest-neighbour stretch walked from right to left, with the blit's formulas.
    void BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                    int drawMode) override;
    void StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                           const Rect& clip, const Color& tint, int drawMode,
                           bool fastStretch) override;

    // The smooth stretch into this image; the destination rectangle is already clipped.
    void StretchBltSmooth(Image* source, const Rect& destination, const FloatRect& sourceRect);

    // The matrix blit and the textured triangles into any 32-bit pixel buffer (row pitch in
    // bytes, format code 0x8888 or 0x888), through the software triangle rasterizer. The clip
    // must lie inside the buffer.
    static void RasterizeMatrixBlt(Image* source, float x, float y, const KiteMatrix3& matrix,
                                   const Rect& sourceRect, const Rect& clip, const Color& tint,
                                   uint32_t* pixels, int pitch, int targetFormat, bool linearBlend);
    static void RasterizeTriangles(Image* texture, const TriangleVertex (*triangles)[3], int count,
                                   const Rect& clip, const Color& tint, uint32_t* pixels, int pitch,
                                   int targetFormat, float offsetX, float offsetY,
                                   bool linearBlend);

    // The rasterizer's target format for this image: 0x888 (alpha not written) only for an
    // opaque image whose alpha flags were forced, else 0x8888.
    int GetRasterTargetFormat() const;

    // width x height, 0 for an empty or negative size.
    size_t GetPixelCount() const;
    bool IsPalettized() const { return mColorTable != nullptr; }
    // Neither alpha flag is set: every pixel is opaque.
    bool IsOpaque() const { return !mHasTransparency && !mHasAlpha; }
    ImageHost* GetApplication() const { return mApp; }
    // The application is going: the image no longer belongs to it and will not unregister.
    void DetachFromApplication() { mApp = nullptr; }

    std::unique_ptr<uint32_t[]> mBits;
    int mChangeCount = 0;
    TextureData* mTextureData = nullptr;   // made and freed by the 3D layer only
    TextureOwner* mTextureOwner = nullptr; // the layer that made mTextureData
    int mTextureFlags = 0;
    std::unique_ptr<uint32_t[]> mColorTable; // 256 entries
    std::unique_ptr<uint8_t[]> mColorIndices;
    bool mAlphaFlagsForced = false;
    bool mHasTransparency = false;
    bool mHasAlpha = false;
    bool mVolatile = false;
    bool mPurgeBits = false;
    bool mWantPalette = false;
    std::unique_ptr<uint32_t[]> mPremultipliedData;
    std::unique_ptr<uint8_t[]> mAlphaRuns;
    std::unique_ptr<uint8_t[]> mAdditiveRuns;
    bool mBitsChanged = false;

protected:
    // A zeroed pixel array of `count` pixels and the guard word.
    static std::unique_ptr<uint32_t[]> AllocateBits(size_t count);

private:
    ImageHost* mApp = nullptr;
};

// Exact palettization of width x height pixels into `indices` (one byte per pixel) and
// `table` (256 entries, in order of first appearance; entries beyond the colours found are
// left as they were). False when there are more than 256 colours.
bool BuildPalette(const uint32_t* pixels, uint8_t* indices, int width, int height, uint32_t* table);

} // namespace Kite
