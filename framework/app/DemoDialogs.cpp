/*
 * Runs the two prompts of demo playback and turns the answer into the update number to
 * fast-forward to, left in the application's mDemoTargetUpdate. Both reset the frame timer as soon
 * as the prompt returns, accepted or not, and leave the target alone when it is dismissed.
 */
#include "framework/app/DemoDialogs.h"

#include "framework/app/KiteAppBase.h"
#include "framework/util/StringUtils.h"
#include "platform/dialogs/PromptDialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Kite {
namespace {

constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// The longest jump text kept, and the longest read back from the settings.
constexpr size_t kMaxJumpText = 500;
constexpr size_t kMaxStoredJumpText = 1000;

const char* const kJumpTimeValue = "DemoJumpTime";

} // namespace

int ShowMarkerListDialog(KiteAppBase& app)
{
    // Filled in step, so the index the prompt returns for a shown line also finds that marker's
    // update.
    std::vector<std::string> entries;
    std::vector<int> updates;
    const int frameTime = std::max(app.mFrameTime, 1);
    for (const DemoMarker& marker : app.mDemoMarkers) {
        if (marker.mUpdate <= app.mUpdateCount)
            continue;
        // Widened before multiplying, so a long demo does not overflow int. With 366100 updates
        // left at 10 ms each this is 3661 seconds, shown as 01:01:01.
        const int64_t seconds = int64_t(app.mDemoLength - marker.mUpdate) * frameTime / 1000;
        entries.push_back(FormatString(
            "%s (%02d:%02d:%02d)", marker.mName.c_str(), static_cast<int>(seconds / 3600),
            static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60)));
        updates.push_back(marker.mUpdate);
    }
    const int chosen = Platform::GetPromptDialog().ChooseFromList("Marker List", entries);
    app.ResetFrameTimer();
    if (chosen < 0 || chosen >= static_cast<int>(updates.size()) ||
        updates[static_cast<size_t>(chosen)] <= app.mUpdateCount)
        return 0;
    app.mDemoTargetUpdate = updates[static_cast<size_t>(chosen)];
    return 1;
}

int JumpTargetForText(const char* text, int demoLength, int frameTime)
{
    int64_t seconds = 0;
    const char* field = text;
    // Each colon promotes what was read so far by a factor of 60: "1:02:03" goes 1, 62, 3723. An
    // empty field counts as 0, so "5:" means 300 seconds.
    for (;;) {
        // Each field's decimal value, as atoi reads it; absurd values stay bounded.
        seconds = std::clamp<int64_t>(seconds * 60 + std::atoi(field), INT_MIN, INT_MAX);
        const char* colon = std::strchr(field, ':');
        if (colon == nullptr)
            break;
        field = colon + 1;
    }
    // For "1:00" in a demo of 10000 updates at 10 ms, 61 x 1000 / 10 = 6100, giving update 3900. A
    // time longer than the demo gives a negative target.
    const int64_t target = demoLength - (seconds + 1) * 1000 / std::max(frameTime, 1);
    return static_cast<int>(std::clamp<int64_t>(target, INT_MIN, INT_MAX));
}

int ShowJumpToTimeDialog(KiteAppBase& app)
{
    // The text is kept straight in the settings store, outside the recorded registry
    // operations: playing a demo must not consume the demo's own records for it.
    std::string keyPath;
    std::string valueName;
    // Without a path the store stays null: the prompt still works, but the text is neither loaded
    // nor saved.
    Platform::SettingsStore* store =
        app.GetRegistryPath(kJumpTimeValue, keyPath, valueName) ? app.GetSettingsStore() : nullptr;
    std::string text;
    if (store != nullptr && store->GetString(keyPath, valueName, text) &&
        text.size() > kMaxStoredJumpText)
        text.resize(kMaxStoredJumpText);

    const bool ok = Platform::GetPromptDialog().EditLine("Jump To Time", text);
    app.ResetFrameTimer();
    if (!ok)
        return kDialogCancel;
    if (text.size() > kMaxJumpText)
        text.resize(kMaxJumpText);
    if (store != nullptr && (store->KeyExists(keyPath) || store->CreateKey(keyPath)))
        store->SetString(keyPath, valueName, text);
    app.mDemoTargetUpdate = JumpTargetForText(text.c_str(), app.mDemoLength, app.mFrameTime);
    return kDialogOk;
}

} // namespace Kite
