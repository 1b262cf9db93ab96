#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/app/BackImageDesc.h"
#include "game/app/EquipmentPlacement.h"
#include "game/customers/CustomerScene.h"
#include "game/dialogs/DialogHandle.h"
#include "game/screenbase/Screen.h"
#include "game/shopfloor/BreakTime.h"
#include "game/shopfloor/LevelHud.h"
#include "game/shopfloor/LightningFeet.h"
#include "game/shopfloor/SugarRash.h"
#include "game/shopfloor/TutorialHint.h"
#include "game/shopfloor/WorkSpot.h"
#include "game/toolkit/PathNetwork.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Dulcetta3HelperLib {
class ImageObject;
class ImageObjectCell;
class ImageObjectCompound;
class LayeredDrawList;
} // namespace Dulcetta3HelperLib

namespace Kite {

class CustomClock;
class DU3Dialog;
class DU3DialogTemplate;
class Font;
class MemoryImage;
class Player;

// A band of the draw list whose sort Ys start at `threshold` (its id 0), after those it has.
void PushIdPair(Dulcetta3HelperLib::LayeredDrawList* drawList, int threshold);

// The base of every screen that shows a shop interior: the game screen and its tutorial, the
// equipment shop, the closet, the trophy room and the mini-games. It reads its layout (draw
// bands, walking paths, work spots, default machines, tutorial hints) and its background on
// the screen manager's worker, holds the day's counters, the power-up indicators, the clock and
// the level dialogs, and runs the shop-floor frame step that a derived screen calls once per
// update. The scene itself handles no input and overrides no per-update operation: a plain
// scene, made for a kind the game does not know, loads and draws but never ticks.
//
// The draw list never owns: the named objects, the repeated ones, the clock, the cuckoo and the
// background animations are the scene's and leave the list before they are deleted. Every
// picture a named object draws is held by a share of the scene's, so that a later load of the
// same id from another file cannot free it.
//
// The customers, the heroine and the customer tool reach the scene as their CustomerScene.
class Scene : public Screen, public CustomerScene
{
public:
    // The kinds of the layout's "allow" lists; 10 and 13 have no name.
    enum SpotKind
    {
        SPOT_ORDER_PHONE = 11,
        SPOT_BOX_PHONE = 12,
        SPOT_CUSTOMER = 14,
        SPOT_DOUBLE_CUSTOMER = 15,
        SPOT_MONEY = 16,
        SPOT_ORDER = 17,
        SPOT_CAKEBOX = 18,
    };

    // The ids the scene's dialogs report to OnDialogButton.
    enum DialogId
    {
        START_DIALOG_ID = 0,
        WIN_DIALOG_ID = 2,
        LOSE_DIALOG_ID = 3,
        MENU_DIALOG_ID = 4,
        INFO_DIALOG_ID = 5,
        OPTIONS_DIALOG_ID = 6,
        CONFIRM_RESTART_ID = 7,
        CONFIRM_SAVE_OVERWRITE_ID = 8,
        CONFIRM_MAIN_MENU_ID = 9,
        TEMPLATE_DIALOG_ID = 2001,
    };

    // The walking graph holds at most this many nodes, and a layout at most this many spots.
    static constexpr int kMaxPathNodes = 100;
    static constexpr int kMaxWorkSpots = 1024;
    // A point snaps to a path node within 200 pixels.
    static constexpr int kSnapDistanceSquared = 40000;
    static constexpr const char* kShopScreenName = "ShopScreen";
    static constexpr const char* kTemplateDialogFile = "Resources/Dialogs/Shure.xml";

    // Touches no display: a scene is made on the main thread before its worker loads it.
    Scene();
    ~Scene() override;

    // --- The frame step and drawing ---
    // The screen base's update, every object of the draw list, the heroine manager's step,
    // then, while the application is active or in the tutorial, the clock and (outside the
    // shop) the result fields. Derived screens call it once per update.
    virtual void UpdateScene(const Rect& viewport);
    // The queued dialog snapshots, then the draw list's bands and its overlay.
    void Draw(Graphics* g) override;
    // Empties the floor and the widget manager of the scene's objects and dialogs.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // "PLAY,<id>,ITER"; an empty id plays the current level's music.
    void PlaySoundOnce(const std::string& id) override;
    // The effects switch of the application turns the background animations on and off.
    void OnDetailModeChanged(bool on) override;
    // The changes queued for the current scene go to the scene's draw list.
    Dulcetta3HelperLib::LayeredDrawList* GetSceneDrawList() override { return &mDrawList; }

    // --- Resources (on the screen manager's worker, memory images only) ---
    // The counters, the background, the layout, the background animations and the dialog
    // templates; IsSceneLoaded answers whether all of it was read.
    void LoadResources(const std::string& sceneName, const std::string& sceneFolder) override;
    // The pending deletions, the spots, bands' sources and paths; the objects stay.
    void UnloadResources() override;
    // False from the start of a load and after a failed step; true once the load completed.
    bool IsSceneLoaded() const { return mSceneLoaded; }
    virtual void SetAnimationsEnabled(bool on);
    // The compounds of "bg_animation.xml" and "bg_animation1.xml" to "bg_animation9.xml" of
    // the scene's folder; the owning screen puts them into the draw list.
    virtual void LoadBackgroundAnimations();
    // Each background animation is deleted once, through the draw list when it holds it.
    virtual void RemoveBackgroundAnimations();
    // The "UPGRADE<step>" pictures of the machines of the placements.
    virtual void LoadEquipmentImages();
    // The objects of an extra image file, recorded by id only; false at the first picture
    // that does not load.
    bool LoadBackground(const std::string& path);
    // Loads (or records) the pictures of a background file with their cell grids.
    static void LoadBackImageIds(const std::string& path);
    // The entries of a "BackImages" list up to the first with neither id nor path; no
    // "attribute" is read.
    static std::vector<BackImageDesc> ReadBackImageList(const std::string& path);
    // The clock from the named face and hand, in the overlay; always true.
    bool CreateClock();

    // --- The layout ---
    // Reads the layout file of `folder` into the draw list's bands, the paths, the spots and
    // the default placements; false when it cannot be read or an id lies out of range.
    bool LoadLayout(Dulcetta3HelperLib::LayeredDrawList* drawList, const std::string& folder);
    // The tutorial hints of the layout's "TutorialInfo"; false only without a root.
    bool LoadTutorialInfo(const tinyxml2::XMLElement* root);

    // --- The day with the player ---
    // Takes the player's machines, outfit, shoes, money and power-ups onto the scene, dresses
    // the heroine and starts the customer manager's day; false without a current player.
    virtual bool SyncEquipmentWithPlayer();
    // A scene keeps a day: a save stores it first.
    bool KeepsGameState() const override { return true; }
    // Writes the running day into the current player's profile, in memory only: the money
    // and points of a won day, the machines, outfit, shoes and power-ups. Storing twice sets
    // the same values.
    void StoreGameState() override;
    virtual void ShowStartDialog();
    // Marks the day won and opens the summary (or, in the focus test's last day, the
    // farewell).
    virtual void ShowWinDialog();
    virtual void ShowLoseDialog();
    // The answers of the scene's dialogs and of the screen's save-slots dialog.
    void OnDialogButton(int dialogId, int buttonId) override;
    // A day's-end save that failed closes the save-slots dialog: the day goes on once, as a
    // saved slot would, without storing the fridge or moving on again.
    void ClosePlayerSaveSlotsDialog() override;
    // Dresses the heroine for the shop or the game screen and puts her on the floor; always
    // true.
    virtual bool SetupHeroine(std::string sceneName, std::string sceneFolder);
    // Replaces her shoes by those of the index (none for 0); whether shoes were loaded.
    bool LoadHeroineShoes(uint8_t shoesIndex);
    // Her outfit and shoes while the image manager records the screen's pictures.
    void LoadHeroineAnimations();
    // The pictures the screen will use, recorded by the image manager ahead of its load.
    void RecordImageLists() override;

    // --- Power-ups ---
    // The rules of the three indicators from a configuration file, taking their pictures from
    // the named objects of "Resources/PowerUps/Images.xml" (read before): false when the file
    // cannot be read or has no "PowerUps" under its root, and nothing is set up then.
    bool LoadPowerUps(const std::string& path);
    // The same from a parsed configuration document.
    bool ReadPowerUps(const tinyxml2::XMLDocument& document);
    // The sugar-rush rules and action flags of a "SugarRash" element, stored as read; false
    // for an element of another name.
    bool ApplySugarRashConfig(const tinyxml2::XMLElement* element);
    // A day's own sugar-rush rules, applied over the set-up indicator without resetting it:
    // false when the file cannot be read or holds no "SugarRash" under "PowerUps".
    bool LoadSugarRashFile(const std::string& path);
    // The same from a parsed document.
    bool ReadSugarRashDocument(const tinyxml2::XMLDocument& document);
    // The thumbs-up of "Resources/PowerUps/Animation.xml", playing at (0, 0), with its sound;
    // none when the file has no picture or its image does not load.
    virtual std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> PlayPowerUpAnimation();

    // --- Dialogs ---
    // Loads the yes/no question's template unless it is loaded.
    virtual void LoadDialogTemplate();
    // The yes/no question (2001 only) with an empty first line and `text` under it.
    virtual void ShowTemplateDialog(int id, const std::string& text);
    virtual void CloseTemplateDialog(int id);
    // 2001 and -1 ask for the yes/no question.
    virtual bool IsTemplateDialogOpen(int id);
    virtual void ShowMenuDialog();
    virtual void ShowInfoDialog(bool show);
    virtual void ShowOptionsDialog();
    // One confirmation serves the restart (7), save-overwrite (8) and main-menu (9) questions.
    virtual void ShowConfirmDialog(int kind);
    virtual void CloseWinDialog();
    virtual void CloseStartDialog();
    virtual void CloseLoseDialog();
    virtual void CloseMenuDialog();
    virtual void CloseInfoDialog();
    virtual void CloseOptionsDialog();
    virtual void CloseConfirmDialog();

    // --- The player ---
    // Whether the current player has seen the customer tutorial; false without a player.
    bool PlayerQuery(int id) override;
    void PlayerNotify(int id) override;
    virtual bool IsLevelWon() { return mLevelWon; }
    virtual bool AnswersNothing() { return false; }

    // --- What the customers ask of the scene ---
    // The screen's deferred draw-list changes.
    void QueueDrawListAdd(Dulcetta3HelperLib::ImageObject* object, uint16_t layer) override;
    void QueueDrawListRemoval(Dulcetta3HelperLib::ImageObject* object) override;
    void DeleteLater(Dulcetta3HelperLib::ImageObject* object) override;
    void ApplyPendingRemovals() override;
    void DeletePendingObjects() override;
    // The draw list's front object under the point.
    Dulcetta3HelperLib::ImageObject* GetObjectAt(int x, int y) override;
    bool IsDoubleQueue() override { return mDoubleQueue; }
    int GetShoeLevel() override { return mShoesIndex; }
    void StartSugarRush() override;

    // --- Fields ---
    LevelHud mLevelHud;
    // Background pieces and other objects by resource id; owned.
    std::map<std::string, std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mNamedObjects;
    // The special upgrades' effect objects by id; owned.
    std::map<std::string, std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mUpgradeEffects;
    std::vector<Point> mPathNodes;
    // N rows of N: 1 where a path runs from the row's node to the column's.
    std::vector<std::vector<int>> mPathAdjacency;
    std::vector<EquipmentPlacement> mEquipmentPlacements;
    Dulcetta3HelperLib::PathNetwork mPathNetwork;
    // Indexed by spot id.
    std::vector<WorkSpot> mWorkSpots;
    // The yes/no question's template, loaded on first use, and its open dialog.
    std::unique_ptr<DU3DialogTemplate> mTemplateDialogTemplate;
    DialogHandle mTemplateDialog;
    // "GameScreen", "ShopScreen", "ClosetScreen" ...
    std::string mSceneName;
    // The folder under "Resources/Screens/" of the layout and the background.
    std::string mSceneFolder;
    std::string mOutfitName;
    // The player's money while shopping; the day's net money in a level.
    int mResultMoney = 0;
    int mResultEarned = 0;
    int mPlayerMoneyAtLoad = 0;
    int mPlayerPointsAtLoad = 0;
    uint8_t mShoesIndex = 0;
    uint8_t mLayoutShoesIndex = 0;
    std::shared_ptr<DU3DialogTemplate> mWinTemplate;
    std::shared_ptr<DU3DialogTemplate> mLoseTemplate;
    std::shared_ptr<DU3DialogTemplate> mStartTemplate;
    std::shared_ptr<DU3DialogTemplate> mRestartTemplate;
    std::shared_ptr<DU3DialogTemplate> mSaveOverwriteTemplate;
    std::shared_ptr<DU3DialogTemplate> mMainMenuTemplate;
    std::shared_ptr<DU3DialogTemplate> mMenuTemplate;
    std::shared_ptr<DU3DialogTemplate> mOptionsTemplate;
    std::shared_ptr<DU3DialogTemplate> mInfoTemplate;
    DialogHandle mWinDialog;
    DialogHandle mLoseDialog;
    DialogHandle mStartDialog;
    DialogHandle mMenuDialog;
    DialogHandle mOptionsDialog;
    DialogHandle mInfoDialog;
    // The one confirmation of the restart, save-overwrite and main-menu questions, and
    // whether it is shown.
    DialogHandle mConfirmDialog;
    bool mConfirmShown = false;
    bool mStartDialogShown = false;
    // Seconds after closing time.
    float mEndOfDayWait = 0.0f;
    SugarRash mSugarRush;
    BreakTime mBreakTime;
    LightningFeet mLightningFeet;
    std::unique_ptr<CustomClock> mClock;
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mCuckoo;
    // Owned; each is deleted once, through the draw list when it holds it.
    std::vector<Dulcetta3HelperLib::ImageObjectCompound*> mBackgroundAnimations;
    bool mTutorial = false;
    // 0 or 1: "LayoutTutorial.xml" or "LayoutTutorial1.xml".
    int mTutorialLayoutVariant = 0;
    Font* mTutorialFont = nullptr; // the resource font's
    Color mTutorialTextColor{0, 0, 0, 255};
    std::map<uint8_t, std::unique_ptr<TutorialHint>> mTutorialHints;
    // The player has dismissed the start dialog.
    bool mDayBegun = false;
    Point mSugarRushHintPoint;
    Point mSugarRushArrowPoint;
    int mSugarRushArrowDirection = 0;
    Point mSpecialCustomerHintPoint;
    bool mDoubleQueue = false;
    int mDefaultHeroineNode = 0;
    bool mLevelWon = false;
    // The objects of background ids seen before in the same load: built and drawn, found by
    // no lookup; owned, deleted with the named objects.
    std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mRepeatedObjects;
    // Shares of the pictures the scene's objects draw.
    std::vector<std::shared_ptr<MemoryImage>> mHeldImages;

protected:
    // The paths of the background animation files, numbers 0 to 9.
    std::string BackgroundAnimationPath(int number) const;
    // Closes the dialog of the handle and forgets it.
    static void CloseDialog(DialogHandle& handle);
    // Built but never shown: nobody else will delete it.
    static bool IsUnshown(DU3Dialog* dialog);

private:
    // --- The day with the player ---
    // The player's machines against the scene's defaults, by location.
    void ReconcileEquipment(Player& player);
    // The break-time and lightning-feet charges of the player's power-up list.
    void CountPowerUps(const Player& player);
    void AnswerSaveSlots(int buttonId);
    // The end of a day's save: the fade-out to `nextScreen`, the save-slots dialog closed,
    // the game stored and saved, the focus back; `fadeLast` starts the fade-out at the end.
    void GoOnAfterSave(int nextScreen, bool fadeLast);
    void TakeFocus();

    void BuildBackground();
    void LoadDialogTemplates();
    // Deletes the named and the repeated objects, out of the draw list first.
    void DeleteNamedObjects();
    // The object of a picture at (x, y), recorded under `id` unless the id is recorded; a
    // repeated id's object is kept among the repeated ones. The recorded or kept object.
    Dulcetta3HelperLib::ImageObject* RecordObject(const std::string& id,
                                                  std::shared_ptr<MemoryImage> image, int x, int y);
    // Takes an owned object out of the draw list.
    void TakeOutOfDrawList(Dulcetta3HelperLib::ImageObject* object);
    // `path` names the file in the log line of a layout that fails.
    bool ReadLayoutDocument(const tinyxml2::XMLElement* root,
                            Dulcetta3HelperLib::LayeredDrawList* drawList, const std::string& path);
    // Appends the file's bands to the draw list and to `fileBands`.
    void ReadBands(const tinyxml2::XMLElement* layers,
                   Dulcetta3HelperLib::LayeredDrawList* drawList,
                   Dulcetta3HelperLib::LayeredDrawList& fileBands);
    bool ReadPaths(const tinyxml2::XMLElement* paths, const std::string& path);
    bool ReadWorkSpots(const tinyxml2::XMLElement* spots,
                       const Dulcetta3HelperLib::LayeredDrawList& fileBands,
                       const std::string& path);

    std::atomic<bool> mSceneLoaded{false};
};

} // namespace Kite
