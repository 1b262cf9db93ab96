// The wedding-cake creator's trophy shelves: the trophies the player has won, three to a row on
// shelves that scroll with a bar and the mouse wheel once there are more than three rows; the
// trophy under the mouse is outlined, and a trophy taken from them goes on the cake once.
#include "game/minigames/WeddingZozu.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ImageUtils.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <cmath>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectSingle;

constexpr const char* kShelfId = "ID_IMAGE_SHELF";
constexpr const char* kThumbId = "ID_IMAGE_SLIDER1";
constexpr const char* kUpArrowId = "ID_IMAGE_SLIDER2";
constexpr const char* kDownArrowId = "ID_IMAGE_SLIDER2F";
constexpr int kWheelStep = 10;

// Gives null for an unknown id and also for an object that is not an ImageObjectSingle.
Image* FirstPicture(const std::map<std::string, std::unique_ptr<ImageObject>>& objects,
                    const char* id)
{
    const auto found = objects.find(id);
    auto* single =
        found != objects.end() ? dynamic_cast<ImageObjectSingle*>(found->second.get()) : nullptr;
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

} // namespace

int WeddingZozu::TrophyRows() const
{
    const int trophies = static_cast<int>(mTrophyShelf.size());
    // Rounds up to full rows: 10 trophies give 12 / 3 = 4 rows, while 4 trophies give 2, raised to
    // the 3 in view.
    const int rows = (trophies + kTrophiesPerRow - 1) / kTrophiesPerRow;
    return rows > kRowsInView ? rows : kRowsInView;
}

// Needs mTrophyShelf filled beforehand, as the row count comes from it. Without a shelf picture
// the trophies are still laid out, and the bar is still made when the rows call for it.
void WeddingZozu::BuildTrophyShelves()
{
    mShelfPictures.clear();
    TakeScrollBarAway();
    const int rows = TrophyRows();
    if (Image* shelf = FirstPicture(mNamedObjects, kShelfId)) {
        for (int row = 0; row < rows; ++row) {
            auto picture = std::make_unique<ImageObjectSingle>();
            picture->AddImage(shelf);
            mShelfPictures.push_back(std::move(picture));
        }
    }
    LayOutTrophyShelves(0);
    if (rows > kRowsInView)
        MakeTrophyScrollBar(rows);
}

void WeddingZozu::MakeTrophyScrollBar(int rows)
{
    Image* up = FirstPicture(mNamedObjects, kUpArrowId);
    Image* thumb = FirstPicture(mNamedObjects, kThumbId);
    std::unique_ptr<DDImage> flipped = MakeFlippedImage(up);
    // The plain pointer is taken now because release() below empties the owner, and the bar needs
    // the picture afterwards.
    Image* down = flipped.get();
    // The image manager keeps the flipped arrow from here on and deletes it.
    if (flipped != nullptr)
        ImageManager::Instance()->AddImage(flipped.release(), kDownArrowId);
    mTrophyScrollBar = std::make_unique<ScrollbarWidgetDU3>(kScrollBarId, this, up, down, thumb);
    mTrophyScrollBar->ResizeScrollbar(267, 15, 10, 385);
    mTrophyScrollBar->SetHorizontal(false);
    // Four rows allow a scroll of 131 + 44 = 175 pixels, five rows 306. The page size is a
    // whole-number division, 131 / 3 = 43.
    mTrophyScrollBar->SetMaxValue((rows - kRowsInView) * kRowHeight + 44);
    mTrophyScrollBar->SetPageSize(kRowHeight / 3);
    mTrophyScrollBar->mShowHandCursorOnHover = true;
    mTrophyScrollBar->SetValue(0);
}

void WeddingZozu::TakeScrollBarAway()
{
    if (mTrophyScrollBar == nullptr)
        return;
    // The widget list has to forget the bar before it is deleted.
    RemoveWidget(mTrophyScrollBar.get());
    mTrophyScrollBar.reset();
}

void WeddingZozu::LayOutTrophyShelves(int scroll)
{
    // Trophies are centred on x 48, 133 and 218 and stand on a common base line per row, whatever
    // their size. Trophy 4, 60 wide and 80 high, with a scroll of 20 is in column 1, row 1: x =
    // 133 - 30 = 103 and y = 109 + 131 - 80 - 20 = 140.
    for (size_t k = 0; k < mTrophyShelf.size(); ++k) {
        ImageObject* trophy = mTrophyShelf[k];
        const int column = static_cast<int>(k) % kTrophiesPerRow;
        const int row = static_cast<int>(k) / kTrophiesPerRow;
        const int x = 48 + 85 * column - trophy->GetWidth() / 2;
        const int y = 109 + kRowHeight * row - trophy->GetHeight() - scroll;
        trophy->SetPosition(x, y, true);
    }
    // The same scroll is taken off the shelves, so they move together with their trophies.
    for (size_t row = 0; row < mShelfPictures.size(); ++row)
        mShelfPictures[row]->SetPosition(6, kRowHeight * static_cast<int>(row) - 11 - scroll, true);
}

void WeddingZozu::MouseWheel(int delta)
{
    if (mTrophyScrollBar == nullptr || mHeldItem != nullptr ||
        !mTrophyArea.Contains(mLastMouseX, mLastMouseY))
        return;
    // A positive delta lowers the value and brings the upper rows back: from 30, one notch leads
    // to 20.
    mTrophyScrollBar->SetValue(mTrophyScrollBar->mValue - kWheelStep * delta);
    // The next updates place the shelves at the new value.
    mTrophyScrollBar->mInUse = true;
}

void WeddingZozu::HighlightTrophies(int x, int y)
{
    const bool inArea = mTrophyArea.Contains(x, y);
    // Each trophy's mode is written anew on every move, so an outline disappears as soon as the
    // mouse leaves the trophy or the area.
    for (ImageObject* trophy : mTrophyShelf) {
        const bool over = inArea && trophy->HitTestPixel(x, y, kHighlightAlpha, -1);
        trophy->mHighlightMode =
            over ? ImageObject::HIGHLIGHT_OUTLINE : ImageObject::HIGHLIGHT_NONE;
    }
}

void WeddingZozu::DrawTrophyShelves(Graphics* g)
{
    if (mTrophyScrollBar != nullptr) {
        // The bar draws in its own coordinates.
        g->PushState();
        g->Translate(static_cast<float>(mTrophyScrollBar->mX),
                     static_cast<float>(mTrophyScrollBar->mY));
        mTrophyScrollBar->DrawThumbBar(g);
        g->PopState();
    }
    g->PushState();
    // Cuts off rows scrolled partly out of the area. PopState below lifts the clipping again, so
    // later drawing is not confined to the shelves.
    g->SetClipRect(mTrophyArea.mX, mTrophyArea.mY, mTrophyArea.mWidth, mTrophyArea.mHeight);
    for (auto& shelf : mShelfPictures)
        shelf->Draw(g);
    for (ImageObject* trophy : mTrophyShelf)
        trophy->Draw(g);
    g->PopState();
}

// --- Taking and putting down ---

bool WeddingZozu::PickTrophy(int x, int y)
{
    // A held trophy blocks taking another one; an item of a different kind does not stop the pick
    // at this test.
    if ((mHeldItem != nullptr && mSelection[SELECT_TROPHY] != -1) || mPlayerZozu == nullptr ||
        !mTrophyArea.Contains(x, y))
        return false;
    for (size_t i = 0; i < mTrophyShelf.size(); ++i) {
        if (mTrophyShelf[i]->OnMouseDown(x, y, 1))
            return HoldShelfCopy(mTrophyShelf[i], SELECT_TROPHY, static_cast<int>(i), x, y);
    }
    return false;
}

bool WeddingZozu::DropTrophy(int x, int y)
{
    // A click outside the cake area leaves the trophy in hand, even over its own shelves; the
    // right button discards it.
    if (!mZozuArea.Contains(x, y))
        return false;
    const int index = mSelection[SELECT_TROPHY];
    if (index < 0 || static_cast<size_t>(index) >= mTrophyShelf.size())
        return false;
    int dx = 0;
    int dy = 0;
    if (!LayHeldPicture(dx, dy))
        return false;
    // The description stores the trophy's number from mTrophyNumbers and falls back to its place
    // on the shelf when none is listed.
    const auto number = mTrophyNumbers.find(mTrophyShelf[index]);
    mDescription.Add(kTypeTrophy, number != mTrophyNumbers.end() ? number->second : index, dx, dy,
                     1.0f);
    // Every pick clears mPickLaid and lays one trophy, so each trophy becomes an undo step of its
    // own with a count of 1. Unlike a decoration it then leaves the hand.
    CountPart();
    ClearHeldItem();
    return true;
}

} // namespace Kite
