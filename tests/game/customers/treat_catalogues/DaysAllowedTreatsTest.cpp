// The sample days against the sample catalogues: once the level manager selects
// a day, every cake and frosting it allows is an entry of the catalogues, and
// none is a special cake, except in the boxing game, whose belt brings special
// pieces among the ordinary ones.
#include "tests/support/GameTestApplication.h"
#include "tests/support/RunUntilHandedOver.h"

#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/EquipmentManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kite::TreatInfoTable;

// Every id is an entry of the table whose name, unless specials are allowed, does not
// begin with "SpecialDU".
template <typename Ids>
void ExpectCatalogueEntries(const Ids& ids, const TreatInfoTable& table, bool specialsAllowed,
                            const std::string& where)
{
    for (const int id : ids) {
        const Kite::TreatInfo* entry = table.GetEntry(id);
        ASSERT_NE(entry, nullptr) << where << ": id " << id;
        EXPECT_EQ(entry->id, id) << where;
        if (!specialsAllowed)
            EXPECT_NE(entry->name.rfind("SpecialDU", 0), 0u) << where << ": " << entry->name;
    }
}

TEST(DaysAllowedTreats, EverySampleDayAllowsOnlyOrdinaryCatalogueEntries)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());
    // The start-up left the game in its data root.
    ASSERT_TRUE(Kite::gCakesInfo.Load(nullptr, Kite::kCakesInfoFile));
    ASSERT_TRUE(Kite::gFrostInfo.Load(&Kite::gCakesInfo, Kite::kFrostInfoFile));

    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    Kite::EquipmentManager* equipment = Kite::EquipmentManager::Instance();
    const std::pair<int, const Kite::LevelList*> lists[] = {
        {Kite::kGameModeCareer, &levels->mCareerLevels},
        {Kite::kGameModeMiniGame, &levels->mMiniGameLevels},
        {Kite::kGameModeTutorial, &levels->mTutorialLevels},
        {Kite::kGameModeExpPack, &levels->mPackLevels},
    };
    int days = 0;
    for (const auto& [mode, list] : lists) {
        EXPECT_FALSE(list->empty()) << "mode " << mode;
        for (const auto& level : *list) {
            const bool specialsAllowed = level->name == "VuzevOdado";
            for (const auto& [layer, layerDays] : level->layers) {
                for (const auto& day : layerDays) {
                    const std::string where = day->path;
                    ASSERT_TRUE(levels->SetGameMode(mode, level->GetId(), day->number, layer))
                        << where;
                    ExpectCatalogueEntries(equipment->GetAllowedCakes(), Kite::gCakesInfo,
                                           specialsAllowed, where);
                    ExpectCatalogueEntries(equipment->GetAllowedFrostings(), Kite::gFrostInfo,
                                           specialsAllowed, where);
                    ++days;
                }
            }
        }
    }
    EXPECT_GE(days, 7);
}

} // namespace
