/*
 * Plays songs as BASS streams kept in a map by song id, each with its fade state and, for songs
 * read through the pack layer, the bytes it plays from. The play and fade methods look the record
 * up, set its volume and step, and drive the stream. A fade is only a signed step stored in the
 * record; the volume moves when Update runs. Apart from loading, an unknown id is ignored or
 * answered with false or null. The constructor takes a reference on the shared BASS binding,
 * through which the stream calls go, and the destructor gives it back.
 */
#include "framework/sound/BassMusicInterface.h"

#include "framework/formats/PakInterface.h"
#include "framework/sound/BassInstance.h"
#include "platform/audio/WaveOutMixer.h"
#include "platform/files/PathResolver.h"

#include <algorithm>
#include <cctype>

namespace Kite {
namespace {

// Takes the text after the last dot in lower case: "Song.OGG" gives "ogg", and a name without a
// dot gives an empty string.
std::string LowerExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    std::string extension = fileName.substr(dot + 1);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

BassMusicInterface::BassMusicInterface(Platform::WindowHandle window)
{
    // Has to come first, since it fills the pointer dereferenced on the next line.
    AcquireBassInstance();
    BASS_INSTANCE& bass = *gBassInstance;

    // Starting the library must leave the system's wave-out volume as it was.
    Platform::WaveOutMixer mixer;
    uint32_t savedVolume = 0;
    // Only a volume that was really read is written back; if the open or the read fails, the
    // restore below is skipped.
    const bool haveMixer = mixer.Open(0) && mixer.GetVolume(savedVolume);

    void* const windowPointer = reinterpret_cast<void*>(window);
    // BASS_SetConfig can be called only in BASS 2 mode, so the buffer length is set there alone.
    // It is in milliseconds, so streams buffer two seconds.
    if (bass.mIsBass2) {
        bass.BASS_Init(1, 44100, 0, windowPointer, nullptr);
        bass.BASS_SetConfig(Platform::BASS_CONFIG_BUFFER, 2000);
    } else {
        bass.BASS_Init(-1, 44100, 0, windowPointer, nullptr);
    }

    if (haveMixer)
        mixer.SetVolume(savedVolume);
    bass.BASS_Start();
    mixer.Close();
}

BassMusicInterface::~BassMusicInterface()
{
    // Both calls go through the binding, so the reference is dropped only after them; the last
    // release destroys the table.
    gBassInstance->BASS_Stop();
    gBassInstance->BASS_Free();
    ReleaseBassInstance();
    // The streams are gone; now their bytes may go too.
    mSongs.clear();
}

BassMusicInterface::SongRecord* BassMusicInterface::FindSong(int songId)
{
    const auto it = mSongs.find(songId);
    return it == mSongs.end() ? nullptr : &it->second;
}

const SongFade* BassMusicInterface::FindFade(int songId) const
{
    const auto it = mSongs.find(songId);
    return it == mSongs.end() ? nullptr : &it->second;
}

void BassMusicInterface::ApplyVolume(const SongRecord& song)
{
    // BASS takes the volume as a whole number up to 100, so 0.5 is sent as 50. The values -1 and
    // -101 tell it to leave frequency and pan as they are.
    gBassInstance->BASS_ChannelSetAttributes(song.stream, -1, static_cast<int>(song.volume * 100),
                                             -101);
}

std::unique_ptr<std::vector<uint8_t>>
BassMusicInterface::ReadSongFromPack(const std::string& fileName)
{
    // The first name that opens decides the result. If that file is empty, too large or cannot be
    // read whole, null comes back and the remaining extensions are not tried.
    for (const char* extension : {"", ".wav", ".ogg", ".mp3"}) {
        PakFile* file = PakOpen((fileName + extension).c_str(), "rb");
        if (!file)
            continue;
        std::unique_ptr<std::vector<uint8_t>> bytes;
        // Origin 2 is the end of the file and 0 its start, as with fseek, so the position after
        // this seek is the size.
        if (PakSeek(file, 0, 2) == 0) {
            const long size = PakTell(file);
            // The limit is 268435456 bytes, so an accepted size also fits the int that PakRead
            // takes.
            if (size > 0 && static_cast<size_t>(size) <= kMaxSongBytes &&
                PakSeek(file, 0, 0) == 0) {
                bytes = std::make_unique<std::vector<uint8_t>>(static_cast<size_t>(size));
                if (PakRead(bytes->data(), 1, static_cast<int>(size), file) != size)
                    bytes.reset();
            }
        }
        PakClose(file);
        return bytes;
    }
    return nullptr;
}

bool BassMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    BASS_INSTANCE& bass = *gBassInstance;
    const std::string extension = LowerExtension(fileName);
    Platform::HSTREAM stream = 0;
    std::unique_ptr<std::vector<uint8_t>> bytes;
    if (extension == "wav" || extension == "ogg" || extension == "mp3") {
        // These the library opens from the disk itself; they cannot come from a pack.
        const std::string path = Platform::ResolvePath(fileName);
        // The first argument tells BASS what the second one is: 0 for a file path, 1 for a block
        // of memory.
        stream = bass.BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
    } else {
        bytes = ReadSongFromPack(fileName);
        if (!bytes)
            return false;
        stream = bass.BASS_StreamCreateFile(1, bytes->data(), 0, bytes->size(), 0);
    }
    if (stream == 0)
        return false;
    if (mSongs.count(songId)) {
        // The id keeps its earlier song; the new stream and its bytes go at once.
        bass.BASS_StreamFree(stream);
        return true;
    }
    SongRecord& song = mSongs[songId];
    song.stream = stream;
    // The stream keeps reading from these bytes while it plays, so the record must own them.
    // Moving the pointer leaves the bytes at the address BASS was given.
    song.bytes = std::move(bytes);
    return true;
}

void BassMusicInterface::StartStream(const SongRecord& song, int offset, bool noLoop)
{
    BASS_INSTANCE& bass = *gBassInstance;
    bass.BASS_ChannelSetFlags(song.stream, noLoop ? 0 : Platform::BASS_SAMPLE_LOOP);
    // An offset of -1 goes on from the present position and any other value restarts the stream.
    // An offset of 5000 restarts it and then jumps to 5000; an offset of 0 only restarts it.
    bass.BASS_ChannelPlay(song.stream, offset == -1 ? 0 : 1);
    if (offset > 0)
        bass.BASS_ChannelSetPosition(song.stream, static_cast<Platform::QWORD>(offset));
}

void BassMusicInterface::PlayMusic(int songId, int offset, bool noLoop)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    // Goes straight to the song's ceiling and clears the step, which ends a fade still under way.
    song->volume = song->cap;
    song->step = 0.0;
    song->stopAtEnd = noLoop;
    ApplyVolume(*song);
    gBassInstance->BASS_ChannelStop(song->stream);
    StartStream(*song, offset, noLoop);
}

void BassMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    // The volume is left as it is, so the fade starts from the present level: from silence after
    // StopMusic, or from 0.3 if a fade out had got that far.
    song->step = speed;
    song->stopAtEnd = noLoop;
    gBassInstance->BASS_ChannelStop(song->stream);
    ApplyVolume(*song);
    StartStream(*song, offset, noLoop);
}

void BassMusicInterface::FadeOut(int songId, bool stopAtEnd, double speed)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    // The sign of the step is the direction of the fade, so callers pass a positive speed. A song
    // already at volume 0 has nothing to lower and gets no new step.
    if (song->volume != 0.0)
        song->step = -speed;
    song->stopAtEnd = stopAtEnd;
}

void BassMusicInterface::FadeOutAll(bool stopAtEnd, double speed)
{
    for (auto& entry : mSongs)
        entry.second.StartFadeOut(stopAtEnd, speed);
}

void BassMusicInterface::StopMusic(int songId)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    // Zeroing the stored volume makes a later FadeIn rise from silence.
    song->volume = 0.0;
    gBassInstance->BASS_ChannelStop(song->stream);
}

void BassMusicInterface::StopAllMusic()
{
    for (auto& entry : mSongs) {
        entry.second.volume = 0.0;
        gBassInstance->BASS_ChannelStop(entry.second.stream);
    }
}

void BassMusicInterface::PauseMusic(int songId)
{
    if (SongRecord* song = FindSong(songId))
        gBassInstance->BASS_ChannelPause(song->stream);
}

void BassMusicInterface::ResumeMusic(int songId)
{
    // The 0 means no restart, so the song goes on from where it was paused.
    if (SongRecord* song = FindSong(songId))
        gBassInstance->BASS_ChannelPlay(song->stream, 0);
}

void BassMusicInterface::PauseAllMusic()
{
    // Streams that are not playing are left alone, so a stopped song does not become a paused one
    // that ResumeAllMusic would start.
    for (auto& entry : mSongs)
        if (gBassInstance->BASS_ChannelIsActive(entry.second.stream) ==
            Platform::BASS_ACTIVE_PLAYING)
            gBassInstance->BASS_ChannelPause(entry.second.stream);
}

void BassMusicInterface::ResumeAllMusic()
{
    for (auto& entry : mSongs)
        if (gBassInstance->BASS_ChannelIsActive(entry.second.stream) ==
            Platform::BASS_ACTIVE_PAUSED)
            gBassInstance->BASS_ChannelPlay(entry.second.stream, 0);
}

void BassMusicInterface::UnloadMusic(int songId)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    StopMusic(songId);
    // The stream is freed before the record is erased, because erasing destroys the bytes a memory
    // stream plays from. The song pointer is invalid afterwards.
    gBassInstance->BASS_StreamFree(song->stream);
    mSongs.erase(songId);
}

void BassMusicInterface::UnloadAllMusic()
{
    StopAllMusic();
    for (auto& entry : mSongs)
        gBassInstance->BASS_StreamFree(entry.second.stream);
    mSongs.clear();
}

void BassMusicInterface::SetSongVolume(int songId, double volume)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    song->volume = volume;
    ApplyVolume(*song);
}

void BassMusicInterface::SetSongMaxVolume(int songId, double volume)
{
    SongRecord* song = FindSong(songId);
    if (!song)
        return;
    song->cap = volume;
    // Lowering the ceiling pulls the present volume down with it: 0.8 under a new ceiling of 0.5
    // becomes 0.5. Raising the ceiling leaves the volume alone.
    song->volume = std::min(song->volume, song->cap);
    ApplyVolume(*song);
}

bool BassMusicInterface::IsPlaying(int songId)
{
    SongRecord* song = FindSong(songId);
    return song &&
           gBassInstance->BASS_ChannelIsActive(song->stream) == Platform::BASS_ACTIVE_PLAYING;
}

void BassMusicInterface::SetVolume(double volume)
{
    BASS_INSTANCE& bass = *gBassInstance;
    if (bass.mIsBass2) {
        // A volume of 0.5 gives 50 here, while the older mode scales by mMaxMusicVolume, so its
        // default of 40 gives 20. Going through int keeps a negative value from being converted
        // directly to an unsigned type, which is undefined.
        const Platform::DWORD value = static_cast<Platform::DWORD>(static_cast<int>(volume * 100));
        bass.BASS_SetConfig(Platform::BASS_CONFIG_GVOL_MUSIC, value);
        bass.BASS_SetConfig(Platform::BASS_CONFIG_GVOL_STREAM, value);
    } else if (bass.BASS_SetGlobalVolumes) {
        const int value = static_cast<int>(mMaxMusicVolume * volume);
        bass.BASS_SetGlobalVolumes(value, value, value);
    }
}

void BassMusicInterface::SetMusicAmplify(int songId, double amplify)
{
    if (SongRecord* song = FindSong(songId))
        gBassInstance->BASS_MusicSetAttribute(
            song->stream, 0, static_cast<Platform::DWORD>(static_cast<int>(amplify * 100)));
}

void BassMusicInterface::Update()
{
    for (auto& entry : mSongs) {
        SongRecord& song = entry.second;
        // A step of 0 means no fade is running, so the song's volume is not sent to BASS again on
        // every tick.
        if (song.step == 0.0)
            continue;
        // Advance moves the volume by one step and returns true when the stream should stop. The
        // new level is applied in either case.
        if (song.Advance())
            gBassInstance->BASS_ChannelStop(song.stream);
        ApplyVolume(song);
    }
}

bool BassMusicInterface::IsFading(int songId)
{
    SongRecord* song = FindSong(songId);
    // A nonzero step is the sole sign of a fade; the two queries below read its direction from the
    // sign.
    return song && song->step != 0.0;
}

bool BassMusicInterface::IsFadingIn(int songId)
{
    SongRecord* song = FindSong(songId);
    return song && song->step > 0.0;
}

bool BassMusicInterface::IsFadingOut(int songId)
{
    SongRecord* song = FindSong(songId);
    return song && song->step < 0.0;
}

} // namespace Kite
