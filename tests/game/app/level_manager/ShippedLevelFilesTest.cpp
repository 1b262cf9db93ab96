// The shipped levels with one location's file cut short, as the start-up reads them: that
// level is named in the log and left out, every other level loads with its days.
#include "tests/support/CapturedLog.h"
#include "tests/support/ChangedFolder.h"
#include "tests/support/OverlaidDataRoot.h"

#include "game/app/Level.h"
#include "game/app/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kite::LevelManager;

// The shipped levels with Cocoa Coast's file cut short: every other location, the mini-games
// and the lesson still load with their days, and the log names the one left out.
TEST(ShippedLevelFiles, OneBrokenLocationLeavesEveryOtherLevelPlayable)
{
    const TestSupport::OverlaidDataRoot root("broken_level");
    const TestSupport::ChangedFolder inRoot(root.Path());
    ASSERT_TRUE(inRoot.IsCurrent());
    LevelManager manager;
    TestSupport::CapturedLog log;
    EXPECT_FALSE(manager.LoadLevelsDefinition());
    std::vector<std::string> career;
    for (const auto& level : manager.mCareerLevels) {
        career.push_back(level->name);
        EXPECT_GT(level->GetSubLevelCount(0), 0) << level->name;
    }
    EXPECT_EQ(career, (std::vector<std::string>{"Sweetville", "HoneyHarbour", "MintMeadow",
                                                "LemonLagoon", "SugarSummit"}));
    EXPECT_EQ(manager.mMiniGameLevels.size(), 3u);
    EXPECT_EQ(manager.mTutorialLevels.size(), 1u);
    EXPECT_NE(log.Text().find("The level \"CocoaCoast\" (id 1) is left out: its file "
                              "Resources/Levels/Career/CocoaCoast.xml did not load"),
              std::string::npos)
        << log.Text();
}

} // namespace
