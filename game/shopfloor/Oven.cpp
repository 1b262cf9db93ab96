/*
 * Bakes one cake layer at a time into the first place. StartWork begins a bake, AdvanceWork checks
 * for a burn and then for the end, and FinishBake builds the layer and opens the door. Burn
 * destroys a leftover cake and books its price as a loss on the current game screen. RequestWork
 * only posts a request; the bake itself begins in StartWork.
 */
#include "game/shopfloor/Oven.h"

#include "framework/util/StringUtils.h"
#include "game/app/SoundCommand.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/CurrentGameScreen.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/TreatPlace.h"

#include <algorithm>
#include <memory>

namespace Kite {

namespace {

constexpr float kBakedScale = 0.85f;
const Rect kDesign(0, 0, 800, 600);

} // namespace

Oven::Oven(int upgradeStep, int bindPoint) : Equipment(kEquipmentOven, upgradeStep, bindPoint) {}

bool Oven::StartWork(int value)
{
    Equipment::StartWork(value);
    if (places.empty()) {
        ResetButtonStates();
        return false;
    }
    if (working || value < 0)
        return false;
    workValue = value;
    // A cake still inside keeps the door open: it is shown until it burns.
    if (!places.front()->item && door)
        door->Close();
    working = true;
    SoundCommand("PLAY,SOUND_OVEN_RUNNING,ITER");
    SoundCommand("PLAY,SOUND_OVEN_OPEN,ITER");
    return true;
}

void Oven::RequestWork(int value)
{
    PostRequest(kMessageActionStartWork, value);
}

void Oven::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    if (places.empty())
        return;
    // The burn comes before the finish, so a leftover cake that is due to burn is gone before the
    // new layer is placed. A sugar rush can finish the bake before that moment, and then the old
    // cake is still there.
    CheckBurn();
    if (elapsed >= workTime || EquipmentManager::Instance()->sugarRush)
        FinishBake();
}

void Oven::CheckBurn()
{
    if (!places.front()->item || !door || !fire)
        return;
    // With a work time of 10, a fire of 2 and a door of 1, the cake burns once elapsed reaches 7.
    // The fire then ends at 9, leaving 1 for the door to close.
    if (elapsed >= workTime - fire->GetDuration() - door->GetDuration())
        Burn();
}

void Oven::Burn()
{
    SoundCommand("PLAY,SOUND_OVEN_FIRE,ITER");
    // Read before DeleteTreat, since the price is still needed for the flying text and the loss.
    const int price = places.front()->item->GetPrice();
    places.front()->DeleteTreat();
    GameScreen* screen = CurrentGameScreen();
    if (screen) {
        const Point at = TruncatedXY();
        // An oven outside the screen's list shows its loss on the bottom band.
        const int layer = std::max(0, static_cast<int>(screen->mDrawList.GetLayer(this)));
        screen->SpawnFlyingMoney(static_cast<float>(at.mX + GetWidth() / 2),
                                 static_cast<float>(at.mY + GetHeight() / 2),
                                 FormatString("-$%d", price), layer, true);
    }
    fire->Start();
    if (screen)
        screen->mLevelHud.SubtractMoney(static_cast<uint16_t>(price));
}

void Oven::FinishBake()
{
    elapsed = 0;
    working = false;
    // The first place exists here, because AdvanceWork returns early when there are none.
    TreatPlace& place = *places.front();
    int x = 0;
    int y = 0;
    place.GetPosition(x, y);
    auto cake = std::make_unique<Zozu>(workValue, x, y);
    cake->SetScale(kBakedScale);
    cake->Update(kDesign);
    place.Position(*cake);
    // Onto a cake still inside the layer is stacked and the new object deleted by the place.
    if (place.PutSilently(cake.get()))
        cake.release();
    if (door)
        door->Open();
    SoundCommand("STOP,SOUND_OVEN_RUNNING");
    SoundCommand("PLAY,SOUND_OVEN_READY,ITER");
}

Treat* Oven::GetTreat(int place)
{
    if (working && door)
        door->Close();
    return Equipment::GetTreat(place);
}

bool Oven::PutTreat(Treat* item, int place)
{
    // Nothing can be put in during a bake, though GetTreat still lets a cake be taken out.
    if (working)
        return false;
    return Equipment::PutTreat(item, place);
}

void Oven::OnFireFinished()
{
    // StartWork left the door open for the leftover cake, so it closes here for the rest of the
    // bake.
    if (door && working)
        door->Close();
}

} // namespace Kite
