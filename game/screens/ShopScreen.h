#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/dialogs/DialogHandle.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
class TailEffect;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class EqSample;
class MemoryImage;

// The equipment shop between the area map and a day: the player's own floor in miniature with
// a preview of every machine place (the machine that stands there, or the silhouette of the one
// that could), the heroine standing still with a glow at her feet, the frame art of the shop's
// background file over it, the cash left and the buy panel. The shop works on the scene's copies
// of the money, the machines and the shoes, and writes them into the player only when one of
// its two buttons leaves: finish (on to the day) or dress up (to the closet).
//
// Pointing at a machine (or the heroine) opens the panel beside it after the hover delay, with
// the selected upgrade standing in its place; a click locks it under the arrow marker; the buy
// button, or a click on the offer, asks for confirmation and installs the upgrade. A long press
// on an owned machine drags it to another place that takes its kind.
class ShopScreen : public Scene
{
public:
    // What the pointer is doing, read from the fields that hold it (GetInteraction).
    enum class Interaction
    {
        Idle,       // nothing shown
        Previewing, // a machine or the heroine shown with the panel, not locked
        Locked,     // the marker over a locked machine or the heroine's shoes
        Held,       // a floor press waiting for the press timer
        Dragging,   // a machine following the pointer
        Flying,     // a machine flying to its place
    };
    // The hover delays, in ticks: between two objects and off every object.
    static constexpr int kHoverTicks = 50;
    static constexpr int kHoverOffTicks = 20;
    // The press timer, in ticks: a missed press, a press on a machine (a long press drags it)
    // and the wait after a processed press.
    static constexpr int kMissTicks = 40;
    static constexpr int kLongPressTicks = 50;
    static constexpr int kAfterPressTicks = 50;
    // The message after a swap, and how long it stays (ticks).
    static constexpr const char* kReplacedHint = "Equipment was replaced";
    static constexpr int kHintMessageTicks = 300;
    // The confirmation of a purchase.
    static constexpr int kConfirmBuyId = 500;
    // Button ids.
    static constexpr int kFinishButton = 0;
    static constexpr int kDressUpButton = 1;
    static constexpr const char* kBackgroundFile = "Resources/Screens/ShopScreen/Background.xml";

    ShopScreen();
    ~ShopScreen() override;

    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    // The scene is always loaded under "ShopScreen"; the area names the floor shown.
    void LoadResources(const std::string& name, const std::string& areaName) override;
    void UnloadResources() override;
    void RecordImageLists() override;
    void OnButtonReleased(int id) override;
    void MouseMove(int x, int y) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseWheel(int delta) override;
    void OnDialogButton(int dialogId, int buttonId) override;

    // One preview per placement with a valid work spot, invisible; false without placements
    // or work spots.
    virtual bool BuildSamples();
    // Puts every preview at its spot, shows the machine or its silhouette and adds the shown
    // ones to the floor.
    virtual void PlaceSamples();
    virtual void ShowConfirmBuyDialog();
    virtual void CloseConfirmBuyDialog();

    // Whether the floor, its layout and the shop's own background file were read.
    bool IsShopLoaded() const { return mShopLoaded; }
    // The placement a preview stands for, or null.
    EquipmentPlacement* PlacementOf(EqSample* sample) const;
    Interaction GetInteraction() const;
    // Installs the panel's selected upgrade: the shoes, the machine shown or, from a display
    // case's panel, the fridge. False when nothing was bought; the cash is the caller's.
    bool ApplyPurchase();
    // A work spot's point on the screen (the floor is shown reduced).
    Point SpotToScreen(const WorkSpot& spot) const;
    // Starts dragging an owned machine from (x, y): the given object, else the draw list's
    // active one. The home spot, or -1 when no drag started.
    int StartDrag(int x, int y, Dulcetta3HelperLib::ImageObject* object);
    // Moves a sample to a spot, finding the machine standing there as the swap partner.
    bool MoveSampleToSpot(EqSample* sample, int spot);
    // Flies the dragged sample from the drop point (minus the grab offset) to its home.
    void FlySample(int x, int y, int width, int height);

    bool mPressArmed = false;
    // Where the floor is shown: the design space reduced to (76, 26, 648, 480).
    Rect mShopRect;
    DU3Button* mFinishButton = nullptr;
    DU3Button* mDressUpButton = nullptr;
    ShopScreenBuyDialog mBuyDialog;
    // The layout objects of the background file by id; owned.
    std::map<std::string, Dulcetta3HelperLib::ImageObject*> mSingleObjects;
    std::map<std::string, Dulcetta3HelperLib::ImageObject*> mCellObjects;
    Dulcetta3HelperLib::LayeredDrawList mFrameList;
    Dulcetta3HelperLib::LayeredDrawList mOverlayList;
    // The drag: the sample dragged or flying, its home (the screen position it started from,
    // 1 while set else -1, and its spot), its opaque insets and the home saved at the drop.
    EqSample* mDraggedObject = nullptr;
    int mHomeX = -1;
    int mHomeY = -1;
    int mHomeValid = -1;
    int mHomeSpot = -1;
    Dulcetta3HelperLib::OpaqueBounds mOpaqueInsets;
    int mGrabX = 0;
    int mGrabY = 0;
    int mSavedHomeX = -1;
    int mSavedHomeY = -1;
    int mSavedHomeValid = -1;
    int mSavedHomeSpot = -1;
    Dulcetta3HelperLib::ImageObject* mSelectionMarker = nullptr;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    // One per placement with a valid work spot; owned. Paired with placements only through
    // mSamplePlacements.
    std::vector<EqSample*> mSamples;
    std::vector<EqSample*> mDropGhosts;
    std::map<EqSample*, EquipmentPlacement*> mSamplePlacements;
    Dulcetta3HelperLib::TailEffect* mFlyingEffect = nullptr;
    std::string mCashText;
    bool mHintIsDescription = false;
    std::string mHintText;
    Dulcetta3HelperLib::TimerCounter mHintTimer;
    EqSample* mSwapPartner = nullptr;
    Dulcetta3HelperLib::ImageObject* mShownObject = nullptr;
    std::vector<EqSample*> mPreviews;
    Dulcetta3HelperLib::TimerCounter mHoverTimer;
    Dulcetta3HelperLib::ImageObject* mObjectUnderPointer = nullptr;
    Dulcetta3HelperLib::ImageObject* mLockedObject = nullptr;
    EqSample* mLockedPreview = nullptr;
    uint16_t mLockedPreviewLayer = 0;
    bool mHoverSuppressed = false;
    bool mLongPressPending = false;
    bool mMouseHeld = false;
    bool mReleasedWhileHeld = false;
    Dulcetta3HelperLib::TimerCounter mPressTimer;
    bool mHeroineTargeted = false;
    bool mShoesLocked = false;
    std::shared_ptr<DU3DialogTemplate> mConfirmTemplate;
    DialogHandle mConfirmBuyDialog;

    // The layout objects of the background records, their lists and the roles of known ids.
    void BuildLayoutObjects();

private:
    // Pointing and the panel.
    bool HeroineAt(int x, int y);
    void HoverRule();
    void OpenShownPanel();
    void OpenMachinePanel(EqSample* machine);
    void OpenHeroinePanel();
    void BuildPreview();
    // The panel's selection changed: the previews of the new one, remembered when locked.
    void RebuildPreviewsAfterScroll();
    void ClearPreviews();
    void ForgetShown();
    void ReleaseAll();
    void ProcessClick();
    void PlaceMarker();
    void AskToBuy();
    // The purchase answered yes: pays, closes the panel and places the samples again.
    void FinishPurchase(int cost);
    bool SelectionAffordable() const;
    int IndexOf(const EqSample* sample) const;
    void ReplaceSample(size_t index, EquipmentPlacement& placement, bool owned);
    // Relocation.
    void LongPressCheck();
    void ShowDropGhosts(int homeSpot);
    void DropDragged(int x, int y);
    void EndDrag();
    void UpdateFlight();
    void SetCursorFromPointer();
    static void SetTimer(Dulcetta3HelperLib::TimerCounter& timer, int ticks);
    static bool InRect(const Rect& rect, int x, int y);

    void ConfigureKnownIds();
    void ConfigureBuyDialog();
    DU3Button* MakeButton(int id, const char* normalId, const char* hoverId);
    void DeleteLayoutObjects();
    void DeleteSamples();
    void DeleteOwnedList(std::vector<EqSample*>& list);
    Dulcetta3HelperLib::ImageObject* Single(const std::string& id) const;
    Dulcetta3HelperLib::ImageObject* Cell(const std::string& id) const;
    void PlaceGlow();
    void DrawTexts(Graphics* g);
    // The machine or the silhouette, by ownership.
    static void ShowOwnership(EqSample* sample, const EquipmentPlacement& placement);
    bool ValidSpot(int bindPoint) const;

    bool mShopLoaded = false;
    // Shares of the pictures the layout objects draw.
    std::vector<std::shared_ptr<MemoryImage>> mLayoutImages;
};

} // namespace Kite
