#pragma once

#include "game/app/ManagerSingleton.h"
#include "game/customers/EquipmentServices.h"
#include "game/shopfloor/Equipment.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Dulcetta3HelperLib {
class LayeredDrawList;
} // namespace Dulcetta3HelperLib

namespace Kite {

class Fridge;
class Scene;
class Zozu;
struct CustomerTemplate;
struct EqTemplate;
struct EquipmentPlacement;
struct TMMessage;

class EquipmentManager;
extern EquipmentManager* gEquipmentManager;

// The shop's equipment: templates, the treat catalogues, the machines of the level and the
// treats the level's machines can make. It answers the customers' equipment services while it
// lives.
class EquipmentManager : public ManagerSingleton<EquipmentManager, &gEquipmentManager>,
                         public EquipmentServices
{
public:
    EquipmentManager();
    // Deletes the kept fridge cakes; the machines still listed belong to their screen.
    ~EquipmentManager() override;

    // Reads the shop's cake rules, then its five treat catalogues, the cakes before the
    // frostings; true only when all five catalogues were read.
    bool LoadTreatCatalogues();

    // --- Templates ---
    static constexpr const char* kWidgetImageList = "Resources/Equipment/EqWidgets.xml";
    static constexpr const char* kTemplatesFile = "Resources/Equipment/EquipmentTemplates.xml";
    // The main special file is this with ".xml"; the numbered ones add 1 to 100 before it.
    static constexpr const char* kSpecialTemplatesBase =
        "Resources/Equipment/SpecialEquipmentTemplates";
    static constexpr int kNumberedSpecialFiles = 100;

    // Empties the allowed-treat lists, loads the machines' widget pictures and appends the
    // templates of the templates file, whose special treats it also reads. False when that
    // file cannot be read or parsed. The list is never emptied here.
    bool LoadTemplates();
    // The templates and special treats of a parsed templates document.
    void ReadTemplates(const tinyxml2::XMLDocument& document);
    // One template element; null, and nothing kept, for an element that names no kind.
    std::shared_ptr<EqTemplate> ReadTemplate(const tinyxml2::XMLElement* element);
    // A "Special" element into the special treat table; false for any other element.
    bool ReadSpecialTreats(const tinyxml2::XMLElement* element);
    // The current level's special templates: the main special file, which first removes the
    // special templates already listed, then the numbered ones from 1 to 100. True only when
    // all 101 were read. Files that are absent are passed over without a word.
    bool LoadSpecialEquipmentTemplates();
    // One special templates file; false, and the list unchanged, when it cannot be read.
    bool LoadSpecialTemplateFile(const std::string& path, bool removeSpecials);
    // The templates of a parsed special document for the level: each marked special and
    // appended, and the pictures its steps name loaded by path under their own names.
    void ReadSpecialTemplates(const tinyxml2::XMLDocument& document, int levelId);
    // The level's cake for a special treat id; any other id is itself. Level ids of 2000 and
    // above (the expansion packs') count as level 0.
    int GetSpecialTreatId(int treatId, int levelId) const;

    // Every machine model, in reading order. The shop and the machine builder read it.
    std::vector<std::shared_ptr<EqTemplate>> templates;
    // Special treat id -> level id -> treat id. Only ever added to.
    std::map<int, std::map<int, int>> specialTreats;

    // --- Building machines ---
    // The first template of the placement's kind and id; when none matches, one shared empty
    // template (kind -1, id -1, no upgrades) that lasts until exit.
    std::shared_ptr<EqTemplate> FindTemplate(const EquipmentPlacement& placement);
    // The machine of the first template of that kind and id, built at the step; null when no
    // template matches. The caller lists it and adds it to its scene.
    std::unique_ptr<Equipment> CreateEquipment(int kind, int descriptor, int upgradeStep,
                                               int bindPoint);
    // A new machine of the template at the upgrade whose step value is `upgradeStep`, with
    // its buttons, bars, places, door, fire, decorations and pictures, standing at (0, 0) and
    // updated once. The buttons' treats join the allowed lists. Null when the template has no
    // such step or its kind builds no machine.
    std::unique_ptr<Equipment> BuildEquipment(const EqTemplate& eqTemplate, int upgradeStep,
                                              int bindPoint);

    // --- The day's machines ---
    // The first machine of the kind, in building order; null when the shop has none.
    Equipment* GetEquipmentByType(int kind) override;
    // The places of the first fridge or display case; 0 without either.
    int GetCapacity() override;
    // The drink the drink machine pours for the wanted one (itself, else the best lower one
    // a button pours, else -1); -1 without a drink machine.
    int GetDrinkMachineValue(int drink);
    // Hands a caller's cake to the phone, which rings: false without a phone and while it
    // rings already.
    bool GetPhoneValue(std::shared_ptr<Zozu> orderZozu) override;
    // The phone keeps a copy of the caller's type; nothing without a phone.
    void RingPhone(const CustomerTemplate& customerTemplate) override;
    // Every switch of the TV goes to the channel (TV::SetForcedChannel); nothing without a TV.
    void SetTVChannel(int channel) override;
    // No machine takes clicks until the day starts.
    void ResetClickable();
    // Deletes every machine and empties the list: through the current screen's draw list
    // when there is a current screen and it holds the machine, directly otherwise.
    void DeleteAllEquipment();
    // The same through the scene's draw list.
    void RemoveFromScene(Scene* scene);
    // Takes the machines the draw list holds out of the list and deletes them; the rest stay.
    // A day discarded before it was shown built machines that no later day may keep.
    void DeleteMachinesIn(Dulcetta3HelperLib::LayeredDrawList& list);

    // The machines of the current day in the order they were built; not owned.
    std::vector<Equipment*> machines;
    // Set by the game screen while a sugar rush runs: the machines' bars then show nothing.
    bool sugarRush = false;

    // --- The floor's mouse ---
    // Every machine, in building order.
    void MouseMove(int x, int y);
    // The machines in building order until one takes the press.
    void MouseDown(int x, int y, int button);
    // Every machine under the point.
    void MouseUp(int x, int y, int button);
    // On a cake of the machine, or on its picture's rectangle at its truncated position,
    // edges included.
    bool IsOverEquipment(Equipment* machine, int x, int y);

    // --- The tutorial's closing of the machines, on every machine ---
    void DisableAllButtons();
    void LockAllPlaces();
    void CloseAll();

    // --- The fridge's cakes, kept from one day to the next ---
    // Takes every cake out of the fridge's places and keeps it with its place, the cakes
    // kept before deleted; without a fridge the kept cakes stay.
    void StoreFridgeCakes();
    // Puts the kept cakes back into their fridge places and empties the list; a cake whose
    // place the fridge lacks is deleted. Nothing without a fridge.
    void RefillFridge();
    // Appends the kept cakes (still owned here) and their places; false without a fridge.
    bool GetStoredFridgeCakes(std::vector<Zozu*>& cakes, std::vector<int>& places);
    // Empties the fridge and puts a copy of each cake at its place; a copy whose place the
    // fridge lacks is deleted. Nothing when the lists differ in length or the shop has no
    // fridge. The caller keeps the given cakes.
    void RestoreFridgeCakes(const std::vector<Zozu*>& cakes, const std::vector<int>& places);
    // Deletes the kept cakes.
    void ClearStoredFridgeCakes();

    // --- Phone-order points ---
    // Set by the game screen from the layout's "orderPhone" and "boxPhone" spots: an answered
    // call's bubble stands at the order-phone point, in the phone layer (-1: the draw list's
    // automatic band), mirrored by the flip flag, with the box-phone point as its cake offset.
    int orderPhoneX = 0;
    int orderPhoneY = 0;
    int boxPhoneX = 0;
    int boxPhoneY = 0;
    int phoneLayer = -1;
    bool phoneFlipped = false;

    // --- Requests ---
    // The posting entry of the machines: hands the message to the router.
    void SendMessage(const std::shared_ptr<TMMessage>& message);

    // --- The treats of the level ---
    // What the orders may ask for: the cakes, frostings, decorations and drinks the level's
    // machines make.
    const std::vector<int>& GetAllowedCakes() const override { return mAllowedCakes; }
    const std::vector<int>& GetAllowedFrostings() const override { return mAllowedFrostings; }
    const std::vector<int>& GetAllowedDecorations() const override { return mAllowedDecorations; }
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
    struct KeptCake
    {
        std::unique_ptr<Zozu> cake;
        int place;
    };
    // The first fridge of the day's machines; null without one.
    Fridge* FirstFridge();

    // The cakes taken out of the fridge at the end of a day, in place order.
    std::vector<KeptCake> mKeptCakes;
    std::vector<int> mAllowedCakes{0, 1, 2, 3};
    std::vector<int> mAllowedFrostings{0, 1, 2, 3};
    std::vector<int> mAllowedDecorations;
    std::vector<int> mAllowedDrinks;
};

} // namespace Kite
