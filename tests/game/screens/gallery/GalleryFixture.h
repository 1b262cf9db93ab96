#pragma once

// The comics gallery on the game's test application over the built data root: its image list
// loaded, the player "Mia" current, and the gallery made for its kind by the factory seam.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/screens/Gallery.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GalleryTests {

class GalleryTest : public ScreenTests::ScreenSwitchTest
{
protected:
    GalleryTest() = default;
    // A test with a data root of its own.
    explicit GalleryTest(const std::string& dataRoot) : ScreenSwitchTest(dataRoot) {}

    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        // The screen manager outlives the tests.
        mScreens->SetPendingMovieId("");
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Mia");
        players->mCurrent = mPlayer;
        ASSERT_TRUE(
            Kite::ImageManager::Instance()->LoadImageList(Kite::Gallery::kResourcesFile, false));
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGallery ? new Kite::Gallery() : nullptr;
        };
    }

    void TearDown() override
    {
        mApp.ProcessDeferredDeletes();
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        ScreenSwitchTest::TearDown();
    }

    // A gallery (not shown) that has read the design text, with the player's comics.
    std::unique_ptr<Kite::Gallery> ReadGallery(const std::string& design,
                                               const std::vector<std::string>& comics)
    {
        mPlayer->comics = comics;
        auto gallery = std::make_unique<Kite::Gallery>();
        gallery->Resize(0, 0, 800, 600);
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(design.c_str()), tinyxml2::XML_SUCCESS);
        EXPECT_TRUE(gallery->ReadDesign(document));
        return gallery;
    }

    // The ids of the shown keys, by location: "" for a location that does not show.
    static std::vector<std::string> Shown(const Kite::Gallery& gallery)
    {
        std::vector<std::string> shown;
        for (const auto& location : gallery.mLocations) {
            std::string keys;
            for (const auto& key : location->keys)
                if (key->unlocked)
                    keys += (keys.empty() ? "" : " ") + key->id;
            shown.push_back(location->unlocked ? "[" + keys + "]" : "");
        }
        return shown;
    }

    static std::vector<bool> Highlights(const Kite::Gallery& gallery)
    {
        std::vector<bool> highlights;
        for (const auto& location : gallery.mLocations)
            for (const auto& key : location->keys)
                highlights.push_back(key->highlighted);
        return highlights;
    }

    Kite::Player* mPlayer = nullptr;
};

} // namespace GalleryTests
