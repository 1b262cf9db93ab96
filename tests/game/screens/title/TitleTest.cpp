// The title over the sample data, stepped one update at a time with the smooth fraction 1.0:
// the intro's timing, the loading dots against the loading progress, the hand-over to the
// screen manager, the sound commands, the dot numbers of the picture set, and the redraw
// request of the loading thread.
#include "tests/game/screens/title/TitleFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/FadeTransitions.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TitleTests::TitleFixture;

// The title's own sound commands, in order.
class LoadingSounds
{
public:
    LoadingSounds()
    {
        Kite::SetSoundCommandObserver([this](const std::string& command) {
            if (command.find("SOUND_LOADING") != std::string::npos)
                mCommands.push_back(command);
        });
    }
    ~LoadingSounds() { Kite::SetSoundCommandObserver(nullptr); }

    std::vector<std::string> mCommands;
};

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(TitleFixture, LoadingDoneEarlyStillRunsTheWholeIntroThenTheDotsThenTheFade)
{
    TestSupport::CapturedLog log;
    LoadingSounds sounds;
    mApp.mProgress = 1.0;
    mTitle->mLoadingFinished = true;

    // The company logo and the sample splash, then the title shows under the last one.
    EXPECT_FALSE(mTitle->IsTitleVisible());
    EXPECT_EQ(mTitle->GetSplashes().size(), 2u);
    ASSERT_GT(RunSplashes(), 0);
    EXPECT_TRUE(mTitle->IsTitleVisible());
    EXPECT_EQ(sounds.mCommands,
              (std::vector<std::string>{"FADEOUT,SOUND_LOADING0", "PLAY,SOUND_LOADING1"}));

    // Smooth steps in each state, and the dots shown after each update of state 2.
    int inState[5] = {};
    std::vector<int> dotSteps;
    int step = 0;
    while (mTitle->GetState() != 4 && step < 2000) {
        const int before = mTitle->GetDotsShown();
        ++inState[Step()];
        ++step;
        const int shown = mTitle->GetDotsShown();
        if (shown != before) {
            EXPECT_EQ(shown, before + 1) << "one dot at a time";
            dotSteps.push_back(step);
            if (shown == 16) {
                EXPECT_EQ(sounds.mCommands.back(), "FADEOUT,SOUND_LOADING1");
            }
        }
    }
    EXPECT_EQ(inState[0], 144);
    EXPECT_EQ(inState[1], 144);
    EXPECT_EQ(inState[3], 62) << "speed 2.0: the fade alpha falls by 4 a step";
    ASSERT_EQ(dotSteps.size(), 18u);
    for (size_t n = 1; n < dotSteps.size(); ++n)
        EXPECT_EQ(dotSteps[n] - dotSteps[n - 1], 5) << "dot " << n + 1;
    EXPECT_LE(inState[2], 18 * 5) << "the fade starts with the eighteenth dot";
    EXPECT_FLOAT_EQ(mTitle->GetSpeed(), 2.0f);
    EXPECT_EQ(mTitle->GetFadeAlpha(), 0);
    EXPECT_EQ(sounds.mCommands.size(), 3u);

    // The hand-over happened once, although the fade alpha stays below 10 from then on.
    EXPECT_TRUE(mTitle->IsHandedOver());
    EXPECT_FALSE(mTitle->IsIntroRunning());
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(Kite::ScreenManager::Instance()));
    for (int n = 0; n < 50; ++n)
        Step();
    EXPECT_EQ(mTitle->GetState(), 4);
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), mTitle) << "the title stays on top";
    // Handed over, the title draws nothing that changes, and its steps ask for no redraw.
    for (Kite::Widget* widget : mApp.GetWidgetManager()->mWidgets)
        widget->mDirty = false;
    Step();
    EXPECT_FALSE(mTitle->mDirty);
    const std::string text = log.Text();
    EXPECT_EQ(Count(text, "Title: handed over"), 1u) << text;
    const size_t states[] = {text.find("Title: state 0"),     text.find("Title: state 1"),
                             text.find("Title: state 2"),     text.find("Title: state 3"),
                             text.find("Title: handed over"), text.find("Title: state 4")};
    for (size_t n = 0; n < std::size(states); ++n) {
        ASSERT_NE(states[n], std::string::npos) << n << "\n" << text;
        if (n > 0) {
            EXPECT_LT(states[n - 1], states[n]) << text;
        }
    }
}

TEST_F(TitleFixture, HalfTheProgressStopsTheDotsAtNineUntilItGrows)
{
    mApp.mProgress = 0.5;
    ASSERT_GT(RunSplashes(), 0);
    for (int n = 0; n < 400; ++n)
        Step();
    EXPECT_EQ(mTitle->GetState(), 2);
    EXPECT_EQ(mTitle->GetDotsShown(), 9);

    mApp.mProgress = 1.0;
    for (int n = 0; n < 45; ++n)
        Step();
    EXPECT_EQ(mTitle->GetDotsShown(), 18);
    EXPECT_EQ(mTitle->GetState(), 2) << "loading is not done yet";
    for (int n = 0; n < 100; ++n)
        Step();
    EXPECT_EQ(mTitle->GetState(), 2);
    EXPECT_FALSE(mTitle->IsHandedOver());

    // Done on the main thread: the fade starts at the next fifth update.
    mTitle->mLoadingFinished = true;
    int steps = 0;
    while (mTitle->GetState() == 2 && steps < 10) {
        Step();
        ++steps;
    }
    EXPECT_EQ(mTitle->GetState(), 3);
    EXPECT_LE(steps, 5);
}

TEST_F(TitleFixture, AtItsLoadingDotsOnlyThePartsThatMoveAreDrawnAgainAndThePictureStaysWhole)
{
    mApp.mProgress = 1.0;
    ASSERT_GT(RunSplashes(), 0);
    for (int n = 0; n < 400; ++n)
        Step();
    ASSERT_EQ(mTitle->GetState(), 2);
    ASSERT_EQ(mTitle->GetDotsShown(), 18);
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    auto* screen = dynamic_cast<Kite::MemoryImage*>(manager->mImage);
    ASSERT_NE(screen, nullptr);
    manager->MarkAllDirty();
    ASSERT_TRUE(manager->DrawScreen());

    int drawings = 0;
    for (int n = 0; n < 100; ++n) {
        Step();
        if (!manager->DrawScreen())
            continue;
        ++drawings;
        Kite::Rect drawn;
        ASSERT_TRUE(manager->GetDrawnArea(drawn)) << "update " << n << ": drawn whole";
        // The dots' arc and the sparkle, well inside the screen.
        EXPECT_LT(drawn.mWidth * drawn.mHeight, 800 * 600 / 2) << "update " << n;
    }
    // The sparkle blinks at every update.
    EXPECT_EQ(drawings, 100);

    // What the parts drawn again left on the screen is what a whole drawing gives.
    const int pixels = screen->mWidth * screen->mHeight;
    const std::vector<uint32_t> parts(screen->GetBits(), screen->GetBits() + pixels);
    manager->MarkAllDirty();
    ASSERT_TRUE(manager->DrawScreen());
    const uint32_t* whole = screen->GetBits();
    int differing = 0;
    for (int i = 0; i < pixels; ++i)
        differing += parts[static_cast<size_t>(i)] != whole[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(TitleFixture, ASmoothFractionOtherThanOneAdvancesTheIntroByItself)
{
    ASSERT_GT(RunSplashes(), 0);
    // Half an update per call: twice as many calls for the spin-in.
    int calls = 0;
    while (mTitle->GetState() == 0 && calls < 1000) {
        mApp.GetWidgetManager()->UpdateFrameSmooth(0.5f);
        ++calls;
    }
    EXPECT_EQ(calls, 288);
}

// Writes the picture set of the title into `folder`, every dot the built root's dot picture.
void WriteImageSet(const std::filesystem::path& folder, const std::vector<std::string>& dotIds)
{
    const std::filesystem::path file = folder / "Resources/Screens/SplashScreen/Images.xml";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "<SplashScreen><Customer guid=\"SplashScreen\">\n";
    int x = 10;
    for (const std::string& id : dotIds) {
        out << "<Image id=\"" << id << "\" img=\"" << DULCETTA3_BUILT_DATA_ROOT
            << "/Images/SplashScreen/dot\" xdec=\"" << x << "\" ydec=\"40\"/>\n";
        x += 30;
    }
    out << "<Image id=\"ID_IMAGE_LOGO\" img=\"Images/none/missing\"/>\n";
    out << "</Customer></SplashScreen>\n";
}

TEST_F(TitleFixture, DotNumbersAreTheTwoCharactersAfterThePrefix)
{
    TestSupport::TempFolder folder;
    WriteImageSet(folder.Path(), {"ID_IMAGE_DOT_07", "ID_IMAGE_DOT_19", "ID_IMAGE_DOT_1",
                                  "ID_IMAGE_DOT_18x", "ID_IMAGE_DOT_00"});
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    Kite::TitleScreen title(&mApp);
    title.LoadSplashScreens();
    ASSERT_EQ(chdir(previous), 0);

    // Every dot is made, each at its record's place; only 07 and 18x have a slot.
    for (const char* id : {"ID_IMAGE_DOT_07", "ID_IMAGE_DOT_19", "ID_IMAGE_DOT_1",
                           "ID_IMAGE_DOT_18x", "ID_IMAGE_DOT_00"})
        EXPECT_NE(title.FindDotObject(id), nullptr) << id;
    EXPECT_EQ(title.GetDot(6), title.FindDotObject("ID_IMAGE_DOT_07"));
    EXPECT_EQ(title.GetDot(17), title.FindDotObject("ID_IMAGE_DOT_18x"));
    int slots = 0;
    for (int n = 0; n < Kite::TitleScreen::kDotCount; ++n)
        slots += title.GetDot(n) != nullptr;
    EXPECT_EQ(slots, 2) << "19, a one-digit id and 00 are never shown";
    const auto* seven = title.FindDotObject("ID_IMAGE_DOT_07");
    EXPECT_FLOAT_EQ(seven->mX, 10.0f);
    EXPECT_FLOAT_EQ(seven->mY, 40.0f);
    EXPECT_TRUE(seven->mPulseActive);
    EXPECT_FLOAT_EQ(seven->mPulseSaved, 0.85f);
    EXPECT_FLOAT_EQ(seven->mPulsePeak, 1.2f);
    // Neither the splash list nor the company picture is there: only the code-built splash.
    EXPECT_EQ(title.GetSplashes().size(), 1u);
}

// The title's three files in `folder`, every position in them `v`: a dot of the picture set,
// the logo animation's picture (the title centres it on its position) and a splash of the
// list. The pictures are the built root's, copied into the folder.
void WriteSplashFiles(const std::filesystem::path& folder, const std::string& v)
{
    const std::filesystem::path pictures = folder / "Images/SplashScreen";
    std::filesystem::create_directories(pictures);
    std::filesystem::copy(std::filesystem::path(DULCETTA3_BUILT_DATA_ROOT) / "Images/SplashScreen",
                          pictures, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path screens = folder / "Resources/Screens/SplashScreen";
    std::filesystem::create_directories(screens);
    std::ofstream(screens / "Images.xml")
        << "<SplashScreen><Customer guid=\"SplashScreen\"><Image id=\"ID_IMAGE_DOT_01\" "
           "img=\"Images/SplashScreen/dot\" xdec=\""
        << v << "\" ydec=\"" << v << "\"/></Customer></SplashScreen>";
    std::ofstream(screens / "Animation.xml")
        << "<SplashAnimation><Customer guid=\"SplashAnimation\"><Image id=\"ID_SPARKLE\" "
           "img=\"Images/SplashScreen/sparkle\" cols=\"4\" rows=\"1\" xdec=\""
        << v << "\" ydec=\"" << v << "\"/></Customer></SplashAnimation>";
    std::ofstream(folder / "Resources/SplashScreens.xml")
        << "<SplashScreens><Screen file=\"Images/SplashScreen/sample_splash\" x=\"" << v
        << "\" y=\"" << v << "\"/></SplashScreens>";
}

// Positions beyond the int or the coordinate range in the title's files stop at the range's
// edge as they are read, and the dot placed there updates and draws.
TEST_F(TitleFixture, SplashPositionsBeyondTheRangeStopAtItsEdge)
{
    const struct
    {
        const char* text;
        int coordinate;
    } cases[] = {
        {"2147483648", Kite::kMaxCoordinate},
        {"-2147483649", -Kite::kMaxCoordinate},
        {"1e39", 1},
        {"-1e39", -1},
        {"inf", 0},
        {"nan", 0},
    };
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::TempFolder folder;
        WriteSplashFiles(folder.Path(), c.text);
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
        Kite::TitleScreen title(&mApp);
        title.LoadSplashScreens();
        ASSERT_EQ(chdir(previous), 0);

        Dulcetta3HelperLib::ImageObject* dot = title.GetDot(0);
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->mX, static_cast<float>(c.coordinate));
        EXPECT_EQ(dot->mY, static_cast<float>(c.coordinate));
        ASSERT_EQ(title.GetSplashes().size(), 2u);
        EXPECT_EQ(title.GetSplashes().back()->mPictureX, c.coordinate);
        EXPECT_EQ(title.GetSplashes().back()->mPictureY, c.coordinate);
        Kite::MemoryImage target;
        const std::vector<uint32_t> bits(64 * 64, 0xFF000000u);
        target.SetBits(bits.data(), 64, 64, true);
        Kite::Graphics graphics(&target);
        for (int update = 0; update < 30; ++update) {
            dot->Update(Kite::Rect(0, 0, 800, 600));
            dot->Draw(&graphics);
        }
    }
}

// A display whose last frame cannot be read back, so that no splash gets its capture.
class UnreadableDisplay : public Kite::DDInterface
{
public:
    using DDInterface::DDInterface;
    bool ReadDrawSurface(int&, int&, std::vector<uint32_t>&) override { return false; }
};

class UnreadableDisplayApplication : public TitleTests::TitleTestApplication
{
protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<UnreadableDisplay>(this);
    }
};

TEST(TitleWithoutCaptures, SplashesWithoutTheirCaptureArePassedOverAndTheTitleShows)
{
    UnreadableDisplayApplication app;
    app.Init();
    ASSERT_FALSE(app.mShutdown);
    Kite::TitleScreen* title = app.GetTitleScreen();
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->GetSplashes().empty());
    EXPECT_EQ(title->GetSplashes().front()->GetSnapshot(), nullptr);
    int updates = 0;
    while (!title->GetSplashes().empty() && updates < 100) {
        app.GetWidgetManager()->UpdateFrame();
        ++updates;
    }
    EXPECT_TRUE(title->GetSplashes().empty()) << "a splash waited for its capture";
    EXPECT_LE(updates, 2) << "one update for each splash";
    EXPECT_TRUE(title->IsTitleVisible());
}

} // namespace
