#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The file layer through which every data file is read: names are looked up in the mounted
// packs first and fall through to the disk (through the case-insensitive path helper).

namespace Platform {
class MappedFile;
}

struct PakMount;
struct PakEntry;
struct PakFile;
struct PakSearch;

// What a search reports about one file.
struct PakFindData
{
    uint32_t mAttributes = 0;   // 0x10 marks a folder
    uint64_t mCreationTime = 0; // FILETIME: 100-ns intervals since 1601-01-01 UTC
    uint64_t mLastAccessTime = 0;
    uint64_t mLastWriteTime = 0;
    uint32_t mFileSizeLow = 0;
    std::string mFileName;
};

// Folder attribute of a search result.
constexpr uint32_t kPakAttributeFolder = 0x10;
// Attribute of a plain file found on the disk.
constexpr uint32_t kPakAttributeNormal = 0x80;

class PakInterfaceBase
{
public:
    virtual ~PakInterfaceBase() = default;

    virtual PakFile* OpenPlaceholder(const char* name, const char* mode) = 0;
    virtual PakFile* Open(const char* name, const char* mode) = 0;
    virtual int Close(PakFile* file) = 0;
    virtual int Seek(PakFile* file, long offset, int origin) = 0;
    virtual long Tell(PakFile* file) = 0;
    virtual int Read(void* buffer, int elementSize, int count, PakFile* file) = 0;
    virtual int GetChar(PakFile* file) = 0;
    virtual int UngetChar(int character, PakFile* file) = 0;
    virtual char* GetLinePlaceholder(char* buffer, int size, PakFile* file) = 0;
    virtual char* GetLine(char* buffer, int size, PakFile* file) = 0;
    virtual int AtEnd(PakFile* file) = 0;
    // Returns null when nothing matches (the search handle is invalid).
    virtual PakSearch* FindFirst(const char* pattern, PakFindData* findData) = 0;
    virtual bool FindNext(PakSearch* search, PakFindData* findData) = 0;
    virtual bool FindEnd(PakSearch* search) = 0;
    // XORs `count` bytes with the keystream that starts at `state` (the four words a, b, c,
    // d), advancing `state` in place. Source and destination may be the same buffer.
    virtual void ApplyKeystream(const unsigned char* source, unsigned char* destination, int count,
                                uint32_t* state) = 0;
};

// One mounted pack.
struct PakMount
{
    PakMount();
    ~PakMount();
    std::unique_ptr<Platform::MappedFile> mMapping; // null for a pack mounted from memory
    const unsigned char* mData = nullptr;           // first byte of the pack
    int32_t mSize = 0;
    std::string mName;
};

// One named file inside a mounted pack.
struct PakEntry
{
    PakMount* mMount = nullptr;
    std::string mName; // as stored in the pack's table, case kept
    uint64_t mFileTime = 0;
    int32_t mStart = 0; // from the pack's first byte
    int32_t mSize = 0;
};

// One open file: a pack entry, or a file on the disk.
struct PakFile
{
    PakEntry* mEntry = nullptr;
    int32_t mPosition = 0;
    // The keystream state for mStatePosition (kept lazily: seeks only move the position, and
    // the state catches up when bytes are read).
    uint32_t mState[4] = {};
    int32_t mStatePosition = -1;
    FILE* mFile = nullptr;
};

class PakInterface : public PakInterfaceBase
{
public:
    // The first interface constructed in the process (the start-up one) is the published
    // one; any other stays private to its owner and releases its mounts when destroyed.
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    bool AddPakFile(const std::string& path);
    // The memory is not copied and must outlive the interface.
    bool AddPakFromMemory(const unsigned char* data, int size, const std::string& name);

    // The lookup key of a requested name.
    static std::string NormalizeName(const char* name);

    PakFile* OpenPlaceholder(const char* name, const char* mode) override;
    PakFile* Open(const char* name, const char* mode) override;
    int Close(PakFile* file) override;
    int Seek(PakFile* file, long offset, int origin) override;
    long Tell(PakFile* file) override;
    int Read(void* buffer, int elementSize, int count, PakFile* file) override;
    int GetChar(PakFile* file) override;
    int UngetChar(int character, PakFile* file) override;
    char* GetLinePlaceholder(char* buffer, int size, PakFile* file) override;
    char* GetLine(char* buffer, int size, PakFile* file) override;
    int AtEnd(PakFile* file) override;
    PakSearch* FindFirst(const char* pattern, PakFindData* findData) override;
    bool FindNext(PakSearch* search, PakFindData* findData) override;
    bool FindEnd(PakSearch* search) override;
    void ApplyKeystream(const unsigned char* source, unsigned char* destination, int count,
                        uint32_t* state) override;

    // A read-only view of the entry map, in key order (for tests and tools).
    struct EntryInfo
    {
        std::string mKey;
        std::string mName;
        int32_t mStart = 0;
        int32_t mSize = 0;
        uint64_t mFileTime = 0;
    };
    std::vector<EntryInfo> ListEntries() const;

private:
    bool RegisterPack(PakMount* mount, const std::string& key, const std::string& name);
    PakEntry* AddEntry(const std::string& key, const PakEntry& entry);
    bool MatchNextEntry(PakSearch* search, PakFindData* findData);
    bool StartDiskSearch(PakSearch* search, PakFindData* findData);
    bool NextDiskResult(PakSearch* search, PakFindData* findData);
    int NextEntryByte(PakFile* file);
    void SyncState(PakFile* file);

    std::vector<std::unique_ptr<PakMount>> mMounts;
    std::map<std::string, PakEntry*> mEntries;
    // Replaced entries stay alive so that handles opened on them stay valid.
    std::vector<std::unique_ptr<PakEntry>> mEntryStore;
    const uint32_t mIncrementC;
    const uint32_t mIncrementD;
    bool mPublished = false;
};

namespace Kite {

// The start-up interface, created before main and never destroyed.
extern PakInterface* gPakInterface;

// The published interface (the start-up one).
PakInterface* GetPakInterface();

// stdio-like access through the published interface, or straight to the disk without one.
PakFile* PakOpen(const char* name, const char* mode);
int PakClose(PakFile* file);
int PakSeek(PakFile* file, long offset, int origin);
long PakTell(PakFile* file);
int PakRead(void* buffer, int elementSize, int count, PakFile* file);
int PakGetChar(PakFile* file);
int PakUngetChar(int character, PakFile* file);

} // namespace Kite
