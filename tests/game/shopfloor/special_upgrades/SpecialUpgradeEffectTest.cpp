// The special upgrades' effects on the sample shop: how long each runs, the time the clock
// gives back, the effects laid over the order bubbles while an effect runs, and the end.
#include "tests/game/shopfloor/special_upgrades/SpecialUpgradeFixture.h"

#include "game/customers/CustomerState.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObjectCell.h"

#include <gtest/gtest.h>

namespace SpecialUpgradeTests {
namespace {

using Dulcetta3HelperLib::LayeredDrawList;
using Kite::GameScreen;

// The updates a float counter of 0.01 a step takes to reach `seconds`.
int UpdatesToReach(float seconds)
{
    // The sum is built step by step because its rounding matters: after 150 steps it is still just
    // below 1.5, so one more is needed, while 20 seconds are reached at step 2000 without an extra
    // one.
    float elapsed = 0.0f;
    int updates = 0;
    do {
        elapsed += 0.01f;
        ++updates;
    } while (elapsed < seconds);
    return updates;
}

using SpecialUpgrades = SpecialUpgradeTest;

TEST_F(SpecialUpgrades, EachEffectRunsItsTime)
{
    // The clock's 1.5 seconds end on the update the float count gives, one after its 150th.
    ASSERT_EQ(UpdatesToReach(1.5f), 151);
    ASSERT_EQ(UpdatesToReach(20.0f), 2000);
    const struct
    {
        int level;
        int updates;
    } cases[] = {{0, 2000}, {1, 2000}, {2, 2000}, {3, 2000}, {4, 151}, {5, 2000}};
    // Level 4 gives time back to the day's counters, so a day of 120 seconds is started for it.
    mScreen->mLevelHud.Start(1, 100, 200, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Level 4 shortens the duration to 1.5 seconds, so each row puts 20 back; the row of level
        // 5 must not inherit the short time.
        mScreen->mSpecialUpDuration = 20.0f;
        // The start itself does not ask whether the upgrade was used: the later rows run with the
        // flag already set. Only the hover and the press keep to once a day.
        mScreen->StartSpecialUpgrade(c.level);
        EXPECT_EQ(mScreen->mSpecialUpState, c.level);
        EXPECT_EQ(mScreen->mSpecialUpElapsed, 0.0f);
        EXPECT_EQ(UpdatesUntilIdle(3000), c.updates);
        // The two are exactly equal, although 151 steps add up to about 1.51 for the clock: the
        // end sets the elapsed time to the duration rather than leaving the overshoot.
        EXPECT_EQ(mScreen->mSpecialUpElapsed, mScreen->mSpecialUpDuration);
        EXPECT_TRUE(mScreen->mSpecialUpUsed);
    }
}

TEST_F(SpecialUpgrades, TheClubAndTheTimeAreUsedAsTheyStart)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        // The flag is cleared for each level, or the second one would pass on what the first one
        // set.
        mScreen->mSpecialUpUsed = false;
        mScreen->StartSpecialUpgrade(level);
        EXPECT_TRUE(mScreen->mSpecialUpUsed);
        EXPECT_EQ(mScreen->mSpecialUpState, level);
        EXPECT_TRUE(mScreen->mSpecialUpImages.empty()) << "the button reacts no more";
    }
    // Only the club sounds.
    EXPECT_EQ(CommandsStartingWith("PLAY,SOUND_"), std::vector<std::string>{"PLAY,SOUND_CLUB"});
}

TEST_F(SpecialUpgrades, LevelsWithoutAnUpgradeStartNothing)
{
    // The upgrades belong to levels 0 to 5, so these ids lie just outside both ends, with one
    // further on.
    for (int level : {-1, 6, 7}) {
        mScreen->StartSpecialUpgrade(level);
        EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
        EXPECT_FALSE(mScreen->mSpecialUpUsed);
    }
    // The images stay collected, so the button still reacts after a start that came to nothing.
    EXPECT_EQ(mScreen->mSpecialUpImages.size(), 3u);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(SpecialUpgrades, TheStartAnimationPlaysOverTheButtonUntilTheEnd)
{
    ImageObject* button = Named("ID_IMAGE_SPECIAL_UP");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(mScreen->mDrawList.GetLayer(button), LayeredDrawList::kOverlayLayer);
    mScreen->StartSpecialUpgrade(3);
    ImageObject* burst = mScreen->GetSpecialUpEffect();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(mScreen->mUpgradeEffects.at("ID_IMAGE_SPECIAL_UP_EFFECT").get(), burst);
    EXPECT_EQ(burst->GetWidth(), kBurstSize);
    // The burst of 96 is centred on the button of 64: 620 + 32 - 48 = 604 across and 486 + 32 - 48
    // = 470 down.
    EXPECT_EQ(static_cast<int>(burst->mX), kButtonX + kButtonSize / 2 - kBurstSize / 2);
    EXPECT_EQ(static_cast<int>(burst->mY), kButtonY + kButtonSize / 2 - kBurstSize / 2);
    EXPECT_EQ(mScreen->mDrawList.GetLayer(burst), LayeredDrawList::kOverlayLayer);
    EXPECT_TRUE(burst->mPlaying);
    // The whole list is compared, not just a prefix, so any other command sent by the start would
    // fail here.
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_CRYSTAL"});
    // The flag lies on the customer manager, which outlives the effect, so the end has to clear it
    // again, as checked below.
    EXPECT_TRUE(Kite::CustomerManager::Instance()->mMenusAtArrival);

    EXPECT_EQ(UpdatesUntilIdle(3000), 2000);
    EXPECT_FALSE(mScreen->mDrawList.Contains(burst));
    EXPECT_FALSE(Kite::CustomerManager::Instance()->mMenusAtArrival);
    // The button and its highlights fade away.
    EXPECT_TRUE(button->mFadingOut);
    EXPECT_TRUE(Named("ID_IMAGE_SPECIAL_UP_HL1")->mFadingOut);
    EXPECT_TRUE(Named("ID_IMAGE_SPECIAL_UP_HL2")->mFadingOut);
}

// The time given back is the time spent, up to 10 seconds, so the clock never shows more than the
// whole day. With 100 of 120 seconds spent, the 20 left become 30 and the clock's steps go from
// 200 to 300.
TEST_F(SpecialUpgrades, TheClockGivesBackAtMostTenSeconds)
{
    Kite::CustomClock* clock = mScreen->mClock.get();
    ASSERT_NE(clock, nullptr);
    const uint16_t total = 120;
    const struct
    {
        int spent;
        int back;
    } cases[] = {{3, 3}, {100, 10}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spent);
        mScreen->mLevelHud.Start(1, 100, 200, total);
        clock->Start(total);
        mScreen->mLevelHud.mSecondsLeft = static_cast<uint16_t>(total - c.spent);
        // Any value but 0 would do: it makes the reset visible, which happens even in the row that
        // gives nothing back.
        mScreen->mLevelHud.mTickCounter = 42;
        clock->mStepsLeft = (total - c.spent) * 10;
        // The hand turns towards negative angles, ten steps a second. After 100 seconds it stands
        // at -1000 steps, and 10 seconds back bring it to -900.
        clock->mHandAngle = -clock->mStepAngle * static_cast<float>(c.spent * 10);
        const float angle = clock->mHandAngle;
        // The effect of the previous row is still there, as no row runs to its end. Its glow and
        // the queue are cleared so that the lookups below find only this row's.
        mScreen->RemoveBubbleEffects();
        mScreen->mPendingAdds.clear();

        mScreen->StartSpecialUpgrade(4);
        EXPECT_EQ(mScreen->mLevelHud.mSecondsLeft, total - c.spent + c.back);
        EXPECT_EQ(mScreen->mLevelHud.mTickCounter, 0);
        EXPECT_EQ(clock->mStepsLeft, (total - c.spent + c.back) * 10);
        EXPECT_FLOAT_EQ(clock->mHandAngle,
                        angle + clock->mStepAngle * static_cast<float>(c.back * 10));
        EXPECT_FLOAT_EQ(mScreen->mSpecialUpDuration, 1.5f);
        EXPECT_TRUE(clock->mPulseActive);
        // A glow centred on the clock, queued in its layer.
        ImageObject* glow = EffectOf(clock);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(QueuedLayer(glow), mScreen->mDrawList.GetLayer(clock));
        EXPECT_EQ(static_cast<int>(glow->mX),
                  static_cast<int>(clock->mX) + clock->GetWidth() / 2 - kGlowSize / 2);
        EXPECT_TRUE(glow->mPlaying);
        // This also empties the recorded commands, so each row finds exactly one sound of its own.
        EXPECT_EQ(CommandsStartingWith("PLAY,SOUND_RA"), std::vector<std::string>{"PLAY,SOUND_RA"});
    }
}

TEST_F(SpecialUpgrades, AStoppedDayGivesTheClockItsStepsButNotTheCounters)
{
    Kite::CustomClock* clock = mScreen->mClock.get();
    ASSERT_NE(clock, nullptr);
    mScreen->mLevelHud.Start(1, 100, 200, 60);
    // No seconds left means a stopped day, whose counters stay as they are. The clock still gets
    // the full 10 seconds, as all 60 are spent: 10 * 10 = 100 steps.
    mScreen->mLevelHud.mSecondsLeft = 0;
    // A value other than 0 shows that the counter is not reset here, unlike on a running day.
    mScreen->mLevelHud.mTickCounter = 7;
    clock->mStepsLeft = 0;
    mScreen->StartSpecialUpgrade(4);
    EXPECT_EQ(mScreen->mLevelHud.mSecondsLeft, 0);
    EXPECT_EQ(mScreen->mLevelHud.mTickCounter, 7);
    EXPECT_EQ(clock->mStepsLeft, 100);
}

TEST_F(SpecialUpgrades, PatienceGlowsBesideEveryWaitingBubble)
{
    Kite::Bubble& first = AddWaitingCustomer(400, 200);
    Kite::Bubble& second = AddWaitingCustomer(100, 150);
    // One bubble is already in the list and the other only queued, since the effect has to find
    // the layer of both.
    mScreen->mDrawList.Add(&first, 1);
    mScreen->QueueDrawListAdd(&second, 2);
    mScreen->StartSpecialUpgrade(2);
    EXPECT_TRUE(Kite::CustomerManager::Instance()->mPatienceFrozen);
    EXPECT_EQ(CommandsStartingWith("PLAY,"), std::vector<std::string>{"PLAY,SOUND_TAO"});
    ASSERT_EQ(mScreen->mBubbleEffects.size(), 2u);
    ImageObject* glow = EffectOf(&first);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->mScale, 0.9f);
    // The glow sits at the bubble's right edge, 16 beyond it: 400 - 48 + 100 + 16 = 468. Down, it
    // is centred and moved by 4: 200 + 30 - 24 + 4 = 210.
    EXPECT_EQ(static_cast<int>(glow->mX), 400 - kGlowSize + kBubbleWidth + 16);
    EXPECT_EQ(static_cast<int>(glow->mY), 200 + kBubbleHeight / 2 - kGlowSize / 2 + 4);
    EXPECT_EQ(QueuedLayer(glow), 1);
    // A bubble that takes its layer in this update is in that layer.
    EXPECT_EQ(QueuedLayer(EffectOf(&second)), 2);

    // The bubble moves to another layer: its glow follows it, beside it still.
    mScreen->ApplyPendingAdds();
    first.SetPosition(300, 100, true);
    // The queued change of the bubble is what the update looks at; the glow is then queued for the
    // same layer and placed anew.
    mScreen->QueueDrawListAdd(&first, 0);
    mScreen->UpdateSpecialUpgrade();
    EXPECT_EQ(QueuedLayer(glow), 0);
    EXPECT_EQ(static_cast<int>(glow->mX), 300 - kGlowSize + kBubbleWidth + 16);

    // A new bubble in this state gets nothing.
    Kite::Bubble& late = AddWaitingCustomer(600, 150);
    mScreen->QueueDrawListAdd(&late, 1);
    mScreen->UpdateSpecialUpgrade();
    EXPECT_EQ(EffectOf(&late), nullptr);
}

TEST_F(SpecialUpgrades, InTheMenusStateAnArrivingCustomersBubbleGetsAnEffectAsItTakesItsLayer)
{
    mScreen->StartSpecialUpgrade(3);
    mScreen->ApplyPendingAdds();
    Kite::Bubble& bubble = AddWaitingCustomer(400, 200);
    SilentPhone phone;
    // This bubble has a phone as its host instead of a customer, which is the only difference from
    // the other one queued below.
    Kite::Bubble call(&phone);
    mScreen->UpdateSpecialUpgrade();
    EXPECT_TRUE(mScreen->mBubbleEffects.empty()) << "not before it takes a layer";

    mScreen->QueueDrawListAdd(&bubble, 2);
    mScreen->QueueDrawListAdd(&call, 2);
    mScreen->UpdateSpecialUpgrade();
    ImageObject* glow = EffectOf(&bubble);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(EffectOf(&call), nullptr) << "a phone order's bubble gets none";
    EXPECT_EQ(QueuedLayer(glow), 2);
    // Here the glow is centred on the bubble at full scale: 400 + 50 - 24 = 426 across and 200 +
    // 30 - 24 = 206 down.
    EXPECT_EQ(static_cast<int>(glow->mX), 400 + kBubbleWidth / 2 - kGlowSize / 2);
    EXPECT_EQ(static_cast<int>(glow->mY), 200 + kBubbleHeight / 2 - kGlowSize / 2);
    EXPECT_FLOAT_EQ(glow->mScale, 1.0f);
    mScreen->ApplyPendingAdds();
    EXPECT_EQ(mScreen->mDrawList.GetLayer(glow), 2);

    // Its next layer change keeps the same effect, centred again.
    bubble.SetPosition(100, 100, true);
    mScreen->QueueDrawListAdd(&bubble, 1);
    mScreen->UpdateSpecialUpgrade();
    // The same pointer shows that the glow was moved and not made a second time for the bubble.
    EXPECT_EQ(EffectOf(&bubble), glow);
    EXPECT_EQ(QueuedLayer(glow), 1);
    EXPECT_EQ(static_cast<int>(glow->mX), 100 + kBubbleWidth / 2 - kGlowSize / 2);
    // This bubble is a local and unknown to the fixture's clean-up, so it has to leave the draw
    // list and the queue before it dies at the end of the test.
    Forget(&call);
}

TEST_F(SpecialUpgrades, ABubbleLosesItsEffectOnceItsCustomerLeaves)
{
    Kite::Bubble& bubble = AddWaitingCustomer(400, 200);
    mScreen->mDrawList.Add(&bubble, 1);
    mScreen->StartSpecialUpgrade(2);
    mScreen->ApplyPendingAdds();
    ImageObject* glow = EffectOf(&bubble);
    ASSERT_NE(glow, nullptr);
    // An update with the customer still waiting keeps the glow, so its loss below is due to the
    // new state alone.
    mScreen->UpdateSpecialUpgrade();
    EXPECT_TRUE(mScreen->mDrawList.Contains(glow));

    CustomerOf(0).script.state = Kite::AWAY1;
    mScreen->UpdateSpecialUpgrade();
    EXPECT_FALSE(mScreen->mDrawList.Contains(glow));
    EXPECT_EQ(EffectOf(&bubble), glow) << "kept until its bubble goes";

    // The bubble waits for its deletion: its effect goes with it.
    mScreen->mDeleteLater.push_back(&bubble);
    mScreen->ForgetDeletedBubbleEffects();
    // The fixture owns the bubble; left in this list, it would be deleted a second time by the
    // scene.
    mScreen->mDeleteLater.clear();
    EXPECT_TRUE(mScreen->mBubbleEffects.empty());
}

TEST_F(SpecialUpgrades, ServedOrdersAndBubblesOffTheFloorLoseTheirEffects)
{
    Kite::Bubble& served = AddWaitingCustomer(400, 200);
    Kite::Bubble& taken = AddWaitingCustomer(100, 200);
    mScreen->mDrawList.Add(&served, 1);
    mScreen->mDrawList.Add(&taken, 1);
    mScreen->StartSpecialUpgrade(2);
    mScreen->ApplyPendingAdds();
    ImageObject* servedGlow = EffectOf(&served);
    ASSERT_NE(servedGlow, nullptr);
    ASSERT_NE(EffectOf(&taken), nullptr);

    // The two bubbles lose their effects in different ways: the served one stays on the floor and
    // keeps its entry with the glow undrawn, while the one off the floor loses the entry too.
    CustomerOf(0).script.orderComplete = true;
    // The floor lets the second bubble go; its deletion is the scene's next update.
    auto& bubbles = Kite::CustomerManager::Instance()->mBubbles;
    bubbles.erase(std::find(bubbles.begin(), bubbles.end(), &taken));
    mScreen->UpdateSpecialUpgrade();
    EXPECT_FALSE(mScreen->mDrawList.Contains(servedGlow));
    EXPECT_EQ(EffectOf(&taken), nullptr);
    // The entry left is the served bubble's.
    EXPECT_EQ(mScreen->mBubbleEffects.size(), 1u);
}

TEST_F(SpecialUpgrades, TheEndDeletesEveryEffectEvenOneStillQueued)
{
    Kite::Bubble& bubble = AddWaitingCustomer(400, 200);
    mScreen->QueueDrawListAdd(&bubble, 1);
    mScreen->StartSpecialUpgrade(2);
    // After the end this pointer is only compared with the list's entries and no longer followed,
    // since the glow is deleted by then.
    const ImageObject* glow = EffectOf(&bubble);
    ASSERT_NE(glow, nullptr);
    // This makes sure the glow is still in the queue and not yet in the list, the case in which a
    // later applying of the queue would add a deleted object.
    ASSERT_EQ(QueuedLayer(glow), 1);
    mScreen->EndSpecialUpgrade();
    EXPECT_TRUE(mScreen->mBubbleEffects.empty());
    // The queued changes were applied first, then the effect left the list.
    EXPECT_TRUE(mScreen->mPendingAdds.empty());
    EXPECT_EQ(mScreen->mDrawList.GetLayer(&bubble), 1);
    EXPECT_FALSE(mScreen->mDrawList.Contains(glow));
}

TEST_F(SpecialUpgrades, TheEndOfTheUpgradeLeavesARunningBreakTimesPatienceFrozen)
{
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    mScreen->StartSpecialUpgrade(2);
    // Both the upgrade and the break time rely on the one patience flag, so the end of the upgrade
    // may clear it only when no break is running.
    mScreen->mBreakTime.mActive = true;
    mScreen->EndSpecialUpgrade();
    EXPECT_TRUE(customers->mPatienceFrozen);

    mScreen->mSpecialUpUsed = false;
    mScreen->StartSpecialUpgrade(2);
    // The second round differs only in the break being over, and now the end releases the
    // patience.
    mScreen->mBreakTime.mActive = false;
    mScreen->EndSpecialUpgrade();
    EXPECT_FALSE(customers->mPatienceFrozen);
}

// The robot's draw-list entry: in the automatic band.
bool InAutomaticBand(const LayeredDrawList& list, const ImageObject* object)
{
    // An object missing from the list gives false as well, so a true answer also proves that it
    // was added.
    for (const auto& entry : list.GetEntries())
        if (entry.mObject == object)
            return entry.mAutoLayer != 0;
    return false;
}

TEST_F(SpecialUpgrades, TheRobotStartedByTheButtonStopsWithTheEffect)
{
    MakeLevelCurrent(5);
    mScreen->CreateZozuOMatic();
    // The test shares ownership of the robot, so it can still ask for its state after the effect
    // has ended.
    std::shared_ptr<Kite::ZozuOMatic> robot = mScreen->mZozuOMatic;
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(static_cast<int>(robot->mX), kButtonX);
    EXPECT_EQ(static_cast<int>(robot->mY), kButtonY);
    EXPECT_TRUE(InAutomaticBand(mScreen->mDrawList, robot.get()));

    mScreen->PressSpecialUpgrade(kButtonX + kButtonSize / 2, kButtonY + kButtonSize / 2);
    EXPECT_EQ(mScreen->mSpecialUpState, 5);
    EXPECT_TRUE(robot->active);
    EXPECT_EQ(CommandsStartingWith("PLAY,"), std::vector<std::string>{"PLAY,SOUND_ROBOT"});
    // These are 1999 updates, one short of the effect's 20 seconds, so the robot must still be
    // working after them.
    for (int n = 1; n < 2000; ++n) {
        mScreen->UpdateSpecialUpgrade();
        // The robot's own time runs along with the effect, as on the real floor, but reaches only
        // half of its 40 seconds.
        robot->Update(mScreen->mViewRect);
    }
    EXPECT_TRUE(robot->active);
    // Only the effect is updated here and not the robot, so the stop can come from nothing but the
    // effect's end.
    mScreen->UpdateSpecialUpgrade();
    EXPECT_FALSE(robot->active) << "stopped after 20 s, not its own 40";
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
}

TEST_F(SpecialUpgrades, TheRobotStartedByItsOwnPictureWorksItsFullTime)
{
    MakeLevelCurrent(5);
    mScreen->CreateZozuOMatic();
    std::shared_ptr<Kite::ZozuOMatic> robot = mScreen->mZozuOMatic;
    ASSERT_NE(robot, nullptr);
    // The sample shop has no robot picture: the test gives it one.
    robot->AddImage(mBubblePicture.get());
    robot->SetPosition(kButtonX, kButtonY, true);
    ASSERT_TRUE(robot->OnClick(kButtonX + kBubbleWidth / 2, kButtonY + kBubbleHeight / 2));
    int updates = 0;
    // The bound ends the loop if the robot never stops; the upper limit below then fails instead
    // of the test hanging.
    while (robot->active && updates < 5000) {
        // The upgrade is updated too, to show that while idle it does not stop a robot it has not
        // started.
        mScreen->UpdateSpecialUpgrade();
        robot->Update(mScreen->mViewRect);
        ++updates;
    }
    // 40 seconds at 0.01 a step are about 4000 updates; the margin of 100 on both sides leaves
    // room for rounding and clearly excludes the 2000 of the button's effect.
    EXPECT_GT(updates, 3900);
    EXPECT_LT(updates, 4100);
    EXPECT_EQ(mScreen->mSpecialUpState, GameScreen::kSpecialUpIdle);
    EXPECT_FALSE(mScreen->mSpecialUpUsed) << "the button's upgrade is still to come";
}

} // namespace
} // namespace SpecialUpgradeTests
