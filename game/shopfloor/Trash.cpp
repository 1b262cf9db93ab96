/*
 * Destroys the items put into the bin and animates its lid. OnMouseDown only posts a hand-over
 * request; the item arrives later through PutTreat, which deletes it and restarts the work cycle.
 * AdvanceWork then picks the lid picture from the elapsed time.
 */
#include "game/shopfloor/Trash.h"

#include "framework/util/StringUtils.h"
#include "game/app/SoundCommand.h"
#include "game/customers/HandCursor.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Treat.h"
#include "game/shopfloor/CurrentGameScreen.h"
#include "game/shopfloor/GameScreen.h"

namespace Kite {

namespace {

// The loss text flies over the floor's machines and people.
constexpr int kLossLayer = 9;

} // namespace

Trash::Trash(int upgradeStep, int bindPoint) : Equipment(kEquipmentTrash, upgradeStep, bindPoint) {}

bool Trash::OnMouseDown(int x, int y, int)
{
    if (!enabled)
        return false;
    ImageObjectSingle::OnMouseDown(x, y, 1);
    if (!HitTest(x, y))
        return false;
    PostRequest(kMessageActionHandOver, 0);
    SoundCommand("PLAY,SOUND_GALOCHKA,ITER");
    selected = true;
    return true;
}

bool Trash::OnMouseMove(int x, int y)
{
    if (!enabled)
        return false;
    const bool over = Equipment::OnMouseMove(x, y);
    if (HitTestPixel(x, y, 0, -1))
        ShowHandCursor();
    return over;
}

void Trash::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    // Also keeps a work time of 0 from reaching the division by half below.
    if (!working || frameCount <= 0 || workTime == 0)
        return;
    const float half = workTime * 0.5f;
    // The time runs up to the half and back down. With 4 pictures and a work time of 2, elapsed
    // 0.5 and 1.5 both give index 2, and elapsed 1 gives 4, one past the last picture.
    const float rising = elapsed <= half ? elapsed : workTime - elapsed;
    const int index = static_cast<int>(static_cast<float>(frameCount) * rising / half);
    // The fully open lid has no picture of its own, and after the cycle the index is negative:
    // the lid stays as it was.
    if (index >= 0 && index < GetAnimationCount())
        SetAnimation(index);
}

void Trash::AddImages(const std::vector<Image*>& images)
{
    Equipment::AddImages(images);
    frameCount = static_cast<int>(images.size());
    if (GetAnimationCount() > 0)
        SetAnimation(0);
}

Treat* Trash::GetTreat(int)
{
    return nullptr;
}

bool Trash::PutTreat(Treat* item, int)
{
    // On false the caller still owns the item; on true it has been deleted and must not be used
    // again.
    if (!enabled || !item)
        return false;
    const int price = item->GetPrice();
    if (price > 0)
        if (GameScreen* screen = CurrentGameScreen())
            screen->SpawnFlyingMoney(mX, mY, FormatString("-$%d", price), kLossLayer, true);
    SoundCommand("PLAY,SOUND_TRASH,ITER");
    delete item;
    elapsed = 0;
    working = true;
    return true;
}

void Trash::LockPlaces()
{
    // Stops clicks, hovering and new items, but AdvanceWork does not look at the flag, so a moving
    // lid finishes its cycle.
    enabled = false;
}

void Trash::UnlockPlaces()
{
    enabled = true;
}

} // namespace Kite
