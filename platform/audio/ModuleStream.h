#pragma once

#include "platform/audio/AudioStream.h"

#include <memory>

namespace Platform {

// A tracker module (MO3, IT, XM, S3M, MOD, ...) rendered by libopenmpt at the device rate in
// stereo. The module is played once through; looping is the mixer's rewind.
class ModuleStream final : public AudioStream
{
public:
    // True when the bytes start like a module libopenmpt can play.
    static bool LooksLikeModule(const uint8_t* data, size_t size);
    // Null when libopenmpt cannot load the bytes; it copies what it needs.
    static std::unique_ptr<ModuleStream> Open(const uint8_t* data, size_t size);
    ~ModuleStream() override;

    int Channels() const override { return 2; }
    int Rate() const override;
    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;
    bool SeekOrder(int order) override;
    bool IsModule() const override { return true; }
    int OrderCount() const;

private:
    struct Module;
    ModuleStream();

    std::unique_ptr<Module> mModule;
};

} // namespace Platform
