#pragma once

#include "framework/sound/SoundFailure.h"
#include "platform/modules/Modules.h"

#include <atomic>
#include <cstdint>

namespace Kite {

// What the run-time library bindings share: one binding object per process, created by the
// first acquire and destroyed by the last release. A library that is missing ends the program
// with `missingText`; `bind` looks up the entry points (and ends it when one is missing).
template <typename Binding>
void AcquireBinding(Binding*& binding, std::atomic<int32_t>& references, const char* moduleName,
                    const char* missingText, void (*bind)(Binding&))
{
    ++references;
    if (binding)
        return;
    auto* created = new Binding();
    created->mModule = Platform::LoadModule(moduleName);
    if (!created->mModule)
        ExitWithSoundError("Error", missingText);
    bind(*created);
    binding = created;
}

template <typename Binding> void ReleaseBinding(Binding*& binding, std::atomic<int32_t>& references)
{
    if (!binding)
        return;
    if (--references <= 0) {
        delete binding;
        binding = nullptr;
        references = 0;
    }
}

} // namespace Kite
