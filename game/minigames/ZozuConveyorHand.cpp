// The player's hand on the conveyor: picking a cake off the belt, carrying it, stacking it
// onto another belt cake, and the flight back of a cake that cannot be put down.
#include "game/minigames/ZozuConveyor.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/display/DDImage.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Zozu.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 1;
constexpr int kCursorDragging = 2;
constexpr int kOutlineThickness = 12;
constexpr float kFlightSpeed = 4000.0f;
constexpr float kFlightFadeTime = 0.2f;

int Trunc(float value)
{
    return static_cast<int>(value);
}

// A cake's opaque box on the screen: left, top, width, height; false when nothing of it is
// opaque.
bool OpaqueBox(Zozu& cake, Rect& box)
{
    const Dulcetta3HelperLib::OpaqueBounds bounds = cake.GetOpaqueBounds();
    if (bounds.mLeft < 0 || bounds.mTop < 0 || bounds.mRight < 0 || bounds.mBottom < 0)
        return false;
    box = Rect(Trunc(cake.mX) + bounds.mLeft, Trunc(cake.mY) + bounds.mTop,
               bounds.mRight - bounds.mLeft + 1, bounds.mBottom - bounds.mTop + 1);
    return true;
}

// Whether two boxes touch or overlap: the box around both is no wider than their widths
// together and no taller than their heights together.
bool Touch(const Rect& a, const Rect& b)
{
    const int left = std::min(a.mX, b.mX);
    const int top = std::min(a.mY, b.mY);
    const int right = std::max(a.mX + a.mWidth, b.mX + b.mWidth);
    const int bottom = std::max(a.mY + a.mHeight, b.mY + b.mHeight);
    return right - left <= a.mWidth + b.mWidth && bottom - top <= a.mHeight + b.mHeight;
}

} // namespace

void ZozuConveyor::SetCursor(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

void ZozuConveyor::PickUpZozu(int x, int y)
{
    if (!mBeltRunning || mCarriedZozu != nullptr || mReturnFlight != nullptr)
        return;
    for (int i = 0; i < GetEntryCount(); ++i) {
        Zozu* cake = mBeltEntries[i];
        if (!IsOnShow(cake) || !cake->HitTestPixel(x, y, 0, -1))
            continue;
        cake->mDraggable = true;
        cake->StartDrag(x, y);
        cake->CreateOutlineImage(255, 255, 255, 255, kOutlineThickness);
        cake->mOutlineAlways = true;
        mBeltDrawList.Remove(cake);
        mCarriedZozu = cake;
        mPickedIndex = i;
        mTargetWidth = cake->GetWidth();
        mTargetHeight = cake->GetHeight();
        // Its place until the next belt step moves it on: a drop before that step sends it
        // back there, not to the screen's corner.
        mTargetX = Trunc(cake->mX);
        mTargetY = Trunc(cake->mY);
        SoundCommand("PLAY,SOUND_ZOZU_PICKUP,ITER");
        return;
    }
}

void ZozuConveyor::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    int cursor = kCursorArrow;
    for (Zozu* cake : mBeltEntries)
        if (IsOnShow(cake) && cake->HitTestPixel(x, y, 0, -1)) {
            cursor = kCursorHand;
            break;
        }
    if (mCarriedZozu != nullptr && mReturnFlight == nullptr && mCarriedZozu->DragTo(x, y))
        cursor = kCursorDragging;
    SetCursor(cursor);
}

void ZozuConveyor::MouseDrag(int x, int y)
{
    if (mCarriedZozu == nullptr || mReturnFlight != nullptr)
        return;
    mCarriedZozu->DragTo(x, y);
    SetCursor(kCursorDragging);
}

void ZozuConveyor::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    if (mReturnFlight != nullptr)
        return;
    if (mBeltRunning && mCarriedZozu == nullptr) {
        PickUpZozu(x, y);
        return;
    }
    if (mCarriedZozu == nullptr)
        return;
    DropZozu(x, y);
    if (mCarriedZozu == nullptr)
        SetCursor(kCursorArrow);
}

void ZozuConveyor::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void ZozuConveyor::TargetTheEnd()
{
    const Point end = mBeltPath.GetPointInt(1.0f);
    mTargetX = end.mX;
    mTargetY = end.mY - (3 * mTargetHeight) / 2;
}

int ZozuConveyor::FindDropTarget()
{
    Rect carried;
    if (!OpaqueBox(*mCarriedZozu, carried))
        return -1;
    for (int i = 0; i < GetEntryCount(); ++i) {
        Zozu* cake = mBeltEntries[i];
        if (i == mPickedIndex || !IsOnShow(cake) || cake == mCarriedZozu)
            continue;
        Rect box;
        if (OpaqueBox(*cake, box) && Touch(carried, box))
            return i;
    }
    return -1;
}

bool ZozuConveyor::StackCarriedOnto(int target)
{
    Zozu* onto = mBeltEntries[target];
    if (!CanStackCakes(mCarriedZozu, onto) || !mCarriedZozu->StackOnto(*onto, false))
        return false;
    // The carried cake's elements are on the target now: it goes, leaving a hole when it
    // came from the belt.
    const auto entry = std::find(mBeltEntries.begin(), mBeltEntries.end(), mCarriedZozu);
    if (entry != mBeltEntries.end())
        *entry = nullptr;
    delete mCarriedZozu;
    mCarriedZozu = nullptr;
    mPickedIndex = -1;
    SoundCommand("PLAY,SOUND_ZOZU_PLACE,ITER");
    mStackedEntries.push_back(target);
    return true;
}

bool ZozuConveyor::CanStackCakes(Zozu* carried, Zozu* target)
{
    (void)carried;
    (void)target;
    return true;
}

void ZozuConveyor::DropZozu(int x, int y)
{
    if (mCarriedZozu == nullptr || mReturnFlight != nullptr)
        return;
    mCarriedZozu->mOutlineAlways = false;
    const Point grabbed(Trunc(mCarriedZozu->mX) + mCarriedZozu->mGrabX,
                        Trunc(mCarriedZozu->mY) + mCarriedZozu->mGrabY);
    if (x == -1 || y == -1) {
        x = grabbed.mX;
        y = grabbed.mY;
        TargetTheEnd();
    } else {
        const int target = FindDropTarget();
        if (target >= 0 && StackCarriedOnto(target))
            return;
        if (mPickedIndex == -1) {
            x = grabbed.mX;
            y = grabbed.mY;
            TargetTheEnd();
        }
    }
    ReturnCarriedZozu(x, y);
}

void ZozuConveyor::ReturnCarriedZozu(int x, int y)
{
    if (mCarriedZozu == nullptr || mReturnFlight != nullptr)
        return;
    const Point start(x - mCarriedZozu->mGrabX, y - mCarriedZozu->mGrabY);
    mReturnFlight = std::make_unique<Dulcetta3HelperLib::TailEffect>(
        start, Point(mTargetX, mTargetY), mCarriedZozu->mCanvas.get(), kFlightSpeed,
        kFlightFadeTime, uint8_t{255}, 255, 255, 255, this);
    // The cake flies back at the size it is drawn at.
    mReturnFlight->mHalfSize = mCarriedZozu->mHalfSize;
    mReturnFlight->Restart();
    mBeltDrawList.Add(mReturnFlight.get(), kFlightLayer);
}

} // namespace Kite
