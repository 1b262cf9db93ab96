#pragma once

// Reading a pack entry whole through a pack interface, in the chunks the pack benchmarks use.

#include "framework/formats/PakInterface.h"

#include <cstdlib>
#include <vector>

namespace BenchSupport {

constexpr size_t kPakChunk = 64u << 10;

// Reads the entry `name` of `pak` to its end into `buffer`, a chunk at a time, and gives the
// bytes read; a missing entry ends the program, as a benchmark of nothing would mislead.
inline size_t ReadWholeEntry(PakInterfaceBase& pak, const char* name, std::vector<char>& buffer)
{
    PakFile* file = pak.Open(name, "rb");
    if (file == nullptr || file->mEntry == nullptr)
        std::abort();
    size_t total = 0;
    int got = 0;
    while ((got = pak.Read(buffer.data(), 1, static_cast<int>(buffer.size()), file)) > 0)
        total += static_cast<size_t>(got);
    pak.Close(file);
    return total;
}

} // namespace BenchSupport
