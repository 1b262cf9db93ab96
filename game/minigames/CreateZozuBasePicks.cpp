// Taking a cake layer or a piping tube from the shelves, the picks the cake-building screens
// share, and the item the player then carries.
#include "game/minigames/CreateZozuBase.h"

#include "framework/graphics/Image.h"
#include "framework/graphics/display/DDImage.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatInfoTable.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <utility>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectSingle;

// The shelf cake's pulse when a layer is taken, and the turn of a carried tube.
constexpr float kLayerPulseScale = 0.35f;
constexpr uint32_t kLayerPulseMs = 75;
constexpr int kTubeRotation = -45;

} // namespace

void CreateZozuBase::ClearHeldItem()
{
    // The selection is reset together with the item. HoldShelfCopy and PickZozuLayer call this
    // before they set their own entry, so after a pick no other shelf remains selected.
    mHeldItem.reset();
    mSelection.fill(-1);
}

// `item` must not be null. It is placed before the drag starts from (x, y), and the final move
// deletes an item that was still held.
void CreateZozuBase::HoldItem(std::unique_ptr<ImageObject> item, int left, int top, int x, int y)
{
    item->SetPosition(left, top, true);
    item->mDraggable = true;
    item->StartDrag(x, y);
    mHeldItem = std::move(item);
}

bool CreateZozuBase::HoldShelfCopy(ImageObject* item, Shelf shelf, int index, int x, int y,
                                   int rotation)
{
    // The copy is made before anything is cleared, so a failure leaves the held item and the
    // selections untouched.
    std::unique_ptr<ImageObjectSingle> held = CopyShelfItem(item);
    if (held == nullptr)
        return false;
    ClearHeldItem();
    held->mRotation = rotation;
    mSelection[shelf] = index;
    // The corner is worked out while `held` still owns the copy, as the call below moves it away.
    // A 60 by 40 picture taken at (400, 300) goes to (370, 280).
    const int left = x - held->GetWidth() / 2;
    const int top = y - held->GetHeight() / 2;
    HoldItem(std::move(held), left, top, x, y);
    return true;
}

std::unique_ptr<ImageObjectSingle> CreateZozuBase::CopyShelfItem(ImageObject* item)
{
    auto* single = dynamic_cast<ImageObjectSingle*>(item);
    if (single == nullptr)
        return nullptr;
    // The copy takes the pictures only: its grey picture is made anew.
    auto copy = std::make_unique<ImageObjectSingle>(*single);
    copy->SetPosition(single->mX, single->mY, true);
    copy->CreateGrayImage(255, 255, 255, 255, 0, 0);
    return copy;
}

bool CreateZozuBase::HitsShelfCake(ZozuCreate& cake, int x, int y)
{
    const Kite::FloatRect& drawn = cake.mDrawnRect;
    DDImage* canvas = cake.mCanvas.get();
    // The scale check also protects the divisions below from a zero divisor. A cake that is still
    // following a path cannot be hit.
    if (!cake.mClickable || !cake.mPath.empty() || canvas == nullptr || cake.mScale <= 0.0f ||
        !drawn.Contains(static_cast<float>(x), static_cast<float>(y)))
        return false;
    // Turns the screen distance back into canvas pixels: at a scale of 0.5, a click 30 pixels
    // right of the drawn edge reads column 60.
    const int column = static_cast<int>((static_cast<float>(x) - drawn.mX) / cake.mScale);
    const int row = static_cast<int>((static_cast<float>(y) - drawn.mY) / cake.mScale);
    if (column < 0 || row < 0 || column >= canvas->mWidth || row >= canvas->mHeight)
        return false;
    const uint32_t* bits = canvas->GetBits();
    // The top byte of a pixel is its alpha; every value but zero counts as a hit, so faint edge
    // pixels can be clicked too.
    return bits != nullptr && (bits[static_cast<size_t>(row) * canvas->mWidth + column] >> 24) != 0;
}

bool CreateZozuBase::PickZozuLayer(int x, int y)
{
    if (mHeldItem != nullptr && mSelection[SELECT_ZOZU] != -1)
        return false;
    if (mPlayerZozu != nullptr && mPlayerZozu->CountLayers() >= mZozuRules->max_cakes)
        return false;
    for (size_t i = 0; i < mZozuShelf.size(); ++i) {
        ZozuCreate& shelfCake = *mZozuShelf[i];
        if (!HitsShelfCake(shelfCake, x, y))
            continue;
        // Shelf cakes and catalogue entries are paired by index, so the shelf must keep the
        // catalogue's order. An index without an entry picks nothing.
        if (i >= mCakesCatalogue->entries.size())
            return false;
        const int id = mCakesCatalogue->entries[i].id;
        ClearHeldItem();
        // This shelf's selection holds the catalogue id, whereas HoldShelfCopy stores the shelf
        // index for the others.
        mSelection[SELECT_ZOZU] = id;
        auto held = std::make_unique<ZozuCreate>(id);
        const Image* layer = mCakesCatalogue->GetImage(id, 0, -1);
        const int pictureHeight = layer != nullptr ? layer->GetHeight() : 0;
        const int left = x - held->GetWidth() / 2;
        // Puts the held cake's bottom edge half a layer picture below the mouse. With y = 300, a
        // picture 80 high and a cake 380 high, top is -40 and the bottom edge 340. Without a
        // picture the bottom edge is at the mouse.
        const int top = y + pictureHeight / 2 - held->GetHeight();
        shelfCake.StartPulse(kLayerPulseScale, kLayerPulseMs, 1);
        HoldItem(std::move(held), left, top, x, y);
        return true;
    }
    return false;
}

bool CreateZozuBase::PickTube(int x, int y)
{
    for (size_t i = 0; i < mTubeShelf.size(); ++i) {
        if (!mTubeShelf[i]->OnMouseDown(x, y, 1))
            continue;
        // The first tube hit decides the answer: if it cannot be copied, the tubes after it are
        // not tried.
        return HoldShelfCopy(mTubeShelf[i].get(), SELECT_TUBE, static_cast<int>(i), x, y,
                             kTubeRotation);
    }
    return false;
}

} // namespace Kite
