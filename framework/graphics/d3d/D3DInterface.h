#pragma once

// This folder holds the 3D display, its textures and vertices, and the capability test. The
// texture record and the polygon clip are here, with the 3D layer that uses them most, and the
// DirectX result names, which the 2D display above uses as well.

#include "framework/graphics/Color.h"
#include "framework/graphics/KiteMatrix3.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriangleVertex.h"
#include "framework/graphics/d3d/D3DTextureLayout.h"
#include "framework/graphics/memory/TextureOwner.h"

#include "platform/d3d/Direct3D.h"
#include "platform/display/DirectDraw.h"

#include <mutex>
#include <set>
#include <string>

namespace Kite {

class D3DHost;
class D3DVertexList;
class Image;
class MemoryImage;
struct D3DVertex;
struct TextureData;

// The text of the last failed 3D call ("call: result"); a non-empty text stops 3D
// presentation. Written under the display lock or on the main thread.
extern std::string gLast3DError;
// The last attempt to start a 3D scene could not set its render target.
extern bool gD3DRenderTargetFailed;
// The texture limits of the current device (64 x 64, ratio 1 until a device is set up).
extern TextureLimits gTextureLimits;
// The texture formats the current device offers (bits of the kTextureFormat values).
extern int gTextureFormats;
// The texture filter last set on the device: linear, or point.
extern bool gLinearFilterSet;

// The 3D drawing layer of the display: draws images as grids of textures, lines, rectangles
// and polygons into the display's draw surface through a 3D device, in the normal (alpha
// blended) or additive draw mode. A failed device call is recorded in gLast3DError (the next
// presentation then turns 3D off) and in the setting "Test3D\RuntimeError".
class D3DInterface : public TextureOwner
{
public:
    D3DInterface() = default;
    ~D3DInterface() override;
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Sets the device up on the 2D display's draw surface (of width x height, in `window`, made
    // by `directDraw`), for `app`; the display's lock guards the image set from then on. False
    // (and gLast3DError) on failure.
    bool InitFromDisplay(D3DHost* app, std::recursive_mutex* displayLock,
                         Platform::IDirectDraw7* directDraw, Platform::WindowHandle window,
                         int width, int height, Platform::IDirectDrawSurface* drawSurface);
    bool InitDevice();
    // Sets up on a device that renders into the draw surface: the texture limits and formats
    // from its caps, the viewport over the draw size, the target cleared to opaque black.
    // Keeps a reference to the device (and to `directDraw`, which makes the textures, when
    // given) until Cleanup; false (and gLast3DError) on failure.
    bool InitWithDevice(Platform::IDirect3DDevice7* device, int width, int height,
                        Platform::IDirectDraw7* directDraw = nullptr);
    // Releases the device and every texture.
    void Cleanup();
    bool PreDraw();
    void EndScene();
    void ApplyDrawMode(int drawMode);
    void SetLinearFilter(bool linear);

    bool PrepareImageTexture(MemoryImage* image);
    void RemoveMemoryImage(MemoryImage* image) override;
    // Reads an image's texture copy back into its bits; false when it has none.
    bool ReadTextureBits(MemoryImage* image) override;

    // The drawing calls (virtual, so that tests can watch which the surface image makes).
    virtual void Blt(Image* image, float x, float y, const Rect& sourceRect, const Color& color,
                     int drawMode, bool linearFilter);
    virtual void BltFloatClipped(Image* image, float x, float y, const Rect& sourceRect,
                                 const Rect& clip, const Color& color, int drawMode);
    virtual void BltMirrored(Image* image, float x, float y, const Rect& sourceRect,
                             const Color& color, int drawMode);
    virtual void StretchBlt(Image* image, const Rect& destination, const Rect& sourceRect,
                            const Rect& clip, const Color& color, int drawMode, bool fastStretch,
                            bool mirror);
    virtual void BltRotated(Image* image, float x, float y, const Rect* clip, const Color& color,
                            int drawMode, float centerX, float centerY, const Rect& sourceRect,
                            double angle);
    virtual void BltTransformed(Image* image, const Rect* clip, const Color& color, int drawMode,
                                const Rect& sourceRect, const KiteMatrix3& matrix,
                                bool linearFilter, float x, float y, bool center);
    virtual void DrawTrianglesTextured(Image* image, const TriangleVertex (*triangles)[3],
                                       int triangleCount, const Color& color, int drawMode, float x,
                                       float y, bool linearFilter);
    virtual void DrawLine(double x0, double y0, double x1, double y1, const Color& color,
                          int drawMode);
    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    virtual void FillPolygon(const Point* points, int count, const Rect* clip, const Color& color,
                             int drawMode, int offsetX, int offsetY);

    // True when `result` is a failure, after recording it in gLast3DError and in the setting
    // "Test3D\RuntimeError".
    bool CheckDirect3DResult(int result, const std::string& callName);

    // The piece that holds the image's pixel (x, y): width and height shrink to what that
    // piece covers from there; the texture coordinates of that part come back.
    Platform::IDirectDrawSurface* GetTexture(TextureData* data, int x, int y, int& width,
                                             int& height, float& u1, float& v1, float& u2,
                                             float& v2);

    // The 2D display's lock, which guards the image set; null without a display.
    std::recursive_mutex* mDisplayLock = nullptr;
    // The application whose minimised state stops drawing (the display's, or a test's).
    D3DHost* mApp = nullptr;
    Platform::WindowHandle mHWnd = 0;
    int mWidth = 640;
    int mHeight = 480;
    Platform::IDirectDraw7* mDD7 = nullptr;               // the display's, not owned
    Platform::IDirectDrawSurface* mDrawSurface = nullptr; // one reference
    Platform::IDirect3D7* mD3D = nullptr;
    Platform::IDirect3DDevice7* mDevice = nullptr;
    Platform::D3DViewport7 mViewport;
    bool mSceneBegun = false;
    std::set<MemoryImage*> mImageSet;

private:
    bool SetupDevice();
    std::recursive_mutex* ImageSetLock() const;
    bool CreateTextures(MemoryImage* image);
    void CopyImageToTexture(Platform::IDirectDrawSurface* texture, MemoryImage* image,
                            const uint32_t* bits, int x, int y, int width, int height, int format);
    Platform::IDirectDrawSurface* CreateTextureSurface(int width, int height, int format);
    template <typename DrawPart>
    void ForEachPiecePart(TextureData* data, const Rect& sourceRect, DrawPart drawPart);
    void BltPieces(TextureData* data, const Rect& sourceRect, float x, float y, const Color& color);
    void BltTransformedPieces(TextureData* data, const KiteMatrix3& matrix, const Rect& sourceRect,
                              const Rect* clip, float x, float y, bool center, const Color& color);
    void DrawPolyClipped(const D3DVertexList& vertices, const Rect& clip, const char* callName);
    void DrawPrimitive(uint32_t type, const D3DVertex* vertices, int count, const char* callName);
    void SetNoTexture();
    void ReleaseAllTextureData();
};

} // namespace Kite
