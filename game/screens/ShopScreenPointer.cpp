// The shop's pointer: hovering opens the panel beside a machine or the heroine after a delay,
// with the selected upgrade standing in place; a processed click locks it under the marker;
// the panel's buttons and the wheel; the previews on the floor.
#include "game/screens/ShopScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/MouseClickCode.h"
#include "game/app/TextManager.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/ImageObjectButton.h"
#include "game/toolkit/ImageObjectCell.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
// Previews start faint but above zero: BuildPreview's sweep deletes those whose alpha has reached
// zero and that are not fading in.
constexpr int kPreviewStartAlpha = 15;
constexpr int kPreviewFadeMs = 70;
constexpr int kShoesFadeMs = 60;

// The heroine stays owned by the manager. The result is null without a manager or a heroine, so a
// comparison with another pointer needs its own null check, or two nulls would match.
PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

void SetCursor(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

// The upgrade step is left out on purpose of the comparison: two steps of one machine count as the
// same machine.
bool SameMachine(const EquipmentPlacement& a, const EquipmentPlacement& b)
{
    return a.type == b.type && a.descriptor == b.descriptor;
}

bool Pressed(const Dulcetta3HelperLib::ImageObjectButton* button)
{
    return button != nullptr &&
           button->mState == Dulcetta3HelperLib::ImageObjectButton::STATE_PRESSED;
}

} // namespace

// Derives the state from the pointers and flags instead of storing it, so the order of the tests
// is the priority. Flying comes before Dragging because mDraggedObject stays set while its machine
// flies, and Locked comes before Previewing because a locked machine is normally also the shown
// one.
ShopScreen::Interaction ShopScreen::GetInteraction() const
{
    if (mFlyingEffect != nullptr)
        return Interaction::Flying;
    if (mDraggedObject != nullptr)
        return Interaction::Dragging;
    if (mMouseHeld)
        return Interaction::Held;
    if (mSelectionMarker != nullptr)
        return Interaction::Locked;
    if (mShownObject != nullptr)
        return Interaction::Previewing;
    return Interaction::Idle;
}

// Converts ticks to the timer's period at ten units a tick: 1 tick gives 10, 25 ticks give 250.
void ShopScreen::SetTimer(Dulcetta3HelperLib::TimerCounter& timer, int ticks)
{
    timer.SetPeriod(static_cast<uint32_t>(ticks * 10));
}

// The right and bottom edges are outside: a rectangle at 20 with width 100 holds x from 20 to 119.
bool ShopScreen::InRect(const Rect& rect, int x, int y)
{
    return x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
}

void ShopScreen::SetCursorFromPointer()
{
    SetCursor(mObjectUnderPointer != nullptr ? kHandCursor : kArrowCursor);
}

// The heroine counts as hit on her own pixels or on those of her glow, so callers can find her
// where the draw list reports something else or nothing.
bool ShopScreen::HeroineAt(int x, int y)
{
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr)
        return false;
    Dulcetta3HelperLib::ImageObject* glow = Single("ID_SUN_TAMSEL");
    return heroine->HitTestPixel(x, y, 0, -1) ||
           (glow != nullptr && glow->HitTestPixel(x, y, 0, -1));
}

// Updates what is under the pointer and closes a panel that no longer belongs to it. Opening is
// left to HoverRule, which waits for the timer whose period is set here.
void ShopScreen::MouseMove(int x, int y)
{
    // FinishPurchase and the drag code suppress hovering so that no panel opens under a resting
    // pointer; a real movement ends that.
    mHoverSuppressed = false;
    if (GetInteraction() == Interaction::Dragging || GetInteraction() == Interaction::Flying)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mBuyDialog.HasSelection())
        mBuyDialog.OnMouseMove(x, y);
    // Locked or held: only the panel follows the pointer.
    if (mSelectionMarker != nullptr || mMouseHeld || mReleasedWhileHeld)
        return;
    // The list takes an active object only while none is set, so it is cleared before the query,
    // and again afterwards so that this result does not block the next one.
    mDrawList.ClearActive();
    mDrawList.MouseMove(x, y);
    mObjectUnderPointer = mDrawList.GetActive();
    mDrawList.ClearActive();

    if (mObjectUnderPointer == nullptr) {
        // Forgotten before ClearPreviews, which would otherwise spare the locked preview and put
        // it back on its layer.
        mLockedPreview = nullptr;
        if (mBuyDialog.HasSelection()) {
            ClearPreviews();
            mBuyDialog.Hide();
        }
        if (mShownObject != nullptr)
            mShownObject->SetAlpha(255);
        mShownObject = nullptr;
        SetTimer(mHoverTimer, kHoverOffTicks);
    } else if (mObjectUnderPointer != mShownObject) {
        if (HeroineAt(x, y))
            mHeroineTargeted = true;
        // The shown object keeps its panel while the pointer is still on one of its pixels, even
        // if another object overlaps it there.
        if (mShownObject == nullptr || !mShownObject->HitTestPixel(x, y, 0, -1)) {
            mLockedPreview = nullptr;
            ClearPreviews();
            mBuyDialog.Hide();
            SetTimer(mHoverTimer, kHoverTicks);
        }
    }
    // Tested last so that the heroine wins over whatever the list found. The flag is set again
    // here because ClearPreviews above may have reset it.
    if (HeroineAt(x, y)) {
        mObjectUnderPointer = Heroine();
        mHeroineTargeted = true;
    }
    SetCursorFromPointer();
}

// Opens the panel of the object under the pointer once the hover timer fires. Tick is the last
// operand, so the timer is not advanced while hovering is blocked or the object is already shown.
void ShopScreen::HoverRule()
{
    if (mMouseHeld || mHoverSuppressed || mDraggedObject != nullptr || mFlyingEffect != nullptr ||
        mObjectUnderPointer == mShownObject || !mHoverTimer.Tick())
        return;
    if (mShownObject != nullptr && mShownObject->HitTestPixel(mLastMouseX, mLastMouseY, 0, -1))
        return;
    if (mObjectUnderPointer == nullptr)
        return;
    // The previous object may have been faded out in favour of its preview, so it gets its full
    // alpha back before being replaced.
    if (mShownObject != nullptr)
        mShownObject->SetAlpha(255);
    mShownObject = mObjectUnderPointer;
    OpenShownPanel();
    // If the new object gave no panel while a machine is locked, the locked machine's panel is
    // opened again.
    if (!mBuyDialog.HasSelection() && mLockedObject != nullptr) {
        mShownObject = mLockedObject;
        OpenShownPanel();
    }
}

// The heroine is recognised by her pointer, machines by their type. Anything else, including null,
// opens nothing.
void ShopScreen::OpenShownPanel()
{
    if (mShownObject != nullptr && mShownObject == Heroine())
        OpenHeroinePanel();
    else if (EqSample* machine = dynamic_cast<EqSample*>(mShownObject))
        OpenMachinePanel(machine);
}

// Places the panel, fills it for this machine and swaps the machine for a preview of the selected
// upgrade. It can return without a selection, so callers check HasSelection afterwards.
void ShopScreen::OpenMachinePanel(EqSample* machine)
{
    ShopScreenBuyDialog& panel = mBuyDialog;
    // With a panel 300 wide and 200 high, a machine at x 500, y 350 puts it at 20, 40, and a
    // machine at x 100, y 100 puts it at 470, 275.
    const int width = static_cast<int>(panel.mBaseRect.mWidth);
    const int height = static_cast<int>(panel.mBaseRect.mHeight);
    // On the side away from the machine.
    const int x = machine->mX >= 400.0f ? 20 : 770 - width;
    const int y = machine->mY >= 300.0f ? 40 : 475 - height;
    panel.mBaseRect.mX = static_cast<float>(x);
    panel.mBaseRect.mY = static_cast<float>(y);
    panel.SetPosition(x, y, false);
    panel.LayoutItems();
    // The locked machine gets its remembered choice back instead of a fresh opening, so the offer
    // under the marker is kept.
    if (machine == mLockedObject) {
        panel.RestoreSelection(mResultMoney);
    } else {
        EquipmentPlacement* placement = PlacementOf(machine);
        if (placement == nullptr || !panel.Open(*placement, mResultMoney))
            return;
    }
    if (!panel.HasSelection())
        return;
    BuildPreview();
    SetCursor(kHandCursor);
    if (machine->GetKind() == kEquipmentDisplayCase && machine->mVisible)
        machine->SetAlpha(0);
    // A locked machine leaves the list because its locked preview stands there. Otherwise the
    // machine fades out at the same speed as the preview fades in.
    if (mSelectionMarker != nullptr && mLockedObject != nullptr) {
        mDrawList.Remove(mLockedObject);
    } else {
        machine->SetFadeSpeed(kPreviewFadeMs);
        machine->mFadingIn = false;
        machine->mFadingOut = true;
    }
    if (const UpgradeTemplate* upgrade = panel.GetSelectedUpgrade()) {
        mHintText = upgrade->description;
        mHintIsDescription = true;
    }
}

// Adds a preview of the selected offer to the floor and to mPreviews, which owns it. The newest
// preview is at the back, and other methods rely on that.
void ShopScreen::BuildPreview()
{
    EqSample* offer = mBuyDialog.GetSelectedSample();
    const UpgradeTemplate* upgrade = mBuyDialog.GetSelectedUpgrade();
    EquipmentPlacement* shown = PlacementOf(dynamic_cast<EqSample*>(mShownObject));
    if (offer == nullptr || upgrade == nullptr)
        return;
    EquipmentPlacement offered;
    offer->GetPlacement(offered);
    // Where that machine stands, else at the shown machine's place.
    int spotIndex = -1;
    // An offer can be for a machine other than the shown one, such as a fridge in a display case's
    // panel. It then appears at its own place, and the shown machine's place is the fallback.
    for (const EquipmentPlacement& placement : mEquipmentPlacements) {
        if (SameMachine(placement, offered) && ValidSpot(placement.bindPoint)) {
            spotIndex = placement.bindPoint;
            break;
        }
    }
    if (spotIndex < 0 && shown != nullptr && ValidSpot(shown->bindPoint))
        spotIndex = shown->bindPoint;
    if (spotIndex < 0)
        return;

    // Previews of earlier openings that have faded out.
    std::vector<EqSample*> kept;
    // ClearPreviews just starts the fade, so the objects are freed here on a later opening. Each
    // leaves the draw list before it is deleted, or the list would keep a dangling pointer.
    for (EqSample* preview : mPreviews) {
        if (preview != mLockedPreview && preview->mAlpha <= 0 && !preview->mFadingIn) {
            mDrawList.Remove(preview);
            delete preview;
        } else {
            kept.push_back(preview);
        }
    }
    mPreviews = std::move(kept);

    const WorkSpot& spot = mWorkSpots[static_cast<size_t>(spotIndex)];
    auto* preview = new EqSample(offered);
    // Centred on the spot, then shifted by the upgrade's own offset: spot x 400, width 80 and dx 5
    // give 400 - 40 + 5 = 365.
    preview->SetPosition(spot.x - preview->GetWidth() / 2 + upgrade->dx,
                         spot.y - preview->GetHeight() / 2 + upgrade->dy, false);
    preview->SetAlpha(kPreviewStartAlpha);
    preview->SetFadeSpeed(kPreviewFadeMs);
    preview->mFadingIn = true;
    mDrawList.Add(preview, static_cast<uint16_t>(spot.layer));
    mPreviews.push_back(preview);
}

// Replaces the preview after the panel's selection has changed, on the heroine or on the floor,
// and moves the lock to the new choice if the shown machine is locked.
void ShopScreen::RebuildPreviewsAfterScroll()
{
    // Dropping the locked preview first lets ClearPreviews fade it out like the others; the new
    // one takes over the lock below.
    const bool locked = mShownObject != nullptr && mShownObject == mLockedObject;
    if (locked)
        mLockedPreview = nullptr;
    ClearPreviews();
    if (mShownObject != nullptr && mShownObject == Heroine()) {
        // ClearPreviews resets the flag when it puts the worn shoes back, and it must be set for
        // the next clearing to undo this preview too.
        mHeroineTargeted = true;
        // Shoe indices are one above the upgrade steps, so step 0 loads index 1.
        if (EqSample* selected = mBuyDialog.GetSelectedSample())
            LoadHeroineShoes(static_cast<uint8_t>(selected->GetUpgradeStep() + 1));
        if (PersonTamsel* heroine = Heroine(); heroine != nullptr && heroine->shoes) {
            heroine->shoes->SetAlpha(kPreviewStartAlpha);
            heroine->shoes->SetFadeSpeed(kShoesFadeMs);
            heroine->shoes->mFadingIn = true;
        }
    } else if (mShownObject != nullptr) {
        BuildPreview();
    }
    // ClearPreviews ran without a locked preview and so skipped its own removal of the locked
    // machine.
    if (locked) {
        // The new upgrade stands in the locked machine's place.
        mDrawList.Remove(mLockedObject);
        if (!mPreviews.empty()) {
            mLockedPreview = mPreviews.back();
            mLockedPreview->SetAlpha(255);
        }
        mBuyDialog.RememberSelection();
    }
    if (const UpgradeTemplate* upgrade = mBuyDialog.GetSelectedUpgrade()) {
        mHintText = upgrade->description;
        mHintIsDescription = true;
    }
}

// Opens the panel for shoes. The preview is drawn on the heroine herself, not on the floor, and
// mShoesIndex stays as it is so that ClearPreviews can restore the worn pair.
void ShopScreen::OpenHeroinePanel()
{
    // She has no entry among the machines, so a placement is made up for the panel. Its step is
    // one below the index: index 0 gives -1, index 2 gives 1.
    EquipmentPlacement shoes;
    shoes.type = Equipment::NameFromType(kEquipmentShoes);
    shoes.descriptor = 0;
    shoes.upgradeStep = static_cast<int>(mShoesIndex) - 1;
    if (!mBuyDialog.Open(shoes, mResultMoney) || !mBuyDialog.HasSelection())
        return;
    SetCursor(kHandCursor);
    EqSample* selected = mBuyDialog.GetSelectedSample();
    LoadHeroineShoes(static_cast<uint8_t>(selected->GetUpgradeStep() + 1));
    if (PersonTamsel* heroine = Heroine(); heroine != nullptr && heroine->shoes) {
        heroine->shoes->SetAlpha(kPreviewStartAlpha);
        heroine->shoes->SetFadeSpeed(kShoesFadeMs);
        heroine->shoes->mFadingIn = true;
    }
    if (const UpgradeTemplate* upgrade = mBuyDialog.GetSelectedUpgrade()) {
        mHintText = upgrade->description;
        mHintIsDescription = true;
    }
}

// Undoes the previews except a locked one: floor previews start to fade out, the machines are
// placed again and the worn shoes return. It also empties the hint, so callers that want a
// description set it afterwards.
void ShopScreen::ClearPreviews()
{
    for (EqSample* preview : mPreviews) {
        if (preview == mLockedPreview)
            continue;
        preview->SetFadeSpeed(kPreviewFadeMs);
        preview->mFadingIn = false;
        preview->mFadingOut = true;
    }
    PlaceSamples();
    // After the machines are placed again, the locked machine is taken out and its preview goes
    // back on the remembered layer. Removing the preview first keeps it from being listed twice.
    if (mLockedPreview != nullptr) {
        if (mLockedObject != nullptr)
            mDrawList.Remove(mLockedObject);
        mDrawList.Remove(mLockedPreview);
        mDrawList.Add(mLockedPreview, mLockedPreviewLayer);
    }
    // Locked shoes stay on; the flag then stays set as well, so a later clearing without the lock
    // still restores the worn pair.
    if (mHeroineTargeted && !mShoesLocked) {
        LoadHeroineShoes(mShoesIndex);
        mHeroineTargeted = false;
    }
    mHintText.clear();
    mHintIsDescription = false;
}

// Drops the lock and the hover together. The shoe lock and the locked preview are cleared first
// because ClearPreviews spares both.
void ShopScreen::ReleaseAll()
{
    mShoesLocked = false;
    mLockedPreview = nullptr;
    ClearPreviews();
    mBuyDialog.Hide();
    if (mSelectionMarker != nullptr)
        mSelectionMarker->SetAlpha(0);
    mSelectionMarker = nullptr;
    mLockedObject = nullptr;
    // Without this reset a later opening could restore a choice that belonged to the released
    // machine.
    mBuyDialog.mRememberedIndex = -1;
    mBuyDialog.mRememberedPlacement = EquipmentPlacement();
    mBuyDialog.mRememberedPlacement.type = Equipment::NameFromType(kEquipmentNull);
    if (mShownObject != nullptr)
        mShownObject->SetAlpha(255);
    mShownObject = nullptr;
    mObjectUnderPointer = nullptr;
    SetTimer(mHoverTimer, kHoverTicks);
}

// Opens the confirmation and writes the question into its second text; a dialog with fewer than
// two texts is left as it is.
void ShopScreen::AskToBuy()
{
    ShowConfirmBuyDialog();
    DU3Dialog* dialog = mConfirmBuyDialog.Get();
    if (dialog != nullptr && dialog->GetTextCount() > 1)
        dialog->GetText(1)->mText =
            TextManager::Instance()->GetText("ID_TEXT__CONFIRM_BUY_THIS_ITEM");
}

// Sorts a press into panel, heroine, object or empty floor. Presses on the panel are answered at
// once; the others set mMouseHeld and are finished by ProcessClick or, for a drag, by
// LongPressCheck.
void ShopScreen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    if (mConfirmBuyDialog || GetInteraction() == Interaction::Dragging ||
        GetInteraction() == Interaction::Flying || mMouseHeld)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    ShopScreenBuyDialog& panel = mBuyDialog;
    if (panel.HasSelection() &&
        panel.mBaseRect.Contains(static_cast<float>(x), static_cast<float>(y))) {
        // While the panel fades, presses on it are swallowed and do not reach the floor behind it.
        if (panel.mFadingIn || panel.mFadingOut)
            return;
        panel.OnMouseDown(x, y, button, clickCount);
        // The button states are read after OnMouseDown, which has just passed the press to the
        // panel.
        if (Pressed(panel.mCloseButton)) {
            ReleaseAll();
        } else if (Pressed(panel.mBuyButton)) {
            // A single left click on the offer's picture asks as well. SelectionAffordable comes
            // before the hit test because it also makes sure that there is a selection.
            if (SelectionAffordable())
                AskToBuy();
        } else if (button == MOUSE_BUTTON_LEFT && clickCount == 1 && panel.mScroll == 0 &&
                   SelectionAffordable() && panel.GetSelectedSample()->HitTestPixel(x, y, 0, -1)) {
            AskToBuy();
        }
        return;
    }

    mPressArmed = InRect(mShopRect, x, y);
    if (!mPressArmed || button != MOUSE_BUTTON_LEFT)
        return;
    mDrawList.ClearActive();
    mDrawList.MouseDown(x, y, clickCount);
    Dulcetta3HelperLib::ImageObject* hit = mDrawList.GetActive();
    mDrawList.ClearActive();
    if (HeroineAt(x, y)) {
        // Her locked shoes are not targeted again: the press releases them.
        mObjectUnderPointer = mShoesLocked ? nullptr : Heroine();
        mHeroineTargeted = true;
        mMouseHeld = true;
        return;
    }
    mObjectUnderPointer = hit;
    SetCursorFromPointer();
    mMouseHeld = true;
    if (hit == nullptr) {
        // A miss is processed on the next tick if there is a marker to release, otherwise after
        // kMissTicks.
        SetTimer(mPressTimer, mSelectionMarker != nullptr ? 1 : kMissTicks);
    } else if (IndexOf(dynamic_cast<EqSample*>(hit)) >= 0 && mSelectionMarker == nullptr &&
               clickCount == 1) {
        // Just a single click on one of the shop's machines, with nothing locked, can turn into a
        // drag.
        mLongPressPending = true;
        SetTimer(mPressTimer, kLongPressTicks);
    }
}

// Finishes a press. After a quick click it runs twice: first at once, because the release is
// pending, and again when the timer fires, which ends the held state. The second run finds the
// clicked object already shown and goes straight to the marker.
void ShopScreen::ProcessClick()
{
    const bool releasePending = mReleasedWhileHeld;
    if (!releasePending && !mPressTimer.Tick())
        return;
    mReleasedWhileHeld = false;
    mLongPressPending = false;
    mHoverSuppressed = false;
    // After a quick click the held state lasts until the timer fires once more.
    if (!releasePending)
        mMouseHeld = false;

    if (mObjectUnderPointer != nullptr && mObjectUnderPointer == mShownObject) {
        // On with the marker.
    } else if (mObjectUnderPointer != nullptr &&
               mObjectUnderPointer->HitTestPixel(mLastMouseX, mLastMouseY, 0, -1)) {
        if (mShownObject != nullptr)
            mShownObject->SetAlpha(255);
        // Choosing something else unlocks the shoes, so that ClearPreviews below puts the worn
        // pair back.
        if (mSelectionMarker != nullptr && mHeroineTargeted)
            mShoesLocked = false;
        if (mSelectionMarker == nullptr)
            mLockedPreview = nullptr;
        if (mSelectionMarker != nullptr)
            mSelectionMarker->SetAlpha(0);
        mSelectionMarker = nullptr;
        // The old panel and previews go before mShownObject changes, since the opening below
        // builds on the new value.
        ClearPreviews();
        mBuyDialog.Hide();
        mShownObject = mObjectUnderPointer;
        if (mShownObject == Heroine()) {
            mHeroineTargeted = true;
            OpenShownPanel();
        } else {
            const size_t before = mPreviews.size();
            OpenShownPanel();
            if (mPreviews.size() > before)
                mPreviews.back()->SetAlpha(255);
        }
    } else {
        ReleaseAll();
        SetTimer(mPressTimer, 1);
    }
    if (!mHoverSuppressed)
        PlaceMarker();
    SetTimer(mPressTimer, kAfterPressTicks);
}

// Locks the shown machine or the heroine's shoes under the marker. Nothing is locked if the panel
// has no selection or offers nothing affordable.
void ShopScreen::PlaceMarker()
{
    Dulcetta3HelperLib::ImageObject* marker = Cell("ID_MARK_ARROW");
    if (marker == nullptr || !mBuyDialog.HasSelection() || !mBuyDialog.mAnyAffordable)
        return;
    // Hidden until its position is known, as some paths below leave without placing it.
    marker->SetAlpha(0);
    mSelectionMarker = marker;
    EqSample* machine = dynamic_cast<EqSample*>(mShownObject);
    EquipmentPlacement* placement = IndexOf(machine) >= 0 ? PlacementOf(machine) : nullptr;
    if (placement != nullptr && ValidSpot(placement->bindPoint)) {
        EquipmentPlacement selected;
        mBuyDialog.GetSelectedSample()->GetPlacement(selected);
        EqSample* locked = nullptr;
        for (EqSample* preview : mPreviews) {
            EquipmentPlacement shown;
            preview->GetPlacement(shown);
            if (SameMachine(shown, selected)) {
                locked = preview;
                break;
            }
        }
        if (locked != nullptr) {
            SetCursor(kHandCursor);
            const WorkSpot& spot = mWorkSpots[static_cast<size_t>(placement->bindPoint)];
            // Set before ClearPreviews so that this preview survives while the others fade. The
            // machine is removed after it, because ClearPreviews places the machines again.
            mLockedPreview = locked;
            mLockedPreviewLayer = static_cast<uint16_t>(spot.layer);
            ClearPreviews();
            mLockedPreview->SetAlpha(255);
            mDrawList.Remove(machine);
            mLockedObject = machine;
            mBuyDialog.RememberSelection();
            marker->SetScale(1.0f);
            // For a TV the marker hangs half its height lower: with a preview at y 200 and a
            // marker 40 high it sits at 180 instead of 160.
            const int height =
                machine->GetKind() == kEquipmentTV ? marker->GetHeight() / 2 : marker->GetHeight();
            marker->SetPosition(spot.x - marker->GetWidth() / 2,
                                static_cast<int>(mLockedPreview->mY) - height, false);
            marker->SetAlpha(255);
        }
    } else if (mShownObject != nullptr && mShownObject == Heroine()) {
        PersonTamsel* heroine = Heroine();
        if (heroine->shoes) {
            mShoesLocked = true;
            Dulcetta3HelperLib::ImageObjectCell& shoes = *heroine->shoes;
            marker->SetScale(1.0f);
            // Centred over the shoes: at x 300 and 40 wide, with a marker 20 wide, it stands at
            // 300 + 20 - 10 = 310.
            marker->SetPosition(static_cast<int>(shoes.mX) + shoes.GetWidth() / 2 -
                                    marker->GetWidth() / 2,
                                static_cast<int>(shoes.mY) - marker->GetHeight() / 2 - 30, false);
            marker->SetAlpha(255);
        } else {
            // Without shoes there is nothing to lock, and a marker left set would stop hovering.
            mSelectionMarker = nullptr;
        }
    }
    // Written again because ClearPreviews above emptied the hint.
    if (const UpgradeTemplate* upgrade = mBuyDialog.GetSelectedUpgrade()) {
        mHintText = upgrade->description;
        mHintIsDescription = true;
    }
}

// Records the release for ProcessClick instead of handling the click here. A running drag has
// already cleared mMouseHeld, so its release drops the machine and does not count as a click.
void ShopScreen::MouseButtonUp(int x, int y, int button, int clickCount)
{
    mLastMouseX = x;
    mLastMouseY = y;
    mLongPressPending = false;
    mHoverSuppressed = false;
    if (mMouseHeld)
        mReleasedWhileHeld = true;
    mBuyDialog.OnMouseUp(x, y, button, clickCount);
    if (GetInteraction() == Interaction::Dragging)
        DropDragged(x, y);
}

// The wheel works on a locked panel under the pointer, using the last recorded position because
// the event brings none.
void ShopScreen::MouseWheel(int delta)
{
    if (mConfirmBuyDialog || mSelectionMarker == nullptr || !mBuyDialog.HasSelection())
        return;
    const FloatRect& box = mBuyDialog.mBaseRect;
    const Rect panel(static_cast<int>(box.mX), static_cast<int>(box.mY),
                     static_cast<int>(box.mWidth), static_cast<int>(box.mHeight));
    if (InRect(panel, mLastMouseX, mLastMouseY))
        mBuyDialog.OnMouseWheel(delta);
}

} // namespace Kite
