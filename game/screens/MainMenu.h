#pragma once

#include "framework/graphics/Transform.h"
#include "game/dialogs/DialogHandle.h"
#include "game/screenbase/Screen.h"
#include "game/screens/MMLayer.h"
#include "game/screens/PanelAppear.h"
#include "game/screens/PlayerPanel.h"
#include "game/toolkit/SplineInterpolator.h"
#include "game/toolkit/TimerCounter.h"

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
class ImageObjectCompound;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Edit;
class DU3Button;
class DU3Dialog;
class DU3DialogTemplate;

class Font;
class Image;
class ListWidget;
class ScrollbarWidgetDU3;

// The game's main menu: the backdrop the title fades into, the heroine bobbing in front of
// it (flying in from the right at the first showing after the start), the player panel, and
// one layer of the layout file at a time, whose buttons carry the action words that start the
// career, the mini-games, the shop, the closet, the gallery and the extras. Layers cross-fade
// their title panels and, with the effects on, wipe their buttons out and in.
//
// The menu is made and loaded off the main thread (at the start by the loading thread): the
// constructor, RecordImageLists, LoadResources and LoadLayout touch no widget tree and no
// texture. Its widgets come with ShowLayer once it is attached.
class MainMenu : public Screen
{
public:
    using Screen::HighlightButton;

    // Action codes of the action words; 1000 + id names a layer, 2000 + n a player slot.
    enum ActionCode
    {
        kActionPlay = 0,
        kActionContinue = 1,
        kActionOpenMap = 2,
        kActionOpenShop = 3,
        kActionOpenCloset = 4,
        kActionOpenServo = 5,
        kActionOpenCakey = 6,
        kActionOpenCopy = 7,
        kActionOpenWedding = 8,
        kActionOpenECard = 9,
        kActionOpenTrophyRoom = 10,
        kActionAddPlayer = 11,
        kActionDeletePlayer = 12,
        kActionRenamePlayer = 13,
        kActionLoadGame = 14,
        kActionLoadBonus = 15,
        kActionExit = 16,
        kActionOptions = 17,
        kActionOpenGallery = 19,
        kActionOpenHelp = 20,
        kActionShowHighScores = 21,
        kActionNone = 22,
        kActionTestFlash = 23,
        kActionMenuBase = 1000,
        kActionPlayerBase = 2000,
    };

    // The menu's own dialogs.
    static constexpr int kLoadSlotsDialogId = 0;
    static constexpr int kOptionsDialogId = 1;
    static constexpr int kQuitDialogId = 2;
    static constexpr int kNewPlayerDialogId = 5;
    static constexpr int kDeletePlayerDialogId = 6;
    static constexpr int kReplayDialogId = 7;
    static constexpr int kInfoDialogId = 8;
    static constexpr int kTipDialogId = 9;

    static constexpr const char* kLayoutFile = "Resources/Screens/MainMenu/MainMenu_Design.xml";
    static constexpr const char* kAnimationFile = "Resources/Screens/MainMenu/MainMenu_anim.xml";
    static constexpr const char* kHeroineFile = "Resources/Screens/MainMenu/MainMenu_Tamsel.xml";
    // The fly-in strip's id ends in a blank, and it is released under that same id.
    static constexpr const char* kFlyInImageId = "ID_IMAGE_TAMSEL_FLY ";
    static constexpr const char* kFlyInImageFile = "Images/SplashScreen/Splashscreen_Tamsel";

    MainMenu();
    ~MainMenu() override;

    // --- Life ---
    void RecordImageLists() override;
    // Images, templates, the heroine and the first fly-in; the screen manager reads the
    // layout afterwards and then marks the menu loaded.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void UnloadResources() override;
    // The player panel, and the title kept above the menu while its intro runs.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    // The heroine's bob.
    void UpdateSmooth(float fraction) override;
    void Draw(Graphics* g) override;
    // Home awards the "HighScore" trophy; Enter, the arrows and Escape drive the buttons.
    void KeyDown(int keyCode) override;
    void MouseMove(int x, int y) override;
    // A press beside the buttons closes the name edits.
    void MouseDown(int x, int y, int clickCode) override;
    void OnDetailModeChanged(bool on) override;
    // The screen manager's view of the pages: the layer open as the menu is retired, the
    // layout file read after its resources, and the layer shown when the menu is current
    // again (the first one for a layer the layout lacks).
    bool GetOpenMenuPage(int& page) const override;
    void LoadMenuDesign(const std::string& path) override;
    void ShowMenuPage(int page) override;

    // --- Actions ---
    // Whether the layout has the layer `id`.
    virtual bool HasMenu(int id);
    // The code of an action word: the fixed words, else the "MENU=" and "PLAYER=" forms.
    virtual int GetActionCode(const std::string& word);
    // "MENU=<layer tag>" gives 1000 + the layer's id, "PLAYER=<n>" 2000 + n, anything else 22;
    // blanks and tabs do not count.
    virtual int ParseMenuOrPlayerWord(const std::string& word);
    static std::string StripBlanks(const std::string& text);
    // A layer button was released: the action of its code.
    void OnButtonReleased(int id) override;
    void OnDialogButton(int dialogId, int buttonId) override;
    void CloseQuitDialog() override;
    virtual void ShowOptionsDialog();
    virtual void CloseOptionsDialog();
    // The help page of the data root in the desktop's program for it.
    virtual void OpenHelp();
    virtual void LoadMenuAnimation();
    virtual void UnloadMenuAnimation();
    virtual void DrawBackdrop(Graphics* g);

    // --- Keyboard focus over the layer buttons ---
    void FocusPrevious() override;
    void FocusNext() override;
    // The focused button.
    void HighlightButton() override;
    // The button at `index` looks hovered, every other one not.
    virtual void HighlightButton(int index);
    void PressFocusedButton() override;
    // A layer button reports the mouse: it becomes the focused one.
    void OnButtonMouseEnter(DU3Button* button) override;

    // --- Tool tips ---
    void OnButtonMouseEnter(int id) override;
    void OnButtonMouseLeave(int id) override;
    // The tip "ID_TEXT_MAINMENU_TIP_<nn>_NAME" at (x, y), unless one is open or was just shown.
    virtual void ShowTip(int tip, int x, int y);
    virtual void CloseTip();

    // --- The layout file and its layers ---
    // Reads the layout file; false (and nothing changed) when it does not load.
    virtual bool LoadLayout(const std::string& path);
    // Reads a parsed layout document into the layers and the player panel.
    virtual void ReadLayout(const tinyxml2::XMLDocument& document);
    virtual void ClearLayers();
    // Replaces the widgets on show by the layer's; nothing for an id the layout lacks.
    virtual void ShowLayer(int id);
    virtual void RemoveLayerWidgets();
    // Starts the switch to a layer; the update makes it, after the buttons' wipe-out.
    virtual void BeginLayerSwitch(int id);
    virtual void StartButtonsWipeIn();
    // The last button's wipe-in ended.
    void OnButtonsWiped() override;
    virtual void UpdateCursorOverButtons();
    virtual void DrawLayerPanel(Graphics* g);

    // --- The player panel and the profiles ---
    virtual void SetUpPlayerPanel();
    virtual void DrawPlayerPanel(Graphics* g);
    // Slot button `id` (2000 + n) was released.
    virtual void OnPlayerSlotClicked(int id);
    virtual void OpenNameEdit(int slot);
    virtual void StartRenamePlayer();
    // Adds or renames the profile of the open name edit.
    virtual void CommitNameEdit();
    virtual void RestoreEditedSlot();
    virtual void ResetEditState();
    virtual void HideNameEdits();
    // The current player's slot shows the selected picture, the others the normal one.
    virtual void RefreshPlayerButtons();
    virtual void DeletePanelButton();
    virtual void ShowNewPlayerDialog();
    virtual void CloseNewPlayerDialog();
    // The new-player dialog's answer: the name it was given.
    virtual void OnNewPlayerNamed(const std::string& name);
    virtual void ShowDeletePlayerDialog();
    virtual void CloseDeletePlayerDialog();
    virtual void DeleteCurrentPlayer();
    // Enter in a name edit.
    void OnEditTextEntered(int id, const std::string& text) override;

    // --- Saved games, bonus packs and the end of a game ---
    // Resumes the current player's automatic save.
    virtual void ContinueGame();
    // The current player's saved games, of the packs with `bonus`.
    virtual void ShowLoadSlotsDialog(bool bonus);
    // Closes the load-slots dialog; its bonus flag, false when none was open.
    virtual bool CloseLoadSlotsDialog();
    // Tells that a saved game needs the pack `packName`, which is not installed.
    virtual void ShowMissingPackInfo(const std::string& packName);
    virtual void CloseInfoDialog();
    // The bonus layer's list of the installed packs' titles; kept as it is without packs.
    virtual void FillBonusList();
    // A line of the bonus list starts the pack of its title.
    void OnListItemClicked(int id, int index, int clickCount) override;
    // Back from a finished career or mini-game: the high scores, once per new score.
    virtual void ShowEndOfGameHighScores();
    // Once per menu: asks whether to replay the finished career.
    virtual void OfferReplay();
    virtual void ShowReplayGameDialog();
    virtual void CloseReplayGameDialog();
    // `text` with the two characters from its first '%' replaced by the name in double
    // quotation marks; unchanged without a '%'.
    static std::string InsertPackName(const std::string& text, const std::string& name);

    // The heroine flies in at the first showing after the start only; tests set it.
    static void SetFlyInPending(bool pending);
    static bool IsFlyInPending();

    Image* GetBackdrop() const { return mBackdrop; }
    bool IsFlyInRunning() const { return mFlyInImage != nullptr; }

    std::vector<std::shared_ptr<DU3Button>> mLayerButtons;
    std::vector<std::shared_ptr<ListWidget>> mLayerLists;
    std::vector<std::shared_ptr<ScrollbarWidgetDU3>> mLayerScrollbars;
    std::map<int, std::shared_ptr<MMLayer>> mLayers;
    Image* mBackdrop = nullptr; // the image manager's, as every Image* below
    std::unique_ptr<DU3Button> mPanelButton;
    bool mSwitchPending = false;
    int mSwitchTarget = -1;
    bool mDelayedSwitch = false;
    int mDelayedTarget = -1;
    std::vector<std::shared_ptr<DU3Edit>> mNameEdits;
    std::string mEmptySlotText;
    std::shared_ptr<PlayerPanel> mPanel;
    int mMaxNameLength = 8;
    // The layer shown last; the screen manager reopens it when the menu comes back.
    int mCurrentLayer = 0;
    bool mRenaming = false;
    std::shared_ptr<DU3DialogTemplate> mLoadSlotsTemplate;
    std::shared_ptr<DU3DialogTemplate> mOptionsTemplate;
    std::shared_ptr<DU3DialogTemplate> mDeletePlayerTemplate;
    std::shared_ptr<DU3DialogTemplate> mReplayTemplate;
    std::shared_ptr<DU3DialogTemplate> mInfoTemplate;
    std::shared_ptr<DU3DialogTemplate> mTipTemplate;
    std::shared_ptr<DU3DialogTemplate> mNewPlayerTemplate;
    DialogHandle mLoadSlotsDialog;
    DialogHandle mOptionsDialog;
    DialogHandle mDeletePlayerDialog;
    DialogHandle mReplayDialog;
    DialogHandle mInfoDialog;
    DialogHandle mTipDialog;
    DialogHandle mNewPlayerDialog;
    uint8_t mTipPause = 0;
    std::shared_ptr<Dulcetta3HelperLib::ImageObjectCompound> mHeroine;
    std::shared_ptr<Dulcetta3HelperLib::ImageObjectCompound> mAnimatedBackground;
    float mBobSpeed = 50.0f;
    float mBobRadius = 8.0f;
    float mBobAngle = 80.0f;
    float mBobX = 0.0f;
    float mBobY = 0.0f;
    std::string mMenuFontName;
    Font* mMenuFont = nullptr; // the font table's
    std::string mTitleText;
    Image* mTitleImage = nullptr;
    int mTitleX = 0;
    int mTitleY = 0;
    Image* mBackImage = nullptr;
    Rect mBackRect;
    Image* mPanelImage = nullptr;
    int mMouseX = 0;
    int mMouseY = 0;
    float mWipeDelay = 0.0f;
    bool mButtonsBusy = false;
    Image* mFlyInImage = nullptr;
    Transform mFlyInTransform;
    Dulcetta3HelperLib::SplineInterpolator mFlyInPath;
    int mFlyInFrame = 0;
    Dulcetta3HelperLib::TimerCounter mFlyInTimer;
    float mFlyInProgress = 0.0f;
    std::shared_ptr<PanelAppear> mLeavingPanel;
    std::shared_ptr<PanelAppear> mEnteringPanel;
    bool mFirstLayer = true;
    Image* mPlayerButtonImage = nullptr;
    Image* mSelectedPlayerButtonImage = nullptr;
    int mFocusedButton = -1;
    bool mReplayOffered = false;
    int mEditedSlot = -1;
    std::string mSavedSlotLabel;

protected:
    // Whether the quit confirmation, the new-player dialog or the high-score tables are open:
    // the menu then stands still.
    bool IsBlockingDialogOpen();
    bool IsCrossFadeRunning() const;
    // One step of the fly-in; its last takes the title away.
    void StepFlyIn();
    void SetUpFlyIn();
    void RemoveTitle();
    void StepLayerSwitch();
    void StepCrossFade();
    // The action of a fixed code (0 to 23); false when it needed a player and had none.
    bool RunAction(int code);
    void StartMiniGame(int level, int kind);
    // Builds the dialog from the template (an empty one when there is none), shows it and
    // keeps it in the handle.
    static void OpenHeld(DialogHandle& handle, DU3Dialog* dialog,
                         const std::shared_ptr<DU3DialogTemplate>& dialogTemplate);
    // Starts the closing animation of the held dialog and forgets it.
    static void CloseHeld(DialogHandle& handle);
    // The flow state of the game the current player just restored, then the fade to its
    // screen; a pack game whose pack is missing stays in the menu.
    void ResumeRestoredGame();
    void OnLoadSlotChosen(int slot);
    // Starts a new game of the pack with that title; nothing for an unknown title.
    void StartPack(const std::string& title);
    // The replay answers: the save-and-exit question, then the save slots.
    void OnSaveAndExitAnswer(int button);
    void OnSaveSlotChosen(int slot);
    // The tables' close button leads to the replay offer.
    void OnHighScoresAnswer(int button);
    void OnSendHighScoresAnswer(int button);
    // A new career of the current player, marked as a replay and saved.
    void StartReplay();
    bool HighDetail() const;
    bool HasProfiles() const;

    // Layout reading.
    void ReadPlayerPanel(const tinyxml2::XMLElement* element);
    void ReadLayer(const tinyxml2::XMLElement* element);
    // Layer building.
    void AddLayerButton(const MMButton& record, int layerId);
    void AddLayerList(const MMList& record);
    void ApplyAvailability(DU3Button& button, const MMButton& record, int layerId);
    void DrawPanel(Graphics* g, Image* back, const Rect& backRect, Image* title, int titleX,
                   int titleY, const std::string& text, int alpha);
    // The slot button of slot n, null when it has none.
    DU3Button* FindSlotButton(int slot);
    DU3Edit* FindNameEdit(int slot);
    std::string SlotLabel(int slot) const;
    // The index of the layer button, -1 when it is none of them.
    int IndexOfButton(const DU3Button* button) const;
};

} // namespace Kite
