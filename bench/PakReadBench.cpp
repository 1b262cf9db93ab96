// Reading a 64 MiB pack entry through the pack interface in 64 KiB chunks (every byte costs one
// keystream step), against the reference: the same bytes from a loose file with fread. Both
// run from a warm cache; the pack benchmark reports its time as a multiple of fread's.
#include "bench/PakReading.h"
#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kEntrySize = 64u << 20;
constexpr size_t kChunk = BenchSupport::kPakChunk;
const char* const kEntryName = "bench\\data.bin";

std::string Scrambled(const std::string& plain)
{
    std::string out(plain.size(), '\0');
    uint32_t state[4];
    Kite::PakKeystreamSeed(state);
    Kite::GetPakInterface()->ApplyKeystream(reinterpret_cast<const unsigned char*>(plain.data()),
                                            reinterpret_cast<unsigned char*>(out.data()),
                                            static_cast<int>(plain.size()), state);
    return out;
}

std::string LittleEndian(uint64_t value, int width)
{
    std::string bytes;
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A folder with the loose file and a pack holding the same bytes, made once.
struct Files
{
    Files()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("dulcetta3-pakbench-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        std::string data(kEntrySize, '\0');
        std::mt19937 random(1);
        for (char& c : data)
            c = static_cast<char>(random());
        loose = (folder / "loose.bin").string();
        FILE* file = std::fopen(loose.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);

        const std::string name = kEntryName;
        std::string pack = LittleEndian(0x23437537u, 4) + LittleEndian(1, 4);
        pack += Scrambled(std::string(1, '\0')) +
                Scrambled(std::string(1, static_cast<char>(name.size()))) + Scrambled(name) +
                Scrambled(LittleEndian(data.size(), 4)) + Scrambled(LittleEndian(0, 8)) +
                Scrambled(std::string(1, '\x80')) + Scrambled(data);
        packPath = (folder / "bench.pak").string();
        file = std::fopen(packPath.c_str(), "wb");
        std::fwrite(pack.data(), 1, pack.size(), file);
        std::fclose(file);
        if (!Kite::GetPakInterface()->AddPakFile(packPath))
            std::abort();
    }
    ~Files()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::string loose;
    std::string packPath;
};

Files& TheFiles()
{
    static Files files;
    return files;
}

double gFreadSeconds = 0.0;

void ReadLoose(std::vector<char>& buffer)
{
    FILE* file = std::fopen(TheFiles().loose.c_str(), "rb");
    size_t total = 0, got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
        total += got;
    std::fclose(file);
    if (total != kEntrySize)
        std::abort();
    benchmark::DoNotOptimize(buffer.data());
}

void ReadPack(std::vector<char>& buffer)
{
    if (BenchSupport::ReadWholeEntry(*Kite::GetPakInterface(), kEntryName, buffer) != kEntrySize)
        std::abort();
    benchmark::DoNotOptimize(buffer.data());
}

// Runs one whole pass per iteration, after a pass that warms the cache; the fastest pass.
double BestPass(benchmark::State& state, void (*pass)(std::vector<char>&))
{
    std::vector<char> buffer(kChunk);
    pass(buffer);
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pass(buffer);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
    return best;
}

// Reference: the loose file through the C library.
void BM_FreadLooseFile(benchmark::State& state)
{
    gFreadSeconds = BestPass(state, ReadLoose);
}
BENCHMARK(BM_FreadLooseFile)->Unit(benchmark::kMillisecond);

void BM_PakReadEntry(benchmark::State& state)
{
    const double best = BestPass(state, ReadPack);
    if (gFreadSeconds > 0.0) {
        state.counters["x_fread"] = best / gFreadSeconds;
        std::printf("pak_read: best PakRead pass %.1f ms, best fread pass %.1f ms, ratio %.2f\n",
                    best * 1e3, gFreadSeconds * 1e3, best / gFreadSeconds);
    }
}
BENCHMARK(BM_PakReadEntry)->Unit(benchmark::kMillisecond);

} // namespace
