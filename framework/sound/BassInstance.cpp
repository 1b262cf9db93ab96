/*
 * Fills a table of BASS entry points from bass.dll at run time and shares it through one global
 * pointer with a reference count. The acquire and release functions hand that pointer and the
 * counter to common binding helpers, and acquiring also passes the function that fills the table.
 * Filling sorts the entry points into required ones, whose absence leads to the error exit, and
 * optional ones, whose pointers may stay null. Whether BASS_SetConfig is present sets the mode
 * flag that users of the table branch on.
 */
#include "framework/sound/BassInstance.h"

#include "framework/sound/LibraryBinding.h"
#include "framework/sound/SoundFailure.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Kite {

BASS_INSTANCE* gBassInstance = nullptr;

namespace {

// Belongs with gBassInstance: both are passed to the same binding helpers, so neither should be
// changed on its own.
std::atomic<int32_t> gBassReferences{0};

// Looks one name up; false when it is missing.
template <typename Entry> bool Find(BASS_INSTANCE& instance, Entry& entry, const char* name)
{
    const Platform::ModuleEntry found = Platform::GetModuleEntry(instance.mModule, name);
    // The entry is written even when the lookup fails, so a missing name leaves it null and can be
    // tested for later.
    entry = reinterpret_cast<Entry>(found);
    return found != nullptr;
}

// Turns a failed lookup into the error exit, so code running after the binding may call these
// entries without a null test.
template <typename Entry> void Require(BASS_INSTANCE& instance, Entry& entry, const char* name)
{
    if (!Find(instance, entry, name))
        ExitWithSoundError("Error", std::string(name) + " function not found in bass.dll");
}

} // namespace

BASS_INSTANCE::~BASS_INSTANCE()
{
    // The table's pointers lead into this module, so they must not be called after this point.
    Platform::FreeModule(mModule);
}

void BindBassFunctions(BASS_INSTANCE& b)
{
    Require(b, b.BASS_Init, "BASS_Init");
    Require(b, b.BASS_Free, "BASS_Free");
    Require(b, b.BASS_Stop, "BASS_Stop");
    Require(b, b.BASS_Start, "BASS_Start");
    // One of the two volume entries is enough. BASS_SetGlobalVolumes may therefore be null after
    // binding, and a caller has to test it first.
    const bool haveGlobal = Find(b, b.BASS_SetGlobalVolumes, "BASS_SetGlobalVolumes");
    const bool haveVolume = Find(b, b.BASS_SetVolume, "BASS_SetVolume");
    if (!haveGlobal && !haveVolume)
        ExitWithSoundError("Error",
                           "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll");
    // When the flag is true, BASS_SetConfig is known to be non-null, so code behind the flag needs
    // no test of its own.
    b.mIsBass2 = Find(b, b.BASS_SetConfig, "BASS_SetConfig");
    Find(b, b.BASS_GetConfig, "BASS_GetConfig");
    Require(b, b.BASS_GetVolume, "BASS_GetVolume");
    Require(b, b.BASS_GetInfo, "BASS_GetInfo");
    Require(b, b.BASS_GetVersion, "BASS_GetVersion");
    Require(b, b.BASS_ChannelStop, "BASS_ChannelStop");
    Require(b, b.BASS_ChannelPlay, "BASS_ChannelPlay");
    Require(b, b.BASS_ChannelPause, "BASS_ChannelPause");
    Require(b, b.BASS_ChannelSetAttributes, "BASS_ChannelSetAttributes");
    Require(b, b.BASS_ChannelGetAttributes, "BASS_ChannelGetAttributes");
    Require(b, b.BASS_ChannelSetPosition, "BASS_ChannelSetPosition");
    Require(b, b.BASS_ChannelGetPosition, "BASS_ChannelGetPosition");
    Require(b, b.BASS_ChannelIsActive, "BASS_ChannelIsActive");
    Require(b, b.BASS_ChannelSetFlags, "BASS_ChannelSetFlags");
    Require(b, b.BASS_ChannelSlideAttributes, "BASS_ChannelSlideAttributes");
    Require(b, b.BASS_ChannelIsSliding, "BASS_ChannelIsSliding");
    Require(b, b.BASS_ChannelGetLevel, "BASS_ChannelGetLevel");
    Require(b, b.BASS_ChannelSetSync, "BASS_ChannelSetSync");
    Require(b, b.BASS_ChannelRemoveSync, "BASS_ChannelRemoveSync");
    Require(b, b.BASS_ChannelGetData, "BASS_ChannelGetData");
    Require(b, b.BASS_FXSetParameters, "BASS_FXSetParameters");
    Require(b, b.BASS_FXGetParameters, "BASS_FXGetParameters");
    Require(b, b.BASS_ChannelSetFX, "BASS_ChannelSetFX");
    Require(b, b.BASS_ChannelRemoveFX, "BASS_ChannelRemoveFX");
    Require(b, b.BASS_MusicLoad, "BASS_MusicLoad");
    Require(b, b.BASS_MusicFree, "BASS_MusicFree");
    Require(b, b.BASS_MusicGetAttribute, "BASS_MusicGetAttribute");
    Require(b, b.BASS_MusicSetAttribute, "BASS_MusicSetAttribute");
    Require(b, b.BASS_StreamCreateFile, "BASS_StreamCreateFile");
    Require(b, b.BASS_StreamFree, "BASS_StreamFree");
    Require(b, b.BASS_MusicGetOrders, "BASS_MusicGetOrders");
    Require(b, b.BASS_MusicGetOrderPosition, "BASS_MusicGetOrderPosition");
    Require(b, b.BASS_SampleLoad, "BASS_SampleLoad");
    Require(b, b.BASS_SampleFree, "BASS_SampleFree");
    Require(b, b.BASS_SampleSetInfo, "BASS_SampleSetInfo");
    Require(b, b.BASS_SampleGetInfo, "BASS_SampleGetInfo");
    Require(b, b.BASS_SampleGetChannel, "BASS_SampleGetChannel");
    Require(b, b.BASS_SampleStop, "BASS_SampleStop");
    Require(b, b.BASS_ErrorGetCode, "BASS_ErrorGetCode");
    // The results are ignored: a library that has BASS_SetConfig but lacks these three still
    // binds.
    if (b.mIsBass2) {
        Find(b, b.BASS_PluginLoad, "BASS_PluginLoad");
        Find(b, b.BASS_ChannelGetLength, "BASS_ChannelGetLength");
        Find(b, b.BASS_ChannelPreBuf, "BASS_ChannelPreBuf");
    }
}

void AcquireBassInstance()
{
    // BindBassFunctions looks names up through mModule, so the module has to be loaded before the
    // callback runs.
    AcquireBinding(gBassInstance, gBassReferences, ".\\bass.dll", "Can't find bass.dll.",
                   &BindBassFunctions);
}

void ReleaseBassInstance()
{
    ReleaseBinding(gBassInstance, gBassReferences);
}

} // namespace Kite
