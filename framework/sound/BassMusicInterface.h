#pragma once

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SongFade.h"
#include "platform/bass/Bass.h"
#include "platform/window/WindowService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kite {

// Music over the BASS-shaped library: every song is a stream, faded by the volume steps that
// Update applies once per update tick.
class BassMusicInterface : public MusicInterface
{
public:
    // The largest song read whole through the pack layer.
    static constexpr size_t kMaxSongBytes = size_t(256) << 20;

    explicit BassMusicInterface(Platform::WindowHandle window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void UnloadMusic(int songId) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int songId, int offset, double speed, bool noLoop) override;
    void FadeOut(int songId, bool stopAtEnd, double speed) override;
    void FadeOutAll(bool stopAtEnd, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    void SetSongMaxVolume(int songId, double volume) override;
    bool IsPlaying(int songId) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int songId, double amplify) override;
    void Update() override;
    bool IsFading(int songId) override;
    bool IsFadingIn(int songId) override;
    bool IsFadingOut(int songId) override;

    // A song's fade state, null without a record.
    const SongFade* FindFade(int songId) const;

protected:
    struct SongRecord : SongFade
    {
        Platform::HSTREAM stream = 0;
        // A song read through the pack layer plays from this copy, freed with its stream.
        std::unique_ptr<std::vector<uint8_t>> bytes;
    };

    SongRecord* FindSong(int songId);
    void ApplyVolume(const SongRecord& song);
    // Flags, play and position as PlayMusic and FadeIn share them.
    void StartStream(const SongRecord& song, int offset, bool noLoop);
    // Reads a song whole through the pack layer, trying the name and then its extensions.
    static std::unique_ptr<std::vector<uint8_t>> ReadSongFromPack(const std::string& fileName);

    std::map<int, SongRecord> mSongs;
    // The music volume ceiling of the older library mode.
    int mMaxMusicVolume = 40;
};

} // namespace Kite
