// Formatting and number parsing run for every XML attribute and every on-screen number.
#include "framework/util/StringUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void BM_FormatStringShort(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Kite::FormatString("ID_IMAGE_%s_%d", "CAKE", 42));
}
BENCHMARK(BM_FormatStringShort);

// Reference: the C library's formatter into a fixed buffer.
void BM_SnprintfReference(benchmark::State& state)
{
    char buffer[161];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof(buffer), "ID_IMAGE_%s_%d", "CAKE", 42);
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(BM_SnprintfReference);

void BM_StringToInt(benchmark::State& state)
{
    const std::string text = "123456";
    int out = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kite::StringToInt(text, &out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_StringToInt);

// Reference: strtol, which the strict reader replaces.
void BM_StrtolReference(benchmark::State& state)
{
    const std::string text = "123456";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
}
BENCHMARK(BM_StrtolReference);

} // namespace
