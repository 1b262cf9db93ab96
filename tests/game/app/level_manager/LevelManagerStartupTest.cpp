// The sample levels of the built data root, read by the game's start-up on its headless test
// application: the career, tutorial and mini-game lists with their days, no loader failure,
// and every day's texts looked up.
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/RunUntilHandedOver.h"

#include "game/app/CustomerAppear.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Kite::Level;

std::vector<int> Numbers(const Level& level, int layer)
{
    std::vector<int> numbers;
    for (int n = 0; n < level.GetSubLevelCount(layer); ++n)
        numbers.push_back(level.GetSubLevel(layer, n)->number);
    return numbers;
}

// A looked-up text is not empty and is no text id of the sample data.
void ExpectLookedUp(const std::string& text, const std::string& where)
{
    EXPECT_FALSE(text.empty()) << where;
    EXPECT_NE(text.rfind("DAY_", 0), 0u) << where << ": " << text;
}

TEST(LevelManagerStartup, TheBuiltRootLoadsTheSampleLevels)
{
    TestSupport::CapturedLog log;
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());
    // The level steps (the steps of the save slots and the equipment come later).
    for (const char* line :
         {"Loading step 1", "Loading step 2", "is skipped", "leaves the data root"})
        EXPECT_EQ(log.Text().find(line), std::string::npos) << log.Text();

    const Kite::LevelManager* levels = Kite::LevelManager::Instance();
    ASSERT_EQ(levels->mCareerLevels.size(), 5u);
    ASSERT_EQ(levels->mTutorialLevels.size(), 1u);
    ASSERT_EQ(levels->mMiniGameLevels.size(), 3u);
    // Every location: its id in the map's order, four normal days and an expert day.
    const char* const locations[] = {"Sweetville", "CocoaCoast", "HoneyHarbour", "MintMeadow",
                                     "LemonLagoon"};
    for (int id = 0; id < 5; ++id) {
        const Level& career = *levels->mCareerLevels[static_cast<size_t>(id)];
        SCOPED_TRACE(career.name);
        EXPECT_EQ(career.name, locations[id]);
        EXPECT_EQ(career.GetId(), id);
        EXPECT_EQ(career.GetLayerCount(), 2);
        EXPECT_EQ(Numbers(career, 0), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(Numbers(career, 1), (std::vector<int>{0}));
    }
    const Level& tutorial = *levels->mTutorialLevels[0];
    EXPECT_EQ(tutorial.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(tutorial, 0), (std::vector<int>{0, 1}));
    const Level& serving = *levels->mMiniGameLevels[0];
    EXPECT_EQ(serving.name, "RoruzEVeda");
    EXPECT_EQ(serving.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(serving, 0), (std::vector<int>{0, 18, 19}));
    // Every serving day: the belt's usual pace, four customers, two cakes and two frostings.
    for (int n = 0; n < serving.GetSubLevelCount(0); ++n) {
        const Kite::SubLevel* day = serving.GetSubLevel(0, n);
        SCOPED_TRACE(day->path);
        EXPECT_EQ(day->speed, 4);
        EXPECT_EQ(day->time, 60);
        EXPECT_EQ(day->GetArrivalCount(), 4);
        EXPECT_EQ(day->GetAllowedCakes().size(), 2u);
        EXPECT_EQ(day->GetAllowedFrostings().size(), 2u);
    }
    const Level& copying = *levels->mMiniGameLevels[1];
    EXPECT_EQ(copying.name, "CopyZozu");
    EXPECT_EQ(copying.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(copying, 0), (std::vector<int>{0, 18, 19}));
    // The boxing game: the map's offer and the two days of the stand-alone game.
    const Level& boxing = *levels->mMiniGameLevels[2];
    EXPECT_EQ(boxing.name, "VuzevOdado");
    EXPECT_EQ(boxing.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(boxing, 0), (std::vector<int>{0, 18, 19}));

    // Sweetville's expert day lists every kind of arrival.
    const Kite::SubLevel* busy = levels->mCareerLevels[0]->GetSubLevel(1, 0);
    ASSERT_NE(busy, nullptr);
    std::vector<int> kinds;
    for (int n = 0; n < busy->GetArrivalCount(); ++n)
        kinds.push_back(busy->GetArrival(n)->GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(busy->GetArrival(0)->GetMultiOrders().empty());
    EXPECT_EQ(busy->GetAllowedCakes(), (std::vector<int>{0, 1}));

    for (const auto* list :
         {&levels->mCareerLevels, &levels->mTutorialLevels, &levels->mMiniGameLevels}) {
        for (const auto& level : *list) {
            for (const auto& [layer, days] : level->layers) {
                for (const auto& day : days) {
                    const std::string where = day->path;
                    ExpectLookedUp(day->IntroText, where);
                    ExpectLookedUp(day->SuccessText, where);
                    ExpectLookedUp(day->FailureText, where);
                    ExpectLookedUp(day->SubLevelName, where);
                    // The copying game's days hold texts and a model cake, no goals.
                    if (level->name != "CopyZozu")
                        EXPECT_GT(day->backeryGoal, 0) << where;
                }
            }
        }
    }

    // Every location's money pictures were drawn into the root.
    const std::string root = DULCETTA3_BUILT_DATA_ROOT;
    for (const auto& career : levels->mCareerLevels) {
        SCOPED_TRACE(career->name);
        tinyxml2::XMLDocument images;
        ASSERT_EQ(images.LoadFile((root + "/" + career->moneyResource).c_str()),
                  tinyxml2::XML_SUCCESS);
        int pictures = 0;
        for (const auto* image = images.RootElement()->FirstChildElement("Image"); image;
             image = image->NextSiblingElement("Image"), ++pictures)
            EXPECT_TRUE(std::filesystem::exists(root + "/" + image->Attribute("path")))
                << image->Attribute("path");
        EXPECT_EQ(pictures, 2);
    }
}

} // namespace
