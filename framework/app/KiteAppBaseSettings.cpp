// The application object's registry settings, command line and string table.
#include "framework/app/KiteAppBase.h"

#include "framework/util/StringUtils.h"
#include "platform/process/CommandLine.h"
#include "platform/settings/FileSettingsStore.h"

namespace Kite {
namespace {

// The application's own key below the user's settings root.
std::string ApplicationKeyPath(std::string key)
{
    // One trailing separator is dropped because GetRegistryPath joins subkeys with its own
    // backslash: "Vendor\Game\" becomes "SOFTWARE\Vendor\Game".
    if (!key.empty() && (key.back() == '\\' || key.back() == '/'))
        key.pop_back();
    return "SOFTWARE\\" + key;
}

} // namespace

// Splits the name at its last backslash: "Players\Slot1\Name" addresses the value "Name" in the
// subkey "Players\Slot1" of the application key, while a plain name lies directly in that key.
// Without an application key it returns false and leaves both outputs untouched.
bool KiteAppBase::GetRegistryPath(const std::string& name, std::string& keyPath,
                                  std::string& valueName) const
{
    if (mRegistryKey.empty())
        return false;
    keyPath = ApplicationKeyPath(mRegistryKey);
    const size_t split = name.rfind('\\');
    if (split == std::string::npos) {
        valueName = name;
    } else {
        keyPath += "\\" + name.substr(0, split);
        valueName = name.substr(split + 1);
    }
    return true;
}

// A store set in mSettingsStore takes precedence, even without an application key. Otherwise a
// file store is created on first use and owned here.
Platform::SettingsStore* KiteAppBase::GetSettingsStore()
{
    if (mSettingsStore != nullptr)
        return mSettingsStore;
    if (mRegistryKey.empty())
        return nullptr;
    // The file follows the key, which ReadSettingsFromRegistry may replace.
    const std::string applicationKey = ApplicationKeyPath(mRegistryKey);
    if (!mOwnedSettingsStore || mOwnedSettingsKey != applicationKey) {
        // Replacing the store destroys the earlier one, so a pointer from a previous call must not
        // be kept across a change of mRegistryKey.
        mOwnedSettingsStore = std::make_unique<Platform::FileSettingsStore>(
            Platform::FileSettingsStore::FileForApplicationKey(applicationKey));
        mOwnedSettingsKey = applicationKey;
    }
    return mOwnedSettingsStore.get();
}

bool KiteAppBase::WriteRegistryValue(const std::string& name, int type, const void* data,
                                     int length)
{
    std::string keyPath;
    std::string valueName;
    // Tested before the demo branches, so a call without an application key is neither replayed
    // nor recorded.
    if (!GetRegistryPath(name, keyPath, valueName))
        return false;
    // Playback answers with the recorded result and leaves the settings alone.
    if (mPlayingDemo)
        return mClosedByUser || ReplayRegistryWrite();
    Platform::SettingsStore* store = GetSettingsStore();
    // The length is checked before the cast to unsigned, where -1 would become 4294967295. The key
    // is created on the first write to it.
    bool ok =
        store != nullptr && length >= 0 && (store->KeyExists(keyPath) || store->CreateKey(keyPath));
    // A value that could not be stored is reported as such.
    ok = ok && store->SetValue(keyPath, valueName, static_cast<uint32_t>(type), data,
                               static_cast<uint32_t>(length));
    if (mRecordingDemo)
        RecordRegistryWrite(ok);
    return ok;
}

// On entry *length is the capacity of data, on success the size of the value. Outside playback,
// type and length are written only on success. The replay is not given the value's name, so
// playback relies on reads coming in the order in which they were recorded.
bool KiteAppBase::ReadRegistryValue(const std::string& name, int* type, void* data, int* length)
{
    std::string keyPath;
    std::string valueName;
    if (!GetRegistryPath(name, keyPath, valueName))
        return false;
    // Playback answers with the recorded result and leaves the settings alone.
    if (mPlayingDemo)
        return !mClosedByUser && ReplayRegistryRead(type, data, length);
    Platform::SettingsStore* store = GetSettingsStore();
    uint32_t valueType = 0;
    uint32_t size = length != nullptr ? static_cast<uint32_t>(*length) : 0;
    // A buffer without a length, or with a negative one, is refused before the store sees it. A
    // null buffer is passed on.
    const bool ok = store != nullptr && !(data != nullptr && (length == nullptr || *length < 0)) &&
                    store->QueryValue(keyPath, valueName, &valueType, data, &size) ==
                        Platform::SettingsResult::Ok;
    // Recorded before the early return, so that a failed read is replayed as a failure too.
    if (mRecordingDemo)
        RecordRegistryRead(ok, static_cast<int>(valueType), data, static_cast<int>(size));
    if (!ok)
        return false;
    if (type != nullptr)
        *type = static_cast<int>(valueType);
    if (length != nullptr)
        *length = static_cast<int>(size);
    return true;
}

// Accepts only a REG_DWORD of exactly four bytes. In every other case out keeps its value, so
// callers can preset a default.
bool KiteAppBase::ReadRegistryInt(const std::string& name, int& out)
{
    int type = 0;
    int32_t value = 0;
    int length = sizeof(value);
    if (!ReadRegistryValue(name, &type, &value, &length) || type != REG_DWORD ||
        length != sizeof(value))
        return false;
    out = value;
    return true;
}

bool KiteAppBase::ReadRegistryBool(const std::string& name, bool& out)
{
    int value = 0;
    if (!ReadRegistryInt(name, value))
        return false;
    out = value != 0;
    return true;
}

bool KiteAppBase::WriteRegistryInt(const std::string& name, int value)
{
    // The fixed-width copy makes the stored size the four bytes that ReadRegistryInt insists on.
    const int32_t dword = value;
    return WriteRegistryValue(name, REG_DWORD, &dword, sizeof(dword));
}

// Does nothing without an application key or a store, and the caller is not told.
void KiteAppBase::EraseRegistryValue(const std::string& name)
{
    std::string keyPath;
    std::string valueName;
    if (!GetRegistryPath(name, keyPath, valueName))
        return;
    if (Platform::SettingsStore* store = GetSettingsStore())
        store->DeleteValue(keyPath, valueName);
}

void KiteAppBase::ReadSettingsFromRegistry()
{
    mReadFromRegistry = true;
    // The string table may replace the key, so it has to be filled before this call, and the key
    // must be settled before the first read below.
    mRegistryKey = GetString("RegistryKey", mRegistryKey);
    if (mRegistryKey.empty())
        return;

    // Shared by all the reads below, which is sound because each use is guarded by a successful
    // read. A missing setting leaves its member as it was.
    int value = 0;
    // Volumes are stored as percentages: 85 is read as 0.85.
    if (ReadRegistryInt("MusicVolume", value))
        mMusicVolume = value / 100.0;
    if (ReadRegistryInt("SfxVolume", value))
        mSfxVolume = value / 100.0;
    // The stored flag becomes the starting mute count, so a saved 1 starts the run with one mute
    // in force.
    if (ReadRegistryInt("Muted", value))
        mMuteCount = value;
    // Zero stands for windowed, the reverse of the member, as SaveSettingsToRegistry writes it.
    if (ReadRegistryInt("ScreenMode", value))
        mWindowed = value == 0;
    if (ReadRegistryInt("PreferredX", value))
        mPreferredX = value;
    if (ReadRegistryInt("PreferredY", value))
        mPreferredY = value;
    if (ReadRegistryInt("CustomCursors", value)) {
        mCustomCursorsEnabled = value != 0;
        UpdateCursor();
    }
    if (ReadRegistryInt("WaitForVSync", value))
        mWaitForVSync = value != 0;
    // Read like the others, though only its presence during a run matters.
    ReadRegistryInt("InProgress", value);

    // Stays 1 until SaveSettingsToRegistry writes 0.
    if (!mIsScreenSaver)
        WriteRegistryInt("InProgress", 1);
}

// Writes back what ReadSettingsFromRegistry reads, in the same units. Results are ignored, so a
// failed write does not stop the later ones.
void KiteAppBase::SaveSettingsToRegistry()
{
    WriteRegistryInt("MusicVolume", static_cast<int>(mMusicVolume * 100));
    WriteRegistryInt("SfxVolume", static_cast<int>(mSfxVolume * 100));
    // Only mutes the user asked for are remembered, not those of a lost focus.
    WriteRegistryInt("Muted", mMuteCount - mAutomaticMutes > 0 ? 1 : 0);
    WriteRegistryInt("ScreenMode", mWindowed ? 0 : 1);
    WriteRegistryInt("PreferredX", mPreferredX);
    WriteRegistryInt("PreferredY", mPreferredY);
    WriteRegistryInt("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    WriteRegistryInt("InProgress", 0);
    WriteRegistryInt("WaitForVSync", mWaitForVSync ? 1 : 0);
}

// Separates the arguments from the program name, which may be quoted because it contains spaces.
// Returns false, with args untouched, when no space follows the name or its opening quote is never
// closed.
bool SplitCommandLine(const std::string& line, std::string& args)
{
    size_t nameEnd = 0;
    if (!line.empty() && line[0] == '"') {
        nameEnd = line.find('"', 1);
        if (nameEnd == std::string::npos)
            return false;
    }
    // Starting at the closing quote skips the spaces inside a quoted name; for an unquoted one the
    // search starts at 0.
    const size_t blank = line.find(' ', nameEnd);
    if (blank == std::string::npos)
        return false;
    args = line.substr(blank + 1);
    return true;
}

void KiteAppBase::ParseCommandLine()
{
    std::string args;
    if (SplitCommandLine(Platform::CommandLine(), args))
        ParseCommandLineArgs(args);
    // Set even when there were no arguments.
    mCommandLineParsed = true;
}

// Reads the text one character at a time and hands each finished option to OnCommandLineOption.
// For example, mode=fast level="3 4" reports ("mode", "fast") and then ("level", "3 4"). An option
// without an equals sign is reported with an empty value.
void KiteAppBase::ParseCommandLineArgs(const std::string& args)
{
    std::string name;
    std::string value;
    bool inQuotes = false;
    bool inValue = false;
    const auto endOption = [&] {
        // An option without a name is dropped, and its value with it, so that it does not
        // run into the next option.
        if (!name.empty())
            OnCommandLineOption(name, value);
        name.clear();
        value.clear();
        inValue = false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        if (c == '"') {
            // Only the closing quote ends an option; the opening one lets the current name or
            // value continue, now with spaces allowed in it.
            inQuotes = !inQuotes;
            if (!inQuotes)
                endOption();
        } else if (c == ' ' && !inQuotes) {
            // Repeated spaces, or one after a closing quote, end an option that has no name, which
            // endOption drops.
            endOption();
        } else if (c == '=') {
            inValue = true;
        } else if (inValue) {
            value += c;
        } else {
            name += c;
        }
        // The last option usually has no space after it, and an unclosed quote also ends here. If
        // the last character already ended the option, this second call finds an empty name and
        // reports nothing.
        if (i + 1 == args.size())
            endOption();
    }
}

// The default is returned only for an unknown id; an entry with empty text yields an empty string.
std::string KiteAppBase::GetString(const std::string& id, const std::string& defaultText) const
{
    const auto it = mStringTable.find(id);
    if (it == mStringTable.end())
        return defaultText;
    return WideToNarrow(it->second);
}

void KiteAppBase::SetString(const std::string& id, const std::wstring& text)
{
    // Adds the entry or replaces an existing one.
    mStringTable[id] = text;
}

} // namespace Kite
