/*
 * Plays music through FMOD in two forms: modules, driven by the FMUSIC calls, and decoded samples,
 * driven by the FSOUND calls. Loading puts a record into mSongs under the song id, and the later
 * calls look it up there and choose the form by whether it has a module. A sample plays on the
 * channel whose number is the song id, so ids double as channel numbers. Fades only change the
 * record when started; Update moves them on and passes the new volume to FMOD.
 */
#include "framework/sound/FModMusicInterface.h"

#include "framework/sound/FModInstance.h"
#include "framework/util/PathUtils.h"
#include "platform/audio/RiffWaveHeader.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"

#include <cstring>

namespace Kite {
namespace {

// The sample format fields of a sample, as the cache file's header gives them.
struct SampleFormat
{
    int channels = 2;
    int bits = 16;
    int rate = 0;
    int blockAlign = 4;
    uint32_t dataSize = 0;
};

// Reads the format from the mode bits: no mono bit means stereo, no 8-bit bit means 16 bits.
// Length is counted in frames, so 1000 frames of 16-bit stereo give a blockAlign of 16 * 2 / 8 = 4
// and a dataSize of 4000.
SampleFormat FormatOf(Platform::FSOUND_SAMPLE* sample)
{
    FMOD_INSTANCE& fmod = *gFModInstance;
    SampleFormat format;
    const unsigned mode = fmod.FSOUND_Sample_GetMode(sample);
    format.channels = (mode & Platform::FSOUND_MONO) ? 1 : 2;
    format.bits = (mode & Platform::FSOUND_8BITS) ? 8 : 16;
    fmod.FSOUND_Sample_GetDefaults(sample, &format.rate, nullptr, nullptr, nullptr);
    format.blockAlign = format.bits * format.channels / 8;
    format.dataSize = static_cast<uint32_t>(fmod.FSOUND_Sample_GetLength(sample)) *
                      static_cast<uint32_t>(format.blockAlign);
    return format;
}

std::string CacheFileHeader(const SampleFormat& format)
{
    return Platform::RiffWaveHeader(format.channels, format.rate, format.bits, format.dataSize);
}

// Copies the first locked block of `source` (its first `bytes` bytes) to `target`.
void CopySampleBytes(Platform::FSOUND_SAMPLE* source, int bytes, uint8_t* target)
{
    // `target` must have room for `bytes` bytes. A failed lock leaves it untouched, and a first
    // block shorter than asked limits the copy: 3000 locked bytes of 4000 wanted copy 3000.
    FMOD_INSTANCE& fmod = *gFModInstance;
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstBytes = 0;
    unsigned secondBytes = 0;
    if (!fmod.FSOUND_Sample_Lock(source, 0, bytes, &first, &second, &firstBytes, &secondBytes))
        return;
    std::memcpy(target, first, firstBytes < unsigned(bytes) ? firstBytes : unsigned(bytes));
    fmod.FSOUND_Sample_Unlock(source, first, second, firstBytes, secondBytes);
}

} // namespace

// Holding a reference for the whole life of the object is what lets the other methods use
// gFModInstance without a null test.
FModMusicInterface::FModMusicInterface()
{
    AcquireFModInstance();
}

FModMusicInterface::~FModMusicInterface()
{
    // The samples and modules go when the sound manager closes the library.
    ReleaseFModInstance();
}

// No separator is added before "cached", so the application data folder has to end in one. A stem
// of "theme" gives that folder followed by cached\theme.wav.
std::string FModMusicInterface::GetCachePath(const std::string& fileName)
{
    return GetAppDataFolder() + "cached\\" + GetFileStem(fileName) + ".wav";
}

FModMusicInterface::SongRecord* FModMusicInterface::FindSong(int songId)
{
    const auto it = mSongs.find(songId);
    return it == mSongs.end() ? nullptr : &it->second;
}

const SongFade* FModMusicInterface::FindFade(int songId) const
{
    const auto it = mSongs.find(songId);
    return it == mSongs.end() ? nullptr : &it->second;
}

// A file FMOD cannot load returns false and leaves mSongs as it was.
bool FModMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    const std::string path = Platform::ResolvePath(fileName);
    Platform::FMUSIC_MODULE* module = gFModInstance->FMUSIC_LoadSong(path.c_str());
    if (!module)
        return false;
    if (!mSongs.count(songId))
        mSongs[songId].module = module;
    return true;
}

// Returns a sample the caller owns, or null when neither the cached WAV nor the .ogg loads.
// `fileName` comes without extension. A cached copy that loads is used as it is, and the .ogg is
// then not opened.
Platform::FSOUND_SAMPLE* FModMusicInterface::LoadCachedSample(const std::string& fileName)
{
    FMOD_INSTANCE& fmod = *gFModInstance;
    const std::string cachePath = GetCachePath(fileName);
    if (Platform::FSOUND_SAMPLE* cached =
            fmod.FSOUND_Sample_Load(-1, Platform::ResolvePath(cachePath).c_str(), 0, 0))
        return cached;

    const std::string sourcePath = Platform::ResolvePath(fileName + ".ogg");
    Platform::FSOUND_SAMPLE* sample = fmod.FSOUND_Sample_Load(-1, sourcePath.c_str(), 0, 0);
    if (!sample)
        return nullptr;
    const SampleFormat format = FormatOf(sample);
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstBytes = 0;
    unsigned secondBytes = 0;
    // Without a lock there are no bytes to cache, but the sample itself still plays.
    if (!fmod.FSOUND_Sample_Lock(sample, 0, static_cast<int>(format.dataSize), &first, &second,
                                 &firstBytes, &secondBytes))
        return sample;
    // Written whole or not at all, so a crash never leaves a short copy behind; a copy that
    // cannot be written leaves the song playable from the sample.
    std::string file = CacheFileHeader(format);
    // The bytes have to be copied out before the unlock, after which `first` is no longer valid.
    file.append(static_cast<const char*>(first), firstBytes);
    Platform::WriteFileAtomically(Platform::ResolvePath(cachePath), file);
    fmod.FSOUND_Sample_Unlock(sample, first, second, firstBytes, secondBytes);
    return sample;
}

bool FModMusicInterface::LoadSampleSong(int songId, const std::string& fileName, bool loop)
{
    Platform::FSOUND_SAMPLE* sample = LoadCachedSample(fileName);
    if (!sample)
        return false;
    // `module` keeps its default here; a record without a module is what sends later calls to the
    // FSOUND side.
    SongRecord song;
    song.sample = sample;
    song.loop = loop;
    mSongs[songId] = song;
    return true;
}

// Builds one new sample holding the intro followed directly by the loop part. The two sources
// serve only as input and are freed on the failure paths as well as after the copy.
bool FModMusicInterface::LoadIntroLoopSong(int songId, const std::string& introName,
                                           const std::string& loopName, bool loop)
{
    FMOD_INSTANCE& fmod = *gFModInstance;
    Platform::FSOUND_SAMPLE* intro = LoadCachedSample(introName);
    Platform::FSOUND_SAMPLE* loopPart = LoadCachedSample(loopName);
    if (!intro || !loopPart) {
        fmod.FSOUND_Sample_Free(intro);
        fmod.FSOUND_Sample_Free(loopPart);
        return false;
    }
    int introRate = 0;
    int loopRate = 0;
    fmod.FSOUND_Sample_GetDefaults(intro, &introRate, nullptr, nullptr, nullptr);
    fmod.FSOUND_Sample_GetDefaults(loopPart, &loopRate, nullptr, nullptr, nullptr);
    const unsigned mode = fmod.FSOUND_Sample_GetMode(intro);
    // The parts are joined as raw bytes with no conversion, so rate and mode must match. A mono
    // intro before a stereo loop, for example, is refused.
    if (introRate != loopRate || mode != fmod.FSOUND_Sample_GetMode(loopPart)) {
        fmod.FSOUND_Sample_Free(intro);
        fmod.FSOUND_Sample_Free(loopPart);
        return false;
    }

    const int introLength = fmod.FSOUND_Sample_GetLength(intro);
    const int loopLength = fmod.FSOUND_Sample_GetLength(loopPart);
    Platform::FSOUND_SAMPLE* song = fmod.FSOUND_Sample_Alloc(
        -1, introLength + loopLength, mode | Platform::FSOUND_LOOP_NORMAL, introRate, 255, 128, 0);
    // Bytes per frame: 2 channels of 2 bytes make 4 for 16-bit stereo. An intro of 1000 frames and
    // a loop of 3000 then need 16000 bytes, with the loop part starting at byte 4000.
    const int frameBytes =
        ((mode & Platform::FSOUND_MONO) ? 1 : 2) * ((mode & Platform::FSOUND_8BITS) ? 1 : 2);
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstBytes = 0;
    unsigned secondBytes = 0;
    if (song && fmod.FSOUND_Sample_Lock(song, 0, (introLength + loopLength) * frameBytes, &first,
                                        &second, &firstBytes, &secondBytes)) {
        uint8_t* target = static_cast<uint8_t*>(first);
        const int introBytes = introLength * frameBytes;
        const int loopBytes = loopLength * frameBytes;
        // Both parts are written through `first` alone, so they are copied only when that block
        // holds them together.
        if (static_cast<unsigned>(introBytes + loopBytes) <= firstBytes) {
            CopySampleBytes(intro, introBytes, target);
            CopySampleBytes(loopPart, loopBytes, target + introBytes);
        }
        fmod.FSOUND_Sample_Unlock(song, first, second, firstBytes, secondBytes);
    }
    fmod.FSOUND_Sample_Free(intro);
    fmod.FSOUND_Sample_Free(loopPart);
    fmod.FSOUND_Sample_SetLoopPoints(song, introLength, loopLength);

    SongRecord record;
    record.sample = song;
    record.loop = loop;
    mSongs[songId] = record;
    return true;
}

// Multiplies the song's own volume, the overall volume and a scale that differs between the two
// FMOD interfaces. The cast drops the fraction, so 127.9 becomes 127. It has to run after each
// change to any factor, as FMOD keeps only the last result.
void FModMusicInterface::ApplyVolume(int songId, const SongRecord& song)
{
    FMOD_INSTANCE& fmod = *gFModInstance;
    if (song.module)
        fmod.FMUSIC_SetMasterVolume(song.module,
                                    static_cast<int>(song.volume * mVolume * mMusicVolumeScale));
    else
        fmod.FSOUND_SetVolume(songId, static_cast<int>(mVolume * song.volume * mSampleVolumeScale));
}

void FModMusicInterface::StopSong(int songId, const SongRecord& song)
{
    if (song.module)
        gFModInstance->FMUSIC_StopSong(song.module);
    else
        gFModInstance->FSOUND_StopSound(songId);
}

void FModMusicInterface::PlayMusic(int songId, int offset, bool noLoop)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    FMOD_INSTANCE& fmod = *gFModInstance;
    // Starts at the song's cap at once and cancels a running fade, since Update skips a step of 0.
    song->volume = song->cap;
    song->step = 0.0;
    if (song->module) {
        ApplyVolume(songId, *song);
        fmod.FMUSIC_SetLooping(song->module,
                               noLoop ? Platform::FMUSIC_LOOP_ONCE : Platform::FMUSIC_LOOP_REPEAT);
        fmod.FMUSIC_PlaySong(song->module);
        // PlaySong begins a module at its start, so the jump to order `offset` comes after it.
        fmod.FMUSIC_SetOrder(song->module, offset);
    } else {
        fmod.FSOUND_PlaySound(songId, song->sample);
        // Loop mode and volume are channel settings, so they are set once the sample is on its
        // channel. Looping follows the flag given at load time.
        fmod.FSOUND_SetLoopMode(songId, song->loop ? Platform::FSOUND_LOOP_NORMAL
                                                   : Platform::FSOUND_LOOP_OFF);
        ApplyVolume(songId, *song);
    }
}

// Keeps the current volume as the starting point and only sets the step, so a song that is fading
// out turns round from where it is. A song already playing is not restarted.
void FModMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    FMOD_INSTANCE& fmod = *gFModInstance;
    song->step = speed;
    if (song->module) {
        ApplyVolume(songId, *song);
        fmod.FMUSIC_SetLooping(song->module,
                               noLoop ? Platform::FMUSIC_LOOP_ONCE : Platform::FMUSIC_LOOP_REPEAT);
        if (!fmod.FMUSIC_IsPlaying(song->module))
            fmod.FMUSIC_PlaySong(song->module);
        // An offset of -1 leaves the module's position alone, which lets a playing song continue
        // where it is.
        if (offset != -1)
            fmod.FMUSIC_SetOrder(song->module, offset);
    } else {
        if (!fmod.FSOUND_IsPlaying(songId)) {
            fmod.FSOUND_PlaySound(songId, song->sample);
            fmod.FSOUND_SetLoopMode(songId, song->loop ? Platform::FSOUND_LOOP_NORMAL
                                                       : Platform::FSOUND_LOOP_OFF);
        }
        ApplyVolume(songId, *song);
    }
}

// Makes no FMOD call itself; the fade becomes audible through later Update calls. An unknown id is
// ignored.
void FModMusicInterface::FadeOut(int songId, bool stopAtEnd, double speed)
{
    if (SongRecord* song = FindSong(songId))
        song->StartFadeOut(stopAtEnd, speed);
}

void FModMusicInterface::FadeOutAll(bool stopAtEnd, double speed)
{
    for (auto& entry : mSongs)
        entry.second.StartFadeOut(stopAtEnd, speed);
}

void FModMusicInterface::StopMusic(int songId)
{
    if (SongRecord* song = FindSong(songId)) {
        // Zeroing the volume makes a later FadeIn rise from silence; PlayMusic sets the cap again
        // anyway.
        song->volume = 0.0;
        StopSong(songId, *song);
    }
}

void FModMusicInterface::StopAllMusic()
{
    for (auto& entry : mSongs) {
        entry.second.volume = 0.0;
        StopSong(entry.first, entry.second);
    }
}

void FModMusicInterface::PauseMusic(int songId)
{
    if (SongRecord* song = FindSong(songId)) {
        if (song->module)
            gFModInstance->FMUSIC_SetPaused(song->module, 1);
        else
            gFModInstance->FSOUND_SetPaused(songId, 1);
    }
}

void FModMusicInterface::ResumeMusic(int songId)
{
    if (SongRecord* song = FindSong(songId)) {
        if (song->module)
            gFModInstance->FMUSIC_SetPaused(song->module, 0);
        else
            gFModInstance->FSOUND_SetPaused(songId, 0);
    }
}

// Leaves the cap alone, so the next PlayMusic returns to the cap rather than to this volume.
void FModMusicInterface::SetSongVolume(int songId, double volume)
{
    if (SongRecord* song = FindSong(songId)) {
        song->volume = volume;
        ApplyVolume(songId, *song);
    }
}

// Reaches every loaded song, playing or not, because each record's FMOD volume includes this
// factor.
void FModMusicInterface::SetVolume(double volume)
{
    mVolume = volume;
    for (const auto& entry : mSongs)
        ApplyVolume(entry.first, entry.second);
}

bool FModMusicInterface::IsPlaying(int songId)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return false;
    // FMOD is asked rather than the record, so a song that ended by itself counts as not playing.
    if (song->module)
        return gFModInstance->FMUSIC_IsPlaying(song->module) != 0;
    return gFModInstance->FSOUND_IsPlaying(songId) != 0;
}

// Has to be called regularly while a fade runs, as nothing else here advances one.
void FModMusicInterface::Update()
{
    for (auto& entry : mSongs) {
        SongRecord& song = entry.second;
        if (song.step == 0.0)
            continue;
        // A true result from Advance means the song is to be stopped now.
        if (song.Advance())
            StopSong(entry.first, song);
        ApplyVolume(entry.first, song);
    }
}

} // namespace Kite
