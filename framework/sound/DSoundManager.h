#pragma once

#include "framework/sound/DSoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "platform/audio/ByteSource.h"
#include "platform/dsound/DirectSound.h"
#include "platform/modules/Modules.h"
#include "platform/window/WindowService.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kite {

// Sound effects over the DirectSound-shaped layer: every id holds a static source buffer of
// decoded samples, and every play is a duplicate of it in one of 256 channel slots.
//
// The loading thread loads sounds while the main thread plays others, so one lock guards the
// per-id tables and the channel slots. It is never held while a file is read or decoded: a
// load records the id's name, decodes, and then publishes the buffer.
class DSoundManager : public SoundManager
{
public:
    // Releases a DirectSound buffer when its owner goes.
    struct BufferReleaser
    {
        void operator()(Platform::IDirectSoundBuffer* buffer) const
        {
            if (buffer)
                buffer->Release();
        }
    };
    using BufferPtr = std::unique_ptr<Platform::IDirectSoundBuffer, BufferReleaser>;

    // The most bytes one sound may take once decoded (files claiming more are refused before
    // any buffer is made).
    static constexpr size_t kDefaultMaxDecodedBytes = size_t(64) << 20;

    // No window (0) makes a silent manager; `useFMod` lets FMOD decode MP3 effects.
    DSoundManager(Platform::WindowHandle window, bool useFMod);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool Initialized() override;
    int LoadSound(const std::string& fileName) override;
    bool LoadSound(int id, const std::string& fileName) override;
    void ReleaseSound(int id) override;
    void SetVolume(double factor) override;
    bool SetBaseVolume(int id, double factor) override;
    bool SetBasePan(int id, int pan) override;
    SoundInstance* GetSoundInstance(int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void IdleHook() override {}
    void SetCooperativeWindow(void* window, bool flag) override;
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;

    virtual Platform::IDirectSoundBuffer* GetSourceBuffer(int id);

    // Deletes the channel instances that are not in `keep` (every one when it is empty), at
    // most once per 5000 ms unless no channel is free.
    void ReleaseUnusedChannels(const std::vector<SoundInstance*>& keep);

    // The four loaders, each for a name without extension (they add their own). They only
    // decode: the result is published by LoadSound.
    BufferPtr LoadWavSound(const std::string& fileName);
    BufferPtr LoadMp3Sound(const std::string& fileName);
    BufferPtr LoadOggSound(const std::string& fileName);
    BufferPtr LoadAuSound(const std::string& fileName);
    // The same loaders over an open file (the fuzz targets feed them bytes); `sourceName` names
    // the file in log lines. A source buffer holds one or two channels: a file of more is refused
    // with a log line.
    BufferPtr ReadWavSound(Platform::ByteSource& file,
                           const std::string& sourceName = std::string());
    BufferPtr ReadOggSound(Platform::ByteSource& file,
                           const std::string& sourceName = std::string());
    BufferPtr ReadAuSound(Platform::ByteSource& file,
                          const std::string& sourceName = std::string());

    // The last-write time (a FILETIME: 100 ns steps since 1601) of the file a WAV's "dep "
    // chunk names; 0 when it cannot be opened. Names that would leave the data root (absolute
    // ones, ".." components) count as files that cannot be opened.
    static uint64_t GetDependencyFileTime(const std::string& name);

    void SetMaxDecodedBytes(size_t bytes) { mMaxDecodedBytes = bytes; }
    Platform::IDirectSound* GetDirectSound() const { return mDirectSound; }
    double GetEffectsVolume() const { return mVolume.load(); }
    bool UsesFMod() const { return mUseFMod; }

protected:
    // Deletes every released channel instance and records the sweep time.
    void ReleaseFreeChannels();
    // The first empty slot, or the first whose instance is released (emptied); -1 when all
    // 256 are busy. Sweeps first when more than 1000 ms have passed.
    int FindFreeChannel();

private:
    BufferPtr CreateSourceBuffer(int channels, int rate, int bits, uint32_t bytes);
    // Decodes `fileName` with each loader in turn and publishes the result into `id`.
    bool DecodeAndPublish(int id, const std::string& fileName);
    // Frees the id's buffer; the caller holds the lock.
    void ReleaseSoundLocked(int id);

    std::recursive_mutex mLock;
    Platform::ModuleHandle mDirectSoundModule = nullptr;
    Platform::IDirectSound* mDirectSound = nullptr;
    Platform::IDirectSoundBuffer* mPrimaryBuffer = nullptr;
    std::array<BufferPtr, kMaxSounds> mSourceSounds;
    std::array<std::string, kMaxSounds> mSourceFileNames;
    std::array<double, kMaxSounds> mBaseVolumes;
    std::array<int, kMaxSounds> mBasePans;
    // Loads under way per id: such an id counts as taken while it has no buffer yet.
    std::array<int, kMaxSounds> mLoading{};
    std::array<std::unique_ptr<DSoundInstance>, kMaxChannels> mPlayingSounds;
    std::atomic<double> mVolume{1.0};
    uint32_t mLastReleaseTick = 0;
    bool mUseFMod;
    size_t mMaxDecodedBytes = kDefaultMaxDecodedBytes;
};

} // namespace Kite
