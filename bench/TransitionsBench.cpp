// The circle reveal's ring build against one pass that classifies each pixel by its distance,
// and an update plus draw of the circle reveal and the dissolve against a plain draw of the
// snapshot.
#include "bench/RatioReporter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CircleFlow.h"
#include "game/app/Transitions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::unique_ptr<Kite::MemoryImage> MakePicture()
{
    auto image = std::make_unique<Kite::MemoryImage>();
    image->Create(kWidth, kHeight);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < kWidth * kHeight; ++i)
        bits[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    image->MarkBitsModified();
    return image;
}

void BM_BuildLinearRings(benchmark::State& state)
{
    auto image = MakePicture();
    Kite::CircleFlow flow(image.get());
    for (auto _ : state) {
        flow.BuildLinearRings(5, 5);
        benchmark::DoNotOptimize(flow.mRings.data());
    }
}
BENCHMARK(BM_BuildLinearRings)->Unit(benchmark::kMillisecond);

// The reference: each pixel's ring found once from its distance, appended to that ring.
void BM_ClassifyEachPixelOnce(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::vector<uint32_t>> rings(121);
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y) {
                const int64_t dx = x - kWidth / 2;
                const int64_t dy = y - kHeight / 2;
                const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
                const int ring = d <= 5.0 ? 0 : static_cast<int>(std::ceil((d - 5.0) / 5.0));
                rings[static_cast<size_t>(ring)].push_back(static_cast<uint32_t>(y * kWidth + x));
            }
        benchmark::DoNotOptimize(rings.data());
    }
}
BENCHMARK(BM_ClassifyEachPixelOnce)->Unit(benchmark::kMillisecond);

// One update and one draw of the circle reveal and of the dissolve over the frame, each made
// again once it ends.
void BM_CircleAndDissolveFrames(benchmark::State& state)
{
    auto picture = MakePicture();
    Kite::MemoryImage frame;
    frame.Create(kWidth, kHeight);
    Kite::Graphics g(&frame);
    std::unique_ptr<Kite::Transitions> circle;
    std::unique_ptr<Kite::Transitions> dissolve;
    int step = 0;
    for (auto _ : state) {
        if (step % 79 == 0) {
            state.PauseTiming();
            circle = std::make_unique<Kite::Transitions>(nullptr, 16, 18, picture.get());
            dissolve = std::make_unique<Kite::Transitions>(nullptr, 19, 18, picture.get());
            state.ResumeTiming();
        }
        for (Kite::Transitions* transition : {circle.get(), dissolve.get()}) {
            transition->Update();
            transition->Draw(&g);
        }
        ++step;
    }
}
BENCHMARK(BM_CircleAndDissolveFrames)->Unit(benchmark::kMicrosecond);

// The reference: the snapshot drawn plainly, once for each of the two effects.
void BM_PlainSnapshotDraw(benchmark::State& state)
{
    auto picture = MakePicture();
    picture->ForceAlphaFlags(true, true);
    Kite::MemoryImage frame;
    frame.Create(kWidth, kHeight);
    Kite::Graphics g(&frame);
    for (auto _ : state)
        for (int i = 0; i < 2; ++i)
            g.DrawImage(picture.get(), 0, 0, kWidth, kHeight);
}
BENCHMARK(BM_PlainSnapshotDraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ring build vs classify once", "BM_BuildLinearRings",
                        "BM_ClassifyEachPixelOnce");
    reporter.PrintRatio("circle + dissolve vs plain draws", "BM_CircleAndDissolveFrames",
                        "BM_PlainSnapshotDraw");
    benchmark::Shutdown();
    return 0;
}
