// Mounts arbitrary bytes as a pack on a private interface, then opens every entry it
// registered and reads it through each reading operation: no read may leave the pack's bytes.
#include "framework/formats/PakInterface.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 24))
        return 0;
    // A private copy, so reads past the input's end are caught by the sanitizer.
    const std::vector<uint8_t> bytes(data, data + size);
    PakInterface pak;
    pak.AddPakFromMemory(bytes.data(), static_cast<int>(bytes.size()), "fuzz.pak");

    uint8_t step = bytes[0];
    for (const PakInterface::EntryInfo& entry : pak.ListEntries()) {
        // Only keys that look themselves up: anything else would go to the disk.
        if (PakInterface::NormalizeName(entry.mKey.c_str()) != entry.mKey || entry.mKey.empty())
            continue;
        PakFile* file = pak.Open(entry.mKey.c_str(), "rb");
        if (file == nullptr || file->mEntry == nullptr)
            __builtin_trap();
        char buffer[97];
        for (int round = 0; round < 64 && !pak.AtEnd(file); ++round) {
            step = static_cast<uint8_t>(step * 33 + 7);
            switch (step % 5) {
            case 0:
                if (pak.Read(buffer, 1 + step % 7, 1 + step % 13, file) < 0)
                    __builtin_trap();
                break;
            case 1: {
                const int c = pak.GetChar(file);
                if (c < -1 || c > 255)
                    __builtin_trap();
                break;
            }
            case 2:
                pak.GetLine(buffer, 1 + step % static_cast<int>(sizeof(buffer)), file);
                break;
            case 3:
                pak.Seek(file, static_cast<long>(step) - 128, step % 3);
                break;
            default:
                pak.UngetChar('x', file);
                break;
            }
            const long position = pak.Tell(file);
            if (position < 0 || position > entry.mSize)
                __builtin_trap();
        }
        pak.Close(file);
    }
    return 0;
}
