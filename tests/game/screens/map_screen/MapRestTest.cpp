// The map at rest with the real location icons: the widget manager draws it again only where
// an icon moved to another pixel or changed a picture, and not at all while nothing moves.
#include "tests/game/screens/map_screen/MapScreenFixture.h"

#include "framework/widgets/WidgetManager.h"
#include "game/screens/MapIconLook.h"
#include "game/screens/MapScreenElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kite::MapIconLook;
using Kite::Rect;

bool Holds(const Rect& outer, const Rect& inner)
{
    const Rect screen(0, 0, 800, 600);
    const Rect wanted = Rect::Intersection(inner, screen);
    return wanted.IsEmpty() || Rect::Intersection(outer, wanted) == wanted;
}

class MapRestTest : public MapTests::MapScreenTest
{
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        Kite::SetMapIconFactory([](Kite::MapIconHost* host, Kite::MapLevelDesc* design) {
            return std::make_shared<Kite::MapScreenElement>(host, design);
        });
        // A new game: the plain map with its menu button.
        SetProgress({0}, 0);
        SetFlow(Kite::kScreenFlowMainMenu, true, false);
        mMap = Open();
        ASSERT_NE(mMap, nullptr);
        ASSERT_FALSE(mMap->mLevelIcons.empty());
        mManager = mApp.GetWidgetManager();
        // The mode starts and the buttons come; then everything is drawn once.
        for (int update = 0; update < 3; ++update)
            Step();
        mManager->MarkAllDirty();
        ASSERT_TRUE(mManager->DrawScreen());
    }

    // One update and one drawing of what it marked; true when something was drawn.
    bool Step()
    {
        mManager->UpdateFrame();
        return mManager->DrawScreen();
    }

    std::vector<MapIconLook> Looks() const
    {
        std::vector<MapIconLook> looks(mMap->mLevelIcons.size());
        for (size_t i = 0; i < looks.size(); ++i)
            EXPECT_TRUE(mMap->mLevelIcons[i]->GetMapLook(looks[i]));
        return looks;
    }

    Kite::MapScreen* mMap = nullptr;
    Kite::WidgetManager* mManager = nullptr;
};

} // namespace

TEST_F(MapRestTest, IconsThatDoNotFloatLeaveTheMapUndrawn)
{
    for (const auto& icon : mMap->mLevelIcons) {
        icon->SetCircleMotion(0.0f, 10.0f);
        icon->SetBobMotion(0.0f, 10.0f);
    }
    Step();
    for (int update = 0; update < 300; ++update)
        ASSERT_FALSE(Step()) << "drawn at update " << update;
}

TEST_F(MapRestTest, AFloatingIconIsDrawnAgainWhereItWasAndIsOnlyWhenItReachesAnotherPixel)
{
    int moved = 0;
    int still = 0;
    for (int update = 0; update < 300; ++update) {
        const std::vector<MapIconLook> before = Looks();
        const bool drew = Step();
        const std::vector<MapIconLook> after = Looks();
        bool changed = false;
        Rect drawn;
        const bool partial = mManager->GetDrawnArea(drawn);
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i])
                continue;
            changed = true;
            ASSERT_TRUE(partial) << "update " << update << ": the map was drawn whole";
            EXPECT_TRUE(Holds(drawn, before[i].area)) << "update " << update << ", icon " << i;
            EXPECT_TRUE(Holds(drawn, after[i].area)) << "update " << update << ", icon " << i;
        }
        ASSERT_EQ(drew, changed) << "update " << update;
        ++(changed ? moved : still);
    }
    // The icons float by some 8 to 18 pixels a second each: most updates move one of them,
    // some move none.
    EXPECT_GT(moved, 100);
    EXPECT_GT(still, 0);
}

TEST_F(MapRestTest, AZoomDrawsTheWholeMapAgain)
{
    Kite::MapLevelIcon* icon = mMap->mLevelIcons.front().get();
    mMap->mLevelOpen = true;
    mMap->StartZoom(icon);
    ASSERT_EQ(mMap->mZoomFocus, icon);
    Step();
    Rect drawn;
    for (int update = 0; update < 30; ++update) {
        ASSERT_TRUE(Step()) << "update " << update;
        ASSERT_FALSE(mManager->GetDrawnArea(drawn)) << "update " << update;
    }
}
