#pragma once

#include "framework/graphics/memory/ImageHost.h"

#include <string>

namespace Platform {
class SettingsStore;
}

namespace Kite {

// Registry value types, as the settings callers number them.
constexpr int REG_SZ = 1;
constexpr int REG_BINARY = 3;
constexpr int REG_DWORD = 4;

// What the 3D layer and its capability test need of the application beside its images:
// whether the window is minimised (nothing is drawn then), the settings that keep the test's
// verdict and the layer's last runtime error, and the demo stream that records and replays the
// verdict. The application implements it.
class D3DHost : public ImageHost
{
public:
    // The window is minimised to the task bar.
    virtual bool IsSizeMinimized() const = 0;

    // Writes one settings value ("Sub\Value" reaches a sub-key); recorded in a demo.
    virtual bool WriteRegistryValue(const std::string& name, int type, const void* data,
                                    int length) = 0;
    // The key path and value name for `name`; false while no registry key is configured.
    virtual bool GetRegistryPath(const std::string& name, std::string& keyPath,
                                 std::string& valueName) const = 0;
    // The store the settings operations use.
    virtual Platform::SettingsStore* GetSettingsStore() = 0;

    // A demo is being played back.
    virtual bool IsPlayingDemo() const = 0;
    // Each returns with the value as recorded: recording stores it, playback replaces it.
    virtual void RecordOrReplayString(std::string& text) = 0;
    virtual void RecordOrReplayBool(bool& value) = 0;

    // The running application, when it is one (see ImageHost::GetRunning).
    static D3DHost* GetRunning() { return dynamic_cast<D3DHost*>(ImageHost::GetRunning()); }
};

} // namespace Kite
