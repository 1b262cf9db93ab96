/*
 * Pins down how settings stores behave and what the file store leaves on disk. One parameterised
 * suite holds the in-memory store and the file store to the same rules; the other tests cover the
 * file's text format, its older form, damaged input and a process killed during a write.
 * Persistence is checked by opening a second store on the same path or by reading the file itself,
 * since a store's own answers could come from memory.
 */
#include "platform/files/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/settings/FileSettingsStore.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using Platform::FileSettingsStore;
using Platform::SettingsResult;
using Platform::SettingsStore;
using TestSupport::MemorySettingsStore;
using TestSupport::TempFolder;

namespace {

// kSub lies directly under kApp, so creating kSub also brings kApp into being, and deleting it
// leaves kApp in place.
const char kApp[] = "SOFTWARE\\Maker\\Dulcetta3";
const char kSub[] = "SOFTWARE\\Maker\\Dulcetta3\\Test3D";

// The same behaviour is expected of the in-memory fake and the real file store.
class SettingsStoreRoundTrip : public testing::TestWithParam<bool>
{
protected:
    // The test parameter picks the backend. The file name is fixed, so a second call within one
    // test would open the same file.
    std::unique_ptr<SettingsStore> Make()
    {
        if (GetParam())
            return std::make_unique<FileSettingsStore>(mFolder.File("app.settings"));
        return std::make_unique<MemorySettingsStore>();
    }

    TempFolder mFolder;
};

// Key paths and value names match without regard to case, and '/' separates keys as well as '\'
// does. The string must keep its backslash and its byte above 0x7f.
TEST_P(SettingsStoreRoundTrip, DWordAndStringValuesWithSubKeys)
{
    auto store = Make();
    ASSERT_TRUE(store->CreateKey(kApp));
    ASSERT_TRUE(store->CreateKey(kSub));
    EXPECT_TRUE(store->SetDWord(kApp, "MusicVolume", 85));
    EXPECT_TRUE(store->SetString(kSub, "FailureReason", "no \\ 3D; caf\xe9"));

    uint32_t volume = 0;
    std::string reason;
    EXPECT_TRUE(store->GetDWord(kApp, "musicvolume", volume)) << "names ignore case";
    EXPECT_EQ(volume, 85u);
    EXPECT_TRUE(store->GetString("software/maker/dulcetta3/test3d", "FailureReason", reason));
    EXPECT_EQ(reason, "no \\ 3D; caf\xe9");

    // A string is not a DWORD.
    EXPECT_FALSE(store->GetDWord(kSub, "FailureReason", volume));

    EXPECT_TRUE(store->DeleteValue(kApp, "MusicVolume"));
    EXPECT_FALSE(store->GetDWord(kApp, "MusicVolume", volume));
    EXPECT_TRUE(store->DeleteKey(kSub));
    EXPECT_FALSE(store->KeyExists(kSub));
    EXPECT_TRUE(store->KeyExists(kApp));
}

// Setting a value does not create its key, and the refused call must not leave one behind.
TEST_P(SettingsStoreRoundTrip, SetValueNeedsAnExistingKey)
{
    auto store = Make();
    EXPECT_FALSE(store->SetDWord(kApp, "Muted", 1));
    EXPECT_FALSE(store->KeyExists(kApp));
}

TEST_P(SettingsStoreRoundTrip, QueryFailsWhenTheBufferIsTooSmall)
{
    auto store = Make();
    ASSERT_TRUE(store->CreateKey(kApp));
    ASSERT_TRUE(store->SetString(kApp, "Name", "abcdef"));

    char buffer[4] = {};
    uint32_t type = 0;
    // size goes in as the buffer's capacity and comes out as the size of the data: "abcdef" needs
    // 6 + 1 = 7 bytes, more than the 4 offered.
    uint32_t size = sizeof(buffer);
    EXPECT_EQ(store->QueryValue(kApp, "Name", &type, buffer, &size), SettingsResult::MoreData);
    EXPECT_EQ(size, 7u) << "the needed size, terminator included";

    char big[16] = {};
    size = sizeof(big);
    EXPECT_EQ(store->QueryValue(kApp, "Name", &type, big, &size), SettingsResult::Ok);
    EXPECT_EQ(type, Platform::kSettingsString);
    EXPECT_STREQ(big, "abcdef");
    EXPECT_EQ(store->QueryValue(kApp, "Missing", &type, big, &size), SettingsResult::NotFound);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreRoundTrip, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(FileSettingsStore, ValuesSurviveAReopen)
{
    TempFolder folder;
    const std::string path = folder.File("app.settings");
    {
        FileSettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kSub));
        ASSERT_TRUE(store.SetDWord(kSub, "Version", 0xdeadbeef));
        // A zero, a newline and a space would each upset a line-based text file that stored the
        // bytes raw.
        const char binary[3] = {0, '\n', ' '};
        // kApp was not created by name; it exists as the parent of kSub.
        ASSERT_TRUE(store.SetValue(kApp, "Blob", Platform::kSettingsBinary, binary, 3));
    }
    FileSettingsStore reopened(path);
    uint32_t version = 0;
    EXPECT_TRUE(reopened.GetDWord(kSub, "Version", version));
    EXPECT_EQ(version, 0xdeadbeefu);
    // Filled with ones so that the zero byte can only come from the store.
    char blob[3] = {1, 1, 1};
    uint32_t size = 3;
    uint32_t type = 0;
    ASSERT_EQ(reopened.QueryValue(kApp, "Blob", &type, blob, &size), SettingsResult::Ok);
    EXPECT_EQ(std::string(blob, 3), std::string("\0\n ", 3));
}

// The expected text lists sections and values by name, not in the order of writing. Data that does
// not fit its type's plain form is written as a type number with hex bytes, so that nothing is
// lost: a two-byte DWORD becomes "type 4 0102" and a string without its terminator "type 1 41".
TEST(FileSettingsStore, TheFileIsTextInAnOrderThatDoesNotChange)
{
    TempFolder folder;
    const std::string text = "DULCETTA3-SETTINGS 2\n"
                             "[SOFTWARE]\n"
                             "[SOFTWARE/Maker]\n"
                             "[SOFTWARE/Maker/Dulcetta3]\n"
                             "\"Blob\" = binary 000a20\n"
                             "\"Empty\" = binary\n"
                             "\"Name\" = text \"Ann\\\\e \\\"B\\\"\\n\\t\\x01\\xe9\"\n"
                             "\"Odd\" = type 7 0a0b\n"
                             "\"Short\" = type 4 0102\n"
                             "\"Unended\" = type 1 41\n"
                             "\"Windowed\" = dword 4294967295\n"
                             "[SOFTWARE/Maker/Dulcetta3/Test3D]\n"
                             "\"Result\" = dword 0\n";
    const auto fill = [](SettingsStore& store, bool reversed) {
        const auto dword = [&] { store.SetDWord(kApp, "Windowed", 0xFFFFFFFFu); };
        // Backslash, quotes, newline and tab get short escapes, the bytes 0x01 and 0xe9 two hex
        // digits.
        const auto name = [&] { store.SetString(kApp, "Name", "Ann\\e \"B\"\n\t\x01\xe9"); };
        store.CreateKey(kSub);
        if (reversed) {
            name();
            dword();
        } else {
            dword();
            name();
        }
        store.SetValue(kApp, "Blob", Platform::kSettingsBinary, "\0\n ", 3);
        store.SetValue(kApp, "Empty", Platform::kSettingsBinary, "", 0);
        store.SetValue(kApp, "Odd", 7, "\x0a\x0b", 2);
        store.SetValue(kApp, "Short", Platform::kSettingsDWord, "\x01\x02", 2);
        store.SetValue(kApp, "Unended", Platform::kSettingsString, "A", 1);
        store.SetDWord(kSub, "Result", 0);
    };
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "written in another order" : "written in order");
        const std::string path = folder.File(reversed ? "b.settings" : "a.settings");
        {
            FileSettingsStore store(path);
            fill(store, reversed);
        }
        std::string onDisk;
        ASSERT_TRUE(Platform::ReadWholeFile(path, onDisk));
        EXPECT_EQ(onDisk, text);
        // Read back, it writes the same text again.
        FileSettingsStore reopened(path);
        EXPECT_EQ(reopened.Serialise(), text);
        std::string name;
        EXPECT_TRUE(reopened.GetString(kApp, "Name", name));
        EXPECT_EQ(name, "Ann\\e \"B\"\n\t\x01\xe9");
    }
}

// In the older form K lines name keys and V lines give key, name, type number and data, all but
// the type in hex. The DWORD's bytes run lowest first, so 28 00 00 00 is 0x28 = 40, and the
// string's closing zero does not appear in the new text.
TEST(FileSettingsStore, TheFirstFormIsReadAndWrittenAnewAsText)
{
    TempFolder folder;
    const std::string path = folder.File("app.settings");
    // Key "SOFTWARE\Game", DWORD "Volume" = 40, string "Who" = "Al".
    ASSERT_TRUE(Platform::WriteFileAtomically(path,
                                              "DULCETTA3-SETTINGS 1\n"
                                              "K 534f465457415245\n"
                                              "K 534f4654574152455c47616d65\n"
                                              "V 534f4654574152455c47616d65 566f6c756d65 4 "
                                              "28000000\n"
                                              "V 534f4654574152455c47616d65 57686f 1 416c00\n"));
    FileSettingsStore store(path);
    uint32_t volume = 0;
    EXPECT_TRUE(store.GetDWord("SOFTWARE\\Game", "Volume", volume));
    EXPECT_EQ(volume, 40u);
    // No value has been set since the store was opened, so the file was rewritten without waiting
    // for a change.
    std::string onDisk;
    ASSERT_TRUE(Platform::ReadWholeFile(path, onDisk));
    EXPECT_EQ(onDisk, "DULCETTA3-SETTINGS 2\n[SOFTWARE]\n[SOFTWARE/Game]\n"
                      "\"Volume\" = dword 40\n\"Who\" = text \"Al\"\n");
}

TEST(FileSettingsStore, AFileEditedByHandIsReadAndABrokenLineDamagesIt)
{
    FileSettingsStore store("/nonexistent/dulcetta3-test.settings");
    // Comments, blank lines, '\' between names and spaces around '=' are fine.
    ASSERT_TRUE(store.Deserialise("DULCETTA3-SETTINGS 2\n# my settings\n\n"
                                  "[SOFTWARE\\Maker\\Dulcetta3]\n\"Windowed\"=dword 1\n"
                                  "  \n\"Music\"   =   dword   70  \n"));
    uint32_t value = 0;
    EXPECT_TRUE(store.GetDWord(kApp, "Windowed", value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(store.GetDWord(kApp, "music", value));
    EXPECT_EQ(value, 70u);

    // From the fifth body on, [K] itself is a good line, which tells a store that drops everything
    // from one that keeps what came before the bad line.
    const char* const broken[] = {
        "\"A\" = dword 1\n",               // a value before any section
        "[]\n",                            // a section without a key
        "[K\n",                            // an unclosed section
        "[K] x\n",                         // text after the section
        "[K]\n\"A\" = dword 4294967296\n", // beyond 32 bits
        "[K]\n\"A\" = dword -1\n",         // not a number
        "[K]\n\"A\" = dword\n",            // no number
        "[K]\n\"A\" = text \"open\n",      // an unclosed text
        "[K]\n\"A\" = text \"\\q\"\n",     // an unknown escape
        "[K]\n\"A\" = text \"\\x4\"\n",    // a short escape
        "[K]\n\"A\" = binary 0g\n",        // not hex
        "[K]\n\"A\" = binary 012\n",       // half a byte
        "[K]\n\"A\" = float 1\n",          // an unknown type
        "[K]\n\"A\" dword 1\n",            // no '='
        "[K]\nA = dword 1\n",              // an unquoted name
        "[K]\n\"A\" = dword 1 2\n",        // text after the value
    };
    for (const char* body : broken) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(store.Deserialise(std::string("DULCETTA3-SETTINGS 2\n") + body));
        EXPECT_FALSE(store.KeyExists("K"));
    }
    EXPECT_FALSE(store.Deserialise("DULCETTA3-SETTINGS 3\n"));
}

TEST(FileSettingsStore, DamagedFileIsReportedReadAsEmptyAndKeptUntilAWrite)
{
    TempFolder folder;
    const std::string path = folder.File("app.settings");
    const std::string damaged = "DULCETTA3-SETTINGS 1\nV zz\n";
    ASSERT_TRUE(Platform::WriteFileAtomically(path, damaged));

    std::vector<std::string> logged;
    Platform::SetLogSink([&](const std::string& text) { logged.push_back(text); });
    FileSettingsStore store(path);
    // Taken out before the first ASSERT, which could return early and leave the sink referring to
    // a dead vector.
    Platform::SetLogSink(nullptr);

    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("damaged"), std::string::npos);
    EXPECT_FALSE(store.KeyExists(kApp));
    std::string onDisk;
    ASSERT_TRUE(Platform::ReadWholeFile(path, onDisk));
    EXPECT_EQ(onDisk, damaged) << "reading must not overwrite the damaged file";

    // Creating a key counts as a write, and this is the point where the damaged text is replaced.
    ASSERT_TRUE(store.CreateKey(kApp));
    ASSERT_TRUE(Platform::ReadWholeFile(path, onDisk));
    EXPECT_NE(onDisk, damaged);
}

// A save completes and syncs a temporary file, then renames it over the settings. A process killed
// between the two steps must leave the old file whole: the child tries to store 99, and the parent
// still reads 40.
TEST(FileSettingsStore, KillBeforeTheRenameKeepsThePreviousSettings)
{
    TempFolder folder;
    const std::string path = folder.File("app.settings");
    {
        FileSettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kApp));
        ASSERT_TRUE(store.SetDWord(kApp, "SfxVolume", 40));
    }

    // The seam is set in the child alone, so the parent is unaffected. SIGKILL ends the child with
    // no destructors run, so its copy of the TempFolder never acts on the folder the parent still
    // uses.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child dies with the new settings complete in the temporary file.
        Platform::SetWriteStageSeamForTesting(
            [](Platform::WriteStage stage, const std::string&, const std::string&) {
                if (stage == Platform::WriteStage::Synced)
                    raise(SIGKILL);
                return true;
            });
        FileSettingsStore store(path);
        store.SetDWord(kApp, "SfxVolume", 99);
        // Reached only if the kill did not happen; the normal exit then fails the WIFSIGNALED
        // check. _exit also keeps the child from returning into the test runner.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    FileSettingsStore after(path);
    uint32_t volume = 0;
    EXPECT_TRUE(after.GetDWord(kApp, "SfxVolume", volume));
    EXPECT_EQ(volume, 40u);
}

// The key is put in lower case, both separators become '.', and the space becomes '_'.
// XDG_CONFIG_HOME is set here so that the result does not depend on the user's own setting.
TEST(FileSettingsStore, FileNameFollowsTheApplicationKey)
{
    TempFolder folder;
    TestSupport::ScopedEnv config("XDG_CONFIG_HOME", folder.Path() + "config");
    const std::string file = FileSettingsStore::FileForApplicationKey("SOFTWARE\\Maker/Game 3");
    EXPECT_EQ(file, folder.Path() + "config/dulcetta3/software.maker.game_3.settings");
}

TEST(MemorySettingsStore, FailedPersistenceIsReported)
{
    MemorySettingsStore store;
    ASSERT_TRUE(store.CreateKey(kApp));
    // Set after CreateKey, so the key exists and the false below comes from the failed write, not
    // from a missing key.
    store.mFailWrites = true;
    EXPECT_FALSE(store.SetDWord(kApp, "Muted", 1));
}

} // namespace
