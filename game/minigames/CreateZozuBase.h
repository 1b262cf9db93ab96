#pragma once

#include "framework/graphics/Rect.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DialogHandle.h"
#include "game/minigames/ZozuCreate.h"
#include "game/shopfloor/Scene.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DDImage;
class DU3Button;
class DU3DialogTemplate;
class TreatInfoTable;
struct CakesConfig;

// The base of the screens on which the player assembles cakes from parts (the copying game
// and the wedding-cake creator), and the e-card screen's off-screen cake renderer. It loads no
// shop: it reads the cake-building catalogues of its folder, lays the screen out from the
// folder's "Background.xml", builds the shelves of parts (cake layers, frostings, decorations,
// the four piping tubes, the pattern pictures and, where trophies go on cakes, the player's
// trophies), places the menu button, runs the draw list and the level clock, and rebuilds or
// renders a cake from a saved description. Picking and placing parts is the derived screens'.
//
// The catalogues are global and every load rewrites them; cakes keep ids and names, never
// pointers into a catalogue, so a reload leaves nothing dangling. The base changes its draw
// list directly and never while the list is walked: the screen's deferred queues are not run.
class CreateZozuBase : public Scene
{
public:
    // The shelves by selection index.
    enum Shelf
    {
        SELECT_TUBE = 0,
        SELECT_ZOZU = 1,
        SELECT_FROSTING = 2,
        SELECT_DECORATION = 3,
        SELECT_TROPHY = 4,
        SELECTION_COUNT = 5,
    };

    static constexpr int kTubeCount = 4;
    static constexpr int kPatternCount = 4;
    static constexpr int kTrophyCount = 29;
    static constexpr int kMenuButtonId = 0;
    // The mode of a base that only renders: nothing goes into the draw list.
    static constexpr const char* kLoadOnlyMode = "LoadOnly";
    // The mode of the wedding-cake creator, which puts trophies on cakes.
    static constexpr const char* kWeddingMode = "WeddingZozu";
    static constexpr const char* kSideId = "ID_IMAGE_SIDE";
    static constexpr const char* kMirroredSideId = "ID_IMAGE_SIDER";
    static constexpr const char* kMenuId = "ID_IMAGE_MENU";
    // A free part beyond these is not drawn: its pixel arithmetic would overflow.
    static constexpr float kMaxPartScale = 64.0f;
    static constexpr int kMaxPartOffset = 100000;

    CreateZozuBase();
    ~CreateZozuBase() override;

    // Loads the base from `folder` (ending in a slash) in `mode` ("LoadOnly", "WeddingZozu"
    // or the copying game's screen name): the scene's counters, the four catalogues, the
    // background and the shelves. IsBaseLoaded answers whether every step succeeded.
    void LoadResources(const std::string& folder, const std::string& mode) override;
    // False from the start of a load and after a step that failed; true once it completed.
    bool IsBaseLoaded() const { return mBaseLoaded; }
    // The four catalogues of `folder`, whatever each load answers (while the screen's image
    // lists are recorded).
    void LoadCatalogues(const std::string& folder);
    // Nothing to release: the base keeps what it loaded until it is destroyed.
    void UnloadResources() override {}

    // Rebuilds `cake` from `description`, every part drawn onto its canvas as it is added;
    // nothing without a cake.
    void BuildZozu(ZozuCreate* cake, const ZozuElements& description);
    // The description's cake as a picture of the cake area's size, transparent white where no
    // part covers it.
    std::unique_ptr<DDImage> RenderZozuImage(const ZozuElements& description);

    // The menu button over the background's menu picture, when there is one.
    void OnAttachedToManager(WidgetManager* manager) override;
    // The screen stops, then the scene's detach; the buttons leave the screen's widgets.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // While the screen is active: one step of the level clock (unless a clock is shown that
    // does not run), then every object of the draw list.
    void Update() override;
    // The queued dialog snapshots, then the draw list's layers and its overlay.
    void Draw(Graphics* g) override;
    // A press or release on the base itself does nothing; the derived screens pick parts.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    // The menu button opens the pause menu.
    void OnButtonReleased(int id) override;

    // The picks the cake-building screens share; each answers whether it took the click.
    // A cake layer: only while none is held and the cake (when there is one) has fewer layers
    // than the rules allow; the first shelf cake under the click. The held cake is centred on
    // the mouse by its layer's picture, and the shelf cake pulses.
    bool PickZozuLayer(int x, int y);
    // A piping tube: the first one under the click, held turned by -45 degrees.
    bool PickTube(int x, int y);
    // Deletes the held item and clears every selection.
    void ClearHeldItem();
    // Whether (x, y) lies on an opaque pixel of the shelf cake as it is drawn, scaled down on
    // the shelf. The image objects' own pixel test reads the unscaled canvas at the object's
    // position, which on the shelf lies beside the layer the player sees.
    static bool HitsShelfCake(ZozuCreate& cake, int x, int y);
    // A frosting (with a cake, and unless a frosting is held already): the last one under the
    // click, held turned and centred on the mouse; the shelf frosting pulses.
    bool PickFrosting(int x, int y);
    // A decoration (with a cake): the first one under the click, held centred on the mouse;
    // the shelf decoration pulses.
    bool PickDecoration(int x, int y);

    // A tube holds this many stamps; then it shows its empty picture and pipes no more.
    static constexpr size_t kTubeCapacity = 500;

    // --- Fields ---
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mExtraObject;
    std::unique_ptr<DU3Button> mMenuButton;
    // A derived screen's own button, removed and deleted with the menu button.
    std::unique_ptr<DU3Button> mSecondButton;
    TreatInfoTable* mCakesCatalogue;
    TreatInfoTable* mFrostingsCatalogue;
    TreatInfoTable* mDecorationsCatalogue;
    CakesConfig* mZozuRules;
    // The player's trophies, in trophy-number order, and each one's number; the objects are
    // the background's.
    std::vector<Dulcetta3HelperLib::ImageObject*> mTrophyShelf;
    std::map<Dulcetta3HelperLib::ImageObject*, int> mTrophyNumbers;
    // One one-layer cake per entry of the cakes catalogue.
    std::vector<std::unique_ptr<ZozuCreate>> mZozuShelf;
    std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mFrostingShelf;
    std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mDecorationShelf;
    std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObject>> mTubeShelf;
    // The background's pattern pictures that exist, in pattern-number order; not owned.
    std::vector<Dulcetta3HelperLib::ImageObject*> mPatternPictures;
    // The cake being built; the derived screens'.
    ZozuCreate* mPlayerZozu = nullptr;
    // Per tube, the stamps a derived screen lays down with it.
    std::vector<std::vector<std::unique_ptr<Dulcetta3HelperLib::ImageObject>>> mTubeContents;
    // The current choice per shelf (Shelf), -1 for none.
    std::array<int, SELECTION_COUNT> mSelection{-1, -1, -1, -1, -1};
    // Set once a carried frosting has gone onto the cake.
    bool mChangedFlag = false;
    // The part the player carries with the mouse.
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> mHeldItem;
    // Where the cake is built; its size is that of every cake picture the base makes.
    Rect mZozuArea{298, 0, 502, 380};
    ZozuElements mDescription;
    std::shared_ptr<DU3DialogTemplate> mDialogTemplate;
    DialogHandle mScreenDialog;

protected:
    // The kinds of the parts a built cake's record lists.
    static constexpr int kTypeLayer = 0;
    static constexpr int kTypeFrosting = 1;
    static constexpr int kTypePattern = 2;
    static constexpr int kTypeDecoration = 3;
    static constexpr int kTypeTrophy = 4;
    // The application's mouse cursors.
    static constexpr int kArrowCursor = 0;
    static constexpr int kHandCursor = 1;
    static constexpr int kGrabCursor = 2;
    static constexpr int kRightButton = 1;
    static constexpr float kStampScale = 1.6f;

    // Sets the application's cursor, when there is an application.
    static void SetCursorKind(int kind);
    static int Truncated(float value) { return static_cast<int>(value); }
    // Shows the object's second picture (the grey one) when `empty`, else its first again.
    static void ShowEmptyPicture(Dulcetta3HelperLib::ImageObject* object, bool empty);
    // The first frame of a picture object, or null.
    static Image* FirstFrame(Dulcetta3HelperLib::ImageObject* object);

    // The record of the cake being built, which every laid part joins.
    virtual ZozuElements& BuildRecord() { return mDescription; }
    // Called once per decoration or stamp laid on the cake.
    virtual void CountPart() {}

    // The tube and decoration shelves where both building screens show them: tubes down a
    // slope on the left, decorations in two groups of two columns on the right.
    void LayOutTubesAndDecorations();
    // Draws the four shelves, each clipped to its part of the counter: the layers in `layers`,
    // the frostings in `frostings` (both screens' counters differ there), the tubes and the
    // decorations where both screens have them. The held frosting or tube is left off its shelf;
    // a held decoration stays on it, and only the decorations that exist are drawn.
    void DrawShelves(Graphics* g, const Rect& layers, const Rect& frostings);
    // Gives `button` the first pictures of the background objects `normal` and `highlighted`
    // and the normal one's rectangle; false, leaving the button as it was, when either is
    // missing or no picture object.
    bool DressButton(DU3Button& button, const char* normal, const char* highlighted) const;

    // Moves the held item with the mouse when it is being dragged; false without one.
    bool CarryHeldItem(int x, int y);
    // The mouse moved: the held item follows it, or the cursor shows a hand over a shelf item.
    void HoverShelves(int x, int y);
    // The release after a frosting went on lets go of it.
    void LetGoOfFrosting();
    // One drag event with a tube held: the stamps from the last one (lastX, lastY; -1 for
    // none) to the nozzle, each on the cake's picture (`onCakePixels`) or within the cake area.
    void Pipe(int x, int y, int& lastX, int& lastY, bool onCakePixels);
    // One stamp of pattern `tube` with its top-left corner at (x, y) of the screen.
    void Stamp(int tube, int x, int y);
    // The frosting held and its catalogue id when it touches the cake; false otherwise.
    bool HeldFrostingTouchesCake(int& index, int& id) const;
    // Whether a frosting of `id` replaces the cake's top: a different frosting that nothing was
    // laid on since. A stamp or decoration laid after it would otherwise be what goes, from the
    // cake and from the record.
    bool ReplacesTopFrosting(int id);
    // Takes the newest `count` stamps or decorations off the cake and its record; a tube whose
    // stamps go shows its full picture again.
    void TakeBackParts(int count);

    // Makes `item` the held item (in place of any held before) at (left, top), draggable and
    // dragged from (x, y).
    void HoldItem(std::unique_ptr<Dulcetta3HelperLib::ImageObject> item, int left, int top, int x,
                  int y);
    // Holds a copy of shelf item `item` (in place of any held before) as selection `index` of
    // `shelf`, turned by `rotation` degrees and centred on (x, y); false, holding nothing new,
    // for an item that is no picture object.
    bool HoldShelfCopy(Dulcetta3HelperLib::ImageObject* item, Shelf shelf, int index, int x, int y,
                       int rotation = 0);
    // A copy of a shelf picture showing the same pictures, with a grey picture of its own;
    // null for an object that is no picture object.
    static std::unique_ptr<Dulcetta3HelperLib::ImageObjectSingle>
    CopyShelfItem(Dulcetta3HelperLib::ImageObject* item);

private:
    // The scene's counters from the player, the two names, an empty draw list and no
    // background objects.
    void ResetLoadState(const std::string& folder, const std::string& mode);
    // The four catalogues, stopping at the first that fails.
    bool LoadCatalogueFiles(const std::string& folder);
    // The objects of the background entries, the side picture and its mirror.
    void BuildBackgroundObjects(const std::vector<int>& trophies, const std::string& mode);
    // The object of a picture at (x, y), registered under `id` unless the id is taken (then
    // kept among the repeated objects).
    Dulcetta3HelperLib::ImageObject* AddBackgroundObject(const std::string& id, Image* image, int x,
                                                         int y);
    void AddMirroredSide(const BackImageDesc& entry, Image* image, bool loadOnly);
    void BuildPatternList();
    void BuildTubeShelf();
    void BuildCatalogueShelves();
    void BuildTrophyShelf(const std::vector<int>& trophies);
    // The background object of `id`, or null.
    Dulcetta3HelperLib::ImageObject* FindNamed(const std::string& id) const;
    // Adds one free part of the description: its picture at (ox, oy) and its scale.
    static void AddFreePart(ZozuCreate& cake, Dulcetta3HelperLib::ImageObject* shelfObject,
                            const ZozuElement& element);

    std::atomic<bool> mBaseLoaded{false};
};

} // namespace Kite
