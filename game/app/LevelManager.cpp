/*
 * Selects the current level and day from the lists of each mode, and turns the day's arrivals into
 * a customer schedule. SetGameMode picks the list, SetCurrentLevel finds the day and prepares
 * customers and equipment for it, and CreateSubLevelCustomers later reads that day, doing nothing
 * without one. GoToNextSubLevel repeats the selection with the next day number and takes failure
 * as the end of the location. Customers, equipment and player progress are reached through three
 * seam pointers, which fall back to a default when set to null.
 */
#include "game/app/LevelManager.h"

#include "game/app/CustomerAppear.h"
#include "game/app/CustomerSeam.h"
#include "game/app/DoubleCustomerAppear.h"
#include "game/app/EquipmentSeam.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ExpPackTool.h"
#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/app/LevelTemplate.h"
#include "game/app/PlayerSeam.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"

#include <algorithm>

namespace Kite {

LevelManager* gLevelManager = nullptr;

namespace {

// The locations of the career: completing the sixth ends the story.
constexpr size_t kCareerLocations = 6;

// Indexed by game mode, so the order has to match the constants 0 to 4: entry 4 is the expansion
// pack.
const char* const kModeNames[] = {"MODE_CAREER", "MODE_MINIGAME", "MODE_TUTORIAL",
                                  "MODE_STAND_MINIGAME", "MODE_EXP_PACK"};

// The schedule gets a copy of its own, so the day keeps its descriptor and can be scheduled again.
// A null descriptor stays null.
std::unique_ptr<ZozuDescriptor> CopyDescriptor(const std::shared_ptr<ZozuDescriptor>& descriptor)
{
    return descriptor ? std::make_unique<ZozuDescriptor>(*descriptor) : nullptr;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// owned seams must stay declared before the bare pointers that take their addresses.
LevelManager::LevelManager()
    : mPackTool(std::make_shared<ExpPackTool>()),
      mPackAddressBook(std::make_shared<ExpPackAddressBook>()),
      mEmptyShopCustomers(std::make_unique<CustomerSeam>()),
      mEmptyShopEquipment(std::make_unique<EquipmentSeam>()),
      mDefaultCustomers(mEmptyShopCustomers.get()), mDefaultEquipment(mEmptyShopEquipment.get()),
      mDefaultPlayers(std::make_unique<PlayerSeam>()), mCustomers(mDefaultCustomers),
      mEquipment(mDefaultEquipment), mPlayers(mDefaultPlayers.get())
{
}

LevelManager::~LevelManager()
{
    mPackTool.reset();
    mPackAddressBook.reset();
    ClearLevelLists();
}

void LevelManager::ClearLevelLists()
{
    mCareerLevels.clear();
    mMiniGameLevels.clear();
    mTutorialLevels.clear();
    mPackLevels.clear();
    mCareerTemplates.clear();
    mMiniGameTemplates.clear();
    mTutorialTemplates.clear();
    mPackTemplates.clear();
}

// The seam is not owned, so it has to live until it is replaced. Null brings back whatever default
// is set at that time.
void LevelManager::SetCustomerSeam(CustomerSeam* seam)
{
    mCustomers = seam ? seam : mDefaultCustomers;
}

void LevelManager::SetEquipmentSeam(EquipmentSeam* seam)
{
    mEquipment = seam ? seam : mDefaultEquipment;
}

// A seam put in by SetCustomerSeam stays until it is taken out; the default follows.
void LevelManager::SetDefaultCustomerSeam(CustomerSeam* seam)
{
    // This has to be compared before the default changes. Afterwards a manager on the old default
    // would look as if it had a seam of its own and would keep the old pointer.
    const bool onDefault = mCustomers == mDefaultCustomers;
    mDefaultCustomers = seam ? seam : mEmptyShopCustomers.get();
    if (onDefault)
        mCustomers = mDefaultCustomers;
}

void LevelManager::SetDefaultEquipmentSeam(EquipmentSeam* seam)
{
    const bool onDefault = mEquipment == mDefaultEquipment;
    mDefaultEquipment = seam ? seam : mEmptyShopEquipment.get();
    if (onDefault)
        mEquipment = mDefaultEquipment;
}

void LevelManager::SetPlayerSeam(PlayerSeam* seam)
{
    mPlayers = seam ? seam : mDefaultPlayers.get();
}

LevelList* LevelManager::GetLevelList(int mode)
{
    // Both mini-game modes play from one list. An unknown mode gives null, which SetGameMode
    // answers with false.
    switch (mode) {
    case kGameModeCareer:
        return &mCareerLevels;
    case kGameModeMiniGame:
    case kGameModeStandaloneMiniGame:
        return &mMiniGameLevels;
    case kGameModeTutorial:
        return &mTutorialLevels;
    case kGameModeExpPack:
        return &mPackLevels;
    default:
        return nullptr;
    }
}

const LevelList* LevelManager::GetLevelList(int mode) const
{
    // The other overload only picks an address, so nothing is changed through the cast.
    return const_cast<LevelManager*>(this)->GetLevelList(mode);
}

bool LevelManager::SetGameMode(int mode, int levelId, int subLevelNumber, int layer)
{
    // The mode stays stored even when the selection below fails; GoToNextSubLevel reads it after
    // such a failure.
    mGameMode = mode;
    LevelList* levels = GetLevelList(mode);
    if (levels == nullptr)
        return false;
    const bool selected = SetCurrentLevel(*levels, levelId, subLevelNumber, layer);
    if (selected && mode == kGameModeCareer)
        mPlayers->SetCurrentCareerLevel(levelId);
    return selected;
}

bool LevelManager::SetCurrentLevel(LevelList& levels, int levelId, int subLevelNumber, int layer)
{
    if (levels.empty())
        return false;
    // With levels 1, 2 and 3 in the list, asking for 9 selects level 3.
    Level* level = FindLevel(levels, levelId);
    if (level == nullptr)
        level = levels.back().get();
    mCurrentLevel = level;

    // When the day is missing, the earlier day stays current and the customer and equipment setup
    // is not touched.
    SubLevel* subLevel = level->FindSubLevel(layer, subLevelNumber);
    if (subLevel == nullptr)
        return false;
    mCustomers->SetOrderForExistingZozu(subLevel->orderForExistingZozu);
    mCurrentSubLevel = subLevel;
    // A level without money pictures of its own (the tutorial's) names no list to load.
    if (!level->moneyResource.empty())
        ImageManager::Instance()->LoadImageList(level->moneyResource.c_str(), false);
    mCustomers->FilterTemplatesForLevel(mPlayers->GetCompletedLevels());
    mEquipment->LoadSpecialEquipmentTemplates();
    // The allowed treats are added to a list, so it is emptied first; otherwise those of the day
    // before would stay allowed.
    mEquipment->ClearAllowedTreats();
    mEquipment->AddAllowedCakes(subLevel->GetAllowedCakes());
    mEquipment->AddAllowedFrostings(subLevel->GetAllowedFrostings());
    return true;
}

bool LevelManager::GoToNextSubLevel(int mode)
{
    if (mCurrentLevel == nullptr || mCurrentSubLevel == nullptr)
        return false;
    ScreenFlow* flow = ScreenFlow::Instance();
    flow->IsItANewGame = false;
    // The id and the next number are taken before SetGameMode, which changes the current level and
    // day.
    const int levelId = mCurrentLevel->GetId();
    const int next = mCurrentSubLevel->number + 1;
    // The next number has to exist exactly in the same layer. After day 2 of the days 1, 2 and 4,
    // day 3 is not found and the location counts as complete.
    if (SetGameMode(mode, levelId, next, mCurrentSubLevel->layer)) {
        mPlayers->SetCurrentProgress(levelId, next);
        ScreenManager* screens = ScreenManager::Instance();
        screens->mRequestedLevelId = levelId;
        screens->mRequestedSubLevel = next;
        screens->mRequestedLayer = mCurrentSubLevel->layer;
        flow->IsLocationComplete = false;
        flow->IsFirsTimeAtLocation = false;
        return true;
    }
    flow->IsLocationComplete = true;
    flow->IsFirsTimeAtLocation = true;
    // In the expansion pack and stand-alone mini-game modes the end of a location ends the game;
    // in the other modes it takes at least six completed levels.
    if (mPlayers->GetCompletedLevels().size() >= kCareerLocations ||
        mGameMode == kGameModeExpPack || mGameMode == kGameModeStandaloneMiniGame)
        flow->IsGameComplete = true;
    if ((mGameMode == kGameModeCareer || mGameMode == kGameModeExpPack) &&
        mPlayers->HasCurrentPlayer())
        mPlayers->AddLevelPlayed(levelId);
    return false;
}

void LevelManager::CreateSubLevelCustomers()
{
    const SubLevel* day = mCurrentSubLevel;
    if (day == nullptr)
        return;
    mCustomers->RemoveAllCustomers();
    // A limit of 0 or less in the day leaves the customer seam's limit as it is.
    if (day->maxCustomers > 0)
        mCustomers->SetMaxCustomers(day->maxCustomers);
    for (int n = 0; n < day->GetArrivalCount(); ++n)
        ScheduleArrival(*day->GetArrival(n));
    // Trimming waits until the loop is over, so that it works on the whole schedule, partners of
    // double arrivals included.
    mCustomers->TrimScheduleToCapacity();
    // Mini-game days of mode 1 leave the player's stored level and day alone; the stand-alone mode
    // does store them.
    if (mGameMode != kGameModeMiniGame && mCurrentLevel != nullptr &&
        mPlayers->HasCurrentPlayer()) {
        mPlayers->SetCurrentCareerLevel(mCurrentLevel->GetId());
        mPlayers->SetCurrentSubLevel(day->number);
    }
}

void LevelManager::ScheduleArrival(const CustomerAppear& arrival)
{
    const DrinkRequest drink{arrival.HasDrink(), arrival.GetDrinkID()};
    const int kind = arrival.GetKind();
    // A phone arrival is scheduled under the fixed name "Phone", with -1 for the second zozu and
    // zero execute times. It returns early, so it gets no second descriptor and no extra orders.
    if (kind == kArrivalPhone) {
        mCustomers->ScheduleCustomer(CopyDescriptor(arrival.GetZozuDescriptor()), drink, "Phone",
                                     arrival.GetDifficulty(), arrival.GetTime(), arrival.GetZozu(),
                                     false, false, -1, 0.0f, 0.0f);
        return;
    }
    // The flag for kind 3 stays false: no arrival has that kind.
    mCustomers->ScheduleCustomer(CopyDescriptor(arrival.GetZozuDescriptor()), drink,
                                 arrival.GetName(), arrival.GetDifficulty(), arrival.GetTime(),
                                 arrival.GetZozu(), false, false, arrival.GetZozu1(),
                                 arrival.GetExecuteTime1(), arrival.GetExecuteTime2());
    // The calls named "Last" apply to the customer scheduled just before, so they must come before
    // the next ScheduleCustomer.
    if (kind == kArrivalSingle) {
        if (arrival.GetZozuDescriptor1())
            mCustomers->SetLastOrderDescriptor2(CopyDescriptor(arrival.GetZozuDescriptor1()));
        // Values of 0 and -1 mean there is no second zozu to set.
        if (arrival.GetZozu1() >= 1)
            mCustomers->SetLastSecondZozu(arrival.GetZozu1());
        AddExtraOrders(arrival.GetMultiOrders());
    } else if (kind == kArrivalDouble) {
        // The cast is not checked at run time: an arrival that reports the double kind has to be a
        // DoubleCustomerAppear.
        const auto& pair = static_cast<const DoubleCustomerAppear&>(arrival);
        std::string partnerName;
        int partnerDifficulty = 0;
        pair.GetPartner(partnerName, partnerDifficulty);
        const DrinkRequest partnerDrink{pair.PartnerHasDrink(), pair.GetPartnerDrinkID()};
        // The partner is a second customer with the same arrival time, and the entry's second
        // descriptor is the partner's order. From here on the partner is the last one scheduled.
        mCustomers->ScheduleCustomer(CopyDescriptor(pair.GetZozuDescriptor1()), partnerDrink,
                                     partnerName, partnerDifficulty, pair.GetTime(), 0, true, false,
                                     -1, pair.GetExecuteTime1(), pair.GetExecuteTime2());
        // The partner takes the entry's own extra orders; its partner list is not used.
        AddExtraOrders(pair.GetMultiOrders());
    }
}

void LevelManager::AddExtraOrders(const std::vector<MultiOrder>& orders)
{
    // A drink id of -1 means no drink: -1 gives {false, -1} and 3 gives {true, 3}. The list is
    // walked in order, and an empty one adds nothing.
    for (const MultiOrder& order : orders)
        mCustomers->AddLastExtraOrder(order.firstZozu, order.secondZozu, order.firstDescriptor,
                                      order.secondDescriptor,
                                      DrinkRequest{order.drinkID != -1, order.drinkID});
}

int LevelManager::GetCurrentLevelId() const
{
    return mCurrentLevel ? mCurrentLevel->GetId() : -1;
}

int LevelManager::GetCurrentSubLevelNumber() const
{
    return mCurrentSubLevel ? mCurrentSubLevel->number : -1;
}

const std::string& LevelManager::GetCurrentLevelName() const
{
    // The method returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    return mCurrentLevel ? mCurrentLevel->name : none;
}

int LevelManager::GetCurrentMaxLayers() const
{
    return mCurrentSubLevel ? mCurrentSubLevel->maxLayers : 0;
}

bool LevelManager::CopyCurrentSubLevel(SubLevel& out) const
{
    if (mCurrentSubLevel == nullptr)
        return false;
    out = *mCurrentSubLevel;
    return true;
}

bool LevelManager::IsLastSubLevel() const
{
    if (mCurrentLevel == nullptr || mCurrentSubLevel == nullptr)
        return false;
    SubLevelLayer days;
    mCurrentLevel->GetLayer(mCurrentSubLevel->layer, days);
    const int number = mCurrentSubLevel->number;
    // Numbers are compared, not places: in a layer stored as 5, 3, 1, day 5 is the last. An empty
    // copy of the layer also gives true.
    return std::none_of(days.begin(), days.end(),
                        [number](const auto& day) { return day->number > number; });
}

bool LevelManager::IsFinalSubLevel()
{
    if (mCurrentLevel == nullptr || mCurrentSubLevel == nullptr)
        return false;
    // Only the counts are compared: with five of six career levels completed the answer is false,
    // whatever the current day.
    if (mPlayers->GetCompletedLevels().size() != mCareerLevels.size())
        return false;
    // The last layer is taken as the count less one, so two layers mean layer 1. Within it the
    // last place decides, not the highest number as in IsLastSubLevel.
    return mCurrentLevel->IsLastInLayer(mCurrentLevel->GetLayerCount() - 1, mCurrentSubLevel);
}

std::string LevelManager::GetLevelName(int levelId, int mode) const
{
    // Without this return the stand-alone mode would be given names from the mini-game list, which
    // it shares.
    if (mode == kGameModeStandaloneMiniGame)
        return {};
    const LevelList* levels = GetLevelList(mode);
    return levels ? GetLevelNameInList(levelId, *levels) : std::string();
}

std::string LevelManager::GetLevelNameInList(int levelId, const LevelList& levels)
{
    const Level* level = FindLevel(levels, levelId);
    return level ? level->name : std::string();
}

Level* LevelManager::FindLevel(const LevelList& levels, int levelId)
{
    // The list keeps ownership, so the pointer is good only while the level is still held there or
    // elsewhere.
    for (const auto& level : levels)
        if (level->GetId() == levelId)
            return level.get();
    return nullptr;
}

std::string LevelManager::GetModeName(int mode)
{
    // The check keeps the index inside the table; 5 and negative modes get "MODE_NULL".
    if (mode < kGameModeCareer || mode > kGameModeExpPack)
        return "MODE_NULL";
    return kModeNames[mode];
}

int LevelManager::ParseModeName(const std::string& name)
{
    // "MODE_NULL" is not in the table, so it ends up as 5 like an unknown name, which matches what
    // GetModeName gives for 5.
    for (int mode = kGameModeCareer; mode <= kGameModeExpPack; ++mode)
        if (name == kModeNames[mode])
            return mode;
    return kGameModeNull;
}

} // namespace Kite
