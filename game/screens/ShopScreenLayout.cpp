// The shop's layout objects: one image object per record of the shop's background file, kept
// by id, the frame and overlay lists they are drawn from, and the roles of the known ids (the
// buy panel's art, the two buttons, the selection marker and the glow).
#include "game/screens/ShopScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/toolkit/ImageObjectButton.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <memory>
#include <utility>

namespace Kite {

namespace {

constexpr int kMarkerFrameMs = 66;
constexpr int kPanelX = 38;
constexpr int kPanelY = 48;

// Accepts null, since dynamic_cast of a null pointer gives null. Callers can pass the result of
// Single() directly, and a missing id or an object of another class ends as a null image.
Image* FirstFrame(Dulcetta3HelperLib::ImageObject* object)
{
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

} // namespace

// Uses find, as operator[] would insert a null entry for an unknown id. The map keeps ownership of
// the object returned.
Dulcetta3HelperLib::ImageObject* ShopScreen::Single(const std::string& id) const
{
    const auto found = mSingleObjects.find(id);
    return found != mSingleObjects.end() ? found->second : nullptr;
}

Dulcetta3HelperLib::ImageObject* ShopScreen::Cell(const std::string& id) const
{
    const auto found = mCellObjects.find(id);
    return found != mCellObjects.end() ? found->second : nullptr;
}

// The borrowed pointers in the marker and the buy panel are nulled first, because the objects they
// may refer to are deleted below.
void ShopScreen::DeleteLayoutObjects()
{
    mSelectionMarker = nullptr;
    mBuyDialog.mRay1 = nullptr;
    mBuyDialog.mRay2 = nullptr;
    mBuyDialog.mDevicePlate = nullptr;
    mBuyDialog.mPricePlate = nullptr;
    for (auto* map : {&mSingleObjects, &mCellObjects}) {
        for (auto& [id, object] : *map) {
            // Each object leaves all three lists before its delete, or a list would keep a
            // dangling pointer.
            mDrawList.Remove(object);
            mFrameList.Remove(object);
            mOverlayList.Remove(object);
            delete object;
        }
        map->clear();
    }
    // The shares go last, since the objects deleted above were given plain pointers to these
    // pictures.
    mLayoutImages.clear();
}

// Works through the records in file order, so order decides between records that share an id.
// Roles are given out only at the end, when no object can be replaced any more.
void ShopScreen::BuildLayoutObjects()
{
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& record : mBackImages) {
        // A share keeps the picture of an object whose id a later record loads again.
        std::shared_ptr<MemoryImage> share = images->LoadSharedImage(record.path, record.id);
        MemoryImage* image = share.get();
        // A picture that does not load leaves its id without an object; later lookups return null
        // and their users skip that part.
        if (image == nullptr)
            continue;
        mLayoutImages.push_back(std::move(share));
        image->mTextureFlags = record.attribute;
        Dulcetta3HelperLib::ImageObject* object = nullptr;
        // A picture without a grid becomes a single object, anything with more than one row or
        // column a cell object. The two kinds have separate maps, so one id may appear in both.
        if (record.rows <= 1 && record.cols <= 1) {
            auto* single = new Dulcetta3HelperLib::ImageObjectSingle();
            single->AddImage(image);
            object = single;
            // A later record of the same id replaces the earlier object.
            if (Dulcetta3HelperLib::ImageObject* earlier = Single(record.id)) {
                // Taken off the frame list before the delete; the map slot still holding the old
                // pointer is overwritten just after.
                mFrameList.Remove(earlier);
                delete earlier;
            }
            mSingleObjects[record.id] = object;
        } else {
            // Unlike singles, the first cell record wins. The later one also skips the positioning
            // and the frame list below.
            if (Cell(record.id) != nullptr)
                continue; // the earlier cell object of the id stays
            image->mRows = record.rows;
            image->mColumns = record.cols;
            auto* cell = new Dulcetta3HelperLib::ImageObjectCell();
            cell->AddImage(image, nullptr);
            object = cell;
            mCellObjects[record.id] = object;
        }
        object->SetPosition(record.x, record.y, true);
        if (record.add_to_scene)
            mFrameList.Add(object, static_cast<uint16_t>(record.layer));
    }
    // Overlay entries are moved, not copied, so an object is not drawn from both lists.
    for (const Dulcetta3HelperLib::DrawEntry& entry : mFrameList.GetOverlayEntries()) {
        mOverlayList.Add(entry.mObject, Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
        mFrameList.Remove(entry.mObject);
    }
    ConfigureKnownIds();
}

void ShopScreen::ConfigureKnownIds()
{
    if (Dulcetta3HelperLib::ImageObject* marker = Cell("ID_MARK_ARROW")) {
        marker->mFrameTimeMs = kMarkerFrameMs;
        marker->SetLoopRange(-1, -1);
        marker->mRewindAtEnd = true;
        marker->Play(false);
    }
    ConfigureBuyDialog();
    // The null tests let this method run again without creating a second button; an existing one
    // keeps its pictures and place.
    if (mDressUpButton == nullptr)
        mDressUpButton = MakeButton(kDressUpButton, "ID_BUTTON_DRESSUP", "ID_BUTTON_DRESSUP_HL");
    if (mFinishButton == nullptr)
        mFinishButton = MakeButton(kFinishButton, "ID_BUTTON_FINISH", "ID_BUTTON_FINISH_HL");
}

// Init has to come first, because it creates the four buttons that setButton dresses. Without the
// background picture Init is not called, and the null tests pass over any button that does not
// exist.
void ShopScreen::ConfigureBuyDialog()
{
    ShopScreenBuyDialog& panel = mBuyDialog;
    if (Dulcetta3HelperLib::ImageObject* background = Single("ID_BUY_BG")) {
        panel.Init(background->GetWidth(), background->GetHeight());
        if (Image* picture = FirstFrame(background))
            panel.AddPart(picture, 0, 0, 1.0f);
        panel.Recompose();
        // LayoutItems and Draw use mBaseRect for the strip and the text widths, but mX and mY for
        // buttons and plates, so both must name the same corner. From 38, 48 the strip starts at
        // 58, 130.
        panel.mBaseRect = FloatRect(static_cast<float>(kPanelX), static_cast<float>(kPanelY),
                                    static_cast<float>(background->GetWidth()),
                                    static_cast<float>(background->GetHeight()));
        panel.SetPosition(kPanelX, kPanelY, false);
        panel.LayoutItems();
    }
    const auto setButton = [this](Dulcetta3HelperLib::ImageObjectButton* button, const char* id,
                                  const char* hoverId, const Color& outline) {
        Image* normal = FirstFrame(Single(id));
        Image* hover = FirstFrame(Single(hoverId));
        // Both pictures are needed; if either is missing the button is left as it was.
        if (button == nullptr || normal == nullptr || hover == nullptr)
            return;
        button->SetImages(normal, hover, nullptr, outline.mRed, outline.mGreen, outline.mBlue,
                          outline.mAlpha);
    };
    const Color arrowOutline(50, 100, 255, 200);
    const Color white(255, 255, 255, 255);
    setButton(panel.mUpArrow, "ID_BUY_ARROW_UP", "ID_BUY_ARROW_UP_HL", arrowOutline);
    setButton(panel.mDownArrow, "ID_BUY_ARROW_DOWN", "ID_BUY_ARROW_DOWN_HL", arrowOutline);
    setButton(panel.mBuyButton, "ID_BUY_BUTTON", "ID_BUY_BUTTON_HL", white);
    setButton(panel.mCloseButton, "ID_CLOSE_BUTTON", "ID_CLOSE_BUTTON_HL", white);

    Dulcetta3HelperLib::ImageObject* ray1 = Single("ID_SUN_BUY1");
    Dulcetta3HelperLib::ImageObject* ray2 = Single("ID_SUN_BUY2");
    panel.mRay1 = nullptr;
    panel.mRay2 = nullptr;
    // The rays are used as a pair or not at all. These alphas hold only until UpdatePanel sets its
    // own from the panel's fade.
    if (ray1 != nullptr && ray2 != nullptr) {
        panel.mRay1 = ray1;
        panel.mRay2 = ray2;
        ray1->SetAlpha(75);
        ray2->SetAlpha(40);
    }
    panel.mDevicePlate = Single("ID_DEVICE_BUTTON");
    panel.mPricePlate = Single("ID_PRICE_BUTTON");
    // Repeated because the rays and plates were still unset at the earlier call, which skips null
    // parts.
    panel.LayoutItems();
}

// The hover picture also serves as the pressed one. Without a normal picture the button is still
// returned, but it is given no place or size.
DU3Button* ShopScreen::MakeButton(int id, const char* normalId, const char* hoverId)
{
    auto* button = new DU3Button(id, this);
    button->mHasTransparencies = true;
    Dulcetta3HelperLib::ImageObject* object = Single(normalId);
    Image* normal = FirstFrame(object);
    Image* hover = FirstFrame(Single(hoverId));
    button->mButtonImage = normal;
    button->mOverImage = hover;
    button->mDownImage = hover;
    button->mShowHandCursorOnHover = true;
    // The layout object's y is taken as the bottom edge, so the height is subtracted to get the
    // top: y 560 with a picture 40 high puts the button at 520.
    if (object != nullptr && normal != nullptr)
        button->Resize(static_cast<int>(object->mX),
                       static_cast<int>(object->mY) - normal->GetHeight(), normal->GetWidth(),
                       normal->GetHeight());
    return button;
}

} // namespace Kite
