/*
 * Fills one process-wide table of fmod.dll entry points by name at run time and shares it through
 * a reference count. Acquiring hands the table pointer, the counter and the binding function to a
 * common helper, and Bind then fills one slot per name. Destroying the table frees the module, so
 * an entry pointer copied out of it must not be called after the last release.
 */
#include "framework/sound/FModInstance.h"

#include "framework/sound/LibraryBinding.h"
#include "framework/sound/SoundFailure.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Kite {

FMOD_INSTANCE* gFModInstance = nullptr;

namespace {

// Acquisitions not yet released. Each AcquireFModInstance needs exactly one ReleaseFModInstance,
// or the library goes too early or stays loaded.
std::atomic<int32_t> gFModReferences{0};

// Entry is deduced from the slot, so the cast gives the untyped address that slot's signature.
// Nothing compares the signature with the library, so name and slot must agree in every call.
template <typename Entry> void Bind(FMOD_INSTANCE& instance, Entry& entry, const char* name)
{
    const Platform::ModuleEntry found = Platform::GetModuleEntry(instance.mModule, name);
    if (!found)
        ExitWithSoundError("Error", std::string("\"") + name + "\" function not found in fmod.dll");
    entry = reinterpret_cast<Entry>(found);
}

} // namespace

FMOD_INSTANCE::~FMOD_INSTANCE()
{
    Platform::FreeModule(mModule);
}

void BindFModFunctions(FMOD_INSTANCE& f)
{
    // The names carry 32-bit stdcall decoration: the number after @ is the size of the arguments
    // in bytes. FSOUND_Sample_Alloc takes seven 4-byte arguments, hence @28.
    Bind(f, f.FSOUND_SetBufferSize, "_FSOUND_SetBufferSize@4");
    Bind(f, f.FSOUND_SetHWND, "_FSOUND_SetHWND@4");
    Bind(f, f.FSOUND_Init, "_FSOUND_Init@12");
    Bind(f, f.FSOUND_Close, "_FSOUND_Close@0");
    Bind(f, f.FSOUND_Sample_Load, "_FSOUND_Sample_Load@16");
    Bind(f, f.FSOUND_Sample_Alloc, "_FSOUND_Sample_Alloc@28");
    Bind(f, f.FSOUND_Sample_Free, "_FSOUND_Sample_Free@4");
    Bind(f, f.FSOUND_Sample_Lock, "_FSOUND_Sample_Lock@28");
    Bind(f, f.FSOUND_Sample_Unlock, "_FSOUND_Sample_Unlock@20");
    Bind(f, f.FSOUND_Sample_SetLoopPoints, "_FSOUND_Sample_SetLoopPoints@12");
    Bind(f, f.FSOUND_Sample_GetLength, "_FSOUND_Sample_GetLength@4");
    Bind(f, f.FSOUND_Sample_GetDefaults, "_FSOUND_Sample_GetDefaults@20");
    Bind(f, f.FSOUND_Sample_GetMode, "_FSOUND_Sample_GetMode@4");
    Bind(f, f.FSOUND_PlaySound, "_FSOUND_PlaySound@8");
    Bind(f, f.FSOUND_StopSound, "_FSOUND_StopSound@4");
    Bind(f, f.FSOUND_SetVolume, "_FSOUND_SetVolume@8");
    Bind(f, f.FSOUND_SetPaused, "_FSOUND_SetPaused@8");
    Bind(f, f.FSOUND_SetLoopMode, "_FSOUND_SetLoopMode@8");
    Bind(f, f.FSOUND_IsPlaying, "_FSOUND_IsPlaying@4");
    Bind(f, f.FSOUND_Stream_OpenFile, "_FSOUND_Stream_OpenFile@12");
    Bind(f, f.FSOUND_Stream_Close, "_FSOUND_Stream_Close@4");
    Bind(f, f.FSOUND_Stream_Play, "_FSOUND_Stream_Play@8");
    Bind(f, f.FMUSIC_LoadSong, "_FMUSIC_LoadSong@4");
    Bind(f, f.FMUSIC_PlaySong, "_FMUSIC_PlaySong@4");
    Bind(f, f.FMUSIC_StopSong, "_FMUSIC_StopSong@4");
    Bind(f, f.FMUSIC_SetLooping, "_FMUSIC_SetLooping@8");
    Bind(f, f.FMUSIC_SetOrder, "_FMUSIC_SetOrder@8");
    Bind(f, f.FMUSIC_SetPaused, "_FMUSIC_SetPaused@8");
    Bind(f, f.FMUSIC_SetMasterVolume, "_FMUSIC_SetMasterVolume@8");
    Bind(f, f.FMUSIC_IsPlaying, "_FMUSIC_IsPlaying@4");
}

void AcquireFModInstance()
{
    AcquireBinding(gFModInstance, gFModReferences, "fmod.dll", "Can't find fmod.dll.",
                   &BindFModFunctions);
}

void ReleaseFModInstance()
{
    ReleaseBinding(gFModInstance, gFModReferences);
}

} // namespace Kite
