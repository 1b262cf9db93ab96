/*
 * Runs the pack builder as a separate program and checks its packs through PakInterface. The
 * PakBuilder fixture fills a source folder, Build packs it, and the tests compare the entries with
 * the bytes written or check that a refused build leaves the old pack alone. PakEquivalence
 * condenses what the file and XML layers return into one string, for loose files and for the same
 * files in a pack, and requires equal strings. The last test, built only when a main pack is
 * configured, compares that pack with its data folder.
 */
#include "framework/formats/PakInterface.h"
#include "framework/formats/XMLParser.h"
#include "platform/files/PathResolver.h"
#include "tests/framework/formats/pak/PakTestWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, as the stream would not. The temporary stream is closed at the
// end of its statement, so the file is complete when this returns.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the pack builder; its exit code (or -1).
int RunBuilder(const std::string& arguments, std::string* output = nullptr)
{
    // The log gets a folder of its own, so it never becomes part of a folder being packed or an
    // entry beside the pack.
    TestSupport::TempFolder logFolder;
    const std::string log = logFolder.File("out.txt");
    // Only the builder's path and the log are quoted here; callers quote their own arguments.
    // Error output joins the log because it is redirected after standard output.
    const std::string command =
        std::string("'") + DULCETTA3_PAKBUILD + "' " + arguments + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output)
        *output = ReadBytes(log);
    // std::system returns a wait status, not an exit code, so the code has to be taken out of it.
    // An exit code of 1 would otherwise show up as 256 on Linux.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps the shell from splitting a path at spaces or expanding wildcards. The path itself must not
// contain a single quote.
std::string Quote(const std::string& path)
{
    return "'" + path + "'";
}

// The tests below rely on the text "<not in the pack>" coming back for a name the pack lacks,
// which keeps a missing entry apart from an empty one.
std::string ReadEntry(PakInterface& pak, const std::string& name)
{
    return PakTest::ReadWhole(pak, name, "rb", true);
}

class PakBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed seed gives the same 100000 bytes in each run. They take all byte values, so a
        // text conversion anywhere on the way would change them.
        std::mt19937 random(7);
        std::string binary(100000, '\0');
        for (char& c : binary)
            c = static_cast<char>(random());
        // These files must end up in the pack: nested, empty, binary, in mixed case and with a
        // space in the name. The two music files below are left out of mFiles because Build
        // excludes them.
        mFiles = {
            {"Nested/Deeper/File.TXT", "nested text\r\n"},
            {"Nested/a.bin", binary},
            {"empty.dat", ""},
            {"MixedCase.Xml", "<ResourceManifest/>"},
            {"UPPER/lower/MiXeD name.txt", "spaces"},
        };
        for (const auto& [name, bytes] : mFiles)
            WriteBytes(mSource.File(name), bytes);
        WriteBytes(mSource.File("music/Song.OGG"), "song");
        WriteBytes(mSource.File("music/Other.wav"), "wave");
    }

    std::string Build(const std::string& name = "out.pak")
    {
        const std::string pack = mOutput.File(name);
        std::string log;
        EXPECT_EQ(RunBuilder(Quote(mSource.Path()) + " " + Quote(pack) +
                                 " --exclude '*.ogg' --exclude 'music/*.WAV'",
                             &log),
                  0)
            << log;
        return pack;
    }

    std::vector<std::pair<std::string, std::string>> mFiles;
    TestSupport::TempFolder mSource;
    TestSupport::TempFolder mOutput;
};

TEST_F(PakBuilder, PackOfAFolderReadsBackEveryFile)
{
    // 50 hours back is far enough from now that a pack storing its build time would fail the check
    // below. The time must be set before Build reads the folder.
    const fs::file_time_type when = fs::file_time_type::clock::now() - std::chrono::hours(50);
    fs::last_write_time(mSource.File("MixedCase.Xml"), when);
    PakInterface pak;
    const std::string pack = Build();
    ASSERT_TRUE(pak.AddPakFile(pack));
    // The same folder always gives the same bytes.
    EXPECT_EQ(ReadBytes(Build("again.pak")), ReadBytes(pack));
    for (const auto& [name, bytes] : mFiles)
        EXPECT_EQ(ReadEntry(pak, name), bytes) << name;
    EXPECT_EQ(ReadEntry(pak, "music/Song.OGG"), "<not in the pack>");
    EXPECT_EQ(ReadEntry(pak, "music/Other.wav"), "<not in the pack>");

    // Names relative to the folder, '\' separators, case kept; data in byte order of names.
    std::vector<PakInterface::EntryInfo> entries = pak.ListEntries();
    // Sorting by offset makes the list show how the data is laid out, whatever order ListEntries
    // returns.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.mStart < b.mStart; });
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        // An entry at offset 0 is not one of the folder's files. PakMainPak below allows for one
        // such extra entry in its count.
        if (entry.mStart == 0)
            continue;
        names.push_back(entry.mName);
        if (entry.mName == "MixedCase.Xml") {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     fs::file_time_type::clock::to_sys(when).time_since_epoch())
                                     .count();
            // mFileTime counts steps of 100 ns since 1601, so dividing by 10000000 gives seconds,
            // and 11644473600 is the number of seconds from 1601 to 1970. Comparing whole seconds
            // ignores the finer part.
            EXPECT_EQ(entry.mFileTime / 10000000ULL,
                      static_cast<uint64_t>(seconds) + 11644473600ULL);
        }
    }
    // Capitals sort before small letters in byte order, so "Deeper" comes before "a.bin" and
    // "empty.dat" comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"MixedCase.Xml", "Nested\\Deeper\\File.TXT",
                                               "Nested\\a.bin", "UPPER\\lower\\MiXeD name.txt",
                                               "empty.dat"}));
}

TEST_F(PakBuilder, RefusesWhatAPackCannotHold)
{
    const std::string pack = mOutput.File("kept.pak");
    // Not a valid pack, just bytes to recognise: if they are still there after a refused build,
    // the builder did not touch its target.
    WriteBytes(pack, "previous");
    struct Case
    {
        std::string what;
        // Gets the folder path and appends names to it directly, so the path has to end in a
        // separator.
        std::function<void(const std::string& folder)> make;
        std::string message;
    };
    const Case cases[] = {
        {"a symbolic link",
         [](const std::string& folder) {
             // The link is what must be refused; whether its target exists does not matter, since
             // creating a link does not check it.
             fs::create_symlink("/etc/hostname", folder + "link.txt");
         },
         "not a regular file"},
        {"a name longer than 255 bytes",
         [](const std::string& folder) {
             // 200 + 1 + 60 is 261 characters, over the limit as a whole, while each part stays
             // below the 255 bytes that common file systems allow for one name.
             WriteBytes(folder + std::string(200, 'd') + "/" + std::string(60, 'f'), "x");
         },
         "longer than 255"},
        {"a file larger than 2^31 - 1 bytes",
         [](const std::string& folder) {
             WriteBytes(folder + "big.bin", "");
             // 2^31 is one byte over the limit. Resizing sets the length without writing 2 GB of
             // data.
             fs::resize_file(folder + "big.bin", 1ull << 31);
         },
         "larger than 2147483647"},
    };
    for (const Case& c : cases) {
        TestSupport::TempFolder folder;
        // A good file beside the bad one: the whole build has to fail, not just leave out what it
        // cannot store.
        WriteBytes(folder.File("fine.txt"), "fine");
        c.make(folder.Path());
        std::string log;
        EXPECT_NE(RunBuilder(Quote(folder.Path()) + " " + Quote(pack), &log), 0) << c.what;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(ReadBytes(pack), "previous") << c.what;
    }
    std::string log;
    // First a source folder that does not exist, then a call without the pack argument, which must
    // print the usage text.
    EXPECT_NE(RunBuilder(Quote(mSource.File("nowhere")) + " " + Quote(pack), &log), 0);
    EXPECT_NE(RunBuilder(Quote(mSource.Path()), &log), 0);
    EXPECT_NE(log.find("usage"), std::string::npos);
    EXPECT_EQ(ReadBytes(pack), "previous");
}

// Bytes through Read, lines through GetLine and the XML items, through the published layer.
std::string Signature(const std::string& name, bool withLines)
{
    // Failures go into the returned string instead of an ASSERT, so the function also works in the
    // child process below and both sides must fail alike to be equal.
    PakInterface* pak = Kite::GetPakInterface();
    std::string signature = "bytes:";
    PakFile* file = Kite::PakOpen(name.c_str(), "rb");
    if (file == nullptr)
        return "<cannot open " + name + ">";
    // Five bytes force many short reads, so the position has to carry over correctly from one call
    // to the next.
    char chunk[5];
    int got = 0;
    while ((got = Kite::PakRead(chunk, 1, sizeof(chunk), file)) > 0)
        signature.append(chunk, static_cast<size_t>(got));
    if (withLines) {
        // The loop above ran to the end of the file, so GetLine needs it rewound.
        Kite::PakSeek(file, 0, SEEK_SET);
        // Longer lines cannot fit into 8 bytes and come back in pieces, and the pieces must be the
        // same from disk and pack.
        char line[8];
        while (pak->GetLine(line, sizeof(line), file) != nullptr)
            signature += std::string("|line:") + line;
    }
    Kite::PakClose(file);

    Kite::XMLParser parser;
    if (!parser.OpenFile(name))
        return signature + "<xml open failed>";
    Kite::XMLNode node;
    while (parser.NextElement(&node)) {
        // An item is type, section, "/" and value, then the attributes. The fixture's <Resources
        // id="Init"> becomes "|item:1ResourceManifest/Resources id=Init".
        signature +=
            "|item:" + std::to_string(node.mType) + std::string(node.mSection) + "/" + node.mValue;
        for (const auto& [key, value] : node.mAttributes)
            signature += " " + key + "=" + value;
    }
    signature += parser.HasFailed() ? "|failed:" + parser.GetErrorText() : "|end";
    return signature;
}

TEST(PakEquivalence, PackAndLooseDifferentlyCasedFileReadAlike)
{
    const std::string lf =
        "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"Init\">\n"
        "    <Image id=\"IMAGE_A\" path=\"images/a\"/>\n  </Resources>\n"
        "</ResourceManifest>\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    // Only loose files, with other cases than the names ask for.
    TestSupport::TempFolder loose;
    // The names are asked for in small letters with '\' below, so loose files are found only if
    // case and separator are ignored.
    WriteBytes(loose.File("Properties/Resources.XML"), lf);
    WriteBytes(loose.File("Properties/CrLf.Xml"), crlf);
    // A first line of one character: the byte-order peek must not lose it.
    const std::string shortLine = "<\r\nResources/>\r\n";
    WriteBytes(loose.File("Properties/Short.XML"), shortLine);
    // Loose files are looked up from the current folder, which belongs to the whole process. It is
    // restored before the ASSERTs, since a failing one would skip the restore.
    const fs::path old = fs::current_path();
    fs::current_path(loose.Path());
    const std::string diskLf = Signature("properties\\resources.xml", true);
    // Only the first file also goes through GetLine; the other two are compared by bytes and XML
    // items.
    const std::string diskCrLf = Signature("properties\\crlf.xml", false);
    const std::string diskShort = Signature("properties\\short.xml", false);
    fs::current_path(old);
    // These checks keep the comparison meaningful, since two equal failures would also match. The
    // short file's element closes itself, so it gives a start item of type 1 with an empty section
    // and an end item of type 2 inside "Resources".
    ASSERT_NE(diskShort.find("|item:1/Resources|item:2Resources/Resources|end"), std::string::npos)
        << diskShort;
    ASSERT_NE(diskLf.find("|item:1ResourceManifest/Resources id=Init"), std::string::npos)
        << diskLf;
    ASSERT_NE(diskLf.find("|end"), std::string::npos) << diskLf;

    // The same files only in a pack. Mounting on the published interface cannot be undone, so
    // that half runs in a child process.
    TestSupport::TempFolder packed;
    WriteBytes(packed.File("src/properties/resources.xml"), lf);
    WriteBytes(packed.File("src/properties/crlf.xml"), crlf);
    WriteBytes(packed.File("src/properties/short.xml"), shortLine);
    // The pack is written beside src, not into it, and src is then removed so that the files can
    // only come from the pack.
    ASSERT_EQ(RunBuilder(Quote(packed.File("src")) + " " + Quote(packed.File("main.pak"))), 0);
    fs::remove_all(packed.File("src"));

    // The folder change and the mount end with the child. A non-null mEntry on the probe shows
    // that the file came from the pack and not from disk. _Exit runs no destructors, so the child
    // does not clean up objects that the parent still uses.
    EXPECT_EXIT(
        {
            fs::current_path(packed.Path());
            bool same = Kite::GetPakInterface()->AddPakFile("main.pak");
            PakFile* probe = Kite::PakOpen("properties\\resources.xml", "rb");
            same = same && probe != nullptr && probe->mEntry != nullptr;
            Kite::PakClose(probe);
            const std::string packLf = Signature("properties\\resources.xml", true);
            const std::string packCrLf = Signature("properties\\crlf.xml", false);
            const std::string packShort = Signature("properties\\short.xml", false);
            if (packLf != diskLf || packCrLf != diskCrLf || packShort != diskShort) {
                // Prints both sets, because the parent sees only an exit code, and that alone
                // would not tell which file differs.
                std::fprintf(stderr, "pack:\n%s\n%s\n%s\ndisk:\n%s\n%s\n%s\n", packLf.c_str(),
                             packCrLf.c_str(), packShort.c_str(), diskLf.c_str(), diskCrLf.c_str(),
                             diskShort.c_str());
                same = false;
            }
            std::fflush(stderr);
            std::_Exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

#ifdef DULCETTA3_MAIN_PAK
// Walks the data folder and expects each regular file either in the pack with the same bytes or,
// if it matches a loose pattern, not in the pack at all.
TEST(PakMainPak, LaidOutPackHoldsTheDataRoot)
{
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(DULCETTA3_MAIN_PAK));
    std::vector<std::string> loosePatterns;
    std::string patterns = DULCETTA3_LOOSE_DATA_PATTERNS;
    // Splits at commas. For "a,b" the first end is 1 and start becomes 2; then no comma is found,
    // min turns npos into the length 3, "b" is taken, and start 4 ends the loop.
    for (size_t start = 0; start <= patterns.size();) {
        const size_t end = std::min(patterns.find(',', start), patterns.size());
        loosePatterns.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    const fs::path root = DULCETTA3_DATA_SOURCE;
    size_t packed = 0;
    if (fs::is_directory(root)) {
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (!item.is_regular_file())
                continue;
            // Patterns and lookups use the path below the root with '/', though the pack lists its
            // names with '\'.
            const std::string name = item.path().lexically_relative(root).generic_string();
            bool loose = false;
            for (const std::string& p : loosePatterns)
                loose = loose || Platform::MatchesWildcard(name, p);
            EXPECT_EQ(ReadEntry(pak, name), loose ? "<not in the pack>" : ReadBytes(item.path()))
                << name;
            packed += loose ? 0 : 1;
        }
    }
    // The loop finds files missing from the pack, and the count finds surplus ones. The 1 is the
    // entry that stands for no packed file.
    EXPECT_EQ(pak.ListEntries().size(), packed + 1);
}
#endif

} // namespace
