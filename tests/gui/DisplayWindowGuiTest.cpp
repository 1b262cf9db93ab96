// The display in a real window on the X server: a test pattern drawn with the surface
// primitives, the software cursor clipped at the right edge, moved a little and far, each
// step read back from the X server and compared with its golden picture; then the same
// program on the null presenter, whose last frames must equal the same pictures.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/window/WindowService.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/FakeWidgetRoot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/XScreenshot.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// An application of the design size with nothing else: the display reads its size.
class WindowTestApplication : public KiteAppBase
{
public:
    WindowTestApplication()
    {
        mWidth = kWidth;
        mHeight = kHeight;
        mWindowed = true;
        mWidgetManager = std::make_unique<TestSupport::FakeWidgetRoot>();
        mSoundManager = std::make_unique<TestSupport::FakeSoundManager>();
        SetSettingsStore(&mSettings);
    }
    ~WindowTestApplication() override { mDisplayInterface.reset(); }

    DDInterface& Display() { return static_cast<DDInterface&>(*mDisplayInterface); }

    TestSupport::MemorySettingsStore mSettings;
};

void DrawPattern(DDImage& screen)
{
    // Colour bars: the primaries, their mixtures, white and grey.
    const Color bars[8] = {Color(255, 0, 0),     Color(0, 255, 0),    Color(0, 0, 255),
                           Color(255, 255, 0),   Color(0, 255, 255),  Color(255, 0, 255),
                           Color(255, 255, 255), Color(128, 128, 128)};
    for (int i = 0; i < 8; ++i)
        screen.SurfaceFillRect(Rect(i * 100, 0, 100, 200), bars[i]);
    // A one-pixel grid on black, with one antialiased diagonal.
    screen.SurfaceFillRect(Rect(0, 200, kWidth, 200), Color(0, 0, 0));
    for (int x = 0; x < kWidth; x += 10)
        screen.SurfaceDrawLine(x, 200, x, 399, Color(255, 255, 255));
    for (int y = 200; y < 400; y += 10)
        screen.SurfaceDrawLine(0, y, kWidth - 1, y, Color(0, 255, 0));
    screen.SurfaceDrawLineAntialiased(5.5, 205.25, 795.0, 395.0, Color(255, 64, 0));
    // A grey ramp of all 256 levels.
    for (int i = 0; i < 256; ++i)
        screen.SurfaceFillRect(Rect(i * 3, 400, 3, 200), Color(i, i, i));
    screen.SurfaceFillRect(Rect(768, 400, 32, 200), Color(255, 255, 255));
}

// A 32 x 32 arrow: a black outline round a white inside, transparent elsewhere.
std::unique_ptr<MemoryImage> MakeCursor(KiteAppBase* app)
{
    std::vector<uint32_t> pixels(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x <= y; ++x)
            pixels[y * 32 + x] = (x == 0 || x == y || y == 31) ? 0xFF000000u : 0xFFFFFFFFu;
    auto cursor = std::make_unique<MemoryImage>(app);
    cursor->SetBits(pixels.data(), 32, 32, true);
    return cursor;
}

// The steps, each ending in a picture that `check` compares with its golden one.
void RunSteps(WindowTestApplication& app, const std::function<void(const std::string&)>& check)
{
    DDInterface& display = app.Display();
    auto* screen = static_cast<DDImage*>(display.GetScreenImage());
    ASSERT_NE(screen, nullptr);
    DrawPattern(*screen);
    ASSERT_TRUE(display.Redraw(nullptr));
    check("display/pattern.png");

    const auto cursor = MakeCursor(&app);
    display.SetCursorImage(cursor.get());
    display.SetWantedCursorPos(790, 300);
    ASSERT_TRUE(display.Redraw(nullptr));
    check("display/cursor_clipped.png");

    display.SetCursorPos(786, 303);
    display.PresentChangedPrimary();
    check("display/cursor_moved_a_little.png");

    display.SetCursorPos(700, 380);
    display.PresentChangedPrimary();
    check("display/cursor_moved_far.png");

    // A new frame shows the same: no trail anywhere.
    ASSERT_TRUE(display.Redraw(nullptr));
    check("display/cursor_moved_far.png");
    display.SetCursorImage(nullptr);
}

TEST(DisplayWindow, FramesAndTheCursorOnTheXServer)
{
    Platform::MainWindowSpec spec;
    spec.mTitle = "display";
    spec.mClientWidth = kWidth;
    spec.mClientHeight = kHeight;
    spec.mX = 10;
    spec.mY = 10;
    spec.mVisible = true;
    Platform::WindowService& windows = Platform::GetWindowService();
    const Platform::WindowHandle window = windows.CreateMainWindow(spec);
    ASSERT_NE(window, 0u) << windows.LastError();
    SDL_PumpEvents();
    {
        WindowTestApplication app;
        app.mMainWindow = window;
        app.mDisplayInterface = std::make_unique<DDInterface>(&app);
        ASSERT_EQ(app.Display().Init(window, true), DisplayInterface::RESULT_OK)
            << app.Display().GetLastError();
        EXPECT_EQ(app.Display().mRGBBitCount, 32);
        RunSteps(app, [&](const std::string& golden) {
            SDL_PumpEvents();
            MemoryImage shot(nullptr);
            ASSERT_TRUE(TestSupport::CaptureWindowFromXServer(window, shot));
            TestSupport::ExpectMatchesGolden(shot, golden);
        });
    }
    windows.DestroyWindow(window);
}

TEST(DisplayWindow, TheNullPresenterKeepsTheSameFrames)
{
    TestSupport::FakeSurfaceLayer layer(TestSupport::FakeSurfaceLayer::X8R8G8B8());
    layer.mClientWidth = kWidth;
    layer.mClientHeight = kHeight;
    WindowTestApplication app;
    app.mMainWindow = 1;
    app.mDisplayInterface = std::make_unique<DDInterface>(&app);
    ASSERT_EQ(app.Display().Init(1, true), DisplayInterface::RESULT_OK);
    RunSteps(app, [&](const std::string& golden) {
        const Platform::NullPresenter& presenter = layer.mPresenter;
        ASSERT_EQ(presenter.mFrame.mWidth, kWidth);
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] =
                    0xFF000000u | (presenter.PixelAt(x, y) & 0xFFFFFF);
        MemoryImage frame(nullptr);
        frame.SetBits(pixels.data(), kWidth, kHeight, true);
        TestSupport::ExpectMatchesGolden(frame, golden);
    });
}

} // namespace
