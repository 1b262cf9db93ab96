/*
 * Finds out whether the display adapter can do the textured blending that is needed, and leaves
 * the verdict as two texts: a failure reason, empty on success, and a warning that does not fail
 * the card. RunTest drives it: Init identifies the adapter, consults the stored verdict and builds
 * a small offscreen device, DoTest draws scenes and checks the pixels read back, and the result is
 * stored before Cleanup releases everything. DirectX errors travel as TestException from
 * CheckDXError and become the failure reason in Init or RunScene. The scenes share one device, so
 * render states set by one are still in force in the next.
 */
#include "framework/graphics/d3d/D3DTester.h"

#include "framework/graphics/d3d/D3DHost.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/Direct3D8Probe.h"
#include "framework/graphics/d3d/DirectXErrorString.h"
#include "framework/graphics/d3d/SurfaceConversion.h"
#include "framework/util/StringUtils.h"
#include "platform/d3d/Direct3D.h"
#include "platform/display/DisplaySystem.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Kite {

namespace {

// Stored with each verdict; changing it makes CheckRegistryResults reject the ones written under
// another number.
constexpr uint32_t kCacheVersion = 2;
// Larger than the 64 x 64 picture the scenes draw, so the picture's right and bottom edges stay
// inside the target.
constexpr int kTargetSize = 100;
// Must stay equal to the block size D3DTestImage uploads and draws.
constexpr int kTextureSize = 64;
// The longest failure or warning text the cache gives back, terminator included.
constexpr uint32_t kMaxCachedText = 4096;
// The longest card-list line taken; the rest of a longer line is skipped.
constexpr size_t kMaxCardLine = 1024;
// Where a driver named without a folder lives.
constexpr const char* kSystemFolder = "/usr/lib/";

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

static_assert(sizeof(GUID) == 16, "the display identifier is stored as 16 bytes");

// Clearing the pointer lets Cleanup run repeatedly, as it does at the start of Init, at the end of
// RunTest and in the destructor, without releasing an object twice.
template <typename Interface> void ReleaseInterface(Interface*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// Enumeration callback: the context is the int in ChooseTestTextureFormat that gathers one bit per
// format. Returning D3DENUMRET_OK asks for the next format.
Platform::HRESULT CollectTextureFormat(Platform::DDPixelFormat* format, void* context)
{
    *static_cast<int*>(context) |= TextureFormatBit(*format);
    return Platform::D3DENUMRET_OK;
}

// A cached text: a string value that fits the buffer; its bytes up to the first zero.
bool ReadCachedText(const Platform::SettingsStore& store, const std::string& key,
                    const std::string& name, std::string& text)
{
    std::string buffer(kMaxCachedText, '\0');
    uint32_t type = 0;
    uint32_t size = kMaxCachedText;
    if (store.QueryValue(key, name, &type, buffer.data(), &size) != Platform::SettingsResult::Ok ||
        type != Platform::kSettingsString)
        return false;
    // The size reported by the store is capped so that the resize can't grow the buffer past what
    // was read. Without a zero byte, find gives npos and the whole buffer is kept.
    buffer.resize(std::min(size, kMaxCachedText));
    text = buffer.substr(0, buffer.find('\0'));
    return true;
}

} // namespace

// One blend scene as data for RunBlendTest: two full-picture layers drawn over each other, the
// blend factors for both, and the colour that must come out. The name strings go into the error
// text if setting that state fails.
struct D3DTester::BlendTest
{
    uint32_t mSourceBlend;
    const char* mSourceBlendName;
    uint32_t mDestBlend;
    const char* mDestBlendName;
    bool mModulateAlpha;
    uint32_t mFirstFill;
    uint32_t mSecondFill;
    // Vertex colour of the second layer; the first is drawn with white. Its alpha matters when
    // mModulateAlpha is set.
    uint32_t mSecondColor;
    uint32_t mExpected;
    const char* mNotUniform;
    const char* mFailure;
};

namespace {

constexpr const char* kSourceAlpha = "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA";
constexpr const char* kSourceOne = "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE";
constexpr const char* kDestInverseAlpha = "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA";
constexpr const char* kDestOne = "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE";

} // namespace

D3DTester::~D3DTester()
{
    Cleanup();
}

// Negative HRESULTs are failures; zero and positive ones count as success. Callers must be inside
// a try block that turns the exception into mFailureReason, as Init and RunScene are.
void D3DTester::CheckDXError(Platform::HRESULT result, const char* callName)
{
    if (result < 0)
        throw TestException(std::string("DXError - ") + callName + ": " +
                            GetDirectXErrorString(result));
}

void D3DTester::RunTest(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window)
{
    if (mApp == nullptr || !mApp->IsPlayingDemo()) {
        mResultsChanged = false;
        if (Init(directDraw, window)) {
            DoTest();
        } else if (!mResultsChanged) {
            // Init stopped before its tests, either on a stored pass or on an early failure such
            // as too little memory. The query passes no buffer because it asks just whether a
            // verdict was stored before; if not, this one counts as new.
            uint32_t type = 0;
            uint32_t size = 0;
            const bool cached = mRegKey != nullptr &&
                                mRegKey->QueryValue(mRegKeyPath, "FailureReason", &type, nullptr,
                                                    &size) == Platform::SettingsResult::Ok;
            mNewVerdict = !cached;
            mResultsChanged = true;
        }
        // Has to come before Cleanup, which drops the settings key and path that the write uses.
        if (mResultsChanged)
            WriteRegistryResults();
        Cleanup();
    }
    // A demo keeps the verdict it was recorded with.
    if (mApp != nullptr) {
        mApp->RecordOrReplayString(mFailureReason);
        mApp->RecordOrReplayString(mWarning);
        mApp->RecordOrReplayBool(mNewVerdict);
    }
}

// Leaves mRegKey null unless the application supplies a store and the key exists or can be
// created; the cache methods take null to mean no cache. The store remains the application's and
// is not released here.
void D3DTester::OpenRegistryKey()
{
    mRegKey = nullptr;
    mRegKeyPath.clear();
    std::string path;
    std::string name;
    if (mApp == nullptr || !mApp->GetRegistryPath("Test3D\\Version", path, name))
        return;
    Platform::SettingsStore* store = mApp->GetSettingsStore();
    if (store == nullptr || !(store->KeyExists(path) || store->CreateKey(path)))
        return;
    mRegKey = store;
    mRegKeyPath = path;
}

// Returns true when the device and textures are ready for DoTest. False does not by itself mean
// failure: a stored pass also ends here, with an empty failure reason. Interfaces created before
// an early exit stay in the members until Cleanup.
bool D3DTester::Init(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window)
{
    Cleanup();
    mDriverYear = 0;
    OpenRegistryKey();
    try {
        if (directDraw == nullptr) {
            const auto create = reinterpret_cast<Platform::DirectDrawCreateExFunction>(
                Platform::GetDisplaySystem().FindEntryPoint("DirectDrawCreateEx"));
            if (create == nullptr) {
                mFailureReason = "No DirectDrawCreateEx";
                return false;
            }
            void* object = nullptr;
            CheckDXError(create(nullptr, &object, Platform::InterfaceId::IDirectDraw7, nullptr),
                         "DirectDrawCreateEx");
            mDD = static_cast<Platform::IDirectDraw7*>(object);
        } else {
            // Cleanup releases mDD whether it was created here or handed in, so a borrowed object
            // needs a reference of its own.
            directDraw->AddRef();
            mDD = directDraw;
        }

        // The order matters: the stored verdict is compared with the adapter's identifier, so that
        // must be known first. The memory check runs ahead of the cache and can therefore fail a
        // card with a stored pass.
        IdentifyAdapter();
        if (!CheckVideoMemory())
            return false;
        if (CheckRegistryResults())
            return false;
        mResultsChanged = true;
        // The memory warnings do not reach the verdict: only the tests below decide it.
        mFailureReason.clear();
        mWarning.clear();

        std::string driverPath = mDriver;
        if (driverPath.find_first_of("/\\") == std::string::npos)
            driverPath = kSystemFolder + driverPath;
        // Must precede IsSupportedCard, which falls back on the driver's year when there is no
        // list of accepted cards.
        mDriverYear = FileYear(driverPath);
        // An unlisted card is still tested. There is room for one warning, so a later one replaces
        // this text.
        if (!IsSupportedCard(mDescription))
            mWarning = "Unsupported video card: " + mDescription;

        // Each step needs the one before: the device lists its texture formats, and the chosen
        // format shapes the textures.
        CreateTestDevice(window);
        if (!ChooseTestTextureFormat())
            return false;
        CreateTestTextures();
        return true;
    } catch (const TestException& exception) {
        mFailureReason = exception.mMessage;
        return false;
    }
}

void D3DTester::IdentifyAdapter()
{
    // When the Direct3D 8 probe succeeds, its identifier, driver and description are used;
    // otherwise DirectDraw's own are fetched.
    if (ProbeDirect3D8(mDisplayGUID, mDriver, mDescription))
        return;
    Platform::DDDeviceIdentifier2 identifier;
    CheckDXError(mDD->GetDeviceIdentifier(&identifier, 0), "GetDeviceIdentifier");
    std::memcpy(&mDisplayGUID, identifier.mDeviceIdentifier, sizeof(mDisplayGUID));
    // The names sit in fixed arrays, so the length is bounded by the array in case no terminator
    // is present.
    mDriver.assign(identifier.mDriver, strnlen(identifier.mDriver, sizeof(identifier.mDriver)));
    mDescription.assign(identifier.mDescription,
                        strnlen(identifier.mDescription, sizeof(identifier.mDescription)));
}

// Returns false only when the memory is known to be below the minimum. A failed query just leaves
// a warning and lets the tests go on.
bool D3DTester::CheckVideoMemory()
{
    Platform::DDSCaps2 caps;
    caps.mCaps = Platform::DDSCAPS_VIDEOMEMORY;
    uint32_t total = 0;
    uint32_t free = 0;
    const Platform::HRESULT result = mDD->GetAvailableVidMem(&caps, &total, &free);
    if (result < 0) {
        mWarning = "GetAvailableVidMem failed: " + GetDirectXErrorString(result);
        return true;
    }
    Platform::DisplaySystem& system = Platform::GetDisplaySystem();
    int width = 0;
    int height = 0;
    system.GetDesktopSize(width, height);
    // The desktop's own bytes are added to the reported total. At 1024 x 768 and 32 bits that is 4
    // * 786432 = 3145728 bytes, or 3 MB. Negative sizes are raised to 0 before the cast, which
    // would otherwise turn them into huge numbers.
    const uint64_t screenBytes =
        static_cast<uint64_t>(std::max(system.GetDesktopBitsPerPixel(), 0) / 8) *
        static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0));
    // The shift rounds down: a total of 13000000 plus 3145728 gives 16145728 bytes, which counts
    // as 15 MB and misses a minimum of 16.
    const uint64_t megabytes = (screenBytes + total) >> 20;
    if (megabytes < mMinVidMemory) {
        mFailureReason = "Not enough video memory.";
        return false;
    }
    if (megabytes < mRecVidMemory)
        mWarning = "Low video memory.";
    return true;
}

void D3DTester::CreateTestDevice(Platform::WindowHandle window)
{
    void* direct3D = nullptr;
    CheckDXError(mDD->QueryInterface(Platform::InterfaceId::IDirect3D7, &direct3D),
                 "QueryInterface IID_IDirect3D7");
    mD3D = static_cast<Platform::IDirect3D7*>(direct3D);
    CheckDXError(mDD->SetCooperativeLevel(window, Platform::DDSCL_NORMAL), "SetCooperativeLevel");

    Platform::SurfaceDescription target;
    target.mFlags = Platform::DDSD_CAPS | Platform::DDSD_HEIGHT | Platform::DDSD_WIDTH;
    target.mWidth = kTargetSize;
    target.mHeight = kTargetSize;
    // Despite the member's name, the target is an offscreen surface, so the test scenes are not
    // shown on the desktop. The 3DDEVICE capability is needed for a device to render into it.
    target.mCaps = Platform::DDSCAPS_OFFSCREENPLAIN | Platform::DDSCAPS_3DDEVICE;
    CheckDXError(mDD->CreateSurface(&target, &mPrimarySurface, nullptr), "CreateSurface (Primary)");
    // Matches the read-back picture to the target, so that CopyPrimaryToTestImage can fill it
    // completely.
    mTestImage.Resize(kTargetSize, kTargetSize);
    // Asks for the hardware device specifically; without one this throws and the failure reason
    // names CreateDevice.
    CheckDXError(
        mD3D->CreateDevice(Platform::InterfaceId::IDirect3DHALDevice, mPrimarySurface, &mD3DDevice),
        "CreateDevice");
}

// Prefers A8R8G8B8 and settles for A4R4G4B4 with a warning; fails when the device offers neither.
// The flag set here steers both CreateTestTextures and the texel conversion in D3DTestImage, so it
// must run before either.
bool D3DTester::ChooseTestTextureFormat()
{
    int formats = 0;
    CheckDXError(mD3DDevice->EnumTextureFormats(CollectTextureFormat, &formats),
                 "EnumTextureFormats");
    const bool wide = (formats & kTextureFormatA8R8G8B8) != 0;
    if (!wide) {
        mWarning = "A8R8G8B8 texture format not supported.";
        if ((formats & kTextureFormatA4R4G4B4) == 0) {
            mFailureReason = "A4R4G4B4 and A8R8G8B8 texture formats not supported.";
            return false;
        }
    }
    gTestUseA8R8G8B8 = wide;
    return true;
}

void D3DTester::CreateTestTextures()
{
    const Platform::DDPixelFormat format = TextureFormatPixelFormat(
        gTestUseA8R8G8B8 ? kTextureFormatA8R8G8B8 : kTextureFormatA4R4G4B4);
    Platform::SurfaceDescription texture;
    texture.mFlags = Platform::DDSD_CAPS | Platform::DDSD_HEIGHT | Platform::DDSD_WIDTH |
                     Platform::DDSD_PIXELFORMAT;
    texture.mWidth = kTextureSize;
    texture.mHeight = kTextureSize;
    texture.mCaps = Platform::DDSCAPS_TEXTURE;
    // Leaves the placement of the texture in video or system memory to Direct3D.
    texture.mCaps2 = Platform::DDSCAPS2_TEXTUREMANAGE;
    texture.mBitsPerPixel = static_cast<int>(format.mRGBBitCount);
    texture.mRedMask = format.mRBitMask;
    texture.mGreenMask = format.mGBitMask;
    texture.mBlueMask = format.mBBitMask;
    texture.mAlphaMask = format.mRGBAlphaBitMask;
    texture.mPixelFormatFlags = format.mFlags;
    CheckDXError(mDD->CreateSurface(&texture, &mTextureSurface, nullptr),
                 "CreateSurface (TextureSurface1)");
    CheckDXError(mDD->CreateSurface(&texture, &mTextureSurface2, nullptr),
                 "CreateSurface (TextureSurfacd2)");
}

// Returns true only for a stored pass that fits this adapter, these memory limits and this cache
// version. Any mismatch or unreadable value returns false, which makes Init go on to the real
// tests.
bool D3DTester::CheckRegistryResults()
{
    mNewVerdict = true;
    if (!mUseRegistry || mRegKey == nullptr)
        return false;
    uint32_t value = 0;
    if (!mRegKey->GetDWord(mRegKeyPath, "Version", value) || value != kCacheVersion)
        return false;
    if (!mRegKey->GetDWord(mRegKeyPath, "MinVidMemory", value) || value != mMinVidMemory)
        return false;
    if (!mRegKey->GetDWord(mRegKeyPath, "RecVidMemory", value) || value != mRecVidMemory)
        return false;
    // Comparing the identifier keeps a verdict from one adapter or driver from being applied to
    // another.
    GUID cached;
    uint32_t type = 0;
    uint32_t size = sizeof(cached);
    if (mRegKey->QueryValue(mRegKeyPath, "DisplayGUID", &type, &cached, &size) !=
            Platform::SettingsResult::Ok ||
        size != sizeof(cached) || !(cached == mDisplayGUID))
        return false;
    if (!ReadCachedText(*mRegKey, mRegKeyPath, "FailureReason", mFailureReason) ||
        !ReadCachedText(*mRegKey, mRegKeyPath, "Warning", mWarning))
        return false;
    mNewVerdict = false;
    // A stored failure also gives false, so Init clears both texts and tests the card again,
    // though mNewVerdict stays false because a verdict was already there.
    return mFailureReason.empty();
}

// Writes the same values CheckRegistryResults compares; a value added to one has to be added to
// the other.
void D3DTester::WriteRegistryResults()
{
    if (mRegKey == nullptr)
        return;
    mRegKey->SetDWord(mRegKeyPath, "Version", kCacheVersion);
    mRegKey->SetDWord(mRegKeyPath, "MinVidMemory", mMinVidMemory);
    mRegKey->SetDWord(mRegKeyPath, "RecVidMemory", mRecVidMemory);
    mRegKey->SetValue(mRegKeyPath, "DisplayGUID", Platform::kSettingsBinary, &mDisplayGUID,
                      sizeof(mDisplayGUID));
    mRegKey->SetString(mRegKeyPath, "FailureReason", mFailureReason);
    mRegKey->SetString(mRegKeyPath, "Warning", mWarning);
}

// Each line is a pattern looked for anywhere in the description, ignoring case: the line "abc"
// matches a card called "XABC 200". The file is read to its end, and the caller closes it.
bool D3DTester::CardListMatches(std::FILE* file, const std::string& description)
{
    bool matches = false;
    std::string line;
    bool truncated = false;
    int character = 0;
    const auto finishLine = [&] {
        const std::string pattern = Trim(line);
        // Blank lines are passed over, since an empty pattern would be found in every description.
        if (!pattern.empty() && FindIgnoringCase(description.c_str(), pattern.c_str()) >= 0)
            matches = true;
        line.clear();
        truncated = false;
    };
    while ((character = std::fgetc(file)) != EOF) {
        if (character == '\n') {
            finishLine();
        } else if (line.size() < kMaxCardLine && !truncated) {
            // A zero byte would end the pattern early: such a line is kept up to it.
            if (character == 0)
                truncated = true;
            else
                line.push_back(static_cast<char>(character));
        }
    }
    // The last line may end without a newline, so it is handled here.
    finishLine();
    return matches;
}

// Gives the UTC year of the file's last modification, or 0 when it can't be opened, is not a
// regular file or has a time that can't be converted. A 0 simply fails the year comparison in
// IsSupportedCard.
int D3DTester::FileYear(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::fclose(file);
    // A folder opens too, but is no driver.
    const Platform::FileStatus status = Platform::GetFileStatus(path);
    if (!status.isRegularFile)
        return 0;
    const std::time_t written = static_cast<std::time_t>(status.modifiedSeconds);
    std::tm utc = {};
    if (gmtime_r(&written, &utc) == nullptr)
        return 0;
    // tm_year counts from 1900, so 102 becomes 2002.
    return utc.tm_year + 1900;
}

// The refusal list wins over everything. If the list of accepted cards opens, it alone decides
// from there; the driver year and the name fragments count only when it does not.
bool D3DTester::IsSupportedCard(const std::string& description)
{
    if (std::FILE* refused = Platform::OpenFile("vhwb.dat", "rb")) {
        const bool listed = CardListMatches(refused, description);
        std::fclose(refused);
        if (listed)
            return false;
    }
    if (std::FILE* accepted = Platform::OpenFile("vhw.dat", "rb")) {
        const bool listed = CardListMatches(accepted, description);
        std::fclose(accepted);
        return listed;
    }
    const char* text = description.c_str();
    // The space in "ati " keeps words such as "Compatible", where another letter follows, from
    // matching.
    return mDriverYear >= 2002 || FindIgnoringCase(text, "nvidia") >= 0 ||
           FindIgnoringCase(text, "radeon") >= 0 || FindIgnoringCase(text, "ati ") >= 0;
}

// Needs a successful Init, since the scenes use its device and texture.
void D3DTester::DoTest()
{
    // Each test leaves its failure reason; the first failure ends the run.
    TestAlphaBlend() && TestAdditiveBlend() && TestAlphaAddBlend() && TestAlphaModulate() &&
        TestClip();
}

// Runs the given drawing calls between BeginScene and EndScene on a target cleared to opaque
// black, then reads the pixels into mTestImage. Returns false with mFailureReason set if any step
// throws.
template <typename Scene> bool D3DTester::RunScene(Scene scene)
{
    try {
        CheckDXError(mD3DDevice->BeginScene(), "");
        try {
            CheckDXError(
                mD3DDevice->Clear(0, nullptr, Platform::D3DCLEAR_TARGET, kOpaqueBlack, 1.0f, 0),
                "Clear");
            CheckDXError(mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_ALPHABLENDENABLE, 1),
                         "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE");
            scene();
            CheckDXError(mD3DDevice->EndScene(), "EndScene");
        } catch (const TestException&) {
            // Closes the scene even after an error. Its own result is ignored so that the first
            // error remains the one reported.
            mD3DDevice->EndScene();
            throw;
        }
        // Comes after EndScene, so that the scene is complete before the target is locked.
        CopyPrimaryToTestImage();
        return true;
    } catch (const TestException& exception) {
        mFailureReason = exception.mMessage;
        return false;
    }
}

// A wrong colour fails the card, while a right but uneven one only sets the warning. Drawing at
// the origin covers the 10 x 10 corner that CheckColor looks at.
bool D3DTester::RunBlendTest(const BlendTest& test)
{
    const bool drawn = RunScene([&] {
        CheckDXError(
            mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_SRCBLEND, test.mSourceBlend),
            test.mSourceBlendName);
        CheckDXError(
            mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_DESTBLEND, test.mDestBlend),
            test.mDestBlendName);
        // This state is not set back. TestAlphaModulate is the last blend test, and TestClip after
        // it draws with white, whose alpha of 255 leaves the texel alpha unchanged.
        if (test.mModulateAlpha)
            CheckDXError(mD3DDevice->SetTextureStageState(0, Platform::D3DTSS_ALPHAOP,
                                                          Platform::D3DTOP_MODULATE),
                         "D3DTSS_ALPHAOP, D3DTOP_MODULATE");
        CheckDXError(
            mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_CULLMODE, Platform::D3DCULL_NONE),
            "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE");
        D3DTestImage image;
        image.Fill(test.mFirstFill);
        image.Draw(mD3DDevice, mTextureSurface, 0, 0, kWhite);
        image.Fill(test.mSecondFill);
        image.Draw(mD3DDevice, mTextureSurface, 0, 0, test.mSecondColor);
    });
    if (!drawn)
        return false;
    bool uniform = false;
    if (!mTestImage.CheckColor(test.mExpected, uniform)) {
        mFailureReason = test.mFailure;
        return false;
    }
    if (!uniform)
        mWarning = test.mNotUniform;
    return true;
}

// Half-transparent red over blue. Alpha 0x80 is 128/255, giving red 128 and blue 127, one step
// from the expected 0x7F007F. With 4-bit alpha it becomes 8/15, giving about 136 and 119, a
// distance of 81 + 64 = 145, still within tolerance.
bool D3DTester::TestAlphaBlend()
{
    return RunBlendTest({Platform::D3DBLEND_SRCALPHA, kSourceAlpha, Platform::D3DBLEND_INVSRCALPHA,
                         kDestInverseAlpha, false, 0xFF0000FF, 0x80FF0000, kWhite, 0x7F007F,
                         "Alpha blend test not uniform.", "Alpha blend Not Supported"});
}

// 0x40 + 0x40 = 0x80 in each channel. A card that overwrites instead of adding leaves 0x40, a
// distance of 3 * 64 * 64 = 12288, and fails.
bool D3DTester::TestAdditiveBlend()
{
    return RunBlendTest({Platform::D3DBLEND_ONE, kSourceOne, Platform::D3DBLEND_ONE, kDestOne,
                         false, 0xFF404040, 0xFF404040, kWhite, 0x808080,
                         "Additive blend test not uniform.", "Additive blend not supported."});
}

// The second layer is scaled by its alpha before adding: 128 * 128/255 is about 64, plus 64 gives
// 128. If alpha were ignored the sum would be 0xC0 and the test would fail.
bool D3DTester::TestAlphaAddBlend()
{
    return RunBlendTest({Platform::D3DBLEND_SRCALPHA, kSourceAlpha, Platform::D3DBLEND_ONE,
                         kDestOne, false, 0xFF404040, 0x80808080, kWhite, 0x808080,
                         "AlphaAdd blend test not uniform.", "AlphaAdd blend not supported."});
}

// Expects the result of TestAlphaBlend, but both pictures are opaque and the half alpha comes from
// the vertex colour. A card that ignores it shows pure red, far outside the tolerance.
bool D3DTester::TestAlphaModulate()
{
    return RunBlendTest({Platform::D3DBLEND_SRCALPHA, kSourceAlpha, Platform::D3DBLEND_INVSRCALPHA,
                         kDestInverseAlpha, true, 0xFF0000FF, 0xFFFF0000, 0x80FFFFFF, 0x7F007F,
                         "AlphaModulated blend test not uniform.",
                         "AlphaModulated blend not supported."});
}

bool D3DTester::TestClip()
{
    const bool drawn = RunScene([&] {
        CheckDXError(mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_SRCBLEND,
                                                Platform::D3DBLEND_SRCALPHA),
                     kSourceAlpha);
        CheckDXError(mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_DESTBLEND,
                                                Platform::D3DBLEND_INVSRCALPHA),
                     kDestInverseAlpha);
        CheckDXError(
            mD3DDevice->SetRenderState(Platform::D3DRENDERSTATE_CULLMODE, Platform::D3DCULL_NONE),
            "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE");
        D3DTestImage image;
        image.PaintStripes();
        // Two columns and rows fall outside the target. Target column 0 should then show picture
        // column 2, also black, so the pattern CountStripeErrors expects still holds.
        image.Draw(mD3DDevice, mTextureSurface, -2, -2, kWhite);
    });
    if (!drawn)
        return false;
    // A wrong clip shows as stripes out of place; 3D still works, so it only warns.
    if (mTestImage.CountStripeErrors() > 0)
        mWarning = "Clip problem detected.";
    return true;
}

// Converts the locked target to ARGB and copies it row by row into mTestImage. Depths other than
// 16 and 32 bits throw, which RunScene reports as the failure.
void D3DTester::CopyPrimaryToTestImage()
{
    Platform::SurfaceDescription surface;
    CheckDXError(mPrimarySurface->Lock(nullptr, &surface, Platform::DDLOCK_WAIT),
                 "CopyPrimary Lock");
    const int width = std::min(surface.mWidth, mTestImage.GetWidth());
    const int height = std::min(surface.mHeight, mTestImage.GetHeight());
    const int depth = surface.mBitsPerPixel;
    if (depth == 32 || depth == 16) {
        // The read-back keeps the test image's row length.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (depth == 32)
            ConvertSurface32ToARGB(pixels.data(), width, height, surface);
        else
            ConvertSurface16ToARGB(pixels.data(), width, height, surface);
        for (int y = 0; y < height; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y) * width], width,
                        mTestImage.GetBits() + static_cast<size_t>(y) * mTestImage.GetWidth());
    }
    // Unlocking precedes the depth errors below, so that the exception does not leave the surface
    // locked.
    mPrimarySurface->Unlock(nullptr);
    if (depth == 24)
        throw TestException("Can't test 24-bit mode.");
    if (depth != 32 && depth != 16)
        throw TestException("Invalid Color Depth");
}

// Releases the objects before the ones they were created from, with DirectDraw last. The failure
// reason and warning are kept, because RunTest still records them afterwards.
void D3DTester::Cleanup()
{
    ReleaseInterface(mTextureSurface);
    ReleaseInterface(mTextureSurface2);
    ReleaseInterface(mPrimarySurface);
    ReleaseInterface(mD3DDevice);
    ReleaseInterface(mD3D);
    ReleaseInterface(mDD);
    mRegKey = nullptr;
    mRegKeyPath.clear();
}

} // namespace Kite
