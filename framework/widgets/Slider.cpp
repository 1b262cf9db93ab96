/*
 * Shows a value from 0 to 1 as a thumb on a track and lets the mouse change it. GetThumbSpan uses
 * the same formula as Draw, so presses and the cursor match the thumb on screen. MouseDown either
 * starts a drag or jumps to the pressed point, and MouseDrag acts only once a drag has started.
 * While mDragging is set, leaving the slider keeps the dragging cursor.
 */
#include "framework/widgets/Slider.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/WidgetHost.h"

#include <cassert>

namespace Kite {

namespace {

// Cursor kinds of the application.
constexpr int kCursorPointer = 0;
constexpr int kCursorDragging = 2;

double Clamp01(double value)
{
    if (value < 0)
        return 0;
    if (value > 1)
        return 1;
    return value;
}

} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage)
{
    assert(listener != nullptr);
}

void Slider::SetValue(double value)
{
    mVal = Clamp01(value);
    MarkDirtyOverlapping();
}

void Slider::SetCursorKind(int kind)
{
    // Without a running host the request is simply dropped.
    if (WidgetHost* app = WidgetHost::GetRunning())
        app->SetCursorKind(kind);
}

void Slider::DrawTrack(Graphics* g)
{
    const int imageWidth = mTrackImage->GetWidth();
    const int imageHeight = mTrackImage->GetHeight();
    if (mHorizontal) {
        const int w3 = imageWidth / 3;
        const int y = (mHeight - imageHeight) / 2;
        g->DrawImage(mTrackImage, 0, y, Rect(0, 0, w3, imageHeight));
        // A track picture narrower than three pixels has no middle to tile.
        if (w3 > 0) {
            g->PushState();
            // The clip keeps the last tile off the end piece; PopState lifts it again before that
            // piece is drawn.
            g->IntersectClip(w3, y, mWidth - 2 * w3, imageHeight);
            // This rounds the number of tiles up so that no gap remains. With w3 = 10 and a width
            // of 105, the middle is 85 long and gets (105 - 10 - 1) / 10 = 9 tiles, the last one
            // cut by the clip.
            const int count = (mWidth - w3 - 1) / w3;
            for (int i = 0; i < count; ++i)
                g->DrawImage(mTrackImage, w3 + i * w3, y, Rect(w3, 0, w3, imageHeight));
            g->PopState();
        }
        g->DrawImage(mTrackImage, mWidth - w3, y, Rect(imageWidth - w3, 0, w3, imageHeight));
    } else {
        const int h3 = imageHeight / 3;
        g->DrawImage(mTrackImage, 0, 0, Rect(0, 0, imageWidth, h3));
        if (h3 > 0) {
            g->PushState();
            g->IntersectClip(0, h3, imageWidth, mHeight - 2 * h3);
            const int count = (mHeight - h3 - 1) / h3;
            for (int i = 0; i < count; ++i)
                g->DrawImage(mTrackImage, 0, h3 + i * h3, Rect(0, h3, imageWidth, h3));
            g->PopState();
        }
        g->DrawImage(mTrackImage, 0, mHeight - h3, Rect(0, imageHeight - h3, imageWidth, h3));
    }
}

void Slider::Draw(Graphics* g)
{
    if (mTrackImage != nullptr)
        DrawTrack(g);
    if (mThumbImage == nullptr)
        return;
    const int thumbWidth = mThumbImage->GetWidth();
    const int thumbHeight = mThumbImage->GetHeight();
    if (mHorizontal)
        g->DrawImage(mThumbImage, static_cast<int>((mWidth - thumbWidth) * mVal),
                     (mHeight - thumbHeight) / 2);
    else
        g->DrawImage(mThumbImage, (mWidth - thumbWidth) / 2,
                     static_cast<int>((mHeight - thumbHeight) * mVal));
}

void Slider::GetThumbSpan(int& start, int& length)
{
    // Without a thumb picture the length is 0, so no point lies on the thumb and every press is a
    // jump.
    const int thumbWidth = mThumbImage != nullptr ? mThumbImage->GetWidth() : 0;
    const int thumbHeight = mThumbImage != nullptr ? mThumbImage->GetHeight() : 0;
    length = mHorizontal ? thumbWidth : thumbHeight;
    // The value is spread over the track less the thumb: width 200, thumb 20 and value 0.5 start
    // it at 90.
    start = static_cast<int>(((mHorizontal ? mWidth : mHeight) - length) * mVal);
}

void Slider::MouseDown(int x, int y, int clickCode)
{
    (void)clickCode;
    int start = 0;
    int length = 0;
    GetThumbSpan(start, length);
    const int along = mHorizontal ? x : y;
    if (along >= start && along < start + length) {
        SetCursorKind(kCursorDragging);
        mDragging = true;
        (mHorizontal ? mRelX : mRelY) = along - start;
    } else {
        // Dividing by the full length, not the free travel, lands the thumb under the mouse: a
        // press at 50 of 200 gives 0.25, and a thumb of 20 then spans 45 to 65. No drag starts
        // from this press.
        SetValue(static_cast<double>(along) / (mHorizontal ? mWidth : mHeight));
    }
}

void Slider::MouseMove(int x, int y)
{
    int start = 0;
    int length = 0;
    GetThumbSpan(start, length);
    const int along = mHorizontal ? x : y;
    SetCursorKind(along >= start && along < start + length ? kCursorDragging : kCursorPointer);
}

void Slider::MouseLeave()
{
    if (!mDragging)
        SetCursorKind(kCursorPointer);
}

void Slider::MouseDrag(int x, int y)
{
    if (!mDragging)
        return;
    int start = 0;
    int length = 0;
    GetThumbSpan(start, length);
    // A thumb as long as the track leaves nothing to drag along.
    const int travel = (mHorizontal ? mWidth : mHeight) - length;
    if (travel <= 0)
        return;
    // Taking off the grip offset gives the wanted thumb start. Gripped 5 pixels in, with the mouse
    // at 95 and a travel of 180, the value becomes 90 / 180 = 0.5.
    const int along = mHorizontal ? x - mRelX : y - mRelY;
    const double old = mVal;
    mVal = Clamp01(static_cast<double>(along) / travel);
    // Dragging on past an end leaves the clamped value unchanged, so the listener is not called
    // again.
    if (mVal != old) {
        mListener->OnSliderValueChanged(mId, mVal);
        MarkDirtyOverlapping();
    }
}

} // namespace Kite
