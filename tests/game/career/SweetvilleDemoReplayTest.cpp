// Sweetville's normal days played through the application's own main loop with the demo
// recorder on: the player's presses reach the game as window messages, as a person's do, and
// the recorder writes them with everything else it records. The demo is then played back
// from the same start (the shipped data root, a new profile, the recorded seed) by the demo
// player alone. The save file must come out byte for byte the same; a replay that drifts names
// the first update at which the game differed from the recording.
#include "tests/game/career/CareerPlayer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/TempFolder.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/CustomerFloorSeam.h"
#include "game/assembly/CustomerToolSeam.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/screens/MainMenu.h"
#include "platform/events/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace CareerTests {
namespace {

// FNV-1a over the values fed in.
class Hash
{
public:
    Hash& Add(int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            mValue ^= static_cast<uint8_t>(value >> (8 * i));
            mValue *= 0x100000001b3ull;
        }
        return *this;
    }
    Hash& Add(const std::string& text)
    {
        for (const char c : text)
            Add(static_cast<int64_t>(c));
        return *this;
    }
    // A position, to a sixteenth of a pixel.
    Hash& AddPosition(float value) { return Add(static_cast<int64_t>(value * 16.0f)); }
    uint32_t Value() const { return static_cast<uint32_t>(mValue ^ (mValue >> 32)); }

private:
    uint64_t mValue = 0xcbf29ce484222325ull;
};

// What the game shows after an update, small enough to keep one per update beside the demo.
struct GameDigest
{
    uint32_t screen = 0; // the current screen's class; 0 while none is current
    int mouseX = 0;
    int mouseY = 0;
    int money = 0;         // the player's purse
    int earned = 0;        // earned on today's floor
    uint32_t floor = 0;    // the customers: names, states, hearts, positions
    uint32_t machines = 0; // the machines: kinds, work, contents
    uint32_t heroine = 0;  // where the heroine stands and what she holds

    bool operator==(const GameDigest&) const = default;
};

std::string Describe(const GameDigest& d)
{
    std::ostringstream text;
    text << "screen " << d.screen << ", mouse " << d.mouseX << "," << d.mouseY << ", money "
         << d.money << ", earned " << d.earned << ", customers " << d.floor << ", machines "
         << d.machines << ", heroine " << d.heroine;
    return text.str();
}

GameDigest DigestOf(Kite::GameApp& app)
{
    GameDigest digest;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    Kite::ManagedScreen* current =
        app.GetWidgetManager()->HasWidget(screens) ? screens->GetCurrentScreen() : nullptr;
    if (current != nullptr)
        digest.screen = Hash().Add(std::string(typeid(*current).name())).Value();
    const Kite::Point mouse = app.GetWidgetManager()->GetLastMousePosition();
    digest.mouseX = mouse.mX;
    digest.mouseY = mouse.mY;
    if (const Kite::Player* player = Kite::PlayerManager::Instance()->GetCurrentPlayer())
        digest.money = player->money;
    auto* shop = dynamic_cast<Kite::GameScreen*>(current);
    if (shop == nullptr)
        return digest;
    digest.earned = shop->mLevelHud.mMoneyEarned;
    Hash floor;
    for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor)
        floor.Add(customer->GetName())
            .Add(customer->GetState())
            .Add(customer->GetHearts())
            .AddPosition(customer->mX)
            .AddPosition(customer->mY);
    digest.floor = floor.Value();
    Hash machines;
    for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines)
        machines.Add(machine->GetType())
            .Add(machine->IsWorking())
            .Add(machine->GetWorkValue())
            .Add(machine->CountOccupiedPlaces());
    digest.machines = machines.Value();
    if (Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get())
        digest.heroine = Hash()
                             .AddPosition(heroine->mX)
                             .AddPosition(heroine->mY)
                             .Add(heroine->GetHeldZozu() != nullptr)
                             .Value();
    return digest;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first update at which a replay differed from its recording, and how.
struct Drift
{
    int update = 0;
    std::string what;
};

// What one run came to.
struct RunResult
{
    std::vector<GameDigest> digests; // after each update, by the number of updates done
    std::vector<DayRow> rows;
    std::string save; // the bytes of the save slots file at the end
    std::optional<Drift> drift;
    int updates = 0;
};

// One run of the game on its headless application, as the program runs it: Init, the loading
// thread, then the main loop's steps. The run plays `days` normal days of Sweetville; each is
// requested as the map requests a day once the screen before it has settled. Recording, the
// player decides from what is on the floor and presses through the window's messages, and the
// run ends with the window's close. Playing back, only the demo sends input, each update's
// digest is compared with the recording's, and the run ends with the demo's stream.
class DemoRun
{
public:
    DemoRun(const std::string& demoFile, int days, const std::vector<GameDigest>* recorded)
        : mDays(days), mRecorded(recorded)
    {
        mApp.mDemoFileName = demoFile;
        (Recording() ? mApp.mRecordingDemo : mApp.mPlayingDemo) = true;
    }
    ~DemoRun() { Kite::SetCustomerFloorServices(nullptr); }

    RunResult Run()
    {
        Kite::InstallCustomerToolSeam();
        Kite::InstallCustomerFloorSeam();
        mApp.mOnUpdate = [this] { BeforeUpdate(); };
        // A dialog shows its zoom from a picture its first drawn frame asks for, and the floor
        // needs frames drawn for a while after its dialogs; drawing the whole day would cost
        // most of the run's time.
        mApp.mDrawFrame = [this] { return mShop == nullptr || mApp.mUpdateCount < mDrawUntil; };
        mApp.Init();
        if (Recording())
            Post(Platform::WM_ACTIVATEAPP, 1, 0);
        mApp.StartLoadingThread();
        mApp.mInMainLoop = true;
        const long bound = static_cast<long>(mDays + 1) * 600 * kUpdatesPerSecond * 8;
        for (long step = 0; step < bound && !mApp.mShutdown && !mResult.drift; ++step) {
            mApp.RunLoopStep(nullptr);
            if (Recording() ? mApp.mClosedByUser : StreamEnded())
                break;
        }
        mResult.updates = mApp.mUpdateCount;
        mResult.save = ReadFile(Kite::PlayerManager::Instance()->GetSavePath());
        mApp.mInMainLoop = false;
        return mResult;
    }

private:
    enum class Phase
    {
        kLoading,
        kMenu,
        kShop,
        kDay,
        kAnswer,
        kLeaving,
        kDone
    };

    bool Recording() const { return mRecorded == nullptr; }

    // The demo has run its length (the recorded run ended at the window's close, without the
    // quit confirmation it asks for), or its records are all applied and no update may run.
    bool StreamEnded() const
    {
        const Kite::Buffer& stream = mApp.mDemoBuffer;
        return mApp.mUpdateCount >= mApp.mDemoLength ||
               (mApp.mDemoNeedsHeader && stream.mDataBitSize - stream.mReadBitPos < 6 &&
                mApp.mUpdateCount == mApp.mLastDemoUpdate);
    }

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
    {
        mApp.mPump.PostMessage({mApp.mMainWindow, message, wParam, lParam});
    }

    void Press(Kite::Point at)
    {
        const intptr_t where = Platform::MakeLParam(at.mX, at.mY);
        Post(Platform::WM_MOUSEMOVE, 0, where);
        Post(Platform::WM_LBUTTONDOWN, Platform::MK_LBUTTON, where);
        Post(Platform::WM_LBUTTONUP, 0, where);
    }

    template <class ScreenType> ScreenType* Current()
    {
        if (!TestSupport::ScreensSettled() ||
            !mApp.GetWidgetManager()->HasWidget(Kite::ScreenManager::Instance()))
            return nullptr;
        return dynamic_cast<ScreenType*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
    }

    // Runs before each update, so it sees the game as the last update left it.
    void BeforeUpdate()
    {
        CheckDigest(mApp.mUpdateCount, DigestOf(mApp));
        if (mResult.drift)
            return;
        switch (mPhase) {
        case Phase::kLoading:
            // The new profile, made as soon as the loader has read the players.
            if (mApp.mLoaded) {
                Kite::PlayerManager* players = Kite::PlayerManager::Instance();
                players->mCurrent = players->AddPlayer("Tester");
                mPhase = Phase::kMenu;
            }
            break;
        case Phase::kMenu:
            if (mApp.GetTitleScreen() == nullptr && Current<Kite::MainMenu>() != nullptr)
                RequestDay();
            break;
        case Phase::kShop:
            if (Kite::GameScreen* shop = Current<Kite::GameScreen>()) {
                mShop = shop;
                mPlayer.emplace(*mApp.GetWidgetManager());
                mPlayer->mPress = [this](Kite::Point at) { Press(at); };
                mDayStart = mApp.mUpdateCount;
                mServed.clear();
                mLastAction = mDayStart - kReactionUpdates;
                mPhase = Phase::kDay;
            }
            break;
        case Phase::kDay:
            if (mShop->mStartDialog || mShop->mInfoDialog || mShop->mWinDialog ||
                mShop->mLoseDialog)
                mDrawUntil = mApp.mUpdateCount + 300;
            PlayDayUpdate();
            break;
        case Phase::kAnswer:
            AnswerDayEnd();
            break;
        case Phase::kLeaving:
            // Wherever the day's end led, the next day is requested from there.
            if (Current<Kite::ManagedScreen>() != nullptr)
                NextDay();
            break;
        case Phase::kDone:
            break;
        }
    }

    void CheckDigest(int update, const GameDigest& digest)
    {
        if (Recording()) {
            mResult.digests.push_back(digest);
            return;
        }
        const std::vector<GameDigest>& recorded = *mRecorded;
        if (update >= static_cast<int>(recorded.size())) {
            mResult.drift = Drift{update, "the recording had ended"};
        } else if (!(recorded[static_cast<size_t>(update)] == digest)) {
            mResult.drift = Drift{update, "recorded " + Describe(recorded[update]) +
                                              "\n  replayed " + Describe(digest)};
        }
        mResult.digests.push_back(digest);
    }

    void RequestDay()
    {
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        screens->mRequestedLevelId = 0;
        screens->mRequestedSubLevel = mDay;
        screens->RequestScreen(Kite::kScreenGame);
        mPhase = Phase::kShop;
    }

    // One update of a shop day: the day's outcome when it is decided, else, recording, the
    // player's next action once its reaction time has passed.
    void PlayDayUpdate()
    {
        Kite::GameScreen& shop = *mShop;
        const int updates = mApp.mUpdateCount - mDayStart;
        for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
            if (customer->IsOrderServed())
                mServed.insert(customer);
        }
        if (shop.mWinDialog || shop.mLoseDialog || updates >= 600 * kUpdatesPerSecond) {
            DayRow row;
            row.day = "Sweetville " + std::to_string(mDay);
            row.goal = shop.mLevelHud.mGoal;
            row.earned = shop.mLevelHud.mMoneyEarned;
            row.seconds = updates / kUpdatesPerSecond;
            row.won = shop.mWinDialog && shop.mLevelWon;
            row.served = static_cast<int>(mServed.size());
            mResult.rows.push_back(row);
            mPhase = Phase::kAnswer;
            return;
        }
        if (!Recording() || mApp.mUpdateCount - mLastAction < kReactionUpdates)
            return;
        bool acted = false;
        if (shop.mStartDialog)
            acted = mPlayer->AnswerDialog(shop.mStartDialog);
        else if (shop.mInfoDialog)
            acted = mPlayer->AnswerDialog(shop.mInfoDialog);
        else if (shop.mDayBegun)
            acted = mPlayer->PlayFloor(shop, mRecord);
        if (acted)
            mLastAction = mApp.mUpdateCount;
    }

    // The day's closing dialog is answered with its first button, which saves the game and
    // goes on; recording, pressed again after each reaction time until the shop goes.
    void AnswerDayEnd()
    {
        const bool decided = mShop->mWinDialog || mShop->mLoseDialog;
        if (Kite::ScreenManager::Instance()->GetCurrentScreen() != mShop || !decided) {
            mShop = nullptr;
            mPlayer.reset();
            mPhase = Phase::kLeaving;
            return;
        }
        if (!Recording() || mApp.mUpdateCount - mLastAction < kReactionUpdates)
            return;
        if (mPlayer->AnswerDialog(mShop->mWinDialog ? mShop->mWinDialog : mShop->mLoseDialog))
            mLastAction = mApp.mUpdateCount;
    }

    void NextDay()
    {
        if (++mDay < mDays) {
            RequestDay();
            return;
        }
        mPhase = Phase::kDone;
        if (Recording())
            Post(Platform::WM_CLOSE, 0, 0);
    }

    TestSupport::GameTestApplication mApp{DULCETTA3_BUILT_DATA_ROOT};
    const int mDays;
    const std::vector<GameDigest>* const mRecorded;
    RunResult mResult;
    RunRecord mRecord;
    Phase mPhase = Phase::kLoading;
    int mDay = 0;
    Kite::GameScreen* mShop = nullptr;
    std::optional<CareerPlayer> mPlayer;
    int mDayStart = 0;
    int mLastAction = 0;
    int mDrawUntil = 0;
    std::set<const Kite::Customer*> mServed;
};

// The normal days of Sweetville the demo holds.
constexpr int kDemoDays = 1;

// The files of a run beside its demo.
std::string DigestsOf(const std::string& demo)
{
    return demo + ".digests";
}
std::string SaveOf(const std::string& demo, const std::string& role)
{
    return demo + "." + role + ".save";
}
std::string DriftOf(const std::string& demo)
{
    return demo + ".drift";
}

void WriteFile(const std::string& path, const void* bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// One run in a process of its own, as the program records in one and plays back in another:
// the managers live as long as the process, and a second start in the same one would not
// load them again.
TestSupport::ChildResult RunInChild(const std::string& role, const std::string& demo)
{
    return TestSupport::RunChild(
        "/proc/self/exe", {"--gtest_filter=SweetvilleDemoRun.OneRunOfTheReplayTest"},
        {"CAREER_DEMO_ROLE=" + role, "CAREER_DEMO_FILE=" + demo}, ".", 240000);
}

// The run the replay test starts in a child: recording, it writes the demo, the digests and
// the save beside each other; playing back, it compares the digests and writes its save, and
// the first drift when there is one. Skipped when not started that way.
TEST(SweetvilleDemoRun, OneRunOfTheReplayTest)
{
    const char* role = std::getenv("CAREER_DEMO_ROLE");
    const char* demo = std::getenv("CAREER_DEMO_FILE");
    if (role == nullptr || demo == nullptr)
        GTEST_SKIP() << "run by TheReplayedDemoWritesTheSameSave";
    const bool recording = std::string(role) == "record";
    std::vector<GameDigest> recorded;
    if (!recording) {
        const std::string bytes = ReadFile(DigestsOf(demo));
        recorded.resize(bytes.size() / sizeof(GameDigest));
        std::memcpy(recorded.data(), bytes.data(), recorded.size() * sizeof(GameDigest));
    }
    const RunResult run = DemoRun(demo, kDemoDays, recording ? nullptr : &recorded).Run();
    for (const DayRow& row : run.rows)
        std::printf("%s: goal %d, earned %d, %d served, %d s, %s\n", row.day.c_str(), row.goal,
                    row.earned, row.served, row.seconds, row.won ? "won" : "lost");
    std::printf("%d updates\n", run.updates);
    WriteFile(SaveOf(demo, role), run.save.data(), run.save.size());
    if (recording) {
        EXPECT_EQ(run.rows.size(), static_cast<size_t>(kDemoDays)) << "the run ended early";
        // A demo of days where nothing happened would prove little.
        for (const DayRow& row : run.rows)
            EXPECT_GT(row.served, 0) << row.day << ": the player served nobody";
        WriteFile(DigestsOf(demo), run.digests.data(), run.digests.size() * sizeof(GameDigest));
    } else if (run.drift) {
        const std::string text = "the replay drifted at update " +
                                 std::to_string(run.drift->update) + ":\n  " + run.drift->what;
        WriteFile(DriftOf(demo), text.data(), text.size());
    } else if (run.digests.size() != recorded.size()) {
        const std::string text = "the replay ended after " + std::to_string(run.digests.size()) +
                                 " updates, the recording after " + std::to_string(recorded.size());
        WriteFile(DriftOf(demo), text.data(), text.size());
    }
}

class SweetvilleDemoReplay : public ::testing::Test
{
protected:
    // Replays the demo in a child; the drift it found, empty when none.
    std::string Replay(const std::string& demo)
    {
        const TestSupport::ChildResult replay = RunInChild("replay", demo);
        EXPECT_TRUE(replay.mFinished && replay.mExitCode == 0) << replay.mOutput;
        return ReadFile(DriftOf(demo));
    }

    TestSupport::TempFolder mFolder;
    const std::string mDemo = mFolder.File("career.dmo");
};

TEST_F(SweetvilleDemoReplay, TheReplayedDemoWritesTheSameSave)
{
    const TestSupport::ChildResult record = RunInChild("record", mDemo);
    ASSERT_TRUE(record.mFinished && record.mExitCode == 0) << record.mOutput;
    std::printf("%s", record.mOutput.c_str());
    const std::string save = ReadFile(SaveOf(mDemo, "record"));
    ASSERT_FALSE(save.empty()) << "the recorded run wrote no save";

    const std::string drift = Replay(mDemo);
    EXPECT_TRUE(drift.empty()) << drift;
    EXPECT_TRUE(ReadFile(SaveOf(mDemo, "replay")) == save) << "the replay's save differs";

    // The same demo with another seed: the game draws other numbers, and the replay names the
    // update where that first shows.
    std::string bytes = ReadFile(mDemo);
    ASSERT_GT(bytes.size(), 12u);
    bytes[8] = static_cast<char>(bytes[8] ^ 0x5a);
    const std::string reseeded = mFolder.File("reseeded.dmo");
    WriteFile(reseeded, bytes.data(), bytes.size());
    std::rename(DigestsOf(mDemo).c_str(), DigestsOf(reseeded).c_str());
    const std::string reseededDrift = Replay(reseeded);
    EXPECT_NE(reseededDrift.find("the replay drifted at update "), std::string::npos)
        << "a demo replayed with another seed was not told apart: " << reseededDrift;
    std::printf("with another seed: %s\n", reseededDrift.c_str());
}

} // namespace
} // namespace CareerTests
