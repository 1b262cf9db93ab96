// The widget gallery in a real 800 x 600 window under the X server: its picture read back from
// the server, and real key presses typed into one of its edit fields with xdotool, which reach
// the field through the window's events and the control characters made of Ctrl+letter, and
// copy to and paste from the X clipboard.
#include "tests/framework/widgets/standard/WidgetGallery.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/WindowTestApplication.h"
#include "tests/support/XClipboard.h"
#include "tests/support/XScreenshot.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/window/SdlWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

namespace {

bool RunCommand(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

class WidgetGalleryWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The real mouse stays off the window, in the screen's bottom right corner.
        ASSERT_TRUE(RunCommand("xdotool mousemove --sync 1023 767"));
        mApp = std::make_unique<TestSupport::WindowTestApplication>("Widget gallery");
        mApp->Init();
        SDL_Window* window = Platform::SdlWindowOf(mApp->mMainWindow);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        ASSERT_TRUE(x + 800 <= 1023 || y + 600 <= 767) << "the window covers the mouse";

        mFont = std::make_unique<Kite::ImageFont>(
            mApp.get(), std::string(DULCETTA3_GENERATED_FONTS) + "/Default.txt");
        ASSERT_GT(mFont->GetHeight(), 0);
        Kite::WidgetManager* manager = mApp->mWidgetManager.get();
        mGallery =
            std::make_unique<StandardWidgetTests::WidgetGallery>(mApp.get(), manager, mFont.get());
        // The gallery shows the states it sets: no fade, repeat or blink moves them on.
        manager->mWidgetFlagsMod.mRemoveFlags |= Kite::WIDGETFLAGS_UPDATE;

        mApp->mLoadingThreadCompleted = true;
        mApp->mInMainLoop = true;
        Platform::GetWindowService().Show(mApp->mMainWindow);
        Platform::GetWindowService().Focus(mApp->mMainWindow);
        mXWindow = mApp->XWindowId();
        ASSERT_NE(mXWindow, 0u);
        ASSERT_TRUE(RunCommand("xdotool windowfocus --sync " + std::to_string(mXWindow)));
        RunFor(300);
    }
    void TearDown() override
    {
        mGallery.reset();
        mFont.reset();
        mApp.reset();
    }

    bool RunUntil(const std::function<bool()>& done, int ms) { return mApp->RunUntil(done, ms); }
    void RunFor(int ms)
    {
        mApp->RunUntil([] { return false; }, ms);
    }

    // Draws the whole gallery and presents it.
    void Redraw()
    {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mForceRedraw = true;
        mApp->DrawDirty();
        RunFor(200);
    }

    std::unique_ptr<TestSupport::WindowTestApplication> mApp;
    std::unique_ptr<Kite::ImageFont> mFont;
    std::unique_ptr<StandardWidgetTests::WidgetGallery> mGallery;
    unsigned long mXWindow = 0;
};

TEST_F(WidgetGalleryWindow, ScreenshotFromTheXServerMatchesTheGolden)
{
    Redraw();
    Kite::MemoryImage picture(nullptr);
    ASSERT_TRUE(TestSupport::CaptureWindowFromXServer(mApp->mMainWindow, picture));
    ASSERT_EQ(picture.mWidth, 800);
    ASSERT_EQ(picture.mHeight, 600);
    // The window shows exactly the picture the gallery draws into memory.
    TestSupport::ExpectMatchesGolden(picture, "widgets/gallery.png");
}

// Each xdotool command, then the field's text, cursor and anchor and the X clipboard's text.
TEST_F(WidgetGalleryWindow, RealKeysEditTheFieldThroughTheXClipboard)
{
    Kite::EditWidget* field = mGallery->mTypingField;
    field->SetText("", true);
    mApp->mWidgetManager->SetFocus(field);
    mApp->SetClipboard("-");

    struct Step
    {
        const char* mKeys;
        const char* mText;
        int mCursor;
        int mAnchor;
        const char* mClipboard;
    };
    const Step steps[] = {
        {"type --delay 30 cake", "cake", 4, -1, "-"},
        {"key shift+Home", "cake", 0, 4, "-"},
        {"key ctrl+c", "cake", 0, 4, "cake"},
        {"key End", "cake", 4, -1, "cake"},
        {"key ctrl+v", "cakecake", 8, -1, "cake"},
        {"key ctrl+z", "cake", 4, -1, "cake"},
        {"key shift+Left shift+Left", "cake", 2, 4, "cake"},
        {"key ctrl+x", "ca", 2, -1, "ke"},
        // The undo of a cut brings the selection back.
        {"key ctrl+z", "cake", 2, 4, "ke"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mKeys);
        ASSERT_TRUE(RunCommand("xdotool " + std::string(step.mKeys)));
        const auto reached = [&] {
            return field->mString == step.mText && field->mCursorPos == step.mCursor &&
                   field->mHilitePos == step.mAnchor;
        };
        RunUntil(reached, 3000);
        RunFor(50); // nothing more arrives
        EXPECT_EQ(field->mString, step.mText);
        EXPECT_EQ(field->mCursorPos, step.mCursor);
        EXPECT_EQ(field->mHilitePos, step.mAnchor);
        const std::optional<std::string> clipboard =
            TestSupport::ReadXClipboard([this] { mApp->RunLoopStep(nullptr); }, 3000);
        ASSERT_TRUE(clipboard.has_value()) << "no answer from the clipboard's owner";
        EXPECT_EQ(*clipboard, step.mClipboard);
    }
}

} // namespace
