#pragma once

#include "platform/audio/AudioStream.h"

#include <memory>

namespace Platform {

// An MPEG audio stream (MP3) decoded by libmpg123 from bytes the caller keeps alive, always
// as signed 16-bit samples at the file's own rate.
class Mpg123Stream final : public AudioStream
{
public:
    // Null when libmpg123 finds no playable stream of one or two channels.
    static std::unique_ptr<Mpg123Stream> Open(const uint8_t* data, size_t size);
    ~Mpg123Stream() override;

    int Channels() const override { return mChannels; }
    int Rate() const override { return mRate; }
    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;

private:
    struct Decoder;
    Mpg123Stream(const uint8_t* data, size_t size);

    std::unique_ptr<Decoder> mDecoder;
    int mChannels = 0;
    int mRate = 0;
};

} // namespace Platform
