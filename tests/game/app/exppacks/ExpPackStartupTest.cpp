// The sample expansion pack of the built data root, read by the game's start-up on its
// headless test application: one pack with its title and first day, its screen name and its
// music alias.
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/RunUntilHandedOver.h"

#include "game/app/ExpPackAddressBook.h"
#include "game/app/GameSoundManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/ScreenManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ExpPackStartup, TheBuiltRootLoadsTheSamplePack)
{
    TestSupport::CapturedLog log;
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    TestSupport::RunUntilHandedOver(app);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(log.Text().find("leaves the data root"), std::string::npos) << log.Text();

    const Kite::LevelManager* levels = Kite::LevelManager::Instance();
    ASSERT_EQ(levels->mPackLevels.size(), 1u);
    const Kite::Level& pack = *levels->mPackLevels[0];
    EXPECT_EQ(pack.name, "Pack1");
    EXPECT_EQ(levels->GetExpPackTitle(0), "Sugar Island");
    std::shared_ptr<Kite::Level> found;
    EXPECT_EQ(levels->FindExpPackByTitle("Sugar Island", found), pack.GetId());
    EXPECT_NE(levels->FindExpPack(pack.GetId()), nullptr);
    EXPECT_NE(levels->FindExpPack(pack.GetId())->GetSubLevel(0, 0), nullptr);
    EXPECT_FALSE(levels->mPackAddressBook->GetIntro("Pack1").empty());
    EXPECT_TRUE(levels->mPackAddressBook->GetOutro("Pack1").empty());

    EXPECT_GE(Kite::ScreenManager::Instance()->FindScreenIndex("Pack1"), 0);
    EXPECT_FALSE(Kite::GameSoundManager::Instance()->GetVariants(pack.musicID).empty());
}

} // namespace
