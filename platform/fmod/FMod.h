#pragma once

namespace Platform {

// An FMOD-shaped layer over the program's mixer: samples decoded whole by content from disk
// files, played on numbered channels, and tracker modules rendered by libopenmpt. Only what
// the sound and music code call works; the module's stream entry points exist and fail.
struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

constexpr unsigned FSOUND_LOOP_OFF = 0x01;
constexpr unsigned FSOUND_LOOP_NORMAL = 0x02;
constexpr unsigned FSOUND_8BITS = 0x08;
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_STEREO = 0x40;

// Module looping as the music code passes it: 1 plays once, 2 repeats.
constexpr int FMUSIC_LOOP_ONCE = 1;
constexpr int FMUSIC_LOOP_REPEAT = 2;

int FSOUND_SetBufferSize(int milliseconds);
int FSOUND_SetHWND(void* window);
// Joins the audio device with `channels` sample channels; false without a device.
int FSOUND_Init(int mixRate, int channels, unsigned flags);
// Stops and frees every sample, channel and module, and leaves the device.
void FSOUND_Close();

// Decodes a disk file (WAVE, Ogg Vorbis, MP3) whole; null when nothing decodes. The index,
// mode and length arguments are not used (any free slot, content decides).
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned mode, int length);
// A sample of `length` frames of silence in `mode`'s format.
FSOUND_SAMPLE* FSOUND_Sample_Alloc(int index, int length, unsigned mode, int frequency, int volume,
                                   int pan, int priority);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// One region in bytes: the second pointer and length come back null and 0.
int FSOUND_Sample_Lock(FSOUND_SAMPLE* sample, int offset, int length, void** first, void** second,
                       unsigned* firstBytes, unsigned* secondBytes);
int FSOUND_Sample_Unlock(FSOUND_SAMPLE* sample, void* first, void* second, unsigned firstBytes,
                         unsigned secondBytes);
// The loop's first frame and its length in frames.
int FSOUND_Sample_SetLoopPoints(FSOUND_SAMPLE* sample, int start, int length);
// Length in frames.
int FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample);
int FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan,
                              int* priority);
unsigned FSOUND_Sample_GetMode(FSOUND_SAMPLE* sample);

// Plays `sample` on `channel` from its start; -1 (and nothing) for a channel outside the
// initialised range.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
int FSOUND_StopSound(int channel);
// 0..255, 255 = unity.
int FSOUND_SetVolume(int channel, int volume);
int FSOUND_SetPaused(int channel, int paused);
int FSOUND_SetLoopMode(int channel, unsigned mode);
int FSOUND_IsPlaying(int channel);

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);
// Plays from the start.
int FMUSIC_PlaySong(FMUSIC_MODULE* module);
int FMUSIC_StopSong(FMUSIC_MODULE* module);
int FMUSIC_SetLooping(FMUSIC_MODULE* module, int looping);
// A negative order does nothing.
int FMUSIC_SetOrder(FMUSIC_MODULE* module, int order);
int FMUSIC_SetPaused(FMUSIC_MODULE* module, int paused);
// 0..256, 256 = unity.
int FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume);
int FMUSIC_IsPlaying(FMUSIC_MODULE* module);

} // namespace Platform
