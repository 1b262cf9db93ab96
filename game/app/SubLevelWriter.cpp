// The level-design aid: the day being played, with the schedule the customer manager holds,
// written as a sub-level file into the level designer's own folder.
#include "game/app/LevelManager.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/CustomerSeam.h"
#include "game/app/EquipmentSeam.h"
#include "game/app/Level.h"
#include "game/app/SubLevel.h"
#include "game/toolkit/TextUtils.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"
#include "platform/log/Log.h"

#include <cstdlib>
#include <tinyxml2.h>

namespace Kite {

// Names the environment variable that both switches the saving on and gives the folder it writes
// below.
const char* const kLevelDesignDirVariable = "DULCETTA3_LEVEL_DESIGN_DIR";

bool IsLevelDesignMode()
{
    const char* folder = std::getenv(kLevelDesignDirVariable);
    // A variable set to nothing counts as unset.
    return folder != nullptr && *folder != '\0';
}

namespace {

// The element of one scheduled customer.
void WriteScheduledCustomer(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* root,
                            const ScheduledCustomerDescription& customer)
{
    tinyxml2::XMLElement* element = nullptr;
    // The phone flag is tested first, so it wins if both flags are set. Each branch writes the
    // attributes that HasRequiredAttributes asks for on its element; an arrival without them would
    // be skipped on reading.
    if (customer.isPhone) {
        element = document.NewElement("Phone");
        element->SetAttribute("time", customer.arrivalTime);
        element->SetAttribute("zozu", customer.cake);
        element->SetAttribute("difficulty", customer.difficulty);
    } else if (customer.isDouble) {
        element = document.NewElement("DoubleCustomer");
        element->SetAttribute("guid0", customer.name.c_str());
        element->SetAttribute("difficulty0", customer.difficulty);
        element->SetAttribute("guid1", customer.partnerName.c_str());
        // The schedule keeps one difficulty per arrival.
        element->SetAttribute("difficulty1", customer.difficulty);
        element->SetAttribute("time", customer.arrivalTime);
        element->SetAttribute("zozu0", customer.cake);
        element->SetAttribute("zozu1", customer.partnerZozu);
        // The reader takes the mere presence of the attribute as a request, so writing an id for a
        // customer without a drink would add one.
        if (customer.firstDrink.given)
            element->SetAttribute("drinkID0", customer.firstDrink.id);
        if (customer.partnerDrink.given)
            element->SetAttribute("drinkID1", customer.partnerDrink.id);
    } else {
        element = document.NewElement("Customer");
        element->SetAttribute("guid", customer.name.c_str());
        element->SetAttribute("difficulty", customer.difficulty);
        element->SetAttribute("time", customer.arrivalTime);
        element->SetAttribute("zozu", customer.cake);
        if (customer.firstDrink.given)
            element->SetAttribute("drinkID", customer.firstDrink.id);
    }
    root->InsertEndChild(element);
}

} // namespace

bool LevelManager::SaveSubLevelFile(int levelId, int number, int layer, int backeryGoal,
                                    int backerySuperGoal, int time, int maxCustomers, int maxLayers,
                                    bool exchangeCustomers, int mode)
{
    // The shipped days are never written: only a level designer's own folder is.
    if (!IsLevelDesignMode()) {
        Platform::DebugOutput(
            FormatString("The day is not saved: %s names no folder\n", kLevelDesignDirVariable));
        return false;
    }
    // Every mode other than career is looked up among the mini-game levels.
    const LevelList& levels = mode == kGameModeCareer ? mCareerLevels : mMiniGameLevels;
    const Level* level = FindLevel(levels, levelId);
    // The callers name the day by its number, which is its place in the layer only where
    // the level's days start at 0 without a gap: the stand-alone mini-games' days are 18 on.
    const SubLevel* day = level ? level->FindSubLevel(layer, number) : nullptr;
    // An unknown level and an unknown day both end here, before anything is written.
    if (day == nullptr)
        return false;
    // The path is appended to the designer's folder below, so one that climbs out would put the
    // file elsewhere.
    if (!StaysInDataRoot(day->path)) {
        Platform::DebugOutput("The day " + day->path + " leaves its folder and is not saved\n");
        return false;
    }

    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* root = document.NewElement("SubLevel");
    document.InsertEndChild(root);
    // The goals come from the arguments; the loaded day supplies only the path. All five must be
    // written, because ReadSubLevel treats a root lacking one as a day of texts only.
    root->SetAttribute("backeryGoal", backeryGoal);
    root->SetAttribute("backerySuperGoal", backerySuperGoal);
    root->SetAttribute("time", time);
    root->SetAttribute("maxCustomers", maxCustomers);
    root->SetAttribute("maxLayers", maxLayers);
    root->SetAttribute("exchangeCustomers", exchangeCustomers ? "true" : "false");
    if (mode == kGameModeMiniGame)
        WriteAddTreats(root, *mEquipment);
    ScheduledCustomerDescription customer;
    for (int index = 0; mCustomers->DescribeScheduledCustomer(index, customer); ++index) {
        WriteScheduledCustomer(document, root, customer);
        // Cleared so that nothing the next call leaves unset, such as a drink or the partner's
        // name, carries over from this customer.
        customer = ScheduledCustomerDescription();
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // Not null here: IsLevelDesignMode has already checked the same variable, and a std::string
    // cannot be built from null.
    const std::string folder = std::getenv(kLevelDesignDirVariable);
    const std::string target = Platform::ResolvePath(folder + "/" + day->path);
    // The day's path may hold subfolders that the designer's folder does not have yet.
    MakeDirectories(GetDirectoryPart(target));
    if (!Platform::WriteFileAtomically(target, printer.CStr())) {
        Platform::DebugOutput("The day could not be written to " + target + "\n");
        return false;
    }
    return true;
}

// Counterpart of ReadAddTreats: the element and attribute names must match the ones read there, or
// the lists are lost on reading. Both elements are written even when their lists are empty.
void WriteAddTreats(tinyxml2::XMLElement* element, EquipmentSeam& equipment)
{
    if (element == nullptr)
        return;
    // A tinyxml2 node belongs to the document that made it, so the new elements must come from the
    // one that holds the parent.
    tinyxml2::XMLDocument* document = element->GetDocument();
    tinyxml2::XMLElement* treats = document->NewElement("AddTreats");
    tinyxml2::XMLElement* cakes = document->NewElement("Cakes");
    // SetAttribute copies the string, so the temporary from JoinIntList may end with this
    // statement.
    cakes->SetAttribute("AllowCakes", JoinIntList(equipment.GetAllowedCakes()).c_str());
    treats->InsertEndChild(cakes);
    tinyxml2::XMLElement* frosts = document->NewElement("Frosts");
    frosts->SetAttribute("AllowFrosts", JoinIntList(equipment.GetAllowedFrostings()).c_str());
    treats->InsertEndChild(frosts);
    element->InsertEndChild(treats);
}

} // namespace Kite
