/*
 * Serves files out of packs held in memory and falls back to the disk, behind one handle type.
 * Adding a pack creates a mount, decodes its table through Read and fills a map from upper-case
 * keys to entries; Open brings a name into the same form and returns a handle on an entry or on a
 * FILE. Pack bytes are XORed with a keystream that depends on the position, so a handle carries a
 * position and a keystream state that must be brought into step before decoding. Searches walk the
 * map in key order and then list the disk. The free functions at the end forward to the one
 * published interface.
 */
#include "framework/formats/PakInterface.h"

#include "framework/formats/PakKeystream.h"
#include "framework/util/StringUtils.h"
#include "platform/files/MappedFile.h"
#include "platform/files/PathResolver.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

// One search: pack entries first, then the files on the disk.
struct PakSearch
{
    std::string mPattern;
    bool mStarted = false; // a pack entry has been returned; mLastKey holds its key
    std::string mLastKey;
    // Set once the pack entries are used up; from then on FindNext just walks mDiskResults.
    bool mOnDisk = false;
    std::vector<Platform::FolderEntry> mDiskResults;
    size_t mNextDiskResult = 0;
};

namespace {

constexpr uint32_t kPakFormatTag = 0x23437537u;
constexpr uint32_t kPakVersion = 1;
// Tested as a bit, so a flags byte of 0x80 or above ends the table.
constexpr uint8_t kEndOfTable = 0x80;
// Longest lookup key; longer names are left to the disk (cutting them would alias two names).
constexpr size_t kMaxKeyLength = 255;
// Positions and sizes inside a pack are held as int32_t, so a larger pack could not be addressed.
constexpr int64_t kMaxPackSize = std::numeric_limits<int32_t>::max();
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

// Changes a to z and leaves other bytes alone, whatever the locale. NormalizeName folds letters
// the same way; if the two differed, stored keys and looked-up keys would no longer meet.
std::string UpperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Modes that can write, such as "r+" or "w", fail this test, so Open sends them to the disk and
// pack entries stay read-only.
bool IsReadMode(const char* mode)
{
    const std::string lower = Kite::StringToLower(mode);
    return lower == "r" || lower == "rb" || lower == "rt";
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Example: 1 second and 250 nanoseconds give 11644473601 * 10000000 + 2 = 116444736010000002; the
// odd 50 ns are cut off.
uint64_t ToFileTime(int64_t seconds, uint32_t nanoseconds)
{
    // FILETIME counts 100-ns intervals from 1601-01-01; Unix time counts from 1970-01-01.
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    const int64_t since1601 = seconds + kSecondsFrom1601To1970;
    // A time before 1601 would wrap to a huge unsigned value, so it is reported as 0.
    if (since1601 < 0)
        return 0;
    return static_cast<uint64_t>(since1601) * 10000000ULL + nanoseconds / 100;
}

// The published interface. Plain atomic pointer: constant-initialised, so it is valid before
// any dynamic initialiser runs.
std::atomic<PakInterface*> gPublished{nullptr};
// Tells the constructor that StartupInterface is calling it. Without the flag the constructor
// would enter StartupInterface again while its static is still being initialised. It is per
// thread, so an interface built on another thread at that moment is not taken for the startup one.
thread_local bool gBuildingStartupInterface = false;

PakInterface* StartupInterface()
{
    // Built on first need (at the latest by gPakInterface's initialiser before main), never
    // destroyed: handles and mounts stay valid until the process ends.
    static PakInterface* const instance = [] {
        gBuildingStartupInterface = true;
        PakInterface* created = new PakInterface();
        gBuildingStartupInterface = false;
        return created;
    }();
    return instance;
}

} // namespace

// Defined here, where MappedFile is a complete type, because destroying the owned mapping needs
// it.
PakMount::PakMount() = default;
PakMount::~PakMount() = default;

PakInterface::PakInterface()
    : mIncrementC(Kite::kPakKeystreamIncrementC), mIncrementD(Kite::kPakKeystreamIncrementD)
{
    // The startup instance alone publishes itself and notes it in mPublished, so destroying some
    // other interface leaves the published pointer untouched.
    if (gBuildingStartupInterface) {
        gPublished.store(this);
        mPublished = true;
    } else {
        // Any other interface comes second, whatever the order of static initialisers.
        StartupInterface();
    }
}

PakInterface::~PakInterface()
{
    if (mPublished)
        gPublished.store(nullptr);
}

// Turns a name into a lookup key: upper-case letters, single backslashes as separators, and ".."
// resolved after a separator. Example: "data//Images/../x.txt" grows to "DATA\IMAGES\", is cut
// back to "DATA\" and ends as "DATA\X.TXT". A ".." at the very start has no separator before it
// and is kept. A null name gives an empty key.
std::string PakInterface::NormalizeName(const char* name)
{
    std::string rest = name ? name : "";

    // A name inside the working directory loses that prefix (letters compared without regard
    // to case), so absolute and relative names of one file meet in one key.
    if (!rest.empty() && IsSeparator(rest[0])) {
        std::string cwd = Platform::WorkingDirectory();
        if (cwd == "/")
            cwd.clear();
        // The separator test keeps a longer sibling folder from matching. With the working
        // directory "/game", "/game/a.txt" becomes "a.txt", while "/game2/a.txt" has a '2' at that
        // place and stays whole.
        if (!cwd.empty() && rest.size() > cwd.size() && IsSeparator(rest[cwd.size()]) &&
            UpperAscii(rest.substr(0, cwd.size())) == UpperAscii(cwd))
            rest.erase(0, cwd.size() + 1);
    }

    std::string key;
    key.reserve(rest.size());
    bool afterSeparator = false;
    size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (IsSeparator(c)) {
            while (i < rest.size() && IsSeparator(rest[i]))
                ++i;
            key += '\\';
            afterSeparator = true;
            continue;
        }
        if (afterSeparator && c == '.' && i + 1 < rest.size() && rest[i + 1] == '.') {
            // Drop the component before the separator; a leading backslash stays.
            if (key.size() > 1) {
                // The search starts before the trailing backslash. For "A\B\" it finds index 1 and
                // the key shrinks to "A\"; for "A\" it finds nothing and the key becomes empty.
                const size_t previous = key.rfind('\\', key.size() - 2);
                key.resize(previous == std::string::npos ? 0 : previous + 1);
            }
            i += 2;
            while (i < rest.size() && IsSeparator(rest[i]))
                ++i;
            // afterSeparator stays true here, so a second ".." directly after this one is resolved
            // too.
            continue;
        }
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        afterSeparator = false;
        ++i;
    }
    return key;
}

// mEntryStore owns the entries and the map just points to them. A later entry with the same key
// takes over the lookup, but the older one stays alive, because open handles may still point to
// it. Each entry has its own allocation, so growing the store does not move it.
PakEntry* PakInterface::AddEntry(const std::string& key, const PakEntry& entry)
{
    mEntryStore.push_back(std::make_unique<PakEntry>(entry));
    PakEntry* stored = mEntryStore.back().get();
    mEntries[key] = stored;
    return stored;
}

bool PakInterface::AddPakFile(const std::string& path)
{
    auto mapping = std::make_unique<Platform::MappedFile>();
    const Platform::MappedFile::Result result =
        mapping->Map(path, static_cast<size_t>(kMaxPackSize));
    // Other mapping failures return false without a message.
    if (result == Platform::MappedFile::Result::TooLarge)
        Platform::DebugOutput("Pack " + path + " is larger than 2 GiB and cannot be mounted\n");
    if (result != Platform::MappedFile::Result::Mapped)
        return false;

    auto mount = std::make_unique<PakMount>();
    // Taken before the mapping is moved into the mount below; afterwards the local pointer is
    // null. The mount must own the mapping because mData points into it.
    mount->mData = mapping->Data();
    mount->mSize = static_cast<int32_t>(mapping->Size());
    mount->mName = path;
    mount->mMapping = std::move(mapping);
    // The mount is stored before its table is read, since the entries keep a pointer to it. It
    // stays even when RegisterPack fails, as some entries may already be registered.
    mMounts.push_back(std::move(mount));
    return RegisterPack(mMounts.back().get(), UpperAscii(path), path);
}

// The bytes are not copied: the caller must keep them alive and unchanged for as long as entries
// of this pack can be read.
bool PakInterface::AddPakFromMemory(const unsigned char* data, int size, const std::string& name)
{
    if (data == nullptr || size <= 0 || name.empty())
        return false;
    auto mount = std::make_unique<PakMount>();
    mount->mData = data;
    mount->mSize = size;
    mount->mName = name;
    mMounts.push_back(std::move(mount));
    return RegisterPack(mMounts.back().get(), UpperAscii(name), name);
}

// Adds the pack's own entry, checks the header, reads the table and then registers the files. A
// false result does not undo anything: the pack's own entry and the entries that fit remain in the
// map.
bool PakInterface::RegisterPack(PakMount* mount, const std::string& key, const std::string& name)
{
    PakEntry own;
    own.mMount = mount;
    own.mName = name;
    // A start of 0 is how Read and NextEntryByte recognise the pack's own entry. The files cannot
    // have it, because their data begins after the header.
    own.mStart = 0;
    own.mSize = mount->mSize;
    // The pack's own entry is read through a handle on it directly: opening it by name would
    // normalise the key and could miss it (a path with separators), reading plain bytes from
    // the disk instead.
    PakFile file;
    file.mEntry = AddEntry(key, own);

    // The tag and the version are stored plain.
    uint32_t header[2] = {0, 0};
    for (uint32_t& word : header) {
        const int32_t left = own.mSize - file.mPosition;
        // Keeps the copy inside a short pack: with 6 bytes the first word takes 4 and the second
        // 2, the rest of it staying zero.
        const int32_t take = std::min<int32_t>(4, std::max<int32_t>(0, left));
        std::memcpy(&word, mount->mData + file.mPosition, static_cast<size_t>(take));
        // The words are copied by hand because Read would decode them, so the position must also
        // be moved by hand for the table to follow.
        file.mPosition += take;
    }
    if (header[0] != kPakFormatTag || header[1] != kPakVersion)
        return false;

    // Every field restarts the keystream (the pack's own entry starts at 0); a field cut short
    // by the end of the pack reads as zero where it is missing.
    auto readField = [&](void* field, int width) {
        std::memset(field, 0, static_cast<size_t>(width));
        return Read(field, 1, width, &file);
    };

    struct Record
    {
        std::string name;
        uint32_t size = 0;
        uint64_t fileTime = 0;
    };
    // The records are gathered first because the file data starts where the table ends, which is
    // known only after the last record has been read.
    std::vector<Record> records;
    uint8_t flags = 0;
    // A missing flags byte ends the table just as the end mark does. A record with a 5-letter name
    // takes 1 + 1 + 5 + 4 + 8 = 19 bytes, and each field must be read by one call of its exact
    // width, or the keystream would restart in the wrong place.
    while (readField(&flags, 1) == 1 && (flags & kEndOfTable) == 0) {
        Record record;
        uint8_t length = 0;
        readField(&length, 1);
        record.name.assign(length, '\0');
        if (length > 0)
            readField(record.name.data(), length);
        readField(&record.size, 4);
        readField(&record.fileTime, 8);
        records.push_back(std::move(record));
    }

    // Entries are registered only when they lie wholly inside the pack, so a damaged or
    // crafted table can never make a read leave the pack's bytes.
    const int64_t dataStart = file.mPosition;
    // The sizes are 32-bit values from the pack and their sum may pass 2 GiB, so the offsets are
    // kept in 64 bits.
    int64_t offset = 0;
    size_t dropped = 0;
    std::string firstDropped;
    for (const Record& record : records) {
        const int64_t start = dataStart + offset;
        // File data lies in table order without gaps. With the data starting at 100 and sizes 10
        // and 20, the files start at 100 and 110. A dropped record advances the offset as well, so
        // the place of later records does not depend on whether it was accepted.
        offset += record.size;
        if (record.size > static_cast<uint32_t>(kMaxPackSize) ||
            start + static_cast<int64_t>(record.size) > mount->mSize) {
            if (dropped++ == 0)
                firstDropped = record.name;
            continue;
        }
        PakEntry entry;
        entry.mMount = mount;
        entry.mName = record.name;
        entry.mFileTime = record.fileTime;
        // The check above keeps start and size within mSize, so both casts to int32_t fit.
        entry.mStart = static_cast<int32_t>(start);
        entry.mSize = static_cast<int32_t>(record.size);
        AddEntry(UpperAscii(record.name), entry);
    }
    if (dropped > 0) {
        std::string line =
            "Pack " + name + ": entry \"" + firstDropped + "\" lies outside the pack";
        if (dropped > 1)
            line += Kite::FormatString(" (and %zu more)", dropped - 1);
        Platform::DebugOutput(line + "\n");
        return false;
    }
    return true;
}

// The list comes in key order and includes each pack's own entry, whose start is 0.
std::vector<PakInterface::EntryInfo> PakInterface::ListEntries() const
{
    std::vector<EntryInfo> entries;
    for (const auto& [key, entry] : mEntries)
        entries.push_back({key, entry->mName, entry->mStart, entry->mSize, entry->mFileTime});
    return entries;
}

PakFile* PakInterface::OpenPlaceholder(const char*, const char*)
{
    return nullptr;
}

// For reading, a pack entry wins over a disk file of the same name; a key that is not found goes
// to the disk with the name as the caller wrote it. The handle belongs to the caller, who must
// pass it to Close.
PakFile* PakInterface::Open(const char* name, const char* mode)
{
    if (name == nullptr || *name == '\0' || mode == nullptr)
        return nullptr;
    if (IsReadMode(mode)) {
        const std::string key = NormalizeName(name);
        if (key.size() <= kMaxKeyLength) {
            const auto it = mEntries.find(key);
            if (it != mEntries.end()) {
                PakFile* file = new PakFile;
                file->mEntry = it->second;
                // The fresh seed is the state for position 0, so the two are set together.
                Kite::PakKeystreamSeed(file->mState);
                file->mStatePosition = 0;
                return file;
            }
        }
    }
    FILE* disk = Platform::OpenFile(name, mode);
    if (disk == nullptr)
        return nullptr;
    PakFile* file = new PakFile;
    file->mFile = disk;
    return file;
}

// A handle on a pack entry has no FILE, so just the handle is freed; the entry and its mount stay
// with the interface.
int PakInterface::Close(PakFile* file)
{
    if (file == nullptr)
        return 0;
    if (file->mFile != nullptr)
        std::fclose(file->mFile);
    delete file;
    return 0;
}

// Unlike fseek, a position outside a pack entry is clamped and still reported as success. In an
// entry of 100 bytes, SEEK_END with -10 gives 90 and SEEK_SET with 500 gives 100. An unknown
// origin leaves the position as it is. The keystream is not touched here; SyncState catches up at
// the next read.
int PakInterface::Seek(PakFile* file, long offset, int origin)
{
    if (file == nullptr)
        return -1;
    if (file->mEntry == nullptr)
        return std::fseek(file->mFile, offset, origin);
    const int64_t size = file->mEntry->mSize;
    int64_t position = file->mPosition;
    // Saturating sums: a long offset must not overflow the arithmetic before clamping.
    const int64_t delta = std::clamp<int64_t>(offset, -(int64_t{1} << 40), int64_t{1} << 40);
    switch (origin) {
    case SEEK_SET:
        position = delta;
        break;
    case SEEK_CUR:
        position += delta;
        break;
    case SEEK_END:
        position = size + delta;
        break;
    default:
        break;
    }
    file->mPosition = static_cast<int32_t>(std::clamp<int64_t>(position, 0, size));
    return 0;
}

long PakInterface::Tell(PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->mEntry == nullptr)
        return std::ftell(file->mFile);
    return file->mPosition;
}

// At position n the state must have been stepped n times from the seed, as the following step
// yields the key for byte n. The keystream cannot run backwards: with the state at 50 and the
// position at 48, it is seeded again and stepped 48 times, so going back deep in a large entry is
// costly.
void PakInterface::SyncState(PakFile* file)
{
    // The state catches up with the position: forward from where it is, else from the seed.
    if (file->mStatePosition < 0 || file->mStatePosition > file->mPosition) {
        Kite::PakKeystreamSeed(file->mState);
        file->mStatePosition = 0;
    }
    for (; file->mStatePosition < file->mPosition; ++file->mStatePosition)
        Kite::PakKeystreamStep(file->mState, mIncrementC, mIncrementD);
}

// Returns the number of whole elements, as fread does, but a partial last element is also copied
// and passed over. With 10 bytes left, elementSize 4 and count 3, all 10 bytes are delivered and
// the result is 2.
int PakInterface::Read(void* buffer, int elementSize, int count, PakFile* file)
{
    if (file == nullptr)
        return 0;
    if (file->mEntry == nullptr)
        return static_cast<int>(std::fread(buffer, static_cast<size_t>(std::max(elementSize, 0)),
                                           static_cast<size_t>(std::max(count, 0)), file->mFile));
    if (elementSize <= 0 || count <= 0)
        return 0;
    const PakEntry& entry = *file->mEntry;
    // The product is formed in 64 bits, as two large int values could overflow before being cut to
    // what is left.
    const int64_t wanted = static_cast<int64_t>(elementSize) * count;
    const int32_t bytes =
        static_cast<int32_t>(std::min<int64_t>(wanted, entry.mSize - file->mPosition));
    if (bytes <= 0)
        return 0;
    const unsigned char* source = entry.mMount->mData + entry.mStart + file->mPosition;
    if (entry.mStart == 0) {
        // The pack's own entry: every read restarts the keystream (one table field per read).
        uint32_t state[4];
        Kite::PakKeystreamSeed(state);
        ApplyKeystream(source, static_cast<unsigned char*>(buffer), bytes, state);
        file->mPosition += bytes;
        // The local state was used, so the one in the handle no longer belongs to this position;
        // -1 marks it as such.
        file->mStatePosition = -1;
    } else {
        SyncState(file);
        ApplyKeystream(source, static_cast<unsigned char*>(buffer), bytes, file->mState);
        file->mPosition += bytes;
        file->mStatePosition = file->mPosition;
    }
    return bytes / elementSize;
}

// Decodes one byte, or returns -1 at the end without moving. It steps the state before using its
// low byte, exactly like ApplyKeystream, so Read and the character functions can be mixed on one
// handle.
int PakInterface::NextEntryByte(PakFile* file)
{
    const PakEntry& entry = *file->mEntry;
    if (file->mPosition >= entry.mSize)
        return -1;
    // In the pack's own entry each byte counts as a read of its own and restarts the keystream.
    if (entry.mStart == 0) {
        Kite::PakKeystreamSeed(file->mState);
        file->mStatePosition = file->mPosition;
    } else {
        SyncState(file);
    }
    Kite::PakKeystreamStep(file->mState, mIncrementC, mIncrementD);
    const uint8_t byte = entry.mMount->mData[entry.mStart + file->mPosition] ^
                         static_cast<uint8_t>(file->mState[0] & 0xFF);
    ++file->mPosition;
    file->mStatePosition = entry.mStart == 0 ? -1 : file->mPosition;
    return byte;
}

// Carriage returns in a pack entry are skipped, so "\r\n" arrives as "\n"; Read delivers them
// unchanged. For a disk handle this is left to the C library.
int PakInterface::GetChar(PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->mEntry == nullptr)
        return std::fgetc(file->mFile);
    for (;;) {
        const int byte = NextEntryByte(file);
        if (byte != kCarriageReturn)
            return byte;
    }
}

// For a pack entry the character is not stored: the position moves back by one and the next read
// delivers the pack's own byte again. The state is then one step ahead, so SyncState starts over
// from the seed.
int PakInterface::UngetChar(int character, PakFile* file)
{
    if (file == nullptr)
        return -1;
    if (file->mEntry == nullptr)
        return std::ungetc(character, file->mFile);
    if (file->mPosition > 0)
        --file->mPosition;
    return character;
}

char* PakInterface::GetLinePlaceholder(char* buffer, int, PakFile*)
{
    return buffer;
}

// Follows fgets: the line feed is kept and a null result means that nothing was left. In a pack
// entry carriage returns are dropped and take no room. With size 4, "ab\r\ncd" yields "ab\n" and
// leaves the position at 'c'.
char* PakInterface::GetLine(char* buffer, int size, PakFile* file)
{
    if (file == nullptr || buffer == nullptr || size <= 0)
        return nullptr;
    if (file->mEntry == nullptr)
        return std::fgets(buffer, size, file->mFile);
    if (file->mPosition >= file->mEntry->mSize)
        return nullptr;
    int stored = 0;
    // One place is reserved for the terminating zero.
    while (stored < size - 1) {
        const int byte = NextEntryByte(file);
        if (byte < 0)
            break;
        if (byte == kCarriageReturn)
            continue;
        buffer[stored++] = static_cast<char>(byte);
        if (byte == kLineFeed)
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

// A pack entry is at its end as soon as the last byte has been read, whereas feof turns true only
// after a read has tried to go further.
int PakInterface::AtEnd(PakFile* file)
{
    if (file == nullptr)
        return 1;
    if (file->mEntry == nullptr)
        return std::feof(file->mFile);
    return file->mPosition >= file->mEntry->mSize ? 1 : 0;
}

// Finds the next key that fits the text before and after the first star. A pattern without a star
// matches no pack entry and is left to the disk. The star also spans backslashes: "DATA\*" finds
// "DATA\SUB\A.TXT", reported as "A.TXT".
bool PakInterface::MatchNextEntry(PakSearch* search, PakFindData* findData)
{
    const std::string& pattern = search->mPattern;
    const size_t star = pattern.find('*');
    if (star == std::string::npos || pattern.size() > kMaxKeyLength)
        return false;
    const std::string before = pattern.substr(0, star);
    const std::string after = pattern.substr(star + 1);

    // upper_bound gives the first key after the one returned last, so the search goes on without
    // repeating it.
    auto it = search->mStarted ? mEntries.upper_bound(search->mLastKey) : mEntries.begin();
    for (; it != mEntries.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, before.size(), before) != 0 || key.size() < before.size())
            continue;
        // An ending of ".*" accepts names without a dot too, so "*.*" means everything. The length
        // test keeps the two parts from sharing characters: "AB*B" needs at least 3 of them and
        // does not match "AB".
        if (!after.empty() && after != ".*" &&
            (key.size() < before.size() + after.size() ||
             key.compare(key.size() - after.size(), after.size(), after) != 0))
            continue;

        const PakEntry& entry = *it->second;
        // The ".*" case skips the length test above, so a key of one character can be shorter than
        // the ending; without min the subtraction below would wrap around.
        const size_t tail = std::min(after.size(), key.size());
        findData->mAttributes =
            key.find('\\', key.size() - tail) != std::string::npos ? kPakAttributeFolder : 0;
        findData->mCreationTime = entry.mFileTime;
        findData->mLastAccessTime = entry.mFileTime;
        findData->mLastWriteTime = entry.mFileTime;
        findData->mFileSizeLow = static_cast<uint32_t>(entry.mSize);
        const size_t slash = entry.mName.rfind('\\');
        findData->mFileName =
            slash == std::string::npos ? entry.mName : entry.mName.substr(slash + 1);
        search->mStarted = true;
        search->mLastKey = key;
        return true;
    }
    return false;
}

// Hands out the stored listing one item per call. The creation time repeats the modification time,
// and the size keeps its low 32 bits.
bool PakInterface::NextDiskResult(PakSearch* search, PakFindData* findData)
{
    if (search->mNextDiskResult >= search->mDiskResults.size())
        return false;
    const Platform::FolderEntry& found = search->mDiskResults[search->mNextDiskResult++];
    findData->mAttributes = found.isFolder ? kPakAttributeFolder : kPakAttributeNormal;
    findData->mLastWriteTime = ToFileTime(found.modifiedSeconds, found.modifiedNanoseconds);
    findData->mCreationTime = findData->mLastWriteTime;
    findData->mLastAccessTime = ToFileTime(found.accessedSeconds, found.accessedNanoseconds);
    findData->mFileSizeLow = static_cast<uint32_t>(found.size & 0xFFFFFFFFu);
    findData->mFileName = found.name;
    return true;
}

bool PakInterface::StartDiskSearch(PakSearch* search, PakFindData* findData)
{
    // The folder part is matched through the path helper, the last part as a wildcard.
    const size_t slash = search->mPattern.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? std::string() : search->mPattern.substr(0, slash + 1);
    const std::string pattern =
        slash == std::string::npos ? search->mPattern : search->mPattern.substr(slash + 1);
    // Set even when the listing turns out empty, so a further FindNext does not list the folder
    // again.
    search->mOnDisk = true;
    search->mDiskResults = Platform::ListFolder(folder, pattern);
    search->mNextDiskResult = 0;
    return NextDiskResult(search, findData);
}

// The disk is listed only if no pack entry matches. The caller owns the returned search and must
// end it with FindEnd; when nothing is found it is freed here and null is returned.
PakSearch* PakInterface::FindFirst(const char* pattern, PakFindData* findData)
{
    if (pattern == nullptr || findData == nullptr)
        return nullptr;
    auto search = std::make_unique<PakSearch>();
    search->mPattern = NormalizeName(pattern);
    if (MatchNextEntry(search.get(), findData) || StartDiskSearch(search.get(), findData))
        return search.release();
    return nullptr;
}

bool PakInterface::FindNext(PakSearch* search, PakFindData* findData)
{
    if (search == nullptr || findData == nullptr)
        return false;
    // When the pack entries run out, the same call moves on to the disk, so false means that both
    // are exhausted. A name present in both places is reported twice.
    if (!search->mOnDisk)
        return MatchNextEntry(search, findData) || StartDiskSearch(search, findData);
    return NextDiskResult(search, findData);
}

bool PakInterface::FindEnd(PakSearch* search)
{
    delete search;
    return true;
}

// Steps the state once before each byte and leaves it count steps further on, which is what lets
// Read set mStatePosition to the new position. XOR works byte by byte, so source and destination
// may be the same buffer.
void PakInterface::ApplyKeystream(const unsigned char* source, unsigned char* destination,
                                  int count, uint32_t* state)
{
    if (count <= 0)
        return;
    uint32_t local[4] = {state[0], state[1], state[2], state[3]};
    for (int i = 0; i < count; ++i) {
        Kite::PakKeystreamStep(local, mIncrementC, mIncrementD);
        destination[i] = source[i] ^ static_cast<unsigned char>(local[0] & 0xFF);
    }
    std::memcpy(state, local, sizeof(local));
}

namespace Kite {

// This initialiser makes sure that the interface exists before main starts.
PakInterface* gPakInterface = StartupInterface();

PakInterface* GetPakInterface()
{
    // Called for its effect: another static initialiser may get here before gPakInterface is set.
    // The result comes from gPublished, which is null once the published interface has been
    // destroyed.
    StartupInterface();
    return gPublished.load();
}

// Without a published interface the wrappers go straight to the disk.
PakFile* PakOpen(const char* name, const char* mode)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->Open(name, mode);
    if (name == nullptr || mode == nullptr)
        return nullptr;
    FILE* disk = Platform::OpenFile(name, mode);
    if (disk == nullptr)
        return nullptr;
    PakFile* file = new PakFile;
    file->mFile = disk;
    return file;
}

int PakClose(PakFile* file)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->Close(file);
    if (file == nullptr)
        return EOF;
    // On this path the result of fclose reaches the caller, while PakInterface::Close returns 0 in
    // each case.
    const int result = file->mFile ? std::fclose(file->mFile) : EOF;
    delete file;
    return result;
}

int PakSeek(PakFile* file, long offset, int origin)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->Seek(file, offset, origin);
    // Without an interface a handle on a pack entry cannot be served: it has no FILE, so this
    // fails, and the functions below treat it the same way.
    return file && file->mFile ? std::fseek(file->mFile, offset, origin) : -1;
}

long PakTell(PakFile* file)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->Tell(file);
    return file && file->mFile ? std::ftell(file->mFile) : -1;
}

int PakRead(void* buffer, int elementSize, int count, PakFile* file)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->Read(buffer, elementSize, count, file);
    // Sizes of zero or less are refused here because the casts to size_t would turn negative ones
    // into huge counts.
    if (file == nullptr || file->mFile == nullptr || elementSize <= 0 || count <= 0)
        return 0;
    return static_cast<int>(std::fread(buffer, static_cast<size_t>(elementSize),
                                       static_cast<size_t>(count), file->mFile));
}

int PakGetChar(PakFile* file)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->GetChar(file);
    return file && file->mFile ? std::fgetc(file->mFile) : EOF;
}

int PakUngetChar(int character, PakFile* file)
{
    if (PakInterface* pak = GetPakInterface())
        return pak->UngetChar(character, file);
    return file && file->mFile ? std::ungetc(character, file->mFile) : EOF;
}

} // namespace Kite
