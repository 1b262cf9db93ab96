#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Builders of small sound files for the loader tests, byte by byte.

// 16-bit tone samples (little-endian bytes): a sine of `frequency` Hz.
std::string ToneBytes16(double frequency, int rate, int channels, size_t frames,
                        double amplitude = 0.5);

// A RIFF chunk: id, size, body and (for an odd size) the pad byte.
std::string RiffChunk(const std::string& id, const std::string& body, bool pad = true);
std::string FmtChunkBody(int channels, int rate, int bits, int tag = 1);
// "RIFF", the size of what follows, "WAVE" and the chunks.
std::string RiffWave(const std::string& chunks);
// A plain PCM WAV file.
std::string WaveFile(int channels, int rate, int bits, const std::string& samples);

// A Sun AU file: ".snd", the five header words, padding up to `offset`, the data.
std::string AuFile(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data,
                   uint32_t offset = 24, uint32_t declaredSize = UINT32_MAX);

// MPEG-1 Layer III frames of silence (44100 Hz, stereo, 128 kbit/s), each 1152 frames.
std::string SilentMp3(int frames);
// The same frames behind a Xing "Info" frame whose LAME tag records the encoder's delay and
// padding (in samples), as encoders write for gapless playback: the stream's stated length is
// frames x 1152 - delay - padding.
std::string SilentMp3WithLameTag(int frames, int delay, int padding);

std::string ReadFixture(const std::string& name);
std::string ReadFile(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

} // namespace TestSupport
