// The heroine on a shop-interior scene: her outfit, plate and shoes, her start node and her
// place in the draw list, and the lighter dressing while the screen's pictures are recorded.
#include "game/shopfloor/Scene.h"

#include "game/app/ImageManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/toolkit/LayeredDrawList.h"

#include <string>

namespace Kite {

namespace {

const char* const kHeroineFolder = "Resources/Tamsel/";
const char* const kFallbackOutfit = "Casual";
constexpr uint8_t kRedShoes = 3;

// The colour names of the shoes indexes 1 to 4.
const char* const kShoeColours[] = {"Green", "Violet", "Red", "Blue"};

PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

bool ShowsHeroine(const std::string& sceneName)
{
    return sceneName == Scene::kShopScreenName || sceneName == "GameScreen";
}

} // namespace

bool Scene::SetupHeroine(std::string sceneName, std::string sceneFolder)
{
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr || sceneFolder.empty() || !ShowsHeroine(sceneName))
        return true;
    heroine->SetViewport(mViewRect);
    heroine->Clear();
    heroine->DropAllTreats();

    // The outfit's folder, else the scene's, else the plain outfit; the plate comes from the
    // folder tried last, whether or not its configuration was read.
    std::string folder;
    bool loaded = false;
    if (!mOutfitName.empty()) {
        folder = kHeroineFolder + mOutfitName;
        loaded = heroine->LoadConfig(folder);
    }
    if (!loaded) {
        folder = kHeroineFolder + sceneFolder;
        loaded = heroine->LoadConfig(folder);
    }
    if (!loaded) {
        folder = std::string(kHeroineFolder) + kFallbackOutfit;
        heroine->LoadConfig(folder);
    }
    heroine->LoadPlateConfig(folder);
    heroine->ShowEffect(0);

    if (mShoesIndex != 0 && !mTutorial) {
        LoadHeroineShoes(mShoesIndex);
        heroine->ShowEffect(static_cast<uint8_t>(mShoesIndex + 1));
        heroine->idlePending = false;
        heroine->idleTimer.mCounter = 0;
        heroine->ApplyScreenMode();
    }
    if (mDefaultHeroineNode >= 0)
        heroine->SetDefaultPoint(static_cast<uint8_t>(mDefaultHeroineNode));
    heroine->PlaceAtDefaultPoint(mPathNodes, mPathAdjacency);
    mDrawList.Add(heroine, Dulcetta3HelperLib::LayeredDrawList::kAutoLayer);

    const bool inShop = sceneName == kShopScreenName;
    heroine->SetClickable(inShop);
    heroine->SetHoverable(inShop);
    heroine->SetShowcase(inShop);
    return true;
}

bool Scene::LoadHeroineShoes(uint8_t shoesIndex)
{
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr)
        return false;
    heroine->shoes.reset();
    if (shoesIndex == 0)
        return false;
    // The doubled separator is read as one by the file layer.
    std::string file = std::string(kHeroineFolder) + "/Shoes/";
    if (shoesIndex >= 1 && shoesIndex <= std::size(kShoeColours))
        file += kShoeColours[shoesIndex - 1];
    if (shoesIndex == kRedShoes)
        heroine->RestartSparkles();
    if (mSceneFolder == "RF")
        file += "RF";
    return heroine->LoadShoesAnimation(file + ".xml");
}

void Scene::LoadHeroineAnimations()
{
    if (gHeroineManager != nullptr)
        gHeroineManager->ClearActions();
    PersonTamsel* heroine = Heroine();
    if (heroine == nullptr || !ShowsHeroine(mSceneName))
        return;
    // Her outfit's pictures are loaded afresh; the shoes' stay cached.
    ImageManager::Instance()->UnloadImagesByPath(kHeroineFolder, "Shoes");
    heroine->Clear();
    heroine->DropAllTreats();
    if (mOutfitName.empty() || !heroine->LoadConfig(kHeroineFolder + mOutfitName))
        heroine->LoadConfig(kHeroineFolder + mSceneFolder);
    if (mShoesIndex != 0 && !mTutorial)
        LoadHeroineShoes(mShoesIndex);
}

} // namespace Kite
