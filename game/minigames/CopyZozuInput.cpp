// The copying game's building input: taking items from the shelves, carrying them, putting
// layers and decorations on the cake, piping stamps with the tubes, frosting by dragging, and
// taking back the last action.
#include "game/minigames/CopyZozu.h"

#include "framework/graphics/Rect.h"
#include "game/app/SoundCommand.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PixelCollision.h"

#include <memory>

namespace Kite {

namespace {

// Where a click gives the carried item back to its shelf.
constexpr Rect kZozuShelfArea(200, 430, 240, 600);
// These areas only take items back. Picking items up is tested separately, by the Pick methods.
constexpr Rect kFrostingShelfArea(450, 440, 100, 100);
constexpr Rect kDecorationShelfAreas[] = {Rect(572, 434, 95, 104), Rect(684, 434, 96, 104)};
constexpr Rect kTubeShelfArea(25, 430, 130, 150);

} // namespace

void CopyZozu::ShowUndo(bool shown)
{
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(shown);
}

ZozuElements& CopyZozu::BuildRecord()
{
    return mPlayerElements;
}

// Called for each single part laid, so mStrokeCount tells Undo how many to take back.
void CopyZozu::CountPart()
{
    ShowUndo(true);
    ++mStrokeCount;
}

bool CopyZozu::IsBuildingDialogOpen() const
{
    return mWinDialog || mStartDialog || mSharedDialogs[SAVE_SLOTS_DIALOG] || mLoseDialog ||
           mMenuDialog || mOptionsDialog;
}

// --- Pressing, dragging, releasing, moving ---

void CopyZozu::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)clickCount;
    if (mFinished || IsBuildingDialogOpen())
        return;
    // The carried item is dealt with first, and the same press is then tried against the shelves.
    // After a refused drop the item is still in the hand.
    if (mHeldItem != nullptr) {
        if (button == kRightButton) {
            ClearHeldItem();
        } else if (DropHeldItem(x, y)) {
            SetCursorKind(kArrowCursor);
            SoundCommand("PLAY,SOUND_COPY_ZOZU_PLOP");
        }
    }
    // Putting down comes before this test, so an item can still be put away with the clock
    // stopped, but a new one can be taken only while it runs.
    if (!mLevelHud.IsClockRunning())
        return;
    bool picked = false;
    // The first shelf that answers wins. mLastWasElement records which way Undo has to work: one
    // layer or frosting, or a count of parts.
    if (PickZozuLayer(x, y)) {
        picked = true;
        mLastWasElement = true;
    } else if (mSelection[SELECT_DECORATION] == -1 && PickFrosting(x, y)) {
        picked = true;
        mLastWasElement = true;
    } else if (PickDecoration(x, y) || PickTube(x, y)) {
        picked = true;
        mLastWasElement = false;
    }
    if (!picked)
        return;
    // A new item starts a new action: what was laid with the previous one can no longer be undone,
    // so UNDO is hidden until something goes on.
    mStrokeCount = 0;
    ShowUndo(false);
    SetCursorKind(kGrabCursor);
    SoundCommand("PLAY,SOUND_COPY_ZOZU_ICE");
}

void CopyZozu::MouseDrag(int x, int y)
{
    if (!CarryHeldItem(x, y))
        return;
    if (mSelection[SELECT_TUBE] != -1)
        Pipe(x, y, mLastPieceX, mLastPieceY, true);
    else if (mSelection[SELECT_FROSTING] != -1)
        Frost();
}

void CopyZozu::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    // Back to the starting value of -1, so that the next drag begins a stroke of its own instead
    // of continuing from the last stamp.
    mLastPieceX = -1;
    mLastPieceY = -1;
    LetGoOfFrosting();
}

void CopyZozu::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    HoverShelves(x, y);
}

// --- Putting down ---

bool CopyZozu::DropHeldItem(int x, int y)
{
    if (mHeldItem == nullptr)
        return false;
    if (mSelection[SELECT_ZOZU] != -1)
        return DropZozuLayer(x, y);
    if (mSelection[SELECT_FROSTING] != -1) {
        // A frosting goes on by dragging; a click only gives it back.
        if (!kFrostingShelfArea.Contains(x, y))
            return false;
        ClearHeldItem();
        return true;
    }
    if (mSelection[SELECT_DECORATION] != -1)
        return DropDecoration(x, y);
    if (mSelection[SELECT_TUBE] != -1 && kTubeShelfArea.Contains(x, y)) {
        ClearHeldItem();
        return true;
    }
    return false;
}

bool CopyZozu::DropZozuLayer(int x, int y)
{
    if (kZozuShelfArea.Contains(x, y)) {
        ClearHeldItem();
        return true;
    }
    const int id = mSelection[SELECT_ZOZU];
    if (mPlayerZozu == nullptr) {
        // With no cake to touch yet, it is enough that the layer's rectangle overlaps the cake
        // area; later layers must meet the cake pixel by pixel.
        if (!Rect::Intersects(mHeldItem->GetRect(), mZozuArea))
            return false;
        auto cake = std::make_unique<ZozuCreate>(mZozuArea.mWidth, mZozuArea.mHeight);
        // The first layer stands 20 pixels higher than the ones put on it.
        if (!cake->AddLayer(id, true, 0, -20))
            return false;
        cake->SetPosition(mZozuArea.mX, mZozuArea.mY, true);
        cake->Update(mViewRect);
        // Ownership passes to the plain pointer only after the layer went on; on the early return
        // above, the unique_ptr destroys the empty cake.
        mPlayerZozu = cake.release();
        // Every change to the cake is repeated in the record, one entry per element, because Undo
        // takes one from each.
        mPlayerElements.Add(kTypeLayer, id, 0, -20, 1.0f);
    } else {
        if (!Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
            return false;
        // Layers go on without the stacking rule: the shelf's limit is the only one.
        if (!mPlayerZozu->AddLayer(id, false, 0, 0))
            return false;
        mPlayerElements.Add(kTypeLayer, id, 0, 0, 1.0f);
    }
    ClearHeldItem();
    ShowUndo(true);
    return true;
}

bool CopyZozu::DropDecoration(int x, int y)
{
    for (const Rect& shelf : kDecorationShelfAreas) {
        if (shelf.Contains(x, y)) {
            ClearHeldItem();
            return true;
        }
    }
    if (mPlayerZozu == nullptr)
        return false;
    // Every opaque pixel strictly inside the cake area: none on its outermost rows or columns.
    const Dulcetta3HelperLib::OpaqueBounds bounds = mHeldItem->GetOpaqueBounds();
    // A negative bound means that the picture has no opaque pixel to place.
    if (bounds.mLeft < 0 || bounds.mTop < 0 || bounds.mRight < 0 || bounds.mBottom < 0)
        return false;
    const int left = Truncated(mHeldItem->mX);
    const int top = Truncated(mHeldItem->mY);
    // One pixel is taken off each side: the area of 330 by 360 at (90, 42) leaves 328 by 358 from
    // (91, 43).
    const Rect inner(mZozuArea.mX + 1, mZozuArea.mY + 1, mZozuArea.mWidth - 2,
                     mZozuArea.mHeight - 2);
    if (!inner.Contains(left + bounds.mLeft, top + bounds.mTop) ||
        !inner.Contains(left + bounds.mRight, top + bounds.mBottom))
        return false;
    if (!Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
        return false;
    // Parts are stored relative to the cake's corner: an item at (200, 150) on a cake at (90, 42)
    // gets the offset (110, 108).
    const int dx = left - Truncated(mPlayerZozu->mX);
    const int dy = top - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(FirstFrame(mHeldItem.get()), dx, dy, 1.0f);
    mPlayerElements.Add(kTypeDecoration, mSelection[SELECT_DECORATION], dx, dy, 1.0f);
    // The decoration is not cleared from the hand, so further clicks lay more of it, and each one
    // counts towards the same UNDO.
    CountPart();
    return true;
}

// --- Frosting ---

void CopyZozu::Frost()
{
    int index = -1;
    int id = -1;
    if (!HeldFrostingTouchesCake(index, id))
        return;
    const auto frost = [&] {
        // The record grows only when the cake accepted the frosting, which keeps the two in step.
        // The cake takes the id, the record the index.
        if (mPlayerZozu->AddFrosting(id))
            mPlayerElements.Add(kTypeFrosting, index, 0, 0, 1.0f);
    };
    // On a bare layer the frosting is added; on a frosting it may replace, the old one is first
    // removed from both cake and record. Otherwise the cake stays as it is.
    if (mPlayerZozu->GetTopElementKind() == kZozuLayer) {
        frost();
    } else if (ReplacesTopFrosting(id)) {
        mPlayerZozu->RemoveTopElement();
        mPlayerElements.PopBack(1);
        frost();
    }
    // Set on every touch, whether or not the cake changed, so UNDO also appears after a touch that
    // added nothing.
    mChangedFlag = true;
    ShowUndo(true);
    ++mStrokeCount;
}

// --- UNDO ---

void CopyZozu::Undo()
{
    if (mPlayerZozu != nullptr) {
        if (mLastWasElement) {
            // The layer or frosting the last pick put on; nothing when the newest record is a
            // part laid on it since (a touch that replaced nothing).
            const bool elementOnTop = !mPlayerElements.elements.empty() &&
                                      (mPlayerElements.elements.back().type == kTypeLayer ||
                                       mPlayerElements.elements.back().type == kTypeFrosting);
            if (elementOnTop) {
                mPlayerZozu->RemoveTopElement();
                mPlayerElements.PopBack(1);
            }
            // An empty cake is deleted rather than kept, so the next layer takes the first-layer
            // path again, with its raised position.
            if (mPlayerZozu->elementIds.empty()) {
                mDrawList.Remove(mPlayerZozu);
                delete mPlayerZozu;
                mPlayerZozu = nullptr;
            }
        } else if (mStrokeCount > 0) {
            // Takes back the whole action at once: after three stamps with one tube the count is 3
            // and all three go.
            TakeBackParts(mStrokeCount);
        }
        // The picture has to be rebuilt from the remaining elements. The pointer is tested again
        // because the cake may just have been deleted.
        if (mPlayerZozu != nullptr)
            mPlayerZozu->Recompose();
    }
    // There is only one step of undo: with the count at 0 and the flag false, a second call
    // removes nothing until something new is laid.
    ShowUndo(false);
    mStrokeCount = 0;
    mLastWasElement = false;
}

} // namespace Kite
