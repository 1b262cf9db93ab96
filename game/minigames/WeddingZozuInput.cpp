// The wedding-cake creator's building input: taking items from the shelves, carrying them,
// putting layers and decorations on the cake, piping stamps, frosting by dragging and UNDO.
// Every laying action and every UNDO changes the cake's picture and its description together.
#include "game/minigames/WeddingZozu.h"

#include "game/app/SoundCommand.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>

namespace Kite {

namespace {

// Where a click gives the carried item back to its shelf.
constexpr Rect kZozuShelfArea(200, 430, 240, 600);
constexpr Rect kFrostingShelfArea(450, 440, 100, 100);
constexpr Rect kDecorationShelfAreas[] = {Rect(572, 434, 95, 104), Rect(684, 434, 96, 104)};
constexpr Rect kTubeShelfArea(25, 430, 130, 150);

} // namespace

// --- Pressing, dragging, releasing, moving ---

void WeddingZozu::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)clickCount;
    // MouseWheel gets no position of its own and relies on the one stored by the mouse handlers.
    mLastMouseX = x;
    mLastMouseY = y;
    if (mHeldItem != nullptr) {
        // The right button discards the held item without laying it. The picks below still run, so
        // the same press can take a new item.
        if (button == kRightButton) {
            ClearHeldItem();
            SetCursorKind(kArrowCursor);
        } else if (DropHeldItem(x, y)) {
            SoundCommand("PLAY,SOUND_COPY_ZOZU_PLOP");
            SetCursorKind(kArrowCursor);
            if (mSaveButton != nullptr)
                mSaveButton->SetVisible(true);
        }
    }
    // The first pick that succeeds ends the chain, so one press takes at most one item, with
    // trophies tried before the other shelves.
    const bool picked = PickTrophy(x, y) || PickZozuLayer(x, y) || PickFrosting(x, y) ||
                        PickDecoration(x, y) || PickTube(x, y);
    if (!picked)
        return;
    // A pick lays nothing yet: its first laying action makes its undo step.
    mPickLaid = false;
    SetCursorKind(kGrabCursor);
    SoundCommand("PLAY,SOUND_COPY_ZOZU_ICE");
}

void WeddingZozu::MouseDrag(int x, int y)
{
    mLastMouseX = x;
    mLastMouseY = y;
    if (!CarryHeldItem(x, y))
        return;
    // The last stamp's position is passed along so that Pipe can work from it during the stroke. A
    // tube or a frosting acts while dragged; other items are just carried.
    if (mSelection[SELECT_TUBE] != -1)
        Pipe(x, y, mLastStampX, mLastStampY, false);
    else if (mSelection[SELECT_FROSTING] != -1)
        Frost();
}

void WeddingZozu::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    mLastMouseX = x;
    mLastMouseY = y;
    // Resetting to -1 ends the stroke, so the next one does not continue from this one's last
    // stamp.
    mLastStampX = -1;
    mLastStampY = -1;
    LetGoOfFrosting();
}

void WeddingZozu::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    mLastMouseX = x;
    mLastMouseY = y;
    // The cursor test uses an alpha limit of 0 while the outline needs kHighlightAlpha, so the
    // hand can appear over a faint pixel that gives no outline.
    const bool overTrophy =
        mHeldItem == nullptr && std::any_of(mTrophyShelf.begin(), mTrophyShelf.end(),
                                            [x, y](Dulcetta3HelperLib::ImageObject* trophy) {
                                                return trophy->HitTestPixel(x, y, 0, -1);
                                            });
    if (overTrophy)
        SetCursorKind(kHandCursor);
    else
        HoverShelves(x, y);
    HighlightTrophies(x, y);
}

// --- Taking ---

bool WeddingZozu::PickDecoration(int x, int y)
{
    // A decoration held is put down first, never swapped for another.
    if (mHeldItem != nullptr && mSelection[SELECT_DECORATION] != -1)
        return false;
    return CreateZozuBase::PickDecoration(x, y);
}

// --- Putting down ---

bool WeddingZozu::DropHeldItem(int x, int y)
{
    // The kind in hand is the one whose mSelection entry is not -1. A false result leaves the item
    // held, and the press goes on to the picks.
    if (mHeldItem == nullptr || mPlayerZozu == nullptr)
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
    if (mSelection[SELECT_TUBE] != -1) {
        if (!kTubeShelfArea.Contains(x, y))
            return false;
        ClearHeldItem();
        return true;
    }
    if (mSelection[SELECT_TROPHY] != -1)
        return DropTrophy(x, y);
    return false;
}

bool WeddingZozu::DropZozuLayer(int x, int y)
{
    if (kZozuShelfArea.Contains(x, y)) {
        ClearHeldItem();
        return true;
    }
    const int id = mSelection[SELECT_ZOZU];
    // The held picture's rectangle has to touch the cake area, not the click itself: a picture
    // reaching from x 250 to 350 counts even with the mouse at 290. When AddLayer refuses, the
    // layer stays in hand and nothing is recorded.
    if (!Rect::Intersects(mHeldItem->GetRect(), mZozuArea) ||
        !mPlayerZozu->AddLayer(id, false, 0, 0))
        return false;
    // Each element step stands for exactly one description entry and one element of the cake,
    // which is what Undo takes back.
    mDescription.Add(kTypeLayer, id, 0, 0, 1.0f);
    mUndoSteps.push_back(UndoStep{0, true});
    ClearHeldItem();
    // SAVE keeps its state here; MouseButtonDown shows it once this drop reports success.
    ShowUndoAndSave(true, mSaveButton != nullptr && mSaveButton->mVisible);
    return true;
}

bool WeddingZozu::DropDecoration(int x, int y)
{
    for (const Rect& shelf : kDecorationShelfAreas) {
        if (shelf.Contains(x, y)) {
            ClearHeldItem();
            return true;
        }
    }
    int dx = 0;
    int dy = 0;
    if (!mZozuArea.Contains(x, y) || !LayHeldPicture(dx, dy))
        return false;
    // The decoration stays in hand, so further clicks lay more of it. Three clicks after one pick
    // give three entries but a single undo step with a count of 3.
    mDescription.Add(kTypeDecoration, mSelection[SELECT_DECORATION], dx, dy, 1.0f);
    CountPart();
    return true;
}

bool WeddingZozu::LayHeldPicture(int& dx, int& dy)
{
    Image* picture = FirstFrame(mHeldItem.get());
    if (picture == nullptr)
        return false;
    // Both positions are cut to whole pixels before subtracting: an item at (350.7, 120.2) over a
    // cake at (298, 0) gives 52 and 120. The same offsets go into the description, keeping it in
    // line with the picture.
    dx = Truncated(mHeldItem->mX) - Truncated(mPlayerZozu->mX);
    dy = Truncated(mHeldItem->mY) - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(picture, dx, dy, 1.0f);
    return true;
}

void WeddingZozu::CountPart()
{
    // A new step starts with the first part of a pick, or when the newest step is a layer or
    // frosting, whose count must stay untouched. Two stamps of one stroke thus make one step that
    // counts 0, 1, 2.
    if (!mPickLaid || mUndoSteps.empty() || mUndoSteps.back().element) {
        mUndoSteps.push_back(UndoStep{0, false});
        mPickLaid = true;
    }
    ++mUndoSteps.back().count;
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(true);
}

// --- Frosting ---

void WeddingZozu::Frost()
{
    int index = -1;
    int id = -1;
    if (!HeldFrostingTouchesCake(index, id))
        return;
    // A bare layer on top takes the frosting as a new element with its own step. The cake is given
    // the id, but the description records the index.
    if (mPlayerZozu->GetTopElementKind() == kZozuLayer) {
        if (mPlayerZozu->AddFrosting(id)) {
            mDescription.Add(kTypeFrosting, index, 0, 0, 1.0f);
            mUndoSteps.push_back(UndoStep{0, true});
            mPickLaid = true;
        }
    } else if (ReplacesTopFrosting(id) && !mUndoSteps.empty() && mUndoSteps.back().element) {
        // The new frosting takes over the old one's undo step, so UNDO leaves the layer bare.
        mPlayerZozu->RemoveTopElement();
        // PopBack drops the newest entry. The condition above guarantees that it is the old
        // frosting's, since a decoration laid later would have put a parts step on top and blocked
        // the replacement.
        mDescription.PopBack(1);
        // If the new frosting is refused, its step goes too, because neither the old frosting nor
        // its entry is left to undo.
        if (mPlayerZozu->AddFrosting(id))
            mDescription.Add(kTypeFrosting, index, 0, 0, 1.0f);
        else
            mUndoSteps.pop_back();
        mPickLaid = true;
    }
    mChangedFlag = true;
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(!mUndoSteps.empty());
}

// --- UNDO ---

void WeddingZozu::Undo()
{
    ClearHeldItem();
    mPickLaid = false;
    if (mUndoSteps.empty() || mPlayerZozu == nullptr) {
        ShowUndoAndSave(false, false);
        return;
    }
    // Copied before the pop, which destroys the stored step.
    const UndoStep step = mUndoSteps.back();
    mUndoSteps.pop_back();
    // After a layer and three decorations from one pick, the first UNDO takes the three parts back
    // and the second the layer, which empties the list and hides both buttons.
    if (step.element) {
        mPlayerZozu->RemoveTopElement();
        mDescription.PopBack(1);
    } else if (step.count > 0) {
        TakeBackParts(step.count);
    }
    mPlayerZozu->Recompose();
    if (mUndoSteps.empty())
        ShowUndoAndSave(false, false);
}

} // namespace Kite
