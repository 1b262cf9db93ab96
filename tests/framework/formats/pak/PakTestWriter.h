#pragma once

// A pack writer of the tests' own, written from the pack format alone (not from the pack
// builder), with its own keystream generator, so that the layer, the builder and the tests
// cannot share one mistake.

#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PakTest {

// The keystream from the seeded state: byte k (from 1) is the low byte of a after step k.
inline std::vector<uint8_t> Keystream(size_t count, const uint32_t* start = Kite::kPakKeystreamSeed)
{
    uint32_t a = start[0], b = start[1], c = start[2], d = start[3];
    std::vector<uint8_t> bytes;
    for (size_t k = 0; k < count; ++k) {
        c = c + Kite::kPakKeystreamIncrementC;
        d = d + Kite::kPakKeystreamIncrementD;
        b = b - d;
        const uint32_t t = a + c;
        a = ((b ^ t) * t) >> 8;
        bytes.push_back(static_cast<uint8_t>(a));
    }
    return bytes;
}

inline std::string Scrambled(const std::string& plain)
{
    const std::vector<uint8_t> key = Keystream(plain.size());
    std::string out = plain;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ key[i]);
    return out;
}

inline std::string LittleEndian(uint64_t value, int width)
{
    std::string bytes;
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

struct Record
{
    std::string name;
    std::string data;
    uint64_t fileTime = 0;
    // Stored size; by default the data's length.
    int64_t sizeOverride = -1;
};

// Tag and version, then the table (each field scrambled on its own), then the data.
inline std::string Pack(const std::vector<Record>& records, uint32_t tag = 0x23437537u,
                        uint32_t version = 1, uint8_t endFlags = 0x80)
{
    std::string pack = LittleEndian(tag, 4) + LittleEndian(version, 4);
    for (const Record& record : records) {
        pack += Scrambled(std::string(1, '\0'));
        pack += Scrambled(std::string(1, static_cast<char>(record.name.size())));
        pack += Scrambled(record.name);
        const uint64_t size = record.sizeOverride >= 0 ? static_cast<uint64_t>(record.sizeOverride)
                                                       : record.data.size();
        pack += Scrambled(LittleEndian(size, 4));
        pack += Scrambled(LittleEndian(record.fileTime, 8));
    }
    pack += Scrambled(std::string(1, static_cast<char>(endFlags)));
    for (const Record& record : records)
        pack += Scrambled(record.data);
    return pack;
}

// The whole file through Read in small chunks; "<null>" when it does not open, and with
// `packOnly` "<not in the pack>" for anything that is not a pack entry.
inline std::string ReadWhole(PakInterface& pak, const std::string& name, const char* mode = "rb",
                             bool packOnly = false)
{
    PakFile* file = pak.Open(name.c_str(), mode);
    if (packOnly && (file == nullptr || file->mEntry == nullptr)) {
        pak.Close(file);
        return "<not in the pack>";
    }
    if (file == nullptr)
        return "<null>";
    std::string bytes;
    char chunk[7];
    int got = 0;
    while ((got = pak.Read(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.append(chunk, static_cast<size_t>(got));
    pak.Close(file);
    return bytes;
}

} // namespace PakTest
