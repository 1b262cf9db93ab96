/*
 * Builds a working 2D display for a test and then swaps its 3D layer for a recorder, so that a
 * test can see where a drawing operation ended up. Operations on surface images that choose the 3D
 * layer arrive in SpyD3D, whose overrides store their arguments in one list through a shared
 * helper and draw nothing. Tests switch the display's mIs3D flag themselves, and compare the list
 * before and after an operation. Entries stay in call order and are not cleared between
 * operations.
 */
#pragma once

#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "tests/framework/graphics/display/surfaceimage/SurfaceImageTestSupport.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A display over the fake surface layer with a spy in place of its 3D layer, and surface images
// on it, for the tests of which path each drawing operation of a surface image takes.
namespace DispatchTest {

// One call of the 3D layer, with the arguments the tests look at.
struct D3DCall
{
    std::string mName;
    // Null for lines, fills and polygons. The pointer is not owned and the image may be gone by
    // the time a test looks, so compare it but do not follow it.
    Kite::Image* mImage = nullptr;
    float mX = 0;
    float mY = 0;
    // The source rectangle for image calls and the filled area for FillRect. DrawLine puts the
    // line's end point into x and y, and the triangle and polygon calls put their count into the
    // width.
    Kite::Rect mRect;
    // Stays a default Rect when the call has no clip or was given a null one, so those two cases
    // look alike.
    Kite::Rect mClip;
    Kite::Color mColor;
    // The initial value is replaced by the caller's mode in every recorded call.
    int mMode = -1;
    bool mFlag = false; // linear filter, mirror or centre, as the call has one
    // The rotation angle for BltRotated. StretchBlt has no angle and stores its fast flag here
    // instead, as 1 or 0.
    double mAngle = 0;
    std::vector<uint32_t> mPixels; // the image's pixels at the time of the call (Blt)
};

// Stands in for the 3D layer and keeps the arguments only. Arguments that no field takes, such as
// matrices, vertices and rotation centres, are dropped.
class SpyD3D final : public Kite::D3DInterface
{
public:
    void Blt(Kite::Image* image, float x, float y, const Kite::Rect& sourceRect,
             const Kite::Color& color, int drawMode, bool linearFilter) override
    {
        // A copy of the entry, completed below and then written back over the stored one.
        D3DCall call = Record("Blt", image, x, y, sourceRect, color, drawMode, linearFilter);
        // Pixels are copied only from a MemoryImage that has some; otherwise mPixels stays empty.
        // The copy has to be made now, because a caller may pass a temporary image that is gone
        // after the blit.
        if (auto* memory = dynamic_cast<Kite::MemoryImage*>(image); memory && memory->GetBits())
            call.mPixels.assign(memory->GetBits(), memory->GetBits() + memory->GetPixelCount());
        mCalls.back() = call;
    }
    void BltFloatClipped(Kite::Image* image, float x, float y, const Kite::Rect& sourceRect,
                         const Kite::Rect& clip, const Kite::Color& color, int drawMode) override
    {
        // Record returns a reference into the list, so the assignment changes the stored entry
        // itself.
        Record("BltFloatClipped", image, x, y, sourceRect, color, drawMode, false).mClip = clip;
    }
    void BltMirrored(Kite::Image* image, float x, float y, const Kite::Rect& sourceRect,
                     const Kite::Color& color, int drawMode) override
    {
        Record("BltMirrored", image, x, y, sourceRect, color, drawMode, false);
    }
    void StretchBlt(Kite::Image* image, const Kite::Rect& destination, const Kite::Rect& sourceRect,
                    const Kite::Rect& clip, const Kite::Color& color, int drawMode,
                    bool fastStretch, bool mirror) override
    {
        // The reference stays valid for these assignments because nothing else is recorded in
        // between. The destination's position is kept, but not its size.
        D3DCall& call =
            Record("StretchBlt", image, static_cast<float>(destination.mX),
                   static_cast<float>(destination.mY), sourceRect, color, drawMode, mirror);
        call.mClip = clip;
        call.mAngle = fastStretch ? 1 : 0;
    }
    void BltRotated(Kite::Image* image, float x, float y, const Kite::Rect* clip,
                    const Kite::Color& color, int drawMode, float, float,
                    const Kite::Rect& sourceRect, double angle) override
    {
        D3DCall& call = Record("BltRotated", image, x, y, sourceRect, color, drawMode, false);
        // The clip comes as a pointer and may be null, so it is copied only when present.
        call.mClip = clip ? *clip : Kite::Rect();
        call.mAngle = angle;
    }
    void BltTransformed(Kite::Image* image, const Kite::Rect* clip, const Kite::Color& color,
                        int drawMode, const Kite::Rect& sourceRect, const Kite::KiteMatrix3&, bool,
                        float x, float y, bool center) override
    {
        Record("BltTransformed", image, x, y, sourceRect, color, drawMode, center).mClip =
            clip ? *clip : Kite::Rect();
    }
    void DrawTrianglesTextured(Kite::Image* image, const Kite::TriangleVertex (*)[3], int count,
                               const Kite::Color& color, int drawMode, float x, float y,
                               bool linearFilter) override
    {
        // The number of triangles travels in the rectangle's width; the vertices themselves are
        // not kept.
        Record("DrawTrianglesTextured", image, x, y, Kite::Rect(0, 0, count, 0), color, drawMode,
               linearFilter);
    }
    void DrawLine(double x0, double y0, double x1, double y1, const Kite::Color& color,
                  int drawMode) override
    {
        // The start keeps its fraction as float, while the end point is cut to int to fit the
        // rectangle: an end at 10.7 is recorded as 10.
        Record("DrawLine", nullptr, static_cast<float>(x0), static_cast<float>(y0),
               Kite::Rect(static_cast<int>(x1), static_cast<int>(y1), 0, 0), color, drawMode,
               false);
    }
    void FillRect(const Kite::Rect& rect, const Kite::Color& color, int drawMode) override
    {
        Record("FillRect", nullptr, 0, 0, rect, color, drawMode, false);
    }
    void FillPolygon(const Kite::Point*, int count, const Kite::Rect* clip,
                     const Kite::Color& color, int drawMode, int offsetX, int offsetY) override
    {
        // The offset goes into mX and mY and the point count into the rectangle's width, so three
        // points moved by (3, 4) read back as width 3, x 3 and y 4.
        Record("FillPolygon", nullptr, static_cast<float>(offsetX), static_cast<float>(offsetY),
               Kite::Rect(0, 0, count, 0), color, drawMode, false)
            .mClip = clip ? *clip : Kite::Rect();
    }

    std::vector<D3DCall> mCalls;

private:
    // Appends an entry with the common arguments and returns it so that the caller can add the
    // rest. The reference is good only until the next call, since push_back may move the whole
    // list.
    D3DCall& Record(const char* name, Kite::Image* image, float x, float y, const Kite::Rect& rect,
                    const Kite::Color& color, int mode, bool flag)
    {
        D3DCall call;
        call.mName = name;
        call.mImage = image;
        call.mX = x;
        call.mY = y;
        call.mRect = rect;
        call.mColor = color;
        call.mMode = mode;
        call.mFlag = flag;
        mCalls.push_back(call);
        return mCalls.back();
    }
};

// A display initialised windowed in 2D on the given format, its 3D layer replaced by the spy.
class DisplayFixture
{
public:
    explicit DisplayFixture(
        const Platform::DisplayFormat& format = TestSupport::FakeSurfaceLayer::X8R8G8B8())
        : mApp(format)
    {
        // InitDisplay comes before the swap, so that the display's own set-up cannot replace the
        // spy afterwards. An expectation is used because ASSERT macros cannot be used in a
        // constructor.
        EXPECT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
        auto spy = std::make_unique<SpyD3D>();
        // Taken before the move, which leaves the local pointer empty. The display owns the spy
        // from then on, so mSpy is valid only while the display keeps it.
        mSpy = spy.get();
        Display().mD3DInterface = std::move(spy);
    }

    Kite::DDInterface& Display() { return mApp.DD(); }
    SpyD3D& Spy() { return *mSpy; }
    TestSupport::FakeSurfaceLayer& Layer() { return mApp.Layer(); }
    // Dereferences the display's screen image, so it relies on a successful InitDisplay.
    Kite::DDImage& Screen() { return *Display().mScreenImage; }

    // An image of `width` x `height` pixels of one value on the display.
    std::unique_ptr<Kite::DDImage> Image(int width, int height, uint32_t pixel)
    {
        const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, pixel);
        return Image(pixels, width, height);
    }
    // The image starts with memory pixels only; a test that needs a surface calls CreateSurface
    // itself. The vector must hold at least width x height values, which is not checked here.
    std::unique_ptr<Kite::DDImage> Image(const std::vector<uint32_t>& pixels, int width, int height)
    {
        auto image = std::make_unique<Kite::DDImage>(&Display());
        image->SetBits(pixels.data(), width, height, true);
        return image;
    }

    // Public because tests pass its address to the memory images they create.
    TestSupport::DisplayTestApplication mApp;

private:
    SpyD3D* mSpy = nullptr;
};

using SurfaceImageTest::SurfacePixel;

// Where an operation drew: the memory pixels (the surface dropped), the surface (the memory
// copies freed), the 3D layer, or nowhere.
enum class Path
{
    kMemory,
    kSurface,
    kDirect3D,
    kNowhere,
};

// Text for the comparisons, so that a failing test shows the two paths by name instead of as
// numbers.
inline const char* PathName(Path p)
{
    switch (p) {
    case Path::kMemory:
        return "memory";
    case Path::kSurface:
        return "surface";
    case Path::kDirect3D:
        return "3D";
    case Path::kNowhere:
        return "nowhere";
    }
    // Reached only for a value that is none of the enumerators.
    return "?";
}

} // namespace DispatchTest
