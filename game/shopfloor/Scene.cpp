/*
 * Runs the shop floor's frame and its taking down. UpdateScene drives the draw list, then the
 * heroine, then the day's clock, and Draw paints from the same list. That list only borrows its
 * objects, so they are taken out of it before the scene deletes them. What the customers ask for
 * is passed on to the Screen base, the draw list, the sugar rush or the current player.
 */
#include "game/shopfloor/Scene.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/ImageObject.h"

namespace Kite {

Scene::Scene()
{
    mLevelHud.Reset();
    mViewRect = Rect(0, 0, 800, 600);
    mDrawList.Clear();
    mConfirmDialog.Reset();
}

Scene::~Scene()
{
    mTutorialHints.clear();
    RemoveBackgroundAnimations();
    TakeOutOfDrawList(mClock.get());
    mClock.reset();
    TakeOutOfDrawList(mCuckoo.get());
    mCuckoo.reset();
    // Inside this destructor a virtual call reaches Scene's own version, since the derived
    // screen's part is already destroyed.
    DeletePendingObjects();
    mDrawList.Clear();
    mWorkSpots.clear();
    mPathNodes.clear();
    mPathAdjacency.clear();
    mPathNetwork.Clear();
    mTemplateDialogTemplate.reset();
    DeleteNamedObjects();
    mUpgradeEffects.clear();
    mEquipmentPlacements.clear();
    // An information dialog built without being shown belongs to nobody else.
    if (IsUnshown(mInfoDialog.Get()))
        delete mInfoDialog.Get();
}

// Accepts null, so the destructor can pass a clock or cuckoo that was never created.
void Scene::TakeOutOfDrawList(Dulcetta3HelperLib::ImageObject* object)
{
    if (object != nullptr)
        mDrawList.Remove(object);
}

void Scene::UpdateScene(const Rect& viewport)
{
    Screen::Update();
    // The screen manager may have retired this very scene in its update.
    if (mRetired)
        return;
    mDrawList.UpdateAll(viewport);
    if (gHeroineManager != nullptr)
        gHeroineManager->Update(viewport);
    // Without an application object the scene counts as active. In an inactive application the
    // draw list and heroine have already moved on by here, but the day's clock stands still unless
    // this is the tutorial.
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (!active && !mTutorial)
        return;
    mLevelHud.TickClock();
    // In the shop mResultMoney holds the player's own money, which the day's counters must not
    // overwrite.
    if (mSceneName != kShopScreenName) {
        mResultMoney = mLevelHud.GetNetMoney();
        mResultEarned = mLevelHud.mMoneyEarned;
    }
}

void Scene::Draw(Graphics* g)
{
    // Comes before the empty-list test, so queued snapshots are painted even when the floor has no
    // objects.
    RenderQueuedImages(g);
    if (mDrawList.GetEntries().empty())
        return;
    mDrawList.DrawLayers(g);
    mDrawList.DrawOverlay(g);
}

void Scene::OnDetachedFromManager(WidgetManager* manager)
{
    PersonTamsel* heroine = gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
    if (heroine != nullptr)
        heroine->DeleteHeldTreat();
    if (gCustomerManager != nullptr)
        gCustomerManager->RemoveAllCustomers(this);
    Screen::OnDetachedFromManager(manager);
    if (gEquipmentManager != nullptr)
        gEquipmentManager->RemoveFromScene(this);
    if (heroine != nullptr)
        mDrawList.Remove(heroine);
    // The floor is cleared above even with a null manager; only the dialogs need one. Each dialog
    // is removed only if this manager holds it, as a handle may be empty or its dialog not shown
    // here.
    if (manager == nullptr)
        return;
    for (const DialogHandle* handle :
         {&mWinDialog, &mLoseDialog, &mStartDialog, &mSharedDialogs[SAVE_SLOTS_DIALOG],
          &mMenuDialog, &mOptionsDialog, &mInfoDialog, &mConfirmDialog,
          &mSharedDialogs[SAVE_COMPLETE_DIALOG]}) {
        if (DU3Dialog* dialog = handle->Get(); dialog != nullptr && manager->HasWidget(dialog))
            manager->RemoveWidget(dialog);
    }
}

void Scene::PlaySoundOnce(const std::string& id)
{
    if (!id.empty()) {
        SoundCommand("PLAY," + id + ",ITER");
        return;
    }
    // With neither an id nor a current level, the command still goes out with an empty name, as
    // "PLAY,,ITER".
    const Level* level = gLevelManager != nullptr ? gLevelManager->mCurrentLevel : nullptr;
    SoundCommand("PLAY," + (level != nullptr ? level->musicID : std::string()) + ",ITER");
}

void Scene::OnDetailModeChanged(bool on)
{
    SetAnimationsEnabled(on);
}

bool Scene::PlayerQuery(int id)
{
    const Player* player = gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
    return player != nullptr && player->HasSeenCustomerTutorial(id);
}

void Scene::PlayerNotify(int id)
{
    if (Player* player = gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr)
        player->AddCustomerTutorial(id);
}

void Scene::QueueDrawListAdd(Dulcetta3HelperLib::ImageObject* object, uint16_t layer)
{
    // The qualified call runs the Screen base's version; an unqualified one would come back here
    // without end. The four methods below forward in the same way.
    Screen::QueueDrawListAdd(object, layer);
}

void Scene::QueueDrawListRemoval(Dulcetta3HelperLib::ImageObject* object)
{
    Screen::QueueDrawListRemoval(object);
}

void Scene::DeleteLater(Dulcetta3HelperLib::ImageObject* object)
{
    Screen::DeleteLater(object);
}

void Scene::ApplyPendingRemovals()
{
    Screen::ApplyPendingRemovals();
}

void Scene::DeletePendingObjects()
{
    Screen::DeletePendingObjects();
}

Dulcetta3HelperLib::ImageObject* Scene::GetObjectAt(int x, int y)
{
    return mDrawList.GetObjectAt(x, y);
}

void Scene::StartSugarRush()
{
    mSugarRush.StartRush();
}

} // namespace Kite
