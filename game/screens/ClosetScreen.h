#pragma once

#include "framework/graphics/Rect.h"
#include "game/screens/ClosetOutfit.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/LayeredDrawList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class Image;
struct BackImageDesc;

// The heroine's wardrobe, between the shop and a day. Three drawers hold outfits: the first
// "Casual", the second the outfit of the area being played and of every area visited, the
// third the wedding dress once the story is complete. A click opens a drawer, the next and
// previous buttons page through its outfits, and the heroine is shown dressed in the one
// shown, her reflection in the mirror. Leaving by the return or the play button makes that
// outfit the scene's, and the profile's when the closet was reached from the shop, so that
// the following shop-floor scenes dress her in it.
//
// The closet keeps a draw list and an objects-by-id table of its own; it uses none of the
// scene's shop floor, though each update runs the scene's frame step. Its first-time notice
// is the scene's information dialog (id 5), built from the template "InfoDialog1.xml".
class ClosetScreen : public Scene
{
public:
    static constexpr int kDrawerCount = 3;
    static constexpr int kReturnButtonId = 0;
    static constexpr int kPlayButtonId = 1;
    static constexpr int kNextButtonId = 2;
    static constexpr int kPreviousButtonId = 3;
    static constexpr int kTrophyStoryComplete = 12;
    static constexpr const char* kClosetFolder = "Resources/Screens/Closet/";
    static constexpr const char* kBackgroundFile = "Resources/Screens/Closet/Background.xml";
    static constexpr const char* kInfoDialogFile = "Resources/Dialogs/InfoDialog1.xml";
    static constexpr const char* kDrawerSound = "PLAY,SOUND_DRAWEROPEN,ITER";

    ClosetScreen();
    // Never deletes an open information dialog: the detachment takes it off the widget
    // manager and the application deletes it.
    ~ClosetScreen() override;

    // --- Loading, on the screen manager's worker ---
    // The screen name, the player's state onto the scene, then the pictures of the four
    // closet files by id.
    void RecordImageLists() override;
    // Builds the closet; IsClosetLoaded answers whether it was built.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    // Empties the draw list; the objects stay until the destructor.
    void UnloadResources() override;
    // The closet opened from the shop offers to play the day.
    void SetPreviousKind(ScreenKind kind) override;
    bool IsClosetLoaded() const { return mClosetLoaded; }
    // The outfit pictures of a closet file, registered by id (the first registration of an
    // id wins) and not drawn by themselves. A file that cannot be read adds nothing.
    void LoadOutfitImageFile(const std::string& path);
    // Shown outfit = the selected drawer's entry at the selected index; false, and nothing
    // changed, when that lies outside the lists.
    bool SelectShownOutfit();

    // --- Life on the main thread ---
    // The buttons (made once, re-added at every attachment) and the first-time notice.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    // Every key is ignored, Escape included.
    void KeyDown(int keyCode) override;
    void MouseMove(int x, int y) override;
    // Opens the drawer under the point, whatever mouse button was pressed.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnButtonReleased(int id) override;
    void ShowInfoDialog(bool show) override;
    void CloseInfoDialog() override;

    // "ID_IMAGE_TAMSEL_CLOTH_" and the others are followed by the outfit name with a to z
    // upper-cased; digits and punctuation stay.
    static std::string UpperName(const std::string& name);
    // The drawer object of drawer d (0 to 2); null when absent.
    Dulcetta3HelperLib::ImageObjectSingle* GetDrawer(int d) const;
    // The first drawer, in the order 1, 2, 3, that takes a click at the point: its list is
    // not empty, its object is there and not playing, and the point is on an opaque pixel of
    // its opening animation. -1 for none.
    int FindDrawerAt(int x, int y) const;
    // Whether a drawer switch runs.
    bool IsSwitching() const { return mPendingDrawer != -1; }

    // --- Fields ---
    // Set when the screen the closet replaced was the shop.
    bool mFromShop = false;
    // The background pictures and the drawers; never owning.
    Dulcetta3HelperLib::LayeredDrawList mClosetDrawList;
    // Every object the closet builds, by id; owned.
    std::map<std::string, std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mObjectsById;
    Rect mViewport{0, 0, 800, 600};
    // The picture parts of each listed outfit, by name.
    std::map<std::string, std::unique_ptr<ClosetOutfit>> mOutfits;
    int mSelectedIndex = 0;
    int mSelectedDrawer = 0;
    int16_t mPendingDrawer = -1;
    std::string mShownOutfit;
    // The outfit names of drawers 1, 2 and 3, in list order.
    std::vector<std::vector<std::string>> mDrawerOutfits;
    std::unique_ptr<DU3Button> mReturnButton;
    std::unique_ptr<DU3Button> mPlayButton;
    std::unique_ptr<DU3Button> mNextButton;
    std::unique_ptr<DU3Button> mPreviousButton;

private:
    // Step 4 of the loading: the background's pictures, the drawers' frames kept aside.
    void BuildBackgroundObjects();
    void BuildDrawers();
    // The picture of an entry with the entry's attribute bits added; null when it does not
    // load. The scene keeps a share of it.
    Image* LoadEntryImage(const BackImageDesc& entry);
    // A one-picture object at the entry's place, registered under the entry's id unless the
    // id has an object already (the new object is then dropped): the registered object, or
    // null when dropped.
    Dulcetta3HelperLib::ImageObject* RegisterObject(const BackImageDesc& entry, Image* image);
    Dulcetta3HelperLib::ImageObject* FindObject(const std::string& id) const;
    // The outfit file of a name taken from the level or a pack: read only when the name is one
    // plain file name.
    void LoadNamedOutfitFile(const std::string& name);
    void FillOutfitLists(const std::string& areaOutfitName, const std::string& areaName);
    void Preselect(const std::string& areaOutfitName, const std::string& areaName);
    void BuildOutfitRecords();
    // Whether the drawer index and the selected index name an entry of the lists.
    bool IsSelectionInside() const;
    ClosetOutfit* FindShownOutfit() const;
    void ShowMirror(bool visible);
    // Opening (animation 0) or closing (animation 1) from its first frame.
    void StartDrawer(Dulcetta3HelperLib::ImageObjectSingle* drawer, int animation);
    void CompleteSwitch();
    void PageOutfits(int step);
    // The outfit into the scene (and the profile, from the shop), then the fade to `kind`.
    void Leave(int kind);
    void CreateButtons();
    void DressButton(DU3Button* button, const char* pictureId, const char* overId, bool gray);
    void SetCursor(int kind);

    // The drawers' closed and open pictures and where they stand, from the background.
    Image* mDrawerClosed[kDrawerCount] = {};
    Image* mDrawerOpen[kDrawerCount] = {};
    int mDrawerX[kDrawerCount] = {};
    int mDrawerY[kDrawerCount] = {};
    bool mClosetLoaded = false;
};

} // namespace Kite
