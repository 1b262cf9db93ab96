// The screen factory's table: one entry per kind and one for every other kind, entries that
// are empty, and the switch to a kind that the table cannot make.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/ScreenFactory.h"
#include "game/assembly/GameScreens.h"

#include <memory>

namespace {

using namespace ScreenTests;

// The name of the fake screen a factory made (which the caller then owns), "none" for null.
std::string MadeName(const Kite::ScreenFactory& factory, Kite::ScreenKind kind)
{
    std::unique_ptr<Kite::ManagedScreen> screen(factory.Make(kind));
    auto* fake = dynamic_cast<FakeScreen*>(screen.get());
    return fake != nullptr ? fake->mName : "none";
}

TEST_F(ScreenSwitchTest, TheFactoryMakesAKindByItsEntryAndAnyOtherKindByOneEntry)
{
    Kite::ScreenFactory factory;
    factory.SetMaker(Kite::kScreenMap, [this] { return new FakeScreen("map", mLog, nullptr); });
    factory.SetMaker(Kite::kScreenKindNone,
                     [this] { return new FakeScreen("other", mLog, nullptr); });
    const std::pair<Kite::ScreenKind, const char*> cases[] = {
        {Kite::kScreenMap, "map"},
        {Kite::kScreenShop, "none"},
        {Kite::kScreenKindNone, "other"},
        {Kite::kScreenKeep, "other"},
        {-1, "other"},
        {1000, "other"},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(MadeName(factory, kind), name) << "kind " << kind;

    factory.SetMaker(Kite::kScreenMap, nullptr);
    EXPECT_EQ(MadeName(factory, Kite::kScreenMap), "none") << "an emptied entry";
    factory.SetMaker(-1, nullptr);
    EXPECT_EQ(MadeName(factory, Kite::kScreenKindNone), "none");
}

TEST_F(ScreenSwitchTest, ARequestForAKindTheFactoryCannotMakeIsDropped)
{
    SwitchTo(Kite::kScreenMap);
    mScreens->SetScreenFactory(nullptr);
    Kite::ScreenFactory& factory = mScreens->GetScreenFactory();
    factory.SetMaker(Kite::kScreenShop, nullptr);

    mScreens->RequestScreen(Kite::kScreenShop);
    RunSwitch();
    EXPECT_EQ(mScreens->GetCurrentScreen(), nullptr) << "the map is retired all the same";
    EXPECT_EQ(mScreens->GetScreenOfKind(Kite::kScreenShop), nullptr);
    EXPECT_EQ(mScreens->mBuildingKind, Kite::kScreenKindNone);
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr) << "no loading picture is left behind";

    // The game's table again, for the tests after this one.
    Kite::AddGameScreens(factory);
}

} // namespace
