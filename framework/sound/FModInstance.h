#pragma once

#include "platform/fmod/FMod.h"
#include "platform/modules/Modules.h"

namespace Kite {

// The process-wide binding of the FMOD library ("fmod.dll"), loaded by name with its entry
// points looked up one by one. Two users share it (the sound manager with MP3 effects and the
// FMOD music interface), so it is reference-counted.
struct FMOD_INSTANCE
{
    virtual ~FMOD_INSTANCE();

    Platform::ModuleHandle mModule = nullptr;

    decltype(&Platform::FSOUND_SetBufferSize) FSOUND_SetBufferSize = nullptr;
    decltype(&Platform::FSOUND_SetHWND) FSOUND_SetHWND = nullptr;
    decltype(&Platform::FSOUND_Init) FSOUND_Init = nullptr;
    decltype(&Platform::FSOUND_Close) FSOUND_Close = nullptr;
    decltype(&Platform::FSOUND_Sample_Load) FSOUND_Sample_Load = nullptr;
    decltype(&Platform::FSOUND_Sample_Alloc) FSOUND_Sample_Alloc = nullptr;
    decltype(&Platform::FSOUND_Sample_Free) FSOUND_Sample_Free = nullptr;
    decltype(&Platform::FSOUND_Sample_Lock) FSOUND_Sample_Lock = nullptr;
    decltype(&Platform::FSOUND_Sample_Unlock) FSOUND_Sample_Unlock = nullptr;
    decltype(&Platform::FSOUND_Sample_SetLoopPoints) FSOUND_Sample_SetLoopPoints = nullptr;
    decltype(&Platform::FSOUND_Sample_GetLength) FSOUND_Sample_GetLength = nullptr;
    decltype(&Platform::FSOUND_Sample_GetDefaults) FSOUND_Sample_GetDefaults = nullptr;
    decltype(&Platform::FSOUND_Sample_GetMode) FSOUND_Sample_GetMode = nullptr;
    decltype(&Platform::FSOUND_PlaySound) FSOUND_PlaySound = nullptr;
    decltype(&Platform::FSOUND_StopSound) FSOUND_StopSound = nullptr;
    decltype(&Platform::FSOUND_SetVolume) FSOUND_SetVolume = nullptr;
    decltype(&Platform::FSOUND_SetPaused) FSOUND_SetPaused = nullptr;
    decltype(&Platform::FSOUND_SetLoopMode) FSOUND_SetLoopMode = nullptr;
    decltype(&Platform::FSOUND_IsPlaying) FSOUND_IsPlaying = nullptr;
    // Bound and never called.
    Platform::ModuleEntry FSOUND_Stream_OpenFile = nullptr;
    Platform::ModuleEntry FSOUND_Stream_Close = nullptr;
    Platform::ModuleEntry FSOUND_Stream_Play = nullptr;
    decltype(&Platform::FMUSIC_LoadSong) FMUSIC_LoadSong = nullptr;
    decltype(&Platform::FMUSIC_PlaySong) FMUSIC_PlaySong = nullptr;
    decltype(&Platform::FMUSIC_StopSong) FMUSIC_StopSong = nullptr;
    decltype(&Platform::FMUSIC_SetLooping) FMUSIC_SetLooping = nullptr;
    decltype(&Platform::FMUSIC_SetOrder) FMUSIC_SetOrder = nullptr;
    decltype(&Platform::FMUSIC_SetPaused) FMUSIC_SetPaused = nullptr;
    decltype(&Platform::FMUSIC_SetMasterVolume) FMUSIC_SetMasterVolume = nullptr;
    decltype(&Platform::FMUSIC_IsPlaying) FMUSIC_IsPlaying = nullptr;
};

// The one binding, or null.
extern FMOD_INSTANCE* gFModInstance;

// Counts a reference and creates the binding when there is none; returns only with a
// complete binding (a missing library or entry point ends the program).
void AcquireFModInstance();
// Drops a reference; the last one destroys the binding.
void ReleaseFModInstance();
// Looks up the 30 entry points in table order; a missing one ends the program.
void BindFModFunctions(FMOD_INSTANCE& instance);

} // namespace Kite
