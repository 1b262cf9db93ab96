// The short-lived feedback every screen can show: floating texts (the money of a payment) and
// the trophies of the current player with their album-page popup.
#include "game/screenbase/Screen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/screenbase/TrophyNumber.h"
#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace Kite {

using Dulcetta3HelperLib::FlyingMoney;
using Dulcetta3HelperLib::ImageObjectStatic;

namespace {

constexpr const char* kTrophyRoomBackground = "Resources/Screens/TrophyRoom/Background.xml";
constexpr const char* kAlbumId = "ID_ALBUM_BIG";
constexpr const char* kTrophyPrefix = "ID_TROPHY_ALB";
// Indexed by the layer of a trophy's entry minus one, so the order decides which pose goes with
// which trophy.
constexpr std::array<const char*, 3> kHeroinePoses = {"ID_TAMSEL_1", "ID_TAMSEL_2", "ID_TAMSEL_3"};

// The popup grows from kStartScale by kScaleStep while below kFullScale, holds kShowUpdates
// updates and fades by 51 every 5 updates.
constexpr float kStartScale = 0.05f;
// From 0.05 to 0.85 in steps of 0.01 takes about 80 updates.
constexpr float kScaleStep = 0.01f;
constexpr float kFullScale = 0.85f;
constexpr int kGrowPeriod = 50;
constexpr int kShowUpdates = 350;
constexpr uint32_t kFadeStepMs = 50;

// Where the description stands on the album page: the first baseline and the line width.
constexpr int kDescriptionX = 438;
constexpr int kDescriptionBaseline = 76;
constexpr int kDescriptionWidth = 200;

const Color kEmptyTextColor(255, 255, 255, 255);
const Color kNegativeAmountColor(255, 0, 0, 255);

// The trophies of an achievement by its value (or by the current level for the areas).
const std::map<std::string, std::map<int, int>>& TrophyTable()
{
    // Built once, on the first call. Keys are matched exactly, spelling included, and the values
    // may have gaps: "EquipmentUpgadeComplete" with 6 gives trophy 17, while 3 gives none.
    static const std::map<std::string, std::map<int, int>> table = {
        {"AreaComplete", {{0, 1}, {1, 3}, {2, 5}, {3, 7}, {4, 9}, {5, 11}}},
        {"AreaCompleteFirst", {{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 10}, {5, 11}}},
        {"EquipmentUpgadeComplete", {{0, 14}, {1, 15}, {2, 16}, {6, 17}, {13, 18}}},
        {"PowerUpComplete", {{0, 19}, {1, 20}, {2, 21}}},
        {"MiniGameSucceed", {{0, 23}, {1, 24}, {2, 25}, {3, 22}}},
        {"HighScore", {{0, 26}, {1, 27}, {2, 28}, {3, 29}}},
    };
    return table;
}

// A missing entry gives null just like a picture that yields no image, so callers need only one
// test.
Image* LoadEntryImage(const BackImageDesc* entry)
{
    if (entry == nullptr)
        return nullptr;
    return ImageManager::Instance()->LoadImage(entry->path, entry->id, false);
}

} // namespace

// Creates a text, styles it, queues it for drawing and keeps it in mFlyingMoney, whose shared
// pointer owns it. With isAmount, "-50" is drawn red; without it, the same text takes the colour
// of the plain style.
void Screen::SpawnFlyingMoney(float x, float y, const std::string& text, int layer, bool isAmount)
{
    const FlyingMoneyStyle& style = isAmount ? mMoneyStyle : mPlainMoneyStyle;
    auto money = std::make_shared<FlyingMoney>();
    money->SetText(text);
    money->SetPosition(x, y, false);
    money->SetLifeTime(style.mLifeTime);
    money->SetSwayAmplitude(style.mAmplitude);
    money->SetRiseSpeed(style.mRiseSpeed);
    money->SetSwayFrequency(style.mFrequency);
    if (text.empty())
        money->SetColor(kEmptyTextColor);
    else if (isAmount && text[0] == '-')
        money->SetColor(kNegativeAmountColor);
    else
        money->SetColor(style.mColor);
    money->SetFont(FONT_ECLATLCG20);
    // The queue receives only a raw pointer, so the text must stay in mFlyingMoney until it has
    // left both the queue and the draw list.
    QueueDrawListAdd(money.get(), static_cast<uint16_t>(layer));
    money->Start();
    mFlyingMoney.push_back(std::move(money));
}

// The predicate also detaches each finished text, because the erase below drops the list's pointer
// to it. The draw list is changed directly and not through the queue, as a queued removal would
// outlive the text; so call this only while the draw list is not being walked.
void Screen::RemoveFinishedFlyingMoney()
{
    auto finished = [this](const std::shared_ptr<FlyingMoney>& money) {
        if (!money->IsFinished())
            return false;
        mDrawList.Remove(money.get());
        // A text that finished before its addition was applied leaves the queue too, so that
        // no queue keeps it past its deletion.
        mPendingAdds.erase(
            std::remove_if(mPendingAdds.begin(), mPendingAdds.end(),
                           [&money](const auto& entry) { return entry.first == money.get(); }),
            mPendingAdds.end());
        mPendingRemovals.erase(
            std::remove(mPendingRemovals.begin(), mPendingRemovals.end(), money.get()),
            mPendingRemovals.end());
        return true;
    };
    mFlyingMoney.erase(std::remove_if(mFlyingMoney.begin(), mFlyingMoney.end(), finished),
                       mFlyingMoney.end());
}

// Turns an achievement name and value into a trophy id. For the two area names the caller's value
// is ignored: "AreaComplete" in career mode on level 2 gives trophy 5. Unknown names and values
// without an entry award nothing.
void Screen::AwardTrophy(std::string name, int value)
{
    if (PlayerManager::Instance()->GetCurrentPlayer() == nullptr)
        return;
    const LevelManager* levels = LevelManager::Instance();
    if (name == "StoryModeComplete") {
        AwardTrophyById(12);
        return;
    }
    if (name == "SuperGoalsComplete") {
        AwardTrophyById(13);
        return;
    }
    const bool byArea = name == "AreaComplete" || name == "AreaCompleteFirst";
    if (byArea) {
        // The areas count in career mode only, by the current level (none: -1).
        if (levels->mGameMode != kGameModeCareer)
            return;
        value = levels->GetCurrentLevelId();
    }
    const auto& table = TrophyTable();
    const auto trophies = table.find(name);
    if (trophies == table.end())
        return;
    const auto trophy = trophies->second.find(value);
    if (trophy != trophies->second.end())
        AwardTrophyById(trophy->second);
}

// Awards a trophy at most once per player and queues its popup. The check matters for id 11, which
// both area tables give for level 5: whichever comes second is dropped here.
void Screen::AwardTrophyById(int id)
{
    PlayerManager* players = PlayerManager::Instance();
    Player* player = players->GetCurrentPlayer();
    if (player == nullptr)
        return;
    const std::vector<int>& awarded = player->GetTrophies();
    if (std::find(awarded.begin(), awarded.end(), id) != awarded.end())
        return;
    mTrophyQueue.push_back(id);
    player->AwardTrophy(id);
    // The award stands in the profile whatever the disk says; a failed write is only logged.
    if (!players->Save())
        Platform::DebugOutput("Screen: the save file could not be written after trophy " +
                              std::to_string(id) + "\n");
}

// Advances the popup by one step per call: create, grow, hold, fade, remove. It returns false only
// when no popup is up and the queue is empty, so the call that removes a popup still returns true
// and the next trophy starts on a later call.
bool Screen::ShowNextTrophyPopup()
{
    if (!mTrophyPopup) {
        if (mTrophyQueue.empty())
            return false;
        const int id = mTrophyQueue.front();
        const bool made = CreateTrophyPopup(id);
        // The id leaves the queue whether or not the popup was made, so a trophy whose page cannot
        // be built is skipped and does not block those behind it.
        mTrophyQueue.pop_front();
        if (made && mTrophyPopup) {
            mTrophyPopupState = TROPHY_GROWING;
            mTrophyPopup->SetScale(kStartScale);
            mTrophyTimer.mPeriod = kGrowPeriod;
            mTrophyTimer.mCounter = 0;
        }
        return true;
    }
    switch (mTrophyPopupState) {
    case TROPHY_GROWING:
        if (mTrophyPopup->mScale < kFullScale) {
            mTrophyPopup->SetScale(mTrophyPopup->mScale + kScaleStep);
        } else {
            mTrophyPopupState = TROPHY_SHOWING;
            mTrophyTimer.mPeriod = kShowUpdates;
            mTrophyTimer.mCounter = 0;
        }
        break;
    case TROPHY_SHOWING:
        if (mTrophyTimer.Tick()) {
            mTrophyTimer.mCounter = 0;
            mTrophyPopup->SetFadeSpeed(kFadeStepMs);
            mTrophyPopup->mFadingIn = false;
            mTrophyPopup->mFadingOut = true;
            mTrophyPopupState = TROPHY_FADING;
        }
        break;
    // While fading, this only waits for the popup's alpha to reach 0, then frees it and puts the
    // state back for the next trophy.
    default:
        if (mTrophyPopup->mAlpha <= 0) {
            mTrophyPopup.reset();
            mTrophyPopupState = TROPHY_GROWING;
        }
        break;
    }
    // The fading branch may just have freed the popup.
    if (mTrophyPopup)
        mTrophyPopup->Update(mViewRect);
    return true;
}

// Composes the album page, the heroine and the trophy picture on one canvas, then writes the
// description over them. Only the background list and the album picture are required; without
// either it returns false, while a missing trophy or heroine is just left out.
bool Screen::CreateTrophyPopup(int id)
{
    // This refills mBackImages with the trophy-room entries. The pointers gathered below point
    // into that list, so it must not change until the popup is composed.
    if (!LoadBackImages(this, kTrophyRoomBackground))
        return false;
    const BackImageDesc* album = nullptr;
    const BackImageDesc* trophy = nullptr;
    std::array<const BackImageDesc*, kHeroinePoses.size()> poses{};
    for (const BackImageDesc& entry : mBackImages) {
        if (entry.id == kAlbumId)
            album = &entry;
        // The prefix test is needed because TrophyNumberOf reads shelf ids too: "ID_TROPHY_07" and
        // "ID_TROPHY_ALB_07" both give 7, but only the second belongs on the album page.
        if (entry.id.rfind(kTrophyPrefix, 0) == 0 && TrophyNumberOf(entry.id) == id)
            trophy = &entry;
        for (size_t pose = 0; pose < kHeroinePoses.size(); ++pose) {
            if (entry.id == kHeroinePoses[pose])
                poses[pose] = &entry;
        }
    }
    Image* albumImage = LoadEntryImage(album);
    if (albumImage == nullptr)
        return false;
    if (!mTrophyPopup) {
        mTrophyPopup = std::make_unique<ImageObjectStatic>();
        mTrophyPopup->ResetAnimation();
        mTrophyPopup->Clear();
        mTrophyPopup->CreateCanvas(albumImage->mWidth, albumImage->mHeight);
    }
    ImageObjectStatic& popup = *mTrophyPopup;
    popup.Clear();
    popup.AddPartScaled(albumImage, 0, 0, 1.0f);
    // The range check protects the array index: layer 2 picks poses[1], the entry "ID_TAMSEL_2",
    // and a layer outside 1 to 3 shows no heroine.
    if (trophy != nullptr && trophy->layer >= 1 && trophy->layer <= 3) {
        const BackImageDesc* pose = poses[trophy->layer - 1];
        // The pose is dereferenced only once its image is loaded, which also proves that the entry
        // was found.
        if (Image* poseImage = LoadEntryImage(pose))
            popup.AddPartScaled(poseImage, pose->x, pose->y, 1.0f);
    }
    if (Image* trophyImage = LoadEntryImage(trophy))
        popup.AddPartScaled(trophyImage, trophy->x, trophy->y, 1.0f);
    popup.Recompose();
    // The text goes straight onto the canvas and not in as a part, so it is drawn after the parts
    // are composed.
    DrawTrophyDescription(id);
    // Centres the page on (400, 300): an album of 600 by 400 is placed at (100, 100).
    popup.SetPosition(400 - albumImage->mWidth / 2, 300 - albumImage->mHeight / 2, true);
    SoundCommand("PLAY,SHOW_TROPHY_ALBUM");
    return true;
}

void Screen::DrawTrophyDescription(int id)
{
    Graphics* g = mTrophyPopup ? mTrophyPopup->mCanvasGraphics.get() : nullptr;
    if (g == nullptr || FONT_DIALOG16 == nullptr)
        return;
    char textId[48];
    // Trophy 7 gives "ID_TEXT_TROPHY_07_DESCRIPTION". The buffer has room for any int.
    std::snprintf(textId, sizeof textId, "ID_TEXT_TROPHY_%02d_DESCRIPTION", id);
    const std::string text = TextManager::Instance()->GetText(textId);
    g->SetFont(FONT_DIALOG16);
    g->SetColor(Color(0, 0, 0, 255));
    g->DrawStringWordWrapped(text, kDescriptionX, kDescriptionBaseline, kDescriptionWidth);
}

} // namespace Kite
