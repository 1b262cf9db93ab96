/*
 * Copies the path, load base and PT_LOAD ranges of the loaded modules into fixed arrays, then
 * answers lookups from them by linear search, without allocating or calling the loader. Capture
 * must run before a lookup can find anything, and each run starts over.
 */
#include "platform/crash/ModuleTable.h"

#include <climits>
#include <cstring>
#include <link.h>
#include <unistd.h>

namespace Platform {

void ModuleTable::Capture()
{
    mCount = 0;
    ::dl_iterate_phdr(&ModuleTable::AddModule, this);
}

int ModuleTable::AddModule(dl_phdr_info* info, size_t, void* data)
{
    ModuleTable& table = *static_cast<ModuleTable*>(data);
    // A nonzero return ends the iteration, so modules past the 128th are left out.
    if (table.mCount >= kMaxModules)
        return 1;
    Module& module = table.mModules[table.mCount];
    const char* name = info->dlpi_name;
    if (name == nullptr || name[0] == '\0') {
        // The program itself has no name here.
        char self[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        self[n > 0 ? n : 0] = '\0';
        std::strncpy(module.mPath, self, kMaxPath - 1);
    } else {
        std::strncpy(module.mPath, name, kMaxPath - 1);
    }
    // strncpy adds no terminator when the path fills the limit.
    module.mPath[kMaxPath - 1] = '\0';
    module.mBase = info->dlpi_addr;
    module.mSegmentCount = 0;
    for (int i = 0; i < info->dlpi_phnum && module.mSegmentCount < kMaxSegments; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        // p_vaddr is relative to the load base: base 0x7000, p_vaddr 0x1000 and p_memsz 0x200 give
        // 0x8000 up to, not including, 0x8200.
        const uintptr_t start = info->dlpi_addr + header.p_vaddr;
        module.mSegments[module.mSegmentCount++] = {start, start + header.p_memsz};
    }
    // A module without loadable segments is not counted, so the next one overwrites its slot.
    if (module.mSegmentCount > 0)
        ++table.mCount;
    return 0;
}

ModuleAddress ModuleTable::Find(uintptr_t address) const
{
    ModuleAddress found;
    for (int m = 0; m < mCount; ++m) {
        const Module& module = mModules[m];
        for (int s = 0; s < module.mSegmentCount; ++s) {
            if (address >= module.mSegments[s].mStart && address < module.mSegments[s].mEnd) {
                found.mModule = m;
                // Counting from 1 leaves segment 0 to mean that nothing was found.
                found.mSegment = s + 1;
                found.mOffset = address - module.mSegments[s].mStart;
                return found;
            }
        }
    }
    return found;
}

int ModuleTable::FindByPath(const char* path) const
{
    for (int m = 0; m < mCount; ++m) {
        if (std::strcmp(mModules[m].mPath, path) == 0)
            return m;
    }
    return -1;
}

uintptr_t ModuleTable::SegmentAddress(int module, int segment, uint64_t offset) const
{
    if (module < 0 || module >= mCount || segment < 1 || segment > mModules[module].mSegmentCount)
        return 0;
    return mModules[module].mSegments[segment - 1].mStart + offset;
}

} // namespace Platform
