// The content-sniffing decoders of the audio layer (WAVE, Ogg Vorbis, MP3, tracker modules)
// over arbitrary bytes: as a stream the mixer would play, and decoded whole as a sample.
#include "platform/audio/AudioDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<Platform::AudioStream> stream = Platform::OpenAudioStream(data, size);
    if (stream) {
        // A few blocks, a seek and a few more: streams must stay in bounds either way.
        std::vector<int16_t> block(1024 * 2);
        for (int i = 0; i < 8 && stream->Read(block.data(), 1024) > 0; ++i) {
        }
        stream->Seek(100);
        stream->SeekOrder(1);
        for (int i = 0; i < 4 && stream->Read(block.data(), 1024) > 0; ++i) {
        }
    }
    Platform::PcmSamples samples;
    Platform::DecodeWholeSound(data, size, size_t(4) << 20, samples);
    return 0;
}
