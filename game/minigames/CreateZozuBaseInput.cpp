// The building input the cake-building screens share: the frosting and decoration picks,
// carrying the held item, the hover cursor, piping stamps with a tube, the frosting
// replacement rule and taking laid parts back.
#include "game/minigames/CreateZozuBase.h"

#include "framework/app/KiteAppBase.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/ZozuElementKind.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PixelCollision.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectSingle;

// The shelf item's pulse when it is taken, and the turn of a carried frosting.
constexpr float kShelfPulseScale = 0.93f;
constexpr uint32_t kShelfPulseMs = 100;
constexpr int kFrostingRotation = 15;
// The nozzle of a carried tube, from the mouse.
constexpr int kNozzleX = 49;
constexpr int kNozzleY = 40;

} // namespace

void CreateZozuBase::SetCursorKind(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

void CreateZozuBase::ShowEmptyPicture(ImageObject* object, bool empty)
{
    if (object == nullptr)
        return;
    // Switches only the highlight mode, no picture is swapped. An object without a grey picture
    // keeps its current mode, so HIGHLIGHT_GRAY is never set here with nothing to show.
    if (!empty)
        object->mHighlightMode = ImageObject::HIGHLIGHT_NONE;
    else if (object->mGrayImage != nullptr)
        object->mHighlightMode = ImageObject::HIGHLIGHT_GRAY;
}

Image* CreateZozuBase::FirstFrame(ImageObject* object)
{
    // A null object comes out of the cast as null, just like an object of another class, so one
    // test covers both.
    auto* single = dynamic_cast<ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

// --- Taking ---

bool CreateZozuBase::PickFrosting(int x, int y)
{
    // Only a held frosting blocks the pick. Any other held item is replaced, because HoldShelfCopy
    // clears it once the copy has succeeded.
    if (mPlayerZozu == nullptr || (mHeldItem != nullptr && mSelection[SELECT_FROSTING] != -1))
        return false;
    int hit = -1;
    // The loop runs on after a hit, so where pictures overlap the highest index wins: hits on
    // items 2 and 5 pick 5. PickDecoration and PickTube stop at their first hit instead.
    for (size_t i = 0; i < mFrostingShelf.size(); ++i)
        if (mFrostingShelf[i]->OnMouseDown(x, y, 1))
            hit = static_cast<int>(i);
    if (hit < 0)
        return false;
    if (!HoldShelfCopy(mFrostingShelf[hit].get(), SELECT_FROSTING, hit, x, y, kFrostingRotation))
        return false;
    // The new frosting has not gone onto the cake yet. A flag left over from the previous one
    // would make LetGoOfFrosting delete it at the next release.
    mChangedFlag = false;
    mFrostingShelf[hit]->StartPulse(kShelfPulseScale, kShelfPulseMs, 1);
    return true;
}

bool CreateZozuBase::PickDecoration(int x, int y)
{
    if (mPlayerZozu == nullptr)
        return false;
    for (size_t i = 0; i < mDecorationShelf.size(); ++i) {
        if (!mDecorationShelf[i]->OnMouseDown(x, y, 1))
            continue;
        // A decoration already in hand does not block this pick; the new copy takes its place. If
        // no copy can be made the search ends here, and whatever was held stays held.
        if (!HoldShelfCopy(mDecorationShelf[i].get(), SELECT_DECORATION, static_cast<int>(i), x, y))
            return false;
        mDecorationShelf[i]->StartPulse(kShelfPulseScale, kShelfPulseMs, 1);
        return true;
    }
    return false;
}

// --- Carrying and hovering ---

bool CreateZozuBase::CarryHeldItem(int x, int y)
{
    if (mHeldItem == nullptr)
        return false;
    if (mHeldItem->mDraggable && mHeldItem->mDragged)
        mHeldItem->DragTo(x, y);
    // True means that something is held, not that it moved: an item that is not being dragged
    // still counts as carried.
    return true;
}

void CreateZozuBase::HoverShelves(int x, int y)
{
    // While an item is carried the cursor kind is left as it is; the shelves are tested only with
    // an empty hand.
    if (CarryHeldItem(x, y))
        return;
    const auto over = [x, y](const std::vector<std::unique_ptr<ImageObject>>& shelf) {
        for (const auto& item : shelf)
            if (item->HitTestPixel(x, y, 0, -1))
                return true;
        return false;
    };
    const bool hand = over(mDecorationShelf) || over(mFrostingShelf) || over(mTubeShelf);
    SetCursorKind(hand ? kHandCursor : kArrowCursor);
}

void CreateZozuBase::LetGoOfFrosting()
{
    // All three conditions matter: the release that ends the pick itself comes with mChangedFlag
    // still false, so the frosting stays in hand until it has been used.
    if (mHeldItem != nullptr && mSelection[SELECT_FROSTING] != -1 && mChangedFlag) {
        mChangedFlag = false;
        mHeldItem.reset();
        mSelection[SELECT_FROSTING] = -1;
    }
}

// --- Piping ---

void CreateZozuBase::Pipe(int x, int y, int& lastX, int& lastY, bool onCakePixels)
{
    // The selection is -1 when no tube is chosen, so it is checked for a negative value before the
    // casts to size_t and before it indexes the pattern and stamp lists.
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
    // The shelf tube and the carried tube are separate objects, each with a grey picture of its
    // own, so both have to be switched.
    if (mTubeContents[tube].size() >= kTubeCapacity) {
        if (static_cast<size_t>(tube) < mTubeShelf.size())
            ShowEmptyPicture(mTubeShelf[tube].get(), true);
        ShowEmptyPicture(mHeldItem.get(), true);
        return;
    }
    // Gives the stamp's top-left corner, with the stamp's centre on the nozzle, 49 pixels left of
    // and 40 above the mouse. With a 20 by 20 pattern and the mouse at (400, 300) the corner is
    // (341, 250).
    const int px = x - w / 2 - kNozzleX;
    const int py = y - h / 2 - kNozzleY;
    if (mPlayerZozu == nullptr)
        return;
    // The point tested is the stamp's corner, not the mouse. Leaving here keeps lastX and lastY,
    // so the next accepted event measures its distance from the last stamp laid.
    if (onCakePixels ? !mPlayerZozu->HitTestPixel(px, py, 0, -1) : !mZozuArea.Contains(px, py))
        return;
    if (lastX != -1 || lastY != -1) {
        const int dx = px - lastX;
        const int dy = py - lastY;
        // Short moves add up, because the last position stays put until a stamp is laid. With a 10
        // by 10 pattern, three moves of 4 pixels to the right give distances of 4, 8 and 12, and
        // only the third one stamps.
        if (std::abs(dx) < w && std::abs(dy) < h)
            return;
        // Below two pattern sizes on both axes the stamp at the new position is enough: a pattern
        // 10 wide moved by 15 gets that one stamp and no filling.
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
                Stamp(tube, lastX + Truncated(static_cast<float>(dx) * fx),
                      lastY + Truncated(static_cast<float>(dy) * fy));
            }
        }
    }
    Stamp(tube, px, py);
    lastX = px;
    lastY = py;
}

void CreateZozuBase::Stamp(int tube, int x, int y)
{
    auto* pattern = dynamic_cast<ImageObjectSingle*>(mPatternPictures[tube]);
    if (pattern == nullptr)
        return;
    // The stamp is a copy, so the background's pattern picture stays where it is and can be used
    // for the next one.
    auto stamp = std::make_unique<ImageObjectSingle>(*pattern);
    stamp->SetPosition(x, y, true);
    // Offsets are taken from the cake's own corner, so the record does not depend on where the
    // cake stands. A stamp at (341, 250) on a cake at (300, 50) is stored as (41, 200).
    const int dx = x - Truncated(mPlayerZozu->mX);
    const int dy = y - Truncated(mPlayerZozu->mY);
    mPlayerZozu->AddPartScaled(stamp->GetFrameImage(0, 0), dx, dy, kStampScale);
    // The record gets the same offsets and scale as the canvas. If the two differed, a cake
    // rebuilt from its description would not match the one the player made.
    BuildRecord().Add(kTypePattern, tube, dx, dy, kStampScale);
    // The list's length is what Pipe compares with kTubeCapacity. The picture had to be drawn
    // before this line, since the move leaves `stamp` empty.
    mTubeContents[tube].push_back(std::move(stamp));
    CountPart();
}

// --- Frosting and taking back ---

bool CreateZozuBase::HeldFrostingTouchesCake(int& index, int& id) const
{
    // `index` is written even when the answer is false and may then be -1; `id` is written only on
    // success.
    index = mSelection[SELECT_FROSTING];
    if (mPlayerZozu == nullptr || index < 0 ||
        static_cast<size_t>(index) >= mFrostingsCatalogue->entries.size() ||
        !Dulcetta3HelperLib::CheckPixelCollision(mHeldItem.get(), mPlayerZozu))
        return false;
    id = mFrostingsCatalogue->entries[index].id;
    return true;
}

bool CreateZozuBase::ReplacesTopFrosting(int id)
{
    const ZozuElements& record = BuildRecord();
    // Needs a cake, as mPlayerZozu is not checked here. The cake tells which frosting is on top,
    // the record whether its newest entry is a frosting; the same id again is no replacement.
    return mPlayerZozu->GetTopElementKind() == kZozuFrosting &&
           mPlayerZozu->GetTopElementId() != id && !record.elements.empty() &&
           record.elements.back().type == kTypeFrosting;
}

void CreateZozuBase::TakeBackParts(int count)
{
    for (int i = 0; i < count; ++i)
        mPlayerZozu->DropLastPart();
    // This one returned element decides which tube gets its stamps back, so the parts taken off in
    // one call must be of one kind and, for stamps, of one tube.
    const ZozuElement last = BuildRecord().PopBack(count);
    if (last.type == kTypePattern && last.id >= 0 &&
        static_cast<size_t>(last.id) < mTubeContents.size()) {
        auto& stamps = mTubeContents[last.id];
        // The list may hold fewer stamps than `count`, so it is checked before each pop; pop_back
        // on an empty vector is undefined.
        for (int i = 0; i < count && !stamps.empty(); ++i)
            stamps.pop_back();
        if (static_cast<size_t>(last.id) < mTubeShelf.size())
            ShowEmptyPicture(mTubeShelf[last.id].get(), false);
    }
}

} // namespace Kite
