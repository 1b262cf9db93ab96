#pragma once

#include "platform/bass/Bass.h"
#include "platform/modules/Modules.h"

namespace Kite {

// The process-wide binding of the BASS library (".\bass.dll"), loaded by name with its entry
// points looked up in a fixed order; reference-counted.
struct BASS_INSTANCE
{
    virtual ~BASS_INSTANCE();

    Platform::ModuleHandle mModule = nullptr;
    // Set when "BASS_SetConfig" exists; it decides how BASS_Init is called.
    bool mIsBass2 = false;

    decltype(&Platform::BASS_Init) BASS_Init = nullptr;
    decltype(&Platform::BASS_Free) BASS_Free = nullptr;
    decltype(&Platform::BASS_Stop) BASS_Stop = nullptr;
    decltype(&Platform::BASS_Start) BASS_Start = nullptr;
    decltype(&Platform::BASS_SetGlobalVolumes) BASS_SetGlobalVolumes = nullptr;
    Platform::ModuleEntry BASS_SetVolume = nullptr; // accepted in its place, never called
    decltype(&Platform::BASS_SetConfig) BASS_SetConfig = nullptr;
    decltype(&Platform::BASS_GetConfig) BASS_GetConfig = nullptr;
    Platform::ModuleEntry BASS_GetVolume = nullptr;
    Platform::ModuleEntry BASS_GetInfo = nullptr;
    Platform::ModuleEntry BASS_GetVersion = nullptr;
    decltype(&Platform::BASS_ChannelStop) BASS_ChannelStop = nullptr;
    decltype(&Platform::BASS_ChannelPlay) BASS_ChannelPlay = nullptr;
    decltype(&Platform::BASS_ChannelPause) BASS_ChannelPause = nullptr;
    decltype(&Platform::BASS_ChannelSetAttributes) BASS_ChannelSetAttributes = nullptr;
    Platform::ModuleEntry BASS_ChannelGetAttributes = nullptr;
    decltype(&Platform::BASS_ChannelSetPosition) BASS_ChannelSetPosition = nullptr;
    Platform::ModuleEntry BASS_ChannelGetPosition = nullptr;
    decltype(&Platform::BASS_ChannelIsActive) BASS_ChannelIsActive = nullptr;
    decltype(&Platform::BASS_ChannelSetFlags) BASS_ChannelSetFlags = nullptr;
    Platform::ModuleEntry BASS_ChannelSlideAttributes = nullptr;
    Platform::ModuleEntry BASS_ChannelIsSliding = nullptr;
    Platform::ModuleEntry BASS_ChannelGetLevel = nullptr;
    Platform::ModuleEntry BASS_ChannelSetSync = nullptr;
    Platform::ModuleEntry BASS_ChannelRemoveSync = nullptr;
    Platform::ModuleEntry BASS_ChannelGetData = nullptr;
    Platform::ModuleEntry BASS_FXSetParameters = nullptr;
    Platform::ModuleEntry BASS_FXGetParameters = nullptr;
    Platform::ModuleEntry BASS_ChannelSetFX = nullptr;
    Platform::ModuleEntry BASS_ChannelRemoveFX = nullptr;
    Platform::ModuleEntry BASS_MusicLoad = nullptr;
    Platform::ModuleEntry BASS_MusicFree = nullptr;
    Platform::ModuleEntry BASS_MusicGetAttribute = nullptr;
    decltype(&Platform::BASS_MusicSetAttribute) BASS_MusicSetAttribute = nullptr;
    decltype(&Platform::BASS_StreamCreateFile) BASS_StreamCreateFile = nullptr;
    decltype(&Platform::BASS_StreamFree) BASS_StreamFree = nullptr;
    Platform::ModuleEntry BASS_MusicGetOrders = nullptr;
    Platform::ModuleEntry BASS_MusicGetOrderPosition = nullptr;
    Platform::ModuleEntry BASS_SampleLoad = nullptr;
    Platform::ModuleEntry BASS_SampleFree = nullptr;
    Platform::ModuleEntry BASS_SampleSetInfo = nullptr;
    Platform::ModuleEntry BASS_SampleGetInfo = nullptr;
    Platform::ModuleEntry BASS_SampleGetChannel = nullptr;
    Platform::ModuleEntry BASS_SampleStop = nullptr;
    Platform::ModuleEntry BASS_ErrorGetCode = nullptr;
    // Looked up only in BASS 2 mode; may stay null.
    Platform::ModuleEntry BASS_PluginLoad = nullptr;
    Platform::ModuleEntry BASS_ChannelGetLength = nullptr;
    Platform::ModuleEntry BASS_ChannelPreBuf = nullptr;
};

// The one binding, or null.
extern BASS_INSTANCE* gBassInstance;

// Counts a reference and creates the binding on first use; returns only with a complete
// binding (a missing library or required entry point ends the program).
void AcquireBassInstance();
// Drops a reference; the last one destroys the binding.
void ReleaseBassInstance();
// Looks the entry points up in table order; a missing required one ends the program.
void BindBassFunctions(BASS_INSTANCE& instance);

} // namespace Kite
