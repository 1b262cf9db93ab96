/*
 * Spreads the mood of an arriving customer over the floor: its own interaction and its partner's
 * are added up, and the sum changes the hearts of the other customers. A sound goes with a sum
 * other than zero, provided someone besides the newcomer is staying to hear it.
 */
#include "game/customers/CustomerManager.h"

#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"

#include <algorithm>

namespace Kite {

void CustomerManager::BroadcastMood(Customer* entering)
{
    if (entering == nullptr)
        return;
    Customer* partner = entering->GetPartner();
    // An interaction of 2 with a partner's -3 gives -1, so the sad sound is chosen and the others
    // get -1 in ChangeHearts.
    const int mood =
        entering->GetInteraction() + (partner != nullptr ? partner->GetInteraction() : 0);
    const auto isOther = [entering](Customer* customer) { return customer != entering; };
    const bool heard = std::any_of(mFloor.begin(), mFloor.end(), [&](Customer* customer) {
        return isOther(customer) && !customer->IsWalkingOut();
    });
    if (heard && mood > 0)
        SoundCommand("PLAY,SOUND_MAKEHAPPY");
    else if (heard && mood < 0)
        SoundCommand("PLAY,SOUND_MAKESAD");
    for (Customer* customer : mFloor) {
        if (isOther(customer))
            customer->ChangeHearts(mood);
    }
}

} // namespace Kite
