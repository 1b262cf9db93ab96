#pragma once

#include "game/app/ZozuElements.h"
#include "game/minigames/CreateZozuBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kite {

class DU3Button;
class ZozuCreate;

// The copying game: a model cake stands beside the cake area while the clock runs, and the
// player builds the same cake from the shelves until the time is up or STOP is pressed; the
// built cake is then scored against the model and a result dialog offers to go on, to save or
// to play again. One screen plays one round: playing again reloads the screen.
class CopyZozu : public CreateZozuBase
{
public:
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/CopyZozu/";
    static constexpr const char* kLayoutFolder = "Resources/Screens/MiniGames/CopyZozu";
    static constexpr const char* kScreenName = "CopyZozu";
    static constexpr int kUndoButtonId = 1;
    static constexpr int kStartStopButtonId = 8;
    static constexpr int kFirstTimeDialogId = 2302;
    // The seconds of a model without a usable time.
    static constexpr int kDefaultSeconds = 60;
    static constexpr int kModelX = 425;
    static constexpr int kModelY = 75;
    static constexpr float kModelScale = 0.65f;
    static constexpr float kCakeShelfScale = 0.4f;
    // The cuckoo shows while this many seconds are left, or fewer.
    static constexpr int kCuckooFirstSecond = 5;
    static constexpr int kCuckooLastSecond = 2;

    CopyZozu();
    ~CopyZozu() override;

    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    // Loads the base from the copying game's folder in the mode `definitionName`, keeps `key`
    // as the scene's name (the mini-games' booking of the day), then the layout, the clock,
    // the shelves, the model, the power-ups and the dialogs. A step that fails stops the load
    // with the screen inactive.
    void LoadResources(const std::string& key, const std::string& definitionName) override;
    void RecordImageLists() override;
    void OnDialogButton(int dialogId, int buttonId) override;
    void ShowWinDialog() override;
    void ShowStartDialog() override;
    void OnButtonReleased(int id) override;

    // The building input: a press puts down or puts away the carried item, then takes one
    // from the shelves; a drag carries it, pipes with a tube or spreads a frosting; the
    // release closes a piping stroke and lets go of a frosting that went on.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseMove(int x, int y) override;
    // Gives the carried item back to its shelf or puts it on the cake; false when the click
    // did neither.
    bool DropHeldItem(int x, int y);
    // Takes back the last action: one layer or frosting, or every stamp or decoration laid
    // since the last item was taken.
    void Undo();

    // Reads the model from the first cake description of the file and builds it; false when
    // the file does not load (no model then).
    bool LoadModelZozu(const std::string& path);
    void StartRound();
    void EndRound();
    // The menu, UNDO and START/STOP; ignored once the round has finished.
    void OnButtonClicked(int id);
    // The seconds the round lasts: the model's time when the clock can show it, else 60.
    int RoundSeconds() const;

    // The share of pixels two cakes' pictures have alike (both transparent, or equal), 0 to
    // 100; 0 without both pictures or when their sizes differ.
    static int ComparePictures(ZozuCreate* a, ZozuCreate* b);
    // Scores the built cake against the model and works out the money, the time bonus and a
    // power-up point; the total.
    uint8_t ComputeScore();
    // The money of a total score: 60 from 95, 40 from 80, 20 from 50, else none.
    static int MoneyForScore(int total);
    // Books the money (and, on the stand-alone game's last day, the trophies and the local
    // score), then shows the result, after any queued trophy popups.
    void FinishGame();
    // The result's answers: 0 continue, 1 save, 2 play again.
    void AnswerResult(int buttonId);

    // --- Fields ---
    int mStrokeCount = 0;
    bool mLastWasElement = false;
    ZozuElements mPlayerElements;
    std::unique_ptr<ZozuCreate> mModel;
    ZozuElements mModelElements;
    uint8_t mShapeScore = 0;
    uint8_t mPlacementScore = 0;
    uint8_t mLookScore = 0;
    uint8_t mTotalScore = 0;
    int mSecondsLeft = 0;
    int mSecondsUsed = 0;
    int mTimeBonus = 0;
    int mMoney = 0;
    uint8_t mPowerUpAward = 0;
    int mLastPieceX = -1;
    int mLastPieceY = -1;
    std::unique_ptr<DU3Button> mStartStopButton;
    std::string mModelPath;
    bool mFinished = false;
    bool mRunning = false;
    // Set when the end of the game waits for queued trophy popups.
    bool mResultPending = false;
    // How many times the round was scored.
    int mScoreCount = 0;
    std::shared_ptr<DU3DialogTemplate> mSaveSlotsTemplate;
    std::shared_ptr<DU3DialogTemplate> mSaveCompleteTemplate;

protected:
    // The player's record; each laid part shows UNDO and counts into the current stroke.
    ZozuElements& BuildRecord() override;
    void CountPart() override;

private:
    // The START/STOP button's pictures from the two background objects, when both exist.
    void SetStartStopPictures(const char* normal, const char* highlighted);
    // A button over the named background picture, with its highlighted companion.
    std::unique_ptr<DU3Button> MakeButton(int id, const char* normal, const char* highlighted);
    void LayOutShelves();
    // Whether a dialog that stops the building is open.
    bool IsBuildingDialogOpen() const;
    bool DropZozuLayer(int x, int y);
    bool DropDecoration(int x, int y);
    // One drag event with a frosting held: it goes on when it touches the cake.
    void Frost();
    void ShowUndo(bool shown);
    void RemoveCuckoo();
    // Whether a dialog that stops the game is open.
    bool IsLevelDialogOpen() const;
    void UpdateRound();
    void AwardPowerUpPoint();
    void CompletePowerUpAward();
};

} // namespace Kite
