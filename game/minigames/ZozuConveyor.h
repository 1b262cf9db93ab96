#pragma once

#include "game/dialogs/DialogHandle.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/SplineInterpolator.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
class ImageObjectCompound;
class TailEffect;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class MemoryImage;
class Player;
class Zozu;
struct BackImageDesc;

// The base of the two conveyor-belt games. It owns the belt: a curved path on which cakes
// ride at a fixed spacing, held back where they come out of the scenery and pulled back at
// the end, with the cakes in front of a hole sliding back to close it. The player picks a
// cake off the belt, carries it and drops it onto another belt cake to stack it; a cake that
// cannot be put down flies back to its place (or to the end of the belt). The games fill the
// belt, say what may be stacked, react when a cake reaches the end and draw their own HUD.
//
// The belt moves once per displayed frame by the frame's share of an update (UpdateSmooth),
// so that its motion is smooth on any display. What the games decide from it must not depend
// on the refresh rate: each entry reaches the end once, whatever the size of the steps.
//
// The belt entries change only through the entry operations, which keep the per-entry lists,
// the picked index and the stacked indices in step with them. The belt cakes, the carried
// cake, the flight and the puffs belong to the conveyor; the belt draw list owns nothing.
class ZozuConveyor : public Scene
{
public:
    // Distance between neighbouring entries, in fractions of the path.
    static constexpr float kSpacing = 0.075f;
    // Phase gained per 10-ms update at speed 1: the path is crossed in 20 s.
    static constexpr float kAdvancePerUpdate = 0.0005f;
    // Below this parameter a cake is held back, then catches up.
    static constexpr float kEntryZone = 0.065f;
    static constexpr float kCatchUpFactor = 200 * 0.0075f;
    static constexpr float kEndFactor = 400 * 0.0075f;
    // Shift per belt step of the cakes in front of a hole.
    static constexpr float kHoleStep = 0.0075f;
    // A hole's age stops here; an entry whose state is exactly the erase mark is erased.
    static constexpr int kHoleAgeLimit = 10;
    static constexpr int kEraseMark = 8;
    static constexpr size_t kPuffLimit = 3;
    static constexpr int kPuffX = -130;
    static constexpr int kPuffY = -24;
    static constexpr uint16_t kPuffLayer = 4;
    static constexpr uint16_t kFlightLayer = 4;
    // The first start of the belt, in updates, unless the game sets another.
    static constexpr int kStartDelayUpdates = 300;
    static constexpr int kRestartIntervalMs = 3000;
    static constexpr const char* kPuffFile = "Resources/Screens/MiniGames/conveyor_puff.xml";

    ZozuConveyor();
    // The power-up animation, the menu button, the carried cake (out of the entries first, so
    // that it goes once), the flight, the belt cakes and the named objects, then the scene.
    ~ZozuConveyor() override;

    // --- The screen's operations ---
    // The scene's detachment, then the menu button leaves the screen's widgets.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // The flight's arrival and end, the start timer, the carried cake's update and the
    // erasure of the holes marked for it. It runs no frame step of the scene: the games call
    // UpdateScene and this from their own update.
    void Update() override;
    // One belt step worth `fraction` updates, while nothing holds the belt still.
    void UpdateSmooth(float fraction) override;
    // The queued renders, the scene's list, the belt list, then the two power-up indicators;
    // the carried cake is the games' to draw.
    void Draw(Graphics* g) override;
    void MouseMove(int x, int y) override;
    // Any button picks up or drops.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    // The scenery of the area (`screenName`'s folder under "Resources/Screens/"): its
    // "ID_IMAGE_BACK" pictures and, outside the stand-alone mini-games, the power-ups.
    // `gameName` is the game's own name. IsConveyorLoaded answers whether it succeeded.
    void LoadResources(const std::string& gameName, const std::string& screenName) override;
    void UnloadResources() override {}
    // False from the start of a load and after a failed step; true at its end.
    bool IsConveyorLoaded() const { return mConveyorLoaded; }

    // --- What the games change ---
    // Called each time the start delay runs out, before the first belt step: the games fill
    // the belt. The base forgets the allowed cake and frosting ids.
    virtual void PrepareBelt();
    // The belt draw list's layer of a cake standing at path point (x, y).
    virtual int GetBeltLayer(int x, int y);
    // A puff at (x, y) in the belt draw list's layer, unless three are alive.
    virtual void SpawnPuff(int x, int y, int layer);
    // Takes the first puff that has stopped playing out of the belt list and the puff list.
    virtual void RemoveFinishedPuff();
    virtual bool CanStackCakes(Zozu* carried, Zozu* target);
    virtual void PickUpZozu(int x, int y);
    // (-1, -1) sends the carried cake back from where it is, to the end of the belt.
    virtual void DropZozu(int x, int y);
    // A belt cake's next step reaches the end of the path: once per entry.
    virtual void OnZozuReachesEnd() {}
    // Extra downward shift of a cake whose path point has height y.
    virtual int GetBeltDropOffset(int y);
    // One belt step worth `steps` updates.
    virtual void AdvanceBelt(float steps);
    // The flight of the carried cake, grabbed at (x, y), to the target rectangle.
    virtual void ReturnCarriedZozu(int x, int y);

    // --- The entry operations, the only way to change the entries ---
    // A new entry at the back (null for an empty one), standing first.
    void AppendEntry(Zozu* cake);
    // A new entry before `index` (clamped to the entries); the picked and stacked indices
    // from it on move along with their entries.
    void InsertEntry(int index, Zozu* cake);
    // Takes the entry out and answers its cake, which the caller then owns (null for an empty
    // entry or an index out of range). The picked index and the stacked indices above it go
    // down by one; a stacked index of the entry itself is dropped, and so is the picked index,
    // its cake staying in the hand as one handed in.
    Zozu* EraseEntry(int index);
    // Forgets every entry without deleting the cakes.
    void ClearEntries();
    int GetEntryCount() const { return static_cast<int>(mBeltEntries.size()); }
    const std::vector<Zozu*>& GetEntries() const { return mBeltEntries; }
    const std::vector<int>& GetEntryStates() const { return mEntryStates; }
    // Whether each entry has reached the end of the belt.
    const std::vector<uint8_t>& GetEndMarks() const { return mEndMarks; }

    // The area's scenery of the back-image entries the screen has read, in file order: each
    // entry's picture, its flags added, at the entry's place, in the named objects under its
    // id (a later picture of an id is drawn too but found by no lookup) and, when the entry is
    // added to the scene, in the belt list at its layer. The picture "ID_IMAGE_SIDE" also
    // stands mirrored at the opposite edge: the mirror is registered with the image manager
    // under `mirroredImageId` and kept in the named objects under `mirroredObjectId`. An entry
    // whose picture does not load is passed over.
    void PlaceBackgroundObjects(const std::string& mirroredImageId,
                                const std::string& mirroredObjectId);

    // The win dialog's answers of the belt games. Every button stops the belt's sound and
    // closes the dialog; buttons 0 to 2 also set the current player's won flag of the game
    // (`wonFlag`) and save. 0 books the day and goes on: in the stand-alone game to its next
    // day, or to the main menu and its high scores after the last; otherwise the day joins
    // the player's finished mini-games; then the game is stored and saved. 1 opens the save
    // slots with `resultShown`, 2 asks before the main menu, 3 starts a new game of
    // `ownKind`. False for another button, which the game answers itself.
    bool AnswerWinDialog(int buttonId, bool Player::*wonFlag, int ownKind, bool resultShown);
    // The lose dialog's: the belt's sound stops and the dialog goes; 0 starts a new game of
    // `ownKind`, 1 asks before the main menu.
    void AnswerLoseDialog(int buttonId, int ownKind);
    // The answers both belt games give alike, then the base's own: the lose dialog's; the
    // start dialog's, which starts the belt's sound; the restart question's yes, a new game
    // of `ownKind`; the main-menu question's yes, the game saved and the save-and-exit dialog.
    void AnswerRoundDialog(int dialogId, int buttonId, int ownKind);

    // Starts the next queued power-up award (1 break time, 2 lightning feet) unless one still
    // plays: its animation over the indicator in the overlay and a pulsing point on the
    // indicator. Other kinds in the queue are dropped.
    void StartNextPowerUpAnimation(bool animatePoint);

    // --- Fields ---
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mPowerUpAnimation;
    std::deque<int> mPowerUpAnimationQueue;
    float mBeltSpeed = 1.0f;
    // The belt cakes, puffs and flight, drawn above the screen's own list.
    Dulcetta3HelperLib::LayeredDrawList mBeltDrawList;
    Rect mViewport{0, 0, 800, 600};
    std::vector<int> mStackedEntries;
    bool mBeltRunning = false;
    // Entry i stands at path parameter phase - (i + 1) x spacing.
    float mBeltPhase = 0.0f;
    Dulcetta3HelperLib::TimerCounter mStartTimer;
    // A belt entry's cake or one handed in by the game; owned when it is no entry.
    Zozu* mCarriedZozu = nullptr;
    int mPickedIndex = -1;
    std::unique_ptr<Dulcetta3HelperLib::TailEffect> mReturnFlight;
    // Where a returning cake flies to; the size is the carried cake's.
    int mTargetX = -1;
    int mTargetY = -1;
    int mTargetWidth = -1;
    int mTargetHeight = -1;
    std::vector<int> mAllowedCakeIds;
    std::vector<int> mAllowedFrostingIds;
    Dulcetta3HelperLib::SplineInterpolator mBeltPath;
    int mRestartIntervalMs = kRestartIntervalMs;
    // The newest entry stood at 0.075 or more at the last step: a new one would be on the path.
    bool mRoomForNextCake = false;
    std::string mSubLevelPath;
    std::vector<std::shared_ptr<Dulcetta3HelperLib::ImageObjectCompound>> mPuffs;
    // Made by the games when they are attached.
    std::unique_ptr<DU3Button> mMenuButton;
    std::shared_ptr<DU3DialogTemplate> mFirstTimeTemplate;
    // While open the belt stands still.
    DialogHandle mFirstTimeDialog;

protected:
    // Whether the cake is one of the belt entries.
    bool IsBeltEntry(const Zozu* cake) const;
    // Whether the cake is drawn on the belt: only such a cake can be taken or stacked on; one
    // waiting to enter or gone off the path still has an old position.
    bool IsOnShow(const Zozu* cake) const;
    // Deletes every belt cake but the carried one and forgets the entries.
    void DeleteBeltCakes();

private:
    // The mirror of the side picture at the opposite edge (PlaceBackgroundObjects).
    void PlaceMirroredSide(const BackImageDesc& entry, MemoryImage& image,
                           const std::string& imageId, const std::string& objectId);
    // Whether nothing holds the belt still in the smooth update.
    bool BeltMayMove() const;
    // The return flight's end: the flight and a cake that is no entry deleted.
    void EndReturnFlight();
    // Erases the entries marked for erasure, lowering the phase for each.
    void EraseMarkedHoles();
    // The target's top-left corner above the end point of the belt.
    void TargetTheEnd();
    // The first belt entry from 0, but the picked and empty ones, whose cake's opaque box
    // touches or overlaps the carried cake's; -1 when none.
    int FindDropTarget();
    // Puts the carried cake onto the target entry's cake; false when it may not go there.
    bool StackCarriedOnto(int target);
    void SetCursor(int kind);

    std::vector<Zozu*> mBeltEntries;
    // One per entry: 0 for a new entry; the age of a hole; 8 marks it for erasure.
    std::vector<int> mEntryStates;
    // One per entry: set in the step in which its next step first reaches the end.
    std::vector<uint8_t> mEndMarks;
    bool mConveyorLoaded = false;
};

} // namespace Kite
