#pragma once

#include "framework/graphics/d3d/D3DTestImage.h"
#include "framework/graphics/d3d/GUID.h"
#include "platform/display/DirectDraw.h"
#include "platform/window/WindowService.h"

#include <cstdio>
#include <exception>
#include <string>

namespace Platform {
class IDirect3D7;
class IDirect3DDevice7;
class SettingsStore;
} // namespace Platform

namespace Kite {

class D3DHost;

// The 3D capability test: decides whether the machine's 3D device is good enough for drawing
// frames. It checks the video memory, identifies the adapter, consults the optional card lists
// and the driver's age, and runs five render tests on a small off-screen device whose results
// it reads back. The verdict is a failure reason (3D must not be used) and a warning (3D is
// doubtful), cached in the application's settings under "Test3D" and reused while the adapter
// and the limits stay the same and the cached verdict had no failure.
class D3DTester
{
public:
    class TestException : public std::exception
    {
    public:
        explicit TestException(std::string message) : mMessage(std::move(message)) {}
        const char* what() const noexcept override { return mMessage.c_str(); }

        std::string mMessage;
    };

    D3DTester() = default;
    virtual ~D3DTester();
    D3DTester(const D3DTester&) = delete;
    D3DTester& operator=(const D3DTester&) = delete;

    // Runs the test for `directDraw` (null when only the old entry point exists) and `window`,
    // or reuses the cached verdict; in demo playback the recorded verdict is taken instead.
    void RunTest(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window);

    bool IsNewVerdict() const { return mNewVerdict; }
    const std::string& GetFailureReason() const { return mFailureReason; }
    const std::string& GetWarning() const { return mWarning; }

    // The steps of RunTest. Init returns true when the render tests must run.
    bool Init(Platform::IDirectDraw7* directDraw, Platform::WindowHandle window);
    void DoTest();
    bool TestAlphaBlend();
    bool TestAdditiveBlend();
    bool TestAlphaAddBlend();
    bool TestAlphaModulate();
    bool TestClip();
    // True only when the cached verdict is valid and has no failure.
    bool CheckRegistryResults();
    void WriteRegistryResults();
    bool IsSupportedCard(const std::string& description);
    void CopyPrimaryToTestImage();
    void Cleanup();
    // A failed result throws a TestException naming the call and the result.
    static void CheckDXError(Platform::HRESULT result, const char* callName);

    // Whether a line of the open card list `file` occurs in `description` (case ignored).
    // Lines are trimmed; empty ones are skipped; a line is read up to a bounded length and
    // the rest of an over-long line is skipped.
    static bool CardListMatches(std::FILE* file, const std::string& description);
    // The year of a file's last write (UTC), 0 when it cannot be opened.
    static int FileYear(const std::string& path);

    // The application whose settings hold the cache and whose demo records the verdict; none
    // means no cache and no demo.
    D3DHost* mApp = nullptr;

    Platform::IDirectDraw7* mDD = nullptr;
    Platform::IDirectDrawSurface* mPrimarySurface = nullptr; // the 100 x 100 render target
    Platform::IDirectDrawSurface* mTextureSurface = nullptr;
    Platform::IDirectDrawSurface* mTextureSurface2 = nullptr;
    Platform::IDirect3D7* mD3D = nullptr;
    Platform::IDirect3DDevice7* mD3DDevice = nullptr;
    // The open "Test3D" key: the store and the key's path (no store: no key).
    Platform::SettingsStore* mRegKey = nullptr;
    std::string mRegKeyPath;
    GUID mDisplayGUID;
    std::string mDriver;
    std::string mDescription;
    D3DTestImage mTestImage;
    std::string mFailureReason;
    std::string mWarning;
    unsigned int mMinVidMemory = 6;
    unsigned int mRecVidMemory = 14;
    bool mUseRegistry = true;
    bool mResultsChanged = false; // the verdict must be written to the settings
    bool mNewVerdict = false;
    int mDriverYear = 0;

private:
    struct BlendTest;
    bool RunBlendTest(const BlendTest& test);
    template <typename Scene> bool RunScene(Scene scene);
    void OpenRegistryKey();
    void IdentifyAdapter();
    bool CheckVideoMemory();
    void CreateTestDevice(Platform::WindowHandle window);
    bool ChooseTestTextureFormat();
    void CreateTestTextures();
};

} // namespace Kite
