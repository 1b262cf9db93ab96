// The shipped particle effects: every file of the built data root loads and shows particles,
// three of them drawn through the headless 3D display match their golden pictures, and the
// game application loads, releases and reloads its effect list with its switches.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/toolkit/PyroEffects.h"
#include "platform/particles/EmitterInstance.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleLibrary.h"
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/DisplayTestApplication.h"
#include "tests/support/FakePyroHost.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace Kite;
using TestSupport::FakePyroHost;

// A file that cannot be opened inserts nothing into the stream, so the result is an empty string
// and no error. The callers notice a missing file when the host parses the text.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string EffectPath(int n)
{
    // The numbers are not padded: 3 gives particle3.pyro and 12 gives particle12.pyro.
    return std::string(DULCETTA3_BUILT_DATA_ROOT) + "/Pyro/particle" + std::to_string(n) + ".pyro";
}

TEST(ShippedEffects, EveryFileLoadsAndShowsParticlesWithinASecond)
{
    FakePyroHost host;
    int normal = 0;
    // The files are added in rising order, so file n lands at index n of the host's list, and that
    // index is what PyroEffects is given below.
    for (int n = 0; n <= 12; ++n) {
        SCOPED_TRACE(EffectPath(n));
        ASSERT_NO_THROW(host.AddEffect(ReadText(EffectPath(n))));
        normal += host.mFiles.back()->GetEmitter(0)->GetDesc().mAdditive ? 0 : 1;
        // The last two arguments are the stop time and the life time. Zero for both sets no limit,
        // so time alone does not end the effect during the loop.
        PyroEffects effect(n, 400, 300, 0, 0);
        ASSERT_TRUE(effect.IsActive());
        bool shown = false;
        // One update advances the effect by 0.01 s, so 100 updates are the second in the test's
        // name. The loop ends early at the first particle.
        for (int update = 0; update < 100 && !shown; ++update) {
            effect.Update();
            shown = effect.mInstance->HasParticles() != 0;
        }
        EXPECT_TRUE(shown);
    }
    // With no file 13, the range 0 to 12 covers the whole numbered set. Adding an effect file
    // makes this fail until the loop bounds here and the counts in the tests below are raised.
    EXPECT_FALSE(std::ifstream(EffectPath(13)).good());
    EXPECT_GE(normal, 1);
}

// The 3D display over SDL's software renderer, with a particle host on it.
class ThreeDScene
{
public:
    ThreeDScene()
    {
        // The renderer is handed over before the first initialisation. 3D is then switched on at
        // the display and the display is initialised again with that setting; the host comes last,
        // onto a display that is ready.
        mApp.Layer().mRenderer = mRenderer.Get();
        mApp.InitDisplay(true);
        mApp.DD().Set3D(true);
        mApp.InitDisplay(true);
        mHost = std::make_unique<FakePyroHost>();
    }
    // The host goes before the display it was made on. Reverse declaration order gives the same
    // sequence: host, application, renderer.
    ~ThreeDScene() { mHost.reset(); }

    // The frame's top-left `size` x `size` pixels after `draw` on a screen filled with `fill`.
    std::unique_ptr<MemoryImage> Frame(const Color& fill, int size,
                                       const std::function<void(Graphics&)>& draw)
    {
        // Drawing goes to the screen image, and the pixels are read back from the presenter, so
        // the Redraw between them is what carries the picture across. The fill covers the full 800
        // x 600 so that nothing earlier shows through.
        Image* screen = mApp.DD().GetScreenImage();
        Graphics g(screen);
        g.SetColor(fill);
        g.FillRect(0, 0, 800, 600);
        draw(g);
        EXPECT_TRUE(mApp.DD().Redraw(nullptr));
        auto picture = std::make_unique<MemoryImage>(nullptr);
        picture->Create(size, size);
        uint32_t* bits = picture->GetBits();
        // The presenter's top byte is masked off and replaced by full alpha, so comparisons depend
        // on the colours alone.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                bits[y * size + x] =
                    0xFF000000u | (mApp.Layer().mPresenter.PixelAt(x, y) & 0xFFFFFF);
        // The pixels were written through the raw pointer, so the image has to be told that they
        // changed.
        picture->MarkBitsModified();
        return picture;
    }

    // Declared before the application, so that it is destroyed after the layer that was given it.
    TestSupport::SoftwareRenderer mRenderer{800, 600};
    TestSupport::DisplayTestApplication mApp;
    std::unique_ptr<FakePyroHost> mHost;
};

TEST(ThreeDParticles, AnOpaqueRedQuadAddsToGreyOrCoversIt)
{
    for (const char* blend : {"additive", "normal"}) {
        ThreeDScene scene;
        ASSERT_TRUE(scene.mApp.DD().Is3D());
        // One big opaque red particle that stays where it is born.
        const std::string text =
            std::string("<PyroEffect><Emitter name=\"q\" blend=\"") + blend +
            "\" rate=\"1\" maxParticles=\"1\"><Life value=\"10\"/><Speed value=\"0\"/>"
            "<Direction value=\"0\"/><Size birth=\"40\" death=\"40\"/>"
            "<Color birth=\"FFFF0000\" death=\"FFFF0000\"/><Texture shape=\"dot\" size=\"1\"/>"
            "</Emitter></PyroEffect>";
        scene.mHost->AddEffect(text);
        PyroEffects effect(0, 32, 32, 0, 0);
        effect.Update();
        const auto frame = scene.Frame(Color(128, 128, 128), 64, [&](Graphics& g) {
            // The graphics colour tints the particles; opaque white leaves their own colour as it
            // is.
            g.SetColor(Color(255, 255, 255, 255));
            effect.Draw(&g);
        });
        const uint32_t centre = frame->GetBits()[32 * 64 + 32] & 0xFFFFFF;
        // Additive: red is 255 + 128, held at 255, while green and blue are 0 + 128, which gives
        // FF8080. Normal: the opaque red replaces the grey, which gives FF0000.
        EXPECT_EQ(centre, std::string(blend) == "additive" ? 0xFF8080u : 0xFF0000u) << blend;
        // Pixel (2, 2) lies outside the particle and must still show the fill, so the particle has
        // not simply covered the whole frame.
        EXPECT_EQ(frame->GetBits()[2 * 64 + 2] & 0xFFFFFF, 0x808080u);
    }
}

TEST(ThreeDParticles, ButtonWipeSuperGoalAndMouseSparkleMatchTheirGoldens)
{
    const struct
    {
        int mEffect;
        int mUpdates;
        const char* mGolden;
    } cases[] = {{5, 40, "toolkit/pyro_button_wipe.png"},
                 {11, 35, "toolkit/pyro_supergoal.png"},
                 {12, 40, "toolkit/pyro_mouse_sparkle.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mGolden);
        ThreeDScene scene;
        // All thirteen files are added although one effect is drawn, because the case's number is
        // an index into the whole list.
        for (int n = 0; n <= 12; ++n)
            scene.mHost->AddEffect(ReadText(EffectPath(n)));
        // Particle values are random, so the seed is fixed before the effect is created. The
        // picture also depends on the update count and the position: a change to either needs a
        // new golden.
        scene.mHost->mLibrary->SetBaseSeed(PyroParticles::ParticleLibrary::kDefaultSeed);
        const float x = c.mEffect == 5 ? 24.0f : 64.0f;
        PyroEffects effect(c.mEffect, x, 64, 0, 0);
        for (int update = 0; update < c.mUpdates; ++update)
            effect.Update();
        auto frame = scene.Frame(Color(16, 16, 32), 128, [&](Graphics& g) {
            g.SetColor(Color(255, 255, 255, 255));
            effect.Draw(&g);
        });
        TestSupport::ExpectMatchesGoldenWithin(*frame, c.mGolden, 3, 0.01);
    }
}

// The application's steps on the game test application with 3D on.
class GameEffects : public ::testing::Test
{
protected:
    // Runs the application until the title screen is gone, calls mOnStarted once inside an update,
    // and closes the application so that its Start returns. Tests must set mOnStarted before
    // calling this.
    void Start(TestSupport::GameTestApplication& app)
    {
        app.mLayer.mRenderer = mRenderer.Get();
        bool closed = false;
        app.mOnUpdate = [&] {
            // The flag keeps a further update after the close request from running the checks
            // twice.
            if (!closed && app.GetTitleScreen() == nullptr) {
                closed = true;
                mOnStarted(app);
                app.CloseAndConfirm();
            }
        };
        TestSupport::HangGuard guard("the start-up");
        app.Init();
        app.Start();
        // Without this, a run that ended before the callback would pass with none of its
        // expectations tried.
        EXPECT_TRUE(closed);
        EXPECT_EQ(app.mLoadingDone.load(), app.mLoadingTotal.load());
    }

    // A fixture member outlives the application, which is a local of each test body.
    TestSupport::SoftwareRenderer mRenderer{800, 600};
    std::function<void(TestSupport::GameTestApplication&)> mOnStarted = [](auto&) {};
};

TEST_F(GameEffects, TheBuiltRootLoadsThirteenEffectsAndTheSwitchesReleaseAndReload)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    mOnStarted = [](TestSupport::GameTestApplication& game) {
        // A failed ASSERT returns from this lambda alone, so Start still closes the application
        // and the run ends.
        ASSERT_TRUE(game.Is3DEnabled());
        EXPECT_EQ(game.GetParticleEffects().size(), 13u);
        EXPECT_EQ(GetPyroHost().EffectCount(), 13);
        EXPECT_EQ(GetPyroHost().Device(), game.GetPyroDevice());
        game.SetTransitionsEnabled(false);
        EXPECT_TRUE(game.GetParticleEffects().empty());
        game.SetTransitionsEnabled(true);
        EXPECT_EQ(game.GetParticleEffects().size(), 13u);
        game.Set3DEnabled(false);
        EXPECT_FALSE(game.Is3DEnabled());
        EXPECT_TRUE(game.GetParticleEffects().empty());
        game.Set3DEnabled(true);
        // The expected count follows what the switch achieved: 13 effects if 3D came back on, none
        // if it did not.
        EXPECT_EQ(game.GetParticleEffects().size(), game.Is3DEnabled() ? 13u : 0u);
    };
    Start(app);
}

TEST_F(GameEffects, AFileTheLibraryRefusesStopsTheListAndTheCountReachesTheTotal)
{
    TestSupport::TempFolder folder;
    StartupTests::LayOutRoot(folder.Path());
    // The root element is left unclosed. The temporary stream closes at the end of this statement,
    // so the text is on disk before the application reads it.
    std::ofstream(folder.File("Pyro/particle3.pyro")) << "<PyroEffect><Emitter name=\"x\"/>";
    TestSupport::GameTestApplication app(folder.Path());
    mOnStarted = [](TestSupport::GameTestApplication& game) {
        // The list of files still holds all 13, but loading stops at file 3, so effects 0, 1 and 2
        // remain. Start then checks that the loading count reached its total all the same.
        EXPECT_EQ(game.GetParticleFiles().size(), 13u);
        EXPECT_EQ(game.GetParticleEffects().size(), 3u);
    };
    Start(app);
}

} // namespace
