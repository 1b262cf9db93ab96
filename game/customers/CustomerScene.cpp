/*
 * Finds the shop scene behind a given or the current screen by a checked cast, not a stored kind.
 */
#include "game/customers/CustomerScene.h"

#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"

namespace Kite {

CustomerScene* AsCustomerScene(ManagedScreen* screen)
{
    return dynamic_cast<CustomerScene*>(screen);
}

CustomerScene* CurrentCustomerScene()
{
    return AsCustomerScene(ScreenManager::Instance()->GetCurrentScreen());
}

} // namespace Kite
