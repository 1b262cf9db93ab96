// The display in a real window on the X server: a test pattern drawn with the surface
// primitives, the software cursor clipped at the right edge, moved a little and far, each
// step read back from the X server and compared with its golden picture; then the same
// program on the null presenter, whose last frames must equal the same pictures.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/window/WindowService.h"
#include "tests/gui/ShownWindow.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/FakeWidgetRoot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/XScreenshot.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kite;

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// An application of the design size with nothing else: the display reads its size.
class WindowTestApplication : public KiteAppBase
{
public:
    WindowTestApplication()
    {
        mWidth = kWindowWidth;
        mHeight = kWindowHeight;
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
    screen.SurfaceFillRect(Rect(0, 200, kWindowWidth, 200), Color(0, 0, 0));
    for (int x = 0; x < kWindowWidth; x += 10)
        screen.SurfaceDrawLine(x, 200, x, 399, Color(255, 255, 255));
    for (int y = 200; y < 400; y += 10)
        screen.SurfaceDrawLine(0, y, kWindowWidth - 1, y, Color(0, 255, 0));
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

// A 48 x 40 sprite on the display: a colour gradient inside an ellipse whose edge fades out
// over a few pixels, transparent outside, with a dark opaque stripe so mirroring and turning
// show.
std::unique_ptr<MemoryImage> MakeSprite(DDInterface& display)
{
    constexpr int kSpriteWidth = 48;
    constexpr int kSpriteHeight = 40;
    std::vector<uint32_t> pixels(kSpriteWidth * kSpriteHeight, 0);
    for (int y = 0; y < kSpriteHeight; ++y) {
        for (int x = 0; x < kSpriteWidth; ++x) {
            const double dx = (x + 0.5 - kSpriteWidth / 2.0) / (kSpriteWidth / 2.0);
            const double dy = (y + 0.5 - kSpriteHeight / 2.0) / (kSpriteHeight / 2.0);
            const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * 8.0;
            const int alpha = static_cast<int>(std::clamp(edge, 0.0, 1.0) * 255.0);
            if (alpha == 0)
                continue;
            uint32_t red = static_cast<uint32_t>(x * 255 / (kSpriteWidth - 1));
            uint32_t green = static_cast<uint32_t>(y * 255 / (kSpriteHeight - 1));
            uint32_t blue = 160;
            if (x >= 8 && x < 16)
                red = green = blue = 40;
            pixels[y * kSpriteWidth + x] =
                (static_cast<uint32_t>(alpha) << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    std::unique_ptr<MemoryImage> sprite = display.NewImage();
    sprite->SetBits(pixels.data(), kSpriteWidth, kSpriteHeight, true);
    return sprite;
}

// One frame of the drawing context's operations on the screen image, over a background of
// bars so that blending shows.
void DrawContextFrame(Image* screen, MemoryImage& sprite)
{
    Graphics g(screen);
    for (int i = 0; i < 16; ++i) {
        g.SetColor(Color(i * 16, 64, 255 - i * 16));
        g.FillRect(i * 50, 0, 50, kWindowHeight);
    }
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 290, kWindowWidth, 20);

    const Rect whole(0, 0, sprite.GetWidth(), sprite.GetHeight());
    g.DrawImage(&sprite, 20, 20);
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 160, 0, 200));
    g.DrawImage(&sprite, 100, 20);
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.DrawImage(&sprite, 180, 20);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.DrawImageMirror(&sprite, 260, 20, whole);
    g.SetFastStretch(true);
    g.DrawImage(&sprite, Rect(340, 20, 120, 70), whole);
    g.SetFastStretch(false);
    g.DrawImage(&sprite, Rect(480, 20, 120, 70), whole);
    g.SetFastStretch(true);
    g.DrawImage(&sprite, Rect(620, 20, 30, 90), whole);
    g.SetFastStretch(false);

    g.DrawImageRotated(&sprite, 40, 160, 0.5);
    g.DrawImageRotated(&sprite, 140, 160, M_PI / 2);
    g.DrawImageRotatedSubpixel(&sprite, 240.25f, 160.5f, -0.8);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.DrawImageRotated(&sprite, 340, 160, 2.0);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(Color(120, 255, 120, 160));
    g.DrawImageRotated(&sprite, 440, 160, 1.1);
    g.SetColorizeImages(false);
    g.DrawImageSubpixel(&sprite, 540.5f, 160.25f);
    g.DrawImageSubpixel(&sprite, 600.75f, 280.0f);

    // Masked spans: a disc of 24-pixel radius whose coverage falls off towards its rim.
    constexpr int kDisc = 48;
    std::vector<uint8_t> coverage(kDisc * kDisc);
    std::vector<Span> white;
    std::vector<Span> red;
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            const double r = std::hypot(x + 0.5 - kDisc / 2.0, y + 0.5 - kDisc / 2.0);
            coverage[y * kDisc + x] =
                static_cast<uint8_t>(std::clamp((kDisc / 2.0 - r) * 40.0, 0.0, 255.0));
        }
        white.push_back({400 + y, 40, kDisc});
        red.push_back({400 + y, 120, kDisc});
    }
    screen->FillSpansMasked(white.data(), kDisc, Color(255, 255, 255), DRAWMODE_NORMAL,
                            coverage.data(), 40, 400, kDisc, kDisc);
    screen->FillSpansMasked(red.data(), kDisc, Color(255, 0, 0, 128), DRAWMODE_NORMAL,
                            coverage.data(), 120, 400, kDisc, kDisc);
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

    // A frame of sprites drawn through the drawing context.
    const auto sprite = MakeSprite(display);
    DrawContextFrame(display.GetScreenImage(), *sprite);
    ASSERT_TRUE(display.Redraw(nullptr));
    check("display/drawing_context.png");
}

TEST(DisplayWindow, FramesAndTheCursorOnTheXServer)
{
    const GuiTests::ShownWindow shown("display", kWindowWidth, kWindowHeight);
    const Platform::WindowHandle window = shown.Handle();
    ASSERT_NE(window, 0u) << Platform::GetWindowService().LastError();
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
}

TEST(DisplayWindow, TheApplicationsMainWindowStartsTheRealDisplay)
{
    // No display is handed in: the application makes its own on its own window.
    WindowTestApplication app;
    app.mWindowTitle = "display start";
    app.CreateMainWindow();
    ASSERT_NE(app.mMainWindow, 0u);
    auto* display = dynamic_cast<DDInterface*>(app.GetDisplayInterface());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->mInitialized) << display->GetLastError();
    EXPECT_EQ(display->GetLastError(), "");
    EXPECT_TRUE(app.mPhysicallyWindowed);
    EXPECT_EQ(display->mRGBBitCount, 32);
    EXPECT_EQ(display->GetDrawWidth(), kWindowWidth);
    EXPECT_TRUE(display->Redraw(nullptr));
}

TEST(DisplayWindow, TheNullPresenterKeepsTheSameFrames)
{
    TestSupport::FakeSurfaceLayer layer(TestSupport::FakeSurfaceLayer::X8R8G8B8());
    layer.mClientWidth = kWindowWidth;
    layer.mClientHeight = kWindowHeight;
    WindowTestApplication app;
    app.mMainWindow = 1;
    app.mDisplayInterface = std::make_unique<DDInterface>(&app);
    ASSERT_EQ(app.Display().Init(1, true), DisplayInterface::RESULT_OK);
    RunSteps(app, [&](const std::string& golden) {
        const Platform::NullPresenter& presenter = layer.mPresenter;
        ASSERT_EQ(presenter.mFrame.mWidth, kWindowWidth);
        std::vector<uint32_t> pixels(static_cast<size_t>(kWindowWidth) * kWindowHeight);
        for (int y = 0; y < kWindowHeight; ++y)
            for (int x = 0; x < kWindowWidth; ++x)
                pixels[static_cast<size_t>(y) * kWindowWidth + x] =
                    0xFF000000u | (presenter.PixelAt(x, y) & 0xFFFFFF);
        MemoryImage frame(nullptr);
        frame.SetBits(pixels.data(), kWindowWidth, kWindowHeight, true);
        TestSupport::ExpectMatchesGolden(frame, golden);
    });
}

} // namespace
