/*
 * Runs short text commands such as PLAY or FADEOUT against a table of sound aliases read from XML,
 * and tracks what it has started. A command from the main thread runs at once, while one from
 * another thread is queued until RunQueuedCommands. PLAY picks a variant of the alias, copies it
 * into an active record, and hands it to the sound manager or the music interface. Stopping,
 * pausing and fading then work on those records. PurgeFinished drops records that have ended,
 * returns song ids to the pool and reclaims unused channels. The lock is recursive because these
 * methods call one another while holding it.
 */
#include "game/app/GameSoundManager.h"

#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/PathUtils.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <algorithm>
#include <thread>
#include <tinyxml2.h>
#include <utility>

namespace Kite {

GameSoundManager* gGameSoundManager = nullptr;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The song file names tried, in order, for a file given without extension.
constexpr const char* kSongExtensions[] = {".ogg", ".wav", ".mp3", ""};

} // namespace

// Reuses the id that has been free longest, not the smallest one. With ids 0 to 3 handed out and 2
// then 0 released, the next calls return 2, 0 and then 4.
int SongIdPool::Allocate()
{
    if (!mFreed.empty()) {
        const int id = mFreed.front();
        mFreed.erase(mFreed.begin());
        return id;
    }
    return mNext++;
}

void SongIdPool::Release(int id)
{
    if (id >= mNext)
        return;
    // Giving back the newest id lowers the counter instead of growing the free list: with mNext at
    // 3, releasing 2 makes mNext 2, and 2 is the next new id again.
    if (id == mNext - 1) {
        --mNext;
        return;
    }
    // The search keeps an id released twice from being listed twice, which would later hand it to
    // two songs.
    if (std::find(mFreed.begin(), mFreed.end(), id) == mFreed.end())
        mFreed.push_back(id);
}

std::string GetFileExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    // A dot inside a folder name is no extension: in "a.b/c" the separator at 3 lies after the dot
    // at 1, so the result is empty.
    const size_t separator = fileName.find_last_of("\\/");
    if (separator != std::string::npos && separator > dot)
        return std::string();
    return fileName.substr(dot);
}

std::string RemoveFileExtension(const std::string& fileName)
{
    // The extension is a suffix of the name, so cutting its length off the end is enough.
    // "music/theme.ogg" gives "music/theme", and a name without extension comes back whole.
    return fileName.substr(0, fileName.size() - GetFileExtension(fileName).size());
}

int GameSoundManager::LoadEffect(SoundManager& sounds, const std::string& file)
{
    // The sound manager adds its own extensions to the stem. A name that is all extension
    // (".ogg") has no stem, and one such as "sounds/...ogg" has a stem that leaves its folder.
    const std::string stem = RemoveFileExtension(file);
    if (stem.empty() || !StaysInDataRoot(stem))
        return -1;
    return sounds.LoadSound(stem);
}

bool GameSoundManager::OnMainThread()
{
    if (gApplication == nullptr)
        return true;
    // A default-constructed id means that no main thread has been recorded yet. Every thread then
    // counts as the main one, so that commands run at once.
    const std::thread::id main = gApplication->mMainThreadId;
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void GameSoundManager::ExecuteCommand(const std::string& command)
{
    // The lock is taken before the thread check, so the command is queued or run as one step. A
    // main-thread command does not wait for commands already in the queue; it runs ahead of them.
    Guard guard(mLock);
    if (!OnMainThread()) {
        mQueuedCommands.push_back(command);
        return;
    }
    RunCommand(command);
}

void GameSoundManager::RunQueuedCommands()
{
    Guard guard(mLock);
    while (!mQueuedCommands.empty()) {
        // The command is moved out and popped before it runs, so the queue no longer holds it
        // while it executes. The lock stays held for the whole loop, and other threads that want
        // to queue a command wait until it is done.
        const std::string command = std::move(mQueuedCommands.front());
        mQueuedCommands.pop_front();
        RunCommand(command);
    }
}

void GameSoundManager::RunCommand(const std::string& command)
{
    // The options are read by position: ITER counts only as the third word and AUTO only as the
    // fourth. "PLAY,SOUND_MONEY,ITER" therefore sets iter, whereas "PLAY,SOUND_MONEY,AUTO" sets
    // neither.
    const std::vector<std::string> tokens = SplitString(command.c_str(), ",;: ");
    if (tokens.empty())
        return;
    const std::string& keyword = tokens[0];
    const std::string name = tokens.size() > 1 ? tokens[1] : std::string();
    if (keyword == "STOPALL") {
        StopCue(std::string(), true);
    } else if (keyword == "PAUSEALL") {
        PauseCue(std::string(), true);
    } else if (keyword == "FADEOUTALL") {
        FadeOutCue(std::string(), true, name == "STOPSONG");
    } else if (keyword == "STOPSFXALL") {
        for (SoundCue& record : mActive) {
            // PurgeFinished skips paused records, so the mark has to go before a stopped effect
            // can be dropped.
            record.paused = false;
            if (!record.isMusic && record.instance != nullptr)
                record.instance->Stop();
        }
        // One purge after the loop, not inside it, because it erases from the deque being walked.
        PurgeFinished();
    } else if (name.empty()) {
        // The commands below act on a single alias and do nothing without one. The ones above take
        // no alias, so they have to be tested first.
        return;
    } else if (keyword == "PLAY") {
        const bool iter = tokens.size() > 2 && tokens[2] == "ITER";
        const bool autoRelease = tokens.size() > 3 && tokens[3] == "AUTO";
        PlayCue(name, iter, autoRelease);
    } else if (keyword == "STOP") {
        StopCue(name, false);
    } else if (keyword == "PAUSE") {
        PauseCue(name, false);
    } else if (keyword == "FADEOUT") {
        FadeOutCue(name, false, false);
    }
}

bool GameSoundManager::LoadMusicXml(const std::string& file)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, file))
        return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return false;
    // The file is parsed before the lock is taken, so other threads wait only while the aliases
    // are added.
    Guard guard(mLock);
    bool result = true;
    // Music is read first, so an alias used by both a "music" and a "sound" element of one file
    // stays music.
    for (const char* kind : {"music", "sound"}) {
        for (const tinyxml2::XMLElement* element = root->FirstChildElement(kind);
             element != nullptr; element = element->NextSiblingElement(kind)) {
            const char* alias = element->Attribute("alias");
            if (alias == nullptr) {
                // An element without alias makes the result false, but the elements after it are
                // still loaded.
                result = false;
                continue;
            }
            // The first definition of an alias holds, across files too.
            if (FindVariants(alias) != nullptr)
                continue;
            std::vector<SoundCue> variants;
            for (const tinyxml2::XMLElement* fileElement = element->FirstChildElement("file");
                 fileElement != nullptr; fileElement = fileElement->NextSiblingElement("file")) {
                SoundCue cue;
                XmlGetText(fileElement, &cue.file);
                cue.alias = alias;
                cue.isMusic = kind[0] == 'm';
                const char* loop = fileElement->Attribute("loop");
                cue.loop = loop != nullptr && XmlParseBool(loop);
                XmlGetDouble(fileElement, "FadeInSpeed", 1.0, &cue.fadeInSpeed);
                XmlGetDouble(fileElement, "FadeOutSpeed", 1.0, &cue.fadeOutSpeed);
                variants.push_back(std::move(cue));
            }
            // An alias without "file" elements is not stored, so a later element or file can still
            // define it.
            if (!variants.empty())
                mCues[alias] = std::move(variants);
        }
    }
    return result;
}

// Songs and effects are unloaded before the records are cleared, since the records hold the ids
// needed for that. Commands still in the queue are dropped and never run.
void GameSoundManager::ReleaseAll()
{
    Guard guard(mLock);
    MusicInterface* music = Music();
    SoundManager* sounds = Sounds();
    for (const SoundCue& record : mActive) {
        if (record.isMusic) {
            if (music != nullptr)
                music->UnloadMusic(record.id);
            mSongIds.Release(record.id);
        } else if (sounds != nullptr) {
            sounds->ReleaseSound(record.id);
        }
    }
    mActive.clear();
    mCues.clear();
    mQueuedCommands.clear();
}

// The pointer leads into mCues and holds only until ReleaseAll clears the map, so callers use it
// under the lock and GetVariants hands out a copy.
const std::vector<SoundCue>* GameSoundManager::FindVariants(const std::string& alias) const
{
    const auto found = mCues.find(alias);
    return found != mCues.end() && !found->second.empty() ? &found->second : nullptr;
}

const SoundCue* GameSoundManager::ChooseVariant(const std::string& alias) const
{
    const std::vector<SoundCue>* variants = FindVariants(alias);
    if (variants == nullptr)
        return nullptr;
    // A single variant draws no random number, so a sound leaves the sequence that screens
    // and demos replay untouched.
    if (variants->size() == 1)
        return &variants->front();
    // The cast to an unsigned type comes before the remainder, so the index is in range whatever
    // the sign of the number. A draw of 7 among 3 variants picks index 1.
    return &(*variants)[static_cast<size_t>(Rand()) % variants->size()];
}

void GameSoundManager::PlayCue(const std::string& alias, bool iter, bool autoRelease)
{
    Guard guard(mLock);
    // Plays that have ended are dropped first; otherwise a finished sound would still count as
    // active, and this PLAY would stop it instead of starting it again.
    PurgeFinished();
    if (FindVariants(alias) == nullptr)
        return;
    // ITER skips this check, so plays of the same alias can overlap.
    if (!iter && FindActive(alias) >= 0) {
        // A second plain PLAY stops what plays; music that plays is left alone.
        if (!IsMusicPlaying(alias))
            StopCue(alias, false);
        return;
    }
    // The variant is copied because the record gets its own id, channel and paused mark, while the
    // declared one stays as loaded. The pointer is not null here: the alias was found above under
    // the same lock.
    SoundCue record = *ChooseVariant(alias);
    record.paused = false;
    if (!StaysInDataRoot(record.file))
        return;
    if (record.isMusic)
        StartSong(std::move(record));
    else
        StartEffect(std::move(record), autoRelease);
}

void GameSoundManager::StartEffect(SoundCue record, bool autoRelease)
{
    // A looping effect does not end by itself, so it needs a record through which a later STOP can
    // reach it. Auto-released plays get no record.
    if (record.loop)
        autoRelease = false;
    // A tracked play of the same file restarts instead of taking a second channel. An
    // auto-released play never does: the sound manager reclaims such a channel once it ends,
    // and the tracked record would keep a pointer to it.
    SoundCue* takenOver = nullptr;
    // Only ITER plays can find a match here, since PlayCue returns earlier for a plain PLAY of an
    // active alias. Looping and paused records are passed over, so their channels stay as they
    // are.
    if (!autoRelease) {
        for (SoundCue& active : mActive) {
            if (active.instance != nullptr && !active.loop && !active.paused &&
                active.file == record.file && active.alias == record.alias) {
                takenOver = &active;
                break;
            }
        }
    }
    if (takenOver != nullptr) {
        record.id = takenOver->id;
        record.instance = takenOver->instance;
    } else if (SoundManager* sounds = Sounds()) {
        record.id = LoadEffect(*sounds, record.file);
        record.instance = sounds->GetSoundInstance(record.id);
    }
    if (record.instance == nullptr)
        return;
    record.instance->Play(record.loop, autoRelease);
    // A restarted channel already has its record. A second one would share the instance, and
    // purging either would release the channel under the other.
    if (!autoRelease && takenOver == nullptr)
        mActive.push_back(std::move(record));
}

bool GameSoundManager::LoadSong(int songId, const std::string& file)
{
    MusicInterface* music = Music();
    if (music == nullptr)
        return false;
    // A name with an extension gets one attempt and no fallback. Without one, "theme" is tried as
    // "theme.ogg", "theme.wav", "theme.mp3" and "theme" until one loads.
    if (!GetFileExtension(file).empty())
        return music->LoadMusic(songId, file);
    const std::string base = RemoveFileExtension(file);
    for (const char* extension : kSongExtensions)
        if (music->LoadMusic(songId, base + extension))
            return true;
    return false;
}

void GameSoundManager::StartSong(SoundCue record)
{
    // An id that still holds a song (the title music under 0 and 1) keeps it: the music
    // interface answers true and the fade-in carries the earlier song on.
    record.id = mSongIds.Allocate();
    if (!LoadSong(record.id, record.file)) {
        // The id goes back to the pool on failure, as no record will exist to release it later.
        mSongIds.Release(record.id);
        return;
    }
    // Music() needs no null check here, because LoadSong succeeds only when there is an interface.
    Music()->FadeIn(record.id, -1, record.fadeInSpeed, !record.loop);
    mActive.push_back(std::move(record));
}

void GameSoundManager::StopCue(const std::string& alias, bool all)
{
    Guard guard(mLock);
    for (SoundCue& record : mActive) {
        if (!all && record.alias != alias)
            continue;
        // Without clearing the mark, the purge below would keep a stopped record that had been
        // paused before.
        record.paused = false;
        if (record.isMusic) {
            if (MusicInterface* music = Music())
                music->StopMusic(record.id);
        } else if (record.instance != nullptr) {
            record.instance->Stop();
        }
        // A single STOP ends only the first record of the alias; overlapping ITER plays need one
        // STOP each.
        if (!all)
            break;
    }
    PurgeFinished();
}

void GameSoundManager::PauseRecord(SoundCue& record)
{
    // The mark is what keeps the record alive: a paused sound no longer plays, and the next purge
    // would otherwise drop it.
    record.paused = true;
    if (record.isMusic) {
        if (MusicInterface* music = Music())
            music->PauseMusic(record.id);
    } else if (record.instance != nullptr) {
        record.instance->Stop();
    }
}

void GameSoundManager::PreloadVariant(const std::string& alias)
{
    // The variant is drawn at random here and again by a later PLAY, so with several variants the
    // preloaded file need not be the one played.
    const SoundCue* variant = ChooseVariant(alias);
    if (variant == nullptr || !StaysInDataRoot(variant->file))
        return;
    if (variant->isMusic) {
        LoadSong(-1, variant->file);
    } else if (SoundManager* sounds = Sounds()) {
        // The channel is not kept; the next sweep reclaims it.
        sounds->GetSoundInstance(LoadEffect(*sounds, variant->file));
    }
}

void GameSoundManager::PauseCue(const std::string& alias, bool all)
{
    Guard guard(mLock);
    for (SoundCue& record : mActive) {
        if (all) {
            PauseRecord(record);
        } else if (record.alias == alias) {
            PauseRecord(record);
            // Only the first record of the alias is paused.
            return;
        } else {
            PreloadVariant(alias);
        }
    }
}

void GameSoundManager::FadeOutCue(const std::string& alias, bool all, bool stopSong)
{
    Guard guard(mLock);
    for (SoundCue& record : mActive) {
        if (!all && record.alias != alias)
            continue;
        if (record.isMusic) {
            // The flag is true for a song that does not loop, and for a looping one only when the
            // command was "FADEOUTALL,STOPSONG". Effects are not faded.
            if (MusicInterface* music = Music())
                music->FadeOut(record.id, !record.loop || stopSong, record.fadeOutSpeed);
        }
        if (!all)
            break;
    }
    // A song that is still playing while it fades keeps its record; a later purge removes it once
    // it has ended.
    PurgeFinished();
}

// Walks the records and erases each one that is neither paused nor playing, after unloading its
// song or releasing its channel. Records with an empty file or alias stay. It runs before each
// PLAY and after stops and fades, so an ended sound may keep its record until the next such
// command.
void GameSoundManager::PurgeFinished()
{
    Guard guard(mLock);
    MusicInterface* music = Music();
    for (auto record = mActive.begin(); record != mActive.end();) {
        if (record->paused || record->file.empty() || record->alias.empty()) {
            ++record;
            continue;
        }
        if (record->isMusic) {
            if (music != nullptr && music->IsPlaying(record->id)) {
                ++record;
                continue;
            }
            if (music != nullptr)
                music->UnloadMusic(record->id);
            // The song id is freed even without a music interface, because the record that holds
            // it is erased below.
            mSongIds.Release(record->id);
        } else if (record->instance != nullptr) {
            if (record->instance->IsPlaying()) {
                ++record;
                continue;
            }
            record->instance->Release();
        }
        record = mActive.erase(record);
    }
    // The list is built after the erasing, so it holds no channel released above. Channels of
    // paused effects are in it, which protects them from the sweep.
    std::vector<SoundInstance*> keep;
    for (const SoundCue& record : mActive)
        if (record.instance != nullptr)
            keep.push_back(record.instance);
    SweepChannels(keep);
}

void GameSoundManager::SweepChannels(const std::vector<SoundInstance*>& keep)
{
    // A sweep that was set replaces the framework's entirely.
    if (mSweep) {
        mSweep(keep);
        return;
    }
    // Only the framework's own sound manager has channels to sweep; the silent one has none.
    if (auto* sounds = dynamic_cast<DSoundManager*>(Sounds()))
        sounds->ReleaseUnusedChannels(keep);
}

// The index is good only while the caller holds the lock and the deque stays unchanged; a purge
// can shift it.
int GameSoundManager::FindActive(const std::string& alias)
{
    Guard guard(mLock);
    for (size_t i = 0; i < mActive.size(); ++i)
        if (mActive[i].alias == alias)
            return static_cast<int>(i);
    return -1;
}

bool GameSoundManager::IsMusicPlaying(const std::string& alias)
{
    Guard guard(mLock);
    const int index = FindActive(alias);
    // Only the first record of the alias is looked at; if it is an effect, the answer is false.
    if (index < 0 || !mActive[static_cast<size_t>(index)].isMusic)
        return false;
    MusicInterface* music = Music();
    return music != nullptr && music->IsPlaying(mActive[static_cast<size_t>(index)].id);
}

std::deque<SoundCue> GameSoundManager::GetActiveRecords()
{
    Guard guard(mLock);
    return mActive;
}

std::vector<SoundCue> GameSoundManager::GetVariants(const std::string& alias)
{
    Guard guard(mLock);
    const std::vector<SoundCue>* variants = FindVariants(alias);
    return variants != nullptr ? *variants : std::vector<SoundCue>();
}

SongIdPool GameSoundManager::GetSongIds()
{
    Guard guard(mLock);
    return mSongIds;
}

// The pointers are not owned, so both objects must outlive their use here. Records already made
// keep the ids and channels they got from the earlier ones.
void GameSoundManager::SetAudio(SoundManager* sounds, MusicInterface* music)
{
    Guard guard(mLock);
    mSounds = sounds;
    mMusic = music;
}

void GameSoundManager::SetChannelSweep(ChannelSweep sweep)
{
    Guard guard(mLock);
    mSweep = std::move(sweep);
}

// Looked up on each call, so an application created later is picked up. The result can be null,
// and callers check for it.
SoundManager* GameSoundManager::Sounds() const
{
    if (mSounds != nullptr)
        return mSounds;
    return gApplication != nullptr ? gApplication->mSoundManager.get() : nullptr;
}

MusicInterface* GameSoundManager::Music() const
{
    if (mMusic != nullptr)
        return mMusic;
    return gApplication != nullptr ? gApplication->mMusicInterface.get() : nullptr;
}

} // namespace Kite
