#pragma once

#include "platform/audio/AudioStream.h"

#include <memory>

namespace Platform {

// An Ogg Vorbis stream decoded by libvorbisfile from bytes the caller keeps alive.
class VorbisStream final : public AudioStream
{
public:
    // Null when the bytes are not a Vorbis stream of one or two channels.
    static std::unique_ptr<VorbisStream> Open(const uint8_t* data, size_t size);
    ~VorbisStream() override;

    int Channels() const override { return mChannels; }
    int Rate() const override { return mRate; }
    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;
    // Frames of the whole stream as its headers claim, or -1 when unknown.
    int64_t TotalFrames();

private:
    struct Decoder;
    VorbisStream(const uint8_t* data, size_t size);

    std::unique_ptr<Decoder> mDecoder;
    int mChannels = 0;
    int mRate = 0;
};

} // namespace Platform
