/*
 * Runs the whole capability test against a fake display object and checks the verdict it leaves: a
 * failure reason, a warning and whether the verdict is new. A typical test first arranges the
 * machine (memory, formats, failing calls, faulty drawing or cached settings), then calls RunTest,
 * then reads the verdict, the recorded device calls and the stored settings. A full run draws five
 * scenes, so the number of BeginScene calls tells how far it came, and zero means that nothing was
 * drawn. The card lists are also tested directly, without a run.
 */
#include "framework/graphics/d3d/D3DTester.h"
#include "platform/display/Direct3DResults.h"
#include "tests/framework/graphics/d3d/d3dtest/TesterMachine.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utime.h>
#include <vector>

namespace {

using Kite::D3DTester;
using TesterTest::FakeDirectDraw;

// Where the verdict is cached: the application's key "Maker\Game" between "SOFTWARE\" and
// "\Test3D". It has to follow the mRegistryKey set in the fixture.
const std::string kKey = "SOFTWARE\\Maker\\Game\\Test3D";
// The screen of the fake desktop: 1280 x 800 at 4 bytes per pixel.
constexpr uint32_t kScreenBytes = 1280u * 800u * 4u;

// Bytes counting up from the first: 0x11 gives 0x11 to 0x20, the identifier the fake adapter
// reports. Other counts make entries of the wrong length for the cache tests.
std::vector<uint8_t> IdentifierBytes(uint8_t first, size_t count = 16)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Runs in its own folder, where the card lists are looked for.
class ScopedWorkingFolder
{
public:
    // The old folder is saved before the body changes it. The current folder belongs to the whole
    // process, so declare this object after the TempFolder: it is then destroyed first, and the
    // process has left the folder by the time the TempFolder goes.
    explicit ScopedWorkingFolder(const std::string& folder)
        : mPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(mPrevious); }

private:
    std::filesystem::path mPrevious;
};

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\r\n" as written. The temporary stream is closed at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// Sets the modification time to 15 June, in UTC. In the middle of the year no time zone can move
// the date into a neighbouring year.
void SetFileYear(const std::string& path, int year)
{
    std::tm when = {};
    // tm_year counts from 1900 and tm_mon from 0, so 5 is June.
    when.tm_year = year - 1900;
    when.tm_mon = 5;
    when.tm_mday = 15;
    const std::time_t seconds = timegm(&when);
    const utimbuf times = {seconds, seconds};
    // A failing ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// Fixture with one fake machine, one application and one tester joined to it. googletest builds it
// anew for each test, but loops inside a test share mApp and its settings, which is why some of
// them delete the key in every round.
class Tester : public testing::Test
{
protected:
    Tester()
    {
        mApp.mRegistryKey = "Maker\\Game";
        mTester.mApp = &mApp;
    }

    void Run() { mTester.RunTest(&mDD, 1); }
    // The count adds up over all runs on mDD, and a BeginScene that fails is counted as well.
    bool Tested() const { return mDD.mDevice.CountCalls("BeginScene") > 0; }
    Platform::SettingsStore& Settings() { return mApp.mSettings; }

    // A cache as a passing run on this machine writes it.
    void WriteCache(const std::string& failure = "", const std::string& warning = "")
    {
        ASSERT_TRUE(Settings().CreateKey(kKey));
        Settings().SetDWord(kKey, "Version", 2);
        // The limits in megabytes. They are stored with the verdict, and a cache with a different
        // recommended limit is not used.
        Settings().SetDWord(kKey, "MinVidMemory", 6);
        Settings().SetDWord(kKey, "RecVidMemory", 14);
        SetCachedIdentifier(IdentifierBytes(0x11));
        Settings().SetString(kKey, "FailureReason", failure);
        Settings().SetString(kKey, "Warning", warning);
    }
    // Takes any number of bytes, so that identifiers of a wrong length can be stored too.
    void SetCachedIdentifier(const std::vector<uint8_t>& bytes)
    {
        Settings().SetValue(kKey, "DisplayGUID", Platform::kSettingsBinary, bytes.data(),
                            static_cast<uint32_t>(bytes.size()));
    }
    // The raw stored value: its type and bytes.
    std::pair<uint32_t, std::string> Stored(const std::string& name)
    {
        // Asks twice: without a buffer for the size, then with one for the bytes. A missing value
        // comes back as type 0 with a readable text, so a comparison fails with a clear message
        // instead of reading an empty buffer.
        uint32_t type = 0;
        uint32_t size = 0;
        if (Settings().QueryValue(kKey, name, &type, nullptr, &size) !=
            Platform::SettingsResult::Ok)
            return {0, "<missing>"};
        // A std::string keeps zeros inside the value, which the numbers and the terminators of the
        // texts depend on.
        std::string bytes(size, '\0');
        Settings().QueryValue(kKey, name, &type, bytes.data(), &size);
        return {type, bytes};
    }

    // Members are destroyed in reverse order, so mTester goes before the display object and the
    // application it points to.
    TestSupport::FakeSurfaceLayer mLayer;
    TestSupport::TestApplication mApp;
    FakeDirectDraw mDD;
    D3DTester mTester;
};

TEST_F(Tester, WorkingDevicePassesAndTheVerdictIsStoredWithItsTypes)
{
    Run();
    EXPECT_EQ(mTester.GetFailureReason(), "");
    EXPECT_EQ(mTester.GetWarning(), "");
    EXPECT_TRUE(mTester.IsNewVerdict());
    // Four blend tests and the clip test, one scene each.
    EXPECT_EQ(mDD.mDevice.CountCalls("BeginScene"), 5);
    EXPECT_EQ(mDD.mDevice.CountCalls("EndScene"), 5);

    // The length is given because the text would otherwise end at the first zero. The number is
    // stored with its lowest byte first.
    const std::string two("\x02\x00\x00\x00", 4);
    EXPECT_EQ(Stored("Version"), std::make_pair(uint32_t{Platform::kSettingsDWord}, two));
    EXPECT_EQ(Stored("MinVidMemory"),
              std::make_pair(uint32_t{Platform::kSettingsDWord}, std::string("\x06\0\0\0", 4)));
    EXPECT_EQ(Stored("RecVidMemory"),
              std::make_pair(uint32_t{Platform::kSettingsDWord}, std::string("\x0E\0\0\0", 4)));
    const std::vector<uint8_t> id = IdentifierBytes(0x11);
    EXPECT_EQ(Stored("DisplayGUID"), std::make_pair(uint32_t{Platform::kSettingsBinary},
                                                    std::string(id.begin(), id.end())));
    // The texts keep their terminating zero.
    EXPECT_EQ(Stored("FailureReason"),
              std::make_pair(uint32_t{Platform::kSettingsString}, std::string(1, '\0')));
    EXPECT_EQ(Stored("Warning"),
              std::make_pair(uint32_t{Platform::kSettingsString}, std::string(1, '\0')));

    // The objects it made: a 100 x 100 3D target, a hardware device on it, two 64 x 64
    // managed A8R8G8B8 textures; all of them and the display object released again.
    ASSERT_EQ(mDD.mSurfaces.size(), 3u);
    // mSurfaces lists the surfaces in the order they were made: the target first, then the two
    // textures.
    EXPECT_EQ(mDD.mSurfaces[0]->GetWidth(), 100);
    EXPECT_EQ(mDD.mSurfaces[0]->GetHeight(), 100);
    EXPECT_EQ(mDD.mSurfaces[0]->GetCaps(),
              Platform::DDSCAPS_OFFSCREENPLAIN | Platform::DDSCAPS_3DDEVICE);
    EXPECT_EQ(mDD.mDirect3D.mDeviceType, Platform::InterfaceId::IDirect3DHALDevice);
    for (int i = 1; i < 3; ++i) {
        Platform::MemorySurface& texture = *mDD.mSurfaces[i];
        EXPECT_EQ(texture.GetWidth(), 64);
        EXPECT_EQ(texture.GetCaps(), Platform::DDSCAPS_TEXTURE);
        EXPECT_EQ(texture.GetCaps2(), Platform::DDSCAPS2_TEXTUREMANAGE);
        EXPECT_EQ(texture.GetFormat().mBitsPerPixel, 32);
        EXPECT_EQ(texture.GetFormat().mAlphaMask, 0xFF000000u);
    }
    EXPECT_EQ(mDD.mCooperativeFlags, Platform::DDSCL_NORMAL);
    EXPECT_EQ(mDD.mVidMemCaps, Platform::DDSCAPS_VIDEOMEMORY);
    // The display object and the device end at 1, the count they also show after a run that fails
    // at its first call. The Direct3D object ends at 0, held by nobody.
    EXPECT_EQ(mDD.mReferences, 1);
    EXPECT_EQ(mDD.mDevice.mReferences, 1);
    EXPECT_EQ(mDD.mDirect3D.mReferences, 0);
    EXPECT_TRUE(Kite::gTestUseA8R8G8B8);
}

// What the settings hold before a run and what the run must make of it. The cases start from a
// valid cache and spoil the value their name tells of.
struct CacheCase
{
    // Becomes part of the googletest name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* mName;
    bool mCached; // the values below are stored before the run
    uint32_t mVersion;
    uint32_t mRecVidMemory;
    size_t mIdentifierSize;
    uint8_t mIdentifierFirst; // 0x11 is this machine's
    std::string mFailure;
    const char* mWarning; // null: no value
    // Kept apart from mNewVerdict because a cached failure is tested again and yet does not count
    // as new.
    bool mTested;
    bool mNewVerdict;
    const char* mVerdictWarning;
};

// Adds parameters to the existing fixture; WithParamInterface is the googletest base for a fixture
// that does not derive from TestWithParam.
class TesterCache : public Tester, public testing::WithParamInterface<CacheCase>
{
};

TEST_P(TesterCache, DecidesWhetherToTestAgain)
{
    const CacheCase& c = GetParam();
    if (c.mCached) {
        // A null warning is stored as an empty text first, since a std::string must not be built
        // from a null pointer, and the value is deleted afterwards.
        WriteCache(c.mFailure, c.mWarning != nullptr ? c.mWarning : "");
        Settings().SetDWord(kKey, "Version", c.mVersion);
        Settings().SetDWord(kKey, "RecVidMemory", c.mRecVidMemory);
        SetCachedIdentifier(IdentifierBytes(c.mIdentifierFirst, c.mIdentifierSize));
        if (c.mWarning == nullptr)
            Settings().DeleteValue(kKey, "Warning");
    }
    Run();
    EXPECT_EQ(Tested(), c.mTested);
    EXPECT_EQ(mTester.IsNewVerdict(), c.mNewVerdict);
    // Holds in every case because the fake machine works: a cached failure is replaced by the
    // result of the new test.
    EXPECT_EQ(mTester.GetFailureReason(), "");
    EXPECT_EQ(mTester.GetWarning(), c.mVerdictWarning);
    // Whatever was cached, the settings now hold this machine's verdict.
    uint32_t value = 0;
    EXPECT_TRUE(Settings().GetDWord(kKey, "Version", value));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(Settings().GetDWord(kKey, "RecVidMemory", value));
    EXPECT_EQ(value, 14u);
    const std::vector<uint8_t> id = IdentifierBytes(0x11);
    EXPECT_EQ(Stored("DisplayGUID").second, std::string(id.begin(), id.end()));
    EXPECT_EQ(Stored("FailureReason").second, std::string(1, '\0'));
    EXPECT_EQ(Stored("Warning").second, std::string(c.mVerdictWarning) + '\0');
}

// Constants of the whole program, so the c_str() pointers kept in the cases stay valid while the
// tests run.
const std::string kClip = "Clip problem detected.";
// 4096 characters and the closing zero make 4097 bytes, one more than fits.
const std::string kLongWarning(4096, 'w');

// The two identifiers of 15 and 17 bytes begin with the right bytes, so their length alone must
// void the cache. The function at the end names each test after its case, as in
// Cases/TesterCache.DecidesWhetherToTestAgain/Valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, TesterCache,
    testing::Values(CacheCase{"NoCache", false, 2, 14, 16, 0x11, "", "", true, true, ""},
                    CacheCase{"Valid", true, 2, 14, 16, 0x11, "", "", false, false, ""},
                    CacheCase{"ValidWithClipWarning", true, 2, 14, 16, 0x11, "", kClip.c_str(),
                              false, false, kClip.c_str()},
                    CacheCase{"Version1", true, 1, 14, 16, 0x11, "", "", true, true, ""},
                    CacheCase{"OtherAdapter", true, 2, 14, 16, 0x12, "", "", true, true, ""},
                    CacheCase{"IdentifierOf15Bytes", true, 2, 14, 15, 0x11, "", "", true, true, ""},
                    CacheCase{"IdentifierOf17Bytes", true, 2, 14, 17, 0x11, "", "", true, true, ""},
                    CacheCase{"OtherMemoryLimit", true, 2, 32, 16, 0x11, "", "", true, true, ""},
                    // A cached failure is tested again on every start; the verdict was read from
                    // the cache, so it does not count as new.
                    CacheCase{"CachedFailure", true, 2, 14, 16, 0x11, "Alpha blend Not Supported",
                              kClip.c_str(), true, false, ""},
                    // Texts that do not fit 4096 bytes with their zero count as missing.
                    CacheCase{"FailureTextTooLong", true, 2, 14, 16, 0x11, std::string(5000, 'x'),
                              "", true, true, ""},
                    CacheCase{"WarningTooLong", true, 2, 14, 16, 0x11, "", kLongWarning.c_str(),
                              true, true, ""},
                    CacheCase{"WarningMissing", true, 2, 14, 16, 0x11, "", nullptr, true, true,
                              ""}),
    [](const testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.mName); });

TEST_F(Tester, WithoutSettingsNothingIsCachedAndEveryRunTests)
{
    // An empty key leaves no place for the verdict, so the second run cannot know of the first.
    mApp.mRegistryKey.clear();
    for (int run = 0; run < 2; ++run) {
        D3DTester tester;
        tester.mApp = &mApp;
        tester.RunTest(&mDD, 1);
        EXPECT_TRUE(tester.IsNewVerdict());
        EXPECT_EQ(tester.GetFailureReason(), "");
    }
    // Both runs share one device, hence 2 × 5 scenes.
    EXPECT_EQ(mDD.mDevice.CountCalls("BeginScene"), 10);
    EXPECT_FALSE(Settings().KeyExists(kKey));
}

// The memory that counts is the free memory reported by the display object plus the screen. The
// lower limit is inclusive: 6 MB pass, one byte less fails. Between 6 and 14 MB the card is merely
// low on memory, which leaves no trace in the final verdict.
TEST_F(Tester, VideoMemoryAgainstTheLimits)
{
    struct Case
    {
        uint32_t mTotalBytes; // screen included
        bool mCached;
        bool mTested;
        const char* mFailure;
    };
    const Case cases[] = {
        {4u << 20, false, false, "Not enough video memory."},
        {(6u << 20) - 1, false, false, "Not enough video memory."},
        {6u << 20, false, true, ""},
        // "Low video memory." is set, then cleared by the tests or replaced by the cache.
        {10u << 20, false, true, ""},
        {10u << 20, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTotalBytes);
        // The rounds share one settings store, and the verdict of the round before would be taken
        // for a cache.
        Settings().DeleteKey(kKey);
        if (c.mCached)
            WriteCache();
        FakeDirectDraw dd;
        // Turns the total into what the fake reports: 4 MB are 4194304 bytes, less 4096000 for the
        // screen leaves 98304. Totals in the table have to stay above the screen size, or the
        // unsigned subtraction wraps round.
        dd.mVideoMemory = c.mTotalBytes - kScreenBytes;
        D3DTester tester;
        tester.mApp = &mApp;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene") > 0, c.mTested);
        EXPECT_EQ(tester.GetFailureReason(), c.mFailure);
        EXPECT_EQ(tester.GetWarning(), "");
        // A run that stops for lack of memory has a new verdict too, and it is stored like the
        // others.
        EXPECT_EQ(tester.IsNewVerdict(), !c.mCached);
        EXPECT_EQ(Stored("FailureReason").second, std::string(c.mFailure) + '\0');
    }
}

TEST_F(Tester, FailedMemoryQueryDoesNotReachTheVerdict)
{
    // Unlike the calls in FailedCallsBecomeTheFailureReason, this one may fail without ending the
    // run, and it leaves no warning either.
    mDD.Fail("GetAvailableVidMem", Platform::DDERR_GENERIC);
    Run();
    EXPECT_TRUE(Tested());
    EXPECT_EQ(mTester.GetFailureReason(), "");
    EXPECT_EQ(mTester.GetWarning(), "");
}

TEST_F(Tester, TextureFormats)
{
    using Kite::TextureFormatPixelFormat;
    struct Case
    {
        std::vector<int> mFormats;
        const char* mFailure;
        const char* mWarning;
        // 0 means that no texture may be made at all.
        int mTextureBits;
        uint32_t mAlphaMask;
    };
    // With A4R4G4B4 on offer the run falls back to it and just warns. R5G6B5 has no alpha bits and
    // cannot replace it, so the second case fails while the warning about the missing 32-bit
    // format still stands.
    const Case cases[] = {
        {{Kite::kTextureFormatR5G6B5, Kite::kTextureFormatA4R4G4B4},
         "",
         "A8R8G8B8 texture format not supported.",
         16,
         0xF000},
        {{Kite::kTextureFormatR5G6B5},
         "A4R4G4B4 and A8R8G8B8 texture formats not supported.",
         "A8R8G8B8 texture format not supported.",
         0,
         0},
    };
    for (const Case& c : cases) {
        FakeDirectDraw dd;
        // Drops the formats the fake offers by default, so that the device lists exactly those of
        // the case.
        dd.mDevice.mFormats.clear();
        for (int format : c.mFormats)
            dd.mDevice.mFormats.push_back(TextureFormatPixelFormat(format));
        D3DTester tester;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(tester.GetFailureReason(), c.mFailure);
        EXPECT_EQ(tester.GetWarning(), c.mWarning);
        if (c.mTextureBits == 0) {
            // The render target is made before the formats are judged, so it is the one surface
            // here.
            EXPECT_EQ(dd.mSurfaces.size(), 1u);
            EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), 0);
            continue;
        }
        // The nibble textures still pass the five tests.
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), 5);
        // The run itself sets this global, and Draw in turn writes 16-bit texels.
        EXPECT_FALSE(Kite::gTestUseA8R8G8B8);
        ASSERT_EQ(dd.mSurfaces.size(), 3u);
        EXPECT_EQ(dd.mSurfaces[2]->GetFormat().mBitsPerPixel, c.mTextureBits);
        EXPECT_EQ(dd.mSurfaces[2]->GetFormat().mAlphaMask, c.mAlphaMask);
    }
}

// Lets one call fail at a time and follows it to the failure reason, which joins the name of the
// call with the name of its result. The run must stop there, close an open scene, release what it
// holds and store the reason.
TEST_F(Tester, FailedCallsBecomeTheFailureReason)
{
    struct Case
    {
        const char* mCall; // "device:" for the 3D device's calls
        // Which call of that name fails: for CreateSurface 1 is the target, 2 and 3 are the
        // textures. Device calls do not use it.
        int mOccurrence;
        Platform::HRESULT mResult;
        const char* mFailure;
        // Scenes begun by the time the run stops. SetTextureStageState shows 4 because the first
        // three scenes get by without it; a BeginScene that fails counts as 1.
        int mScenes;
    };
    // The texts are compared to the letter because they also end up in the settings. The one for
    // BeginScene has no call name before the colon.
    const Case cases[] = {
        {"GetDeviceIdentifier", 0, Platform::DDERR_GENERIC,
         "DXError - GetDeviceIdentifier: DSERR_GENERIC", 0},
        {"QueryInterface", 0, Platform::DDERR_UNSUPPORTED,
         "DXError - QueryInterface IID_IDirect3D7: DDERR_UNSUPPORTED", 0},
        {"SetCooperativeLevel", 0, Platform::DDERR_INVALIDPARAMS,
         "DXError - SetCooperativeLevel: DDERR_INVALIDPARAMS", 0},
        {"CreateSurface", 1, Platform::DDERR_OUTOFVIDEOMEMORY,
         "DXError - CreateSurface (Primary): DDERR_OUTOFVIDEOMEMORY", 0},
        {"CreateSurface", 2, Platform::DDERR_OUTOFVIDEOMEMORY,
         "DXError - CreateSurface (TextureSurface1): DDERR_OUTOFVIDEOMEMORY", 0},
        {"CreateSurface", 3, Platform::DDERR_OUTOFVIDEOMEMORY,
         "DXError - CreateSurface (TextureSurfacd2): DDERR_OUTOFVIDEOMEMORY", 0},
        {"device:EnumTextureFormats", 0, Platform::D3DERR_INVALID_DEVICE,
         "DXError - EnumTextureFormats: D3DERR_INVALID_DEVICE", 0},
        {"device:BeginScene", 0, Platform::D3DERR_SCENE_BEGIN_FAILED,
         "DXError - : D3DERR_SCENE_BEGIN_FAILED", 1},
        {"device:Clear", 0, Platform::DDERR_SURFACELOST, "DXError - Clear: DDERR_SURFACELOST", 1},
        {"device:SetRenderState", 0, Platform::D3DERR_CONFLICTINGRENDERSTATE,
         "DXError - D3DRENDERSTATE_ALPHABLENDENABLE, TRUE: D3DERR_CONFLICTINGRENDERSTATE", 1},
        {"device:SetTextureStageState", 0, Platform::D3DERR_UNSUPPORTEDALPHAOPERATION,
         "DXError - D3DTSS_ALPHAOP, D3DTOP_MODULATE: D3DERR_UNSUPPORTEDALPHAOPERATION", 4},
        {"device:SetTexture", 0, Platform::D3DERR_TEXTURE_NO_SUPPORT,
         "DXError - SetTexture theTexture: D3DERR_TEXTURE_NO_SUPPORT", 1},
        {"device:DrawPrimitive", 0, Platform::D3DERR_TOOMANYPRIMITIVES,
         "DXError - DrawPrimitive: D3DERR_TOOMANYPRIMITIVES", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFailure);
        // A failure left by the round before would be tested again but would not count as new, and
        // IsNewVerdict() below would fail.
        Settings().DeleteKey(kKey);
        FakeDirectDraw dd;
        const std::string call = c.mCall;
        // rfind with position 0 looks at the start of the text alone, so this asks whether the
        // call has the prefix; substr(7) then cuts off its seven characters.
        if (call.rfind("device:", 0) == 0)
            dd.mDevice.mFailures[call.substr(7)] = c.mResult;
        else
            dd.Fail(call, c.mResult, c.mOccurrence);
        D3DTester tester;
        tester.mApp = &mApp;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(tester.GetFailureReason(), c.mFailure);
        EXPECT_TRUE(tester.IsNewVerdict());
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), c.mScenes);
        // A scene that was begun is ended, and everything made is released.
        const bool begun = call != "device:BeginScene";
        // A BeginScene that failed opened no scene, so there must be no EndScene for it.
        EXPECT_EQ(dd.mDevice.CountCalls("EndScene"), begun ? c.mScenes : 0);
        EXPECT_EQ(dd.mReferences, 1);
        EXPECT_EQ(dd.mDevice.mReferences, 1);
        EXPECT_EQ(Stored("FailureReason").second, std::string(c.mFailure) + '\0');
    }
}

TEST_F(Tester, FailedDeviceCreationNamesItsResult)
{
    // The result has a field of its own because CreateDevice is a call of the Direct3D object, not
    // of the display object or the device. That object was already obtained when the call fails,
    // and it still has to be released.
    mDD.mDirect3D.mCreateDeviceResult = Platform::D3DERR_INVALID_DEVICE;
    Run();
    EXPECT_EQ(mTester.GetFailureReason(), "DXError - CreateDevice: D3DERR_INVALID_DEVICE");
    EXPECT_EQ(mDD.mDirect3D.mReferences, 0);
}

// The depth of the target matters when the picture is read back, so the first scene is drawn and
// ended before the run fails.
TEST_F(Tester, TargetDepthsThatCannotBeReadBack)
{
    struct Case
    {
        Platform::DisplayFormat mFormat;
        const char* mFailure;
    };
    // The second format has 8 bits per pixel with 3 for red, 3 for green and 2 for blue. It gets
    // the general message, while 24 bits have one of their own.
    const Case cases[] = {
        {TestSupport::FakeSurfaceLayer::R8G8B8(), "Can't test 24-bit mode."},
        {{8, 0xE0, 0x1C, 0x03}, "Invalid Color Depth"},
    };
    for (const Case& c : cases) {
        FakeDirectDraw dd;
        dd.mPlainFormat = c.mFormat;
        D3DTester tester;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(tester.GetFailureReason(), c.mFailure);
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), 1);
        EXPECT_EQ(dd.mDevice.CountCalls("EndScene"), 1);
    }
}

// Gives the device one drawing fault at a time. A wrong colour is a failure and ends the run at
// that scene, hence the counts 1, 2 and 4. An uneven colour or a shifted clip is just a warning,
// and all five scenes are drawn.
TEST_F(Tester, RenderResultsDecideTheVerdict)
{
    struct Case
    {
        const char* mName;
        // Applied to the device before the run.
        std::function<void(TesterTest::DrawingDevice&)> mBreak;
        const char* mFailure;
        const char* mWarning;
        int mScenes;
    };
    using Device = TesterTest::DrawingDevice;
    const Case cases[] = {
        {"SourceAlphaDrawnOpaque",
         [](Device& d) {
             // The first value is the one the tester sets, the second the one the device uses
             // instead. With ONE the source is no longer weakened by its alpha.
             d.mReplacedStates[Platform::D3DRENDERSTATE_SRCBLEND] = {Platform::D3DBLEND_SRCALPHA,
                                                                     Platform::D3DBLEND_ONE};
         },
         "Alpha blend Not Supported", "", 1},
        {"NoAdditiveDestination",
         [](Device& d) {
             // With ZERO the colour already on the target is dropped instead of added to. The
             // first scene does not depend on this and passes, so the run ends in the second.
             d.mReplacedStates[Platform::D3DRENDERSTATE_DESTBLEND] = {Platform::D3DBLEND_ONE,
                                                                      Platform::D3DBLEND_ZERO};
         },
         "Additive blend not supported.", "", 2},
        {"VertexAlphaIgnored", [](Device& d) { d.mIgnoreAlphaModulate = true; },
         "AlphaModulated blend not supported.", "", 4},
        {"SpeckleInTheFirstScene", [](Device& d) { d.mSpeckleScene = 1; }, "",
         "Alpha blend test not uniform.", 5},
        {"SpeckleInTheSecondScene", [](Device& d) { d.mSpeckleScene = 2; }, "",
         "Additive blend test not uniform.", 5},
        {"SpeckleInTheThirdScene", [](Device& d) { d.mSpeckleScene = 3; }, "",
         "AlphaAdd blend test not uniform.", 5},
        {"SpeckleInTheFourthScene", [](Device& d) { d.mSpeckleScene = 4; }, "",
         "AlphaModulated blend test not uniform.", 5},
        // A clip that loses one column shifts the stripes; one that loses two cannot be seen.
        {"ClipOffByOne", [](Device& d) { d.mClipShift = 1; }, "", "Clip problem detected.", 5},
        {"ClipOffByTwo", [](Device& d) { d.mClipShift = 2; }, "", "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case has its own device because the scene counts and the faults would otherwise
        // carry over.
        FakeDirectDraw dd;
        c.mBreak(dd.mDevice);
        D3DTester tester;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(tester.GetFailureReason(), c.mFailure);
        EXPECT_EQ(tester.GetWarning(), c.mWarning);
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), c.mScenes);
    }
}

TEST_F(Tester, ScenesDrawTheirQuadsWithTheirStates)
{
    Run();
    // Quads in drawing order: numbers 0 to 7 come in pairs from the four blend scenes, number 8 is
    // the clip test. Vertex i of quad q is v[q * 4 + i].
    const std::vector<Kite::D3DVertex>& v = mDD.mDevice.mVertices;
    // Two quads in each blend test, one in the clip test.
    ASSERT_EQ(v.size(), 9u * 4u);
    // Top left, top right, bottom left, bottom right, each as x, y, u, v. The half pixel puts the
    // 64 texels exactly on 64 pixels, since Direct3D 7 has pixel centres at whole coordinates.
    const float corners[4][4] = {
        {-0.5f, -0.5f, 0, 0}, {63.5f, -0.5f, 1, 0}, {-0.5f, 63.5f, 0, 1}, {63.5f, 63.5f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].sx, corners[i][0]);
        EXPECT_EQ(v[i].sy, corners[i][1]);
        EXPECT_EQ(v[i].tu, corners[i][2]);
        EXPECT_EQ(v[i].tv, corners[i][3]);
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
        // The alpha-modulated test's second quad carries half alpha; the clip quad sits at -2.
        EXPECT_EQ(v[7 * 4 + i].color, 0x80FFFFFFu);
        // The clip quad reaches from -2.5 to 61.5, so 62 of its 64 columns and rows stay on the
        // target. That is the 62 square in which CountStripeErrors looks.
        EXPECT_EQ(v[8 * 4 + i].sx, corners[i][0] - 2);
        EXPECT_EQ(v[8 * 4 + i].sy, corners[i][1] - 2);
    }
    // The device keeps the states last set, so they can still be read after the run.
    const TestSupport::FakeDirect3DDevice& device = mDD.mDevice;
    EXPECT_EQ(device.mRenderStates.at(Platform::D3DRENDERSTATE_CULLMODE), Platform::D3DCULL_NONE);
    EXPECT_EQ(device.mRenderStates.at(Platform::D3DRENDERSTATE_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(device.CountCalls("Clear"), 5);
    EXPECT_EQ(device.mClearColor, 0xFF000000u);
}

TEST_F(Tester, CardsAndDriverAge)
{
    // An empty folder, so that no card list lying in the real working folder can decide a case.
    TestSupport::TempFolder folder;
    const ScopedWorkingFolder inFolder(folder.Path());
    struct Case
    {
        const char* mDescription;
        int mDriverYear;
        bool mSupported;
    };
    // Without lists a card is supported if its description begins with a known maker or its driver
    // is from 2002 or later. Year 0, an unknown driver, counts as old. The last two descriptions
    // contain the letters "ati" further in, which must not be enough.
    const Case withoutLists[] = {
        {"ATI RADEON 9800", 2001, true}, {"Generic Card", 2001, false},
        {"Generic Card", 2004, true},    {"Generic Card", 2002, true},
        {"Generic Card", 0, false},      {"nVidia GeForce2", 0, true},
        {"ATI Rage 128", 0, true},       {"Rage 128 by ati", 0, false},
        {"Corporation 3D", 0, false},
    };
    for (const Case& c : withoutLists) {
        // Set by hand, as no run has read a driver file here.
        mTester.mDriverYear = c.mDriverYear;
        EXPECT_EQ(mTester.IsSupportedCard(c.mDescription), c.mSupported) << c.mDescription;
    }

    struct ListCase
    {
        const char* mRefused; // null: no file
        const char* mAccepted;
        const char* mDescription;
        int mDriverYear;
        bool mSupported;
    };
    // Entries match anywhere in the description, whatever their case, with blanks trimmed. The
    // refusing list, vhwb.dat, goes first and wins if both match. If vhw.dat exists, it decides
    // alone: a match accepts a 1999 driver, and no match refuses one of 2004, even when the file
    // is empty. A refusing list without a match leaves the usual rule in force.
    const ListCase withLists[] = {
        {"\n  GEFORCE2 \r\n", nullptr, "nVidia GeForce2 MX", 2004, false},
        {"voodoo\n", nullptr, "nVidia GeForce2 MX", 2001, true},
        {nullptr, "banshee\n", "Generic Card", 2004, false},
        {nullptr, "\n\nBanshee\n", "3dfx Voodoo Banshee", 1999, true},
        {nullptr, "", "ATI RADEON 9800", 2004, false},
        {"banshee", "banshee", "3dfx Voodoo Banshee", 2004, false},
    };
    for (const ListCase& c : withLists) {
        SCOPED_TRACE(c.mDescription);
        // Clears the lists of the case before; removing a file that is not there is no error.
        std::filesystem::remove(folder.File("vhwb.dat"));
        std::filesystem::remove(folder.File("vhw.dat"));
        if (c.mRefused != nullptr)
            WriteFile(folder.File("vhwb.dat"), c.mRefused);
        // The test is for null, so an empty text still makes a file, which is a case of its own.
        if (c.mAccepted != nullptr)
            WriteFile(folder.File("vhw.dat"), c.mAccepted);
        mTester.mDriverYear = c.mDriverYear;
        EXPECT_EQ(mTester.IsSupportedCard(c.mDescription), c.mSupported);
    }
}

TEST_F(Tester, UnsupportedCardWarnsFromTheDriverFilesYear)
{
    TestSupport::TempFolder folder;
    const ScopedWorkingFolder inFolder(folder.Path());
    const std::string driver = folder.File("driver.so");
    // Written once, before the loop: writing it again after SetFileYear would set its time back to
    // the present.
    WriteFile(driver, "driver");
    struct Case
    {
        int mYear; // 0: no driver file
        const char* mRefused;
        const char* mWarning;
    };
    const Case cases[] = {
        {2001, nullptr, "Unsupported video card: Generic Card"},
        {2004, nullptr, ""},
        {0, nullptr, "Unsupported video card: Generic Card"},
        {2004, "generic", "Unsupported video card: Generic Card"},
    };
    for (const Case& c : cases) {
        FakeDirectDraw dd;
        if (c.mYear != 0)
            SetFileYear(driver, c.mYear);
        // The display object names the driver file, and the run takes the year from that file's
        // time. For year 0 the path leads nowhere, and mDriverYear has to come out as 0.
        dd.SetIdentity("Generic Card", c.mYear != 0 ? driver : folder.File("missing.so"), 0x11);
        std::filesystem::remove(folder.File("vhwb.dat"));
        if (c.mRefused != nullptr)
            WriteFile(folder.File("vhwb.dat"), c.mRefused);
        D3DTester tester;
        tester.RunTest(&dd, 1);
        EXPECT_EQ(tester.mDriverYear, c.mYear);
        EXPECT_EQ(tester.GetFailureReason(), "");
        EXPECT_EQ(tester.GetWarning(), c.mWarning);
        // An unsupported card is a warning and not a failure, so the scenes are still drawn.
        EXPECT_EQ(dd.mDevice.CountCalls("BeginScene"), 5);
    }
}

TEST(TesterCardList, LinesAreBoundedAndTrimmed)
{
    struct Case
    {
        std::string mList;
        bool mMatches;
    };
    // Blank lines must be skipped, since an empty entry would be found in any description. The
    // rest of an over-long line is dropped and not read as a line of its own: "radeon" after 1024
    // spaces does not count, but on the line after 5000 letters it does. The entry with a zero
    // inside gives its length of 8, or the text would end at that zero.
    const Case cases[] = {
        {"radeon", true},
        {"  radeon\t\r\n", true},
        {"\n\n   \n", false},
        {std::string(5000, 'x') + "\nradeon\n", true},
        // Only the start of an over-long line counts.
        {std::string(1024, ' ') + "radeon\n", false},
        {std::string("rad\0eon\n", 8), true},
        {"geforce\nvoodoo", false},
    };
    for (const Case& c : cases) {
        // Opens the text in memory as a file. fmemopen wants a pointer to writable memory, but a
        // file opened for reading leaves the text alone, so the cast does no harm. The list has to
        // outlive the file, which is closed in the same round.
        std::FILE* file = fmemopen(const_cast<char*>(c.mList.data()), c.mList.size(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(D3DTester::CardListMatches(file, "ATI Radeon 9800"), c.mMatches)
            << c.mList.substr(0, 40);
        std::fclose(file);
    }
}

TEST(TesterDemo, PlaybackUsesTheRecordedVerdictAndTestsNothing)
{
    TestSupport::FakeSurfaceLayer layer;
    TestSupport::TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    // First a run is recorded into the application's demo buffer, then a second tester plays it
    // back from there.
    app.mRecordingDemo = true;
    {
        FakeDirectDraw dd;
        // A fault gives the recorded verdict a warning that the healthy device of the playback
        // could not produce.
        dd.mDevice.mSpeckleScene = 1;
        D3DTester tester;
        tester.mApp = &app;
        tester.RunTest(&dd, 1);
        ASSERT_EQ(tester.GetWarning(), "Alpha blend test not uniform.");
    }
    app.mRecordingDemo = false;
    app.mPlayingDemo = true;
    // Back to the first bit, so that playback reads the verdict just recorded.
    app.mDemoBuffer.mReadBitPos = 0;
    // Takes away the cache left by the recording, so the warning can come from the demo alone, and
    // the last check can show that playback stores nothing.
    app.mSettings.DeleteKey(kKey);

    FakeDirectDraw dd;
    // A trap: if playback asked the adapter for its identifier, the failure reason would show it.
    dd.Fail("GetDeviceIdentifier", Platform::DDERR_GENERIC);
    D3DTester tester;
    tester.mApp = &app;
    tester.RunTest(&dd, 1);
    EXPECT_EQ(tester.GetFailureReason(), "");
    EXPECT_EQ(tester.GetWarning(), "Alpha blend test not uniform.");
    EXPECT_TRUE(tester.IsNewVerdict());
    EXPECT_EQ(dd.Calls("GetDeviceIdentifier"), 0);
    EXPECT_EQ(dd.mReferences, 1);
    EXPECT_FALSE(app.mSettings.KeyExists(kKey));
}

// Without a display object the test makes its own through the module's entry point.
TEST_F(Tester, WithoutADisplayObjectItUsesTheEntryPoint)
{
    // Lets the display object made through the entry point lead to the Direct3D object of mDD, so
    // the scenes can be counted on its device.
    mLayer.mDirect3D = &mDD.mDirect3D;
    mTester.RunTest(nullptr, 1);
    EXPECT_EQ(mTester.GetFailureReason(), "");
    EXPECT_EQ(mDD.mDevice.CountCalls("BeginScene"), 5);

    // The verdict of the first run is in the settings by now, but without the entry point there is
    // no adapter to compare it with, and the run fails before using it.
    mLayer.mMissingEntryPoints.insert("DirectDrawCreateEx");
    D3DTester tester;
    tester.mApp = &mApp;
    tester.RunTest(nullptr, 1);
    EXPECT_EQ(tester.GetFailureReason(), "No DirectDrawCreateEx");
    // The reason replaces the stored one although the verdict does not count as new.
    EXPECT_FALSE(tester.IsNewVerdict());
    EXPECT_EQ(Stored("FailureReason").second, std::string("No DirectDrawCreateEx") + '\0');
    // Still the five scenes of the first run.
    EXPECT_EQ(mDD.mDevice.CountCalls("BeginScene"), 5);
}

} // namespace
