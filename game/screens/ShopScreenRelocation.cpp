// Moving machines in the shop: a long press on an owned machine drags it above the floor, the
// places that take its kind show ghosts, and a drop on one of them moves it there (the machine
// standing there swaps to the vacated place when it may stand there). Machines fly to their
// places on a tail effect.
#include "game/screens/ShopScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/display/DDImage.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/TailEffect.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kGrabCursor = 2;
constexpr float kFlightSpeed = 4000.0f;
constexpr float kFlightFade = 0.2f;
constexpr uint8_t kSilhouetteFlightAlpha = 50;
constexpr uint8_t kMachineFlightAlpha = 70;

PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

// A spot with an empty list takes no machine.
bool Accepts(const WorkSpot& spot, int kind)
{
    return std::find(spot.allowedKinds.begin(), spot.allowedKinds.end(), kind) !=
           spot.allowedKinds.end();
}

} // namespace

// Scales a spot from the view's size to the shop's rectangle and adds its corner: with a rectangle
// 800 wide at x 20 and a view 400 wide, spot x 150 becomes 2 * 150 + 20 = 320. The view's width
// and height must not be zero.
Point ShopScreen::SpotToScreen(const WorkSpot& spot) const
{
    const double scaleX =
        static_cast<double>(mShopRect.mWidth) / static_cast<double>(mViewRect.mWidth);
    const double scaleY =
        static_cast<double>(mShopRect.mHeight) / static_cast<double>(mViewRect.mHeight);
    return Point(static_cast<int>(scaleX * spot.x + mShopRect.mX),
                 static_cast<int>(scaleY * spot.y + mShopRect.mY));
}

// Lifts an owned machine from the floor into the overlay and returns its home spot, or -1 if the
// drag is refused. Trash and unowned machines stay where they are.
int ShopScreen::StartDrag(int x, int y, Dulcetta3HelperLib::ImageObject* object)
{
    if (mDraggedObject != nullptr || !InRect(mShopRect, x, y))
        return -1;
    // Without an object given, the draw list's active one is taken, and cleared so that it does
    // not block the next query.
    if (object == nullptr) {
        object = mDrawList.GetActive();
        mDrawList.ClearActive();
    }
    auto* sample = dynamic_cast<EqSample*>(object);
    EquipmentPlacement* placement = PlacementOf(sample);
    if (sample == nullptr || placement == nullptr || placement->upgradeStep < 0)
        return -1;
    const int kind = sample->GetKind();
    if (kind == kEquipmentTrash || kind == kEquipmentNull)
        return -1;

    mDraggedObject = sample;
    // Into screen space: centred within where it was drawn.
    const FloatRect& drawn = sample->mDrawnRect;
    sample->SetPosition(static_cast<int>(drawn.mX + drawn.mWidth / 2.0f) - sample->GetWidth() / 2,
                        static_cast<int>(drawn.mY + drawn.mHeight / 2.0f) - sample->GetHeight() / 2,
                        false);
    if (placement->bindPoint < 0) {
        EndDrag();
        return -1;
    }
    // The home position is kept in screen space as the flight's destination, while the home spot
    // says where to land on the floor.
    mHomeX = static_cast<int>(sample->mX);
    mHomeY = static_cast<int>(sample->mY);
    mHomeValid = 1;
    mHomeSpot = placement->bindPoint;
    mDrawList.Remove(sample);
    mOverlayList.Add(sample, Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    mOverlayList.UpdateAll(mViewRect);
    sample->mDraggable = true;
    sample->StartDrag(x, y);
    // FlySample subtracts these offsets from the pointer to start the flight where the picture is.
    mGrabX = sample->mGrabX;
    mGrabY = sample->mGrabY;
    mOpaqueInsets = sample->GetOpaqueBounds();
    ShowDropGhosts(mHomeSpot);
    return mHomeSpot;
}

// Ends the drag and forgets the home, but does not put the machine back in the floor's list; that
// is up to MoveSampleToSpot and PlaceSamples. Whoever still needs the home values must save them
// first.
void ShopScreen::EndDrag()
{
    if (mDraggedObject != nullptr) {
        mDraggedObject->mDragged = false;
        mDraggedObject->mDraggable = false;
        mOverlayList.Remove(mDraggedObject);
    }
    mDraggedObject = nullptr;
    mHomeX = -1;
    mHomeY = -1;
    mHomeValid = -1;
    mHomeSpot = -1;
}

// Turns a held press into a drag when the timer fires, provided that the pointer is still on a
// pixel of the pressed object.
void ShopScreen::LongPressCheck()
{
    if (!mPressTimer.Tick())
        return;
    Dulcetta3HelperLib::ImageObject* pressed = mObjectUnderPointer;
    if (pressed != nullptr && pressed->HitTestPixel(mLastMouseX, mLastMouseY, 0, -1)) {
        mReleasedWhileHeld = false;
        mLongPressPending = false;
        mHoverSuppressed = false;
        // The panel and its previews go before the drag, with the locked preview forgotten so that
        // it fades too.
        if (mBuyDialog.HasSelection()) {
            mLockedPreview = nullptr;
            ClearPreviews();
            mBuyDialog.Hide();
        }
        if (StartDrag(mLastMouseX, mLastMouseY, pressed) >= 0) {
            if (gApplication != nullptr) {
                gApplication->mCursorKind = kGrabCursor;
                gApplication->UpdateCursor();
            }
            if (mShownObject != nullptr) {
                mShownObject->SetAlpha(255);
                mShownObject = nullptr;
                SetTimer(mHoverTimer, kHoverTicks);
            }
            // Clearing the held state keeps the later release from being taken for a click, and
            // suppressing the hover keeps panels closed.
            mHoverSuppressed = true;
            mMouseHeld = false;
        }
    }
    // If the drag could not start, the check can come round again after one tick.
    SetTimer(mPressTimer, 1);
}

void ShopScreen::MouseDrag(int x, int y)
{
    if (mFlyingEffect != nullptr)
        return;
    if (mDraggedObject == nullptr) {
        // Moving the held pointer starts the drag without waiting.
        if (mMouseHeld && mLongPressPending && mSelectionMarker == nullptr &&
            (x != mLastMouseX || y != mLastMouseY)) {
            SetTimer(mPressTimer, 1);
            LongPressCheck();
        }
        return;
    }
    mLastMouseX = x;
    mLastMouseY = y;
    if (mShownObject != nullptr) {
        ClearPreviews();
        mBuyDialog.Hide();
        mShownObject->SetAlpha(255);
        mShownObject = nullptr;
        SetTimer(mHoverTimer, kHoverTicks);
    }
    mDraggedObject->DragTo(x, y);
}

// Marks the places that take the dragged machine's kind. It goes through the samples, so a spot
// without a sample gets no mark, and the home spot is left out.
void ShopScreen::ShowDropGhosts(int homeSpot)
{
    DeleteOwnedList(mDropGhosts);
    const EquipmentPlacement* dragged = nullptr;
    for (const EquipmentPlacement& placement : mEquipmentPlacements) {
        if (placement.bindPoint == homeSpot) {
            dragged = &placement;
            break;
        }
    }
    if (dragged == nullptr)
        return;
    const int kind = Equipment::TypeFromName(dragged->type);
    for (EqSample* sample : mSamples) {
        const EquipmentPlacement* placement = PlacementOf(sample);
        if (placement == nullptr || placement == dragged || !ValidSpot(placement->bindPoint) ||
            placement->bindPoint == homeSpot)
            continue;
        const WorkSpot& spot = mWorkSpots[static_cast<size_t>(placement->bindPoint)];
        if (!Accepts(spot, kind))
            continue;
        // A machine of the same kind needs no ghost: its own silhouette serves as the mark.
        if (sample->GetKind() == kind) {
            sample->mVisible = false;
            sample->shadowAlpha = 255;
            continue;
        }
        // A machine of another kind is hidden completely, picture and silhouette, and a silhouette
        // of the dragged machine stands in its place.
        EquipmentPlacement copy = *dragged;
        copy.upgradeStep = std::max(copy.upgradeStep, 0);
        auto* ghost = new EqSample(copy);
        ghost->SetPosition(spot.x - ghost->GetWidth() / 2, spot.y - ghost->GetHeight() / 2, false);
        ghost->mVisible = false;
        ghost->shadowAlpha = 255;
        mDrawList.Add(ghost, static_cast<uint16_t>(spot.layer));
        mDropGhosts.push_back(ghost);
        sample->mVisible = false;
        sample->shadowAlpha = 0;
    }
}

// Decides where a released machine goes. On an accepting spot it moves there at once and a swapped
// machine flies to the vacated place; otherwise it flies home itself.
void ShopScreen::DropDragged(int x, int y)
{
    EqSample* dropped = mDraggedObject;
    mMouseHeld = false;
    mLongPressPending = false;
    mHoverSuppressed = false;
    // Taken before anything changes: the home position was computed for this machine's size, so
    // the flight's end is centred with it even when the partner flies.
    const int width = dropped->GetWidth();
    const int height = dropped->GetHeight();
    dropped->mDragged = false;
    // EndDrag resets the home values, and a swap partner needs them as its destination.
    mSavedHomeX = mHomeX;
    mSavedHomeY = mHomeY;
    mSavedHomeValid = mHomeValid;
    mSavedHomeSpot = mHomeSpot;

    bool moved = false;
    if (InRect(mShopRect, x, y)) {
        for (size_t j = 0; j < mWorkSpots.size(); ++j) {
            const WorkSpot& spot = mWorkSpots[j];
            const Point point = SpotToScreen(spot);
            // The spot's point must lie under a pixel of the machine, not under the pointer. The
            // first accepting spot in list order wins.
            if (!dropped->HitTestPixel(point.mX, point.mY, 0, -1) ||
                !Accepts(spot, dropped->GetKind()))
                continue;
            moved = MoveSampleToSpot(dropped, static_cast<int>(j));
            mHoverSuppressed = true;
            break;
        }
    }
    if (moved) {
        EqSample* partner = mSwapPartner;
        EndDrag();
        if (partner != nullptr) {
            // The partner takes the role of the dragged object with the old home, so that
            // UpdateFlight lands it there.
            mDraggedObject = partner;
            mHomeX = mSavedHomeX;
            mHomeY = mSavedHomeY;
            mHomeValid = mSavedHomeValid;
            mHomeSpot = mSavedHomeSpot;
            FlySample(x, y, width, height);
            mHintText = kReplacedHint;
            mHintIsDescription = false;
            SetTimer(mHintTimer, kHintMessageTicks);
        }
    } else if (mDraggedObject != nullptr) {
        FlySample(x, y, width, height);
    }
    // During a flight the dragged object is still set, and UpdateFlight updates the cursor when it
    // ends.
    if (mDraggedObject == nullptr)
        SetCursorFromPointer();
    PlaceSamples();
}

// Binds the sample to the spot and puts it on the floor. It leaves in mSwapPartner the machine
// that stood there if that one may stand at the home spot, and null otherwise; the caller carries
// out the swap.
bool ShopScreen::MoveSampleToSpot(EqSample* sample, int spotIndex)
{
    EquipmentPlacement* placement = PlacementOf(sample);
    if (sample == nullptr || placement == nullptr || !ValidSpot(spotIndex))
        return false;
    const WorkSpot& spot = mWorkSpots[static_cast<size_t>(spotIndex)];
    const Point point = SpotToScreen(spot);
    // Cleared first so that a partner from an earlier move cannot be swapped again.
    mSwapPartner = nullptr;

    // The machine standing there is the one that takes a press at the spot; the heroine
    // takes none meanwhile. The list takes an active object only while none is set.
    PersonTamsel* heroine = Heroine();
    if (heroine != nullptr) {
        heroine->SetClickable(false);
        heroine->SetHoverable(false);
    }
    // The occupant is looked up while the sample is not yet placed at the spot, so the press finds
    // the machine that was there before.
    mDrawList.ClearActive();
    mDrawList.MouseDown(point.mX, point.mY, 1);
    auto* occupant = dynamic_cast<EqSample*>(mDrawList.GetActive());
    mDrawList.ClearActive();
    if (heroine != nullptr) {
        heroine->SetClickable(true);
        heroine->SetHoverable(true);
    }
    if (occupant != nullptr && occupant != sample && PlacementOf(occupant) != nullptr &&
        ValidSpot(mHomeSpot) &&
        Accepts(mWorkSpots[static_cast<size_t>(mHomeSpot)], occupant->GetKind()))
        mSwapPartner = occupant;

    sample->SetPosition(spot.x - sample->GetWidth() / 2, spot.y - sample->GetHeight() / 2, false);
    // The placement is the lasting record of where the machine stands; positions and layers follow
    // from it.
    placement->bindPoint = spotIndex;
    mDrawList.Remove(sample);
    mDrawList.Add(sample, static_cast<uint16_t>(spot.layer));
    mHoverSuppressed = true;
    return true;
}

// Starts the flight of mDraggedObject from the release point to the home position. One flight runs
// at a time, and the object stays set until UpdateFlight has finished with it.
void ShopScreen::FlySample(int x, int y, int width, int height)
{
    EqSample* flying = mDraggedObject;
    if (mFlyingEffect != nullptr || flying == nullptr)
        return;
    // With the pointer at x 500 and a grab offset of 30 the flight starts at 470.
    const Point start(x - mGrabX, y - mGrabY);
    const EquipmentPlacement* placement = PlacementOf(flying);
    const bool owned = placement != nullptr && placement->upgradeStep >= 0;
    // An owned machine flies as its own picture, an unowned one as its silhouette with a tint and
    // a fainter tail.
    Image* picture = owned ? static_cast<Image*>(flying->mCanvas.get()) : flying->GetShadowImage();
    if (picture == nullptr) {
        // Nothing to fly: it lands at once.
        mOverlayList.Remove(flying);
        if (mHomeValid == 1)
            MoveSampleToSpot(flying, mHomeSpot);
        mSwapPartner = nullptr;
        EndDrag();
        return;
    }
    // The picture is centred in the home area: home x 200, width 80 and a picture 60 wide give 200
    // + 40 - 30 = 210.
    const Point end(mHomeX + width / 2 - picture->GetWidth() / 2,
                    mHomeY + height / 2 - picture->GetHeight() / 2);
    if (owned)
        mFlyingEffect =
            new Dulcetta3HelperLib::TailEffect(start, end, picture, kFlightSpeed, kFlightFade,
                                               kMachineFlightAlpha, 255, 255, 255, this);
    else
        mFlyingEffect =
            new Dulcetta3HelperLib::TailEffect(start, end, picture, kFlightSpeed, kFlightFade,
                                               kSilhouetteFlightAlpha, 120, 120, 255, this);
    mFlyingEffect->Restart();
    mOverlayList.Add(mFlyingEffect, Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
}

// Works in two stages: on arrival the machine is put on the floor, and when the effect has
// finished as well it is removed and the drag ends.
void ShopScreen::UpdateFlight()
{
    if (mFlyingEffect == nullptr)
        return;
    if (mFlyingEffect->TakeEndEvent() && mDraggedObject != nullptr) {
        mOverlayList.Remove(mDraggedObject);
        if (mHomeValid == 1)
            MoveSampleToSpot(mDraggedObject, mHomeSpot);
        // Landing goes through MoveSampleToSpot, which may name a partner; it is dropped so that
        // one swap does not start another.
        mSwapPartner = nullptr;
    }
    if (!mFlyingEffect->IsFinished())
        return;
    // The effect leaves both lists before it is deleted, and the pointer is cleared because a set
    // one means that a flight is running.
    mOverlayList.Remove(mFlyingEffect);
    mDrawList.Remove(mFlyingEffect);
    delete mFlyingEffect;
    mFlyingEffect = nullptr;
    EndDrag();
    SetCursorFromPointer();
    PlaceSamples();
}

} // namespace Kite
