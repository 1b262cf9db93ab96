// The level designer's customer tool on the game screen: a key opens its dialog with the
// sub-level's values, and its confirmation writes them back into the sub-level and has a
// customer tool make the day's schedule anew.
#include "game/shopfloor/GameScreen.h"

#include "framework/util/SaturatingCast.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/CustomerTool.h"
#include "game/dialogs/CTDialog.h"
#include "game/dialogs/DU3DialogTemplate.h"

#include <cstdint>

namespace Kite {

namespace {

constexpr const char* kCustomerToolTemplateFile = "Resources/Dialogs/CTDialog0.xml";
constexpr const char* kPhoneDescriptor = "Phone";

// The dialog's first values: the sub-level's goals, length and layers, cake orders only, one
// at a time, of the first difficulty table and of every customer type but the phone order.
CustomerToolSettings SettingsOf(const SubLevel& day)
{
    CustomerToolSettings settings;
    settings.goal = day.backeryGoal;
    settings.superGoal = day.backerySuperGoal;
    settings.seconds = day.time;
    settings.maxLayers = day.maxLayers;
    CustomerManager* customers = CustomerManager::Instance();
    if (!customers->mDifficultyTables.empty())
        settings.difficultyIds.push_back(customers->mDifficultyTables.front()->id);
    for (const auto& type : customers->mTemplates)
        if (type != nullptr && type->descriptor != kPhoneDescriptor)
            settings.customerIds.push_back(type->id);
    return settings;
}

} // namespace

void GameScreen::KeyDown(int keyCode)
{
    if (keyCode == kLevelDesignKey && IsLevelDesignMode()) {
        ShowCustomerToolDialog();
        return;
    }
    Scene::KeyDown(keyCode);
}

void GameScreen::ShowCustomerToolDialog()
{
    SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
    if (mTutorial || day == nullptr || mCustomerToolDialog || IsDayPaused())
        return;
    if (mCustomerToolTemplate == nullptr) {
        mCustomerToolTemplate = std::make_shared<DU3DialogTemplate>();
        mCustomerToolTemplate->Load(kCustomerToolTemplateFile);
    }
    auto* dialog = new CTDialog(this);
    dialog->BuildFromTemplate(*mCustomerToolTemplate);
    mCustomerToolShown = SettingsOf(*day);
    dialog->ShowSettings(mCustomerToolShown);
    mCustomerToolDialog = DialogHandle(dialog);
    dialog->Show();
}

void GameScreen::ApplyCustomerTool(const CustomerToolSettings& settings)
{
    SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
    if (day == nullptr)
        return;
    day->backeryGoal = settings.goal;
    day->backerySuperGoal = settings.superGoal;
    day->time = settings.seconds;
    day->maxLayers = settings.maxLayers;

    // The money the schedule aims at lies halfway between the two goals.
    const int64_t goal = settings.goal;
    const int moneyTarget =
        SaturatingInt(goal + (static_cast<int64_t>(settings.superGoal) - goal) / 2);
    // Without drink-only orders every order that is not cake and drink is a cake alone.
    const int zozuOnly = settings.drinkOnlyPercent == 0 ? 100 : settings.zozuOnlyPercent;
    CustomerTool tool;
    tool.SetExchangeCustomers(day->exchangeCustomers);
    tool.BuildSchedule(settings.maxLayers, moneyTarget, settings.seconds, zozuOnly,
                       settings.drinkOnlyPercent, settings.doublePercent, settings.difficultyIds,
                       settings.customerIds);
}

} // namespace Kite
