#pragma once

#include <cstddef>
#include <cstdint>

struct dl_phdr_info;

namespace Platform {

// Where an address lies: the module that holds it and the 1-based index of that module's
// loadable segment with the offset from the segment's start.
struct ModuleAddress
{
    int mModule = -1; // -1: in no module
    int mSegment = 0;
    uint64_t mOffset = 0;
};

// A snapshot of the loaded modules (the program and its shared libraries), taken outside any
// signal handler; lookups are then safe inside one.
class ModuleTable
{
public:
    static constexpr int kMaxModules = 128;
    static constexpr int kMaxSegments = 8;
    static constexpr size_t kMaxPath = 512;

    // Reads the modules loaded now.
    void Capture();

    ModuleAddress Find(uintptr_t address) const;
    int Count() const { return mCount; }
    const char* Path(int module) const { return mModules[module].mPath; }
    uintptr_t Base(int module) const { return mModules[module].mBase; }
    // The module whose path is `path`, or -1.
    int FindByPath(const char* path) const;
    // The address of `offset` from the start of segment `segment` (1-based) of `module`.
    uintptr_t SegmentAddress(int module, int segment, uint64_t offset) const;

private:
    struct Segment
    {
        uintptr_t mStart;
        uintptr_t mEnd;
    };
    struct Module
    {
        char mPath[kMaxPath];
        uintptr_t mBase;
        int mSegmentCount;
        Segment mSegments[kMaxSegments];
    };

    static int AddModule(::dl_phdr_info* info, size_t size, void* table);

    Module mModules[kMaxModules];
    int mCount = 0;
};

} // namespace Platform
