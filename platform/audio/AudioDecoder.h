#pragma once

#include "platform/audio/AudioStream.h"
#include "platform/audio/ByteSource.h"
#include "platform/audio/PcmSamples.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What a block of bytes holds, told by its content alone (never by a file name).
enum class AudioKind
{
    Unknown,
    Wave,   // RIFF WAVE, PCM
    Vorbis, // Ogg Vorbis
    Mp3,    // MPEG audio
    Module, // a tracker module
};

// The most bytes one sound may take once decoded whole into memory.
constexpr size_t kMaxDecodedSoundBytes = size_t(256) << 20;

// The largest sound file the layers read whole from disk.
constexpr size_t kMaxAudioFileBytes = size_t(512) << 20;

AudioKind DetectAudioKind(const uint8_t* data, size_t size);

// Reads a regular file whole; false when it cannot be read or holds more than `maxBytes`.
bool ReadAudioFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Reads a RIFF WAVE file of 8- or 16-bit PCM, one or two channels. The "data" size must fit in
// the bytes present, and a "fmt " chunk must hold at least its 16 bytes.
bool ReadWavePcm(ByteSource& source, PcmSamples& out);

// A stream over `data`, which must stay alive and unchanged while the stream lives (modules
// copy what they need). Null when nothing decodes.
std::unique_ptr<AudioStream> OpenAudioStream(const uint8_t* data, size_t size);

// Decodes a WAVE, Ogg Vorbis or MP3 file whole; false when nothing decodes or the samples
// would take more than `maxBytes`.
bool DecodeWholeSound(const uint8_t* data, size_t size, size_t maxBytes, PcmSamples& out);

} // namespace Platform
