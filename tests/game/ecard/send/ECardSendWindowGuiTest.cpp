// Sending a card in the game's real window: a real click on slot 1 and on next, the six fields
// typed with xdotool, a click on send, and the sent notice over the page once its zoom has
// ended, read back from the X server against its golden. The card goes through the real client
// to the stand-in service on the loopback address.
#include "tests/support/ECardServiceStandIn.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedHostResolver.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/ecard/ECard.h"
#include "game/screens/PlaceholderScreen.h"
#include "game/toolkit/DU3Edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string kNs = "http://test.invalid/em/";
const std::string kCertificate = "{0A1B2C3D-4E5F-6";
const char kKey[] = "SOFTWARE\\Quillfern Games\\Dulcetta 3\\ECardService";

// The six fields, in order, and where each lies on the sample send page.
struct Field
{
    // Typed through a command that puts it in single quotes, so it must not contain one itself.
    const char* text;
    int x, y;
};
// The index here is also the index into the screen's mEdits, so the order has to match the page.
// The title is typed after the text already in its field, hence the leading space: "A cake for
// you" becomes "A cake for you today".
const Field kFields[] = {
    {"Bea", 210, 122},    {"bea@example.invalid", 210, 182},
    {"Ann", 210, 242},    {"ann@example.invalid", 210, 302},
    {" today", 340, 362}, {"Enjoy the cake", 210, 455},
};

// Run in declared order by a script that is called repeatedly. The number in a failure message is
// the position here, so "step 4" is Typing.
enum class Step
{
    Menu,
    Shown,
    Selecting,
    Turning,
    Typing,
    Sending,
    Zooming,
    Done,
};

// The scripted game with its settings in reach, for the service's three values.
class SendingGame : public TestSupport::ScriptedWindowGame
{
public:
    using ScriptedWindowGame::mSettings;
};

// True while a transition is still among the window's widgets; the first click waits for it to go.
bool TransitionShown(TestSupport::ScriptedWindowGame& app)
{
    for (Kite::Widget* widget : app.GetWidgetManager()->mWidgets)
        if (dynamic_cast<Kite::Transitions*>(widget) != nullptr)
            return true;
    return false;
}

TEST(ECardSendWindow, ATypedCardGoesOutAndTheSentNoticeShows)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ZozuElements fixture;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(
        fixture, std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/description.xml", ""));
    // Started before the settings are written, because the endpoint below needs the port it
    // listens on.
    TestSupport::ECardServiceStandIn service(kNs, kCertificate, {"status=0"});
    ASSERT_TRUE(service.IsRunning()) << service.Output();
    // Names under .invalid do not resolve in public DNS, so the test supplies its own resolver for
    // the service's host.
    TestSupport::ScriptedHostResolver resolver({"dulcetta3.test.invalid"});
    TestSupport::TempFolder mailTemp;
    TestSupport::ScopedEnv mailTempEnv("MAIL_TEMP", mailTemp.Path());
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    screens->SetScreenFactory([](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind == Kite::kScreenMainMenu)
            return new Kite::PlaceholderScreen("MainMenu", Kite::Color(176, 214, 240));
        return nullptr;
    });

    SendingGame app;
    // The three values are written before the game runs, so they are there by the time the card is
    // sent.
    app.mSettings.CreateKey(kKey);
    app.mSettings.SetString(kKey, "Namespace", kNs);
    app.mSettings.SetString(kKey, "Certificate", kCertificate);
    app.mSettings.SetString(kKey, "Endpoint",
                            "http://www.test.invalid:" + std::to_string(service.Port()) +
                                "/em/emsv1.asmx");
    Step step = Step::Menu;
    int counted = 0;
    size_t field = 0;
    // What the field being typed into should hold in the end; empty means that no field has been
    // started.
    std::string expected;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        // Ends a run whose current state never gets what it waits for. The limit leaves room for
        // six fields typed key by key.
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        auto* ecard = dynamic_cast<Kite::ECard*>(screens->GetCurrentScreen());
        // No e-card screen is normal on the main menu and while screens change over, so its
        // absence is a failure only after Menu and once the screens have settled.
        if (step != Step::Menu && step != Step::Done && ecard == nullptr &&
            TestSupport::ScreensSettled())
            return app.Fail("the e-card screen went");
        switch (step) {
        case Step::Menu: {
            if (screens->GetCurrentScreen() == nullptr || !TestSupport::ScreensSettled())
                return;
            Kite::PlayerManager* players = Kite::PlayerManager::Instance();
            Kite::Player* player = players->AddPlayer("Bride");
            if (player == nullptr)
                return app.Fail("no player");
            players->mCurrent = player;
            player->eCardFirstTime = false;
            auto cake = std::make_shared<Kite::ZozuElements>(fixture);
            cake->name = "Rose";
            auto other = std::make_shared<Kite::ZozuElements>(fixture);
            other->name = "Lily";
            other->elements.resize(3);
            // Two cakes are enough, as the click goes to slot 1, the second entry.
            player->weddingCakes = {cake, other};
            Kite::SRand(7);
            screens->RequestScreen(Kite::kScreenECard);
            step = Step::Shown;
            return;
        }
        case Step::Shown:
            if (ecard == nullptr || !TestSupport::ScreensSettled() || TransitionShown(app))
                return;
            // The tenth pass on the settled page makes the click; the nine before it return.
            if (++counted < 10)
                return;
            app.ClickAt(200, 170);
            step = Step::Selecting;
            return;
        case Step::Selecting:
            // The click takes effect in a later update, so next is pressed only after a cake is
            // selected.
            if (ecard->mSelectedZozu == nullptr)
                return;
            app.ClickAt(665, 542);
            step = Step::Turning;
            return;
        case Step::Turning:
            // Waits for the fields as well as the page number, since the typing below indexes all
            // six.
            if (ecard->mCurrentPage != 1 || ecard->mEdits.size() != 6)
                return;
            field = 0;
            // An empty expectation lets the first pass through Typing skip the wait and start with
            // field 0.
            expected.clear();
            step = Step::Typing;
            [[fallthrough]];
        case Step::Typing: {
            // Each field is clicked and typed into once the one before holds its text.
            if (!expected.empty() && ecard->mEdits[field]->mString != expected)
                return;
            // Gets here only when the current field holds its text. The first pass has nothing
            // expected yet, so the index stays at 0.
            if (!expected.empty())
                ++field;
            // All six are done. This has to come before the lookup below, which would read past
            // the table at index 6.
            if (field == std::size(kFields)) {
                // The same point as next on the page before; on this page it is the send button.
                app.ClickAt(665, 542);
                step = Step::Sending;
                return;
            }
            const Field& next = kFields[field];
            // Built from what the field holds now plus the new text, because typing adds to a
            // field that is already filled, as the title is.
            expected = ecard->mEdits[field]->mString + next.text;
            // One command moves the pointer, clicks the field and types with 30 ms between keys.
            // The script does not assume it has finished: later calls compare the field with the
            // expected text.
            app.PointerCommand(next.x, next.y,
                               std::string(" click 1 type --delay 30 '") + next.text + "'");
            return;
        }
        case Step::Sending:
            // Either dialog ends the wait. The message dialog means that the send failed, which is
            // reported at once instead of running on to the update limit.
            if (!ecard->mSentDialog) {
                if (ecard->mMessageDialog)
                    return app.Fail("the send failed");
                return;
            }
            // The notice alone from here on: the pointer leaves it and the page's buttons.
            app.MoveTo(790, 10);
            // Typing and sending take a varying number of updates, so the random numbers restart
            // from a known point before the notice is captured.
            Kite::SRand(11);
            counted = 0;
            step = Step::Zooming;
            return;
        case Step::Zooming:
            // The golden shows the notice at rest, so nothing is counted while it is still zooming
            // in.
            if (!ecard->mSentDialog || ecard->mSentDialog->mZoomingIn)
                return;
            // Thirty passes after the zoom, the first 29 of which return here.
            if (++counted < 30)
                return;
            app.Capture("sent");
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    // Takes this test's factory out of the shared manager again.
    screens->SetScreenFactory(nullptr);
    EXPECT_EQ(step, Step::Done);
    // Fatal, because the checks below read the first request.
    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    // A second request must not arrive: one click sends one card.
    EXPECT_FALSE(service.WaitForRequests(2, 100));
    EXPECT_EQ(service.Value(0, "field:toname"), "Bea");
    EXPECT_EQ(service.Value(0, "field:toaddr"), "bea@example.invalid");
    EXPECT_EQ(service.Value(0, "field:fromname"), "Ann");
    EXPECT_EQ(service.Value(0, "field:fromaddr"), "ann@example.invalid");
    // The default title with the typed ending, which shows that the text was added and not
    // replaced.
    EXPECT_EQ(service.Value(0, "field:title"), "A cake for you today");
    // The temporary picture is gone after a send through the real client too.
    EXPECT_TRUE(std::filesystem::is_empty(mailTemp.Path()));
    const auto shot = app.mShots.find("sent");
    // Stops here if the script never took the picture, since the iterator is dereferenced next.
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the sent notice";
    TestSupport::ExpectMatchesGolden(*shot->second, "ecard/sent.png");
}

} // namespace
