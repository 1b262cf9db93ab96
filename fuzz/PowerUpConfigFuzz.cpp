// Feeds arbitrary bytes to a scene as its power-up configuration and then as a day's sugar-rush
// file, parsed in memory, over a scene that holds every picture of the indicators. A reading
// that succeeds leaves five action flags of each list, each 0 or 1, and indicators that show
// only the scene's own pictures; a day's file leaves the points earned and the bar's state as
// they were; and chains and seconds of play under the rules read stay sound.
#include "framework/graphics/Rect.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/shopfloor/PowerUpPictureIds.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tinyxml2.h>
#include <vector>

namespace {

// One small opaque picture for every object, made once.
Kite::MemoryImage* Picture()
{
    static const std::unique_ptr<Kite::MemoryImage> picture = [] {
        auto image = std::make_unique<Kite::MemoryImage>();
        image->Create(12, 10);
        std::fill(image->GetBits(), image->GetBits() + 12 * 10, 0xFFFFFFFFu);
        return image;
    }();
    return picture.get();
}

void AddPictures(Kite::Scene& scene)
{
    int x = 0;
    for (const char* id : Kite::kPowerUpPictureIds) {
        auto object = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        object->AddImage(Picture());
        object->SetPosition(x, 565, true);
        x += 20;
        scene.mNamedObjects.emplace(id, std::move(object));
    }
}

bool IsScenes(const Kite::Scene& scene, const Dulcetta3HelperLib::ImageObject* object)
{
    if (object == nullptr)
        return true;
    for (const auto& [id, named] : scene.mNamedObjects)
        if (named.get() == object)
            return true;
    return false;
}

void CheckFlags(const std::vector<uint8_t>& flags)
{
    if (flags.size() != 0 && flags.size() != Kite::SugarRash::kActionKinds)
        __builtin_trap();
    for (uint8_t flag : flags)
        if (flag > 1)
            __builtin_trap();
}

void CheckIndicators(const Kite::Scene& scene)
{
    const Kite::SugarRash& rush = scene.mSugarRush;
    CheckFlags(rush.mActiveFlags);
    CheckFlags(rush.mResetsFlags);
    if (!IsScenes(scene, rush.mBar) || !IsScenes(scene, rush.mLogo))
        __builtin_trap();
    const Kite::BreakTime* indicators[] = {&scene.mBreakTime, &scene.mLightningFeet};
    for (const Kite::BreakTime* charges : indicators) {
        if (!IsScenes(scene, charges->mIcon) || !IsScenes(scene, charges->mLogo))
            __builtin_trap();
        for (const Kite::BreakTime::Mark* mark : charges->mMarks)
            if (!IsScenes(scene, mark))
                __builtin_trap();
    }
}

// Chains of every kind, then a hundred of the bar's steps, four times: the bar's effects step
// through the same path at every step, and longer runs only repeated them.
void Play(Kite::SugarRash& rush)
{
    const Kite::Rect viewport(0, 0, 800, 600);
    for (int round = 0; round < 4; ++round) {
        for (unsigned kind = 0; kind < Kite::SugarRash::kActionKinds; ++kind)
            for (int n = 0; n < 3; ++n)
                rush.OnAction(kind);
        for (int n = 0; n < 100; ++n)
            rush.Step(viewport);
        rush.mEnded = false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    tinyxml2::XMLDocument document;
    document.Parse(reinterpret_cast<const char*>(data), size);
    {
        Kite::Scene scene;
        AddPictures(scene);
        if (scene.ReadPowerUps(document)) {
            CheckIndicators(scene);
            scene.mSugarRush.Reset();
            Play(scene.mSugarRush);
        }
    }
    {
        // A day's file over a bar of the default rules with points earned.
        Kite::Scene scene;
        AddPictures(scene);
        Kite::SugarRash& rush = scene.mSugarRush;
        rush.mPointsToStart = 10;
        rush.mPointsToWork = 20;
        rush.mPointsPlus = 1;
        rush.mPointsMinus = 1;
        rush.Setup(nullptr, nullptr);
        for (int n = 0; n < 6; ++n)
            rush.OnAction(0);
        const int points = rush.mPoints;
        const uint8_t state = rush.mState;
        if (scene.ReadSugarRashDocument(document)) {
            if (rush.mPoints != points || rush.mState != state)
                __builtin_trap();
            CheckIndicators(scene);
            Play(rush);
        }
    }
    return 0;
}
