// The game's start-up on its headless test application: the title while the loading thread
// runs the particle files, the transitions, the seven steps of the managers hub and the group
// "Game", counted to the total; a close of the window during loading; and the broken starts
// that end the program with exit code 1.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"
#include "tests/support/RunUntilHandedOver.h"

#include "framework/resources/ResourceManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/screens/MainMenu.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace StartupTests;
using TestSupport::GameTestApplication;
using TestSupport::RunUntilHandedOver;

// The order matters as well as the numbers: the vectors are compared whole, so a step that is
// skipped, repeated or run out of turn fails the check.
const std::vector<int> kAllSteps = {0, 1, 2, 3, 4, 5, 6};

// Call it once the start-up has handed over. `particleFiles` is the number of files found, not of
// effects loaded: a file the particle library refuses still counts. The 8 further units are the
// transitions and the seven steps, so 13 files make records + 21.
void ExpectCompleteLoad(GameTestApplication& app, int particleFiles)
{
    EXPECT_EQ(app.StepsRun(), kAllSteps);
    // The record count is read from the loaded manifest, so records can be added to it without
    // touching the tests. It must be above 0, or an empty group would satisfy the sums below.
    const int records = app.mResourceManager->GetNumResources("Game");
    EXPECT_GT(records, 0);
    EXPECT_EQ(app.mLoadingTotal.load(), records + particleFiles + 8);
    EXPECT_EQ(app.mLoadingDone.load(), app.mLoadingTotal.load());
    EXPECT_DOUBLE_EQ(app.GetLoadingProgress(), 1.0);
    EXPECT_FALSE(app.mResourceError);
    // The title handed over: the main menu prepared by the loader is shown and removed it.
    EXPECT_EQ(app.GetTitleScreen(), nullptr);
    // The cast gives null both for no current screen and for a screen of another class, so either
    // one fails here.
    EXPECT_NE(dynamic_cast<Kite::MainMenu*>(Kite::ScreenManager::Instance()->GetCurrentScreen()),
              nullptr);
}

// False for an unknown id as well as for a record whose picture has not been loaded. The end check
// must come first, since the cast dereferences the iterator.
bool IsImageLoaded(Kite::ResourceManager& resources, const std::string& id)
{
    const auto& images = resources.GetImageMap();
    const auto found = images.find(id);
    return found != images.end() &&
           static_cast<Kite::ResourceManager::ImageRes&>(*found->second).mImage.GetImage() !=
               nullptr;
}

// A loose root with the particle files 0 to 15, each a small valid effect.
void AddParticleFiles(const fs::path& root)
{
    // A file the laid-out root already has under one of these names is overwritten, so the tests
    // find 16 files and not 13 + 16.
    for (int n = 0; n < 16; ++n)
        WriteText(root / "Pyro" / ("particle" + std::to_string(n) + ".pyro"),
                  "<PyroEffect><Emitter name=\"e\" blend=\"normal\" rate=\"10\" "
                  "maxParticles=\"10\"><Life value=\"1\"/><Speed value=\"0\"/>"
                  "<Direction value=\"0\"/><Size birth=\"2\" death=\"2\"/>"
                  "<Color birth=\"FFFFFFFF\" death=\"00FFFFFF\"/>"
                  "<Texture shape=\"dot\" size=\"4\"/></Emitter></PyroEffect>");
}

TEST(GameStartup, TheBuiltRootLoadsEveryStepInOrderToTheTotal)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    RunUntilHandedOver(app);
    ExpectCompleteLoad(app, 13);
    EXPECT_EQ(app.GetParticleFiles().size(), 13u);
    EXPECT_EQ(app.GetParticleEffects().size(), 13u);
    // This also proves that the id exists in the built root, which gives the opposite check in the
    // window-close test its meaning.
    EXPECT_TRUE(IsImageLoaded(*app.mResourceManager, "IMAGE_SHOP_FLOOR"));
}

TEST(GameStartup, APackedCopyOfTheRootLoadsEveryStepInOrderToTheTotal)
{
    TestSupport::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / "root";
    // A failed ASSERT inside the helper returns from the helper only. The checks below stop this
    // test then: the songs are copied after the pack is built, so a failed build leaves no
    // money.wav.
    LayOutPackedRoot(fs::path(folder.Path()) / "stage", root);
    ASSERT_TRUE(fs::exists(root / "main.pak"));
    // With neither the manifest nor the pictures loose in the root, a complete load must have read
    // them from the pack.
    ASSERT_FALSE(fs::exists(root / "properties"));
    ASSERT_FALSE(fs::exists(root / "Images"));
    ASSERT_TRUE(fs::exists(root / "sounds" / "money.wav"));

    GameTestApplication app(root.string());
    RunUntilHandedOver(app);
    ExpectCompleteLoad(app, 13);
    EXPECT_TRUE(IsImageLoaded(*app.mResourceManager, "IMAGE_LOADER_BAR"));
}

TEST(GameStartup, SixteenParticleFilesAddOneUnitEach)
{
    TestSupport::TempFolder folder;
    LayOutRoot(folder.Path());
    AddParticleFiles(folder.Path());

    GameTestApplication app(folder.Path());
    RunUntilHandedOver(app);
    EXPECT_EQ(app.GetParticleFiles().size(), 16u);
    // 24 is the 16 files plus the 8 fixed units that ExpectCompleteLoad adds.
    EXPECT_EQ(app.mLoadingTotal.load(), app.mResourceManager->GetNumResources("Game") + 24);
    ExpectCompleteLoad(app, 16);
}

TEST(GameStartup, AParticleLibraryRefusingTheFourthFileStillEndsAtTheTotal)
{
    TestSupport::TempFolder folder;
    LayOutRoot(folder.Path());
    AddParticleFiles(folder.Path());

    GameTestApplication app(folder.Path());
    // Three files load and the fourth is refused. The total still counts all 16, so the done count
    // must reach records + 24 although only three effects exist.
    app.mParticleFailAfter = 3;
    RunUntilHandedOver(app);
    EXPECT_EQ(app.mParticleLoads, 3);
    EXPECT_EQ(app.GetParticleEffects().size(), 3u);
    ExpectCompleteLoad(app, 16);
}

TEST(GameStartup, AWindowCloseWhileStepTwoRunsEndsLoadingAfterThatStep)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    // Without the hold the loading thread could be past step 2, or finished, before the main
    // thread posts the close.
    app.HoldStep(2);
    bool posted = false;
    // The flag keeps later updates during the hold from posting a second close.
    app.mOnUpdate = [&] {
        if (!posted && app.IsHolding()) {
            posted = true;
            app.mPump.PostMessage({app.mMainWindow, Platform::WM_CLOSE, 0, 0});
        }
    };
    {
        // The inner scope ends the guard as soon as Start returns, so it covers the start-up and
        // not the checks.
        TestSupport::HangGuard guard("the start-up closed during loading");
        app.Init();
        app.Start();
    }
    EXPECT_TRUE(posted);
    EXPECT_TRUE(app.mShutdown);
    // Step 2 was already running when the close came, so it is completed and recorded; step 3 must
    // not begin.
    EXPECT_EQ(app.StepsRun(), (std::vector<int>{0, 1, 2}));
    // The built root's thirteen particle files, the transitions and three steps of the hub.
    EXPECT_EQ(app.mLoadingDone.load(), 13 + 4);
    EXPECT_FALSE(IsImageLoaded(*app.mResourceManager, "IMAGE_SHOP_FLOOR"));
    // An ASSERT, because the next line dereferences the title screen.
    ASSERT_NE(app.GetTitleScreen(), nullptr);
    EXPECT_FALSE(app.GetTitleScreen()->mLoadingFinished);
}

// The loader's failure is shown from the main thread once the loading thread has ended: the
// box, then exit code 1.
TEST(GameStartupDeathTest, AMissingGameRecordShowsTheErrorOnceOnTheMainThread)
{
    // The threadsafe style runs the test binary again for the child instead of only forking, which
    // suits a statement that starts a loading thread. The child repeats the lines above and so
    // lays out a folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestSupport::TempFolder folder;
    LayOutRoot(folder.Path());
    fs::remove(fs::path(folder.Path()) / "Images" / "Game" / "coin.png");

    // EXPECT_EXIT matches the pattern against the child's stderr, so the hook prints there what it
    // sees. A start-up that went on would exit with 0 and fail the test.
    EXPECT_EXIT(
        {
            GameTestApplication app(folder.Path());
            int boxes = 0;
            Platform::SetMessageBoxHookForTesting([&](const std::string& title,
                                                      const std::string& text, int, int answer) {
                ++boxes;
                std::fprintf(stderr, "box %d \"%s\" main thread %d loader ended %d: %s\n", boxes,
                             title.c_str(), std::this_thread::get_id() == app.mMainThreadId,
                             app.mLoadingThreadCompleted.load(), text.c_str());
                return answer;
            });
            TestSupport::HangGuard guard("the start-up with a missing record");
            app.Init();
            app.Start();
            std::fprintf(stderr, "the program went on\n");
            std::exit(0);
        },
        testing::ExitedWithCode(1),
        "box 1 \"FATAL ERROR\" main thread 1 loader ended 1: Failed to load image: "
        "Images/Game/coin");
}

TEST(GameStartup, AMalformedManifestEndsTheProgramWithTheFatalErrorBox)
{
    TestSupport::TempFolder folder;
    LayOutRoot(folder.Path());
    // The text breaks off inside the Font tag, so parsing itself fails. Only the copy in the
    // temporary folder is overwritten.
    WriteText(fs::path(folder.Path()) / "properties" / "resources.xml",
              "<ResourceManifest>\n  <Resources id=\"Init\">\n    <Font id=\"X\"\n");

    const TestSupport::ChildResult run = RunProgramOn(folder.Path());
    ASSERT_TRUE(run.mFinished) << run.mOutput;
    EXPECT_EQ(run.mExitCode, 1) << run.mOutput;
    EXPECT_NE(run.mOutput.find("Message box \"FATAL ERROR\": "), std::string::npos) << run.mOutput;
    EXPECT_NE(run.mOutput.find(" on Line "), std::string::npos) << run.mOutput;
    // The message names the file with a backslash, whatever separator the platform uses.
    EXPECT_NE(run.mOutput.find(" in File 'properties\\resources.xml'"), std::string::npos)
        << run.mOutput;
}

TEST(GameStartup, AnInitGroupWithoutFontSystem10EndsTheProgramNamingIt)
{
    TestSupport::TempFolder folder;
    LayOutRoot(folder.Path());
    const fs::path manifest = fs::path(folder.Path()) / "properties" / "resources.xml";
    std::string text;
    {
        // The block closes the reader before WriteText opens the same file for writing.
        std::ifstream in(manifest);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string line = "<Font id=\"SYSTEM10\" path=\"!sys:Tahoma\" size=\"10\"/>";
    const size_t at = text.find(line);
    // Without this stop, erase would throw on npos if the manifest's line were ever worded
    // differently.
    ASSERT_NE(at, std::string::npos);
    // Removing exactly one whole element keeps the XML well formed, so the program fails on the
    // missing font and not on parsing.
    text.erase(at, line.size());
    WriteText(manifest, text);

    const TestSupport::ChildResult run = RunProgramOn(folder.Path());
    ASSERT_TRUE(run.mFinished) << run.mOutput;
    EXPECT_EQ(run.mExitCode, 1) << run.mOutput;
    EXPECT_NE(
        run.mOutput.find("Message box \"FATAL ERROR\": Font resource not found: FONT_SYSTEM10"),
        std::string::npos)
        << run.mOutput;
}

} // namespace
