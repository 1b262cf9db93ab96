// What a scene records while the image manager notes the pictures a screen will use: the
// background, the heroine's outfit and shoes, the machines' upgrades and the dialogs.
#include "game/shopfloor/Scene.h"

#include "framework/util/PathUtils.h"
#include "game/app/LevelManager.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3DialogTemplate.h"

#include <mutex>

namespace Kite {

namespace {

// A template made and loaded under the screen manager's lock, which serialises the image
// manager between the worker and the main thread.
std::shared_ptr<DU3DialogTemplate> LoadLockedTemplate(const char* file)
{
    std::lock_guard<std::recursive_mutex> lock(ScreenManager::Instance()->CriticalSection());
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    dialogTemplate->Load(file);
    return dialogTemplate;
}

} // namespace

void Scene::RecordImageLists()
{
    mSceneFolder =
        ScreenManager::Instance()->GetScreenTextId(LevelManager::Instance()->GetCurrentLevelName());
    if (!SyncEquipmentWithPlayer())
        return;
    // The folder is joined into a path: a name that is not one plain name is no folder.
    if (IsPlainName(mSceneFolder))
        LoadBackImageIds("Resources/Screens/" + mSceneFolder + "/Background.xml");
    LoadHeroineAnimations();
    LoadEquipmentImages();
    mWinTemplate = LoadLockedTemplate("Resources/Dialogs/SucceedDialog.xml");
    mStartTemplate = LoadLockedTemplate("Resources/Dialogs/StartGameDialog.xml");
    mSharedTemplates[SAVE_SLOTS_DIALOG] =
        LoadLockedTemplate(kSharedDialogTemplates[SAVE_SLOTS_DIALOG]);
    mLoseTemplate = LoadLockedTemplate("Resources/Dialogs/LoseDialog.xml");
    mMenuTemplate = LoadLockedTemplate("Resources/Dialogs/MenuDialog.xml");
    mOptionsTemplate = LoadLockedTemplate("Resources/Dialogs/OptionsDialog.xml");
    mInfoTemplate = LoadLockedTemplate("Resources/Dialogs/InfoDialog.xml");
    mRestartTemplate = LoadLockedTemplate("Resources/Dialogs/ConfirmRestart.xml");
    mMainMenuTemplate = LoadLockedTemplate("Resources/Dialogs/ConfirmMainMenu.xml");
    mSaveOverwriteTemplate = LoadLockedTemplate("Resources/Dialogs/ConfirmSaveOverwrite.xml");
}

} // namespace Kite
