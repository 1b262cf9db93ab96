/*
 * Recognises a sound by its first bytes and turns it into 16-bit or 8-bit PCM, either as a stream
 * to be read piece by piece or decoded whole into memory. DetectAudioKind makes the choice for
 * both OpenAudioStream and DecodeWholeSound, so the two agree on what a file is. Wave data goes
 * through ReadWavePcm in both cases, while the compressed kinds go through their stream classes.
 * ReadAudioFile supplies the bytes of a file within a size limit.
 */
#include "platform/audio/AudioDecoder.h"

#include "platform/audio/MemoryByteSource.h"
#include "platform/audio/ModuleStream.h"
#include "platform/audio/Mpg123Stream.h"
#include "platform/audio/PcmStream.h"
#include "platform/audio/RiffChunkWalker.h"
#include "platform/audio/VorbisStream.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace Platform {
namespace {

// The size is compared first, so data shorter than the text is never read past its end.
bool StartsWith(const uint8_t* data, size_t size, const char* text)
{
    const size_t n = std::strlen(text);
    return size >= n && std::memcmp(data, text, n) == 0;
}

// An MPEG audio frame header: 11 sync bits, a valid version, layer, bit rate and rate.
bool IsMpegFrameHeader(const uint8_t* p, size_t size)
{
    if (size < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    // Each value refused below is reserved or invalid in the MPEG header. The bytes FF FB 90 give
    // version 3, layer 1, bit rate 9 and rate 0, and pass.
    const int version = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const int bitrate = p[2] >> 4;
    const int rate = (p[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// Appends chunks until a read gives no frames. False means that the limit was passed or nothing
// was decoded; after the limit is passed, out still holds the chunks stored before it.
bool DecodeStreamWhole(AudioStream& stream, size_t maxBytes, PcmSamples& out)
{
    out.channels = stream.Channels();
    out.rate = stream.Rate();
    out.bitsPerSample = 16;
    out.bytes.clear();
    const size_t frameBytes = static_cast<size_t>(out.channels) * 2;
    int16_t chunk[4096 * 2];
    // The buffer holds 8192 samples, so one read asks for 4096 stereo frames or 8192 mono ones.
    const size_t chunkFrames = sizeof(chunk) / sizeof(chunk[0]) / static_cast<size_t>(out.channels);
    for (;;) {
        const size_t got = stream.Read(chunk, chunkFrames);
        if (got == 0)
            break;
        // Tested before the buffer grows, so out never holds more than maxBytes.
        if (out.bytes.size() + got * frameBytes > maxBytes)
            return false;
        const size_t start = out.bytes.size();
        out.bytes.resize(start + got * frameBytes);
        // Counts samples, not frames: 100 stereo frames are 400 bytes and 200 samples.
        for (size_t i = 0; i < got * frameBytes / 2; ++i) {
            // Stored little-endian whatever the machine.
            const uint16_t value = static_cast<uint16_t>(chunk[i]);
            out.bytes[start + 2 * i] = static_cast<uint8_t>(value & 0xFF);
            out.bytes[start + 2 * i + 1] = static_cast<uint8_t>(value >> 8);
        }
    }
    return !out.bytes.empty();
}

} // namespace

AudioKind DetectAudioKind(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return AudioKind::Unknown;
    // Other formats use the RIFF container too, so the form type at offset 8 must also match; the
    // size test covers those four bytes.
    if (size >= 12 && StartsWith(data, size, "RIFF") && std::memcmp(data + 8, "WAVE", 4) == 0)
        return AudioKind::Wave;
    if (StartsWith(data, size, "OggS"))
        return AudioKind::Vorbis;
    // An ID3 tag stands in front of the first audio frame, so such a file would fail the frame
    // header test.
    if (StartsWith(data, size, "ID3"))
        return AudioKind::Mp3;
    if (ModuleStream::LooksLikeModule(data, size))
        return AudioKind::Module;
    // This test looks at a few bits of four bytes and can match unrelated data, so the signatures
    // are tried before it.
    if (IsMpegFrameHeader(data, size))
        return AudioKind::Mp3;
    return AudioKind::Unknown;
}

// On failure bytes is left empty; an empty file succeeds, also with no bytes.
bool ReadAudioFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info
    {
    };
    // Asking the open handle rather than the path ties the answer to the file being read.
    // Directories, pipes and devices are refused, and the limit is applied before any memory is
    // reserved.
    bool ok = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<uint64_t>(info.st_size) <= maxBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

// Walks the chunks until the sample data and ignores those it does not need. On false, out may
// already hold the format or part of the samples.
bool ReadWavePcm(ByteSource& source, PcmSamples& out)
{
    RiffChunkWalker walker(source);
    if (!walker.ReadHeader())
        return false;
    bool haveFormat = false;
    while (walker.NextChunk()) {
        if (walker.ChunkId() == "fmt ") {
            uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
            uint32_t rate = 0, bytesPerSecond = 0;
            if (walker.ChunkSize() < 16 || !walker.ReadU16(tag) || !walker.ReadU16(channels) ||
                !walker.ReadU32(rate) || !walker.ReadU32(bytesPerSecond) ||
                !walker.ReadU16(blockAlign) || !walker.ReadU16(bits))
                return false;
            // Only integer PCM (tag 1) in mono or stereo with 8 or 16 bits is taken; a rate of 0
            // or above 1,000,000 is refused.
            if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || rate > 1000000)
                return false;
            out.channels = channels;
            out.bitsPerSample = bits;
            out.rate = static_cast<int>(rate);
            haveFormat = true;
        } else if (walker.ChunkId() == "data") {
            // The format must come before the samples, since the frame size depends on it. The
            // chunk's stated size is checked against what the file still holds before the buffer
            // is sized from it.
            if (!haveFormat || walker.ChunkSize() > walker.BytesLeftInFile())
                return false;
            out.bytes.resize(walker.ChunkSize());
            if (walker.ReadBody(out.bytes.data(), out.bytes.size()) != out.bytes.size())
                return false;
            // A trailing partial frame is not a sample.
            out.bytes.resize(out.Frames() * static_cast<size_t>(out.BlockAlign()));
            return true;
        }
    }
    return false;
}

std::unique_ptr<AudioStream> OpenAudioStream(const uint8_t* data, size_t size)
{
    switch (DetectAudioKind(data, size)) {
    case AudioKind::Wave: {
        // A wave is read completely here and the stream then plays from these samples, so a
        // damaged one is refused at opening.
        auto samples = std::make_shared<PcmSamples>();
        MemoryByteSource source(data, size);
        if (!ReadWavePcm(source, *samples))
            return nullptr;
        return std::make_unique<PcmStream>(std::move(samples));
    }
    case AudioKind::Vorbis:
        return VorbisStream::Open(data, size);
    case AudioKind::Mp3:
        return Mpg123Stream::Open(data, size);
    case AudioKind::Module:
        return ModuleStream::Open(data, size);
    case AudioKind::Unknown:
        break;
    }
    return nullptr;
}

// Unlike OpenAudioStream this refuses modules, and it gives false for a sound whose PCM is larger
// than maxBytes.
bool DecodeWholeSound(const uint8_t* data, size_t size, size_t maxBytes, PcmSamples& out)
{
    switch (DetectAudioKind(data, size)) {
    case AudioKind::Wave: {
        MemoryByteSource source(data, size);
        return ReadWavePcm(source, out) && out.bytes.size() <= maxBytes;
    }
    case AudioKind::Vorbis: {
        auto stream = VorbisStream::Open(data, size);
        if (!stream)
            return false;
        // The headers' own count, when it is known, refuses an oversized sound up front.
        const int64_t total = stream->TotalFrames();
        // Two bytes a sample: 441,000 stereo frames need 1,764,000 bytes. The product is taken in
        // 64 bits; without a positive count, the limit is still kept chunk by chunk in
        // DecodeStreamWhole.
        if (total > 0 && uint64_t(total) * uint64_t(stream->Channels()) * 2 > maxBytes)
            return false;
        return DecodeStreamWhole(*stream, maxBytes, out);
    }
    case AudioKind::Mp3: {
        auto stream = Mpg123Stream::Open(data, size);
        return stream && DecodeStreamWhole(*stream, maxBytes, out);
    }
    case AudioKind::Module:
    case AudioKind::Unknown:
        break;
    }
    return false;
}

} // namespace Platform
