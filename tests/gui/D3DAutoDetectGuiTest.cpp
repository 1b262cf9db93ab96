// 3D auto-detection in a real window on the X server: the capability test runs on the renderer
// SDL picks there and passes, the verdict lands in the settings, and a scene drawn through the
// 3D layer looks like the same scene drawn in 2D (the golden picture); a second start takes the
// verdict from the settings without testing again.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/window/WindowService.h"
#include "tests/gui/ShownWindow.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeWidgetRoot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/XScreenshot.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const std::string kKey = "SOFTWARE\\Dulcetta3 Tests\\AutoDetect\\Test3D";

class AutoDetectApplication : public KiteAppBase
{
public:
    AutoDetectApplication()
    {
        mWidth = kWidth;
        mHeight = kHeight;
        mWindowed = true;
        mRegistryKey = "Dulcetta3 Tests\\AutoDetect";
        mWidgetManager = std::make_unique<TestSupport::FakeWidgetRoot>();
        mSoundManager = std::make_unique<TestSupport::FakeSoundManager>();
        SetSettingsStore(&mSettings);
    }
    ~AutoDetectApplication() override
    {
        mImages.clear();
        mDisplayInterface.reset();
    }

    // A display object of its own, as each start of the program makes one.
    DDInterface& StartDisplay(Platform::WindowHandle window, bool autoDetect3D)
    {
        mImages.clear();
        mAutoDetect3D = autoDetect3D;
        mDisplayInterface = std::make_unique<DDInterface>(this);
        mLastInit = mDisplayInterface->Init(window, true);
        return Display();
    }
    DDInterface& Display() { return static_cast<DDInterface&>(*mDisplayInterface); }

    MemoryImage* MakeImage(int width, int height, uint32_t (*pixel)(int x, int y))
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
        auto image = std::make_unique<MemoryImage>(this);
        image->SetBits(pixels.data(), width, height, true);
        mImages.push_back(std::move(image));
        return mImages.back().get();
    }

    TestSupport::MemorySettingsStore mSettings;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    int mLastInit = -1;
};

// Whole-position drawing that both paths must colour alike: fills (opaque, translucent,
// additive), opaque, alpha, tinted and additive blits, a mirrored blit, straight lines.
void DrawScene(AutoDetectApplication& app)
{
    Graphics g(app.Display().GetScreenImage());
    g.SetColor(Color(24, 32, 64));
    g.FillRect(0, 0, kWidth, kHeight);
    const Color bars[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255),
                           Color(255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        g.SetColor(bars[i]);
        g.FillRect(40 + i * 100, 40, 80, 120);
    }
    g.SetColor(Color(255, 255, 0, 128));
    g.FillRect(80, 100, 300, 40);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.SetColor(Color(0, 96, 96));
    g.FillRect(60, 120, 300, 20);
    g.SetDrawMode(DRAWMODE_NORMAL);

    MemoryImage* checker = app.MakeImage(64, 64, [](int x, int y) -> uint32_t {
        return ((x / 8 + y / 8) & 1) ? 0xFFE0A020u : 0xFF2040C0u;
    });
    MemoryImage* fade = app.MakeImage(96, 64, [](int x, int y) -> uint32_t {
        const uint32_t alpha = static_cast<uint32_t>(x * 255 / 95);
        return (alpha << 24) | (y < 32 ? 0xFF4040u : 0x40FF40u);
    });
    g.DrawImage(checker, 480, 40);
    g.DrawImage(fade, 560, 40);
    g.DrawImage(fade, 560, 120);
    g.SetColorizeImages(true);
    g.SetColor(Color(128, 255, 128, 192));
    g.DrawImage(checker, 680, 40);
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.DrawImage(checker, 480, 120);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.DrawImage(fade, Rect(560, 220, 96, 64), Rect(0, 0, 96, 64), true);

    g.SetColor(Color(255, 255, 255));
    for (int x = 40; x < 760; x += 40)
        g.DrawLine(x, 320, x, 560);
    g.SetColor(Color(255, 128, 0));
    for (int y = 320; y < 560; y += 30)
        g.DrawLine(40, y, 760, y);
}

void Screenshot(Platform::WindowHandle window, MemoryImage& shot)
{
    SDL_PumpEvents();
    EXPECT_TRUE(TestSupport::CaptureWindowFromXServer(window, shot));
}

// The largest difference of any channel of any pixel.
int LargestDifference(MemoryImage& a, MemoryImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return 256;
    const uint32_t* pa = a.GetBits();
    const uint32_t* pb = b.GetBits();
    int largest = 0;
    for (size_t i = 0; i < static_cast<size_t>(a.GetWidth()) * a.GetHeight(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((pa[i] >> shift) & 0xFF) -
                                                 static_cast<int>((pb[i] >> shift) & 0xFF)));
    return largest;
}

TEST(D3DAutoDetect, PassesInAWindowAndDrawsLike2D)
{
    const GuiTests::ShownWindow shown("3D auto-detection", kWidth, kHeight);
    const Platform::WindowHandle window = shown.Handle();
    ASSERT_NE(window, 0u) << Platform::GetWindowService().LastError();
    {
        AutoDetectApplication app;
        app.mMainWindow = window;

        // First start: the test runs and passes, 3D goes on, the verdict is stored.
        DDInterface& first = app.StartDisplay(window, true);
        ASSERT_EQ(app.mLastInit, DisplayInterface::RESULT_OK) << first.GetLastError();
        EXPECT_EQ(first.Get3DFailureReason(), "");
        EXPECT_EQ(first.Get3DWarning(), "");
        EXPECT_TRUE(first.Is3DVerdictNew());
        ASSERT_TRUE(first.Is3D());
        uint32_t version = 0;
        EXPECT_TRUE(app.mSettings.GetDWord(kKey, "Version", version));
        EXPECT_EQ(version, 2u);
        uint32_t type = 0;
        uint32_t size = 0;
        EXPECT_EQ(app.mSettings.QueryValue(kKey, "DisplayGUID", &type, nullptr, &size),
                  Platform::SettingsResult::Ok);
        EXPECT_EQ(size, 16u);
        std::string failure = "unset";
        EXPECT_TRUE(app.mSettings.GetString(kKey, "FailureReason", failure));
        EXPECT_EQ(failure, "");

        DrawScene(app);
        ASSERT_TRUE(first.Redraw(nullptr)) << first.GetLastError();
        MemoryImage shot3D(nullptr);
        Screenshot(window, shot3D);

        // Second start: the verdict comes from the settings.
        DDInterface& second = app.StartDisplay(window, true);
        ASSERT_EQ(app.mLastInit, DisplayInterface::RESULT_OK) << second.GetLastError();
        EXPECT_FALSE(second.Is3DVerdictNew());
        EXPECT_TRUE(second.Is3D());

        // The same scene in 2D is the golden picture; the 3D one matches it closely.
        DDInterface& flat = app.StartDisplay(window, false);
        ASSERT_EQ(app.mLastInit, DisplayInterface::RESULT_OK) << flat.GetLastError();
        ASSERT_FALSE(flat.Is3D());
        DrawScene(app);
        ASSERT_TRUE(flat.Redraw(nullptr));
        MemoryImage shot2D(nullptr);
        Screenshot(window, shot2D);
        TestSupport::ExpectMatchesGolden(shot2D, "d3dtest/autodetect_scene.png");
        EXPECT_LE(LargestDifference(shot3D, shot2D), 4);
    }
}

} // namespace
