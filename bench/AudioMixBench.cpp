// The mixer under a game's load: 32 effect voices (mixed rates, formats, pans and pitches)
// through the DirectSound-shaped layer and one looping Ogg Vorbis song through the BASS-shaped
// layer, rendered on the null device. Reports seconds of audio mixed per CPU second.

#include "platform/audio/AudioDevice.h"
#include "platform/bass/Bass.h"
#include "platform/dsound/DirectSound.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Voices and song are all started before the timed loop, which then does nothing but pull blocks
// of mixed samples from the null device. MakeEffect builds, fills and starts one looping voice
// from its index, and ReadSourceFile supplies the song's bytes. Playback carries on from one
// iteration to the next, and looping keeps every voice sounding however many iterations run. The
// layers are torn down only after the last iteration.
constexpr int kEffectVoices = 32;
constexpr double kAudioSeconds = 10.0;

// Finds the file from this source's own path: cut at the last slash, then up one directory. A file
// that cannot be opened gives an empty string, so the check of the stream handle is where a failed
// load shows.
std::string ReadSourceFile(const std::string& relative)
{
    std::string path = __FILE__;
    path = path.substr(0, path.rfind('/')) + "/../" + relative;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The remainders of index by 2, 3, 4, 5 and 7 repeat together only after 420, so no two of the 32
// voices share a setup. Index 1 gives 16-bit stereo at 22050 Hz: 4 bytes a frame, 11025 frames,
// 44100 bytes. The caller must release the buffer.
Platform::IDirectSoundBuffer* MakeEffect(Platform::IDirectSound* sound, int index)
{
    const uint32_t rates[] = {11025, 22050, 44100, 32000};
    Platform::WAVEFORMATEX format{};
    format.wFormatTag = Platform::WAVE_FORMAT_PCM;
    format.nChannels = static_cast<uint16_t>(1 + index % 2);
    format.wBitsPerSample = static_cast<uint16_t>(index % 3 == 0 ? 8 : 16);
    format.nSamplesPerSec = rates[index % 4];
    format.nBlockAlign = static_cast<uint16_t>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    // Half a second of a tone.
    const uint32_t frames = format.nSamplesPerSec / 2;
    Platform::DSBUFFERDESC description{Platform::kDSBufferDescShortSize, 0x80EA,
                                       frames * format.nBlockAlign, 0, &format};
    Platform::IDirectSoundBuffer* buffer = nullptr;
    sound->CreateSoundBuffer(&description, &buffer, nullptr);
    void* data = nullptr;
    uint32_t length = 0;
    buffer->Lock(0, 0, &data, &length, nullptr, nullptr, Platform::DSBLOCK_ENTIREBUFFER);
    auto* bytes = static_cast<uint8_t*>(data);
    for (uint32_t i = 0; i < length / format.nBlockAlign; ++i) {
        const double v = std::sin(i * (0.05 + 0.01 * index));
        for (int c = 0; c < format.nChannels; ++c) {
            // 8-bit PCM is unsigned with silence at 128, so the tone spans 28 to 228; 16-bit PCM
            // is signed and stored low byte first.
            if (format.wBitsPerSample == 8) {
                *bytes++ = static_cast<uint8_t>(128 + v * 100);
            } else {
                const int16_t s = static_cast<int16_t>(v * 12000);
                *bytes++ = static_cast<uint8_t>(s & 0xFF);
                *bytes++ = static_cast<uint8_t>((s >> 8) & 0xFF);
            }
        }
    }
    buffer->Unlock(data, length, nullptr, 0);
    buffer->SetPan((index % 5 - 2) * 2500);
    buffer->SetVolume(-(index % 4) * 300);
    // Pitches from an octave down to an octave up.
    buffer->SetFrequency(
        static_cast<uint32_t>(format.nSamplesPerSec * std::pow(2.0, (index % 7 - 3) / 3.0)));
    buffer->Play(0, 0, Platform::DSBPLAY_LOOPING);
    return buffer;
}

void BM_MixEffectsAndOggSong(benchmark::State& state)
{
    Platform::SelectAudioBackend(Platform::AudioBackend::Null);
    Platform::IDirectSound* sound = nullptr;
    if (Platform::DirectSoundCreate(nullptr, &sound, nullptr) != Platform::DS_OK) {
        state.SkipWithError("no null audio device");
        return;
    }
    std::vector<Platform::IDirectSoundBuffer*> effects;
    for (int i = 0; i < kEffectVoices; ++i)
        effects.push_back(MakeEffect(sound, i));

    Platform::BASS_Init(1, 44100, 0, nullptr, nullptr);
    // Kept in a local that outlives BASS_Free, since BASS needs a memory file to stay valid as
    // long as its stream.
    const std::string song = ReadSourceFile("tests/fixtures/sound/loop_stereo44100.ogg");
    const Platform::HSTREAM stream =
        Platform::BASS_StreamCreateFile(1, song.data(), 0, song.size(), Platform::BASS_SAMPLE_LOOP);
    if (stream == 0) {
        state.SkipWithError("the Ogg fixture did not load");
        return;
    }
    Platform::BASS_ChannelPlay(stream, 1);

    const size_t blockFrames = 1024;
    // Rounded down to whole blocks: at 44100 Hz, 441000 frames would give 430 blocks, or 9.98
    // seconds. The counter uses the rounded length.
    const size_t blocks =
        static_cast<size_t>(kAudioSeconds * Platform::kAudioDeviceRate) / blockFrames;
    std::vector<int16_t> out(blockFrames * 2);
    for (auto _ : state) {
        for (size_t b = 0; b < blocks; ++b)
            Platform::RenderNullAudioDevice(out.data(), blockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio per second of CPU time.
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(blocks * blockFrames) / Platform::kAudioDeviceRate,
                           benchmark::Counter::kIsIterationInvariantRate);

    Platform::BASS_Free();
    // Buffers go before the sound object, which in DirectSound owns them.
    for (Platform::IDirectSoundBuffer* buffer : effects)
        buffer->Release();
    sound->Release();
}
BENCHMARK(BM_MixEffectsAndOggSong)->Unit(benchmark::kMillisecond);

} // namespace
