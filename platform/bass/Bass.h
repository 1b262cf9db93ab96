#pragma once

#include <cstdint>

namespace Platform {

// A BASS-shaped music layer over the program's mixer: streams decoded by content from a disk
// file (read whole when created) or from a caller's memory block, played as voices. Only what
// the music code calls works; every other entry point of the module exists and fails.
using DWORD = uint32_t;
using QWORD = uint64_t;
using BOOL = int;
using HSTREAM = DWORD;

constexpr DWORD BASS_ACTIVE_STOPPED = 0;
constexpr DWORD BASS_ACTIVE_PLAYING = 1;
constexpr DWORD BASS_ACTIVE_PAUSED = 3;
constexpr DWORD BASS_SAMPLE_LOOP = 4;
constexpr DWORD BASS_CONFIG_BUFFER = 0;
constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;
constexpr DWORD BASS_CONFIG_GVOL_MUSIC = 6;

// Joins the audio device (any device number); false when no device can be opened or the
// layer is initialised already.
BOOL BASS_Init(int device, DWORD frequency, DWORD flags, void* window, const void* clsid);
// Frees every stream and leaves the device.
BOOL BASS_Free();
// Resume and pause all of this layer's output.
BOOL BASS_Start();
BOOL BASS_Stop();
// Option 0 (buffer length, accepted), 5 (stream volume 0..100), 6 (tracker-music volume 0..100).
BOOL BASS_SetConfig(DWORD option, DWORD value);
DWORD BASS_GetConfig(DWORD option);
// Tracker-music, sample and stream volumes, each 0..100 (-1 keeps one).
BOOL BASS_SetGlobalVolumes(int music, int sample, int stream);

// From memory (`memory` true): `file` points at the bytes, which must live as long as the
// stream. From disk: `file` is a path, read whole now. 0 when nothing decodes.
HSTREAM BASS_StreamCreateFile(BOOL memory, const void* file, QWORD offset, QWORD length,
                              DWORD flags);
BOOL BASS_StreamFree(HSTREAM stream);
BOOL BASS_ChannelPlay(DWORD channel, BOOL restart);
// Stops and keeps the position.
BOOL BASS_ChannelStop(DWORD channel);
BOOL BASS_ChannelPause(DWORD channel);
// BASS_ACTIVE_STOPPED (stopped or at its end), _PLAYING or _PAUSED.
DWORD BASS_ChannelIsActive(DWORD channel);
// BASS_SAMPLE_LOOP repeats the stream.
BOOL BASS_ChannelSetFlags(DWORD channel, DWORD flags);
// A byte position of the decoded 16-bit stream at its own channel count (tracker modules
// count as 44100 Hz stereo).
BOOL BASS_ChannelSetPosition(DWORD channel, QWORD position);
// Frequency (-1 keeps it, 0 the stream's own), volume 0..100 (-1 keeps it), pan -100..100
// (-101 keeps it).
BOOL BASS_ChannelSetAttributes(DWORD channel, int frequency, int volume, int pan);
// Streams have no tracker-music attributes: always fails.
BOOL BASS_MusicSetAttribute(DWORD handle, DWORD attribute, DWORD value);

} // namespace Platform
