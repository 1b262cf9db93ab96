/*
 * Checks how the application finds, reads and writes its settings, splits its command line and
 * looks up its texts. The registry tests go through TestApplication, whose mSettings is an
 * in-memory store that a test can fill, inspect or make fail without the application's own path
 * handling. The settings tests put values under kAppKey, call ReadSettingsFromRegistry and look at
 * the members, then call SaveSettingsToRegistry and look at the store again. The command-line
 * tests hand a raw string to the parser and compare the name and value pairs that reach a virtual
 * method.
 */
#include "tests/support/TestApplication.h"

#include "platform/process/CommandLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using TestSupport::TestApplication;

namespace {

// The full path that the relative key "Maker\\Game" resolves to. The two must be changed together,
// or values stored here would not be found by the application.
const char kAppKey[] = "SOFTWARE\\Maker\\Game";

// One row: the application's key and the requested name go in, the full key path and the bare
// value name are expected out.
struct PathCase
{
    const char* mRegistryKey;
    const char* mName;
    const char* mKeyPath;
    const char* mValueName;
};

TEST(RegistryPath, SubKeysAndTrailingSeparators)
{
    // The last backslash of the name divides sub-keys from the value, so A\B\C gives the key
    // ...\A\B and the value C. A trailing separator on the application's key, of either kind, must
    // not end up in the path.
    const PathCase cases[] = {
        {"Maker\\Game", "MusicVolume", "SOFTWARE\\Maker\\Game", "MusicVolume"},
        {"Maker\\Game\\", "MusicVolume", "SOFTWARE\\Maker\\Game", "MusicVolume"},
        {"Maker\\Game/", "MusicVolume", "SOFTWARE\\Maker\\Game", "MusicVolume"},
        {"Maker\\Game", "Test3D\\Version", "SOFTWARE\\Maker\\Game\\Test3D", "Version"},
        {"Maker\\Game", "A\\B\\C", "SOFTWARE\\Maker\\Game\\A\\B", "C"},
    };
    for (const PathCase& c : cases) {
        TestApplication app;
        app.mRegistryKey = c.mRegistryKey;
        std::string keyPath;
        std::string valueName;
        ASSERT_TRUE(app.GetRegistryPath(c.mName, keyPath, valueName)) << c.mName;
        EXPECT_EQ(keyPath, c.mKeyPath) << c.mRegistryKey << " " << c.mName;
        EXPECT_EQ(valueName, c.mValueName);
    }
}

TEST(RegistryPath, SubKeyValuesReachTheStoreUnderTheSubKey)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    ASSERT_TRUE(app.WriteRegistryInt("Test3D\\Version", 7));
    uint32_t value = 0;
    // Looks into the store directly first. A read through the application alone would also pass if
    // writing and reading resolved the name wrongly in the same way.
    EXPECT_TRUE(app.mSettings.GetDWord("SOFTWARE\\Maker\\Game\\Test3D", "Version", value));
    EXPECT_EQ(value, 7u);
    int read = 0;
    EXPECT_TRUE(app.ReadRegistryInt("Test3D\\Version", read));
    EXPECT_EQ(read, 7);
}

TEST(RegistryValues, ReadsCheckTypeAndBufferSize)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    // Five bytes: the four letters and the terminating zero, which is why the buffer can be
    // compared as a C string later.
    ASSERT_TRUE(app.WriteRegistryValue("Name", Kite::REG_SZ, "cake", 5));
    char small[3];
    int type = 0;
    int length = sizeof(small);
    EXPECT_FALSE(app.ReadRegistryValue("Name", &type, small, &length)) << "buffer too small";
    char buffer[16];
    // The length goes in as the buffer's capacity and comes out as the number of bytes read, so it
    // has to be set again before each call.
    length = sizeof(buffer);
    ASSERT_TRUE(app.ReadRegistryValue("Name", &type, buffer, &length));
    EXPECT_EQ(type, Kite::REG_SZ);
    EXPECT_EQ(length, 5);
    EXPECT_STREQ(buffer, "cake");

    // Starts as true so that a refused read which still cleared the flag would be noticed.
    bool flag = true;
    EXPECT_FALSE(app.ReadRegistryBool("Name", flag)) << "not a DWORD";
    EXPECT_TRUE(flag);
    app.WriteRegistryInt("On", 2);
    EXPECT_TRUE(app.ReadRegistryBool("On", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(app.ReadRegistryBool("Missing", flag));

    app.EraseRegistryValue("On");
    EXPECT_FALSE(app.ReadRegistryBool("On", flag));
}

TEST(RegistryValues, AFailedWriteIsReported)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    // From here on the store refuses writes, and the refusal has to travel back through
    // WriteRegistryInt as false.
    app.mSettings.mFailWrites = true;
    EXPECT_FALSE(app.WriteRegistryInt("MusicVolume", 50));
}

TEST(RegistryValues, WithoutAKeyNothingIsReadOrWritten)
{
    // No registry key is set in this test. Even a whole run from Init to Shutdown must then
    // persist nothing and create no key, and the volume keeps its default.
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    EXPECT_FALSE(app.WriteRegistryInt("MusicVolume", 50));
    int value = 0;
    EXPECT_FALSE(app.ReadRegistryInt("MusicVolume", value));
    app.Shutdown();
    EXPECT_EQ(app.mSettings.mPersistCount, 0);
    EXPECT_FALSE(app.mSettings.KeyExists("SOFTWARE"));
    EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.85);
}

// Settings read at start-up and written at the end, through the in-memory store.
class SettingsRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        // The key exists from the start but holds no values, so a test that stores nothing meets
        // missing values and not a missing key.
        mApp.mRegistryKey = "Maker\\Game";
        mApp.mSettings.CreateKey(kAppKey);
    }

    void Store(const char* name, uint32_t value) { mApp.mSettings.SetDWord(kAppKey, name, value); }
    uint32_t Stored(const char* name)
    {
        // A value that no test expects, so a failed lookup cannot pass for a stored 0 or 1.
        uint32_t value = 0xdead;
        EXPECT_TRUE(mApp.mSettings.GetDWord(kAppKey, name, value)) << name;
        return value;
    }

    TestApplication mApp;
};

TEST_F(SettingsRoundTrip, DefaultsWhenNothingIsStored)
{
    mApp.ReadSettingsFromRegistry();
    EXPECT_DOUBLE_EQ(mApp.mMusicVolume, 0.85);
    EXPECT_DOUBLE_EQ(mApp.mSfxVolume, 0.85);
    EXPECT_EQ(mApp.mMuteCount, 0);
    EXPECT_FALSE(mApp.mWindowed);
    EXPECT_EQ(mApp.mPreferredX, -1);
    EXPECT_EQ(mApp.mPreferredY, -1);
    EXPECT_FALSE(mApp.mCustomCursorsEnabled);
    EXPECT_FALSE(mApp.mWaitForVSync);
    // Reading stores 1 and saving sets it back to 0. A 1 left in the store therefore means that
    // settings were read and not saved afterwards.
    EXPECT_EQ(Stored("InProgress"), 1u);

    mApp.SaveSettingsToRegistry();
    EXPECT_EQ(Stored("MusicVolume"), 85u);
    EXPECT_EQ(Stored("SfxVolume"), 85u);
    EXPECT_EQ(Stored("Muted"), 0u);
    // ScreenMode has the opposite sense of mWindowed: 1 is full screen, 0 is windowed.
    EXPECT_EQ(Stored("ScreenMode"), 1u);
    // The store holds unsigned numbers, so the -1 is kept as its 32-bit pattern.
    EXPECT_EQ(Stored("PreferredX"), 0xffffffffu);
    EXPECT_EQ(Stored("CustomCursors"), 0u);
    EXPECT_EQ(Stored("WaitForVSync"), 0u);
    EXPECT_EQ(Stored("InProgress"), 0u);
}

TEST_F(SettingsRoundTrip, StoredValuesAreReadAndWrittenBack)
{
    Store("MusicVolume", 250);
    Store("SfxVolume", 29);
    Store("Muted", 1);
    Store("ScreenMode", 0);
    Store("PreferredX", 40);
    Store("PreferredY", static_cast<uint32_t>(-7));
    Store("CustomCursors", 3);
    Store("WaitForVSync", 1);
    mApp.ReadSettingsFromRegistry();
    EXPECT_DOUBLE_EQ(mApp.mMusicVolume, 2.5) << "no clamping on reading";
    EXPECT_DOUBLE_EQ(mApp.mSfxVolume, 0.29);
    // Muted is a flag in the store but a count in the application; a stored 1 becomes one mute.
    EXPECT_EQ(mApp.mMuteCount, 1);
    EXPECT_TRUE(mApp.mWindowed);
    EXPECT_EQ(mApp.mPreferredX, 40);
    EXPECT_EQ(mApp.mPreferredY, -7);
    EXPECT_TRUE(mApp.mCustomCursorsEnabled);
    EXPECT_TRUE(mApp.mWaitForVSync);

    mApp.SaveSettingsToRegistry();
    EXPECT_EQ(Stored("MusicVolume"), 250u);
    // In double arithmetic the product is 28.999999999999996, so reading and saving without any
    // change lowers the stored 29 by one.
    EXPECT_EQ(Stored("SfxVolume"), 28u) << "0.29 x 100 truncates to 28";
    EXPECT_EQ(Stored("Muted"), 1u);
    EXPECT_EQ(Stored("ScreenMode"), 0u);
    EXPECT_EQ(Stored("PreferredY"), static_cast<uint32_t>(-7));
    // Stored as 3 and written back as 1: the application keeps true or false, not the number.
    EXPECT_EQ(Stored("CustomCursors"), 1u);
}

TEST_F(SettingsRoundTrip, ScreenModeZeroIsWindowedAnyOtherFullScreen)
{
    for (const auto& [stored, windowed] :
         {std::pair{0u, true}, std::pair{1u, false}, std::pair{2u, false}}) {
        Store("ScreenMode", stored);
        // Starts as the opposite of the expected value, so each row proves that the read really
        // sets it.
        mApp.mWindowed = !windowed;
        mApp.ReadSettingsFromRegistry();
        EXPECT_EQ(mApp.mWindowed, windowed) << stored;
    }
}

TEST_F(SettingsRoundTrip, ValuesOfAnotherTypeAreIgnored)
{
    mApp.mSettings.SetString(kAppKey, "MusicVolume", "100");
    // The right type but two bytes instead of four, so the size has to be checked as well as the
    // type.
    const uint16_t shortValue = 3;
    mApp.mSettings.SetValue(kAppKey, "SfxVolume", Kite::REG_DWORD, &shortValue, 2);
    // Four zero bytes taken as a DWORD would mean windowed. That mWindowed stays false shows that
    // the type is checked and not just the size.
    mApp.mSettings.SetValue(kAppKey, "ScreenMode", Kite::REG_BINARY, "\0\0\0\0", 4);
    mApp.ReadSettingsFromRegistry();
    EXPECT_DOUBLE_EQ(mApp.mMusicVolume, 0.85);
    EXPECT_DOUBLE_EQ(mApp.mSfxVolume, 0.85);
    EXPECT_FALSE(mApp.mWindowed);
}

TEST_F(SettingsRoundTrip, VolumesAreTruncatedAndOnlyUserMutesAreSaved)
{
    mApp.mMusicVolume = 0.859;
    mApp.mSfxVolume = 0.5;
    // The argument true marks an automatic mute, false one by the user. The automatic mute is not
    // lifted before the second save, so the stored 1 comes from the user's mute that was added to
    // it.
    mApp.Mute(true);
    mApp.SaveSettingsToRegistry();
    EXPECT_EQ(Stored("MusicVolume"), 85u);
    EXPECT_EQ(Stored("SfxVolume"), 50u);
    EXPECT_EQ(Stored("Muted"), 0u) << "a mute from a lost focus is not remembered";
    mApp.Mute(false);
    mApp.SaveSettingsToRegistry();
    EXPECT_EQ(Stored("Muted"), 1u);
}

TEST_F(SettingsRoundTrip, AStringTextReplacesTheRegistryKey)
{
    // The text takes the place of the key set in SetUp, and it has to do so before the InProgress
    // mark is written, since the mark is expected under the new path.
    mApp.SetString("RegistryKey", L"Other\\Key");
    mApp.ReadSettingsFromRegistry();
    EXPECT_EQ(mApp.mRegistryKey, "Other\\Key");
    uint32_t inProgress = 0;
    EXPECT_TRUE(mApp.mSettings.GetDWord("SOFTWARE\\Other\\Key", "InProgress", inProgress));
    EXPECT_EQ(inProgress, 1u);
}

TEST_F(SettingsRoundTrip, AScreenSaverDoesNotMarkItselfInProgress)
{
    mApp.mIsScreenSaver = true;
    mApp.ReadSettingsFromRegistry();
    uint32_t inProgress = 0;
    EXPECT_FALSE(mApp.mSettings.GetDWord(kAppKey, "InProgress", inProgress));
}

// Records the options the parser reports.
class OptionRecorder : public TestApplication
{
public:
    // Does not pass the option on to the base class, so the option is recorded here and not acted
    // on.
    void OnCommandLineOption(const std::string& name, const std::string& value) override
    {
        mOptions.emplace_back(name, value);
    }
    // Kept in order of arrival and with repeats, because the tests compare whole lists.
    std::vector<std::pair<std::string, std::string>> mOptions;
};

using Options = std::vector<std::pair<std::string, std::string>>;

TEST(CommandLine, ArgumentsSplitIntoOptions)
{
    // Blanks end an option unless they are inside quotes, and the quotes themselves are dropped.
    // The first = starts the value; a further one inside the quoted value is left out, so x="a=b"
    // gives ab. After a quoted name the option has no value, and the v that follows is lost.
    const std::pair<const char*, Options> cases[] = {
        {"a=1 b=\"two words\" c", {{"a", "1"}, {"b", "two words"}, {"c", ""}}},
        {"\"b=two words\"", {{"b", "two words"}}},
        {"-windowed", {{"-windowed", ""}}},
        {"x=\"a=b\"", {{"x", "ab"}}},
        {"  a  b ", {{"a", ""}, {"b", ""}}},
        {"\"quoted name\"=v", {{"quoted name", ""}}},
        // An option without a name is dropped together with its value.
        {"=stray a=1", {{"a", "1"}}},
        {"=stray", {}},
        {"\"=quoted\" b", {{"b", ""}}},
        {"", {}},
    };
    for (const auto& [args, expected] : cases) {
        // A new recorder for each row, since mOptions keeps growing.
        OptionRecorder app;
        app.ParseCommandLineArgs(args);
        EXPECT_EQ(app.mOptions, expected) << args;
    }
}

TEST(CommandLine, TheProgramNameIsSkipped)
{
    // Just one blank after the program name is removed, so two blanks leave " a". The parser skips
    // leading blanks itself. A quoted program name ends at its closing quote, not at the blank
    // inside it.
    const std::pair<const char*, const char*> withArguments[] = {
        {"game a=1", "a=1"},
        {"\"/opt/my game/dulcetta3\" a=1 b", "a=1 b"},
        {"game  a", " a"},
    };
    for (const auto& [line, args] : withArguments) {
        std::string found;
        ASSERT_TRUE(Kite::SplitCommandLine(line, found)) << line;
        EXPECT_EQ(found, args);
    }
    // False means that there is nothing to parse: a bare name, a quote that is never closed, a
    // quoted name with nothing after it, or an empty line.
    for (const char* line : {"game", "\"/opt/my game/dulcetta3 a=1", "\"quoted\"", ""}) {
        std::string found;
        EXPECT_FALSE(Kite::SplitCommandLine(line, found)) << line;
    }
}

TEST(CommandLine, ProcessArgumentsAreJoinedWithQuotesAroundBlanks)
{
    EXPECT_EQ(Platform::JoinCommandLine({"/bin/game", "a=1", "b=two words", "c"}),
              "/bin/game a=1 \"b=two words\" c");
    OptionRecorder app;
    std::string args;
    // From separate arguments to one line and back. The program path holds a blank, so without
    // quotes around it the split would come after "/my" and the rest of the path would be parsed
    // as an option.
    ASSERT_TRUE(Kite::SplitCommandLine(
        Platform::JoinCommandLine({"/my dir/game", "a=1", "b=two words", "c"}), args));
    app.ParseCommandLineArgs(args);
    EXPECT_EQ(app.mOptions, (Options{{"a", "1"}, {"b", "two words"}, {"c", ""}}));

    const std::vector<std::string> own = Platform::ProcessArguments();
    ASSERT_FALSE(own.empty());
    // Element 0 is the program itself. The text is part of the test executable's name and has to
    // follow if that is renamed.
    EXPECT_NE(own[0].find("test_framework_app_settings"), std::string::npos);
}

TEST(CommandLine, InitParsesOnlyOnce)
{
    OptionRecorder app;
    app.mWindowed = true;
    app.mCommandLineParsed = true;
    app.Init();
    EXPECT_TRUE(app.mOptions.empty());
    // Parsing sets the flag by itself, without Init, so an Init that comes later leaves the
    // command line alone.
    OptionRecorder fresh;
    fresh.ParseCommandLine();
    EXPECT_TRUE(fresh.mCommandLineParsed);
}

TEST(StringTable, DefaultsAndReplacements)
{
    TestApplication app;
    // The second argument is returned for a missing name, so an "x" would show that a default text
    // is absent.
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_OK", "x"), "OK");
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_CANCEL", "x"), "CANCEL");
    EXPECT_EQ(app.GetString("UPDATE_CHECK_TITLE", "x"), "Update Check");
    EXPECT_EQ(app.GetString("UP_TO_DATE_TITLE", "x"), "Up to Date");
    EXPECT_EQ(app.GetString("NEW_VERSION_TITLE", "x"), "New Version");
    EXPECT_EQ(app.GetString("NEW_VERSION_BODY", "x"),
              "There is an update available for this product.  Would you like to visit the web "
              "site to download it?");
    // Two more than the six names looked up above. Adding or removing a default text means
    // changing this number.
    EXPECT_EQ(app.mStringTable.size(), 8u);
    EXPECT_EQ(app.GetString("NOT_THERE", "exactly this"), "exactly this");
    EXPECT_EQ(app.GetString("dialog_button_ok", "case matters"), "case matters");
    app.SetString("DIALOG_BUTTON_OK", L"Fine");
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_OK", "x"), "Fine");
    app.SetString("LATIN", L"Cr\u00e8me");
    // Wide texts come back with one byte per character here: U+00E8 becomes the byte E8, as in
    // Latin-1, not the two bytes that UTF-8 needs.
    EXPECT_EQ(app.GetString("LATIN", "x"), "Cr\xe8me");
}

} // namespace
