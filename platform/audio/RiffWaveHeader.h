#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Appends little-endian integers to a byte string.
void AppendLe16(std::string& out, uint32_t value);
void AppendLe32(std::string& out, uint32_t value);

// The 44-byte header of a plain PCM RIFF WAVE file whose "data" chunk of `dataSize` bytes
// follows it.
std::string RiffWaveHeader(int channels, int rate, int bits, uint32_t dataSize);

} // namespace Platform
