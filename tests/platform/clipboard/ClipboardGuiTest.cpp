/*
 * Round-trips text between the program's Latin-1 strings and SDL's UTF-8 clipboard, calling SDL
 * directly on the other side so that each conversion is checked alone. The fixture keeps a small
 * main window open around each test.
 */
#include "platform/clipboard/Clipboard.h"
#include "platform/window/WindowService.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// Through the X server's real clipboard (run under Xvfb).
class RealClipboard : public testing::Test
{
protected:
    void SetUp() override
    {
        Platform::MainWindowSpec spec;
        spec.mTitle = "clipboard";
        spec.mClientWidth = 64;
        spec.mClientHeight = 64;
        mWindow = Platform::GetWindowService().CreateMainWindow(spec);
        ASSERT_NE(mWindow, 0u) << Platform::GetWindowService().LastError();
    }
    void TearDown() override { Platform::GetWindowService().DestroyWindow(mWindow); }

    Platform::WindowHandle mWindow = 0;
};

TEST_F(RealClipboard, LatinOneTextGoesOutAsUtf8AndComesBackUnchanged)
{
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    ASSERT_TRUE(clipboard.SetText("caf\xE9"));
    char* raw = SDL_GetClipboardText();
    ASSERT_NE(raw, nullptr);
    EXPECT_STREQ(raw, "caf\xC3\xA9");
    SDL_free(raw);
    EXPECT_EQ(clipboard.GetText(), "caf\xE9");
}

TEST_F(RealClipboard, CharactersBeyondLatinOneComeBackAsQuestionMarks)
{
    // The three bytes E2 82 AC are one character, U+20AC, so one question mark is expected.
    // Splitting the literal stops the 5 from joining the hex escape.
    ASSERT_EQ(SDL_SetClipboardText("\xE2\x82\xAC"
                                   "5 \xC3\xBC"),
              0);
    EXPECT_EQ(Platform::GetClipboard().GetText(), "?5 \xFC");
}

} // namespace
