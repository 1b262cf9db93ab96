#pragma once

// The equipment shop over the screen-switch fixture: a career level of three days at the
// location "Sweetville" (level id 0) with the player "Mia", the equipment manager's templates
// replaced by the test's own records and the image cache over a counting loader. Every test
// leaves the managers as it found them.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/support/CountingImageLoader.h"

#include "game/app/EquipmentPlacement.h"
#include "game/app/Transitions.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/screens/ShopScreen.h"
#include "game/shopfloor/EqSample.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/WorkSpot.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShopScreenTests {

// One template of a kind with an upgrade per cost; a negative cost stands for "FREE".
inline std::shared_ptr<Kite::EqTemplate> MakeTemplate(int kind, int id, std::vector<int> costs,
                                                      int dx = 0, int dy = 0)
{
    auto eqTemplate = std::make_shared<Kite::EqTemplate>();
    eqTemplate->kind = kind;
    eqTemplate->id = id;
    for (size_t step = 0; step < costs.size(); ++step) {
        auto upgrade = std::make_shared<Kite::UpgradeTemplate>();
        upgrade->step = static_cast<int>(step);
        upgrade->free = costs[step] < 0;
        upgrade->cost = costs[step] < 0 ? 0 : costs[step];
        upgrade->name = "NAME_" + std::to_string(kind) + "_" + std::to_string(step);
        upgrade->dx = dx;
        upgrade->dy = dy;
        eqTemplate->upgrades.push_back(upgrade);
    }
    return eqTemplate;
}

inline Kite::EquipmentPlacement Placement(const std::string& type, int step, int bindPoint,
                                          int descriptor = 0)
{
    Kite::EquipmentPlacement placement;
    placement.type = type;
    placement.upgradeStep = step;
    placement.descriptor = descriptor;
    placement.bindPoint = bindPoint;
    return placement;
}

inline Kite::WorkSpot Spot(int x, int y, int layer)
{
    Kite::WorkSpot spot;
    spot.x = x;
    spot.y = y;
    spot.layer = layer;
    return spot;
}

class ShopTest : public ScreenTests::DialogChainTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        // The shop of level 0 is the sample location.
        mShopLevel = TestSupport::MakeLevelOfDays(0, 3);
        mShopLevel->name = "Sweetville";
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCareerLevels = {mShopLevel};
        levels->mCurrentLevel = mShopLevel.get();
        levels->mCurrentSubLevel = mShopLevel->GetSubLevel(0, 0);
        std::swap(mManager->templates, mSavedTemplates);
    }

    void TearDown() override
    {
        std::swap(mManager->templates, mSavedTemplates);
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    void UseTemplates(std::vector<std::shared_ptr<Kite::EqTemplate>> templates)
    {
        mManager->templates = std::move(templates);
    }

    Kite::EquipmentManager* mManager = Kite::EquipmentManager::Instance();
    std::shared_ptr<Kite::Level> mShopLevel;

private:
    std::vector<std::shared_ptr<Kite::EqTemplate>> mSavedTemplates;
};

// The real shop of the sample location with the sample templates, reached through the screen
// manager; the player's machines are those of `Equipment()` (empty: the layout's own).
class SampleShopTest : public ShopTest
{
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        std::swap(mManager->templates, mSampleTemplates);
        ASSERT_TRUE(mManager->LoadTemplates());
        // The heroine stands on every shop floor; the previous test's teardown unpublished her
        // manager.
        Kite::gHeroineManager = Kite::HeroineManager::Instance();
        mPlayer->money = 500;
        mPlayer->lastShopScreenLocation = "Elsewhere";
        mPlayer->levelHistory = {0, 0};
        mPlayer->equipment = Equipment();
        if (!mPlayer->equipment.empty())
            mPlayer->lastShopScreenLocation = "Sweetville";
        mSavedRequest = {mScreens->mRequestedLevelId, mScreens->mRequestedSubLevel};
        mScreens->mRequestedLevelId = 0;
        mScreens->mRequestedSubLevel = 0;
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenShop ? new Kite::ShopScreen : nullptr;
        };
        mShop = dynamic_cast<Kite::ShopScreen*>(SwitchTo(Kite::kScreenShop));
        ASSERT_NE(mShop, nullptr);
        ASSERT_TRUE(mShop->IsShopLoaded());
    }
    void TearDown() override
    {
        std::swap(mManager->templates, mSampleTemplates);
        mScreens->mRequestedLevelId = mSavedRequest.first;
        mScreens->mRequestedSubLevel = mSavedRequest.second;
        ShopTest::TearDown();
    }

    virtual std::vector<Kite::EquipmentPlacement> Equipment() const { return {}; }
    // The screen kind the shop fades out to, or -1.
    int FadeTarget() const
    {
        return mShop->mFadeOut != nullptr ? mShop->mFadeOut->GetNextScreen() : -1;
    }

    Kite::ShopScreen* mShop = nullptr;
    std::vector<std::shared_ptr<Kite::EqTemplate>> mSampleTemplates;
    std::pair<int, int> mSavedRequest;
};

} // namespace ShopScreenTests
