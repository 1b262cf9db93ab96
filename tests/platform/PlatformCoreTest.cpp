/*
 * Checks the platform layer's small services one at a time: clocks, folders, process facts,
 * message boxes with no user present, and text conversion. The tests share no fixture. What they
 * change for the whole process, such as the clock, environment variables and the log sink, is
 * replaced through scoped helpers or put back by hand before the test ends.
 */
#include "platform/clock/Clock.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"
#include "platform/process/Process.h"
#include "platform/text/Latin1.h"
#include "platform/text/WideText.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Ticks wrap at 32 bits, so the later one may be the smaller number: 0xfffffffb is 5 short of the
// wrap, and 5 more past it make 10.
TEST(Clock, DifferencesSurviveTheWrap)
{
    EXPECT_EQ(Platform::TickDifference(5u, 0xfffffffbu), 10u);
    EXPECT_EQ(Platform::TickDifference(1000u, 400u), 600u);
}

// Starts 16 ticks short of the wrap, so the 32 ms sleep crosses it and ends at 16.
TEST(Clock, FakeClockAdvancesOnlyWhenTold)
{
    TestSupport::FakeClock fake(0xfffffff0u);
    TestSupport::ScopedClock installed(fake);
    const uint32_t start = Platform::GetClock().TickMs();
    Platform::GetClock().SleepMs(32);
    EXPECT_EQ(Platform::TickDifference(Platform::GetClock().TickMs(), start), 32u);
}

TEST(Clock, SystemClockMovesForward)
{
    Platform::Clock& clock = Platform::GetClock();
    const uint32_t start = clock.TickMs();
    clock.SleepMs(2);
    EXPECT_GE(Platform::TickDifference(clock.TickMs(), start), 1u);
}

TEST(Folders, FollowTheXdgVariablesAndAreCreated)
{
    TestSupport::TempFolder folder;
    TestSupport::ScopedEnv data("XDG_DATA_HOME", folder.Path() + "data");
    // A relative path is not accepted here, so ConfigHome falls back to .config under HOME.
    TestSupport::ScopedEnv relative("XDG_CONFIG_HOME", "relative/ignored");
    TestSupport::ScopedEnv home("HOME", folder.Path() + "home");
    EXPECT_EQ(Platform::DataHome(), folder.Path() + "data/");
    EXPECT_EQ(Platform::ConfigHome(), folder.Path() + "home/.config/");
    EXPECT_EQ(Platform::SavedGamesFolder(), folder.Path() + "data/Saved Games/");
    struct stat info;
    EXPECT_EQ(stat((folder.Path() + "data/Saved Games").c_str(), &info), 0);
}

TEST(Process, ReportsTheRunningProgramAndModernSystem)
{
    EXPECT_NE(Platform::ExecutablePath().find("test_platform"), std::string::npos);
    EXPECT_EQ(Platform::ExecutableFolder().back(), '/');
    EXPECT_FALSE(Platform::ProductVersion().empty());
    EXPECT_TRUE(Platform::IsVistaOrLater());
    EXPECT_FALSE(Platform::IsLegacyWindows9x());
}

TEST(MessageBox, NonInteractiveModeLogsAndAnswersTheDefault)
{
    TestSupport::ScopedEnv mode("DULCETTA3_NONINTERACTIVE", "1");
    std::string logged;
    Platform::SetLogSink([&](const std::string& text) { logged += text; });
    const int answer = Platform::ShowMessageBox("Title", "Body text", Platform::kButtonsYesNo,
                                                Platform::kAnswerNo);
    // The sink holds a reference to the local string, so it has to go before the test returns.
    Platform::SetLogSink(nullptr);
    EXPECT_EQ(answer, Platform::kAnswerNo);
    EXPECT_NE(logged.find("Body text"), std::string::npos);
}

// A well-formed character outside Latin-1 gives one '?', while malformed input gives one for each
// bad byte, so c1 a9 gives two.
TEST(Latin1, ConvertsBothWays)
{
    const std::string latin1 = "caf\xe9 \xff!";
    const std::string utf8 = Platform::Latin1ToUtf8(latin1);
    EXPECT_EQ(utf8, "caf\xc3\xa9 \xc3\xbf!");
    EXPECT_EQ(Platform::Utf8ToLatin1(utf8), latin1);
    // Outside Latin-1, truncated and stray bytes become '?'.
    EXPECT_EQ(Platform::Utf8ToLatin1("\xe2\x82\xac|\xc3|\x80"), "?|?|?");
    // Overlong forms and surrogates are malformed too, not the characters they spell.
    EXPECT_EQ(Platform::Utf8ToLatin1("\xc1\xa9|\xe0\x83\xa9|\xed\xa0\x80"), "??|???|???");
}

TEST(WideText, CodePointsBecomeUtf8OrLatinOne)
{
    // The last two are a surrogate and a value past 0x10FFFF, which have no UTF-8 form; Latin-1
    // also loses the two before them.
    const std::wstring wide = {L'a', 0xE9, 0x20AC, 0x1F370, 0xD800, 0x110000};
    EXPECT_EQ(Platform::WideToUtf8(wide), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8d\xb0??");
    EXPECT_EQ(Platform::WideToLatin1(wide), "a\xe9????");
}

TEST(MessageBox, UnattendedRetryBoxesAnswerCancelAndUtf8TextsPassAsTheyAre)
{
    TestSupport::ScopedEnv mode("DULCETTA3_NONINTERACTIVE", "1");
    std::string logged;
    Platform::SetLogSink([&](const std::string& text) { logged += text; });
    // The default passed in is Retry, yet the answer is Cancel: a caller that loops on Retry would
    // otherwise never end with nobody there.
    EXPECT_EQ(Platform::ShowMessageBox("Load", "Retry?", Platform::kButtonsRetryCancel,
                                       Platform::kAnswerRetry),
              Platform::kAnswerCancel);
    EXPECT_EQ(Platform::ShowMessageBoxUtf8("\xe2\x82\xac", "Price", Platform::kButtonsOk,
                                           Platform::kAnswerOk),
              Platform::kAnswerOk);
    Platform::SetLogSink(nullptr);
    EXPECT_NE(logged.find("Retry?"), std::string::npos);
    // Taken as Latin-1, these three bytes would have been logged as six.
    EXPECT_NE(logged.find("\xe2\x82\xac"), std::string::npos);
}

} // namespace
