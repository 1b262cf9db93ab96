#pragma once

#include "game/minigames/BoxFlight.h"
#include "game/minigames/VuzevOdadoBatchPlan.h"
#include "game/minigames/ZozuConveyor.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObjectSingle;
}

namespace Kite {

// The boxing game on the winding belt. An oven releases batches of one-layer pieces: frosted
// pieces of the level's ordinary cakes and, now and then, plain pieces of special cakes. The
// player stacks three equal pieces into a cake and drops it on the box hole: a cake equal to a
// wanted model fills a place of its hole and earns 5, a special cake brings a power-up point
// (or, in the stand-alone game, a lost life back), any other cake earns 1. A piece that
// reaches the end of the belt costs a life. Every hole full wins, no life left loses.
class VuzevOdado : public ZozuConveyor
{
public:
    static constexpr const char* kGameName = "VuzevOdado";
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/VuzevOdado/";
    static constexpr int kHoleCount = 3;
    static constexpr int kFirstStartDelay = 50;
    static constexpr int kRestartMs = 2000;
    static constexpr float kSpeedStep = 0.25f;
    static constexpr float kGameOverSpeed = 5.0f;
    static constexpr int kLifeY = 571;
    static constexpr int kFirstLifeX = 700;
    static constexpr int kLifeSpacing = 32;
    static constexpr uint16_t kOverlayLayer = 255;
    static constexpr uint16_t kOvenLayer = 4;
    static constexpr uint16_t kFlightLayer = 3;
    static constexpr int kFirstTimeDialogId = 2302;

    VuzevOdado();
    ~VuzevOdado() override;

    // --- The screen ---
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    // Once the game is over, only a carried cake may still be dropped; the menu button's
    // corner takes no belt clicks.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    // The set-up of a game; IsGameLoaded answers whether every step succeeded.
    void LoadResources(const std::string& kindName, const std::string& screenName) override;
    void UnloadResources() override;
    bool IsGameLoaded() const { return mGameLoaded; }
    void RecordImageLists() override;
    void OnDialogButton(int dialogId, int buttonId) override;
    void ShowStartDialog() override;
    // The menu button opens the menu dialog.
    void OnButtonReleased(int id) override;

    // --- The belt ---
    // One batch: the belt emptied, the sets chosen and scattered, the oven opened.
    void PrepareBelt() override;
    int GetBeltLayer(int x, int y) override;
    int GetBeltDropOffset(int y) override;
    bool CanStackCakes(Zozu* carried, Zozu* target) override;
    // A full cake over the box hole is boxed; anything else is the conveyor's drop.
    void DropZozu(int x, int y) override;
    // Takes one life.
    void OnZozuReachesEnd() override;

    // --- The game's own steps ---
    void SetOvenOpen(bool open);
    bool IsCarryingFullZozu();
    bool IsCarriedZozuOverBoxHole();
    void StepBoxing();
    void LoseLife();
    void FinishGame();

    // --- Fields ---
    std::deque<Dulcetta3HelperLib::ImageObjectSingle*> mLifeIcons;
    std::deque<BoxFlight> mBoxFlights;
    std::deque<Zozu*> mHoleModels;
    std::deque<int> mBoxedCounts;
    std::deque<int> mHoleCapacities;
    bool mGameOver = false;
    bool mFinished = false;
    std::vector<std::pair<int, int>> mCombinations;
    std::vector<int> mHoleCombinations;
    std::vector<int> mSpecialCakeIds;
    Dulcetta3HelperLib::ImageObjectSingle* mOvenDoor = nullptr;
    Dulcetta3HelperLib::ImageObjectSingle* mOvenLight = nullptr;
    int mGoal = 0;
    int mSuperGoal = 0;
    int mSpeedSetting = 0;
    int mSpecialCakesLeft = 0;
    int mSetsPerBatch = 0;
    uint8_t mAwardedPowerUpKind = 0;
    // The win dialog waits for the trophy pop-ups.
    bool mDeferredWin = false;

    // Whether the cake catalogue's entry of `cakeId` is a special cake.
    static bool IsSpecialCake(int cakeId);

    // --- Steps of the set-up ---
    // The game parameters of the current sub-level, or the defaults.
    void ReadGameParameters();
    // The capacities of the holes for the goal, the boxed counts 0.
    void MakeHoles();
    // The combinations and special cakes of the allowed lists, and the holes' combinations.
    void MakeCombinations();
    void MakeHoleModels();

private:
    void MakeLifeIcons();
    void MakeOven();
    void LoadDialogTemplates();
    // The batch's pieces of one kind of set, three passes over the list.
    void AddPieces(const std::vector<std::pair<int, int>>& sets, bool frosted);
    // Scores a boxed cake: the money it earns.
    int ScoreBoxedCake(Zozu* cake);
    bool GiveLifeBack();
    void AwardPowerUpPoint(int& money);
    // The power-up animation's end and the first-use help of the kind won.
    void StepPowerUpAnimation();
    bool AnyDialogOpen();
    bool AllHolesFull() const;
    void EndTheGame();
    Dulcetta3HelperLib::ImageObject* NamedObject(const std::string& id) const;

    bool mGameLoaded = false;
};

} // namespace Kite
