#pragma once

#include "framework/graphics/Rect.h"
#include "game/dialogs/DialogHandle.h"
#include "game/screens/ShopScreenBuyDialog.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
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
class ShopScreen : public Scene
{
public:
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
    Dulcetta3HelperLib::ImageObject* mDraggedObject = nullptr;
    Dulcetta3HelperLib::ImageObject* mSelectionMarker = nullptr;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    // One per placement with a valid work spot; owned. Paired with placements only through
    // mSamplePlacements.
    std::vector<EqSample*> mSamples;
    std::vector<EqSample*> mDropGhosts;
    std::map<EqSample*, EquipmentPlacement*> mSamplePlacements;
    Dulcetta3HelperLib::ImageObject* mFlyingEffect = nullptr;
    std::string mCashText;
    bool mHintIsDescription = false;
    std::string mHintText;
    Dulcetta3HelperLib::TimerCounter mHintTimer;
    Dulcetta3HelperLib::ImageObject* mShownObject = nullptr;
    std::vector<EqSample*> mPreviews;
    std::shared_ptr<DU3DialogTemplate> mConfirmTemplate;
    DialogHandle mConfirmBuyDialog;

    // The layout objects of the background records, their lists and the roles of known ids.
    void BuildLayoutObjects();

private:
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
