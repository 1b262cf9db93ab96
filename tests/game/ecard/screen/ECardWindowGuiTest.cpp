// The e-card screen in the game's real window, brought up through the screen manager with the
// game's own cake renderer over the sample catalogues: a real click on slot 1 shows that cake
// beside page 0, and a real click on next brings up page 1 with the same cake, each read back
// from the X server against its golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/app/ZozuElements.h"
#include "game/ecard/ECard.h"
#include "game/screens/PlaceholderScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The script is called again and again, and a call that finds its state's condition unmet returns
// and tries again next time. The states run in declared order, and the failure message prints the
// enumerator's number, so a stop "in step 3" means Page0.
enum class Step
{
    Menu,
    Shown,
    Selecting,
    Page0,
    Turning,
    Page1,
    Done,
};

// Three designs of the sample parts: the fixture cake, and two smaller ones made of its parts.
std::vector<Kite::ZozuElementsPtr> SampleCakes(const Kite::ZozuElements& fixture)
{
    // Each design is its own copy, so renaming and shortening one leaves the fixture and the other
    // two as they were.
    auto full = std::make_shared<Kite::ZozuElements>(fixture);
    full->name = "Rose";
    auto plain = std::make_shared<Kite::ZozuElements>(fixture);
    plain->name = "Lily";
    plain->elements.resize(3);
    auto small = std::make_shared<Kite::ZozuElements>(fixture);
    small->name = "Iris";
    small->elements.resize(2);
    // The order fixes what each slot shows: slots count from 0, so the click on slot 1 must select
    // the second entry, "Lily".
    return {full, plain, small};
}

// Looks through the window's live widgets by type, so the script can hold its first click until no
// transition is left over the page.
bool TransitionShown(TestSupport::ScriptedWindowGame& app)
{
    for (Kite::Widget* widget : app.GetWidgetManager()->mWidgets)
        if (dynamic_cast<Kite::Transitions*>(widget) != nullptr)
            return true;
    return false;
}

TEST(ECardWindow, ASlotClickShowsItsCakeAndNextTurnsToTheCardsTexts)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ZozuElements fixture;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(
        fixture, std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/description.xml", ""));
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    // A flat main menu; the e-card screen is the game's own.
    screens->SetScreenFactory([](Kite::ScreenKind kind) -> Kite::Screen* {
        // Returning null for every other kind leaves the e-card screen to the manager, which is
        // how the real one comes up here.
        if (kind == Kite::kScreenMainMenu)
            return new Kite::PlaceholderScreen("MainMenu", Kite::Color(176, 214, 240));
        return nullptr;
    });

    TestSupport::ScriptedWindowGame app;
    Step step = Step::Menu;
    int counted = 0;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        // A state whose condition never comes true would otherwise wait for good; the limit ends
        // the run with the number of the state it was stuck in.
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        // Null while some other screen is current, the main menu for one, so the states that read
        // it test it first.
        auto* ecard = dynamic_cast<Kite::ECard*>(screens->GetCurrentScreen());
        switch (step) {
        case Step::Menu: {
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            Kite::Player* player = players->AddPlayer("Bride");
            if (player == nullptr)
                return app.Fail("no player");
            // The current player and the cakes are set before the screen is requested, so they are
            // in place when it opens.
            players->mCurrent = player;
            player->eCardFirstTime = false;
            player->weddingCakes = SampleCakes(fixture);
            // A fixed seed makes whatever the screen draws from random numbers repeat from run to
            // run, which a comparison with a golden needs.
            Kite::SRand(7);
            screens->RequestScreen(Kite::kScreenECard);
            step = Step::Shown;
            return;
        }
        case Step::Shown:
            if (ecard == nullptr || !TestSupport::ScreensSettled() || TransitionShown(app))
                return;
            if (!ecard->IsECardLoaded())
                return app.Fail("the e-card screen did not load its layouts and catalogues");
            // Lets the settled page run a little before the click: nine passes return here and the
            // tenth goes on.
            if (++counted < 10)
                return;
            // The middle of slot 1.
            app.ClickAt(200, 170);
            // The counter is shared by the states, so it goes back to 0 for the next wait.
            counted = 0;
            step = Step::Selecting;
            return;
        case Step::Selecting:
            if (ecard == nullptr)
                return app.Fail("the e-card screen went");
            if (ecard->mSelectedZozu == nullptr)
                return;
            if (ecard->mSelectedZozu->name != "Lily")
                return app.Fail("the click selected " + ecard->mSelectedZozu->name);
            if (++counted < 10)
                return;
            // The click on next is left to a later call, so it is not made in the same pass as the
            // request for this picture.
            app.Capture("page 0");
            step = Step::Page0;
            return;
        case Step::Page0:
            // The middle of the next button.
            app.ClickAt(665, 542);
            counted = 0;
            step = Step::Turning;
            return;
        case Step::Turning:
            if (ecard == nullptr)
                return app.Fail("the e-card screen went");
            // Pages count from 0, so 1 is the page after the first turn.
            if (ecard->mCurrentPage != 1)
                return;
            if (++counted < 10)
                return;
            app.Capture("page 1");
            step = Step::Page1;
            return;
        // Reached one call after page 1 was captured; it marks the script as complete and quits in
        // the same call.
        case Step::Page1:
            step = Step::Done;
            [[fallthrough]];
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    // The manager is a singleton that outlives this test, so the flat menu's factory is taken out
    // again.
    screens->SetScreenFactory(nullptr);
    // Tells a finished script from one that failed or ended early. It does not stop the test, so
    // the pictures already taken are still compared.
    EXPECT_EQ(step, Step::Done);
    const auto page0 = app.mShots.find("page 0");
    // Must be fatal, since the iterator is dereferenced next.
    ASSERT_NE(page0, app.mShots.end()) << "no picture of page 0";
    TestSupport::ExpectMatchesGolden(*page0->second, "ecard/page0.png");
    const auto page1 = app.mShots.find("page 1");
    ASSERT_NE(page1, app.mShots.end()) << "no picture of page 1";
    TestSupport::ExpectMatchesGolden(*page1->second, "ecard/page1.png");
}

} // namespace
