#pragma once

#include "platform/settings/SettingsStore.h"

namespace TestSupport {

// Settings kept in memory only. `FailWrites` makes every change report failure, as a store on
// a full disk would.
class MemorySettingsStore final : public Platform::SettingsStore
{
public:
    bool mFailWrites = false;
    int mPersistCount = 0;

protected:
    bool Persist() override
    {
        ++mPersistCount;
        return !mFailWrites;
    }
};

} // namespace TestSupport
