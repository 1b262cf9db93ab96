#pragma once

#include "game/app/ManagerSingleton.h"

#include <memory>
#include <vector>

namespace Kite {

class Equipment;
class Scene;
struct TMMessage;

class EquipmentManager;
extern EquipmentManager* gEquipmentManager;

// The shop's equipment: templates, the treat catalogues, the machines of the level and the
// treats the level's machines can make.
class EquipmentManager : public ManagerSingleton<EquipmentManager, &gEquipmentManager>
{
public:
    // Reads the shop's cake rules, then its five treat catalogues, the cakes before the
    // frostings; true only when all five catalogues were read.
    bool LoadTreatCatalogues();
    bool LoadTemplates();
    void ClearStoredFridgeCakes();

    // --- The day's machines ---
    // The first machine of the kind, in building order; null when the shop has none.
    Equipment* GetEquipmentByType(int kind);
    // No machine takes clicks until the day starts.
    void ResetClickable();
    // Deletes every machine and empties the list: through the current screen's draw list
    // when there is a current screen and it holds the machine, directly otherwise.
    void DeleteAllEquipment();
    // The same through the scene's draw list.
    void RemoveFromScene(Scene* scene);

    // The machines of the current day in the order they were built; not owned.
    std::vector<Equipment*> machines;
    // Set by the game screen while a sugar rush runs: the machines' bars then show nothing.
    bool sugarRush = false;

    // --- Requests ---
    // The posting entry of the machines: hands the message to the router.
    void SendMessage(const std::shared_ptr<TMMessage>& message);

    // --- The treats of the level ---
    // What the orders may ask for: the cakes, frostings, decorations and drinks the level's
    // machines make.
    const std::vector<int>& GetAllowedCakes() const { return mAllowedCakes; }
    const std::vector<int>& GetAllowedFrostings() const { return mAllowedFrostings; }
    const std::vector<int>& GetAllowedDecorations() const { return mAllowedDecorations; }
    const std::vector<int>& GetAllowedDrinks() const { return mAllowedDrinks; }
    // Empties all four lists.
    void ClearAllowedTreats();
    // The sub-level's lists: merged in, sorted ascending, each id once.
    void AddAllowedCakes(const std::vector<int>& ids);
    void AddAllowedFrostings(const std::vector<int>& ids);
    // An oven's cake: appended unless negative or listed already.
    void AddAllowedZozu(int id);
    // A machine's treat: appended unless listed already (-1, the defrosting button's, too).
    void AddAllowedFrosting(int id);
    void AddAllowedDecoration(int id);
    void AddAllowedDrink(int id);

private:
    std::vector<int> mAllowedCakes{0, 1, 2, 3};
    std::vector<int> mAllowedFrostings{0, 1, 2, 3};
    std::vector<int> mAllowedDecorations;
    std::vector<int> mAllowedDrinks;
};

} // namespace Kite
