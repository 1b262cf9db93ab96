// The replaying process of a recorded demo. A test that records one starts this program again
// with the demo's file named in its environment; this run plays it back from the same start
// (the shipped data root, a new profile, the recorded seed) by the demo player alone, writes
// its save beside the demo, and the first update where it drifted from the recording.
#include "tests/game/career/MainLoopDemo.h"
#include "tests/support/HeadlessScreens.h"

#include "game/customers/CustomerFloorServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace CareerTests {
namespace {

TEST(DemoReplay, OneReplayOfARecordedDemo)
{
    const char* demo = std::getenv(MainLoopDemo::kDemoVariable);
    if (demo == nullptr)
        GTEST_SKIP() << "started by a test that records a demo";
    const std::string bytes = ReadFile(DigestsOf(demo));
    std::vector<GameDigest> recorded(bytes.size() / sizeof(GameDigest));
    std::memcpy(recorded.data(), bytes.data(), recorded.size() * sizeof(GameDigest));
    ASSERT_FALSE(recorded.empty()) << "no digests beside " << demo;
    std::optional<Drift> drift;
    {
        // The screens go at the end as the recording test's do.
        TestSupport::HeadlessScreens game(DULCETTA3_BUILT_DATA_ROOT);
        MainLoopDemo replay(game.app, demo, &recorded);
        drift = replay.Replay();
        Kite::SetCustomerFloorServices(nullptr);
    }
    const std::string text =
        drift ? "the replay drifted at update " + std::to_string(drift->update) + ": " + drift->what
              : std::string();
    WriteFile(DriftOf(demo), text.data(), text.size());
}

} // namespace
} // namespace CareerTests
