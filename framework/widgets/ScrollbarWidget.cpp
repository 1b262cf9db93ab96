/*
 * Turns arrow presses, track clicks and thumb drags into one scroll value and reports it to the
 * listener. Each of these inputs ends in SetValue, which limits the value through ClampValue; the
 * same clamp runs when the maximum or page size changes, and it also enables or disables the bar
 * with its arrows. Thumb size and position are computed afresh from the value whenever needed, so
 * drawing and hit testing agree. A held track press repeats from Update and a held arrow from
 * OnButtonHeld, each with its own counter.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"

#include <cassert>

namespace Kite {

namespace {

// The first repeat of a held arrow or track comes this many updates after the press; arrows
// then repeat every update, the track every five.
constexpr int kRepeatDelay = 25;
constexpr int kArrowRepeatReset = 24;
constexpr int kPageRepeatReset = 20;
// The thumb is never drawn shorter.
constexpr int kMinThumbSize = 8;

const Color kTrack(232, 232, 232);
const Color kTrackPaging(48, 48, 48);

} // namespace

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener)
    : mId(id), mScrollListener(listener)
{
    assert(listener != nullptr);
    mUpButton = new ScrollbuttonWidget(0, this);
    mDownButton = new ScrollbuttonWidget(1, this);
    mDisabled = true;
    mUpButton->SetDisabled(true);
    mDownButton->SetDisabled(true);
    AddWidget(mUpButton);
    AddWidget(mDownButton);
}

ScrollbarWidget::~ScrollbarWidget()
{
    RemoveAllWidgets(true, false);
}

void ScrollbarWidget::SetHideWhenNoScroll(bool hide)
{
    // Hiding takes effect at once, even if there is something to scroll; the next ClampValue shows
    // the bar and arrows again when the maximum exceeds the page size.
    mInvisIfNoScroll = hide;
    if (hide) {
        SetVisible(false);
        mUpButton->SetVisible(false);
        mDownButton->SetVisible(false);
    }
}

void ScrollbarWidget::SetMaxValue(double maxValue)
{
    mMaxValue = maxValue;
    // A smaller maximum can pull the value down, in which case ClampValue tells the listener.
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double pageSize)
{
    mPageSize = pageSize;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetValue(double value)
{
    mValue = value;
    // ClampValue calls the listener itself when it has to change the value, and the call below
    // follows in any case. With maximum 100 and page 10, SetValue(95) therefore reports 90 twice,
    // so the listener must accept repeated values.
    ClampValue();
    mScrollListener->OnScrollPositionChanged(mId, mValue);
    MarkDirty();
}

void ScrollbarWidget::SetHorizontal(bool horizontal)
{
    // Only the flags change here. The buttons are placed by ResizeScrollbar, which reads
    // mHorizontal, so set the direction before calling it.
    mHorizontal = horizontal;
    mUpButton->mHorizontal = horizontal;
    mDownButton->mHorizontal = horizontal;
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height)
{
    Resize(x, y, width, height);
    if (mHorizontal) {
        // The buttons are squares with the bar's thickness as their side. GetTrackSize relies on
        // this when it takes mUpButton's width as the button length in both directions.
        mUpButton->Resize(0, 0, height, height);
        mDownButton->Resize(width - height, 0, height, height);
    } else {
        mUpButton->Resize(0, 0, width, width);
        mDownButton->Resize(0, height - width, width, width);
    }
}

bool ScrollbarWidget::AtBottom()
{
    // The last unit already counts as the bottom: with maximum 40 and page 10, a value of 29 or
    // more qualifies.
    return mMaxValue - mPageSize - mValue <= 1.0;
}

void ScrollbarWidget::GoToBottom()
{
    mValue = mMaxValue - mPageSize;
    ClampValue();
    SetValue(mValue);
}

void ScrollbarWidget::DrawThumb(Graphics* g, int x, int y, int width, int height)
{
    g->SetColor(Color(212, 212, 212));
    g->FillRect(x, y, width, height);
    g->SetColor(Color(255, 255, 255));
    g->FillRect(x + 1, y + 1, width - 2, 1);
    g->FillRect(x + 1, y + 1, 1, height - 2);
    g->SetColor(Color(0, 0, 0));
    g->FillRect(x, y + height - 1, width, 1);
    g->FillRect(x + width - 1, y, 1, height);
    g->SetColor(Color(132, 132, 132));
    g->FillRect(x + 1, y + height - 2, width - 2, 1);
    g->FillRect(x + width - 2, y + 1, 1, height - 2);
}

int ScrollbarWidget::GetTrackSize()
{
    return (mHorizontal ? mWidth : mHeight) - 2 * mUpButton->mWidth;
}

int ScrollbarWidget::GetThumbSize()
{
    // A page larger than the content gives no thumb at all, and Draw then paints only track.
    if (mMaxValue < mPageSize)
        return 0;
    // The thumb takes the page's share of the track, rounded to the nearest pixel. A bar 200 long
    // and 16 thick has a track of 168; page 10 of maximum 40 gives a thumb of 42.
    const int size = static_cast<int>(GetTrackSize() * mPageSize / mMaxValue + 0.5);
    return size < kMinThumbSize ? kMinThumbSize : size;
}

int ScrollbarWidget::GetThumbPosition()
{
    // Nothing to scroll (the page covers everything): the thumb sits at the start of the track.
    const double range = mMaxValue - mPageSize;
    if (range <= 0)
        return mUpButton->mWidth;
    const double travel = GetTrackSize() - GetThumbSize();
    // The value is scaled to the free track and shifted past the first button. With track 168,
    // thumb 42, range 30 and value 15, this is 126 * 15 / 30 + 16 = 79.
    return static_cast<int>(travel * mValue / range + 0.5) + mUpButton->mWidth;
}

void ScrollbarWidget::ClampValue()
{
    const double old = mValue;
    // The upper limit comes first because it is negative when the page exceeds the maximum; the
    // test against 0 then corrects it. Maximum 5 and page 10 take a value of 3 to -5 and then to
    // 0.
    if (mMaxValue - mPageSize < mValue)
        mValue = mMaxValue - mPageSize;
    if (mValue < 0)
        mValue = 0;
    const bool scrollable = mMaxValue > mPageSize;
    SetDisabled(!scrollable);
    mUpButton->SetDisabled(!scrollable);
    mDownButton->SetDisabled(!scrollable);
    if (mInvisIfNoScroll) {
        SetVisible(scrollable);
        mDownButton->SetVisible(scrollable);
        mUpButton->SetVisible(scrollable);
    }
    if (mValue != old)
        mScrollListener->OnScrollPositionChanged(mId, mValue);
}

void ScrollbarWidget::SetThumbPosition(int position)
{
    // A track the thumb fills, or nothing to scroll: no position maps to a value.
    const double range = mMaxValue - mPageSize;
    const int travel = GetTrackSize() - GetThumbSize();
    if (range <= 0 || travel <= 0)
        return;
    // The inverse of GetThumbPosition: position 79 gives (79 - 16) * 30 / 126 = 15. Positions
    // beyond the track need no check here, since SetValue clamps the result.
    SetValue((position - mUpButton->mWidth) * range / travel);
}

int ScrollbarWidget::CompareWithThumb(int x, int y)
{
    const int along = mHorizontal ? x : y;
    const int position = GetThumbPosition();
    if (along < position)
        return -1;
    if (along >= position + GetThumbSize())
        return 1;
    return 0;
}

void ScrollbarWidget::RepeatPage(int side)
{
    // Paging stops once the thumb has reached the mouse or passed it; otherwise a held press would
    // make the thumb jump back and forth around it.
    if (CompareWithThumb(mLastMouseX, mLastMouseY) != side) {
        mUpdateMode = 0;
        MarkDirty();
        return;
    }
    if (++mUpdateAcc >= kRepeatDelay) {
        SetValue(mValue + side * mPageSize);
        mUpdateAcc = kPageRepeatReset;
    }
}

void ScrollbarWidget::Update()
{
    Widget::Update();
    if (mUpdateMode == 1)
        RepeatPage(-1);
    else if (mUpdateMode == 2)
        RepeatPage(1);
}

void ScrollbarWidget::Draw(Graphics* g)
{
    const int size = GetThumbSize();
    const int position = GetThumbPosition();
    // This stretch runs from the bar's very edge, beneath the first button, to the thumb. It
    // darkens while paging toward the start, and the stretch after the thumb does so for the other
    // direction.
    g->SetColor(mUpdateMode == 1 ? kTrackPaging : kTrack);
    if (mHorizontal)
        g->FillRect(0, 0, position, mHeight);
    else
        g->FillRect(0, 0, mWidth, position);
    if (size > 0) {
        if (mHorizontal)
            DrawThumb(g, position, 0, size, mHeight);
        else
            DrawThumb(g, 0, position, mWidth, size);
    }
    g->SetColor(mUpdateMode == 2 ? kTrackPaging : kTrack);
    if (mHorizontal)
        g->FillRect(position + size, 0, mWidth - position - size, mHeight);
    else
        g->FillRect(0, position + size, mWidth, mHeight - position - size);
}

void ScrollbarWidget::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    if (!mDisabled) {
        switch (CompareWithThumb(x, y)) {
        case -1:
            // The first page step happens on the press itself; Update supplies the later ones
            // while mUpdateMode is set.
            SetValue(mValue - mPageSize);
            mUpdateMode = 1;
            mUpdateAcc = 0;
            break;
        case 1:
            SetValue(mValue + mPageSize);
            mUpdateMode = 2;
            mUpdateAcc = 0;
            break;
        default:
            mPressedOnThumb = true;
            // Thumb and mouse positions are both kept so that the thumb does not jump to the
            // mouse: gripped at 90 with the thumb at 79, a drag to 100 puts it at 89.
            mMouseDownThumbPos = GetThumbPosition();
            mMouseDownX = x;
            mMouseDownY = y;
            break;
        }
    }
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    mUpdateMode = 0;
    mPressedOnThumb = false;
    MarkDirty();
}

void ScrollbarWidget::MouseDrag(int x, int y)
{
    if (mPressedOnThumb) {
        if (mHorizontal)
            SetThumbPosition(mMouseDownThumbPos - mMouseDownX + x);
        else
            SetThumbPosition(mMouseDownThumbPos - mMouseDownY + y);
    }
    // RepeatPage compares against this position, so paging follows a mouse that moves while held.
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::OnButtonPressed(int id)
{
    // Restarting the counter gives each new press the full delay before it repeats.
    mButtonAcc = 0;
    SetValue(id == 0 ? mValue - 1.0 : mValue + 1.0);
}

void ScrollbarWidget::OnButtonHeld(int id)
{
    if (++mButtonAcc >= kRepeatDelay) {
        SetValue(id == 0 ? mValue - 1.0 : mValue + 1.0);
        mButtonAcc = kArrowRepeatReset;
    }
}

} // namespace Kite
