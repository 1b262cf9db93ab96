// The steps of a day's set-up: the resources of the day, the machines placed on their work
// spots, the other spots handed to their managers, the floor's objects made ready and the day's
// arrivals scheduled. All of it runs on the screen manager's worker, before the screen is shown.
#include "game/shopfloor/GameScreen.h"

#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Kite {

namespace {

const char* const kPowerUpImagesFile = "Resources/PowerUps/Images.xml";
const char* const kPowerUpConfigFile = "Resources/PowerUps/Config.xml";

// Pairs a level screen's name with the picture list of its special upgrade. The names are compared
// exactly, so a level screen missing from the table simply has no list to load.
struct SpecialUpgradeList
{
    const char* levelScreenName;
    const char* imageList;
};
const std::array<SpecialUpgradeList, 3> kSpecialUpgradeLists{{
    {"JP", "Resources/Equipment/SpecialUpgrades/JP.xml"},
    {"RF", "Resources/Equipment/SpecialUpgrades/RF.xml"},
    {"FU", "Resources/Equipment/SpecialUpgrades/FU.xml"},
}};

// Null when there is no heroine manager or it holds no heroine, so callers test the result before
// using it.
PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

// The sounds a machine of the kind may have left running, paused before the day.
void PauseSoundsOf(int kind)
{
    // Holds pointers to string literals, which live for the whole program. A kind without sounds
    // leaves the vector empty and the loop at the end sends nothing.
    std::vector<const char*> sounds;
    switch (kind) {
    case kEquipmentOven:
        sounds = {"PAUSE,SOUND_OVEN_OPEN", "PAUSE,SOUND_OVEN_READY", "PAUSE,SOUND_OVEN_RUNNING",
                  "PAUSE,SOUND_OVEN_FIRE"};
        break;
    case kEquipmentFroster:
    case kEquipmentDecorator:
        sounds = {"PAUSE,SOUND_FROSTER"};
        break;
    case kEquipmentDrinkMachine:
        sounds = {"PAUSE,SOUND_DRINKMACHINE"};
        break;
    case kEquipmentTV:
        sounds = {"PAUSE,SOUND_TV1", "PAUSE,SOUND_TV2", "PAUSE,SOUND_TV3", "PAUSE,SOUND_TV4"};
        break;
    case kEquipmentTrash:
        sounds = {"PAUSE,SOUND_TRASH"};
        break;
    case kEquipmentPhone:
        sounds = {"PAUSE,ZVYAK_ZVYAK", "PAUSE,SOUND_PHONEORDER"};
        break;
    default:
        break;
    }
    for (const char* command : sounds)
        SoundCommand(command);
}

} // namespace

// Expects mNamedObjects to be filled already: the overlay pictures and the goal logos are looked
// up there by id, and a missing id is passed over without an error.
void GameScreen::LoadDayResources(const std::string& levelScreenName)
{
    // The head-up strip and the closed sign lie over everything.
    for (const char* id : {"ID_IMAGE_HUD", "ID_IMAGE_CLOSED"}) {
        const auto named = mNamedObjects.find(id);
        if (named != mNamedObjects.end())
            mDrawList.Add(named->second.get(), Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    }

    CustomerManager* customers = CustomerManager::Instance();
    EquipmentManager* equipment = EquipmentManager::Instance();
    customers->LoadBubbleResources();
    // Emptied once, ahead of both loads; clearing between them would drop whatever the first one
    // had put there.
    equipment->templates.clear();
    equipment->LoadTemplates();
    equipment->LoadSpecialEquipmentTemplates();

    // A new object for each load, so a holder of the previous template's shared pointer does not
    // see it change.
    mHintTemplate = std::make_shared<DU3DialogTemplate>();
    mHintTemplate->Load(kHintTemplateFile);

    // The power-up configuration gives the bonus again.
    if (PersonTamsel* heroine = Heroine()) {
        // Has to happen before LoadPowerUps below, or the reset would wipe out the bonus that the
        // configuration has just given.
        heroine->SetLightningFeet(false);
        heroine->SetLightningBonus(0);
    }
    // The order of the tests matters: the configuration is read only after its pictures have
    // loaded, and the three effects are reset only when both succeed. A tutorial day loads
    // neither.
    if (!mTutorial && LoadBackground(kPowerUpImagesFile) && LoadPowerUps(kPowerUpConfigFile)) {
        mSugarRush.Reset();
        mBreakTime.Reset();
        mLightningFeet.Reset();
    }

    // Cleared outside the condition above, so a tutorial day or a failed load also starts with
    // these three flags down.
    equipment->sugarRush = false;
    customers->mPatienceFrozen = false;
    customers->mMenusAtArrival = false;

    // Gives the effect the first frame of a named single-image object. When the id is missing or
    // names another kind of object, picture is null and no image is set, but the effect is still
    // reset.
    const auto setUpLogo = [this](FlyZoomFadeEffect& logo, const char* id) {
        const auto named = mNamedObjects.find(id);
        auto* picture =
            named != mNamedObjects.end()
                ? dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(named->second.get())
                : nullptr;
        if (picture != nullptr)
            logo.SetImage(picture->GetFrameImage(0, 0), -1, -1);
        logo.Reset();
    };
    setUpLogo(mGoalLogo, "ID_IMAGE_LOGO_GOAL");
    setUpLogo(mSuperGoalLogo, "ID_IMAGE_LOGO_SUPER_GOAL");
    mGoalShown = false;
    mSuperGoalShown = false;

    LoadSpecialUpgradeImageList(levelScreenName);
    LoadEquipmentImages();
    CreateClock();

    // Without a current level, or with a level that names no money pictures, nothing more is
    // loaded.
    const Level* level = LevelManager::Instance()->mCurrentLevel;
    if (level != nullptr && !level->moneyResource.empty())
        ImageManager::Instance()->LoadImageList(level->moneyResource.c_str(), false);
}

// Stops at the first match: "RF" loads RF.xml and leaves the other two lists alone. An unknown
// name loads nothing and is not treated as an error.
void GameScreen::LoadSpecialUpgradeImageList(const std::string& levelScreenName)
{
    for (const SpecialUpgradeList& list : kSpecialUpgradeLists) {
        if (levelScreenName == list.levelScreenName) {
            ImageManager::Instance()->LoadImageList(list.imageList, false);
            return;
        }
    }
}

// False means that there were no placements or no work spots at all. Placements skipped inside the
// loop do not change the result, so true does not promise that any machine was built.
bool GameScreen::PlaceEquipment()
{
    EquipmentManager* equipment = EquipmentManager::Instance();
    // Done before the early return, so the allowed treats are cleared even on a day that places no
    // machine.
    equipment->ClearAllowedTreats();
    if (mEquipmentPlacements.empty() || mWorkSpots.empty())
        return false;
    const int spotCount = static_cast<int>(mWorkSpots.size());
    for (const EquipmentPlacement& placement : mEquipmentPlacements) {
        // bindPoint is an index into mWorkSpots: with 5 spots, 0 to 4 pass, while -1 and 5 are
        // skipped. The lookup further down relies on this check.
        if (placement.bindPoint < 0 || placement.bindPoint >= spotCount)
            continue;
        const int kind = Equipment::TypeFromName(placement.type);
        std::unique_ptr<Equipment> built = equipment->CreateEquipment(
            kind, placement.descriptor, placement.upgradeStep, placement.bindPoint);
        // A placement that yields no machine leaves its spot empty, and the loop goes on with the
        // next one.
        if (!built)
            continue;
        Equipment* machine = built.release(); // the equipment manager's list owns it now
        PauseSoundsOf(kind);
        // A second pointer for the screen's own use, beside the owning list. With several
        // microwaves the last one placed is kept.
        if (kind == kEquipmentMicrowave)
            mMicrowave = machine;
        const WorkSpot& spot = mWorkSpots[placement.bindPoint];
        // Centres the machine on its spot: a spot at x 300 and a machine 120 wide give 300 - 60 =
        // 240. The size comes from the built machine, so this cannot move ahead of its creation.
        machine->SetX(spot.x - machine->GetWidth() / 2);
        machine->SetY(spot.y - machine->GetHeight() / 2);
        equipment->machines.push_back(machine);
        // A spot of layer -1 puts its machine into the automatic band.
        mDrawList.Add(machine, static_cast<uint16_t>(spot.layer));
    }
    // These sounds belong to no single kind of machine, so they are paused once, after the loop.
    for (const char* command : {"PAUSE,SOUND_EQUIPMENT_BUTTON", "PAUSE,SOUND_ZOZU_PICKUP",
                                "PAUSE,SOUND_ZOZU_PLACE", "PAUSE,SOUND_CUSTOMER_MENU"})
        SoundCommand(command);
    return true;
}

// A spot may allow several kinds and is then handed out once for each, so the same index can turn
// up in more than one list.
void GameScreen::DistributeWorkSpots()
{
    CustomerManager* customers = CustomerManager::Instance();
    EquipmentManager* equipment = EquipmentManager::Instance();
    // Has to come before the loop, which only appends to the customer manager's lists.
    customers->ResetOrderLists();
    for (size_t index = 0; index < mWorkSpots.size(); ++index) {
        const WorkSpot& spot = mWorkSpots[index];
        // Carries the spot's index in mWorkSpots along, so that an entry in a manager's list can
        // be traced back to its spot.
        const CustomerManager::SpotPoint point{spot.x, spot.y, static_cast<int>(index), spot.layer};
        for (const int kind : spot.allowedKinds) {
            switch (kind) {
            // There is one order phone position, not a list: if several spots allow the phone, the
            // last one wins. The box phone works the same way but takes no layer or flip.
            case SPOT_ORDER_PHONE:
                equipment->orderPhoneX = spot.x;
                equipment->orderPhoneY = spot.y;
                equipment->phoneLayer = spot.layer;
                equipment->phoneFlipped = spot.flip;
                break;
            case SPOT_BOX_PHONE:
                equipment->boxPhoneX = spot.x;
                equipment->boxPhoneY = spot.y;
                break;
            case SPOT_CUSTOMER:
                customers->mCustomerSpots.push_back(point);
                customers->AddCustomerSpotNodes(spot.GetNearest());
                break;
            case SPOT_DOUBLE_CUSTOMER:
                customers->mDoubleCustomerSpots.push_back(point);
                customers->AddCustomerSpotNodes(spot.GetNearest());
                break;
            case SPOT_MONEY:
                customers->mMoneySpots.push_back(point);
                break;
            case SPOT_ORDER:
                // Three lists grow in step here: a flip and a bubble point are added with each
                // order spot, so equal positions belong together. Adding to one alone would shift
                // the pairs.
                customers->mOrderSpots.push_back(point);
                customers->mOrderFlips.push_back(spot.flip);
                customers->mBubblePoints.push_back(Point(spot.x1, spot.y1));
                break;
            case SPOT_CAKEBOX:
                customers->mBoxSpots.push_back(point);
                break;
            // Other kinds are passed over. Machines do not go by the allowed kinds: PlaceEquipment
            // finds their spot by bindPoint.
            default:
                break;
            }
        }
    }
}

void GameScreen::PrepareFloorObjects()
{
    for (Dulcetta3HelperLib::ImageObjectCompound* animation : mBackgroundAnimations) {
        // A negative forced layer becomes 0 before the unsigned cast; unchanged, -1 would turn
        // into 65535.
        const int layer = animation->mForceLayer < 0 ? 0 : animation->mForceLayer;
        mDrawList.Add(animation, static_cast<uint16_t>(layer));
    }
    // The clock slides in and starts on the first running update; the cuckoo comes later.
    if (mClock) {
        mClock->SlideOut();
        if (mCuckoo)
            mDrawList.Remove(mCuckoo.get());
    }
    if (PersonTamsel* heroine = Heroine()) {
        heroine->StartIdleWait();
        // The screen is not current yet, so her own look at the current screen's shoes would
        // find none: this screen's shoes decide.
        if (mShoesIndex == 2)
            heroine->SwitchShoeBlinkOn();
    }
}

// Touches no field of the screen: the whole step works through the level, equipment and player
// managers.
void GameScreen::ScheduleDay()
{
    LevelManager::Instance()->CreateSubLevelCustomers();
    EquipmentManager* equipment = EquipmentManager::Instance();
    equipment->ResetClickable();
    equipment->RefillFridge();
    PlayerManager* players = PlayerManager::Instance();
    players->RestoreSceneCakes(players->GetCurrentPlayer());
}

} // namespace Kite
