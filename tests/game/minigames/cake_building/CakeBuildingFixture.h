#pragma once

// A cake-building base on the game's test application over the built data root, its pictures
// from the counting image loader: each test composes a screen folder of its own from the
// sample catalogues of the copying game and the files of tests/fixtures/cakebuilding, and a
// player of the player manager in memory who owns the trophies the test gives.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/TempFolder.h"

#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/TextUtils.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CakeBuildingTests {

constexpr uint32_t kEmpty = 0x00FFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kCyan = 0xFF00FFFF;

inline const std::string kSampleCopyZozu =
    std::string(DULCETTA3_BUILT_DATA_ROOT) + "/Resources/Screens/MiniGames/CopyZozu/";
inline const std::string kSampleWeddingZozu =
    std::string(DULCETTA3_BUILT_DATA_ROOT) + "/Resources/Screens/MiniGames/WeddingZozu/";
inline const std::string kFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/";

inline std::string CakePicture(const std::string& name)
{
    return Kite::NormalizePath("Images\\MiniGames\\CakeBuilding\\Cakes\\" + name + "\\layer_" +
                               name + ".png");
}
inline std::string FrostingPicture(const std::string& name, const std::string& cake)
{
    return Kite::NormalizePath("Images\\MiniGames\\CakeBuilding\\Frostings\\" + name + "\\frost_" +
                               name + "_" + cake + ".png");
}
inline std::string DecorationPicture(const std::string& name)
{
    return Kite::NormalizePath("Images\\MiniGames\\CakeBuilding\\Decorations\\" + name +
                               "\\decor_" + name + ".png");
}

// Every pixel of an image, row by row.
inline std::vector<uint32_t> Pixels(Kite::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    if (bits == nullptr)
        return {};
    return std::vector<uint32_t>(bits, bits + static_cast<size_t>(image.mWidth) * image.mHeight);
}

inline uint32_t PixelAt(Kite::MemoryImage& image, int x, int y)
{
    return image.GetBits()[static_cast<size_t>(y) * image.mWidth + x];
}

// Whether every channel of the pixel lies within 2 of the colour's: the canvas draws through a
// tint, which may round a channel of 255 down by one.
inline bool IsNear(uint32_t pixel, uint32_t argb)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((argb >> shift) & 0xFF);
        if (a - b > 2 || b - a > 2)
            return false;
    }
    return true;
}

inline bool IsNearAt(Kite::MemoryImage& image, int x, int y, uint32_t argb)
{
    return IsNear(PixelAt(image, x, y), argb);
}

// The pixels of that colour exactly.
inline int CountPixels(Kite::MemoryImage& image, uint32_t argb)
{
    int count = 0;
    for (uint32_t pixel : Pixels(image))
        count += pixel == argb ? 1 : 0;
    return count;
}

// The pixels near that colour.
inline int CountNear(Kite::MemoryImage& image, uint32_t argb)
{
    int count = 0;
    for (uint32_t pixel : Pixels(image))
        count += IsNear(pixel, argb) ? 1 : 0;
    return count;
}

class CakeBuildingTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mLoader = std::make_unique<TestSupport::CountingImageLoader>(40, 30);
        // The catalogue pictures in colours of their own; the rest loads blank.
        mLoader->SetPicture(CakePicture("Sponge"), 100, 40, kRed);
        mLoader->SetPicture(CakePicture("Cocoa"), 80, 40, kGreen);
        mLoader->SetPicture(FrostingPicture("Cream", "Sponge"), 100, 10, kBlue);
        mLoader->SetPicture(DecorationPicture("Cherry"), 20, 20, kYellow);
        mLoader->SetPicture("pictures/pattern1", 8, 8, kMagenta);
        mLoader->SetPicture("pictures/pattern3", 8, 8, kCyan);
        mLoader->SetPicture("pictures/pattern4", 8, 8, kGreen);
        mLoader->SetPicture("pictures/trophy05", 10, 10, kMagenta);
        mLoader->SetPicture("pictures/side", 120, 600, kGreen);
    }
    void TearDown() override
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        players->mCurrent = nullptr;
        for (Kite::Player* player : mMadePlayers)
            players->DeletePlayer(player);
        mLoader.reset();
        ScreenSwitchTest::TearDown();
    }

    // The test's screen folder: the sample copying game's catalogues and the fixture
    // background, with the files given replaced by fixture files (name -> fixture path).
    std::string Folder(const std::map<std::string, std::string>& replaced = {})
    {
        namespace fs = std::filesystem;
        for (const char* name :
             {"CakesConfig.xml", "CakesInfo.xml", "FrostInfo.xml", "DecorInfo.xml"})
            fs::copy_file(kSampleCopyZozu + name, mFolder.File(name),
                          fs::copy_options::overwrite_existing);
        fs::copy_file(kFixtures + "Background.xml", mFolder.File("Background.xml"),
                      fs::copy_options::overwrite_existing);
        for (const auto& [name, fixture] : replaced)
            fs::copy_file(kFixtures + fixture, mFolder.File(name),
                          fs::copy_options::overwrite_existing);
        return mFolder.Path();
    }

    // A current player who owns these trophies.
    Kite::Player* PlayerWithTrophies(const std::vector<int>& trophies)
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        Kite::Player* player = players->AddPlayer("Baker " + std::to_string(++mPlayers));
        players->mCurrent = player;
        if (player != nullptr) {
            player->trophies = trophies;
            mMadePlayers.push_back(player);
        }
        return player;
    }

    std::unique_ptr<TestSupport::CountingImageLoader> mLoader;
    TestSupport::TempFolder mFolder;
    int mPlayers = 0;
    std::vector<Kite::Player*> mMadePlayers;
};

} // namespace CakeBuildingTests
