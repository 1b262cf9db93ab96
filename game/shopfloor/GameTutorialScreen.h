#pragma once

#include "game/dialogs/DialogHandle.h"
#include "game/shopfloor/GameScreen.h"

#include <map>
#include <memory>
#include <string>

namespace Kite {

// The day on the shop floor that teaches the game. It plays a game screen's day in the
// layout's tutorial variant, without a clock or a start dialog, and runs the tutorial script
// one step per update: the script opens the hint windows (each laid out by the layout's hint
// of its id, with its arrow), opens the machines one at a time and lets the customers in,
// who never arrive on their own here. A skip button ends the lesson; the menu button is
// hidden.
class GameTutorialScreen : public GameScreen
{
public:
    static constexpr int kSkipButtonId = 1;
    static constexpr const char* kFirstScript = "Resources/Tutorial/Tutorial0.xml";
    static constexpr const char* kSecondScript = "Resources/Tutorial/Tutorial1.xml";
    static constexpr const char* kSkipArrowId = "ID_IMAGE_TUTORIAL_SKIP_ARROW";
    static constexpr const char* kSkipArrowFile = "Images/GameScreenTutorial/skip_arrow.png";

    GameTutorialScreen();
    ~GameTutorialScreen() override;

    // The first lesson's layout and script while the flow still needs the game tutorial, the
    // second's otherwise; the day without its clock, its counters reset, the start dialog
    // taken as shown, and the windows' template. IsSceneLoaded answers the day's load.
    void LoadResources(const std::string& screenName, const std::string& levelScreenName) override;
    // Nothing is unloaded.
    void UnloadResources() override {}
    // Customers held from arriving, the skip button, the menu button hidden and disabled.
    void OnAttachedToManager(WidgetManager* manager) override;
    // The game screen's detachment, then the customers free again, the skip button and the
    // windows taken out (the windows stay listed).
    void OnDetachedFromManager(WidgetManager* manager) override;
    // The day, then (unless the day retired the screen) one step of the script and the
    // window arrow; the screen keeps the keyboard focus.
    void Update() override;
    // The day, with the window arrow on top.
    void Draw(Graphics* g) override;
    // The skip button ends the lesson; other buttons do nothing here.
    void OnButtonReleased(int id) override;
    // Every window closed, then the fade-out to the career flow's next screen.
    void SkipTutorial() override;

    // Opens window `windowId` unless it is open: laid out by the layout's hint of that id
    // (its text, font, colour and rectangles, its arrow), or as the template lays it out
    // without one. The script's text is not used: the hint holds the window's text.
    virtual void ShowTutorialWindow(int windowId, const std::string& text);
    // Closes an open window and takes away the window arrow; an id not open changes nothing.
    virtual void CloseTutorialWindow(int windowId);
    virtual void CloseAllTutorialWindows();

    // The layout of every hint window.
    std::shared_ptr<DU3DialogTemplate> mWindowTemplate;
    // The open hint windows by id. The dialogs are the application's: a handle reads empty
    // once its dialog is gone.
    std::map<int, DialogHandle> mTutorialWindows;
    // The arrow of the hint shown last; the screen updates and draws it itself.
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mWindowArrow;
    std::unique_ptr<DU3Button> mSkipButton;

private:
    void CreateSkipButton();
    // The arrow of a hint's picture: a strip of its cells when it has several.
    void ShowWindowArrow(const TutorialHint& hint);
};

} // namespace Kite
