#pragma once

namespace Kite {

// What the heroine tells and asks of the shop floor around her: that a walk of hers has ended
// (the heroine manager then performs the request she walked for) and the shoe level of the
// screen she is shown on.
class HeroineServices
{
public:
    virtual ~HeroineServices() = default;

    virtual void ReportArrival() = 0;
    // The current screen's shoe level, 0 to 4; 0 when there is no current screen.
    virtual int GetShoeLevel() = 0;
};

// The services every heroine uses: the ones installed (tests install their own), else the
// program's, which set the heroine manager's `arrived` and answer the current scene's shoes
// index (0 when the current screen is no scene).
HeroineServices& GetHeroineServices();
// Installs `services` (not owned); nullptr restores the default.
void SetHeroineServices(HeroineServices* services);

} // namespace Kite
