#include "game/customers/HeroineServices.h"

#include "game/app/ScreenManager.h"
#include "game/customers/CustomerScene.h"
#include "game/customers/HeroineManager.h"

#include <atomic>

namespace Kite {

namespace {

// The shop floor's: an arrival tells the heroine manager, which performs the request she
// walked for; the shoes are the current scene's.
class ShopFloorHeroineServices : public HeroineServices
{
public:
    void ReportArrival() override
    {
        if (gHeroineManager != nullptr)
            gHeroineManager->arrived = true;
    }
    int GetShoeLevel() override
    {
        CustomerScene* scene = CurrentCustomerScene();
        return scene != nullptr ? scene->GetShoeLevel() : 0;
    }
};

std::atomic<HeroineServices*> gInstalled{nullptr};

} // namespace

HeroineServices& GetHeroineServices()
{
    static ShopFloorHeroineServices shopFloor;
    HeroineServices* installed = gInstalled.load();
    return installed ? *installed : static_cast<HeroineServices&>(shopFloor);
}

void SetHeroineServices(HeroineServices* services)
{
    gInstalled.store(services);
}

} // namespace Kite
