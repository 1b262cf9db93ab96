#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/FloatRect.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/toolkit/ColorManager.h"
#include "game/toolkit/ObjectPosition.h"
#include "game/toolkit/ScaleManager.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kite {
class DDImage;
class Graphics;
class Image;
} // namespace Kite

namespace Dulcetta3HelperLib {

// The opaque area of a picture: its first and last opaque column and row, as offsets from the
// object's top-left corner; -1 where nothing opaque was found.
struct OpaqueBounds
{
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
};

// The base of every thing drawn on the game's screens: a picture placed in the 800 x 600
// design space, drawn into the viewport it is given with each update, walking, pulsing,
// fading and playing its frames one tick at a time. It can be dragged and hit-tested on its
// opaque pixels, and it makes a grey copy and a white silhouette of itself for highlighting
// (the grey layer and the growing, fading outline rings).
//
// The kinds supply the picture: its size, frames, drawing and pixel test. The object never
// owns the images it shows; it owns its grey and outline copies.
class ImageObject : public ObjectPosition, public ScaleManager, public ColorManager
{
public:
    enum HighlightMode : int16_t
    {
        HIGHLIGHT_NONE = 0,
        HIGHLIGHT_OUTLINE = 1,
        HIGHLIGHT_GRAY = 2,
        HIGHLIGHT_GRAY_AND_OUTLINE = 3,
    };

    ImageObject();
    ImageObject(const ImageObject&) = delete;
    ImageObject& operator=(const ImageObject&) = delete;
    ~ImageObject() override;

    // Drops every image and frame list of the kind.
    virtual void Clear() = 0;
    virtual void SetPosition(int x, int y, bool setRect);
    // With setRect the drawn rectangle becomes the unscaled picture at the position.
    virtual void SetPosition(float x, float y, bool setRect);
    // The drawn rectangle, until the next update lays the object out again.
    virtual void SetRect(const Kite::FloatRect& rect);
    virtual void SetRect(const Kite::Rect& rect);
    virtual void SetRect(float x, float y, float w, float h);
    virtual void SetRect(int x, int y, int w, int h);
    virtual void SetX(int x);
    virtual void SetX(float x);
    virtual void SetY(int y);
    virtual void SetY(float y);
    // The truncated y plus the sort offset: the draw list orders and bands objects by it.
    virtual int32_t GetSortY();
    // The unscaled size of the current picture.
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    // The frames of the current animation and the number of animations held.
    virtual int32_t GetFrameCount() = 0;
    virtual int32_t GetAnimationCount() = 0;
    // Starts the frames from the current one (a frame out of range starts from 0). A picture
    // of one frame never plays. With keepRunning a running play keeps its timer.
    virtual void Play(bool keepRunning);
    virtual void StopAndRewind();
    virtual void Stop();
    // Whether a play reached its end since the last call.
    virtual bool TakeFinished();
    virtual void Draw(Kite::Graphics* graphics) = 0;
    // One tick: walk, pulse, fade, lay out in the viewport, advance the frame.
    virtual void Update(const Kite::Rect& viewport);
    // Whether the screen point (x, y) lies on a pixel of the picture whose alpha is above 0
    // and at least minAlpha; animation -1 is the current one.
    virtual bool HitTestPixel(int x, int y, uint8_t minAlpha, int animation) = 0;
    // The pixels the last update's drawn rectangle can cover, with a pixel of margin for
    // sub-pixel drawing; turned, the square its corners sweep about the centre.
    virtual Kite::Rect GetDrawnArea();
    virtual bool HitTest(int x, int y);
    // A left single click on an opaque pixel of a clickable or draggable object that is not
    // walking; a draggable object starts dragging.
    virtual bool OnMouseDown(int x, int y, int clickCode);
    // Whether a hoverable object is hovered on an opaque pixel.
    virtual bool OnMouseMove(int x, int y);
    virtual void SetClickable(bool clickable);
    virtual void SetHoverable(bool hoverable);

    // Back to the state after construction: position, frames, timing, flags and walk.
    void ResetAnimation();
    // The frames to loop in when mLoopRangeActive is set; -1 for either means all frames.
    void SetLoopRange(int start, int end);
    // From 1 to 100 frames a second; the frame time takes effect at the next Play.
    void SetFrameRate(int framesPerSecond);
    // A walk that centres the object on (x, y), every step lasting 20 ms.
    void MoveToCentered(int x, int y, int step);
    void StartDrag(int x, int y);
    // Moves a dragged object so that the grab point follows (x, y); false when not dragged.
    bool DragTo(int x, int y);
    // Scans the picture from its edges inwards with the pixel test, in screen coordinates
    // from the truncated position.
    OpaqueBounds GetOpaqueBounds();
    Kite::Point GetOpaqueCenter();
    // The grey copy for highlight modes 2 and 3, drawn with the object at (x, y), and the tint
    // it is drawn with.
    void CreateGrayImage(int r, int g, int b, int a, int x, int y);
    // The white silhouette for highlight modes 1 and 3, drawn with the object at (0, 0), the
    // tint of its rings and their number.
    void CreateOutlineImage(int r, int g, int b, int a, int thickness);
    // The grey layer and the outline rings that the highlight mode asks for.
    void DrawHighlights(Kite::Graphics* graphics);
    // The grey form of an ARGB pixel: the alpha kept, every colour channel the luminance
    // 0.114 B + 0.587 G + 0.299 R rounded to the nearest level.
    static uint32_t GrayPixel(uint32_t argb);
    // A design rectangle in the viewport's coordinates.
    Kite::Rect MapRectToViewport(const Kite::Rect& viewport, const Kite::Rect& rect) const;

    bool mOutlineAlways = false;             // the outline layer also in highlight mode 0
    int16_t mHighlightMode = HIGHLIGHT_NONE; // any mode but 0 replaces the normal picture
    bool mVisible = true;
    // Children of compound objects.
    bool mCycleStarted = false;
    int32_t mPauseSeconds = 0;
    bool mDrawWhilePaused = true;
    int32_t mForceLayer = -1;
    std::string mSoundId;

    TimerCounter mFrameTimer; // ticks per frame
    int32_t mFrame = 0;
    int32_t mSortOffset = 0;
    int32_t mShownFrame = 0;
    int32_t mFrameTimeMs = 100;
    int32_t mSpeedDivisor = 1;
    bool mPlaying = false;
    bool mFinished = false;
    bool mLoopRangeActive = false;
    int32_t mLoopStart = 0;
    int32_t mLoopEnd = 0;
    bool mRewindAtEnd = false;
    bool mDraggable = false;
    bool mDragged = false;
    int32_t mGrabX = 0;
    int32_t mGrabY = 0;
    bool mClickable = false;
    bool mHoverable = false;
    Kite::Rect mViewport{0, 0, 800, 600};
    Kite::Rect mDesignRect{0, 0, 800, 600}; // only its size takes part in the mapping
    std::unique_ptr<Kite::DDImage> mGrayImage;
    std::unique_ptr<Kite::DDImage> mOutlineImage;
    Kite::Color mOutlineColor{0, 0, 0, 255};
    Kite::Color mGrayColor{0, 0, 0, 255};
    int32_t mOutlineThickness = 4;
    OpaqueBounds mOpaqueBounds;
    int32_t mRotation = 0;  // whole degrees
    bool mSubPixel = false; // drawn at the fractional position, unstretched
    // Drawn at half the picture's width and height: the single-picture and composed kinds
    // then report that size, are laid out in it and hit on the picture's pixels through it.
    bool mHalfSize = false;

protected:
    // Colourising on, with the object's colour as the tint; afterwards opaque white and off.
    void BeginTint(Kite::Graphics* graphics) const;
    static void EndTint(Kite::Graphics* graphics);
    // A whole picture at the drawn rectangle: stretched into its truncated form (mirrored on
    // request), or its top-left part of the drawn size at the fractional position, or rotated
    // about its centre, unstretched.
    void DrawPicture(Kite::Graphics* graphics, Kite::Image* image, bool mirror) const;
    void DrawPictureStretched(Kite::Graphics* graphics, Kite::Image* image, int extraWidth,
                              int extraHeight) const;
    // The two highlight layers, whatever the highlight mode.
    void DrawGrayLayer(Kite::Graphics* graphics) const;
    void DrawOutlineLayer(Kite::Graphics* graphics) const;
    // The position, truncated: the picture's pixels are looked up from it.
    Kite::Point TruncatedPosition() const
    {
        return Kite::Point(static_cast<int>(mX), static_cast<int>(mY));
    }
    // The size a picture of `pictureSize` pixels is drawn at.
    int32_t DrawnSize(int32_t pictureSize) const
    {
        return mHalfSize ? pictureSize / 2 : pictureSize;
    }
    // The rotation in radians.
    double RotationRadians() const;
    // The picture point under the screen point (x, y): false when it lies outside the drawn
    // rectangle; otherwise the point taken back from the viewport into design coordinates
    // and, for a half-size object, away from its position to the picture's full size.
    bool PicturePoint(int x, int y, int& pictureX, int& pictureY) const;
    // Whether pixel (column, row) of the image, counted as index row x width + column, is
    // within the image and has an alpha above 0 and at least minAlpha. An image that is not a
    // memory image has no pixels to hit.
    static bool PixelPasses(Kite::Image* image, int64_t column, int64_t row, uint8_t minAlpha);

private:
    // How much larger the viewport is than the design space.
    struct ViewportScale
    {
        float mX;
        float mY;
    };
    ViewportScale ScaleOf(const Kite::Rect& viewport) const;
    void AdvanceFrame();
    // A copy of the picture as drawn with the object moved to (x, y) and laid out in the
    // design space; the opaque bounds of that moment when asked for.
    std::unique_ptr<Kite::DDImage> DrawCopy(int x, int y, OpaqueBounds* bounds);
};

} // namespace Dulcetta3HelperLib
