#pragma once

#include "framework/graphics/Rect.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DialogHandle.h"
#include "game/minigames/CreateZozuBase.h"

#include <memory>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class ScrollbarWidgetDU3;

// One action UNDO takes back: a layer or frosting laid (element), or the `count` decorations,
// trophies or stamps one pick laid.
struct UndoStep
{
    int count = 0;
    bool element = false;
};

// The wedding-cake creator: the player designs a cake freely, with no clock and no score, from
// the shelves of layers, frostings, decorations, piping tubes and the trophies the player has
// won. The cake always exists (it starts without layers); its description is kept in step with
// every part laid and every UNDO.
class WeddingZozu : public CreateZozuBase
{
public:
    static constexpr const char* kFolder = "Resources/Screens/MiniGames/WeddingZozu/";
    static constexpr const char* kLayoutFolder = "Resources/Screens/MiniGames/WeddingZozu";
    static constexpr int kUndoButtonId = 1;
    static constexpr int kSaveButtonId = 8;
    static constexpr int kBackButtonId = 10;
    static constexpr int kScrollBarId = 12365;
    // The trophy shelves: three trophies a row, three rows in view.
    static constexpr int kTrophiesPerRow = 3;
    static constexpr int kRowsInView = 3;
    static constexpr int kRowHeight = 131;
    // A trophy is highlighted over its pixels of at least this alpha.
    static constexpr int kHighlightAlpha = 200;

    WeddingZozu();
    ~WeddingZozu() override;

    void LoadResources(const std::string& key, const std::string& definitionName) override;
    // Takes the scroll bar away and forgets the trophies (the background's objects).
    void UnloadResources() override;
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
    // The pause menu's LEAVE (to the next screen of the flow) and BACK TO GAME, then the scene's
    // handling of every dialog button.
    void OnDialogButton(int dialogId, int buttonId) override;

    // A press cancels (right button) or puts down the held item, then tries the picks at the
    // same point; a drag carries, pipes or frosts; a release ends a stroke or a frosting.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseMove(int x, int y) override;
    // With nothing held and the mouse over the trophy shelves, scrolls them ten pixels a notch.
    void MouseWheel(int delta) override;

    // Gives the held item back to its shelf or puts it on the cake; false when the click did
    // neither.
    bool DropHeldItem(int x, int y);
    // The first trophy under the click, with the cake present, the click on the trophy
    // shelves and no trophy held.
    bool PickTrophy(int x, int y);
    // The base's decoration pick, unless a decoration is held already.
    bool PickDecoration(int x, int y);
    // Takes back the newest undo step.
    void Undo();
    // UNDO, SAVE, BACK or SKIP; each drops the held item first.
    void OnButtonClicked(int id);
    // A copy of the cake's description.
    ZozuElements CopyDescription() const;
    // Places the trophies and their shelf pictures with the shelves scrolled up by `scroll`.
    void LayOutTrophyShelves(int scroll);
    // The number of trophy shelf rows: three or as many as the trophies fill.
    int TrophyRows() const;

    // The naming and save-slot dialogs, built from their templates but not shown, and their
    // closing; nothing of the screen's own input uses them.
    void OpenSaveWeddingZozuDialog();
    void NullHook() {}
    void OpenSetNameDialog();
    void CloseSaveWeddingZozuDialog();
    void CloseSetNameDialog();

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
    // Made with more than three trophy rows; a widget of the screen while it is attached.
    std::unique_ptr<ScrollbarWidgetDU3> mTrophyScrollBar;
    // One shelf picture per trophy row.
    std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObjectSingle>> mShelfPictures;
    std::shared_ptr<DU3DialogTemplate> mSetNameTemplate;
    std::shared_ptr<DU3DialogTemplate> mZozuSlotsTemplate;
    DialogHandle mSetNameDialog;
    DialogHandle mSaveZozuDialog;

private:
    void LayOutShelves();
    // The shelf pictures and, above three rows, the scroll bar (not yet a widget).
    void BuildTrophyShelves();
    void MakeTrophyScrollBar(int rows);
    std::unique_ptr<DU3Button> MakeButton(int id, const char* normal, const char* highlighted,
                                          bool visible);
    bool DropZozuLayer(int x, int y);
    bool DropDecoration(int x, int y);
    bool DropTrophy(int x, int y);
    // Lays the held decoration's or trophy's picture on the cake where it is held; false
    // without a picture. The picture's offsets from the cake are given back.
    bool LayHeldPicture(int& dx, int& dy);
    // Outlines the trophy under (x, y) while the mouse is on the trophy shelves.
    void HighlightTrophies(int x, int y);
    void TakeScrollBarAway();
    void DrawTrophyShelves(Graphics* g);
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
