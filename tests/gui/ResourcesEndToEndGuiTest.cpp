// The framework end to end under the X server: an application with its real window and main
// loop reads its resource manifest, loads the group "Init" (an image font and a system font) at
// once and the group "Game" (a button picture and a sound) on the loading thread while the main
// thread watches the count, then shows a button made of the loaded picture. A real click on it
// reaches the listener, plays the sound, and the frame that follows, read back from the X
// server, matches its golden picture.
#include "tests/framework/resources/manager/ResourceTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/WindowTestApplication.h"
#include "tests/support/XScreenshot.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/log/Log.h"
#include "platform/window/SdlWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace {

constexpr int kButtonId = 7;
constexpr int kButtonX = 300;
constexpr int kButtonY = 330;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 56;

// The lines the application says as it goes, which the test waits for.
class Transcript
{
public:
    void Say(const std::string& line)
    {
        {
            std::lock_guard<std::mutex> lock(mLock);
            mLines.push_back(line);
        }
        mChanged.notify_all();
    }
    // Whether `line` was said within `ms` milliseconds.
    bool WaitFor(const std::string& line, int ms)
    {
        std::unique_lock<std::mutex> lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            return std::find(mLines.begin(), mLines.end(), line) != mLines.end();
        });
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mLines;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<std::string> mLines;
};

// The whole screen behind the button: a caption in the system font, and the loading count
// while the loading thread works, which it notes on every update.
class CaptionWidget : public Kite::Widget
{
public:
    explicit CaptionWidget(Kite::KiteAppBase* app) : mApp(app) { Resize(0, 0, 800, 600); }

    void Update() override
    {
        Widget::Update();
        const int done = mApp->mLoadingDone;
        if (mCountsSeen.empty() || mCountsSeen.back() != done) {
            mCountsSeen.push_back(done);
            MarkDirty();
        }
    }
    void Draw(Kite::Graphics* g) override
    {
        g->SetColor(Kite::Color(250, 236, 214));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Kite::Color(120, 60, 30));
        g->FillRect(0, 0, mWidth, 8);
        if (mFont == nullptr)
            return;
        const std::string text = mCaption.empty()
                                     ? "Loading " + std::to_string(mApp->mLoadingDone.load()) +
                                           " of " + std::to_string(mApp->mLoadingTotal.load())
                                     : mCaption;
        g->SetFont(mFont);
        g->DrawString(text, (mWidth - mFont->StringWidth(text)) / 2, 240);
    }
    void SetCaption(const std::string& caption)
    {
        mCaption = caption;
        MarkDirty();
    }

    Kite::Font* mFont = nullptr;
    std::string mCaption;
    std::vector<int> mCountsSeen;

private:
    Kite::KiteAppBase* mApp;
};

// The program under test: the window test application with its sound, inside its data root.
class ShopApplication : public TestSupport::WindowTestApplication
{
public:
    explicit ShopApplication(Transcript* transcript)
        : WindowTestApplication("Resources test"), mTranscript(transcript)
    {
        mSoundDisabled = false;
    }
    ~ShopApplication() override
    {
        mWidgetManager->RemoveWidget(&mButton);
        mWidgetManager->RemoveWidget(&mCaption);
    }

    void Init() override
    {
        KiteAppBase::Init();
        if (mShutdown)
            return;
        LoadResourceManifest();
        if (!mResourceManager->LoadGroup("Init"))
            ShowResourceError(true);
        try {
            mCaption.mFont = mResourceManager->FindFontOrThrow("FONT_CAPTION");
            mButton.SetFont(mResourceManager->FindFontOrThrow("FONT_LABEL"));
        } catch (const Kite::ResourceManagerException& e) {
            mTranscript->Say("lookup failed: " + e.mWhat);
        }
        mWidgetManager->AddWidget(&mCaption);
    }
    void RunLoading() override
    {
        Kite::ResourceManager& resources = *mResourceManager;
        mLoadingTotal = resources.GetNumResources("Game");
        resources.BeginGroupLoad("Game");
        while (resources.LoadNextInGroup())
            ++mLoadingDone;
        if (resources.HadError())
            mTranscript->Say("loading failed: " + resources.GetErrorText());
    }
    void OnLoadingDone() override
    {
        try {
            mButtonImage = mResourceManager->FindImageOrThrow("IMAGE_BUTTON");
            mClickSound = mResourceManager->FindSoundOrThrow("SOUND_CLICK");
        } catch (const Kite::ResourceManagerException& e) {
            mTranscript->Say("lookup failed: " + e.mWhat);
            mShutdownRequested = true;
            return;
        }
        // The picture holds the normal, over and down states side by side.
        mButton.mButtonImage = mButtonImage.GetImage();
        mButton.mNormalRect = Kite::Rect(0, 0, kButtonWidth, kButtonHeight);
        mButton.mOverRect = Kite::Rect(kButtonWidth, 0, kButtonWidth, kButtonHeight);
        mButton.mDownRect = Kite::Rect(2 * kButtonWidth, 0, kButtonWidth, kButtonHeight);
        mButton.mLabel = "Take the order";
        mButton.Resize(kButtonX, kButtonY, kButtonWidth, kButtonHeight);
        mWidgetManager->AddWidget(&mButton);
        mCaption.SetCaption("A customer is waiting");
        mButtonShown = true;
    }
    void OnButtonReleased(int id) override
    {
        if (id != kButtonId)
            return;
        PlaySample(mClickSound);
        mTranscript->Say("play SOUND_CLICK");
        // The null device mixes on demand: what it renders now is what the click plays.
        const TestSupport::Capture played = TestSupport::RenderNull(2205);
        size_t first = 0;
        size_t last = 0;
        played.AudibleRange(1000, first, last);
        mClickAudible = first < last;
        mCaption.SetCaption("Order taken!");
        mClicked = true;
        mTranscript->Say("clicked");
    }
    bool DrawDirty() override
    {
        if (!KiteAppBase::DrawDirty())
            return false;
        // Said once the frame is on the screen, so that the click lands on a shown button.
        if (mButtonShown && !mReadySaid) {
            mReadySaid = true;
            mTranscript->Say("ready");
        }
        // The first frame presented after the click is the one the test compares.
        if (mClicked && !mShot) {
            mShot = TestSupport::CaptureWindow(mMainWindow);
            mTranscript->Say("shown");
            mShutdownRequested = true;
        }
        return true;
    }

    Kite::SharedImageHandle mButtonImage;
    int mClickSound = -1;
    bool mClickAudible = false;
    CaptionWidget mCaption{this};
    Kite::ButtonWidget mButton{kButtonId, this};
    std::unique_ptr<Kite::MemoryImage> mShot;

private:
    Transcript* mTranscript;
    bool mButtonShown = false;
    bool mReadySaid = false;
    bool mClicked = false;
};

// The button's picture: the normal, over and down states, each a framed face.
void WriteButtonPicture(const std::string& path)
{
    const uint32_t faces[] = {0xFFC85A78, 0xFFE67896, 0xFF963C5A};
    const int width = 3 * kButtonWidth;
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * kButtonHeight);
    for (int y = 0; y < kButtonHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x % kButtonWidth;
            const bool frame = cx < 3 || cx >= kButtonWidth - 3 || y < 3 || y >= kButtonHeight - 3;
            bits[static_cast<size_t>(y) * width + x] = frame ? 0xFF50283C : faces[x / kButtonWidth];
        }
    }
    ASSERT_TRUE(
        ImageLib::WritePNGImage(path, ImageLib::Image(width, kButtonHeight, std::move(bits))));
}

// A data root of its own: the manifest from the fixtures, the image font from the build, the
// button's picture and the click's sound written here.
class ResourcesEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // What the program logs (a resource error above all) shows with the test's output.
        Platform::SetLogSink([](const std::string& text) { std::fputs(text.c_str(), stderr); });
        namespace fs = std::filesystem;
        const fs::path fixture = fs::path(DULCETTA3_TEST_FIXTURES) / "gui" / "resources";
        const fs::path root = mRoot.Path();
        fs::create_directories(root / "properties");
        fs::copy_file(fixture / "properties" / "resources.xml",
                      root / "properties" / "resources.xml");
        fs::create_directories(root / "fonts");
        for (const char* name : {"Dialog16.txt", "Dialog16.png"})
            fs::copy_file(fs::path(DULCETTA3_GENERATED_FONTS) / name, root / "fonts" / name);
        fs::create_directories(root / "images");
        WriteButtonPicture(mRoot.File("images/button.png"));
        fs::create_directories(root / "sounds");
        ASSERT_TRUE(TestSupport::WriteBytes(
            mRoot.File("sounds/click.wav"),
            TestSupport::WaveFile(1, 22050, 16, TestSupport::ToneBytes16(440, 22050, 1, 4410))));
    }

    void TearDown() override { Platform::SetLogSink(nullptr); }

    TestSupport::TempFolder mRoot;
    ResourceTests::ScopedWorkingDirectory mInRoot{mRoot.Path()};
    TestSupport::ScopedNullAudio mNullAudio;
    Transcript mTranscript;
};

TEST_F(ResourcesEndToEnd, ARealClickOnAButtonOfLoadedResourcesPlaysItsSoundAndShows)
{
    ShopApplication app(&mTranscript);
    app.Init();
    ASSERT_FALSE(app.mShutdown);
    ASSERT_NE(Platform::SdlWindowOf(app.mMainWindow), nullptr) << SDL_GetError();
    const unsigned long window = app.XWindowId();
    ASSERT_NE(window, 0u);

    // The user: waits for the button, then clicks it with the X server's own pointer.
    std::string driverFailure;
    std::thread user([&] {
        if (!mTranscript.WaitFor("ready", 20000)) {
            driverFailure = "the button was never shown";
        } else {
            for (int i = 0; i < 500 && !TestSupport::IsShownOnXServer(window); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string click = "xdotool mousemove --sync 0 0 mousemove --sync --window " +
                                      std::to_string(window) + " " +
                                      std::to_string(kButtonX + kButtonWidth / 2) + " " +
                                      std::to_string(kButtonY + kButtonHeight / 2) + " click 1";
            if (std::system(click.c_str()) != 0)
                driverFailure = "xdotool failed";
            else if (!mTranscript.WaitFor("shown", 20000))
                driverFailure = "the click was not shown";
        }
        // However it went, the program ends.
        app.mShutdownRequested = true;
    });
    app.Start();
    user.join();

    ASSERT_EQ(driverFailure, "") << testing::PrintToString(mTranscript.Lines());
    const std::vector<std::string> lines = mTranscript.Lines();
    const std::vector<std::string> expected = {"ready", "play SOUND_CLICK", "clicked", "shown"};
    EXPECT_EQ(lines, expected);

    // The loading count: one per record of "Game", watched rising by the main thread.
    Kite::ResourceManager& resources = *app.mResourceManager;
    const int records = static_cast<int>(resources.GetGroups().at("Game").size());
    EXPECT_EQ(records, 2);
    EXPECT_EQ(app.mLoadingTotal.load(), records);
    EXPECT_EQ(app.mLoadingDone.load(), records);
    const std::vector<int>& seen = app.mCaption.mCountsSeen;
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << testing::PrintToString(seen);
    EXPECT_EQ(seen.back(), records);
    EXPECT_EQ(app.GetLoadingProgress(), 1.0);

    EXPECT_TRUE(app.mClickAudible);
    ASSERT_NE(app.mShot, nullptr);
    TestSupport::ExpectMatchesGolden(*app.mShot, "gui/resources_e2e.png");
}

} // namespace
