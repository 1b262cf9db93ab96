#include "game/customers/CustomerScene.h"

#include "game/app/ScreenManager.h"

#include <atomic>

namespace Kite {

namespace {

std::atomic<CustomerScene* (*)(Screen*)> gCast{nullptr};

} // namespace

CustomerScene* AsCustomerScene(Screen* screen)
{
    CustomerScene* (*cast)(Screen*) = gCast.load();
    return cast != nullptr && screen != nullptr ? cast(screen) : nullptr;
}

CustomerScene* CurrentCustomerScene()
{
    return AsCustomerScene(ScreenManager::Instance()->GetCurrentScreen());
}

void SetCustomerSceneCast(CustomerScene* (*cast)(Screen* screen))
{
    gCast.store(cast);
}

} // namespace Kite
