#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuElements.h"

#include <memory>
#include <vector>

namespace Kite {

class DU3Button;

// One action UNDO takes back: a layer or frosting laid (element), or the `count` decorations,
// trophies or stamps one pick laid.
struct UndoStep
{
    int count = 0;
    bool element = false;
};

// The wedding-cake creator: the player designs a cake freely, with no clock and no score, from
// the shelves of layers, frostings, decorations and piping tubes. The cake always exists (it
// starts without layers); its description is kept in step with every part laid and every UNDO.
class WeddingZozu : public CreateZozuBase
{
public:
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/WeddingZozu/";
    static constexpr const char* kLayoutFolder = "Resources/Screens/MiniGames/WeddingZozu";
    static constexpr int kUndoButtonId = 1;
    static constexpr int kSaveButtonId = 8;
    static constexpr int kBackButtonId = 10;

    WeddingZozu();
    ~WeddingZozu() override;

    void LoadResources(const std::string& key, const std::string& definitionName) override;
    void RecordImageLists() override;
    // The screen's own buttons (UNDO and SAVE hidden, BACK or SKIP shown); no menu button.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void OnButtonReleased(int id) override;
    // The first-time help from "InfoDialog1.xml" with the creator's texts, made once and shown
    // when asked.
    void ShowInfoDialog(bool show) override;
    void CloseInfoDialog() override;

    // A press cancels (right button) or puts down the held item, then tries the picks at the
    // same point; a drag carries, pipes or frosts; a release ends a stroke or a frosting.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseMove(int x, int y) override;

    // Gives the held item back to its shelf or puts it on the cake; false when the click did
    // neither.
    bool DropHeldItem(int x, int y);
    // The base's decoration pick, unless a decoration is held already.
    bool PickDecoration(int x, int y);
    // Takes back the newest undo step.
    void Undo();
    // UNDO, SAVE, BACK or SKIP; each drops the held item first.
    void OnButtonClicked(int id);
    // A copy of the cake's description.
    ZozuElements CopyDescription() const;

    // --- Fields ---
    Rect mTrophyArea{5, 0, 258, 383};
    int mLastStampX = -1;
    int mLastStampY = -1;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    std::vector<UndoStep> mUndoSteps;
    // Set once the current pick laid something: its undo step is then the newest.
    bool mPickLaid = false;
    // A SAVE press put off while trophy popups wait.
    bool mPendingSave = false;
    // Set while the first-time help made on loading waits to be shown on the main thread.
    bool mHelpPending = false;
    std::unique_ptr<DU3Button> mSaveButton;
    std::unique_ptr<DU3Button> mBackButton;

private:
    void LayOutShelves();
    std::unique_ptr<DU3Button> MakeButton(int id, const char* normal, const char* highlighted,
                                          bool visible);
    bool DropZozuLayer(int x, int y);
    bool DropDecoration(int x, int y);
    // Counts one laid part (decoration, trophy, stamp) into the current pick's step.
    void CountPart() override;
    // One drag event with a frosting held.
    void Frost();
    void ShowUndoAndSave(bool undo, bool save);
    void Save();
    // Shows the first-time help once, on the main thread.
    void ShowPendingHelp();
};

} // namespace Kite
