// The TV: its channel switches and their sounds, what the floor's customers hear of them, the
// forced channel, and its drawing of the channel strip and the hovered button.
#include "tests/game/shopfloor/phone_tv/PhoneTvFixture.h"

#include <string>

namespace {

using namespace PhoneTv;

// Switches a TV between its noise and four channels and checks the sounds, the messages to the
// customers on the floor and the pixels drawn. RequestWork starts a channel, which plays for the
// work time of 1 s and then falls back to the noise. Customers hear channel numbers one above the
// index used in the code, with 0 for the noise, followed by the TV's upgrade step. A new TV still
// has its first noise announcement to make, so tests about later switches run past it first.
constexpr int kTvX = 100;
constexpr int kTvY = 100;
constexpr int kUpgradeStep = 2;
// The screen area inside the body, where the body's picture is clear.
constexpr int kAreaX = 10;
constexpr int kAreaY = 10;
constexpr int kAreaWidth = 40;
constexpr int kAreaHeight = 30;
constexpr uint32_t kBody = 0xFF404040u;
constexpr uint32_t kBackdrop = 0xFF000000u;
// The four rows differ clearly in brightness, so a single pixel tells which one was drawn.
constexpr uint32_t kNoiseRows[] = {0xFF808080u, 0xFFA0A0A0u, 0xFFC0C0C0u, 0xFFE0E0E0u};
constexpr uint32_t kChannels[] = {0xFFC02020u, 0xFF20C020u, 0xFF2020C0u, 0xFFC0C020u};

// A switch stops all four channel sounds in this order, whichever one was playing, before it
// starts a new one.
const std::vector<std::string> kStops = {"STOP,SOUND_TV1", "STOP,SOUND_TV2", "STOP,SOUND_TV3",
                                         "STOP,SOUND_TV4"};

// Compares the four bytes of two colours, alpha included, and allows each a difference of 2. The
// bytes are cast to int first, since an unsigned difference would wrap instead of going below 0.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > 2 || difference < -2)
            return false;
    }
    return true;
}

std::vector<std::string> StopsThen(const std::string& play)
{
    std::vector<std::string> commands = kStops;
    commands.push_back(play);
    return commands;
}

// Mounts a TV with a screen area for each test. TearDown drops it before the base fixture clears
// the floor's customers and goes on to its own TearDown.
class TVTest : public PhoneTvTest
{
protected:
    void SetUp() override
    {
        PhoneTvTest::SetUp();
        mTv = MakeTv(true);
    }
    void TearDown() override
    {
        mTv.reset();
        PhoneTvTest::TearDown();
    }

    // A TV as the builder mounts it: a body with a clear screen area, its channel pictures
    // (the noise of four cel rows), the noise shown.
    std::unique_ptr<Kite::TV> MakeTv(bool withScreenArea)
    {
        auto tv = std::make_unique<Kite::TV>(kUpgradeStep, 0);
        Kite::MemoryImage* body = Solid(80, 60, kBody);
        uint32_t* bits = body->GetBits();
        // Cuts a clear hole into the body where the strip is to show through.
        for (int y = kAreaY; y < kAreaY + kAreaHeight; ++y)
            std::fill(bits + y * 80 + kAreaX, bits + y * 80 + kAreaX + kAreaWidth, 0u);
        // After a direct write to the pixels, the image must be told of the change and must work
        // out its transparency again.
        body->MarkBitsModified();
        body->RecomputeAlphaFlags();
        tv->AddImages({body});
        if (withScreenArea)
            tv->AddTreatPlace(kAreaX, kAreaY, kAreaWidth, kAreaHeight, 1.0f);
        tv->SetXY(kTvX, kTvY);
        tv->SetWorkTime(1.0f);
        // A channel strip has one cel row, so its picture cycle is 1/12 s against the noise's 4/12
        // s.
        for (int channel = 0; channel < 4; ++channel)
            tv->SetChannelPicture(Strip(16, 8, {kChannels[channel]}), channel);
        tv->SetChannelPicture(
            Strip(16, 8, {kNoiseRows[0], kNoiseRows[1], kNoiseRows[2], kNoiseRows[3]}),
            Kite::TV::kNoise);
        // Comes after the noise strip is set, because the cycle time follows that strip's rows.
        tv->ShowNoise();
        return tv;
    }

    // Past the first picture cycle, with its announcement and sounds taken.
    void PastFirstCycle(TestSupport::ScriptedCustomer& watcher)
    {
        // Lets the first noise announcement happen, so that the calls and sounds recorded
        // afterwards belong to the test's own switches.
        RunUpdates(*mTv, UpdatesToReach(4.0f / 12.0f));
        watcher.calls.clear();
        TakeCommands();
    }

    std::unique_ptr<Kite::TV> mTv;
};

TEST_F(TVTest, AFreshTvAnnouncesTheNoiseOnceAfterItsFirstCycle)
{
    TestSupport::ScriptedCustomer& first = FloorCustomer();
    TestSupport::ScriptedCustomer& second = FloorCustomer();
    EXPECT_FLOAT_EQ(mTv->cycleTime, 4.0f / 12.0f) << "the noise's four rows";
    const int cycle = UpdatesToReach(4.0f / 12.0f);
    // 33 updates reach 0.33 s, just short of a third of a second, and the 34th passes it.
    EXPECT_EQ(cycle, 34);

    RunUpdates(*mTv, cycle - 1);
    EXPECT_TRUE(first.calls.empty());
    RunUpdates(*mTv, 1);
    EXPECT_EQ(first.calls, std::vector<std::string>{"OnTVChannel 0 2"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"OnTVChannel 0 2"});
    EXPECT_EQ(TakeCommands(), kStops) << "the noise plays no sound";
    EXPECT_FALSE(mTv->IsWorking());

    // Two seconds are about six more noise cycles, none of which may announce again.
    RunUpdates(*mTv, 200);
    EXPECT_EQ(first.calls.size(), 1u) << "announced once";
}

TEST_F(TVTest, AChannelPlaysForTheWorkTimeThenTheNoiseReturns)
{
    TestSupport::ScriptedCustomer& watcher = FloorCustomer();
    PastFirstCycle(watcher);

    mTv->RequestWork(2);
    EXPECT_EQ(TakeCommands(), StopsThen("PLAY,SOUND_TV3,ITER"));
    // A requested channel is announced at once, without waiting for a picture cycle as the first
    // noise does. Index 2 is heard as channel 3.
    EXPECT_EQ(watcher.calls, std::vector<std::string>{"OnTVChannel 3 2"});
    EXPECT_TRUE(mTv->IsWorking());
    EXPECT_EQ(mTv->currentPicture, mTv->channelPictures[2]);
    EXPECT_FLOAT_EQ(mTv->cycleTime, 1.0f / 12.0f);

    mTv->RequestWork(0);
    EXPECT_TRUE(TakeCommands().empty()) << "a playing channel cannot be changed";
    EXPECT_EQ(mTv->currentPicture, mTv->channelPictures[2]);
    EXPECT_EQ(watcher.calls.size(), 1u);

    watcher.calls.clear();
    // The work time decides when the channel ends, not the much shorter cycle of its picture.
    EXPECT_EQ(RunUntilIdle(*mTv), UpdatesToReach(1.0f));
    EXPECT_EQ(TakeCommands(), kStops);
    EXPECT_EQ(watcher.calls, std::vector<std::string>{"OnTVChannel 0 2"});
    EXPECT_EQ(mTv->currentPicture, mTv->noisePicture);
    EXPECT_FLOAT_EQ(mTv->elapsed, 0.0f);
}

TEST_F(TVTest, AForcedChannelRedirectsEverySwitchButTheOneBackToNoise)
{
    TestSupport::ScriptedCustomer& watcher = FloorCustomer();
    PastFirstCycle(watcher);
    mTv->SetForcedChannel(1);
    EXPECT_FALSE(mTv->IsWorking()) << "setting it only stores it";
    // Neither press is the forced channel 1, so both must be seen to be redirected to it.
    for (int pressed : {0, 3}) {
        SCOPED_TRACE(pressed);
        mTv->RequestWork(pressed);
        EXPECT_EQ(TakeCommands(), StopsThen("PLAY,SOUND_TV2,ITER"));
        EXPECT_EQ(mTv->currentPicture, mTv->channelPictures[1]);
        RunUntilIdle(*mTv);
        EXPECT_EQ(mTv->currentPicture, mTv->noisePicture);
        // The return to the noise stays channel 0; were it redirected as well, the TV would never
        // come to rest.
        EXPECT_EQ(watcher.calls, (std::vector<std::string>{"OnTVChannel 2 2", "OnTVChannel 0 2"}));
        watcher.calls.clear();
        TakeCommands();
    }
}

TEST_F(TVTest, TheStripsCelFillsTheScreenAreaUnderTheBody)
{
    auto target = Target(300, 300, kBackdrop);
    Kite::Graphics g(target.get());
    // Laid out by an update, then 0.2 s into the noise's cycle of 1/3 s over four rows: row 2.
    mTv->Update(kDesign);
    // 0.2 s is 0.6 of the cycle, and 0.6 of four rows is 2.4, hence row 2.
    mTv->frameTimer = 0.2f;
    mTv->Draw(&g);
    const int left = kTvX + kAreaX;
    const int top = kTvY + kAreaY;
    // Stretched drawing rounds the channels a little.
    EXPECT_PRED2(Near, PixelAt(*target, left, top), kNoiseRows[2]);
    // The opposite corner shows that the cel of 16 x 8 is stretched to the area's 40 x 30.
    EXPECT_PRED2(Near, PixelAt(*target, left + kAreaWidth - 1, top + kAreaHeight - 1),
                 kNoiseRows[2])
        << "stretched over the whole area";
    EXPECT_PRED2(Near, PixelAt(*target, left - 1, top), kBody);
    EXPECT_PRED2(Near, PixelAt(*target, kTvX, kTvY), kBody);

    // Without the screen area not even the body is drawn, so the whole target must keep its
    // colour.
    auto bare = MakeTv(false);
    bare->Update(kDesign);
    auto empty = Target(300, 300, kBackdrop);
    Kite::Graphics h(empty.get());
    bare->Draw(&h);
    for (int n = 0; n < 300 * 300; ++n)
        ASSERT_EQ(empty->GetBits()[n] | 0xFF000000u, kBackdrop)
            << "a TV without area draws nothing";
}

TEST_F(TVTest, TheHoveredButtonIsDrawnOnlyWhileTheMouseIsOverIt)
{
    Kite::EqButton* button = AddButton(*mTv, 1, 100, 20);
    // The right and bottom edges themselves still count as the button; one pixel further does not.
    const int right = static_cast<int>(button->mX) + button->GetWidth();
    const int bottom = static_cast<int>(button->mY) + button->GetHeight();
    const int middleX = static_cast<int>(button->mX) + button->GetWidth() / 2;
    const int middleY = static_cast<int>(button->mY) + button->GetHeight() / 2;

    auto idle = Target(400, 300, kBackdrop);
    Kite::Graphics g(idle.get());
    mTv->Draw(&g);
    EXPECT_EQ(PixelAt(*idle, middleX, middleY), kBackdrop) << "no button drawn without hover";

    EXPECT_TRUE(mTv->OnMouseMove(right, bottom)) << "edges included";
    EXPECT_TRUE(mTv->hoverShown);
    EXPECT_EQ(mTv->hoverButton, 0);
    auto hovered = Target(400, 300, kBackdrop);
    Kite::Graphics h(hovered.get());
    mTv->Draw(&h);
    // Any change of the pixel will do, since the button's own colour is not the point here.
    EXPECT_NE(PixelAt(*hovered, middleX, middleY), kBackdrop);

    EXPECT_FALSE(mTv->OnMouseMove(right + 1, bottom));
    EXPECT_FALSE(mTv->hoverShown);
}

} // namespace
