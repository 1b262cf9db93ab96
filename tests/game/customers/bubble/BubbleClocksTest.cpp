// The bubble's clocks: the box animation with its one sound, and the countdown pulse with its
// warning.
#include "tests/game/customers/bubble/BubbleFixture.h"

namespace BubbleTest {
namespace {

using namespace Kite;

const std::string kBoxSound = "PLAY,SOUND_BOXIT,ITER";
const std::string kWarning = "PLAY,SOUND_WARNING_SPECIAL,ITER";

using BubbleClocks = BubbleFixture;

// The updates (counted from 1 after StartBoxing) on which the box sound was sent, running
// until boxing ends or 200 updates have passed.
std::vector<int> BoxSoundUpdates(Bubble& bubble, std::vector<std::string>& sounds)
{
    std::vector<int> updates;
    bubble.StartBoxing();
    for (int update = 1; update <= 200 && !bubble.IsShowingOrder(); ++update) {
        sounds.clear();
        bubble.Update(ImageObjectTest::kDesign);
        for (const std::string& sound : sounds)
            if (sound == kBoxSound)
                updates.push_back(update);
    }
    return updates;
}

TEST_F(BubbleClocks, TheBoxSoundPlaysOnceWhenTheClockPassesItsMoment)
{
    auto customer = Waiting();
    Want(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    // The update that finds 65 steps of 0.01 behind it, 0.6499997 s.
    EXPECT_EQ(BoxSoundUpdates(*bubble, sounds), std::vector<int>{66});
    EXPECT_FALSE(bubble->boxing);
    // Each boxing plays it again.
    EXPECT_EQ(BoxSoundUpdates(*bubble, sounds), std::vector<int>{66});
    // A box of 0.64 s ends before that moment.
    bubble->SetBoxTime(0.64f);
    EXPECT_TRUE(BoxSoundUpdates(*bubble, sounds).empty());
    EXPECT_FALSE(bubble->boxing);
}

TEST_F(BubbleClocks, ATelephoneBoxIsSilentAndReportsItsEndOnce)
{
    TestSupport::FakePhoneBubbleHost phone;
    ProbeBubble bubble(&phone);
    EXPECT_TRUE(BoxSoundUpdates(bubble, sounds).empty());
    EXPECT_FALSE(bubble.boxing);
    EXPECT_EQ(phone.Count("OnBoxingFinished"), 1);
    bubble.Update(ImageObjectTest::kDesign);
    EXPECT_EQ(phone.Count("OnBoxingFinished"), 1);
}

TEST_F(BubbleClocks, TheBoxShowsItsWallAndTheTreatUntilTheLidComesDown)
{
    auto customer = Waiting();
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    MemoryImage* strip = Solid(30, 25 * 20, kDouble);
    strip->mRows = 25;
    bubble->SetBoxImages(strip, Solid(30, 20, kRestrict));
    bubble->SetBoxPosition(500, 400);
    std::unique_ptr<Zozu> cake = Cake();
    bubble->SetBoxedTreat(cake.get());
    ASSERT_NE(bubble->boxedTreat, nullptr);
    EXPECT_NE(bubble->boxedTreat.get(), cake.get());
    const int width = bubble->boxedTreat->GetWidth();
    const int height = bubble->boxedTreat->GetHeight();
    EXPECT_EQ(bubble->boxedTreat->mX, 500 - width / 2);
    EXPECT_EQ(bubble->boxedTreat->mY, 400 - 10 - height);
    // A new box point takes the treat along.
    bubble->SetBoxPosition(520, 400);
    EXPECT_EQ(bubble->boxedTreat->mX, 520 - width / 2);
    const struct
    {
        float clock;
        bool wall;
    } cases[] = {{0.0f, true}, {0.49f, true}, {0.5f, false}, {0.9f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        bubble->StartBoxing();
        bubble->boxClock = c.clock;
        auto target = ImageObjectTest::Target(800, 600, kBackdrop);
        Graphics g(target.get());
        bubble->Draw(&g);
        // The wall at (box - (15, 40)); the box's cel of 30 x 20 stands on the box point.
        EXPECT_EQ(Near(ImageObjectTest::PixelAt(*target, 520 - 15, 400 - 40), kRestrict), c.wall);
        ExpectFilled(*target, 520 - 15, 400 - 20, 30, 20, kDouble);
        // Boxing shows nothing of the order.
        EXPECT_EQ(CountNear(*target, kSingle), 0);
    }
}

TEST_F(BubbleClocks, TheCountdownPulsesAndWarnsOncePerStart)
{
    auto customer = Waiting();
    Want(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    auto target = ImageObjectTest::Target(800, 600, kBackdrop);
    Graphics g(target.get());
    const auto run = [&](int updates) {
        int beats = 0;
        for (int n = 0; n < updates; ++n) {
            bubble->Update(ImageObjectTest::kDesign);
            bubble->Draw(&g);
            beats += bubble->mScale > 1.0f ? 1 : 0;
        }
        return beats;
    };
    bubble->StartCountdown(1.0f);
    EXPECT_TRUE(bubble->warningPending);
    const int beats = run(50);
    EXPECT_GT(beats, 0);
    EXPECT_LT(beats, 50);
    EXPECT_EQ(CountSound(kWarning), 1);
    // A second start while it runs changes nothing.
    const float elapsed = bubble->indicator->elapsed;
    bubble->StartCountdown(9.0f);
    EXPECT_FLOAT_EQ(bubble->indicator->elapsed, elapsed);
    EXPECT_FLOAT_EQ(bubble->indicator->duration, 1.0f);
    EXPECT_FALSE(bubble->warningPending);
    // It ends by itself; the bubble stands still again.
    run(60);
    EXPECT_FALSE(bubble->indicator->active);
    EXPECT_EQ(run(10), 0);
    EXPECT_EQ(CountSound(kWarning), 1);
    // A stop rewinds it, and the next start warns again.
    bubble->StopCountdown();
    EXPECT_FALSE(bubble->indicator->active);
    EXPECT_FLOAT_EQ(bubble->indicator->elapsed, 0.0f);
    bubble->StartCountdown(1.0f);
    EXPECT_GT(run(5), 0);
    EXPECT_EQ(CountSound(kWarning), 2);
    bubble->StopCountdown();
    EXPECT_EQ(run(10), 0);
}

TEST_F(BubbleClocks, TheCountdownRateFollowsTheTimeLeft)
{
    auto customer = Waiting();
    Want(*customer);
    std::unique_ptr<ProbeBubble> bubble = MakeBubble(*customer);
    auto target = ImageObjectTest::Target(800, 600, kBackdrop);
    Graphics g(target.get());
    const struct
    {
        const char* name;
        float elapsed;
        float duration;
        float minimumRemaining;
        bool beat;
    } cases[] = {
        // 0.5 / 2 + 2 = 2.25 beats a second: ceil(0.2 x 2.25) = 1.
        {"early, odd", 0.2f, 2.2f, 0.5f, true},
        // ceil(0.5 x 2.25) = 2.
        {"early, even", 0.5f, 2.5f, 0.5f, false},
        // Near the end the rate stops at 0.5 / 0.5 + 2 = 3: ceil(1.2 x 3) = 4, where 0.1 s
        // left would give 0.5 / 0.1 + 2 = 7 and ceil(8.4) = 9.
        {"at the end, even", 1.2f, 1.3f, 0.5f, false},
        // ceil(1.4 x 3) = 5, where a rate of 7 would give 10.
        {"at the end, odd", 1.4f, 1.5f, 0.5f, true},
        // No minimum: one beat a second, ceil(1.5) = 2, ceil(2.5) = 3.
        {"steady, even", 1.5f, 9.0f, 0.0f, false},
        {"steady, odd", 2.5f, 9.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bubble->indicator->active = true;
        bubble->indicator->elapsed = c.elapsed;
        bubble->indicator->duration = c.duration;
        bubble->indicator->minimumRemaining = c.minimumRemaining;
        bubble->Draw(&g);
        EXPECT_FLOAT_EQ(bubble->mScale, c.beat ? 1.08f : 1.0f);
    }
}

} // namespace
} // namespace BubbleTest
