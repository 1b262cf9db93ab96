// The copying game's building input: taking items from the shelves, carrying them, putting
// layers and decorations on the cake, piping stamps with the tubes, frosting by dragging, and
// taking back the last action.
#include "game/minigames/CopyZozu.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Rect.h"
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

// The object's second picture (the grey one), or its first again.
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

void CopyZozu::ShowUndo(bool shown)
{
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(shown);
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
    if (mHeldItem != nullptr) {
        if (button == kRightButton) {
            ClearHeldItem();
        } else if (DropHeldItem(x, y)) {
            SetCursorKind(kArrowCursor);
            SoundCommand("PLAY,SOUND_COPY_ZOZU_PLOP");
        }
    }
    if (!mLevelHud.IsClockRunning())
        return;
    bool picked = false;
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
    mStrokeCount = 0;
    ShowUndo(false);
    SetCursorKind(kGrabCursor);
    SoundCommand("PLAY,SOUND_COPY_ZOZU_ICE");
}

void CopyZozu::MouseDrag(int x, int y)
{
    if (mHeldItem == nullptr)
        return;
    if (mHeldItem->mDraggable && mHeldItem->mDragged)
        mHeldItem->DragTo(x, y);
    if (mSelection[SELECT_TUBE] != -1)
        Pipe(x, y);
    else if (mSelection[SELECT_FROSTING] != -1)
        Frost();
}

void CopyZozu::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    mLastPieceX = -1;
    mLastPieceY = -1;
    if (mHeldItem != nullptr && mSelection[SELECT_FROSTING] != -1 && mChangedFlag) {
        mChangedFlag = false;
        mHeldItem.reset();
        mSelection[SELECT_FROSTING] = -1;
    }
}

void CopyZozu::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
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

bool CopyZozu::PickFrosting(int x, int y)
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

bool CopyZozu::PickDecoration(int x, int y)
{
    if (mPlayerZozu == nullptr)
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
        if (!Rect::Intersects(mHeldItem->GetRect(), mZozuArea))
            return false;
        auto cake = std::make_unique<ZozuCreate>(mZozuArea.mWidth, mZozuArea.mHeight);
        // The first layer stands 20 pixels higher than the ones put on it.
        if (!cake->AddLayer(id, true, 0, -20))
            return false;
        cake->SetPosition(mZozuArea.mX, mZozuArea.mY, true);
        cake->Update(mViewRect);
        mPlayerZozu = cake.release();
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
    if (bounds.mLeft < 0 || bounds.mTop < 0 || bounds.mRight < 0 || bounds.mBottom < 0)
        return false;
    const int left = Truncated(mHeldItem->mX);
    const int top = Truncated(mHeldItem->mY);
    const Rect inner(mZozuArea.mX + 1, mZozuArea.mY + 1, mZozuArea.mWidth - 2,
                     mZozuArea.mHeight - 2);
    if (!inner.Contains(left + bounds.mLeft, top + bounds.mTop) ||
        !inner.Contains(left + bounds.mRight, top + bounds.mBottom))
        return false;
    if (!Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
        return false;
    const int dx = left - Truncated(mPlayerZozu->mX);
    const int dy = top - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(FirstFrame(mHeldItem.get()), dx, dy, 1.0f);
    mPlayerElements.Add(kTypeDecoration, mSelection[SELECT_DECORATION], dx, dy, 1.0f);
    ShowUndo(true);
    ++mStrokeCount;
    return true;
}

// --- Piping and frosting ---

void CopyZozu::Pipe(int x, int y)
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
    const int px = x - w / 2 - kNozzleX;
    const int py = y - h / 2 - kNozzleY;
    if (mTubeContents[tube].size() >= kTubeCapacity) {
        if (static_cast<size_t>(tube) < mTubeShelf.size())
            ShowEmptyPicture(mTubeShelf[tube].get(), true);
        ShowEmptyPicture(mHeldItem.get(), true);
        return;
    }
    if (mPlayerZozu == nullptr || !mPlayerZozu->HitTestPixel(px, py, 0, -1))
        return;
    if (mLastPieceX != -1 || mLastPieceY != -1) {
        const int dx = px - mLastPieceX;
        const int dy = py - mLastPieceY;
        if (std::abs(dx) < w && std::abs(dy) < h)
            return;
        if (std::abs(dx) >= 2 * w || std::abs(dy) >= 2 * h) {
            // The gap is filled at the stamp's spacing. A direction without distance never
            // advances, and the other fills the gap alone.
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
                Stamp(tube, mLastPieceX + Truncated(static_cast<float>(dx) * fx),
                      mLastPieceY + Truncated(static_cast<float>(dy) * fy));
            }
        }
    }
    Stamp(tube, px, py);
    mLastPieceX = px;
    mLastPieceY = py;
}

void CopyZozu::Stamp(int tube, int x, int y)
{
    auto* pattern = dynamic_cast<ImageObjectSingle*>(mPatternPictures[tube]);
    if (pattern == nullptr)
        return;
    auto stamp = std::make_unique<ImageObjectSingle>(*pattern);
    stamp->SetPosition(x, y, true);
    const int dx = x - Truncated(mPlayerZozu->mX);
    const int dy = y - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(stamp->GetFrameImage(0, 0), dx, dy, kStampScale);
    mPlayerElements.Add(kTypePattern, tube, dx, dy, kStampScale);
    mTubeContents[tube].push_back(std::move(stamp));
    ShowUndo(true);
    ++mStrokeCount;
}

void CopyZozu::Frost()
{
    const int index = mSelection[SELECT_FROSTING];
    if (mPlayerZozu == nullptr || index < 0 ||
        static_cast<size_t>(index) >= mFrostingsCatalogue->entries.size() ||
        !Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
        return;
    const int id = mFrostingsCatalogue->entries[index].id;
    const int top = mPlayerZozu->GetTopElementKind();
    const auto frost = [&] {
        if (mPlayerZozu->AddFrosting(id))
            mPlayerElements.Add(kTypeFrosting, index, 0, 0, 1.0f);
    };
    if (top == kZozuLayer) {
        frost();
    } else if (top == kZozuFrosting && mPlayerZozu->GetTopElementId() != id &&
               !mPlayerElements.elements.empty() &&
               mPlayerElements.elements.back().type == kTypeFrosting) {
        // Only a frosting that nothing was laid on since is replaced: a stamp or decoration
        // laid after it would otherwise be what goes, from the cake and from the records.
        mPlayerZozu->RemoveTopElement();
        mPlayerElements.PopBack(1);
        frost();
    }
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
            if (mPlayerZozu->elementIds.empty()) {
                mDrawList.Remove(mPlayerZozu);
                delete mPlayerZozu;
                mPlayerZozu = nullptr;
            }
        } else if (mStrokeCount > 0) {
            for (int i = 0; i < mStrokeCount; ++i)
                mPlayerZozu->DropLastPart();
            const ZozuElement last = mPlayerElements.PopBack(mStrokeCount);
            if (last.type == kTypePattern && last.id >= 0 &&
                static_cast<size_t>(last.id) < mTubeContents.size()) {
                auto& stamps = mTubeContents[last.id];
                for (int i = 0; i < mStrokeCount && !stamps.empty(); ++i)
                    stamps.pop_back();
                if (static_cast<size_t>(last.id) < mTubeShelf.size())
                    ShowEmptyPicture(mTubeShelf[last.id].get(), false);
            }
        }
        if (mPlayerZozu != nullptr)
            mPlayerZozu->Recompose();
    }
    ShowUndo(false);
    mStrokeCount = 0;
    mLastWasElement = false;
}

} // namespace Kite
