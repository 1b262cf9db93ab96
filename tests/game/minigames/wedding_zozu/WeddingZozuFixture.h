#pragma once

// The wedding-cake creator made by the screen manager's own factory for kind 8 and loaded on its
// worker from the built data root, with the player "Mia" of the real player manager in the
// career; presses, drags and releases are fed to the screen at design coordinates, with an update
// after each. A cake rebuilt from the screen's description can be compared with the one shown.
// The fixture profile gives "Mia" ten won trophies: four rows on the trophy shelves.
#include "tests/game/app/screen_manager/DialogChainFixture.h"
#include "tests/game/minigames/copy_zozu_build/BuildingMouse.h"

#include "framework/graphics/Point.h"
#include "framework/graphics/display/DDImage.h"
#include "game/app/PlayerManager.h"
#include "game/app/Transitions.h"
#include "game/minigames/WeddingZozu.h"
#include "game/minigames/ZozuCreate.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace WeddingZozuTests {

using CopyZozuBuildTests::kLeft;
using CopyZozuBuildTests::kRight;

class WeddingZozuTest : public ScreenTests::DialogChainTest,
                        public CopyZozuBuildTests::BuildingMouse
{
protected:
    Kite::CreateZozuBase& BuildingScreen() override { return *mScreen; }
    // A click of the mouse on the screen, or of a dialog's button.
    using BuildingMouse::Click;
    using DialogChainTest::Click;

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        SetUpDaysAndPlayer(0);
        mPlayer->weddingZozuFirstTime = false;
    }

    // The fixture profile in place of the player made by SetUp: "Mia" with trophies 1 to 10,
    // her first-time help already seen unless `firstTime`.
    void ApplyFixtureProfile(bool firstTime = false)
    {
        std::ifstream in(DULCETTA3_SOURCE_DIR "/tests/fixtures/wedding/profile.xml");
        std::stringstream text;
        text << in.rdbuf();
        tinyxml2::XMLDocument document;
        ASSERT_TRUE(Kite::PlayerManager::ParseSlotsText(text.str(), document));
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        ASSERT_TRUE(players->ApplySlotsDocument(document));
        mPlayer = players->GetCurrentPlayer();
        ASSERT_NE(mPlayer, nullptr);
        ASSERT_EQ(mPlayer->trophies.size(), 10u);
        mPlayer->weddingZozuFirstTime = firstTime;
    }

    void TearDown() override
    {
        TearDownDaysAndPlayer();
        ScreenSwitchTest::TearDown();
    }

    // Kind 8 is left to the screen manager's own factory.
    Kite::Screen* MakeScreen(Kite::ScreenKind kind) override
    {
        return kind == Kite::kScreenWeddingZozu ? nullptr : ScreenSwitchTest::MakeScreen(kind);
    }

    Kite::WeddingZozu* Load()
    {
        mScreen = dynamic_cast<Kite::WeddingZozu*>(SwitchTo(Kite::kScreenWeddingZozu));
        if (mScreen != nullptr) {
            mApp.GetWidgetManager()->SetFocus(mScreen);
            Tick();
        }
        return mScreen;
    }

    // The creator with the fixture profile's ten trophies on its shelves.
    void LoadWithTrophies()
    {
        ApplyFixtureProfile();
        ASSERT_NE(Load(), nullptr);
        ASSERT_EQ(mScreen->mTrophyShelf.size(), 10u);
    }

    void Tick() override
    {
        mScreen->Update();
        mApp.ProcessDeferredDeletes();
    }

    using BuildingMouse::PutLayer;
    // Shelf cake `index` put down over the middle of the cake area.
    void PutLayer(int index) { PutLayer(index, kCakeMiddle); }

    // Frosting `index` taken and dragged onto the cake, then let go. The first drag tests the
    // frosting where the last update laid it out; the second where the mouse took it.
    void Frost(int index)
    {
        Press(FrostingShelfPoint(index));
        ASSERT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_FROSTING], index);
        const Kite::Point on = OnTheCake();
        Drag(on);
        Drag(on);
        Release(on);
    }

    // A point on trophy `index` of the shelves as they are laid out now.
    Kite::Point TrophyPoint(int index)
    {
        return CopyZozuBuildTests::OpaquePoint(*mScreen->mTrophyShelf[index]);
    }

    void PressUndo() { mScreen->OnButtonClicked(Kite::WeddingZozu::kUndoButtonId); }

    // The screen the fade-out leads to; -1 without one.
    int FadeTarget() const
    {
        return mScreen->mFadeOut != nullptr ? mScreen->mFadeOut->GetNextScreen() : -1;
    }

    size_t Records() const { return mScreen->mDescription.elements.size(); }

    // A cake of the area's size built from the screen's description.
    std::unique_ptr<Kite::ZozuCreate> Rebuilt()
    {
        auto cake = std::make_unique<Kite::ZozuCreate>(502, 380);
        mScreen->BuildZozu(cake.get(), mScreen->mDescription);
        return cake;
    }

    // The screen's cake and one rebuilt from its description have the same elements and the
    // same parts in order; with `pixels`, the same picture too.
    void ExpectDescriptionMatchesCake(bool pixels)
    {
        Kite::ZozuCreate& shown = *mScreen->mPlayerZozu;
        std::unique_ptr<Kite::ZozuCreate> built = Rebuilt();
        ASSERT_EQ(built->GetElementIds(), shown.GetElementIds());
        ASSERT_EQ(built->GetElementKinds(), shown.GetElementKinds());
        ASSERT_EQ(built->mParts.size(), shown.mParts.size());
        for (size_t i = 0; i < shown.mParts.size(); ++i) {
            EXPECT_EQ(built->mParts[i].mImage, shown.mParts[i].mImage) << i;
            EXPECT_EQ(built->mParts[i].mX, shown.mParts[i].mX) << i;
            EXPECT_EQ(built->mParts[i].mY, shown.mParts[i].mY) << i;
            EXPECT_EQ(built->mParts[i].mScale, shown.mParts[i].mScale) << i;
        }
        if (pixels) {
            const std::vector<uint32_t> a = Pixels(built.get());
            const std::vector<uint32_t> b = Pixels(&shown);
            ASSERT_EQ(a.size(), b.size());
            size_t differ = 0;
            size_t first = 0;
            // Opaque pixels must be equal. A pixel that is not opaque needs only the same alpha:
            // its colour depends on the canvas's transparent fill, which the rebuilt cake
            // starts from differently.
            const auto same = [](uint32_t p, uint32_t q) {
                return p == q || ((p >> 24) != 0xFF && (p >> 24) == (q >> 24));
            };
            for (size_t i = 0; i < a.size(); ++i)
                if (!same(a[i], b[i]) && differ++ == 0)
                    first = i;
            EXPECT_EQ(differ, 0u) << "first at " << first % 502 << "," << first / 502 << ": "
                                  << std::hex << a[first] << " built, " << b[first] << " shown";
        }
    }

    static constexpr Kite::Point kCakeMiddle{549, 250};
    Kite::WeddingZozu* mScreen = nullptr;
};

} // namespace WeddingZozuTests
