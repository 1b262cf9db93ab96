#pragma once

#include "game/dialogs/DialogHandle.h"
#include "game/screenbase/Screen.h"
#include "game/screens/MapIconHost.h"
#include "game/screens/MapIconLook.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapMode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class Graphics;
class Image;
class MapLevelIcon;
class PlayMiniGameDialog;
struct DU3ButtonTemplate;

// The day a declined mini-game invitation goes on to.
struct MapPendingSubLevel
{
    int levelId = 0;
    int subLevel = 0;
    int step = 0;
};

// The career's area map, also the "progress" view after each finished day: a background, the
// heroine in the middle, one icon per location laid out by the design file, and up to two
// buttons. Opening a location zooms the background and the heroine towards it while the
// icons run their own zoom; from the zoomed view the player plays the location's next day or
// accepts a mini-game invitation. What the map shows first (its mode) follows the story flags
// when it is attached.
//
// The image list, the design, the icons and the templates load on the screen manager's
// worker; everything else runs on the main thread.
class MapScreen : public Screen, public MapIconHost
{
public:
    // The buttons, by id; each is built from the widget template's button of the same index.
    enum Button
    {
        kMenuButton = 0,
        kContinueButton = 1,
        kBackButton = 2,
        kPlayButton = 3,
    };

    static constexpr const char* kImageList = "Resources/Screens/MapScreen/MapScreenResources.xml";
    static constexpr const char* kDesignFile = "Resources/Screens/MapScreen/MapScreenDesign.xml";
    static constexpr const char* kWidgetFile = "Resources/Screens/MapScreen/MapScreenWidgets.xml";
    static constexpr const char* kInvitationFile = "Resources/Dialogs/PlayMiniGameDialog.xml";

    MapScreen();
    ~MapScreen() override;

    // --- Life ---
    // The image list, the design with its icons, the widget template and the invitation's
    // template; IsMapLoaded tells whether the first three loaded.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void RecordImageLists() override;
    void UnloadResources() override;
    bool IsMapLoaded() const { return mMapLoaded; }
    // Chooses the mode and shows its first buttons.
    void OnAttachedToManager(WidgetManager* manager) override;
    // Takes the buttons and the invitation off the screen.
    void OnDetachedFromManager(WidgetManager* manager) override;

    // --- The design ---
    // Reads the design file and builds the icons; false, reading nothing, when the file
    // cannot be opened or parsed.
    virtual bool ReadDesign(const char* path);
    // The design file of the mode: the pack's in an expansion pack.
    virtual bool LoadDesign();
    // Reads a parsed design document into the records and builds the icons.
    virtual void ApplyDesign(const tinyxml2::XMLDocument& document);
    // One icon per record in ascending id; location 5 only once the player has come far
    // enough.
    virtual void BuildElements();
    // The image list of the mode: the pack's in an expansion pack.
    std::string GetImageListPath() const;

    // --- Modes and zoom ---
    virtual void ChooseMapMode();
    virtual void StartMapMode();
    // Zooms into the icon's location, unless it is locked.
    virtual void StartZoom(MapLevelIcon* icon);

    // --- Updates and input ---
    // Nothing while the quit dialog is open or the window is inactive; else the removal
    // queue, the mode's start, the map buttons when nothing else is shown, and the icons.
    void Update() override;
    void UpdateSmooth(float fraction) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void OnButtonReleased(int id) override;
    // The invitation (dialog 0): its first button plays the mini-game, any other the day.
    void OnDialogButton(int dialogId, int buttonId) override;

    // --- Actions ---
    virtual void BackToMainMenu();
    // Zooms into the location in progress, which then plays on its own; false without one.
    virtual bool ContinueCurrentLevel();
    virtual void BackToMap();
    void OnZoomedOut() override;
    void PlaySelectedLevel() override;
    virtual void PlaySubLevel(const MapPendingSubLevel& pending);
    // Mini-games 0, 1 and 2 start their screens; another id only selects its level.
    void PlayMiniGame(int miniGameId, int subLevel) override;
    virtual void ShowPlayMiniGameDialog(int miniGameId, int subLevel, Image* picture);
    virtual void ClosePlayMiniGameDialog();
    bool IsInvitationOpen() const { return static_cast<bool>(mInvitationDialog); }
    PlayMiniGameDialog* GetInvitationDialog() const;

    // --- Buttons ---
    // The shown buttons leave the screen at the next update (or at detachment).
    virtual void RemoveButtons();
    // The menu button, and Continue for a game under way; only when no button is shown.
    virtual void ShowMapButtons();
    // Back and Play.
    virtual void ShowProgressButtons();
    // Menu and Play.
    virtual void ShowPackProgressButtons();
    void ShowLevelButtons() override;
    virtual void HideButtonsOnBack() { RemoveButtons(); }
    virtual void HideButtonsOnZoom() { RemoveButtons(); }
    virtual void HideButtons() { RemoveButtons(); }

    // --- Drawing ---
    void Draw(Graphics* g) override;
    virtual void DrawBackground(Graphics* g);
    virtual void DrawHeroine(Graphics* g);

    // --- What the icons use ---
    bool IsFocusTest() const override { return mFocusTest; }
    int GetIconAlpha() const override { return mIconAlpha; }
    void SetIconAlpha(int alpha) override { mIconAlpha = alpha; }
    bool IsContinuePressed() const override { return mContinuePressed; }

    std::vector<std::shared_ptr<Widget>> mRemovalQueue;
    bool mLevelOpen = false;
    std::map<int, MapLevelDesc> mLevelDesigns;
    std::vector<std::shared_ptr<MapLevelIcon>> mLevelIcons;
    std::shared_ptr<DU3DialogTemplate> mWidgetTemplate;
    std::vector<std::shared_ptr<DU3Button>> mButtons;
    MapMode mMapMode = kMapModeOverview;
    float mModeTimer = 0.0f;
    float mModeDelay = 1.0f;
    bool mModeStarted = false;
    // The icon the view zooms towards; once set it stays for the life of the screen.
    MapLevelIcon* mZoomFocus = nullptr;
    Image* mBackground = nullptr; // owned by the image manager
    Image* mHeroine = nullptr;    // owned by the image manager
    bool mFocusTest = false;
    std::shared_ptr<DU3DialogTemplate> mInvitationTemplate;
    DialogHandle mInvitationDialog;
    MapPendingSubLevel mPendingSubLevel;
    bool mPendingValid = false;
    bool mContinuePressed = false;
    bool mPlayRefused = false;
    int mIconAlpha = 255;

private:
    void ReadLevel(const tinyxml2::XMLElement* element);
    // The first icon of that id, of that state, or selected; null when there is none.
    MapLevelIcon* FindIconById(int id) const;
    MapLevelIcon* FindIconByStatus(int status) const;
    MapLevelIcon* FindSelectedIcon() const;
    // The last icon, from the top, that the point hits.
    MapLevelIcon* HitIcon(int x, int y) const;
    // The zoom point of an icon: its place plus its target.
    static void GetZoomPoint(MapLevelIcon* icon, int* x, int* y);
    void StartProgressMode();
    void StartResumeMode();
    void StartCompletedMode();
    // Builds the button of that id from the template of the same index.
    void AddButton(int id);
    void ApplyButtonTemplate(DU3Button& button, const DU3ButtonTemplate& source) const;
    void FlushRemovalQueue();
    // Marks the map dirty where an icon's look changed since the last update, or whole while
    // the view zooms.
    void MarkChangedIcons();
    // Sets the screen manager's requested level and starts the next screen of the flow.
    void StartDay(int levelId, int subLevel, int step);

    bool mMapLoaded = false;
    // What each icon showed at the last update, in the icons' order; empty after the map was
    // marked whole.
    std::vector<MapIconLook> mIconLooks;
};

} // namespace Kite
