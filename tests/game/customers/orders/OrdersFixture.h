#pragma once

// The customer manager's cake generators over the shop-day catalogues widened to ten cake
// layers (ids 2 to 9 show the Round layer's picture), cake rules of four layers that allow a
// decoration on any of them, the level's allowed lists set by the test, a current day of the
// test's maxLayers, and a seeded random generator whose draws a test can read ahead.
#include "tests/game/customers/cake_model/CakeFixture.h"
#include "tests/support/ScriptedCustomer.h"

#include "framework/app/Random.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerManager.h"
#include "game/shopfloor/DisplayCase.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Fridge.h"
#include "tests/support/RandomDraws.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrdersTest {

using TestSupport::Draws;

class OrdersFixture : public CakeModelTest::CakeFixture
{
protected:
    static constexpr int kLayerIds = 10;

    void SetUp() override
    {
        CakeFixture::SetUp();
        for (int id = static_cast<int>(Kite::gCakesInfo.entries.size()); id < kLayerIds; ++id) {
            Kite::TreatInfo entry = Kite::gCakesInfo.entries[0];
            entry.id = id;
            Kite::gCakesInfo.entries.push_back(entry);
        }
        Kite::gCakesConfig.layerScales = {1.0f, 0.9f, 0.8f, 0.7f};
        Kite::gCakesConfig.maxDecorLayers = 4;
        Allow({0, 1}, {0, 1}, {0, 1});
        mLevels->mCurrentSubLevel = &mDay;
        mLevels->mGameMode = Kite::kGameModeCareer;
        Kite::SRand(1);
    }
    void TearDown() override
    {
        Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
        equipment->machines.clear();
        equipment->ClearAllowedTreats();
        equipment->AddAllowedCakes({0, 1, 2, 3});
        equipment->AddAllowedFrostings({0, 1, 2, 3});
        mLevels->mCurrentSubLevel = nullptr;
        mLevels->mGameMode = Kite::kGameModeCareer;
        mManager->mOrderForExistingZozu = 20;
        CakeFixture::TearDown();
    }

    static void Allow(const std::vector<int>& cakes, const std::vector<int>& frostings,
                      const std::vector<int>& decorations)
    {
        Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
        equipment->ClearAllowedTreats();
        equipment->AddAllowedCakes(cakes);
        equipment->AddAllowedFrostings(frostings);
        for (int id : decorations)
            equipment->AddAllowedDecoration(id);
    }

    // A seed whose first draw modulo 100 is `roll`.
    static uint32_t SeedRolling(int roll)
    {
        for (uint32_t seed = 1;; ++seed) {
            Kite::SRand(seed);
            if (Kite::Rand() % 100 == roll)
                return seed;
        }
    }

    // A store of the kind in the shop, with a frosted cake of the layer in each of its first
    // `cakes` places (of five).
    template <typename Store> Store& AddStore(int cakes, int layer = CakeModelTest::kRound)
    {
        auto store = std::make_unique<Store>(0, 0);
        for (int n = 0; n < 5; ++n)
            store->AddTreatPlace(20 * n, 0, 20, 20, 1.0f);
        for (int n = 0; n < cakes; ++n) {
            auto* cake = new Kite::Zozu(layer, 0, 0);
            EXPECT_TRUE(cake->AddFrosting(CakeModelTest::kCream));
            EXPECT_TRUE(store->PutTreat(cake, n));
        }
        Store& added = *store;
        Kite::EquipmentManager::Instance()->machines.push_back(store.get());
        mStores.push_back(std::move(store));
        return added;
    }

    static std::vector<int> IdsOf(const Kite::Zozu& cake, Kite::ZozuElementKind kind)
    {
        std::vector<int> ids;
        for (size_t n = 0; n < cake.elementKinds.size(); ++n)
            if (cake.elementKinds[n] == kind)
                ids.push_back(cake.elementIds[n]);
        return ids;
    }

    Kite::CustomerManager* mManager = Kite::CustomerManager::Instance();
    Kite::LevelManager* mLevels = Kite::LevelManager::Instance();
    Kite::SubLevel mDay{100, 200, 60, 4, 3};
    std::vector<std::unique_ptr<Kite::Equipment>> mStores;
};

} // namespace OrdersTest
