// What a game at rest costs: the headless game (the 2D display at 800 x 600, the null audio
// device, the built data root) holds the title, the main menu, the map and a shop day with no
// customer on the floor for a few seconds of real time each, through its own main loop on the
// real clock, and prints the processor time the whole process used per second of each, with
// the updates and the presents per second. The busy shop day of the frame benchmark is held
// the same way beside them, for a screen that never rests.
#include "bench/BusyShopDay.h"
#include "bench/HeadlessGame.h"

#include "game/app/ScreenKind.h"
#include "game/screens/MainMenu.h"
#include "platform/clock/Clock.h"
#include "platform/process/Process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using BenchSupport::HeadlessGame;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The real time each screen is held, after a second to settle.
constexpr double kSettleSeconds = 1.0;
constexpr double kHoldSeconds = 4.0;

// The real clock, its ticks running on from where the set-up's fake clock stood, so that the
// main loop's times stay in order when it is installed.
class RealTimeFrom final : public Platform::Clock
{
public:
    explicit RealTimeFrom(uint32_t startMs) : mStartMs(startMs) {}

    uint32_t TickMs() override
    {
        const auto since = std::chrono::steady_clock::now() - mStart;
        return mStartMs + static_cast<uint32_t>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void SleepMs(uint32_t ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint64_t PreciseCounter() override
    {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now() - mStart)
                                         .count());
    }
    uint64_t PreciseFrequency() override { return 1000000000ull; }

private:
    const uint32_t mStartMs;
    const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

struct Row
{
    std::string label;
    double cpuPerSecond;
    double updatesPerSecond;
    double presentsPerSecond;
};

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

// Runs the main loop on the real clock for the settling second and the held seconds, calling
// `between` after every update, and keeps what the held seconds cost.
void Hold(HeadlessGame& game, const char* label, const std::function<void()>& between = {})
{
    RealTimeFrom clock(game.mApp.mClock.TickMs());
    Platform::SetClock(&clock);
    const auto run = [&](double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            game.mApp.RunLoopUntilUpdate();
            if (between)
                between();
        }
    };
    run(kSettleSeconds);
    const double cpuBefore = Platform::ProcessCpuSeconds();
    const int updatesBefore = game.mApp.mUpdateCount;
    const int presentsBefore = game.mApp.mDrawCount;
    const auto start = std::chrono::steady_clock::now();
    run(kHoldSeconds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Rows().push_back({label, (Platform::ProcessCpuSeconds() - cpuBefore) / seconds,
                      (game.mApp.mUpdateCount - updatesBefore) / seconds,
                      (game.mApp.mDrawCount - presentsBefore) / seconds});
    // The set-up steps that follow run on the fake clock again, from where the real one stood.
    game.mApp.mClock.Advance(clock.TickMs() - game.mApp.mClock.TickMs());
    Platform::SetClock(&game.mApp.mClock);
}

void ShowScreen(HeadlessGame& game, Kite::ScreenKind kind, const char* what)
{
    HeadlessGame::Screens()->RequestScreen(kind);
    game.RunUntil(what, [] { return TestSupport::ScreensSettled(); });
}

} // namespace

int main()
{
    HeadlessGame game(DULCETTA3_BUILT_DATA_ROOT,
                      [](HeadlessGame& atTitle) { Hold(atTitle, "title"); });
    // The menu at rest as a new player first finds it: its opening animation, which took the
    // title away, is over and its name dialog waits for a name.
    Kite::MainMenu* menu = nullptr;
    game.RunUntil("the main menu's opening", [&game, &menu] {
        menu = dynamic_cast<Kite::MainMenu*>(HeadlessGame::Screens()->GetCurrentScreen());
        return game.mApp.GetTitleScreen() == nullptr && menu != nullptr && !menu->IsFlyInRunning();
    });
    menu->ShowNewPlayerDialog();
    Hold(game, "main menu");
    ShowScreen(game, Kite::kScreenMap, "the map");
    Hold(game, "map");
    ShowScreen(game, Kite::kScreenMainMenu, "the main menu again");
    Kite::GameScreen* empty = BenchSupport::OpenShopDay(game);
    // Nobody arrives and the day never closes.
    Kite::CustomerManager::Instance()->mPaused = true;
    BenchSupport::StopTheClock(*empty);
    Hold(game, "shop day, no customer");
    ShowScreen(game, Kite::kScreenMainMenu, "the main menu again");
    BenchSupport::BusyShopDay busy(game);
    Hold(game, "busy shop day", [&] { busy.KeepBusy(kWidth, kHeight); });

    std::printf("\n%-26s %12s %12s %12s\n", "screen held", "CPU % core", "updates/s", "presents/s");
    for (const Row& row : Rows())
        std::printf("%-26s %11.1f%% %12.1f %12.1f\n", row.label.c_str(), 100 * row.cpuPerSecond,
                    row.updatesPerSecond, row.presentsPerSecond);
    return 0;
}
