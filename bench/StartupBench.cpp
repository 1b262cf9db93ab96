// The game's start-up: from the start of the program to the title's first frame, and to the
// end of loading, over the built data root laid out loose and packed into "main.pak". Each run
// is a fresh process (this program started again with --start-once), so that no picture or
// file is left warm in the process from an earlier run; the files themselves come from a warm
// cache. The child is the headless game (the 2D display, the null audio device, the fake
// clock, so that no frame waits for its time) and says on its output when each moment comes.
// Beside them, the floor of the packed start: every entry of the same "main.pak" read through
// the pack layer in 64 KiB chunks, as bench/PakReadBench.cpp reads its entry.
#include "bench/PakReading.h"
#include "bench/RatioReporter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameTestApplication.h"

#include "framework/formats/PakInterface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kStartOnce = "--start-once";
const char* const kTitleFrame = "title-frame\n";
const char* const kLoadingDone = "loading-done\n";
constexpr int kStartTimeoutMs = 60000;

// The child: starts the game over `dataRoot`, runs its loop until loading is done and says so,
// and the moment of the title's first frame before it.
int StartOnce(const std::string& dataRoot)
{
    TestSupport::GameTestApplication app(dataRoot);
    app.mDrawTitleFrames = true;
    app.Init();
    app.StartLoadingThread();
    bool titleShown = false;
    for (int update = 0; update < 100000 && !app.mLoaded && !app.mResourceError; ++update) {
        app.RunLoopUntilUpdate();
        if (!titleShown && app.mTitleScreen != nullptr && app.mDrawCount > 0) {
            titleShown = true;
            std::fputs(kTitleFrame, stdout);
            std::fflush(stdout);
        }
    }
    if (!app.mLoaded || app.mResourceError)
        return 1;
    std::fputs(kLoadingDone, stdout);
    std::fflush(stdout);
    app.CloseAndConfirm();
    app.WaitForLoadingThread();
    return 0;
}

std::string gProgram;

// The seconds from the start of a child to its title's first frame and to its loading done,
// per data root, one entry per run.
struct StartTimes
{
    std::vector<double> title;
    std::vector<double> loaded;
};
std::map<std::string, StartTimes> gTimes;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void RunStart(benchmark::State& state, const std::string& label, const std::string& dataRoot)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TestSupport::RunningChild child(gProgram, {kStartOnce, dataRoot},
                                        {"SDL_AUDIODRIVER=dummy", "DULCETTA3_NONINTERACTIVE=1"},
                                        dataRoot);
        if (!child.IsStarted() || !child.WaitForOutput(kTitleFrame, kStartTimeoutMs))
            return state.SkipWithError("the title never showed");
        const double title = std::chrono::duration<double>(Clock::now() - start).count();
        if (!child.WaitForOutput(kLoadingDone, kStartTimeoutMs))
            return state.SkipWithError("loading never finished");
        const double loaded = std::chrono::duration<double>(Clock::now() - start).count();
        child.Wait(kStartTimeoutMs);
        state.SetIterationTime(loaded);
        gTimes[label].title.push_back(title);
        gTimes[label].loaded.push_back(loaded);
    }
}

void BM_StartLoose(benchmark::State& state)
{
    RunStart(state, "loose", DULCETTA3_BUILT_DATA_ROOT);
}
BENCHMARK(BM_StartLoose)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartPacked(benchmark::State& state)
{
    RunStart(state, "main.pak", DULCETTA3_PACKED_DATA_ROOT);
}
BENCHMARK(BM_StartPacked)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: every entry of the packed root's "main.pak" read through a pack interface of
// its own, after a pass that warms the cache.
void BM_PakReadAllEntries(benchmark::State& state)
{
    PakInterface pak;
    const std::string packPath = std::string(DULCETTA3_PACKED_DATA_ROOT) + "/main.pak";
    if (!pak.AddPakFile(packPath))
        return state.SkipWithError("no main.pak");
    // The pack's own entry (the whole file) is not part of the data.
    std::vector<PakInterface::EntryInfo> entries = pak.ListEntries();
    std::erase_if(entries, [&](const PakInterface::EntryInfo& e) { return e.mName == packPath; });
    std::vector<char> buffer(BenchSupport::kPakChunk);
    const auto pass = [&] {
        size_t total = 0;
        for (const PakInterface::EntryInfo& entry : entries)
            total += BenchSupport::ReadWholeEntry(pak, entry.mKey.c_str(), buffer);
        return total;
    };
    size_t bytes = pass();
    for (auto _ : state)
        bytes = pass();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_PakReadAllEntries)->Unit(benchmark::kMillisecond);

void PrintTable(const BenchSupport::RatioReporter& reporter)
{
    const double floor = reporter.SecondsPerIteration("BM_PakReadAllEntries");
    std::printf("\n%-12s %16s %18s %14s\n", "data root", "title frame ms", "loading done ms",
                "x pak read");
    for (const auto& [label, times] : gTimes) {
        const double loaded = Median(times.loaded);
        std::printf("%-12s %16.1f %18.1f %14.1f\n", label.c_str(), Median(times.title) * 1e3,
                    loaded * 1e3, floor > 0 ? loaded / floor : 0.0);
    }
    if (floor > 0)
        std::printf("%-12s %16s %18.2f  (every entry of main.pak through the pack layer)\n",
                    "pak read", "", floor * 1e3);
    std::printf("goals: title frame <= 500 ms; loading done <= 3x the pak read\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kStartOnce) == 0)
        return StartOnce(argv[2]);
    gProgram = std::filesystem::read_symlink("/proc/self/exe").string();
    return BenchSupport::RunWithRepetitions(argc, argv, false, PrintTable);
}
