// pakbuild DIR OUT [--exclude PATTERN]...
//
// Packs every regular file under DIR into the pack file OUT. Names are relative to DIR, with
// '\' separators and their case kept; entries are written in byte order of their names so the
// same folder always gives the same pack. PATTERN ('*' and '?', letters without regard to
// case) is matched against the relative name written with '/'; matching files stay out.

#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns a folder into one pack held in memory and writes it out in a single step. CollectFiles
// walks the folder and returns sorted records; BuildPack lays out a plain eight-byte header, a
// scrambled table and then the scrambled file data in table order. Sizes are taken during the walk
// but contents are read later, so ReadFile checks that both still agree. Failures travel as
// exceptions to the main function, which prints them and returns 1.
constexpr uint32_t kFormatTag = 0x23437537u;
constexpr uint32_t kVersion = 1;
// Stands where the next entry's flags byte would be; entries are written with flags 0, so the two
// differ.
constexpr uint8_t kEndOfTable = 0x80;
// The table stores a name's length in a single byte.
constexpr size_t kMaxNameLength = 255;
// The largest signed 32-bit value. Keeping the whole pack within it also keeps each count that
// AppendScrambled casts to int in range.
constexpr uint64_t kMaxSize = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

struct SourceFile
{
    std::string name; // relative, '\' separators
    fs::path path;
    uint64_t size = 0;
    uint64_t fileTime = 0;
};

struct Options
{
    fs::path folder;
    fs::path output;
    std::vector<std::string> excludes;
};

// Not derived from std::exception, so it needs its own catch clause in the main function.
class BuildError
{
public:
    explicit BuildError(std::string text) : mText(std::move(text)) {}
    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

uint64_t ToFileTime(const fs::file_time_type& time)
{
    // FILETIME counts 100-ns intervals from 1601-01-01 UTC.
    const auto system = fs::file_time_type::clock::to_sys(time);
    const int64_t since1970 =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            system.time_since_epoch())
            .count();
    constexpr int64_t k1601To1970 = 116444736000000000LL;
    // Times before 1601 become 0 instead of wrapping to huge values. One second after the start of
    // 1970 gives 10000000 + 116444736000000000 = 116444736010000000.
    return since1970 + k1601To1970 < 0 ? 0 : static_cast<uint64_t>(since1970 + k1601To1970);
}

bool IsExcluded(const std::string& slashName, const Options& options)
{
    for (const std::string& pattern : options.excludes)
        if (Platform::MatchesWildcard(slashName, pattern))
            return true;
    return false;
}

std::vector<SourceFile> CollectFiles(const Options& options)
{
    std::error_code error;
    // Looks at the path itself without following it, so a link to a folder is refused as DIR.
    const fs::file_status rootStatus = fs::symlink_status(options.folder, error);
    if (error || !fs::is_directory(rootStatus))
        throw BuildError(options.folder.string() + " is not a folder");

    // OUT may lie inside DIR. Comparing absolute, normalized paths lets the walk leave out a pack
    // from an earlier run.
    const fs::path outputAbsolute = fs::absolute(options.output).lexically_normal();
    std::vector<SourceFile> files;
    fs::recursive_directory_iterator it(options.folder, fs::directory_options::none, error);
    if (error)
        throw BuildError("cannot read " + options.folder.string() + ": " + error.message());
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw BuildError("cannot read " + options.folder.string() + ": " + error.message());
        const fs::path& path = it->path();
        const std::string slashName = path.lexically_relative(options.folder).generic_string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_directory(status))
            continue; // entered by the iterator; links to folders are not followed
        // Exclusion comes before the check for regular files, so an excluded link does not stop
        // the build. Folders never get this far: a pattern that matches only a folder's name does
        // not keep out the files in it.
        if (fs::absolute(path).lexically_normal() == outputAbsolute ||
            IsExcluded(slashName, options))
            continue;
        if (!fs::is_regular_file(status))
            throw BuildError(slashName + " is not a regular file (links are not followed)");

        SourceFile file;
        file.name = slashName;
        std::replace(file.name.begin(), file.name.end(), '/', '\\');
        if (file.name.size() > kMaxNameLength)
            throw BuildError(slashName + ": the name is longer than 255 bytes");
        file.path = path;
        file.size = fs::file_size(path, error);
        if (error)
            throw BuildError("cannot measure " + slashName + ": " + error.message());
        if (file.size > kMaxSize)
            throw BuildError(slashName + " is larger than 2147483647 bytes");
        const fs::file_time_type modified = fs::last_write_time(path, error);
        if (error)
            throw BuildError("cannot read the time of " + slashName + ": " + error.message());
        file.fileTime = ToFileTime(modified);
        files.push_back(std::move(file));
    }
    // Sorts after the separators were replaced, so '\' counts with its own byte value: "a.txt"
    // comes before "a\b" because '.' is the smaller byte.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    return files;
}

// Appends `bytes` XORed with the keystream from its start, as every table field and every
// entry's data is stored.
void AppendScrambled(std::string& pack, const void* bytes, size_t count)
{
    // The state is fresh on each call, so the division into calls is part of the format: joining
    // two fields in one call would change the stored bytes.
    uint32_t state[4];
    Kite::PakKeystreamSeed(state);
    const size_t at = pack.size();
    pack.resize(at + count);
    // Taken only after the resize, which may move the string's storage.
    auto* destination = reinterpret_cast<unsigned char*>(pack.data() + at);
    Kite::GetPakInterface()->ApplyKeystream(static_cast<const unsigned char*>(bytes), destination,
                                            static_cast<int>(count), state);
}

// Shifts put the low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02
// 01. A scrambled word goes through the keystream as one field.
template <typename Word> void AppendLittleEndian(std::string& pack, Word value, bool scrambled)
{
    unsigned char bytes[sizeof(Word)];
    for (size_t i = 0; i < sizeof(Word); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    if (scrambled)
        AppendScrambled(pack, bytes, sizeof(bytes));
    else
        pack.append(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// Expects exactly the size recorded by the walk. A shorter file fails the read and a longer one
// fails the peek for the end; an empty file passes with an empty result.
std::string ReadFile(const SourceFile& file)
{
    std::ifstream in(file.path, std::ios::binary);
    std::string bytes(file.size, '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof())
        throw BuildError("cannot read " + file.path.string() + " (changed while packing?)");
    return bytes;
}

std::string BuildPack(const std::vector<SourceFile>& files)
{
    // Eight header bytes and the end mark, then per file the flags, name length, name, size, time
    // and data. One file "a.txt" of 10 bytes gives 9 + 1 + 1 + 5 + 4 + 8 + 10 = 38.
    uint64_t total = 8 + 1;
    for (const SourceFile& file : files)
        total += 1 + 1 + file.name.size() + 4 + 8 + file.size;
    if (total > kMaxSize)
        throw BuildError("the pack would be larger than 2147483647 bytes");

    std::string pack;
    pack.reserve(static_cast<size_t>(total));
    AppendLittleEndian<uint32_t>(pack, kFormatTag, false);
    AppendLittleEndian<uint32_t>(pack, kVersion, false);
    for (const SourceFile& file : files) {
        const uint8_t flags = 0;
        // The cast loses nothing because CollectFiles rejects names over 255 bytes.
        const uint8_t length = static_cast<uint8_t>(file.name.size());
        AppendScrambled(pack, &flags, 1);
        AppendScrambled(pack, &length, 1);
        AppendScrambled(pack, file.name.data(), file.name.size());
        AppendLittleEndian<uint32_t>(pack, static_cast<uint32_t>(file.size), true);
        AppendLittleEndian<uint64_t>(pack, file.fileTime, true);
    }
    AppendScrambled(pack, &kEndOfTable, 1);
    // The table holds no offsets, so the data must follow in exactly the order of the entries, and
    // a reader finds each file by adding up the sizes before it.
    for (const SourceFile& file : files) {
        const std::string bytes = ReadFile(file);
        AppendScrambled(pack, bytes.data(), bytes.size());
    }
    return pack;
}

// Accepts --exclude anywhere among the arguments. It fails when the option lacks its pattern or
// when there are not exactly two other arguments; an unknown option counts as one of those.
bool ParseOptions(int argc, char** argv, Options* options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--exclude") {
            if (i + 1 >= argc)
                return false;
            options->excludes.push_back(argv[++i]);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return false;
    options->folder = positional[0];
    options->output = positional[1];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: pakbuild DIR OUT [--exclude PATTERN]...\n");
        return 2;
    }
    try {
        const std::vector<SourceFile> files = CollectFiles(options);
        const std::string pack = BuildPack(files);
        // A pack is for every reader.
        if (!Platform::WriteFileAtomically(options.output.string(), pack,
                                           Platform::FileAccess::Shared))
            throw BuildError("cannot write " + options.output.string());
        std::printf("pakbuild: %zu files, %zu bytes -> %s\n", files.size(), pack.size(),
                    options.output.string().c_str());
    } catch (const BuildError& error) {
        std::fprintf(stderr, "pakbuild: %s\n", error.Text().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pakbuild: %s\n", error.what());
        return 1;
    }
    return 0;
}
