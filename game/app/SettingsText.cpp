/*
 * Looks up one named string in the settings store and hands it back as plain text. Every failure
 * on the way gives the same empty string, so callers cannot tell a missing value from an empty
 * one.
 */
#include "game/app/SettingsText.h"

#include "framework/app/KiteAppBase.h"
#include "platform/settings/SettingsStore.h"

#include <cstdint>

namespace Kite {

std::string ReadSettingsText(const std::string& name)
{
    constexpr uint32_t kLongestValue = 4096;
    std::string keyPath;
    std::string valueName;
    Platform::SettingsStore* store =
        gApplication != nullptr ? gApplication->GetSettingsStore() : nullptr;
    if (store == nullptr || !gApplication->GetRegistryPath(name, keyPath, valueName))
        return std::string();
    uint32_t type = 0;
    uint32_t length = kLongestValue;
    std::string value(kLongestValue, '\0');
    // length goes in as the buffer's size and is then used as the value's; the check against 4096
    // means the resize below can only shrink.
    if (store->QueryValue(keyPath, valueName, &type, value.data(), &length) !=
            Platform::SettingsResult::Ok ||
        type != REG_SZ || length > kLongestValue)
        return std::string();
    value.resize(length);
    // The stored text may carry its terminating zero.
    const size_t end = value.find('\0');
    if (end != std::string::npos)
        value.resize(end);
    return value;
}

} // namespace Kite
