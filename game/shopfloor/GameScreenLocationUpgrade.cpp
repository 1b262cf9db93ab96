// The special upgrade's effect on the game screen: its start by level, the animations laid over
// the button, the order bubbles and the clock while it runs, and its end.
#include "game/shopfloor/GameScreen.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "game/app/AnimationImages.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/CustomerStatus.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/LayeredDrawList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::LayeredDrawList;

// The levels' upgrades by level id.
enum SpecialUpgrade
{
    UPGRADE_CLUB = 0,
    UPGRADE_NO_EFFECT = 1,
    UPGRADE_PATIENCE = 2,
    UPGRADE_MENUS = 3,
    UPGRADE_CLOCK = 4,
    UPGRADE_ROBOT = 5,
};

const char* const kButtonId = "ID_IMAGE_SPECIAL_UP";
const char* const kStartEffectId = "ID_IMAGE_SPECIAL_UP_EFFECT";
const char* const kExternEffectId = "ID_IMAGE_SPECIAL_UP_EXTERN";
// The scene folder's two animations of the upgrade button: its start, and the effect laid over
// a bubble or the clock.
const char* const kStartAnimationFile = "upgrade_start_animation.xml";
const char* const kBubbleAnimationFile = "upgrade_effect_animation.xml";

constexpr float kUpdateSeconds = 0.01f;
constexpr float kClockUpgradeSeconds = 1.5f;
// The clock gives back at most this many seconds.
constexpr int kMostSecondsBack = 10;
constexpr float kClockPulseScale = 1.5f;
constexpr uint32_t kClockPulseStepMs = 162;
constexpr float kBesideBubbleScale = 0.9f;
// Where an effect beside a bubble stands, from the bubble's right edge and its middle.
constexpr int kBesideBubbleX = 16;
constexpr int kBesideBubbleY = 4;

// Top-left corner that centres `object` on `target`, halves rounded toward zero.
void CentreOn(ImageObject& object, ImageObject& target)
{
    const int x = static_cast<int>(target.mX) + target.GetWidth() / 2 - object.GetWidth() / 2;
    const int y = static_cast<int>(target.mY) + target.GetHeight() / 2 - object.GetHeight() / 2;
    object.SetPosition(x, y, true);
}

// At the bubble's right side, level with its middle.
void PlaceBeside(ImageObject& effect, ImageObject& bubble)
{
    const int x =
        static_cast<int>(bubble.mX) - effect.GetWidth() + bubble.GetWidth() + kBesideBubbleX;
    const int y = static_cast<int>(bubble.mY) + bubble.GetHeight() / 2 - effect.GetHeight() / 2 +
                  kBesideBubbleY;
    effect.SetPosition(x, y, true);
}

bool IsLeaving(Customer* customer)
{
    const int state = customer->GetState();
    return state == AWAY1 || state == AWAY2 || state == GONE;
}

// A bubble still stands for a waiting order: its customer on the floor, neither it nor its
// partner leaving, something of the order still to serve. A phone order's always does.
bool IsBubbleActive(Bubble& bubble)
{
    if (bubble.IsPhoneBubble())
        return true;
    for (Customer* customer : CustomerManager::Instance()->mFloor) {
        if (customer == nullptr || !bubble.IsOwnedBy(customer))
            continue;
        Customer* partner = customer->GetPartner();
        return !IsLeaving(customer) && (partner == nullptr || !IsLeaving(partner)) &&
               !customer->IsOrderComplete();
    }
    return false;
}

// The animation of the first picture of an animation description file, its images loaded; it
// loops over all its frames unless the picture pauses between playbacks. Null when the file
// has no picture or its image is not loaded.
std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> BuildAnimation(const std::string& path)
{
    LoadAnimationImages(path);
    CustomerAnimationSet set;
    CustomerAnimationSet::LoadAnimationFile(path.c_str(), set);
    if (set.images.empty() || set.images.front() == nullptr)
        return nullptr;
    const CustomerStatus& picture = *set.images.front();
    MemoryImage* image = ImageManager::Instance()->FindImageByPath(picture.img);
    if (image == nullptr)
        return nullptr;
    auto animation = std::make_unique<Dulcetta3HelperLib::ImageObjectCell>();
    animation->AddImage(image, picture.frames.c_str());
    animation->SetFrameRate(picture.time);
    if (picture.pause <= 0) {
        animation->mLoopRangeActive = true;
        animation->SetLoopRange(-1, -1);
    }
    return animation;
}

// The screen's queued additions that name the effect are dropped with it: they would reach
// the draw list after its deletion.
void ForgetEffect(GameScreen& screen, ImageObject* effect)
{
    screen.mDrawList.Remove(effect);
    auto& pending = screen.mPendingAdds;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [effect](const auto& add) { return add.first == effect; }),
                  pending.end());
}

// The effect kept under `key` out of the draw list and deleted; nothing without one.
void RemoveEffectOf(GameScreen& screen, ImageObject* key)
{
    const auto found = screen.mBubbleEffects.find(key);
    if (found == screen.mBubbleEffects.end())
        return;
    ForgetEffect(screen, found->second.get());
    screen.mBubbleEffects.erase(found);
}

// A layer change queued for this update is the object's layer from now on; an object in no
// layer takes the automatic one.
uint16_t LayerOf(const GameScreen& screen, const ImageObject* object)
{
    for (const auto& [queued, layer] : screen.mPendingAdds)
        if (queued == object)
            return layer;
    const int32_t layer = screen.mDrawList.GetLayer(object);
    return layer < 0 ? LayeredDrawList::kAutoLayer : static_cast<uint16_t>(layer);
}

// One of the two animation files of the scene's folder; empty when the folder is not one plain
// name, since it is joined into a path.
std::string AnimationPath(const GameScreen& screen, const char* file)
{
    if (!IsPlainName(screen.mSceneFolder))
        return std::string();
    return "Resources/Screens/" + screen.mSceneFolder + "/" + file;
}

// The start animation from its first frame, in the button's layer (also once the upgrade's
// images are forgotten).
void PlayStartAnimation(GameScreen& screen)
{
    ImageObject* effect = screen.GetSpecialUpEffect();
    if (effect == nullptr)
        return;
    const auto button = screen.mNamedObjects.find(kButtonId);
    const int32_t layer = button != screen.mNamedObjects.end()
                              ? screen.mDrawList.GetLayer(button->second.get())
                              : LayeredDrawList::kAutoLayer;
    effect->mFrame = 0;
    effect->Play(false);
    screen.mDrawList.Add(effect, static_cast<uint16_t>(layer));
}

// A smaller effect beside each waiting customer's bubble.
void GlowBesideWaitingBubbles(GameScreen& screen)
{
    std::vector<Bubble*> bubbles;
    CustomerManager::Instance()->CopyAwayQueue(bubbles);
    for (Bubble* bubble : bubbles) {
        if (bubble == nullptr)
            continue;
        std::unique_ptr<ImageObject> effect = screen.NewSpecialUpBubbleEffect();
        if (effect == nullptr)
            continue;
        effect->SetScale(kBesideBubbleScale);
        PlaceBeside(*effect, *bubble);
        screen.QueueDrawListAdd(effect.get(), LayerOf(screen, bubble));
        screen.mBubbleEffects[bubble] = std::move(effect);
    }
}

// Up to ten seconds back on the day's counters and the clock's hand, with an effect over the
// clock and its pulse.
void GiveClockTimeBack(GameScreen& screen)
{
    CustomClock* clock = screen.mClock.get();
    if (clock == nullptr)
        return;
    std::unique_ptr<ImageObject> effect = screen.NewSpecialUpBubbleEffect();
    ImageObject* glow = effect.get();
    if (effect != nullptr) {
        CentreOn(*effect, *clock);
        RemoveEffectOf(screen, clock);
        screen.QueueDrawListAdd(glow, LayerOf(screen, clock));
        screen.mBubbleEffects[clock] = std::move(effect);
    }
    clock->StartPulse(kClockPulseScale, kClockPulseStepMs, 1);
    LevelHud& hud = screen.mLevelHud;
    const int spent = static_cast<int>(hud.mTotalSeconds) - hud.mSecondsLeft;
    const int back = std::min(spent, kMostSecondsBack);
    const int steps = back * CustomClock::kTicksPerStep;
    clock->mStepsLeft += steps;
    clock->mHandAngle += clock->mStepAngle * static_cast<float>(steps);
    if (hud.IsClockRunning() && hud.mSecondsLeft != 0 && back >= 0) {
        hud.mSecondsLeft = static_cast<uint16_t>(hud.mSecondsLeft + back);
        hud.mTickCounter = 0;
    }
    if (glow != nullptr)
        glow->Play(false);
}

// The effects of orders no longer waiting leave the draw list, and so do finished ones.
void HideEffectsOfClosedOrders(GameScreen& screen)
{
    const std::deque<Bubble*>& floorBubbles = CustomerManager::Instance()->mBubbles;
    ImageObject* clock = screen.mClock.get();
    auto& effects = screen.mBubbleEffects;
    for (auto entry = effects.begin(); entry != effects.end();) {
        ImageObject* key = entry->first;
        ImageObject* effect = entry->second.get();
        const bool isClock = clock != nullptr && key == clock;
        // A bubble that left the floor's list is deleted, or will be at the next update: it is
        // never looked at again.
        if (!isClock &&
            std::find(floorBubbles.begin(), floorBubbles.end(), key) == floorBubbles.end()) {
            ForgetEffect(screen, effect);
            entry = effects.erase(entry);
            continue;
        }
        if (!isClock && !IsBubbleActive(*static_cast<Bubble*>(key)))
            screen.mDrawList.Remove(effect);
        if (effect->mFinished && screen.mDrawList.Contains(effect))
            screen.mDrawList.Remove(effect);
        ++entry;
    }
}

// The bubbles that take a layer in this update take their effects with them; with `menus`,
// a customer's bubble without one gets one centred on it.
void FollowBubblesToTheirLayers(GameScreen& screen, bool menus)
{
    // Queuing the effects adds to the list being read.
    const std::vector<std::pair<ImageObject*, uint16_t>> pending = screen.mPendingAdds;
    for (const auto& [object, layer] : pending) {
        auto* bubble = dynamic_cast<Bubble*>(object);
        if (bubble == nullptr || (menus && bubble->IsPhoneBubble()))
            continue;
        const auto found = screen.mBubbleEffects.find(bubble);
        if (found != screen.mBubbleEffects.end()) {
            if (menus)
                CentreOn(*found->second, *bubble);
            else
                PlaceBeside(*found->second, *bubble);
            screen.QueueDrawListAdd(found->second.get(), layer);
            continue;
        }
        if (!menus)
            continue;
        std::unique_ptr<ImageObject> effect = screen.NewSpecialUpBubbleEffect();
        if (effect == nullptr)
            continue;
        CentreOn(*effect, *bubble);
        screen.QueueDrawListAdd(effect.get(), layer);
        screen.mBubbleEffects[bubble] = std::move(effect);
    }
}

} // namespace

Dulcetta3HelperLib::ImageObject* GameScreen::GetSpecialUpEffect()
{
    const auto kept = mUpgradeEffects.find(kStartEffectId);
    if (kept != mUpgradeEffects.end())
        return kept->second.get();
    const std::string path = AnimationPath(*this, kStartAnimationFile);
    if (path.empty())
        return nullptr;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> effect = BuildAnimation(path);
    if (effect == nullptr)
        return nullptr;
    const auto button = mNamedObjects.find(kButtonId);
    if (button != mNamedObjects.end())
        CentreOn(*effect, *button->second);
    effect->Play(false);
    ImageObject* built = effect.get();
    mUpgradeEffects[kStartEffectId] = std::move(effect);
    return built;
}

std::unique_ptr<Dulcetta3HelperLib::ImageObject> GameScreen::NewSpecialUpBubbleEffect()
{
    const std::string path = AnimationPath(*this, kBubbleAnimationFile);
    if (path.empty())
        return nullptr;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> effect = BuildAnimation(path);
    if (effect == nullptr)
        return nullptr;
    effect->Play(false);
    return effect;
}

void GameScreen::StartSpecialUpgrade(int levelId)
{
    if (levelId < UPGRADE_CLUB || levelId > UPGRADE_ROBOT)
        return;
    CustomerManager* customers = CustomerManager::Instance();
    switch (levelId) {
    case UPGRADE_CLUB:
        customers->AttachClubAnimations();
        // Marks the upgrade used before its effect runs.
        EndSpecialUpgrade();
        SoundCommand("PLAY,SOUND_CLUB");
        PlayStartAnimation(*this);
        break;
    case UPGRADE_NO_EFFECT:
        EndSpecialUpgrade();
        break;
    case UPGRADE_PATIENCE:
        customers->mPatienceFrozen = true;
        SoundCommand("PLAY,SOUND_TAO");
        PlayStartAnimation(*this);
        RemoveBubbleEffects();
        GlowBesideWaitingBubbles(*this);
        break;
    case UPGRADE_MENUS:
        customers->mMenusAtArrival = true;
        SoundCommand("PLAY,SOUND_CRYSTAL");
        PlayStartAnimation(*this);
        break;
    case UPGRADE_CLOCK:
        mSpecialUpDuration = kClockUpgradeSeconds;
        SoundCommand("PLAY,SOUND_RA");
        PlayStartAnimation(*this);
        GiveClockTimeBack(*this);
        break;
    case UPGRADE_ROBOT:
        if (mZozuOMatic != nullptr) {
            mZozuOMatic->Start();
            SoundCommand("PLAY,SOUND_ROBOT");
        }
        break;
    default:
        break;
    }
    mSpecialUpElapsed = 0.0f;
    mSpecialUpState = levelId;
}

void GameScreen::UpdateSpecialUpgrade()
{
    if (mSpecialUpState == kSpecialUpIdle)
        return;
    mSpecialUpElapsed += kUpdateSeconds;
    if (mSpecialUpElapsed >= mSpecialUpDuration) {
        mSpecialUpElapsed = mSpecialUpDuration;
        EndSpecialUpgrade();
        return;
    }
    HideEffectsOfClosedOrders(*this);
    if (mSpecialUpState == UPGRADE_PATIENCE || mSpecialUpState == UPGRADE_MENUS)
        FollowBubblesToTheirLayers(*this, mSpecialUpState == UPGRADE_MENUS);
}

void GameScreen::ForgetDeletedBubbleEffects()
{
    if (mBubbleEffects.empty())
        return;
    for (ImageObject* object : mDeleteLater) {
        if (mClock != nullptr && object == mClock.get())
            continue;
        RemoveEffectOf(*this, object);
    }
}

void GameScreen::EndSpecialUpgrade()
{
    mSpecialUpState = kSpecialUpIdle;
    CustomerManager* customers = CustomerManager::Instance();
    // A break time still counting keeps the customers' patience frozen.
    if (!mBreakTime.mActive)
        customers->mPatienceFrozen = false;
    customers->mMenusAtArrival = false;
    if (mZozuOMatic != nullptr)
        mZozuOMatic->Stop();
    mSpecialUpUsed = true;
    for (const char* id : {kStartEffectId, kExternEffectId}) {
        const auto effect = mUpgradeEffects.find(id);
        if (effect != mUpgradeEffects.end())
            mDrawList.Remove(effect->second.get());
    }
    if (mSpecialUpImages.size() == 3)
        for (ImageObject* image : mSpecialUpImages)
            image->mFadingOut = true;
    ApplyPendingAdds();
    RemoveBubbleEffects();
    mSpecialUpImages.clear();
}

void GameScreen::RemoveBubbleEffects()
{
    for (const auto& [key, effect] : mBubbleEffects)
        ForgetEffect(*this, effect.get());
    mBubbleEffects.clear();
}

} // namespace Kite
