#pragma once

#include "game/app/ManagerSingleton.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Kite {

class MusicInterface;
class SoundInstance;
class SoundManager;
class GameSoundManager;
extern GameSoundManager* gGameSoundManager;

// One variant of a sound alias as a music file declares it, and, copied, one record of a
// sound or song the manager started.
struct SoundCue
{
    std::string file;
    std::string alias;
    // In an active record: the sound id of an effect, the song id of music.
    int id = -1;
    bool isMusic = false;
    bool loop = false;
    bool paused = false;
    double fadeInSpeed = 1.0;
    double fadeOutSpeed = 1.0;
    // Effects: the playing channel, owned by the framework's sound manager.
    SoundInstance* instance = nullptr;
};

// Song ids for the music interface: a freed id first, else the next one.
class SongIdPool
{
public:
    int Allocate();
    // Ids at or above the next one are ignored.
    void Release(int id);

    int mNext = 0;
    std::vector<int> mFreed;
};

// The extension of a file name with its ".", when the last "." comes after the last '\' or
// '/'; else empty.
std::string GetFileExtension(const std::string& fileName);
std::string RemoveFileExtension(const std::string& fileName);

// Turns the game's sound command strings ("PLAY,SOUND_MONEY,ITER", "FADEOUTALL,STOPSONG") into
// sound effects and songs of the aliases declared in the music files, and keeps the records
// of what it started so that later commands can stop, pause or fade them.
//
// One lock guards the aliases and the records. The framework's sounds and songs belong to the
// main thread: a command sent from any other thread waits in a queue that the application
// runs, in order, at the start of its next update. Without an application commands run at
// once.
class GameSoundManager : public ManagerSingleton<GameSoundManager, &gGameSoundManager>
{
public:
    // Deletes the framework's channel instances that are not in the keep list.
    using ChannelSweep = std::function<void(const std::vector<SoundInstance*>& keep)>;

    // Parses and runs one command; unknown words and aliases are ignored.
    void ExecuteCommand(const std::string& command);
    // The commands other threads sent since the last call; the main thread's update runs them.
    void RunQueuedCommands();
    // Adds the aliases of a music file ("music" elements, then "sound"); an alias defined
    // before keeps its variants. False when the file fails or an element has no alias. Runs
    // at once on any thread.
    bool LoadMusicXml(const std::string& file);
    // Unloads every song and sound and forgets every alias.
    void ReleaseAll();

    void PlayCue(const std::string& alias, bool iter, bool autoRelease);
    void StopCue(const std::string& alias, bool all);
    void PauseCue(const std::string& alias, bool all);
    void FadeOutCue(const std::string& alias, bool all, bool stopSong);
    // Drops the records of finished and stopped sounds that are not paused, then lets the
    // sound manager reclaim the channels no record holds.
    void PurgeFinished();
    // The index of the first active record of the alias; -1 when none.
    int FindActive(const std::string& alias);
    bool IsMusicPlaying(const std::string& alias);

    // Copies for inspection.
    std::deque<SoundCue> GetActiveRecords();
    std::vector<SoundCue> GetVariants(const std::string& alias);
    SongIdPool GetSongIds();

    // Seams: the sound manager and music interface to use (null: the application's), and
    // the channel sweep (empty: the application's sound manager's, when it has one).
    void SetAudio(SoundManager* sounds, MusicInterface* music);
    void SetChannelSweep(ChannelSweep sweep);

private:
    static bool OnMainThread();
    void RunCommand(const std::string& command);
    SoundManager* Sounds() const;
    // Loads a cue's effect into the sound manager: its id, or -1.
    static int LoadEffect(SoundManager& sounds, const std::string& file);
    MusicInterface* Music() const;
    const std::vector<SoundCue>* FindVariants(const std::string& alias) const;
    // A variant of the alias chosen at random; null when it has none.
    const SoundCue* ChooseVariant(const std::string& alias) const;
    void StartEffect(SoundCue record, bool autoRelease);
    void StartSong(SoundCue record);
    // Loads the song's file under the id: as written with an extension, else trying ".ogg",
    // ".wav", ".mp3" and the bare name.
    bool LoadSong(int songId, const std::string& file);
    // Loads a variant of the alias without playing it.
    void PreloadVariant(const std::string& alias);
    // Pauses one record: music pauses, an effect stops (which rewinds it).
    void PauseRecord(SoundCue& record);
    void SweepChannels(const std::vector<SoundInstance*>& keep);

    std::recursive_mutex mLock;
    std::map<std::string, std::vector<SoundCue>> mCues;
    std::deque<SoundCue> mActive;
    SongIdPool mSongIds;
    std::deque<std::string> mQueuedCommands;
    SoundManager* mSounds = nullptr;
    MusicInterface* mMusic = nullptr;
    ChannelSweep mSweep;
};

} // namespace Kite
