#pragma once

#include "framework/graphics/Rect.h"
#include "game/customers/CustomerDayScreen.h"
#include "game/dialogs/CustomerToolSettings.h"
#include "game/dialogs/DialogHandle.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/FlyZoomFadeEffect.h"
#include "game/toolkit/TimerCounter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class Equipment;
class Graphics;
class PyroEffects;
class WidgetManager;
class ZozuOMatic;

// One shop day of a level. The screen manager builds it for the game kind, has it record its
// image lists and load on its worker, and shows it. The load builds the day: the scene and its
// layout, the power-ups and the clock, the player's machines placed on the layout's work
// spots, the other spots handed to the customer and equipment managers, the sub-level's
// arrivals and the fridge's cakes. The update then runs the day (its pauses, goals, power-ups,
// clock and closing time), decides it, and runs the level's special upgrade. The customers
// and the heroine reach the day as their CustomerDayScreen.
class GameScreen : public Scene, public CustomerDayScreen
{
public:
    static constexpr int HINT_DIALOG_ID = 3456;
    static constexpr const char* kHintTemplateFile =
        "Resources/Dialogs/TutorialDialogs/Tutorial.xml";
    static constexpr const char* kCuckooFile = "Resources/Other/cuckoo.xml";
    // The menu button's id; the tutorial's skip button is 1.
    static constexpr int kMenuButtonId = 0;
    // The special-upgrade state while no effect runs; otherwise the running level's id.
    static constexpr int kSpecialUpIdle = 6;

    // Also starts the customer manager's new day: its clock, its next arrival and its floor
    // list from the beginning, arrivals no longer held.
    GameScreen();
    ~GameScreen() override;

    // --- Set-up (on the screen manager's worker) ---
    // The scene's recording under the name "GameScreen".
    void RecordImageLists() override;
    // Builds the day; every step runs even when the scene's own load fails, which
    // IsSceneLoaded then answers. The screen name is always "GameScreen".
    void LoadResources(const std::string& screenName, const std::string& levelScreenName) override;
    // The scene's synchronisation, then the level counters from the current sub-level and its
    // sugar-rush file; false without a player or a sub-level.
    bool SyncEquipmentWithPlayer() override;
    // The day's machines from the placements, centred on their spots; false without
    // placements or spots. Empties the allowed treats: the machines' buttons fill them again.
    virtual bool PlaceEquipment();
    // Hands the phone, customer, money, order and cake-box spots to their managers.
    virtual void DistributeWorkSpots();

    // --- Showing and leaving (main thread) ---
    // The menu button over "ID_IMAGE_MENU"; the day runs from the end of it on.
    void OnAttachedToManager(WidgetManager* manager) override;
    // Deletes the day's machines, takes the scene and the menu button out.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // The customers, the bubbles' and the special upgrades' image lists, then the scene's.
    void UnloadResources() override;
    // The first day of a level (and the tutorial) plays "<id>_FIRST"; later days the scene's
    // music.
    void PlaySoundOnce(const std::string& id) override;
    // The heroine's power-up effect on or off with the other effects.
    void SetAnimationsEnabled(bool on) override;

    // --- The day (GameScreenDay.cpp) ---
    void Update() override;
    void Draw(Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    // The menu button's release opens the menu dialog.
    void OnButtonReleased(int id) override;
    virtual void SkipTutorial();
    // The cash and goal texts under the floor; nothing in the tutorial.
    virtual void DrawHud(Graphics* g);
    // The sparkle of the working machines on or off.
    virtual void SetSugarRushOnMachines(bool on);
    // Charges what is left in the machines and the heroine's hands at closing time; true when
    // something was found.
    virtual bool ChargeLeftovers();

    // --- The end of the day (GameScreenEnd.cpp) ---
    void ShowWinDialog() override;
    // The answers of the day's dialogs (GameScreenAnswers.cpp); the tutorial answers none.
    void OnDialogButton(int dialogId, int buttonId) override;

    // --- The location's upgrade (GameScreenLocationUpgrade*.cpp) ---
    // Ids above 5 do nothing.
    virtual void StartSpecialUpgrade(int levelId);
    virtual void EndSpecialUpgrade();
    // The start animation, kept among the scene's upgrade effects; null without one.
    virtual Dulcetta3HelperLib::ImageObject* GetSpecialUpEffect();
    // A new, playing bubble effect; null without the effect file or its picture.
    virtual std::unique_ptr<Dulcetta3HelperLib::ImageObject> NewSpecialUpBubbleEffect();

    // --- The level designer's customer tool (GameScreenCustomerTool.cpp) ---
    // In level-design mode its key opens the customer-tool dialog; every other key is the
    // screen's.
    void KeyDown(int keyCode) override;
    // The dialog with the sub-level's goals, length and most layers; nothing while another
    // dialog pauses the day, in the tutorial or without a current sub-level.
    virtual void ShowCustomerToolDialog();
    // The settings go back into the current sub-level (goal, super goal, length, most layers)
    // and a customer tool makes the day's schedule from them anew.
    virtual void ApplyCustomerTool(const CustomerToolSettings& settings);

    // --- Hints (GameScreenHints.cpp) ---
    // Replaces any hint shown by a box at (x, y) holding `text`, sized to the text, for
    // `timeMs` (at least 300 ms).
    void ShowHint(int x, int y, std::string text, int timeMs, bool modal) override;
    // Counts the shown hint's time and closes it when it is over; true while one is shown.
    virtual bool UpdateHint();
    // Replaces any arrow shown by the shop's tutorial arrow at (x, y), turned by `direction`
    // eighths of a turn (0 to 7), for 4 s. Nothing without the shop's arrow picture.
    virtual void ShowTutorialArrow(int x, int y, int direction);
    // Counts the arrow's time, deletes it when it is over and updates one still shown; true
    // while one is shown.
    virtual bool UpdateTutorialArrow();

    // --- What the customers and the heroine ask of the day ---
    // The level counters' money.
    void AddMoney(uint16_t amount) override;
    void SubtractMoney(uint16_t amount) override;
    // The sugar rush's.
    void OnSugarRushAction(unsigned kind) override;
    // The screen's flying money.
    void SpawnFlyingMoney(float x, float y, const std::string& text, int layer,
                          bool isAmount) override;
    Point GetSpecialCustomerHintPoint() override { return mSpecialCustomerHintPoint; }
    // The draw list's.
    bool RemoveAndDelete(Dulcetta3HelperLib::ImageObject* object) override;
    // The nearest nodes of the layout's work spot.
    std::vector<int> GetWorkSpotNodes(int spot) override;

    // --- Fields ---
    // Presses and releases inside it go to the floor; below it lies the power-up strip.
    Rect mPlayField{0, 0, 800, 560};
    std::unique_ptr<DU3Button> mMenuButton;
    // The layout of the hint box; none until the day's set-up loads it.
    std::shared_ptr<DU3DialogTemplate> mHintTemplate;
    DialogHandle mHintBox;
    Dulcetta3HelperLib::TimerCounter mHintTimer;
    // Not in the draw list: the screen updates and draws it itself.
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mTutorialArrow;
    Dulcetta3HelperLib::TimerCounter mArrowTimer;
    // The level designer's customer-tool dialog, the layout it is built from and the values it
    // was shown with.
    DialogHandle mCustomerToolDialog;
    std::shared_ptr<DU3DialogTemplate> mCustomerToolTemplate;
    CustomerToolSettings mCustomerToolShown;
    // The special machine of the last level.
    std::shared_ptr<ZozuOMatic> mZozuOMatic;
    // kSpecialUpIdle, or the level id of the running effect.
    int mSpecialUpState = kSpecialUpIdle;
    // Seconds.
    float mSpecialUpDuration = 20.0f;
    float mSpecialUpElapsed = 0.0f;
    // An effect has ended this day: the button no longer reacts.
    bool mSpecialUpUsed = false;
    // The information about the level's special upgrade opens once the delay (seconds) is
    // over.
    bool mUpgradeInfoPending = false;
    float mUpgradeInfoDelay = 0.5f;
    // "ID_IMAGE_SPECIAL_UP", "ID_IMAGE_SPECIAL_UP_HL1", "ID_IMAGE_SPECIAL_UP_HL2" when all
    // three exist; the scene's.
    std::vector<Dulcetta3HelperLib::ImageObject*> mSpecialUpImages;
    // The effects laid over order bubbles (or the clock) while an effect runs, by the object
    // they belong to; each leaves the draw list before it is deleted.
    std::map<Dulcetta3HelperLib::ImageObject*, std::unique_ptr<Dulcetta3HelperLib::ImageObject>>
        mBubbleEffects;
    // Turns the highlights; period 10 updates once the special-upgrade images exist.
    Dulcetta3HelperLib::TimerCounter mHighlightTimer;
    FlyZoomFadeEffect mGoalLogo;
    FlyZoomFadeEffect mSuperGoalLogo;
    std::unique_ptr<PyroEffects> mFireworks;
    bool mGoalShown = false;
    bool mSuperGoalShown = false;
    // The last microwave placed; started on the first running update, then forgotten. The
    // equipment manager's.
    Equipment* mMicrowave = nullptr;

protected:
    // --- Set-up steps (GameScreen.cpp, GameScreenSetup.cpp) ---
    // The overlay, the templates, the hint template, the heroine's and the managers' flags,
    // the power-ups and the logos.
    void LoadDayResources(const std::string& levelScreenName);
    // "JP", "RF" or "FU" (exact) loads that special-upgrade image list; any other name none.
    static void LoadSpecialUpgradeImageList(const std::string& levelScreenName);
    // The background animations in their own layers, the clock slid out and the cuckoo
    // taken out, the heroine waiting.
    void PrepareFloorObjects();
    // The arrivals, the machines' clickable flags, the fridge and the saved cakes.
    void ScheduleDay();

    // --- Day steps (GameScreenDay.cpp) ---
    // A dialog or the pending upgrade information pauses the floor.
    bool IsDayPaused();
    // The save-slots, win, lose or start dialog; for moves also the menu and options.
    bool IsDialogOpenForInput(bool forMouseMove);
    void UpdateGoals();
    void UpdatePowerUps();
    void UpdateClosingTime();

    // --- The end of the day (GameScreenEnd.cpp) ---
    // The won day's trophies and the wait for their popups, then the win dialog; repeated
    // every update while the floor stays clear.
    void DecideWonDay();
    // The won day's buttons: next day, save, main menu, replay.
    void AnswerWinDialog(int buttonId);

    // --- The location's upgrade (GameScreenLocationUpgrade*.cpp) ---
    // Set-up: the button and its highlights when the three images exist.
    void CollectSpecialUpImages();
    // Set-up on the last level: the Zozu-o-matic made, placed and in the draw list.
    void CreateZozuOMatic();
    // Update step 4: the countdown of the pending upgrade information.
    void UpdateUpgradeInfo();
    // Update step 7: the running effect and its bubble effects.
    void UpdateSpecialUpgrade();
    // Update step 12: the highlights turn.
    void TurnSpecialUpHighlights();
    // Update step 18: bubbles queued for deletion lose their effects.
    void ForgetDeletedBubbleEffects();
    // The hand cursor over the button while it reacts.
    void HoverSpecialUpgrade(int x, int y);
    // A left press inside the field that the button takes starts the level's effect.
    void PressSpecialUpgrade(int x, int y);
    // Every bubble effect out of the draw list and deleted.
    void RemoveBubbleEffects();
};

} // namespace Kite
