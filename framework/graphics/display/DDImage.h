#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "platform/display/DirectDrawSurface.h"
#include "platform/display/SurfaceDescription.h"

namespace Kite {

class DDInterface;

// The image the framework draws to the screen with: the screen image itself, the display's
// two cursor work areas, images loaded from files and off-screen pictures. A memory image that
// can also keep its picture in a display surface in the display's own pixel format, where it
// is drawn on directly and copied by the surface layer's blitter with a source colour key
// standing in for transparency.
//
// The two copies are kept in step: drawing on the surface frees the memory copies
// (FreeAllButSurface), any change of the memory pixels drops the surface (MarkBitsModified),
// and GetBits reads a surface-only picture back. A borrowed surface (SetSurface) is never
// dropped by the cache operations.
//
// Software access to the surface is bracketed by the counted LockSurface / UnlockSurface.
class DDImage : public MemoryImage
{
public:
    explicit DDImage(DDInterface* display);
    // On the display of the running application.
    DDImage();
    DDImage(const DDImage&) = delete;
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    // --- Drawing: which of the 3D layer, the surface or the memory pixels draws ---
    bool FillPolygon(const Point* vertices, int vertexCount, const Rect& clip, const Color& color,
                     int drawMode, int offsetX, int offsetY) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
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
    void BltFlipped(Image* source, int x, int y, const Rect& sourceRect, const Color& tint,
                    int drawMode) override;
    void StretchBltFlipped(Image* source, const Rect& destination, const Rect& sourceRect,
                           const Rect& clip, const Color& tint, int drawMode,
                           bool fastStretch) override;

    // --- Cache and format operations ---
    void DiscardBits() override;
    void FreeAllCaches() override;
    void RebuildAfterDisplayChange() override;
    // The memory pixels are the truth from now on: the surface is forgotten without reading
    // it back, borrowed or not.
    void MarkBitsModified() override;
    // Nothing while a surface exists.
    void RecomputeAlphaFlags() override;
    void FreeDisplayFormatData() override;
    // Unlike a memory image, leaves both alpha flags as they are.
    void Create(int width, int height) override;
    // The ARGB pixels, read back from the surface when only the surface holds the picture;
    // null when that is impossible (no-software-lock, refused lock).
    uint32_t* GetBits() override;
    // Converts a locked surface of `width` x `height` in the display's format into opaque
    // ARGB pixels at `out`; surfaces of other depths leave `out` unchanged.
    static void ReadSurfacePixels(const Platform::SurfaceDescription& surface,
                                  const NativeDisplay& display, int width, int height,
                                  uint32_t* out);
    bool ConvertToPalette() override;

    // --- Surface image operations ---
    // New surfaces in video memory instead of system memory.
    virtual void SetVideoMemory(bool videoMemory);
    // Keys the surface on its first pixel (with the first-pixel-key flag set).
    virtual void ApplyFirstPixelColorKey();
    // Primitives straight into the surface; the rectangle and the endpoints are already
    // clipped to the image.
    virtual void SurfaceFillRect(const Rect& rect, const Color& color);
    virtual void SurfaceFillRectAdditive(const Rect& rect, const Color& color);
    virtual void SurfaceBlt(Image* source, int x, int y, const Rect& sourceRect,
                            const Color& color);
    virtual void SurfaceBltAdditive(Image* source, int x, int y, const Rect& sourceRect,
                                    const Color& color);
    virtual void SurfaceDrawLine(double x0, double y0, double x1, double y1, const Color& color);
    virtual void SurfaceDrawLineAdditive(double x0, double y0, double x1, double y1,
                                         const Color& color);
    virtual void SurfaceDrawLineAntialiased(double x0, double y0, double x1, double y1,
                                            const Color& color);
    // Draws nothing.
    virtual void SurfaceDrawLineAntialiasedAdditive(double x0, double y0, double x1, double y1,
                                                    const Color& color);
    virtual void SurfaceBltFlipped(Image* source, int x, int y, const Rect& sourceRect,
                                   const Color& color);
    virtual void SurfaceBltFlippedAdditive(Image* source, int x, int y, const Rect& sourceRect,
                                           const Color& color);
    // Counted lock of the whole surface (creating it when missing) into mSurfaceDesc; false on
    // the 3D screen and when the surface layer refuses.
    virtual bool LockSurface();
    virtual bool UnlockSurface();
    // Wraps a surface the caller owns (one reference is added): the image takes its size.
    virtual void SetSurface(Platform::IDirectDrawSurface* surface);

    // Makes sure the surface holds the picture; false for partial alpha and failures.
    bool CreateSurface();
    // The surface, created when missing; null when it cannot be.
    Platform::IDirectDrawSurface* GetSurface();
    // Reads the picture back when the surface is its only copy, then lets the surface go. A
    // picture whose read-back failed keeps its surface.
    void ReleaseSurface();
    // Frees every memory copy: the surface is the picture now.
    void FreeAllButSurface();
    // The display goes away first: the picture moves into memory (read back when the
    // surface is its only copy) and the image goes on as a plain memory image.
    void DetachFromDisplay();

    // This image is the display's draw surface while the display draws in 3D.
    bool Is3DScreen() const override;
    // Drawing may use the surface: not kept in memory, no partial alpha, no transparency
    // unless keyed on the first pixel.
    bool IsSurfaceEligible() const;
    // Another copy of the picture exists besides the surface.
    bool HasMemoryCopy() const;
    DDInterface* GetDisplay() const { return mDDInterface; }
    // The surface layer's copy of `sourceRect` of the source's surface to (x, y), with the
    // source's key when it has transparency; an outer lock is given up around the copy and
    // taken back after it. The result is not examined.
    void HardwareBlt(DDImage& source, int x, int y, const Rect& sourceRect);

    DDInterface* mDDInterface = nullptr;
    Platform::IDirectDrawSurface* mSurface = nullptr;
    bool mSurfaceBorrowed = false;
    bool mNoLock = false; // never locked for software drawing or read-back
    bool mVideoMemory = false;
    bool mFirstPixelTrans = false; // the colour key is the first pixel's colour
    bool mWantDDSurface = false;
    bool mDrawToBits = false; // keep in memory
    int mLockCount = 0;
    Platform::SurfaceDescription mSurfaceDesc;

private:
    // Drops the surface: the picture is read back first when the surface is its only copy;
    // when that read-back fails the surface is kept (false).
    bool DropSurface();
    void ForgetSurface();
    // Fills a new surface from the ARGB pixels, choosing the colour key.
    void FillSurface16();
    void FillSurface32();
    void SetSourceColorKey(uint32_t key);
};

} // namespace Kite
