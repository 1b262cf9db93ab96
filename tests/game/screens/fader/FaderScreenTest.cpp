// The fader of a live screen under the real screen manager: coming to the front it brings the
// current screen's pointer effect above itself.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/screenbase/Fader.h"

namespace {

using namespace ScreenTests;

class PointerScreen : public FakeScreen
{
public:
    using FakeScreen::FakeScreen;
    void BringMouseEffectToFront() override { ++mBrought; }
    int mBrought = 0;
};

using FaderScreenTest = ScreenSwitchTest;

TEST_F(FaderScreenTest, BringingTheVeilForwardKeepsThePointerEffectAbove)
{
    mMakeScreen = [this](Kite::ScreenKind kind) -> Kite::Screen* {
        return new PointerScreen("pointer " + std::to_string(kind), mLog, nullptr);
    };
    auto* screen = dynamic_cast<PointerScreen*>(SwitchTo(3));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mFader, nullptr);
    EXPECT_TRUE(mApp.GetWidgetManager()->HasWidget(screen->mFader));
    screen->mFader->BringToFront();
    EXPECT_EQ(screen->mBrought, 1);
    EXPECT_EQ(mApp.GetWidgetManager()->mWidgets.back(), screen->mFader);

    // The application losing focus brings it forward by itself.
    mApp.mActive = false;
    screen->mFader->Update();
    EXPECT_EQ(screen->mBrought, 2);
    mApp.mActive = true;
}

} // namespace
