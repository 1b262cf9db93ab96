// The power-ups of a scene: the rules of the sugar rush, break time and lightning feet from the
// configuration file, a day's own sugar-rush rules, and the thumbs-up the mini-games show when
// they hand out a power-up.
#include "game/shopfloor/Scene.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/AnimationImages.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/shopfloor/PowerUpPictureIds.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/XmlUtils.h"

#include <array>
#include <cstring>
#include <tinyxml2.h>

namespace Kite {

namespace {

const char* const kPowerUpsElement = "PowerUps";
// Compared exactly, case included, with the element names in the configuration file, so changing
// the spelling here alone would stop those elements from being found.
const char* const kSugarRashElement = "SugarRash";
const char* const kAnimationFile = "Resources/PowerUps/Animation.xml";

// The action kinds of the sugar rush in the order of their numbers.
const std::array<const char*, SugarRash::kActionKinds> kActionIds{{
    "ACTION_MENUS_GIVEN",
    "ACTION_MONEY_TAKEN",
    "ACTION_OVENS_STARTED",
    "ACTION_FROST_STARTED",
    "ACTION_DECOR_STARTED",
}};

bool IsNamed(const tinyxml2::XMLElement* element, const char* name)
{
    return std::strcmp(element->Name(), name) == 0;
}

// The "PowerUps" element under the document's root, or null.
const tinyxml2::XMLElement* PowerUpsOf(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    // Direct children only: a "PowerUps" element nested deeper is not found and counts as missing.
    return root != nullptr ? root->FirstChildElement(kPowerUpsElement) : nullptr;
}

// The number of an action id, or -1 for one the sugar rush does not know.
int ActionKind(const char* id)
{
    // The index found here is the number handed to SetActionActive and SetActionResets, so
    // reordering kActionIds would attach the flags of the file to other actions.
    for (size_t kind = 0; kind < kActionIds.size(); ++kind)
        if (std::strcmp(id, kActionIds[kind]) == 0)
            return static_cast<int>(kind);
    return -1;
}

} // namespace

bool Scene::LoadPowerUps(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    return ReadPowerUps(document);
}

// True tells only that a "PowerUps" element was there. An empty one still gives true, and child
// elements with other names are passed over.
bool Scene::ReadPowerUps(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* powerUps = PowerUpsOf(document);
    if (powerUps == nullptr)
        return false;
    // An id missing from the image file leaves that picture out of its indicator.
    const auto named = [this](const char* id) -> Dulcetta3HelperLib::ImageObjectSingle* {
        const auto found = mNamedObjects.find(id);
        // Null also comes back when the id exists but names another kind of image object. The
        // pointer is borrowed, since mNamedObjects keeps ownership.
        return found != mNamedObjects.end()
                   ? dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(found->second.get())
                   : nullptr;
    };
    const auto setUpCharges = [&named](BreakTime& indicator, const ChargePictureIds& ids,
                                       int workTime) {
        indicator.Setup(named(ids.icon), named(ids.logo), named(ids.marks[0]), named(ids.marks[1]),
                        named(ids.marks[2]), named(ids.marks[3]), workTime);
        indicator.Compose(indicator.mPartsShown);
    };
    // Each element in turn, every one of the same name applied again.
    for (const tinyxml2::XMLElement* element = powerUps->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        if (IsNamed(element, kSugarRashElement)) {
            // The result can be ignored: it is false only for a null element or another name, and
            // both are ruled out here.
            ApplySugarRashConfig(element);
            mSugarRush.Setup(named(kSugarBarPictureId), named(kSugarLogoPictureId));
            mSugarRush.Redraw();
        } else if (IsNamed(element, "BreakTime")) {
            setUpCharges(mBreakTime, kBreakTimePictureIds, XmlReadInt(element, "work_time", 10));
        } else if (IsNamed(element, "LightningFeet")) {
            const int speedup = XmlReadInt(element, "speedup_value", 30);
            setUpCharges(mLightningFeet, kLightningFeetPictureIds,
                         XmlReadInt(element, "work_time", 10));
            // Without a heroine the speed-up value read above is dropped, while the indicator is
            // set up all the same.
            if (gHeroineManager != nullptr && gHeroineManager->heroine != nullptr)
                gHeroineManager->heroine->SetLightningBonus(speedup);
        }
    }
    return true;
}

// Shared by the general configuration and a day's own file. It checks for null itself because
// ReadSugarRashDocument hands over whatever its search returned. On false, no rule has been
// touched.
bool Scene::ApplySugarRashConfig(const tinyxml2::XMLElement* element)
{
    if (element == nullptr || !IsNamed(element, kSugarRashElement))
        return false;
    // All four values are assigned on each call, so a later file replaces the whole set instead of
    // adjusting single values.
    mSugarRush.mPointsToStart = XmlReadInt(element, "points_to_start", 10);
    mSugarRush.mPointsToWork = XmlReadInt(element, "points_to_work", 20);
    mSugarRush.mPointsPlus = XmlReadInt(element, "points_plus", 1);
    mSugarRush.mPointsMinus = XmlReadInt(element, "points_minus", 1);
    // Unlike the points above, the flags change only for actions that are listed; the loop leaves
    // those of the others as they were.
    for (const tinyxml2::XMLElement* action = element->FirstChildElement("Action");
         action != nullptr; action = action->NextSiblingElement("Action")) {
        // The id is tested before ActionKind, whose strcmp cannot take null.
        // "ACTION_OVENS_STARTED" gives 2; a missing or unknown id gives -1 and is skipped, since
        // cast to unsigned it would become a huge action number.
        const char* id = action->Attribute("id");
        const int kind = id != nullptr ? ActionKind(id) : -1;
        if (kind < 0)
            continue;
        mSugarRush.SetActionActive(static_cast<unsigned>(kind),
                                   XmlAttributeIsTrue(action, "active"));
        mSugarRush.SetActionResets(static_cast<unsigned>(kind),
                                   XmlAttributeIsTrue(action, "resets"));
    }
    return true;
}

// Changes the sugar rush's rules and nothing else: unlike LoadPowerUps, it neither sets up
// indicator pictures nor reads the break time and lightning feet.
bool Scene::LoadSugarRashFile(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    return ReadSugarRashDocument(document);
}

bool Scene::ReadSugarRashDocument(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* powerUps = PowerUpsOf(document);
    if (powerUps == nullptr)
        return false;
    // Only the first "SugarRash" element counts here, whereas ReadPowerUps applies each one in
    // turn. If there is none, null is passed on and the result is false.
    return ApplySugarRashConfig(powerUps->FirstChildElement(kSugarRashElement));
}

// The caller owns the returned animation, which has already been told to play. Null means that the
// file gave no first picture or its image could not be had; in that case no sound is played
// either.
std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> Scene::PlayPowerUpAnimation()
{
    LoadAnimationImages(kAnimationFile);
    CustomerAnimationSet set;
    CustomerAnimationSet::LoadAnimationFile(kAnimationFile, set);
    if (set.images.empty() || set.images.front() == nullptr)
        return nullptr;
    // Only the first entry of the file is used. The reference points into `set`, so it must not
    // outlive this call.
    const CustomerStatus& picture = *set.images.front();
    MemoryImage* image = ImageManager::Instance()->LoadImage(picture.img, picture.id, false);
    if (image == nullptr)
        return nullptr;
    auto animation = std::make_unique<Dulcetta3HelperLib::ImageObjectCell>();
    animation->AddImage(image, picture.frames.c_str());
    animation->SetFrameRate(picture.time);
    animation->SetPosition(0, 0, true);
    // A pause of 0 sets up the endless loop; a pause of 5 would leave the loop settings as the new
    // cell has them.
    if (picture.pause <= 0) {
        // Every frame, over and over.
        animation->mLoopRangeActive = true;
        animation->SetLoopRange(-1, -1);
    }
    animation->Play(false);
    SoundCommand("PLAY,SOUND_THUMBS_UP");
    return animation;
}

} // namespace Kite
