/*
 * Gives one location of the area map its pictures, status, mouse handling, zoom modes and the
 * child icons of its zoomed view. The constructor copies the fixed values and calls SetDesign,
 * which keeps a pointer to the design record, so the record must outlive the element. UpdateStatus
 * works out the status from the player's level history, and it must be current before
 * ShowZoomedAt, because the days and invitations built there take their states from it. ZoomIn and
 * ZoomOut set only the mode and what goes with it, while ShowZoomedAt jumps to the end of the
 * zoom. Mouse events pass down to the child icons, and requests to play go up to the host.
 */
#include "game/screens/MapScreenElement.h"

#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/graphics/Image.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/SoundCommand.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapIconHost.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/MiniGameIcon.h"
#include "game/toolkit/ImageUtils.h"

#include <algorithm>
#include <map>

namespace Kite {

namespace {

// Focus-test mode keeps only these two locations open, and hides the late one.
constexpr int kFocusTestOpenA = 3;
constexpr int kFocusTestOpenB = 4;
// This location is locked in focus-test mode like the others outside the open two, and it ignores
// the mouse as well.
constexpr int kFocusTestHidden = 5;
constexpr const char* kCheckMarkImage = "ICON_MG_CHECKMARK";

// A random sign: -1 when the draw is even.
float RandomSign()
{
    return Rand() % 2 == 0 ? -1.0f : 1.0f;
}

Image* LookUp(const std::string& id)
{
    return ImageManager::Instance()->GetImage(id);
}

} // namespace

float MapScreenElement::ClampPixel(float value)
{
    constexpr float kLimit = 1048576.0f;
    // The comparison is negated so that a value that is not a number lands here too: it fails both
    // tests and gives 0. For example, -2000000 gives -1048576, and 3000000 passes on to the upper
    // limit and gives 1048576.
    if (!(value > -kLimit))
        return value < 0.0f ? -kLimit : 0.0f;
    return std::min(value, kLimit);
}

void MapScreenElement::SetCursor(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

MapScreenElement::MapScreenElement(MapIconHost* host, MapLevelDesc* design) : mHost(host)
{
    // Random starting phases keep icons that are created together from floating in step. They must
    // be set before SetDesign, whose UpdateFloat call works out the first place from them.
    mCirclePhase = static_cast<float>(Rand() % 360);
    mBobPhase = static_cast<float>(Rand() % 360);
    mCircleSpeed = RandomSign();
    mBobSpeed = RandomSign();
    mId = design->id;
    mLockX = design->lockX;
    mLockY = design->lockY;
    mStarX = design->statusStarX;
    mStarY = design->statusStarY;
    mSoundName = design->sound;
    SetDesign(*design);
}

MapScreenElement::~MapScreenElement() = default;

// Can be called again with another record, but the id, the lock and star places and the sound name
// stay as the constructor copied them. The old door frames are cleared first because AddDoorFrame
// appends.
void MapScreenElement::SetDesign(MapLevelDesc& design)
{
    mDesign = &design;
    mLevelImage = LookUp(design.door.unlockedImage);
    mBigImage = LookUp(design.progress.bigImage);
    mMediumImage = LookUp(design.progress.medImage);
    mMiniImage = LookUp(design.progress.miniImage);
    mDoorFrames.clear();
    for (const std::string& id : design.door.doorImages)
        AddDoorFrame(LookUp(id));
    // Places the icon at once, so GetPosition and HitTest have a position before the first Update.
    UpdateFloat();
}

bool MapScreenElement::IsHidden() const
{
    return mHost != nullptr && mHost->IsFocusTest() && mId == kFocusTestHidden;
}

// --- Status ---

void MapScreenElement::UpdateStatus()
{
    // Focus-test mode comes before any progress: a location other than 3 and 4 is locked even if
    // the player has finished it. Locations 3 and 4 go on to the normal rules.
    if (mHost != nullptr && mHost->IsFocusTest() && mId != kFocusTestOpenA &&
        mId != kFocusTestOpenB) {
        mStatus = kMapElementLocked;
        mStatusImage = mLockImage;
        return;
    }
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // Without a player the previous status and picture are kept.
    if (player == nullptr)
        return;
    const std::vector<int>& opened = player->GetLevelHistory();
    // Before the first location has been opened, the player may start with any of them.
    if (opened.empty()) {
        mStatus = kMapElementOpen;
        mStatusImage = nullptr;
        return;
    }
    const bool complete = ScreenFlow::Instance()->IsLocationComplete;
    // Done with its star once complete, else in progress.
    auto doneOrCurrent = [&](bool done) {
        mStatus = done ? kMapElementDone : kMapElementCurrent;
        mStatusImage = done ? GetCompletionStar() : nullptr;
    };
    if (player->GetCurrentLevel() == mId) {
        doneOrCurrent(complete);
        return;
    }
    // This is the answer for a location not yet opened: it can be chosen once the location in
    // progress is complete, and is locked until then. A position at or past the end of the history
    // means not found and keeps this answer.
    mStatus = complete ? kMapElementOpen : kMapElementLocked;
    mStatusImage = complete ? nullptr : mLockImage;
    const int position = player->FindInLevelHistory(mId);
    const int count = static_cast<int>(opened.size());
    if (position >= count)
        return;
    // Every opened location but the last is done. With three in the history, positions 0 and 1 are
    // done, and position 2 is done only if the complete flag is set.
    doneOrCurrent(position != count - 1 || complete);
}

Image* MapScreenElement::GetCompletionStar() const
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return nullptr;
    // The number of super goals is compared with the day icons held at this moment, so without day
    // icons the answer is the progress star.
    const std::vector<int>& superGoals = player->GetSuperGoals(mId);
    if (!superGoals.empty() && superGoals.size() == mSubLevelIcons.size())
        return mSuperGoalStarImage;
    return mProgressStarImage;
}

// --- What the map asks ---

void MapScreenElement::GetPosition(int* x, int* y)
{
    *x = ToPixel(mFloatX);
    *y = ToPixel(mFloatY);
}

void MapScreenElement::GetIconSize(int* w, int* h) const
{
    *w = mLevelImage != nullptr ? mLevelImage->GetWidth() : 0;
    *h = mLevelImage != nullptr ? mLevelImage->GetHeight() : 0;
}

void MapScreenElement::GetTarget(int* x, int* y)
{
    *x = mDesign->xTarget;
    *y = mDesign->yTarget;
}

void MapScreenElement::GetSelection(int* level, int* subLevel, int* ordinal)
{
    *level = mId;
    // The first playable day is reported. If there is none, subLevel is left untouched, as ordinal
    // is without a player, so the caller must set both beforehand.
    for (size_t i = 0; i < mSubLevelIcons.size(); ++i) {
        if (mSubLevelIcons[i]->GetState() == MapScreenSubLevel::kPlayable) {
            *subLevel = static_cast<int>(i);
            break;
        }
    }
    if (const Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        *ordinal = player->FindInLevelHistory(mId);
}

bool MapScreenElement::FindMiniGameOffer(int* miniGameId, int* subLevel, Image** picture)
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return false;
    // The invitations are tried in design order, and the three outputs are written only when the
    // result is true.
    for (const auto& icon : mMiniGameIcons) {
        if (icon->GetState() != MiniGameIcon::kAvailable ||
            player->WasMiniGameAsked(icon->GetMiniGameId(), icon->GetSubLevel()))
            continue;
        *miniGameId = icon->GetMiniGameId();
        *subLevel = icon->GetSubLevel();
        *picture = icon->GetImage();
        return true;
    }
    return false;
}

// --- Input ---

bool MapScreenElement::HitTest(int x, int y)
{
    if (IsHidden() || mLevelImage == nullptr)
        return false;
    const int left = ToPixel(mFloatX);
    const int top = ToPixel(mFloatY);
    if (ImagePixelHit(mLevelImage, left, top, x, y))
        return true;
    // The mini picture is offset from the already truncated corner, and the sum is clamped again
    // so that a huge design offset cannot overflow the conversion to int.
    const int miniLeft = ToPixel(static_cast<float>(left) + mDesign->progress.miniDX);
    const int miniTop = ToPixel(static_cast<float>(top) + mDesign->progress.miniDY);
    return mMiniImage != nullptr && ImagePixelHit(mMiniImage, miniLeft, miniTop, x, y);
}

void MapScreenElement::MouseMove(int x, int y)
{
    if (IsHidden())
        return;
    // On the map only the hand is set and never the arrow, since an icon that is missed must not
    // undo the hand another icon has set.
    if (mMode == kOnMap && mStatus != kMapElementLocked && HitTest(x, y))
        SetCursor(kHandCursor);
    if (mMode != kZoomedIn)
        return;
    // The arrow comes first so that a child icon under the mouse can still change it; after the
    // loops it would override their choice.
    SetCursor(kArrowCursor);
    for (const auto& icon : mSubLevelIcons)
        icon->MouseMove(x, y);
    for (const auto& icon : mMiniGameIcons)
        icon->MouseMove(x, y);
}

void MapScreenElement::MouseDown(int x, int y)
{
    if (IsHidden())
        return;
    for (const auto& icon : mSubLevelIcons)
        icon->MouseDown(x, y);
    for (const auto& icon : mMiniGameIcons)
        icon->MouseDown(x, y);
}

// --- Building the days and invitations ---

void MapScreenElement::CreateSubLevelIcons(MapLevelDesc& design)
{
    // Clearing comes before the checks, so a location that is locked or not selected ends up with
    // no days rather than old ones.
    mSubLevelIcons.clear();
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    std::map<int, MapSubLevelDesc>& days = design.progress.subLevels;
    // Taken before the loop, because reading a missing day by key adds it to the map. Days are
    // expected under keys 0 to count - 1: with ids 0, 1 and 3 the count is 3, so day 2 is an empty
    // one and day 3 is not shown.
    const int count = static_cast<int>(days.size());
    if (!mSelected || player == nullptr || count <= 0 || mStatus == kMapElementLocked)
        return;
    const int current = player->currentSubLevel;
    const bool currentShown = current >= 0 && current < count;
    for (int i = 0; i < count; ++i) {
        // A day the design lacks becomes an empty one here, as the record is read by key.
        const MapSubLevelDesc& day = days[i];
        auto icon = std::make_shared<MapScreenSubLevel>(this);
        icon->SetImages(LookUp(day.unlockedImage), LookUp(day.doneImage),
                        LookUp(day.superGoalImage));
        icon->SetPosition(day.x, day.y);
        const int done = player->HasSuperGoal(mId, i) ? MapScreenSubLevel::kDoneSuperGoal
                                                      : MapScreenSubLevel::kDone;
        // Days count as done unless a case below says otherwise. In a current location with five
        // days and current day 2, days 0 and 1 are done, 2 is playable, and 3 and 4 are
        // unreachable. If the current day lies outside the range, all of them stay done. An open
        // location offers only day 0.
        int state = done;
        if (mStatus == kMapElementOpen)
            state = i == 0 ? MapScreenSubLevel::kPlayable : MapScreenSubLevel::kUnreachable;
        else if (mStatus == kMapElementCurrent && currentShown && i >= current)
            state = i == current ? MapScreenSubLevel::kPlayable : MapScreenSubLevel::kUnreachable;
        icon->SetState(state);
        mSubLevelIcons.push_back(std::move(icon));
    }
}

void MapScreenElement::CreateMiniGameIcons(MapLevelDesc& design)
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    int position = player->FindInLevelHistory(mId);
    // A location missing from the history gets -1, which leaves its invitations without a
    // sub-level and in their initial state.
    if (position >= player->GetLevelHistoryCount())
        position = -1;
    mMiniGameIcons.clear();
    Image* checkMark = LookUp(kCheckMarkImage);
    for (const MapMiniGameDesc& offer : design.progress.miniGames) {
        auto icon = std::make_shared<MiniGameIcon>(this, offer.miniGameID, offer.showAfter);
        icon->mX = offer.x;
        icon->mY = offer.y;
        icon->SetImages(LookUp(offer.image), LookUp(offer.inviteImage), checkMark);
        const int layers = static_cast<int>(offer.miniGameSubLevels.size());
        // The position picks the sub-level: with the list 3, 5, position 1 gives 5, while position
        // 2 is past the end and sets nothing.
        if (position >= 0 && position < layers) {
            const int subLevel = offer.miniGameSubLevels[position];
            icon->SetSubLevel(subLevel);
            bool found = false;
            // A finished mini-game counts as won whatever the location's status. Otherwise a done
            // location offers it at once, and a current one as soon as the current day reaches
            // showAfter: with showAfter 3, from day 3 on.
            if (player->IsMiniGameFinished(offer.miniGameID, subLevel, found))
                icon->SetState(MiniGameIcon::kWon);
            else if (mStatus == kMapElementDone)
                icon->SetState(MiniGameIcon::kAvailable);
            else if (mStatus == kMapElementCurrent && offer.showAfter <= player->currentSubLevel)
                icon->SetState(MiniGameIcon::kAvailable);
        }
        mMiniGameIcons.push_back(std::move(icon));
    }
}

void MapScreenElement::StartSelectedLevel()
{
    if (mHost != nullptr)
        mHost->PlaySelectedLevel();
}

void MapScreenElement::StartMiniGame(int miniGameId, int subLevel)
{
    if (mHost != nullptr)
        mHost->PlayMiniGame(miniGameId, subLevel);
}

// --- The zoom ---

void MapScreenElement::SetZoomOrigin(int x, int y)
{
    mZoomOriginX = x;
    mZoomOriginY = y;
}

void MapScreenElement::GetZoomOrigin(int* x, int* y)
{
    *x = mZoomOriginX;
    *y = mZoomOriginY;
}

void MapScreenElement::ZoomIn()
{
    // The zoom progress is not reset here, so zooming in continues from its present value. Only
    // the selected icon plays its sound, as the other icons zoom along with it.
    mAppearTimer = 0.0f;
    mMode = kZoomingIn;
    mDoorDrawnWhileZoomed = true;
    if (mSelected)
        SoundCommand("PLAY," + mSoundName + ",ITER");
}

// The invitations stay until the next zoom-in rebuilds them.
void MapScreenElement::ZoomOut()
{
    mSubLevelIcons.clear();
    mMode = kZoomingOut;
    mDoorDrawnWhileZoomed = true;
}

void MapScreenElement::ShowZoomedAt(int x, int y)
{
    SetZoomOrigin(x, y);
    // Puts the icon straight into the end state of a zoom-in. The door timer is set to its full
    // time and the door is no longer drawn, while the staggered appearance of the days starts from
    // zero.
    mZoomProgress = 100.0f;
    mMode = kZoomedIn;
    CreateSubLevelIcons(*mDesign);
    CreateMiniGameIcons(*mDesign);
    mAppearTimer = 0.0f;
    mAppearRunning = true;
    mDoorDrawnWhileZoomed = false;
    mDoorTimer = mDoorTime;
}

void MapScreenElement::ResetToMap()
{
    // Returns to the map without a zooming-out phase. With the selection cleared, a later
    // ShowZoomedAt builds no days until the location is selected again.
    mZoomProgress = 0.0f;
    mMode = kOnMap;
    mSubLevelIcons.clear();
    mSelected = false;
}

void MapScreenElement::SetZoomScale(float scale)
{
    // A value that is not a number fails this comparison too, so the old scale stays.
    if (scale >= 1.0f)
        mZoomScale = scale;
}

void MapScreenElement::SetScreenSize(int w, int h)
{
    mScreenWidth = w;
    mScreenHeight = h;
}

// The phase is left alone here and in SetBobMotion, so new values change the motion but not the
// icon's point in its cycle.
void MapScreenElement::SetCircleMotion(float speed, float radius)
{
    mCircleSpeed = speed;
    mCircleRadius = radius;
}

void MapScreenElement::SetBobMotion(float speed, float amplitude)
{
    mBobSpeed = speed;
    mBobAmplitude = amplitude;
}

} // namespace Kite
