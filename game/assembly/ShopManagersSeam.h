#pragma once

#include "game/app/ShopManagers.h"

namespace Kite {

// The hub's view of the shop answered by the customer, heroine and equipment managers.
class ShopManagersSeam : public ShopManagers
{
public:
    void LoadShopData() override;
    bool LoadEquipmentTemplates() override;
    void ResetHeroineActions() override;
    void ReleaseHeroine() override;
    void UnpublishHeroine() override;
    void ReleaseShop() override;
};

} // namespace Kite
