/*
 * Tests pack mounting, name lookup, reading, searching and the keystream against packs that
 * PakTest::Pack builds in memory. PakFixture copies those bytes, mounts them into an interface of
 * its own and reads entries back through handles, so the mounts of one test cannot reach another.
 * The two keystream tests and the last test use the interface published by Kite::GetPakInterface
 * instead. Tests that need relative disk names create a temporary folder first and enter it
 * second, so the working directory is restored before the folder object goes.
 */
#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"
#include "platform/log/Log.h"
#include "tests/framework/formats/pak/PakTestWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>

namespace {

using PakTest::Record;

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps \r\n as written, and the temporary stream closes at the end of the
    // statement, so the file is complete before a caller opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Changes the working directory for a scope.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& folder)
        : mOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests still start from the
    // old directory.
    ~ScopedWorkingDirectory() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};

// Captures the debug output for a scope.
class ScopedLog
{
public:
    ScopedLog()
    {
        // The sink holds this object's address, so it must be removed before mLines goes. The
        // destructor clears it without bringing back an earlier sink, so these scopes cannot be
        // nested.
        Platform::SetLogSink([this](const std::string& text) { mLines.push_back(text); });
    }
    ~ScopedLog() { Platform::SetLogSink(nullptr); }
    std::vector<std::string> mLines;
};

// A private interface with packs mounted from memory it keeps alive.
class PakFixture : public ::testing::Test
{
protected:
    bool Mount(const std::string& bytes, const std::string& name = "test.pak")
    {
        // An exact-size heap copy, so that any read past the pack's end trips the sanitizer.
        mPacks.emplace_back(bytes.begin(), bytes.end());
        // A list does not move its elements when it grows, so entries of earlier packs stay
        // readable after later mounts.
        const std::vector<unsigned char>& kept = mPacks.back();
        return mPak.AddPakFromMemory(kept.data(), static_cast<int>(kept.size()), name);
    }

    std::string ReadAll(const std::string& name, const char* mode = "rb")
    {
        return PakTest::ReadWhole(mPak, name, mode);
    }

    std::string Keys()
    {
        std::string keys;
        for (const auto& entry : mPak.ListEntries())
            keys += entry.mKey + "|";
        return keys;
    }

    // Declared before mPak and therefore destroyed after it, so the interface does not outlive the
    // bytes it was pointed at.
    std::list<std::vector<unsigned char>> mPacks;
    PakInterface mPak;
};

TEST(PakKeystream, FirstBytesMatchTheGoldenVectorOfTheStepRule)
{
    // Written down once from the step rule with the chosen constants: a pack or a save made
    // today must read the same forever.
    const std::vector<uint8_t> golden = {0x9C, 0x4C, 0x2E, 0x63, 0x0A, 0xDC, 0xE7, 0x7C};
    EXPECT_EQ(PakTest::Keystream(golden.size()), golden);

    // Zero XOR a keystream byte is that byte, so scrambling zeros exposes the layer's raw stream.
    unsigned char zeros[8] = {};
    unsigned char out[8];
    uint32_t state[4];
    Kite::PakKeystreamSeed(state);
    Kite::GetPakInterface()->ApplyKeystream(zeros, out, 8, state);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), golden);
}

TEST(PakKeystream, AppliedTwiceFromTheSameBlockRestoresTheBuffer)
{
    const uint32_t key[4] = {0x01234567u, 0x89ABCDEFu, 0xDEADBEEFu, 0x0BADF00Du};
    std::string buffer = "The quick brown fox jumps over the lazy dog";
    const std::string original = buffer;
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    const int count = static_cast<int>(buffer.size());

    uint32_t state[4] = {key[0], key[1], key[2], key[3]};
    Kite::GetPakInterface()->ApplyKeystream(bytes, bytes, count, state);
    EXPECT_NE(buffer, original);
    // The keyed form follows the same step rule from the caller's block.
    const std::vector<uint8_t> expected = PakTest::Keystream(buffer.size(), key);
    // Two passes would cancel out with a wrong stream as well, so one byte is also compared with
    // the tests' own generator.
    EXPECT_EQ(static_cast<uint8_t>(buffer[5]), static_cast<uint8_t>(original[5]) ^ expected[5]);
    EXPECT_NE(std::memcmp(state, key, sizeof(key)), 0); // advanced in place

    uint32_t fresh[4] = {key[0], key[1], key[2], key[3]};
    Kite::GetPakInterface()->ApplyKeystream(bytes, bytes, count, fresh);
    EXPECT_EQ(buffer, original);
    // Equal counts advance both blocks by the same number of steps, so they end alike.
    EXPECT_EQ(std::memcmp(state, fresh, sizeof(state)), 0);

    uint32_t untouched[4] = {key[0], key[1], key[2], key[3]};
    Kite::GetPakInterface()->ApplyKeystream(bytes, bytes, 0, untouched);
    Kite::GetPakInterface()->ApplyKeystream(bytes, bytes, -3, untouched);
    EXPECT_EQ(buffer, original);
    EXPECT_EQ(std::memcmp(untouched, key, sizeof(key)), 0);
}

TEST_F(PakFixture, TinyPackWrittenFromTheFormatReadsBack)
{
    // The explicit length 5 keeps the leading zero byte, at which a plain literal would end.
    const std::string binary = std::string("\x00\xFF\x80\x0D\x0A", 5) + "tail";
    ASSERT_TRUE(Mount(PakTest::Pack({{"Images\\Foo.png", "png-bytes", 0x01D0000000000001ull},
                                     {"data\\x.xml", "<x/>"},
                                     {"empty.txt", ""},
                                     {"bin", binary}})));
    EXPECT_EQ(ReadAll("images\\foo.png"), "png-bytes");
    EXPECT_EQ(ReadAll("DATA/X.XML"), "<x/>");
    EXPECT_EQ(ReadAll("empty.txt"), "");
    EXPECT_EQ(ReadAll("bin"), binary);

    const auto entries = mPak.ListEntries();
    // Four records and the pack itself. Entries are listed in key order, not record order, so the
    // first record, Images\Foo.png, is entries[3] below.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(Keys(), "BIN|DATA\\X.XML|EMPTY.TXT|IMAGES\\FOO.PNG|TEST.PAK|");
    // Eight header bytes, then for each record a flag byte, a length byte, the name, 4 size bytes
    // and 8 time bytes, then the end flag: 8 + 28 + 24 + 23 + 17 + 1 = 101. The data follows in
    // record order without gaps, so data\x.xml starts at 110 and bin at 114, the empty entry
    // taking no room.
    const int32_t dataStart = 8 + (2 + 14 + 12) + (2 + 10 + 12) + (2 + 9 + 12) + (2 + 3 + 12) + 1;
    EXPECT_EQ(entries[3].mName, "Images\\Foo.png");
    EXPECT_EQ(entries[3].mStart, dataStart);
    EXPECT_EQ(entries[3].mSize, 9);
    EXPECT_EQ(entries[3].mFileTime, 0x01D0000000000001ull);
    EXPECT_EQ(entries[1].mStart, dataStart + 9);
    EXPECT_EQ(entries[0].mStart, dataStart + 9 + 4);
    EXPECT_EQ(entries[4].mStart, 0);
    EXPECT_EQ(entries[4].mName, "test.pak");
}

TEST_F(PakFixture, HeaderAndTableProblems)
{
    ScopedLog log;
    const std::string good = PakTest::Pack({{"a.txt", "hello"}});

    // A wrong tag or version registers only the pack's own entry.
    EXPECT_FALSE(Mount(PakTest::Pack({{"a.txt", "x"}}, 0x12345678u), "tag.pak"));
    EXPECT_FALSE(Mount(PakTest::Pack({{"a.txt", "x"}}, 0x23437537u, 2), "version.pak"));
    EXPECT_EQ(Keys(), "TAG.PAK|VERSION.PAK|");
    EXPECT_FALSE(Mount(good.substr(0, 3), "short.pak"));

    // A first flags byte with bit 7 set: no entries; any other bits are ignored.
    PakInterface fresh;
    // 0xFF sets bit 7 and all the other bits. Without records the pack is 8 header bytes and this
    // flag byte, 9 in all.
    std::string endOnly = PakTest::Pack({}, 0x23437537u, 1, 0xFF);
    ASSERT_EQ(endOnly.size(), 9u);
    EXPECT_TRUE(fresh.AddPakFromMemory(reinterpret_cast<const unsigned char*>(endOnly.data()), 9,
                                       "end.pak"));
    EXPECT_EQ(fresh.ListEntries().size(), 1u);

    // Null, empty or nameless input fails at once and registers nothing.
    const auto before = mPak.ListEntries().size();
    EXPECT_FALSE(mPak.AddPakFromMemory(nullptr, 10, "x"));
    EXPECT_FALSE(
        mPak.AddPakFromMemory(reinterpret_cast<const unsigned char*>(good.data()), 0, "x"));
    EXPECT_FALSE(mPak.AddPakFromMemory(reinterpret_cast<const unsigned char*>(good.data()),
                                       static_cast<int>(good.size()), ""));
    // Compared with a count taken just before, because the packs with a wrong tag or version did
    // leave entries of their own.
    EXPECT_EQ(mPak.ListEntries().size(), before);
    EXPECT_TRUE(log.mLines.empty());
}

// One bad entry does not cost the others: the mount reports false, yet entries that fit stay
// registered and readable.
TEST_F(PakFixture, EntriesOutsideThePackAreDropped)
{
    ScopedLog log;
    // The first record claims more bytes than the pack holds; the second lies inside.
    std::string pack = PakTest::Pack({{"inside.txt", "abc"}, {"over.txt", "xyz", 0, 1000}});
    EXPECT_FALSE(Mount(pack, "over.pak"));
    EXPECT_EQ(Keys(), "INSIDE.TXT|OVER.PAK|");
    EXPECT_EQ(ReadAll("inside.txt"), "abc");
    ASSERT_EQ(log.mLines.size(), 1u);
    EXPECT_NE(log.mLines[0].find("over.pak"), std::string::npos);
    EXPECT_NE(log.mLines[0].find("over.txt"), std::string::npos);

    // A size above 2^31 - 1 counts as outside, and so does everything after it.
    log.mLines.clear();
    // The stored 32-bit size 0xFFFFFFF0 would be -16 if read as signed. The data of the second
    // record would begin behind that size, so it is dropped as well, although it has 2 bytes
    // itself. One log line covers both.
    pack = PakTest::Pack({{"huge", "", 0, 0xFFFFFFF0ll}, {"after", "zz"}});
    EXPECT_FALSE(Mount(pack, "huge.pak"));
    EXPECT_EQ(Keys(), "HUGE.PAK|INSIDE.TXT|OVER.PAK|");
    EXPECT_EQ(log.mLines.size(), 1u);
    EXPECT_NE(log.mLines[0].find("and 1 more"), std::string::npos);
}

TEST_F(PakFixture, TruncatedTableReadsMissingBytesAsZero)
{
    const std::string full = PakTest::Pack({{"abcdef", "data"}});
    // Cut inside the name: the rest of the name, the size and the time read as zero, so the
    // entry is empty and lies at the end of the pack.
    const std::string cut = full.substr(0, 8 + 2 + 3);
    // The cut leaves 8 header bytes, the flag and length bytes and 3 of 6 name bytes, 13 in all.
    // The mount still succeeds, because an empty entry at offset 13 fits the pack.
    EXPECT_TRUE(Mount(cut, "cut.pak"));
    const auto entries = mPak.ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mKey, std::string("ABC\0\0\0", 6));
    EXPECT_EQ(entries[0].mSize, 0);
    EXPECT_EQ(entries[0].mStart, static_cast<int32_t>(cut.size()));

    // Cut inside the data: the entry overruns the pack and is dropped.
    ScopedLog log;
    EXPECT_FALSE(Mount(full.substr(0, full.size() - 1), "cutdata.pak"));
}

TEST_F(PakFixture, NormalisedNamesFindTheirEntries)
{
    ASSERT_TRUE(Mount(PakTest::Pack({{"data\\images\\foo.png", "foo"},
                                     {"A\\C.XML", "ac"},
                                     {"C.XML", "c"},
                                     {".\\DATA\\X.XML", "dotted"},
                                     {"\\LEAD.TXT", "lead"}})));
    struct Case
    {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"data/images\\Foo.png", "foo"},
        {"DATA\\IMAGES\\FOO.PNG", "foo"},
        {"data\\\\images//foo.png", "foo"},
        {"a\\b\\..\\c.xml", "ac"},
        {"a\\..\\c.xml", "c"},
        {"a/b//..//..\\c.xml", "c"},
        {".\\data\\x.xml", "dotted"},
        {"\\lead.txt", "lead"},
        {"\\x\\..\\lead.txt", "lead"},
        {"data\\x.xml", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.name), c.content) << c.name;

    struct KeyCase
    {
        const char* name;
        const char* key;
    };
    // A .. with no folder before it stays, as does a trailing backslash, and bytes above 0x7F are
    // not upper-cased. In a\..b the two dots remove a although a letter follows them, which leaves
    // B.
    const KeyCase keys[] = {
        {"a\\b\\..\\c.xml", "A\\C.XML"},
        {"..\\x", "..\\X"},
        {"a\\..b", "B"},
        {"x\\y\\", "X\\Y\\"},
        {"Mixed.Ext", "MIXED.EXT"},
        {"\xE9t\xE9.txt", "\xE9T\xE9.TXT"},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(PakInterface::NormalizeName(k.name), k.key) << k.name;
}

TEST_F(PakFixture, WorkingDirectoryPrefixIsRemoved)
{
    ASSERT_TRUE(Mount(PakTest::Pack({{"DATA\\X.XML", "in-pack"}})));
    TestSupport::TempFolder folder;
    ScopedWorkingDirectory cwd(folder.Path());
    // Asked of the system after the change, because it may spell the folder differently from
    // folder.Path(), for example with a symbolic link resolved.
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(ReadAll(here + "/data/x.xml"), "in-pack");
    EXPECT_EQ(ReadAll(here + "\\data\\x.xml"), "in-pack");
    std::string upper = here;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(PakInterface::NormalizeName((upper + "/data/x.xml").c_str()), "DATA\\X.XML");
    // Only a whole leading folder counts.
    EXPECT_EQ(PakInterface::NormalizeName((here + "x/data.xml").c_str()).substr(0, 1), "\\");
}

TEST_F(PakFixture, ModesChooseBetweenPackAndDisk)
{
    ASSERT_TRUE(Mount(PakTest::Pack({{"same.txt", "from-pack"}})));
    TestSupport::TempFolder folder;
    ScopedWorkingDirectory cwd(folder.Path());
    WriteText(folder.File("same.txt"), "from-disk");
    WriteText(folder.File("Only/On Disk.TXT"), "loose");

    for (const char* mode : {"r", "rb", "rt", "RB", "Rt", "rB"})
        EXPECT_EQ(ReadAll("same.txt", mode), "from-pack") << mode;
    // A + asks for write access too, so the disk answers. These reads must come before the next
    // loop, whose w modes empty the file.
    for (const char* mode : {"r+", "rb+", "a+"})
        EXPECT_EQ(ReadAll("same.txt", mode), "from-disk") << mode;
    for (const char* mode : {"w", "wb", "a"}) {
        PakFile* file = mPak.Open("same.txt", mode);
        ASSERT_NE(file, nullptr) << mode;
        EXPECT_EQ(file->mEntry, nullptr);
        mPak.Close(file);
    }
    // The disk search ignores case and takes either slash, so this finds Only/On Disk.TXT.
    EXPECT_EQ(ReadAll("only\\on disk.txt"), "loose");
    EXPECT_EQ(ReadAll("nowhere.txt"), "<null>");
    EXPECT_EQ(mPak.Open("", "rb"), nullptr);
    EXPECT_EQ(mPak.Open(nullptr, "rb"), nullptr);
    EXPECT_EQ(mPak.Open("same.txt", nullptr), nullptr);

    // A name too long for a key is never looked up in the packs (cutting it would alias the
    // entry named by its first 255 characters); the disk decides.
    const std::string longName(300, 'q');
    // The entry's name has 200 + 1 + 54 = 255 characters and equals the upper-cased start of the
    // 300-character name opened below.
    ASSERT_TRUE(
        Mount(PakTest::Pack({{std::string(200, 'Q') + "\\" + std::string(54, 'Q'), "alias"}})));
    // The slash after 200 characters is needed because common file systems refuse a single name
    // longer than 255 bytes.
    WriteText(folder.File(longName.substr(0, 200) + "/" + longName.substr(0, 99)), "long");
    EXPECT_EQ(ReadAll((longName.substr(0, 200) + "\\" + longName.substr(0, 99)).c_str()), "long");
}

TEST_F(PakFixture, LaterMountAndLaterRecordWin)
{
    ASSERT_TRUE(
        Mount(PakTest::Pack({{"a.txt", "first"}, {"b.txt", "b1"}, {"B.TXT", "b2"}}), "one.pak"));
    EXPECT_EQ(ReadAll("b.txt"), "b2");
    PakFile* early = mPak.Open("a.txt", "rb");
    ASSERT_TRUE(Mount(PakTest::Pack({{"A.txt", "second"}}), "two.pak"));
    EXPECT_EQ(ReadAll("a.txt"), "second");
    // A handle opened before keeps its own entry.
    char buffer[16] = {};
    // Sixteen bytes are asked for and the entry holds 5; the zeroed buffer makes them a terminated
    // string.
    EXPECT_EQ(mPak.Read(buffer, 1, 16, early), 5);
    EXPECT_STREQ(buffer, "first");
    mPak.Close(early);
}

TEST_F(PakFixture, ReadingOperations)
{
    ASSERT_TRUE(Mount(PakTest::Pack({{"crlf", "a\r\nb"},
                                     {"lonecr", "x\r"},
                                     {"abcdef", "abcdef"},
                                     {"lines", "ab\r\nc"},
                                     {"ten", "0123456789"},
                                     {"ff", std::string("\xFF\x00", 2)}})));
    PakFile* f = mPak.Open("crlf", "rb");
    // GetChar skips carriage returns in pack entries, so the four bytes of a\r\nb come out as
    // three characters.
    EXPECT_EQ(mPak.GetChar(f), 'a');
    EXPECT_EQ(mPak.GetChar(f), '\n');
    EXPECT_EQ(mPak.GetChar(f), 'b');
    EXPECT_EQ(mPak.GetChar(f), -1);
    EXPECT_NE(mPak.AtEnd(f), 0);
    mPak.Close(f);

    f = mPak.Open("lonecr", "r");
    EXPECT_EQ(mPak.GetChar(f), 'x');
    EXPECT_EQ(mPak.GetChar(f), -1);
    mPak.Close(f);

    f = mPak.Open("ff", "rb");
    // Bytes come back as 0 to 255, so 0xFF is not taken for the end mark -1.
    EXPECT_EQ(mPak.GetChar(f), 0xFF);
    EXPECT_EQ(mPak.GetChar(f), 0);
    mPak.Close(f);

    char line[16];
    f = mPak.Open("abcdef", "rb");
    // The size includes the terminator: 4 yields three characters, 1 an empty string and 0 null.
    // The def read afterwards proves that the last two calls consumed nothing.
    ASSERT_NE(mPak.GetLine(line, 4, f), nullptr);
    EXPECT_STREQ(line, "abc");
    ASSERT_NE(mPak.GetLine(line, 1, f), nullptr);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(mPak.GetLine(line, 0, f), nullptr);
    ASSERT_NE(mPak.GetLine(line, 16, f), nullptr);
    EXPECT_STREQ(line, "def");
    // At the end GetLine returns null and must leave the buffer alone, which this marker text
    // reveals.
    std::strcpy(line, "kept");
    EXPECT_EQ(mPak.GetLine(line, 16, f), nullptr);
    EXPECT_STREQ(line, "kept");
    mPak.Close(f);

    f = mPak.Open("lines", "rb");
    ASSERT_NE(mPak.GetLine(line, 16, f), nullptr);
    EXPECT_STREQ(line, "ab\n");
    ASSERT_NE(mPak.GetLine(line, 16, f), nullptr);
    EXPECT_STREQ(line, "c");
    mPak.Close(f);

    f = mPak.Open("ten", "rb");
    struct SeekCase
    {
        long offset;
        int origin;
        long position;
    };
    // The rows run in order on one handle, so a relative seek builds on the row before: 4 from the
    // start, then 3 further, gives 7. Targets outside the entry are clamped to 0 or 10, the
    // unknown origin 9 leaves the position at 7, and an offset of 2^40 ends at 10 instead of
    // wrapping round. Seek returns 0 in all these cases.
    const SeekCase seeks[] = {{0, SEEK_END, 10}, {-5, SEEK_SET, 0}, {20, SEEK_SET, 10},
                              {4, SEEK_SET, 4},  {3, SEEK_CUR, 7},  {-100, SEEK_CUR, 0},
                              {-3, SEEK_END, 7}, {5, 9, 7},         {1L << 40, SEEK_CUR, 10}};
    for (const SeekCase& s : seeks) {
        EXPECT_EQ(mPak.Seek(f, s.offset, s.origin), 0);
        EXPECT_EQ(mPak.Tell(f), s.position) << s.offset << " from " << s.origin;
    }
    mPak.Seek(f, 6, SEEK_SET);
    EXPECT_EQ(mPak.GetChar(f), '6');
    // Moves the position from 7 back to 6 and returns the character without storing it. At
    // position 0, tested next, there is nothing to step back over.
    EXPECT_EQ(mPak.UngetChar('z', f), 'z');
    EXPECT_EQ(mPak.GetChar(f), '6'); // the entry's own byte, not the one put back
    mPak.Seek(f, 0, SEEK_SET);
    EXPECT_EQ(mPak.UngetChar('q', f), 'q');
    EXPECT_EQ(mPak.Tell(f), 0);

    mPak.Seek(f, 0, SEEK_SET);
    char buffer[12] = {};
    // Three items of 4 bytes ask for 12 and 10 are left: all 10 are copied, but the result counts
    // whole items, 10 / 4 = 2.
    EXPECT_EQ(mPak.Read(buffer, 4, 3, f), 2);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(mPak.Tell(f), 10);
    EXPECT_EQ(mPak.Read(buffer, 1, 1, f), 0);
    mPak.Seek(f, 0, SEEK_SET);
    EXPECT_EQ(mPak.Read(buffer, 0, 5, f), 0);
    EXPECT_EQ(mPak.Read(buffer, 5, 0, f), 0);
    EXPECT_EQ(mPak.Tell(f), 0);
    mPak.Close(f);
}

TEST_F(PakFixture, TwoHandlesReadAlternately)
{
    std::string data;
    // As 7 is odd, the bytes take 256 different values before they repeat, so a chunk from a
    // slightly wrong offset shows up.
    for (int i = 0; i < 300; ++i)
        data += static_cast<char>(i * 7 + 3);
    ASSERT_TRUE(Mount(PakTest::Pack({{"shared.bin", data}})));
    PakFile* one = mPak.Open("shared.bin", "rb");
    PakFile* two = mPak.Open("SHARED.BIN", "rb");
    std::string first, second;
    char chunk[13];
    mPak.Seek(two, 50, SEEK_SET);
    // Thirty rounds of 13 exceed 300, so the first handle reaches the end and then reads 0 bytes,
    // while the second covers bytes 50 to 199. The results match only if the position belongs to
    // the handle and not to the shared entry.
    for (int round = 0; round < 30; ++round) {
        const int a = mPak.Read(chunk, 1, 13, one);
        first.append(chunk, static_cast<size_t>(a));
        const int b = mPak.Read(chunk, 1, 5, two);
        second.append(chunk, static_cast<size_t>(b));
    }
    EXPECT_EQ(first, data.substr(0, first.size()));
    EXPECT_EQ(second, data.substr(50, second.size()));
    mPak.Close(one);
    mPak.Close(two);
}

TEST_F(PakFixture, SearchListsPackEntriesThenDiskFiles)
{
    ASSERT_TRUE(Mount(PakTest::Pack({{"images\\b.png", "bb", 77},
                                     {"images\\a.png", "a"},
                                     {"images\\sub\\c.png", "ccc"},
                                     {"images\\notes.txt", "n"},
                                     {"other\\d.png", "d"}})));
    TestSupport::TempFolder folder;
    ScopedWorkingDirectory cwd(folder.Path());
    WriteText(folder.File("Images/Disk.PNG"), "disk");
    WriteText(folder.File("Images/zeta.txt"), "z");

    // Gathers the names that one pattern finds, with a slash added where the folder attribute is
    // set. FindFirst already fills data with the first match, so the loop stores before it
    // advances. A null search means no match and leaves nothing to end.
    auto collect = [&](const char* pattern) {
        std::vector<std::string> names;
        PakFindData data;
        PakSearch* search = mPak.FindFirst(pattern, &data);
        if (search == nullptr)
            return names;
        do
            names.push_back(data.mFileName + (data.mAttributes & kPakAttributeFolder ? "/" : ""));
        while (mPak.FindNext(search, &data));
        EXPECT_TRUE(mPak.FindEnd(search));
        return names;
    };
    // Pack matches come in key order, so sub\c.png follows notes.txt. It is found because the star
    // also spans backslashes in pack names, and it is reported without its folder. Disk files
    // follow, spelled as on disk.
    EXPECT_EQ(collect("images\\*"), (std::vector<std::string>{"a.png", "b.png", "notes.txt",
                                                              "c.png", "Disk.PNG", "zeta.txt"}));
    EXPECT_EQ(collect("images\\*.png"),
              (std::vector<std::string>{"a.png", "b.png", "c.png", "Disk.PNG"}));
    EXPECT_EQ(collect("images\\*.*").size(), 6u);
    EXPECT_EQ(collect("images\\disk.png"), (std::vector<std::string>{"Disk.PNG"}));
    EXPECT_TRUE(collect("nothing\\*").empty());
    // The folder attribute marks a match whose matched tail spans a backslash.
    EXPECT_EQ(collect("images\\*\\c.png"), (std::vector<std::string>{"c.png/"}));

    PakFindData data;
    PakSearch* search = mPak.FindFirst("IMAGES\\B*", &data);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(data.mFileSizeLow, 2u);
    // The single time stored in the record, 77, serves as both the creation and the last write
    // time.
    EXPECT_EQ(data.mLastWriteTime, 77u);
    EXPECT_EQ(data.mCreationTime, 77u);
    mPak.FindEnd(search);
}

TEST_F(PakFixture, MountsAPackFileByAnyPath)
{
    TestSupport::TempFolder folder;
    const std::string pack = PakTest::Pack({{"Dir\\File.txt", "mapped"}});
    WriteText(folder.File("Packs/Main.PAK"), pack);
    // The pack's own entry is keyed by the path upper-cased, as given.
    ASSERT_TRUE(mPak.AddPakFile(folder.Path() + "packs/main.pak"));
    EXPECT_EQ(ReadAll("dir\\file.txt"), "mapped");
    const auto entries = mPak.ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    std::string upperPath = folder.Path() + "PACKS/MAIN.PAK";
    for (char& c : upperPath)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // This key keeps its forward slashes, unlike a normalised entry name. A path that starts with
    // a slash sorts before the D of DIR\FILE.TXT, hence index 0.
    EXPECT_EQ(entries[0].mKey, upperPath);
    EXPECT_EQ(entries[0].mStart, 0);
    EXPECT_EQ(entries[0].mSize, static_cast<int32_t>(pack.size()));
    EXPECT_EQ(entries[0].mName, folder.Path() + "packs/main.pak");

    WriteText(folder.File("empty.pak"), "");
    EXPECT_FALSE(mPak.AddPakFile(folder.File("empty.pak")));
    EXPECT_FALSE(mPak.AddPakFile(folder.File("missing.pak")));
    EXPECT_FALSE(mPak.AddPakFile(folder.Path()));
}

TEST(PakPublished, WrappersReachTheStartUpInterface)
{
    ASSERT_NE(Kite::GetPakInterface(), nullptr);
    EXPECT_EQ(Kite::GetPakInterface(), Kite::gPakInterface);
    // Constructing another interface must not replace the published one.
    PakInterface other;
    EXPECT_EQ(Kite::GetPakInterface(), Kite::gPakInterface);

    TestSupport::TempFolder folder;
    WriteText(folder.File("Loose/Text.TXT"), "line one\r\nline two\n");
    PakFile* file = Kite::PakOpen((folder.Path() + "loose\\text.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Kite::PakGetChar(file), 'l');
    EXPECT_EQ(Kite::PakUngetChar('l', file), 'l');
    EXPECT_EQ(Kite::PakSeek(file, 0, SEEK_END), 0);
    // The text has 8 + 2 + 8 + 1 = 19 bytes, and offset 8, sought next, is the carriage return.
    EXPECT_EQ(Kite::PakTell(file), 19);
    Kite::PakSeek(file, 8, SEEK_SET);
    char buffer[4] = {};
    EXPECT_EQ(Kite::PakRead(buffer, 1, 2, file), 2);
    EXPECT_EQ(std::string(buffer, 2), "\r\n"); // the disk keeps carriage returns in Read
    EXPECT_EQ(Kite::PakClose(file), 0);
}

} // namespace
