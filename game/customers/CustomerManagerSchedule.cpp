// The day's arrival schedule: how an arrival becomes a scheduled customer, the exchange of
// customer types, the storage budget and the description of a scheduled customer.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/EquipmentServices.h"
#include "game/customers/EquipmentType.h"

#include <algorithm>
#include <utility>

namespace Kite {

namespace {

const char* const kPhoneName = "Phone";
const char* const kAwayHappy = "AWAY_HAPPY";
const char* const kAwayAngry = "AWAY_ANGRY";
// Texture flags: a picture of several frames, a picture with a 4-bit alpha.
constexpr int kMultiFrameFlag = 2;
constexpr int kAwayPictureFlag = 4;
constexpr int kFewestHearts = 2;
constexpr int kMostHearts = 5;

bool ShopHas(int kind)
{
    return GetEquipmentServices().GetEquipmentByType(kind) != nullptr;
}

bool ShuttingDown()
{
    return gApplication != nullptr && gApplication->IsShuttingDown();
}

// Whether the shop lacks the machine a state's pictures need: drinking needs the drink
// machine, eating the microwave.
bool SkipsState(int state, bool drinkMachine, bool microwave)
{
    return (state == DRINKING && !drinkMachine) || (state == EATING && !microwave);
}

// The template's pictures by state, the id that sorts last winning a shared state, without
// the states whose machine the shop lacks.
std::map<int, std::pair<std::string, std::string>> PicturesByState(const CustomerTemplate& type)
{
    const bool drinkMachine = ShopHas(kEquipmentDrinkMachine);
    const bool microwave = ShopHas(kEquipmentMicrowave);
    std::map<int, std::pair<std::string, std::string>> byState;
    for (const auto& [id, path] : type.animLines) {
        const int state = CustomerStateFromAnimationId(id);
        if (!SkipsState(state, drinkMachine, microwave))
            byState[state] = {id, path};
    }
    return byState;
}

void SendPause(const std::string& sound)
{
    SoundCommand(FormatString("PAUSE,%s", sound.c_str()));
}

// The Executioner takes a cake in place of a drink: the first cake when it has none, else the
// second.
void TradeDrinkForCake(bool& hasDrink, int& zozu, int& zozu1)
{
    hasDrink = false;
    if (zozu == 0)
        zozu = 1;
    else
        zozu1 = 1;
}

// Works on the caller's copy of the template. The starting hearts stay within 2 to 5: a start of 4
// with an offset of 3 gives 5, not 7.
void AdjustForDifficulty(CustomerTemplate& type, const CustomerDifficultyTable& table)
{
    type.heartRate += static_cast<float>(table.heartRate);
    type.heartStart = std::clamp(type.heartStart + table.heartStart, kFewestHearts, kMostHearts);
    type.treatReaction += table.treatReaction;
    type.drinkReaction += table.drinkReaction;
    type.tvReaction += table.tvReaction;
    type.difficultyLevel += table.id;
}

// A drink that was not given comes back with id -1, whatever id the customer holds.
DrinkRequest DrinkOf(Customer& customer)
{
    const DrinkRequest choice = customer.GetDrinkChoice();
    return choice.given ? choice : DrinkRequest{false, -1};
}

bool IsPhone(Customer& customer)
{
    return customer.GetTemplate().descriptor == kPhoneName;
}

} // namespace

// Adds one arrival, or drops it without a report. The checks that can drop it come before the
// customer is created, so a dropped entry leaves mSchedule as it was. mLastScheduled is set at the
// very end: the calls that refine the last entry then reach this customer, and do nothing after a
// dropped one. time is the delay after the previous entry and is not used for a partner.
void CustomerManager::ScheduleCustomer(std::shared_ptr<ZozuDescriptor> description,
                                       const DrinkRequest& drink, const std::string& name,
                                       int difficulty, int time, int zozu, bool partner,
                                       bool skipWaiting, int zozu1, float menuWaitTime,
                                       float orderWaitTime)
{
    time = std::max(time, 0);
    // A partner joins the customer scheduled just before it; after a dropped entry it would
    // join the one before that, and a customer has room for one partner only.
    if (partner && (mSchedule.empty() || mLastScheduled == nullptr ||
                    mSchedule.back()->GetPartner() != nullptr)) {
        mLastScheduled = nullptr;
        return;
    }
    mLastScheduled = nullptr;
    mClock = 0.0f;

    std::string entryName = name;
    // A leading '!' fixes the type: the mark is removed for the lookup, and the exchange below is
    // skipped.
    const bool fixedType = !entryName.empty() && entryName[0] == '!';
    if (fixedType)
        entryName.erase(0, 1);
    if (entryName == kPhoneName) {
        ScheduleCall(std::move(description), difficulty, time, zozu);
        return;
    }

    CustomerTemplate type;
    // The named template must exist even if it is exchanged next, since its itUnique flag decides
    // whether it may be.
    if (!FindTemplateByDescriptor(entryName, type))
        return;
    if (!fixedType && !type.itUnique &&
        !FindTemplateByDescriptor(
            ResolveScheduledName(entryName, static_cast<int>(mSchedule.size())), type))
        return;

    bool hasDrink = drink.given;
    if (entryName == CustomerTemplate::kExecutionerDescriptor && hasDrink)
        TradeDrinkForCake(hasDrink, zozu, zozu1);
    CustomerDifficultyTable table;
    // Halving lets two neighbouring difficulties share one table: 4 and 5 both ask for 2. The full
    // value is kept below as the arrival value.
    if (!GetDifficulty(difficulty / 2, table))
        return;
    AdjustForDifficulty(type, table);

    auto customer = std::make_unique<Customer>(type);
    customer->SetMenuWaitTime(menuWaitTime);
    customer->SetOrderWaitTime(orderWaitTime);
    if (hasDrink) {
        // Tested again on the finished template, because an exchange may have turned another name
        // into an Executioner. After a trade above hasDrink is already false, so the cake is not
        // added twice.
        if (customer->GetTemplate().IsExecutioner())
            TradeDrinkForCake(hasDrink, zozu, zozu1);
        else
            customer->SetDrinkChoice(true, drink.id);
    }
    customer->SetArrivalValue(difficulty);
    customer->SetOrderLayers1(zozu);
    customer->SetOrderLayers2(zozu1);
    RegisterPictures(*customer);
    RegisterAwayPictures(*customer);

    Customer* scheduled = customer.get();
    // A partner gets neither a schedule entry nor an arrival time of its own, so the two lists
    // grow together, one time for each entry.
    if (partner) {
        // The leader owns its partner from now on.
        mSchedule.back()->SetPartner(customer.release());
    } else {
        mSchedule.push_back(std::shared_ptr<Customer>(customer.release()));
        AddArrivalTime(static_cast<float>(time));
    }
    if (!skipWaiting)
        scheduled->SetState(IDLE_NEXT, false);
    if (description != nullptr)
        scheduled->SetOrderDescriptor1(std::move(description));
    // isMutator serves as a template id here; a negative one has nothing to preload.
    PreloadTemplateImages(scheduled->GetTemplate().isMutator);
    SendPause(scheduled->GetTemplate().entrySound);
    mLastScheduled = scheduled;
}

// The call is dropped when the shop has no phone, or when the template or the difficulty is
// missing. Unlike other arrivals, a caller gets no pictures registered here and no waiting state.
void CustomerManager::ScheduleCall(std::shared_ptr<ZozuDescriptor> description, int difficulty,
                                   int time, int zozu)
{
    CustomerTemplate type;
    if (!ShopHas(kEquipmentPhone) || !FindTemplateByDescriptor(kPhoneName, type) ||
        FindDifficulty(difficulty) == nullptr)
        return;
    auto caller = std::make_shared<Customer>(type);
    caller->SetArrivalValue(difficulty);
    caller->SetOrderLayers1(zozu);
    if (description != nullptr)
        caller->SetOrderDescriptor1(std::move(description));
    // IsPhone and DescribeScheduledCustomer recognise a call by this exact descriptor.
    caller->GetTemplate().descriptor = kPhoneName;
    SendPause(type.entrySound);
    mSchedule.push_back(caller);
    AddArrivalTime(static_cast<float>(time));
    mLastScheduled = caller.get();
}

// Links the template's pictures to the customer's animations. AddAnimation is given a plain
// pointer, so the shared one is kept in mCustomerImages under the customer's address; dropping
// that entry may release the picture. A picture without a record in the template's animations is
// skipped.
void CustomerManager::RegisterPictures(Customer& customer)
{
    ImageManager* images = ImageManager::Instance();
    const CustomerTemplate& type = customer.GetTemplate();
    for (const auto& [state, line] : PicturesByState(type)) {
        const auto& [id, path] = line;
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(path, "");
        const CustomerStatus* record = type.animations.FindImage(id);
        if (record == nullptr)
            continue;
        if (image != nullptr) {
            image->mRows = record->rows;
            image->mColumns = record->cols;
            image->mTextureFlags |= record->attribute;
            if (record->rows > 1 || record->cols > 1)
                image->mTextureFlags |= kMultiFrameFlag;
            mCustomerImages[&customer].push_back(image);
        }
        // time acts as frames per second: 8 gives 125 ms. The range rules out a division by zero
        // and keeps the result between 10 and 1000 ms. The field belongs to the whole customer, so
        // the last picture in state order with a valid time sets it.
        if (record->time >= 1 && record->time <= 100)
            customer.mFrameTimeMs = 1000 / record->time;
        customer.AddAnimation(id, image.get(), record->frames.c_str());
    }
}

// Both away animations are added even without a picture, with a null image in that case. The
// picture found by id supplies the file path for loading a shared one; during shutdown that lookup
// is skipped.
void CustomerManager::RegisterAwayPictures(Customer& customer)
{
    ImageManager* images = ImageManager::Instance();
    const std::pair<const char*, int> away[] = {{kAwayHappy, AWAY1}, {kAwayAngry, AWAY2}};
    for (const auto& [id, state] : away) {
        MemoryImage* cached = ShuttingDown() ? nullptr : images->GetImage(id);
        std::shared_ptr<MemoryImage> image;
        if (cached != nullptr)
            image = images->LoadSharedImage(cached->mFilePath, id);
        if (image != nullptr) {
            image->mTextureFlags |= kAwayPictureFlag;
            mCustomerImages[&customer].push_back(image);
        }
        customer.AddAnimation(AnimationIdOfCustomerState(state), image.get(), nullptr);
    }
}

// Acts on the entry scheduled last, which may be a partner. After a dropped entry there is none,
// and the description is discarded.
void CustomerManager::SetLastOrderDescriptor2(std::shared_ptr<ZozuDescriptor> description)
{
    if (mLastScheduled != nullptr)
        mLastScheduled->SetOrderDescriptor2(std::move(description));
}

void CustomerManager::SetLastSecondZozu(int zozu)
{
    if (mLastScheduled != nullptr)
        mLastScheduled->SetOrderLayers2(zozu);
}

void CustomerManager::AddLastExtraOrder(int firstZozu, int secondZozu,
                                        const std::shared_ptr<ZozuDescriptor>& first,
                                        const std::shared_ptr<ZozuDescriptor>& second,
                                        const DrinkRequest& drink)
{
    if (mLastScheduled == nullptr)
        return;
    // The copies point at the same descriptors, so whatever AddMultiOrder does to its pointer
    // arguments, the caller's pointers stay as they are.
    std::shared_ptr<ZozuDescriptor> firstCopy = first;
    std::shared_ptr<ZozuDescriptor> secondCopy = second;
    mLastScheduled->AddMultiOrder(firstZozu, secondZozu, firstCopy, secondCopy, drink);
}

// Rebuilds the pool that ResolveScheduledName picks from, so it has to run before the customers
// are scheduled. The pool stays empty, and names are kept, when the day has no exchange or fewer
// than two levels are given.
void CustomerManager::FilterTemplatesForLevel(const std::vector<int>& levelIds)
{
    mExchangeTemplates.clear();
    const SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
    if (day == nullptr || !day->exchangeCustomers || levelIds.size() < 2)
        return;
    for (const int levelId : levelIds)
        for (const std::shared_ptr<CustomerTemplate>& type : mTemplates)
            if (!type->itUnique && type->personalLevelID == levelId)
                mExchangeTemplates.push_back(type);
}

// Walks the schedule with a budget of 1 to 3, where each marked customer that is kept costs one.
// With a budget of 1 and the first customer marked, that one stays, and after it only unmarked
// phone calls are kept.
void CustomerManager::TrimScheduleToCapacity()
{
    int budget = std::clamp(GetEquipmentServices().GetCapacity(), 1, 3);
    // The due times stay as they are: nothing marks a customer yet, so nobody is removed.
    for (auto it = mSchedule.begin(); it != mSchedule.end();) {
        bool marked = false;
        int value = 0;
        (*it)->GetStoredZozuMark(marked, value);
        if (budget > 0 || (!marked && IsPhone(**it))) {
            if (budget > 0 && marked)
                --budget;
            ++it;
            continue;
        }
        Customer* leaving = it->get();
        // Whatever refers to the customer or its partner by address is cleared before the erase,
        // which may destroy both.
        if (mLastScheduled == leaving || mLastScheduled == leaving->GetPartner())
            mLastScheduled = nullptr;
        mCustomerImages.erase(leaving->GetPartner());
        mCustomerImages.erase(leaving);
        it = mSchedule.erase(it);
    }
}

// Returns false for an index outside either list. For a phone call it returns before the drink and
// partner outputs are written, and without a partner partnerName and partnerDrink stay untouched,
// so the caller must set them beforehand.
bool CustomerManager::DescribeScheduledCustomer(int index, std::string& name,
                                                std::string& partnerName, int& difficulty,
                                                bool& hasPartner, bool& isPhone,
                                                DrinkRequest& drink, DrinkRequest& partnerDrink,
                                                int& delay, int& zozu, int& partnerZozu) const
{
    if (index < 0 || static_cast<size_t>(index) >= mSchedule.size() ||
        static_cast<size_t>(index) >= mArrivalTimes.size())
        return false;
    const size_t i = static_cast<size_t>(index);
    // Turns the running totals back into a delay: with times 5, 12 and 20, index 2 gives 8.
    delay = static_cast<int>(i == 0 ? mArrivalTimes[0] : mArrivalTimes[i] - mArrivalTimes[i - 1]);
    Customer& customer = *mSchedule[i];
    difficulty = customer.GetArrivalValue();
    name = customer.GetTemplate().descriptor;
    zozu = customer.GetOrderLayers1();
    isPhone = name == kPhoneName;
    if (isPhone)
        return true;
    drink = DrinkOf(customer);
    Customer* partner = customer.GetPartner();
    hasPartner = partner != nullptr;
    if (partner == nullptr) {
        partnerZozu = 0;
        return true;
    }
    partnerName = partner->GetTemplate().descriptor;
    partnerZozu = partner->GetOrderLayers1();
    partnerDrink = DrinkOf(*partner);
    return true;
}

// Due times are stored as running totals: delays of 5, 7 and 8 are kept as 5, 12 and 20.
void CustomerManager::AddArrivalTime(float delay)
{
    mArrivalTimes.push_back(mArrivalTimes.empty() ? delay : delay + mArrivalTimes.back());
}

// Orders the due times alone; mSchedule is not moved with them.
void CustomerManager::SortArrivalTimes()
{
    std::sort(mArrivalTimes.begin(), mArrivalTimes.end());
}

std::string CustomerManager::ResolveScheduledName(const std::string& name, int index) const
{
    if (!name.empty() && name[0] == '!')
        return name.substr(1);
    if (mExchangeTemplates.empty())
        return name;
    const long long count = static_cast<long long>(mExchangeTemplates.size());
    // Spreads the schedule positions over the pool without random numbers, so a position gives the
    // same type while the pool is unchanged. With 5 types, positions 0, 1 and 2 pick 1117 % 5 = 2,
    // 2024 % 5 = 4 and 2931 % 5 = 1. The long long arithmetic keeps the product from overflowing
    // an int.
    const long long pick = (static_cast<long long>(index) * 907 + 1117) % count;
    return mExchangeTemplates[static_cast<size_t>(pick)]->descriptor;
}

// Loads a template's pictures once, until ClearSchedule forgets the id. An unknown id is not
// recorded, so a later call looks it up again.
void CustomerManager::PreloadTemplateImages(int templateId)
{
    if (templateId < 0 || mPreloadedTemplates.count(templateId) != 0)
        return;
    const std::shared_ptr<CustomerTemplate> type = FindTemplate(templateId);
    if (type == nullptr)
        return;
    ImageManager* images = ImageManager::Instance();
    const bool drinkMachine = ShopHas(kEquipmentDrinkMachine);
    const bool microwave = ShopHas(kEquipmentMicrowave);
    for (const auto& [id, path] : type->animLines) {
        if (SkipsState(CustomerStateFromAnimationId(id), drinkMachine, microwave))
            continue;
        MemoryImage* image = images->LoadImage(path, "", false);
        if (image != nullptr)
            image->mTextureFlags |= kMultiFrameFlag;
    }
    mPreloadedTemplates.insert(templateId);
}

// The schedule is released before the pictures its animations were given. With mMostLayers at 0,
// MaxLayers falls back to the sub-level's limit, and mLastScheduled has to be cleared because it
// points at a customer of the old schedule.
void CustomerManager::ClearSchedule()
{
    mSchedule.clear();
    mArrivalTimes.clear();
    mMostLayers = 0;
    mCustomerImages.clear();
    mPreloadedTemplates.clear();
    mLastScheduled = nullptr;
}

} // namespace Kite
