#pragma once

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// A channel that records its plays, stops and release; it plays until stopped, released or
// finished by the test.
class RecordingSoundInstance final : public Kite::SoundInstance
{
public:
    explicit RecordingSoundInstance(int id) : mId(id) {}

    void Release() override
    {
        mReleased = true;
        mPlaying = false;
    }
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double factor) override { mVolume = factor; }
    void SetPan(int) override {}
    bool Play(bool looping, bool autoRelease) override
    {
        ++mPlays;
        mLooping = looping;
        mAutoRelease = autoRelease;
        mPlaying = true;
        return true;
    }
    void Stop() override
    {
        ++mStops;
        mPlaying = false;
    }
    bool IsPlaying() override { return mPlaying; }
    bool IsReleased() override { return mReleased; }
    double GetVolume() override { return mVolume; }

    int mId;
    int mPlays = 0;
    int mStops = 0;
    bool mLooping = false;
    bool mAutoRelease = false;
    bool mPlaying = false;
    bool mReleased = false;
    double mVolume = 1.0;
};

// Sounds by name as the framework's manager keeps them: a name loaded before answers its id,
// a new one goes into the highest free id (255 down to 0), a name in `mMissing` fails with
// -1. Every get makes a new instance of a loaded id; the channel sweep's keep lists are
// recorded.
class RecordingSoundManager final : public Kite::SoundManager
{
public:
    bool Initialized() override { return true; }
    int LoadSound(const std::string& fileName) override
    {
        mLoadRequests.push_back(fileName);
        for (const auto& loaded : mNames)
            if (loaded.second == fileName)
                return loaded.first;
        if (mMissing.count(fileName) != 0)
            return -1;
        for (int id = kMaxSounds - 1; id >= 0; --id) {
            if (mNames.count(id) == 0) {
                mNames[id] = fileName;
                return id;
            }
        }
        return -1;
    }
    bool LoadSound(int id, const std::string& fileName) override
    {
        mNames[id] = fileName;
        return true;
    }
    void ReleaseSound(int id) override
    {
        mNames.erase(id);
        mReleasedIds.push_back(id);
    }
    void SetVolume(double) override {}
    bool SetBaseVolume(int, double) override { return true; }
    bool SetBasePan(int, int) override { return true; }
    Kite::SoundInstance* GetSoundInstance(int id) override
    {
        if (mNames.count(id) == 0)
            return nullptr;
        mInstances.push_back(std::make_unique<RecordingSoundInstance>(id));
        return mInstances.back().get();
    }
    void ReleaseSounds() override { mNames.clear(); }
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1.0; }
    void SetMasterVolume(double) override {}
    void IdleHook() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return 0; }
    int GetNumSounds() override { return static_cast<int>(mNames.size()); }

    // The name loaded under an id, empty for none.
    std::string NameOf(int id) const
    {
        const auto found = mNames.find(id);
        return found != mNames.end() ? found->second : std::string();
    }
    RecordingSoundInstance* LastInstance()
    {
        return mInstances.empty() ? nullptr : mInstances.back().get();
    }

    std::map<int, std::string> mNames;
    std::set<std::string> mMissing;
    std::vector<std::string> mLoadRequests;
    std::vector<int> mReleasedIds;
    std::vector<std::unique_ptr<RecordingSoundInstance>> mInstances;
};

// Songs by id as the framework's music keeps them: a load of a name in `mFiles` succeeds,
// and an id that holds a song already keeps it (still answering true). Songs play from a
// fade-in until paused, stopped or unloaded; a fade-out that stops at its end stops the song
// at the next FinishFades.
class RecordingMusicInterface final : public Kite::MusicInterface
{
public:
    struct Song
    {
        std::string file;
        bool playing = false;
        bool paused = false;
        bool stopWhenSilent = false;
        bool fadingOut = false;
        bool noLoop = false;
        double fadeInSpeed = 0.0;
        int fadeIns = 0;
    };

    bool LoadMusic(int songId, const std::string& fileName) override
    {
        mLoadRequests.push_back({songId, fileName});
        if (mFiles.count(fileName) == 0)
            return false;
        if (mSongs.count(songId) == 0)
            mSongs[songId].file = fileName;
        return true;
    }
    void FadeIn(int songId, int offset, double speed, bool noLoop) override
    {
        mFadeInOffsets.push_back(offset);
        const auto found = mSongs.find(songId);
        if (found == mSongs.end())
            return;
        Song& song = found->second;
        song.playing = true;
        song.paused = false;
        song.fadingOut = false;
        song.noLoop = noLoop;
        song.fadeInSpeed = speed;
        ++song.fadeIns;
    }
    void FadeOut(int songId, bool stopAtEnd, double) override
    {
        const auto found = mSongs.find(songId);
        if (found == mSongs.end())
            return;
        found->second.fadingOut = true;
        found->second.stopWhenSilent = stopAtEnd;
    }
    void PauseMusic(int songId) override
    {
        const auto found = mSongs.find(songId);
        if (found != mSongs.end())
            found->second.paused = true;
    }
    void StopMusic(int songId) override
    {
        const auto found = mSongs.find(songId);
        if (found != mSongs.end())
            found->second.playing = false;
    }
    void UnloadMusic(int songId) override
    {
        mUnloaded.push_back(songId);
        mSongs.erase(songId);
    }
    bool IsPlaying(int songId) override
    {
        const auto found = mSongs.find(songId);
        return found != mSongs.end() && found->second.playing && !found->second.paused;
    }

    // Every fade-out reaches silence: the songs that stop there stop.
    void FinishFades()
    {
        for (auto& song : mSongs) {
            if (song.second.fadingOut && song.second.stopWhenSilent)
                song.second.playing = false;
        }
    }
    const Song* Find(int songId) const
    {
        const auto found = mSongs.find(songId);
        return found != mSongs.end() ? &found->second : nullptr;
    }

    std::set<std::string> mFiles;
    std::map<int, Song> mSongs;
    std::vector<std::pair<int, std::string>> mLoadRequests;
    std::vector<int> mFadeInOffsets;
    std::vector<int> mUnloaded;
};

} // namespace TestSupport
