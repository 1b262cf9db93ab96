/*
 * Adapts the base scroll bar to image arrows and an optional thumb picture. The constructor swaps
 * the arrows and ResizeScrollbar places them. Drawing goes from Draw to DrawThumbBar, which gets
 * the thumb's size and position, and on to DrawThumb, which chooses between picture and bevelled
 * box. The mouse and button handlers let the base class act first and then update mInUse.
 */
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/toolkit/ScrollbuttonWidgetDU3.h"

#include <algorithm>

namespace Kite {

namespace {

// The thumb is never shorter.
constexpr int kMinThumbSize = 8;

int WidthOf(const Image* image)
{
    return image != nullptr ? image->GetWidth() : 0;
}

int HeightOf(const Image* image)
{
    return image != nullptr ? image->GetHeight() : 0;
}

// An arrow of the given id showing `image`, replacing the base bar's drawn one.
ScrollbuttonWidget* MakeArrow(int id, ButtonListener* listener, Image* image)
{
    ScrollbuttonWidget* arrow = new ScrollbuttonWidgetDU3(id, listener);
    arrow->mButtonImage = image;
    arrow->SetDisabled(true);
    return arrow;
}

} // namespace

ScrollbarWidgetDU3::ScrollbarWidgetDU3(int id, ScrollListener* listener, Image* upImage,
                                       Image* downImage, Image* thumbImage)
    : ScrollbarWidget(id, listener), mThumbImage(thumbImage)
{
    // The base constructor has already made its own arrows. Each is taken out of the children
    // before it is deleted, so that the bar keeps no pointer to a deleted widget.
    for (ScrollbuttonWidget** arrow : {&mUpButton, &mDownButton}) {
        RemoveWidget(*arrow);
        delete *arrow;
    }
    // The bar is the listener of its own arrows, so their presses arrive in OnButtonPressed with
    // these ids.
    mUpButton = MakeArrow(0, this, upImage);
    mDownButton = MakeArrow(1, this, downImage);
    AddWidget(mUpButton);
    AddWidget(mDownButton);
}

ScrollbarWidgetDU3::~ScrollbarWidgetDU3() = default;

void ScrollbarWidgetDU3::ResizeScrollbar(int x, int y, int width, int height)
{
    Image* up = mUpButton->mButtonImage;
    Image* down = mDownButton->mButtonImage;
    if (mHorizontal) {
        Resize(x, y, width, height);
        mUpButton->Resize(0, 0, WidthOf(up), HeightOf(up));
        // The down arrow starts at the bar's far end, as the game has always placed it (it
        // makes only vertical bars).
        mDownButton->Resize(width, 0, WidthOf(down), HeightOf(down));
        return;
    }
    // The width passed in is not used for a vertical bar: a 20 wide up arrow and a 14 wide thumb
    // make it 20 wide, and a 16 wide down arrow then starts at 10 - 8 = 2.
    const int barWidth = std::max(WidthOf(up), WidthOf(mThumbImage));
    Resize(x, y, barWidth, height);
    mUpButton->Resize(barWidth / 2 - WidthOf(up) / 2, 0, WidthOf(up), HeightOf(up));
    mDownButton->Resize(barWidth / 2 - WidthOf(down) / 2, height - HeightOf(down), WidthOf(down),
                        HeightOf(down));
}

int ScrollbarWidgetDU3::GetThumbSize()
{
    // A picture at its own size reports its height even when there is nothing to scroll; hiding it
    // is left to DrawThumb.
    if (mThumbImage != nullptr && !mStretchThumb)
        return mThumbImage->GetHeight();
    // Nothing to scroll through (an empty list has maximum 0): no thumb, and no division.
    if (mMaxValue <= 0 || mMaxValue < mPageSize)
        return 0;
    // The thumb takes the page's share of the track: a track of 200 with page 10 and maximum 50
    // gives 40, while maximum 1000 gives 2, raised to 8.
    const int size = static_cast<int>(GetTrackSize() * mPageSize / mMaxValue);
    return std::max(size, kMinThumbSize);
}

void ScrollbarWidgetDU3::Draw(Graphics* g)
{
    // Only the thumb: the arrows draw themselves as children, and there is no track.
    DrawThumbBar(g);
}

void ScrollbarWidgetDU3::DrawThumbBar(Graphics* g)
{
    const int size = GetThumbSize();
    if (size < 1)
        return;
    const int position = GetThumbPosition();
    if (mHorizontal)
        DrawThumb(g, position, 0, size, mHeight);
    else
        DrawThumb(g, 0, position, mWidth, size);
}

void ScrollbarWidgetDU3::DrawThumb(Graphics* g, int x, int y, int width, int height)
{
    // A maximum equal to the page also counts as nothing to scroll, though GetThumbSize still
    // returns a size for it.
    if (mInvisIfNoScroll && mMaxValue <= mPageSize)
        return;
    if (mThumbImage == nullptr) {
        ScrollbarWidget::DrawThumb(g, x, y, width, height); // the bevelled box
        return;
    }
    const int left = x + width / 2 - mThumbImage->GetWidth() / 2;
    if (mStretchThumb)
        g->DrawImage(mThumbImage, left, y, width, height);
    else
        g->DrawImage(mThumbImage, left, y);
}

void ScrollbarWidgetDU3::MouseButtonDown(int x, int y, int button, int clickCount)
{
    // The base class goes first so that mUpdateMode and mPressedOnThumb are read below as they
    // stand after the press.
    ScrollbarWidget::MouseButtonDown(x, y, button, clickCount);
    if (!mDisabled && (mUpdateMode != 0 || mPressedOnThumb))
        mInUse = true;
}

void ScrollbarWidgetDU3::MouseButtonUp(int x, int y, int button, int clickCount)
{
    ScrollbarWidget::MouseButtonUp(x, y, button, clickCount);
    mInUse = false;
}

void ScrollbarWidgetDU3::MouseDrag(int x, int y)
{
    ScrollbarWidget::MouseDrag(x, y);
    // With mPressedOnThumb false, a drag clears the flag even if paging or an arrow had set it.
    mInUse = mPressedOnThumb;
}

void ScrollbarWidgetDU3::OnButtonPressed(int id)
{
    ScrollbarWidget::OnButtonPressed(id);
    mInUse = true;
}

} // namespace Kite
