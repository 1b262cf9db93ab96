#pragma once

#include "framework/sound/DSoundManager.h"
#include "platform/audio/AudioDevice.h"

#include <cstddef>

// The sound manager the sound loaders' fuzz targets feed: on the null device (nothing is
// played), with the limit for one decoded sound lowered so that huge claims fail fast.
inline Kite::DSoundManager& FuzzSoundManager()
{
    static Kite::DSoundManager* manager = [] {
        Platform::SelectAudioBackend(Platform::AudioBackend::Null);
        auto* created = new Kite::DSoundManager(1, false);
        created->SetMaxDecodedBytes(size_t(4) << 20);
        return created;
    }();
    return *manager;
}
