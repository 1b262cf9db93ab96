#pragma once

namespace Kite {

// The managers of the rooms above this one (the customers and the heroine, the machines, the
// tutorials) as the hub and the screen manager reach them. They are made where the game is
// assembled, which hands them to the hub; the hub runs their part of the loading and of the
// teardown at its fixed places. The default stands for a game without a shop and does
// nothing.
class ShopManagers
{
public:
    virtual ~ShopManagers() = default;

    // Before the loading thread: the customer types, their pictures and difficulty tables,
    // and the treat catalogues.
    virtual void LoadShopData() {}
    // The last loading step: the equipment templates; false when they cannot be read.
    virtual bool LoadEquipmentTemplates() { return true; }
    // At every screen switch: the heroine forgets what she was doing.
    virtual void ResetHeroineActions() {}

    // --- The teardown, in its order ---
    // First: the heroine lets go of what she holds, and her effects go.
    virtual void ReleaseHeroine() {}
    // With the text and level managers: the heroine's and the message router's pointers are
    // cleared.
    virtual void UnpublishHeroine() {}
    // After the screens: the fridge's kept cakes go, and the customer and equipment managers'
    // pointers are cleared.
    virtual void ReleaseShop() {}
};

} // namespace Kite
