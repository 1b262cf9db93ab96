#pragma once

#include "game/customers/ServingGameLink.h"
#include "game/minigames/ServingGameCustomers.h"
#include "game/minigames/ZozuConveyor.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Dulcetta3HelperLib {
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class Equipment;

// The serving game: single-layer frosted cakes ride a belt through the shop and customers
// at the counter order two-layer cakes. The player stacks one belt cake onto another; a
// stacked cake that matches a waiting order is served, paid and fades away. A customer who
// leaves unserved costs money and one of three lives. When the clock has run out and the
// shop is empty, the net money against the goal decides the day.
//
// The belt is refilled from what the customers on the floor want, so the game reads them
// through a ServingGameCustomers, the customer manager unless a test gives another.
class RoruzEVeda : public ZozuConveyor, public ServingGameLink
{
public:
    static constexpr const char* kGameName = "RoruzEVeda";
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/Roruz-e-Veda/";
    static constexpr int kBeltSlots = 15;
    static constexpr int kSamplesPerSegment = 100;
    static constexpr float kPathTension = 0.3f;
    static constexpr int kStartDelay = 50;
    static constexpr int kLives = 3;
    static constexpr int kLifeY = 571;
    static constexpr uint16_t kTopLayer = 255;
    static constexpr int kServePay = 5;
    static constexpr int kPatientBonus = 5;
    static constexpr int kLifeCost = 5;
    static constexpr float kFlushSpeed = 5.0f;

    // `customers` null: the customer manager.
    explicit RoruzEVeda(std::unique_ptr<ServingGameCustomers> customers = nullptr);
    ~RoruzEVeda() override;

    // --- The screen ---
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void UpdateSmooth(float fraction) override;
    void Draw(Graphics* g) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void LoadResources(const std::string& kindName, const std::string& screenName) override;
    void UnloadResources() override;
    void RecordImageLists() override;
    void OnDialogButton(int dialogId, int buttonId) override;
    void OnButtonReleased(int buttonId) override;
    // In level-design mode F8 opens the game-settings dialog.
    void KeyDown(int keyCode) override;
    // Whether the last set-up completed.
    bool IsGameLoaded() const { return mGameLoaded; }

    // --- The belt ---
    void PrepareBelt() override;
    int GetBeltLayer(int x, int y) override;
    void AdvanceBelt(float steps) override;
    void PickUpZozu(int x, int y) override;
    void DropZozu(int x, int y) override;
    // Appends one cake to the back of the belt: one the floor's orders need that the belt
    // does not carry, else one of the allowed ids; nothing when neither gives one.
    void AddBeltZozu();
    // The round from the current sub-level: speed, clock, customers, their orders and spots.
    void PrepareGame();

    // --- Serving ---
    // Offers the cake to the floor; true when a customer took and paid it.
    bool ServeZozu(Zozu* cake);
    // A customer left unserved at `at`: 5 money and a life.
    void LoseLife(const Point& at) override;
    // --- The game-settings dialog of the level designer ---
    // Opens it with the round's seconds, goals, level and sub-level and the five texts the
    // designer typed last; the round stands still while it is open.
    virtual void ShowSORDialog();
    // Restarts the head-up display with the dialog's goal, super goal and seconds.
    virtual void ApplySORDialog();
    // Makes the round's customers anew with a SORTool from the dialog's values and lists.
    virtual void RescheduleFromSORDialog();
    // The win dialog's button 4 writes the round's settings into the sub-level file.
    virtual void SaveSubLevelSettings();

    // A life icon at (x, 571) at the back of the lives; none without the icon's picture.
    void AddLifeIcon(int x);
    // The number of lives left.
    int GetLives() const { return static_cast<int>(mLifeIcons.size()); }
    ServingGameCustomers& Customers() { return *mCustomers; }

    std::deque<std::unique_ptr<Dulcetta3HelperLib::ImageObjectSingle>> mLifeIcons;
    std::shared_ptr<DU3DialogTemplate> mSORDialogTemplate;
    DialogHandle mSORDialog;
    std::unique_ptr<Equipment> mTrash;
    // What the designer typed into the game-settings dialog's fields 3, 4, 8, 9 and 10.
    std::array<std::string, 5> mSORTexts;
    uint8_t mAwardedPowerUp = 0;
    // The win dialog waits for the trophy pop-ups. (The scene's won flag tells that the day's
    // result has been given: the booking of the day reads it.)
    bool mDeferredWin = false;

private:
    bool DialogHoldsGame() const;
    void AnswerSORDialog(int buttonId);
    // Closes the settings dialog over the round, which goes on with the keys.
    void CloseSORDialog();
    // Writes the dialog's level, sub-level, goals, seconds and most layers, with the round's
    // most customers at once, into the sub-level file; nothing when one of those fields is
    // empty.
    void SaveSORDialogSettings();
    // The text of the dialog's field; empty without it.
    std::string SORField(int field);
    void EmptyFadedSlots();
    void FinishPowerUp();
    void UpdateCuckoo();
    void CheckEndOfGame();
    void RefreshMoneyCopies();
    bool ThrowIntoTrash();
    void ServeStackedCakes();
    void LoadTemplates(bool lock);
    // Whether the cake is fading out after a serve.
    static bool IsFading(const Zozu* cake);
    void DrawHud(Graphics* g);

    std::unique_ptr<ServingGameCustomers> mCustomers;
    bool mGameLoaded = false;
    bool mLeaveForMainMenu = false;
};

} // namespace Kite
