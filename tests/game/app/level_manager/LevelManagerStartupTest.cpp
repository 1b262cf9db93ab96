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
#include <iterator>
#include <string>
#include <utility>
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

// A new player's run makes the lesson's level current before the first day: every shipped
// level of every mode becomes current without asking for a file it does not name.
TEST(LevelManagerStartup, EveryShippedLevelBecomesCurrentWithoutAskingForAnUnnamedFile)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(HasFailure());
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    int made = 0;
    const std::pair<int, Kite::LevelList*> lists[] = {
        {Kite::kGameModeCareer, &levels->mCareerLevels},
        {Kite::kGameModeTutorial, &levels->mTutorialLevels},
        {Kite::kGameModeMiniGame, &levels->mMiniGameLevels}};
    for (const auto& [mode, list] : lists) {
        for (const auto& level : *list) {
            TestSupport::CapturedLog log;
            EXPECT_TRUE(levels->SetGameMode(mode, level->GetId(), 0, 0)) << level->name;
            EXPECT_EQ(log.Text().find("lies outside the data folder"), std::string::npos)
                << level->name << ": " << log.Text();
            ++made;
        }
    }
    EXPECT_GE(made, 10);
    levels->mCurrentLevel = nullptr;
    levels->mCurrentSubLevel = nullptr;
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
    // Every location, its id in the map's order.
    const std::pair<int, const char*> locations[] = {{0, "Sweetville"},   {1, "CocoaCoast"},
                                                     {2, "HoneyHarbour"}, {3, "MintMeadow"},
                                                     {4, "LemonLagoon"},  {5, "SugarSummit"}};
    ASSERT_EQ(levels->mCareerLevels.size(), std::size(locations));
    ASSERT_EQ(levels->mTutorialLevels.size(), 1u);
    ASSERT_EQ(levels->mMiniGameLevels.size(), 3u);
    // Every location keeps its four normal days and the expert day in every layer, as the map
    // asks for the layer of the location's place in the player's visits; the later the place,
    // the taller the cakes its days allow: one layer at the first, two from the second on,
    // whichever location it is.
    const int tallest[] = {1, 2, 2, 2, 2, 2};
    for (size_t index = 0; index < std::size(locations); ++index) {
        const Level& career = *levels->mCareerLevels[index];
        SCOPED_TRACE(career.name);
        EXPECT_EQ(career.name, locations[index].second);
        EXPECT_EQ(career.GetId(), locations[index].first);
        EXPECT_EQ(career.GetLayerCount(), 6);
        for (int layer = 0; layer < 6; ++layer) {
            EXPECT_EQ(Numbers(career, layer), (std::vector<int>{0, 1, 2, 3, 4})) << layer;
            for (int n = 0; n < career.GetSubLevelCount(layer); ++n)
                EXPECT_EQ(career.GetSubLevel(layer, n)->maxLayers, tallest[layer])
                    << career.GetSubLevel(layer, n)->path;
        }
    }
    const Level& tutorial = *levels->mTutorialLevels[0];
    EXPECT_EQ(tutorial.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(tutorial, 0), (std::vector<int>{0, 1}));
    const Level& serving = *levels->mMiniGameLevels[0];
    EXPECT_EQ(serving.name, "RoruzEVeda");
    EXPECT_EQ(serving.GetLayerCount(), 1);
    EXPECT_EQ(Numbers(serving, 0), (std::vector<int>{0, 18, 19}));
    // Every serving day: the belt's usual pace, two cakes and two frostings; the map's day
    // runs 100 seconds with nine customers (enough to charge the power-ups), the stand-alone
    // days 60 seconds with four.
    for (int n = 0; n < serving.GetSubLevelCount(0); ++n) {
        const Kite::SubLevel* day = serving.GetSubLevel(0, n);
        SCOPED_TRACE(day->path);
        const bool mapDay = n == 0;
        EXPECT_EQ(day->speed, 4);
        EXPECT_EQ(day->time, mapDay ? 100 : 60);
        EXPECT_EQ(day->GetArrivalCount(), mapDay ? 9 : 4);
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

    // Each location's expert day, the last of the layer, brings at least as many customers
    // as its last normal day.
    for (const auto& career : levels->mCareerLevels) {
        const Kite::SubLevel* last = career->GetSubLevel(0, 3);
        Kite::SubLevel* expert = career->GetSubLevel(0, 4);
        ASSERT_TRUE(last != nullptr && expert != nullptr) << career->name;
        EXPECT_TRUE(career->IsLastInLayer(0, expert)) << career->name;
        EXPECT_GE(expert->GetArrivalCount(), last->GetArrivalCount()) << career->name;
    }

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

    // Every location's money pictures were drawn into the root, and the last location's
    // robot pictures beside them.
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
        EXPECT_EQ(pictures, career->GetId() == 5 ? 7 : 2);
    }
}

} // namespace
