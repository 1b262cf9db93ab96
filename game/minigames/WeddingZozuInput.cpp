// The wedding-cake creator's building input: taking items from the shelves, carrying them,
// putting layers and decorations on the cake, piping stamps, frosting by dragging and UNDO.
// Every laying action and every UNDO changes the cake's picture and its description together.
#include "game/minigames/WeddingZozu.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/SoundCommand.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PixelCollision.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectSingle;

constexpr int kTypeLayer = 0;
constexpr int kTypeFrosting = 1;
constexpr int kTypePattern = 2;
constexpr int kTypeDecoration = 3;

constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kGrabCursor = 2;

// Where a click gives the carried item back to its shelf.
constexpr Rect kZozuShelfArea(200, 430, 240, 600);
constexpr Rect kFrostingShelfArea(450, 440, 100, 100);
constexpr Rect kDecorationShelfAreas[] = {Rect(572, 434, 95, 104), Rect(684, 434, 96, 104)};
constexpr Rect kTubeShelfArea(25, 430, 130, 150);

constexpr int kRightButton = 1;
constexpr float kShelfPulseScale = 0.93f;
constexpr uint32_t kShelfPulseMs = 100;
constexpr int kFrostingRotation = 15;
constexpr float kStampScale = 1.6f;
// The nozzle of a carried tube, from the mouse.
constexpr int kNozzleX = 49;
constexpr int kNozzleY = 40;

void SetCursorKind(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

int Truncated(float value)
{
    return static_cast<int>(value);
}

void ShowEmptyPicture(ImageObject* object, bool empty)
{
    if (object == nullptr)
        return;
    if (!empty)
        object->mHighlightMode = ImageObject::HIGHLIGHT_NONE;
    else if (object->mGrayImage != nullptr)
        object->mHighlightMode = ImageObject::HIGHLIGHT_GRAY;
}

Image* FirstFrame(ImageObject* object)
{
    auto* single = dynamic_cast<ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

} // namespace

// --- Pressing, dragging, releasing, moving ---

void WeddingZozu::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)clickCount;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mHeldItem != nullptr) {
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
    const bool picked =
        PickZozuLayer(x, y) || PickFrosting(x, y) || PickDecoration(x, y) || PickTube(x, y);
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
    if (mHeldItem == nullptr)
        return;
    if (mHeldItem->mDraggable && mHeldItem->mDragged)
        mHeldItem->DragTo(x, y);
    if (mSelection[SELECT_TUBE] != -1)
        Pipe(x, y);
    else if (mSelection[SELECT_FROSTING] != -1)
        Frost();
}

void WeddingZozu::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    mLastMouseX = x;
    mLastMouseY = y;
    mLastStampX = -1;
    mLastStampY = -1;
    if (mHeldItem != nullptr && mSelection[SELECT_FROSTING] != -1 && mChangedFlag) {
        mChangedFlag = false;
        mHeldItem.reset();
        mSelection[SELECT_FROSTING] = -1;
    }
}

void WeddingZozu::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    mLastMouseX = x;
    mLastMouseY = y;
    if (mHeldItem != nullptr) {
        if (mHeldItem->mDraggable && mHeldItem->mDragged)
            mHeldItem->DragTo(x, y);
        return;
    }
    const auto over = [x, y](const std::vector<std::unique_ptr<ImageObject>>& shelf) {
        for (const auto& item : shelf)
            if (item->HitTestPixel(x, y, 0, -1))
                return true;
        return false;
    };
    const bool hand = over(mDecorationShelf) || over(mFrostingShelf) || over(mTubeShelf);
    SetCursorKind(hand ? kHandCursor : kArrowCursor);
}

// --- Taking ---

bool WeddingZozu::PickFrosting(int x, int y)
{
    if (mPlayerZozu == nullptr || (mHeldItem != nullptr && mSelection[SELECT_FROSTING] != -1))
        return false;
    int hit = -1;
    for (size_t i = 0; i < mFrostingShelf.size(); ++i)
        if (mFrostingShelf[i]->OnMouseDown(x, y, 1))
            hit = static_cast<int>(i);
    if (hit < 0)
        return false;
    std::unique_ptr<ImageObjectSingle> held = CopyShelfItem(mFrostingShelf[hit].get());
    if (held == nullptr)
        return false;
    ClearHeldItem();
    held->mRotation = kFrostingRotation;
    mSelection[SELECT_FROSTING] = hit;
    mChangedFlag = false;
    mFrostingShelf[hit]->StartPulse(kShelfPulseScale, kShelfPulseMs, 1);
    const int left = x - held->GetWidth() / 2;
    const int top = y - held->GetHeight() / 2;
    HoldItem(std::move(held), left, top, x, y);
    return true;
}

bool WeddingZozu::PickDecoration(int x, int y)
{
    if (mPlayerZozu == nullptr || (mHeldItem != nullptr && mSelection[SELECT_DECORATION] != -1))
        return false;
    for (size_t i = 0; i < mDecorationShelf.size(); ++i) {
        if (!mDecorationShelf[i]->OnMouseDown(x, y, 1))
            continue;
        std::unique_ptr<ImageObjectSingle> held = CopyShelfItem(mDecorationShelf[i].get());
        if (held == nullptr)
            return false;
        ClearHeldItem();
        mSelection[SELECT_DECORATION] = static_cast<int>(i);
        mDecorationShelf[i]->StartPulse(kShelfPulseScale, kShelfPulseMs, 1);
        const int left = x - held->GetWidth() / 2;
        const int top = y - held->GetHeight() / 2;
        HoldItem(std::move(held), left, top, x, y);
        return true;
    }
    return false;
}

// --- Putting down ---

bool WeddingZozu::DropHeldItem(int x, int y)
{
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
    if (mSelection[SELECT_TUBE] != -1 && kTubeShelfArea.Contains(x, y)) {
        ClearHeldItem();
        return true;
    }
    return false;
}

bool WeddingZozu::DropZozuLayer(int x, int y)
{
    if (kZozuShelfArea.Contains(x, y)) {
        ClearHeldItem();
        return true;
    }
    const int id = mSelection[SELECT_ZOZU];
    if (!Rect::Intersects(mHeldItem->GetRect(), mZozuArea) ||
        !mPlayerZozu->AddLayer(id, false, 0, 0))
        return false;
    mDescription.Add(kTypeLayer, id, 0, 0, 1.0f);
    mUndoSteps.push_back(UndoStep{0, true});
    ClearHeldItem();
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
    if (!mZozuArea.Contains(x, y))
        return false;
    Image* picture = FirstFrame(mHeldItem.get());
    if (picture == nullptr)
        return false;
    const int dx = Truncated(mHeldItem->mX) - Truncated(mPlayerZozu->mX);
    const int dy = Truncated(mHeldItem->mY) - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(picture, dx, dy, 1.0f);
    mDescription.Add(kTypeDecoration, mSelection[SELECT_DECORATION], dx, dy, 1.0f);
    CountPart();
    return true;
}

void WeddingZozu::CountPart()
{
    if (!mPickLaid || mUndoSteps.empty() || mUndoSteps.back().element) {
        mUndoSteps.push_back(UndoStep{0, false});
        mPickLaid = true;
    }
    ++mUndoSteps.back().count;
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(true);
}

// --- Piping and frosting ---

void WeddingZozu::Pipe(int x, int y)
{
    const int tube = mSelection[SELECT_TUBE];
    // A tube whose pattern the background lacks pipes nothing.
    if (tube < 0 || static_cast<size_t>(tube) >= mPatternPictures.size() ||
        static_cast<size_t>(tube) >= mTubeContents.size())
        return;
    ImageObject* pattern = mPatternPictures[tube];
    const int w = pattern->GetWidth();
    const int h = pattern->GetHeight();
    // Nor does a pattern without a size: the stamps would never move on.
    if (w <= 0 || h <= 0)
        return;
    if (mTubeContents[tube].size() >= kTubeCapacity) {
        if (static_cast<size_t>(tube) < mTubeShelf.size())
            ShowEmptyPicture(mTubeShelf[tube].get(), true);
        ShowEmptyPicture(mHeldItem.get(), true);
        return;
    }
    const int sx = x - w / 2 - kNozzleX;
    const int sy = y - h / 2 - kNozzleY;
    if (mPlayerZozu == nullptr || !mZozuArea.Contains(sx, sy))
        return;
    if (mLastStampX != -1 || mLastStampY != -1) {
        const int dx = sx - mLastStampX;
        const int dy = sy - mLastStampY;
        if (std::abs(dx) < w && std::abs(dy) < h)
            return;
        if (std::abs(dx) / w > 1 || std::abs(dy) / h > 1) {
            // The gap is filled at the stamp's spacing; a direction without distance never
            // advances.
            const float stepX = dx != 0 ? static_cast<float>(w) / static_cast<float>(dx) : 0.0f;
            const float stepY = dy != 0 ? static_cast<float>(h) / static_cast<float>(dy) : 0.0f;
            float fx = 0.0f;
            float fy = 0.0f;
            for (;;) {
                const bool advanceX = dx != 0 && std::fabs(fx + stepX) < 1.0f;
                const bool advanceY = dy != 0 && std::fabs(fy + stepY) < 1.0f;
                if (!advanceX && !advanceY)
                    break;
                if (advanceX)
                    fx += stepX;
                if (advanceY)
                    fy += stepY;
                Stamp(tube, mLastStampX + Truncated(static_cast<float>(dx) * fx),
                      mLastStampY + Truncated(static_cast<float>(dy) * fy));
            }
        }
    }
    Stamp(tube, sx, sy);
    mLastStampX = sx;
    mLastStampY = sy;
}

void WeddingZozu::Stamp(int tube, int x, int y)
{
    auto* pattern = dynamic_cast<ImageObjectSingle*>(mPatternPictures[tube]);
    if (pattern == nullptr)
        return;
    auto stamp = std::make_unique<ImageObjectSingle>(*pattern);
    stamp->SetPosition(x, y, true);
    const int dx = x - Truncated(mPlayerZozu->mX);
    const int dy = y - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(stamp->GetFrameImage(0, 0), dx, dy, kStampScale);
    mDescription.Add(kTypePattern, tube, dx, dy, kStampScale);
    mTubeContents[tube].push_back(std::move(stamp));
    CountPart();
}

void WeddingZozu::Frost()
{
    const int index = mSelection[SELECT_FROSTING];
    if (mPlayerZozu == nullptr || index < 0 ||
        static_cast<size_t>(index) >= mFrostingsCatalogue->entries.size() ||
        !Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
        return;
    const int id = mFrostingsCatalogue->entries[index].id;
    const int top = mPlayerZozu->GetTopElementKind();
    if (top == kZozuLayer) {
        if (mPlayerZozu->AddFrosting(id)) {
            mDescription.Add(kTypeFrosting, index, 0, 0, 1.0f);
            mUndoSteps.push_back(UndoStep{0, true});
            mPickLaid = true;
        }
    } else if (top == kZozuFrosting && mPlayerZozu->GetTopElementId() != id &&
               !mDescription.elements.empty() &&
               mDescription.elements.back().type == kTypeFrosting && !mUndoSteps.empty() &&
               mUndoSteps.back().element) {
        // Only a frosting that nothing was laid on since is replaced: a stamp or decoration
        // laid after it would otherwise be what goes. The new frosting takes over the old
        // one's undo step, so UNDO leaves the layer bare.
        mPlayerZozu->RemoveTopElement();
        mDescription.PopBack(1);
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
    const UndoStep step = mUndoSteps.back();
    mUndoSteps.pop_back();
    if (step.element) {
        mPlayerZozu->RemoveTopElement();
        mDescription.PopBack(1);
    } else if (step.count > 0) {
        for (int i = 0; i < step.count; ++i)
            mPlayerZozu->DropLastPart();
        const ZozuElement last = mDescription.PopBack(step.count);
        if (last.type == kTypePattern && last.id >= 0 &&
            static_cast<size_t>(last.id) < mTubeContents.size()) {
            auto& stamps = mTubeContents[last.id];
            for (int i = 0; i < step.count && !stamps.empty(); ++i)
                stamps.pop_back();
            if (static_cast<size_t>(last.id) < mTubeShelf.size())
                ShowEmptyPicture(mTubeShelf[last.id].get(), false);
        }
    }
    mPlayerZozu->Recompose();
    if (mUndoSteps.empty())
        ShowUndoAndSave(false, false);
}

} // namespace Kite
