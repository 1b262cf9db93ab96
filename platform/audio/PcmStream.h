#pragma once

#include "platform/audio/AudioStream.h"
#include "platform/audio/PcmSamples.h"

#include <memory>

namespace Platform {

// A stream over samples already decoded in memory (WAV files), giving them as 16-bit frames.
class PcmStream final : public AudioStream
{
public:
    explicit PcmStream(std::shared_ptr<const PcmSamples> samples) : mSamples(std::move(samples)) {}

    int Channels() const override { return mSamples->channels; }
    int Rate() const override { return mSamples->rate; }
    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;

private:
    std::shared_ptr<const PcmSamples> mSamples;
    size_t mFrame = 0;
};

} // namespace Platform
