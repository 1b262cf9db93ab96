/*
 * Answers run-time library loading from a fixed table of modules built into the program.
 * LoadModule returns a pointer to a table row as the handle, and GetModuleEntry searches the
 * exports of that row. Both first consult a mutex-guarded set of hidden names, which the test
 * hooks fill and clear.
 */
#include "platform/modules/Modules.h"

#include "platform/bass/BassExports.h"
#include "platform/dsound/DirectSoundExports.h"
#include "platform/fmod/FModExports.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <utility>

namespace Platform {

struct BuiltInModule
{
    const char* name;
    const std::vector<ModuleExport>& (*exports)();
};

namespace {

const BuiltInModule kModules[] = {
    {"dsound.dll", DirectSoundExports},
    {"bass.dll", BassExports},
    {"fmod.dll", FModExports},
};

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string FileNamePart(const std::string& name)
{
    // ".\Bass.DLL" gives "Bass.DLL"; a name without a separator is kept whole.
    const size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Module names are stored in lower case without folders, entry names in their exact case, matching
// how the lookups compare them.
struct Hidden
{
    std::mutex lock;
    std::set<std::string> modules;
    std::set<std::pair<std::string, std::string>> entries;
};

Hidden& HiddenSet()
{
    static Hidden hidden;
    return hidden;
}

} // namespace

ModuleHandle LoadModule(const std::string& name)
{
    // Table names are lower case, so the wanted name must be too, both for the hidden check and
    // for the comparison.
    const std::string wanted = Lower(FileNamePart(name));
    {
        Hidden& hidden = HiddenSet();
        std::lock_guard<std::mutex> lock(hidden.lock);
        if (hidden.modules.count(wanted))
            return nullptr;
    }
    // Handles point into this static table, so they stay valid for the whole run.
    for (const BuiltInModule& module : kModules)
        if (wanted == module.name)
            return &module;
    return nullptr;
}

ModuleEntry GetModuleEntry(ModuleHandle module, const std::string& name)
{
    if (!module)
        return nullptr;
    {
        // Only hidden entries are checked here: a handle obtained before its module was hidden
        // still yields its entry points.
        Hidden& hidden = HiddenSet();
        std::lock_guard<std::mutex> lock(hidden.lock);
        if (hidden.entries.count({module->name, name}))
            return nullptr;
    }
    for (const ModuleExport& entry : module->exports())
        if (name == entry.name)
            return entry.entry;
    return nullptr;
}

void FreeModule(ModuleHandle /*module*/) {}

void HideModuleForTesting(const std::string& module)
{
    Hidden& hidden = HiddenSet();
    std::lock_guard<std::mutex> lock(hidden.lock);
    hidden.modules.insert(Lower(FileNamePart(module)));
}

void HideModuleEntryForTesting(const std::string& module, const std::string& entry)
{
    Hidden& hidden = HiddenSet();
    std::lock_guard<std::mutex> lock(hidden.lock);
    hidden.entries.insert({Lower(FileNamePart(module)), entry});
}

void ShowAllModulesForTesting()
{
    Hidden& hidden = HiddenSet();
    std::lock_guard<std::mutex> lock(hidden.lock);
    hidden.modules.clear();
    hidden.entries.clear();
}

} // namespace Platform
