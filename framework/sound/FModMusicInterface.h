#pragma once

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SongFade.h"
#include "platform/fmod/FMod.h"

#include <map>
#include <string>

namespace Kite {

// Music over the FMOD-shaped library: tracker songs as music modules, and sample songs decoded
// whole from Ogg Vorbis files, with decoded WAV copies kept in the application-data folder's
// "cached\" folder for later runs. The sound manager initialises and closes the library.
class FModMusicInterface : public MusicInterface
{
public:
    FModMusicInterface();
    ~FModMusicInterface() override;
    FModMusicInterface(const FModMusicInterface&) = delete;
    FModMusicInterface& operator=(const FModMusicInterface&) = delete;

    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void FadeIn(int songId, int offset, double speed, bool noLoop) override;
    void FadeOut(int songId, bool stopAtEnd, double speed) override;
    void FadeOutAll(bool stopAtEnd, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    bool IsPlaying(int songId) override;
    void SetVolume(double volume) override;
    void Update() override;

    // An intro played once followed by a loop part, as one sample (names without extension).
    bool LoadIntroLoopSong(int songId, const std::string& introName, const std::string& loopName,
                           bool loop);
    bool LoadSampleSong(int songId, const std::string& fileName, bool loop);

    // The cache file of a source name: "cached\<stem>.wav" in the application-data folder.
    static std::string GetCachePath(const std::string& fileName);
    // A song's fade state, null without a record.
    const SongFade* FindFade(int songId) const;

protected:
    struct SongRecord : SongFade
    {
        Platform::FSOUND_SAMPLE* sample = nullptr;
        Platform::FMUSIC_MODULE* module = nullptr;
        bool loop = false;
    };

    // The decoded sample of a name without extension: the cache file when it loads, else the
    // Ogg file decoded now (and written to the cache). Null when neither loads.
    Platform::FSOUND_SAMPLE* LoadCachedSample(const std::string& fileName);
    SongRecord* FindSong(int songId);
    void ApplyVolume(int songId, const SongRecord& song);
    void StopSong(int songId, const SongRecord& song);

    std::map<int, SongRecord> mSongs;
    double mVolume = 1.0;
    int mMusicVolumeScale = 100;
    int mSampleVolumeScale = 100;
};

} // namespace Kite
