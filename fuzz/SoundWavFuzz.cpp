// The sound manager's Wav loader over arbitrary bytes: the same code LoadSound runs on a
// file, here reading from memory.
#include "fuzz/SoundFuzzManager.h"
#include "platform/audio/MemoryByteSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::MemoryByteSource source(data, size);
    // The decoded buffer, if any, is released at once.
    FuzzSoundManager().ReadWavSound(source);
    return 0;
}
