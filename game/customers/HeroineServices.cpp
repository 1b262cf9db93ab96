#include "game/customers/HeroineServices.h"

#include <atomic>

namespace Kite {

namespace {

// Until the shop floor installs its own, nothing listens to her arrivals and she wears no
// shoes of a screen.
class NoHeroineServices : public HeroineServices
{
public:
    void ReportArrival() override {}
    int GetShoeLevel() override { return 0; }
};

std::atomic<HeroineServices*> gInstalled{nullptr};

} // namespace

HeroineServices& GetHeroineServices()
{
    static NoHeroineServices none;
    HeroineServices* installed = gInstalled.load();
    return installed ? *installed : static_cast<HeroineServices&>(none);
}

void SetHeroineServices(HeroineServices* services)
{
    gInstalled.store(services);
}

} // namespace Kite
