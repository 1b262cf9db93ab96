// A machine in the game's real window under the X server: drawn idle from the screen's draw
// list and read back against its golden, then lit by a real pointer over one of its buttons
// and clicked, which asks the heroine to come and start its work.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestMachine.h"
#include "tests/support/TestScreen.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ScreenManager.h"
#include "game/customers/HeroineManager.h"
#include "game/shopfloor/EqButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr Kite::Rect kDesign(0, 0, 800, 600);

// One colour, width x height.
std::unique_ptr<Kite::MemoryImage> Solid(int width, int height, uint32_t argb)
{
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height, argb);
    auto image = std::make_unique<Kite::MemoryImage>();
    image->SetBits(bits.data(), width, height, true);
    return image;
}

// An oven of 200 x 120 at (300, 240) with two buttons of 40 x 40 below its places.
struct WindowMachine
{
    // The pictures are built before the body runs, because the machine and its buttons are given
    // raw pointers to them; this struct keeps the owning ones. The body covers 300..500 x 240..360
    // on the screen.
    WindowMachine()
        : mBody(Solid(200, 120, 0xFF806040)), mNormal(Solid(40, 40, 0xFF2040C0)),
          mLit(Solid(40, 40, 0xFF6080FF))
    {
        mMachine = new TestSupport::TestMachine(Kite::kEquipmentOven);
        mMachine->AddImage(mBody.get());
        mMachine->SetPosition(300, 240, true);
        mMachine->AddTreatPlace(20, 10, 60, 50, 1.0f);
        for (int n = 0; n < 2; ++n) {
            auto* button = new Kite::EqButton(mMachine, n);
            for (Kite::Image* state : {mNormal.get(), mLit.get(), mLit.get()})
                button->AddStateImage(state);
            // Button 0 starts at x 320 and button 1 at 380, both at y 310. With a width of 40,
            // button 0 is centred on (340, 330), the point the test hovers and clicks.
            button->SetPosition(320 + 60 * n, 310, true);
            mMachine->AddButton(button);
        }
        mMachine->Update(kDesign);
    }

    std::unique_ptr<Kite::MemoryImage> mBody;
    std::unique_ptr<Kite::MemoryImage> mNormal;
    std::unique_ptr<Kite::MemoryImage> mLit;
    TestSupport::TestMachine* mMachine = nullptr; // the screen's draw list deletes it
};

// Shows the machines of its draw list and hands them the mouse, as the shop floor does.
class MachineScreen : public TestSupport::TestScreen
{
public:
    ~MachineScreen() override
    {
        // Covers a run that ends with the machine still listed. The test sets the pointer to null
        // after deleting the machine itself, so it isn't deleted twice.
        if (mMachine)
            mDrawList.RemoveAndDelete(mMachine);
    }
    void Update() override
    {
        TestScreen::Update();
        mDrawList.UpdateAll(kDesign);
    }
    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        mDrawList.DrawLayers(g);
    }
    void MouseMove(int x, int y) override
    {
        // The mouse can move before Show has given the screen a machine, and again after the test
        // has removed it.
        if (mMachine)
            mMachine->OnMouseMove(x, y);
    }
    void MouseButtonDown(int x, int y, int button, int) override
    {
        if (mMachine)
            mMachine->OnMouseDown(x, y, button);
    }
    // From here the draw list owns the machine; mMachine is kept for passing on the mouse and for
    // taking the machine out again.
    void Show(WindowMachine& machine)
    {
        mMachine = machine.mMachine;
        mDrawList.Add(mMachine, 0);
    }

    Kite::Equipment* mMachine = nullptr;
};

TEST(MachineWindow, AnIdleMachineShowsAndItsButtonTakesARealClick)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    MachineScreen* shown = nullptr;
    // The factory answers for the main menu alone and returns null for other kinds. It stores the
    // screen in a local by reference, so it has to be unset before this test returns.
    screens->SetScreenFactory([&shown](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        shown = new MachineScreen;
        return shown;
    });
    Kite::HeroineManager* heroine = Kite::HeroineManager::Instance();

    TestSupport::ScriptedWindowGame app;
    std::unique_ptr<WindowMachine> machine;
    enum Stage
    {
        kWaiting,
        kSettling,
        kCaptured,
        kHovering,
        kClicked,
    } stage = kWaiting;
    int stageStart = 0;
    bool hand = false;
    size_t posted = 0;
    // Restarts the stage's clock, so the limits inside the stages count updates from the stage's
    // start and not from the program's.
    auto next = [&](Stage to) {
        stage = to;
        stageStart = app.mUpdateCount;
    };
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the machine's screen never settled");
        const int inStage = app.mUpdateCount - stageStart;
        switch (stage) {
        case kWaiting: {
            // Having the right current screen isn't enough: nothing may be building, pending or
            // waiting to replace it, and the loading animation must be gone, or the picture could
            // show something else.
            const bool idle = screens->mBuildingKind == Kite::kScreenKindNone &&
                              screens->mPendingKind == Kite::kScreenKindNone &&
                              screens->GetNewScreen() == nullptr &&
                              Kite::gLoadingAnimation == nullptr;
            if (shown == nullptr || screens->GetCurrentScreen() != shown || !idle)
                return;
            // Requests left in the shared heroine would be counted as the click's.
            heroine->ClearActions();
            machine = std::make_unique<WindowMachine>();
            shown->Show(*machine);
            // (20, 20) lies outside the machine, so both buttons are unlit in the idle picture.
            app.MoveTo(20, 20);
            return next(kSettling);
        }
        case kSettling:
            if (inStage < 30)
                return;
            app.Capture("idle");
            return next(kCaptured);
        case kCaptured:
            // Reset so that a 1 seen in the next stage comes from this hover.
            app.mCursorKind = 0;
            app.MoveTo(340, 330);
            return next(kHovering);
        case kHovering:
            if (app.mCursorKind == 1) {
                hand = true;
                app.ClickAt(340, 330);
                return next(kClicked);
            }
            if (inStage > 3000)
                return app.Fail("the pointer over the button never showed the hand");
            return;
        case kClicked:
            // Even when a request is there the stage runs past 200 updates, so a second one from
            // the same click would still be counted and fail the check for exactly one.
            if (!heroine->actions.empty() && inStage > 200) {
                posted = heroine->actions.size();
                for (const auto& message : heroine->actions)
                    if (message->action != Kite::kMessageActionStartWork ||
                        message->equipment != machine->mMachine || message->index != 0)
                        app.Fail("a request other than the button's");
                // The machine goes while the pictures it was given still exist, and the pointer is
                // cleared for the screen's destructor.
                shown->mDrawList.RemoveAndDelete(shown->mMachine);
                shown->mMachine = nullptr;
                return app.QuitNow();
            }
            if (inStage > 3000)
                return app.Fail("the click posted nothing");
            return;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    // The request still points at the deleted machine, so it mustn't stay in the shared heroine.
    heroine->ClearActions();
    EXPECT_TRUE(hand);
    EXPECT_EQ(posted, 1u);
    const auto shot = app.mShots.find("idle");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the machine";
    TestSupport::ExpectMatchesGolden(*shot->second, "equipment/machine_window.png");
}

} // namespace
