// The conveyor's life: construction and destruction, the entry operations, the scenery it
// loads on the screen manager's worker, its drawing and its detachment.
#include "game/minigames/ZozuConveyor.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/LevelManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/ProgressPoints.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ImageUtils.h"
#include "game/toolkit/TailEffect.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <utility>

namespace Kite {

namespace {

// Keeps the belt's entries, the scenery pictures and the power-up awards, and paints them. The
// cake, state and end-mark lists run parallel, and the picked and stacked indices point into them,
// so an insertion or erasure adjusts all five together. The draw lists are given bare pointers: an
// object shown there is owned elsewhere and has to leave its list before it is destroyed.
// LoadResources reads the back-image entries and places the back pictures; PlaceBackgroundObjects
// walks the same entries, so it has to come after. Draw then paints whatever the two lists hold.
const char* const kScreensFolder = "Resources/Screens/";
const char* const kBackId = "ID_IMAGE_BACK";
const char* const kSideId = "ID_IMAGE_SIDE";
const char* const kPowerUpImagesFile = "Resources/PowerUps/Images.xml";
const char* const kPowerUpConfigFile = "Resources/PowerUps/Config.xml";

} // namespace

ZozuConveyor::ZozuConveyor()
{
    mStartTimer.mPeriod = kStartDelayUpdates;
}

ZozuConveyor::~ZozuConveyor()
{
    mPowerUpAnimation.reset();
    // A button still among the screen's widgets leaves them as it goes.
    mMenuButton.reset();
    // A carried belt cake is deleted once, as the carried cake.
    if (mCarriedZozu != nullptr) {
        for (Zozu*& cake : mBeltEntries)
            if (cake == mCarriedZozu)
                cake = nullptr;
        delete mCarriedZozu;
        mCarriedZozu = nullptr;
    }
    mReturnFlight.reset();
    // The list points at the cakes and puffs deleted below, so it is emptied before they go.
    mBeltDrawList.Clear();
    for (Zozu* cake : mBeltEntries)
        delete cake;
    ClearEntries();
    mPuffs.clear();
    mFirstTimeTemplate.reset();
}

// ---- The entry operations ----

void ZozuConveyor::AppendEntry(Zozu* cake)
{
    InsertEntry(GetEntryCount(), cake);
}

void ZozuConveyor::InsertEntry(int index, Zozu* cake)
{
    // The clamp keeps the three insertions below in range: with 4 entries, index 9 becomes 4 and
    // appends, and -2 becomes 0.
    index = std::clamp(index, 0, GetEntryCount());
    mBeltEntries.insert(mBeltEntries.begin() + index, cake);
    mEntryStates.insert(mEntryStates.begin() + index, 0);
    mEndMarks.insert(mEndMarks.begin() + index, uint8_t{0});
    // An entry standing at the insertion point moves back too, hence >= and not >. With entry 3
    // picked, inserting at 3 makes it 4 and inserting at 4 leaves it. The unpicked value -1 is
    // below any clamped index and stays.
    if (mPickedIndex >= index)
        ++mPickedIndex;
    for (int& stacked : mStackedEntries)
        if (stacked >= index)
            ++stacked;
}

Zozu* ZozuConveyor::EraseEntry(int index)
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    Zozu* cake = mBeltEntries[index];
    mBeltEntries.erase(mBeltEntries.begin() + index);
    mEntryStates.erase(mEntryStates.begin() + index);
    mEndMarks.erase(mEndMarks.begin() + index);
    if (mPickedIndex == index)
        mPickedIndex = -1;
    else if (mPickedIndex > index)
        --mPickedIndex;
    // The erased entry's own index has to go before the others are lowered. With {2, 3} stacked,
    // erasing entry 2 leaves {3}, which becomes {2}; lowering first would give {2, 2} and lose
    // both.
    mStackedEntries.erase(std::remove(mStackedEntries.begin(), mStackedEntries.end(), index),
                          mStackedEntries.end());
    for (int& stacked : mStackedEntries)
        if (stacked > index)
            --stacked;
    return cake;
}

void ZozuConveyor::ClearEntries()
{
    mBeltEntries.clear();
    mEntryStates.clear();
    mEndMarks.clear();
    mStackedEntries.clear();
    mPickedIndex = -1;
}

bool ZozuConveyor::IsOnShow(const Zozu* cake) const
{
    // The belt step adds a cake to this list while it is on the path and removes it when it is
    // picked or off the path, so membership tells what the last step showed.
    return cake != nullptr && mBeltDrawList.Contains(cake);
}

bool ZozuConveyor::IsBeltEntry(const Zozu* cake) const
{
    return cake != nullptr &&
           std::find(mBeltEntries.begin(), mBeltEntries.end(), cake) != mBeltEntries.end();
}

void ZozuConveyor::DeleteBeltCakes()
{
    for (Zozu* cake : mBeltEntries) {
        // The carried cake survives without an entry. EndReturnFlight later finds that it is no
        // belt entry and deletes it, so it is not leaked.
        if (cake == nullptr || cake == mCarriedZozu)
            continue;
        mBeltDrawList.Remove(cake);
        delete cake;
    }
    ClearEntries();
}

// ---- Resources ----

void ZozuConveyor::LoadResources(const std::string& gameName, const std::string& screenName)
{
    mConveyorLoaded = false;
    mSceneName = gameName;
    mSceneFolder = screenName;
    mResultMoney = 0;
    mResultEarned = 0;
    // The name is joined into a path: only one plain name names a folder.
    const std::string backgroundFile = kScreensFolder + screenName + "/Background.xml";
    // The name is tested first, so a name that is not plain never reaches the file loader. Either
    // failure leaves mConveyorLoaded false and the earlier draw list and objects untouched.
    if (!IsPlainName(screenName) || !LoadBackImages(this, backgroundFile)) {
        Platform::DebugOutput(
            FormatString("%s: no background in %s\n", gameName.c_str(), backgroundFile.c_str()));
        return;
    }
    // The list points into the two collections cleared next, so it is emptied before their objects
    // are destroyed.
    mDrawList.Clear();
    mNamedObjects.clear();
    mRepeatedObjects.clear();
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        if (entry.id != kBackId)
            continue;
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            continue;
        // The flags are added to the shared picture itself, so those it already carries are kept.
        image->mTextureFlags |= entry.attribute;
        auto object = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        object->AddImage(image.get());
        object->SetPosition(entry.x, entry.y, true);
        // The object was given a bare pointer; this shared reference keeps the picture alive for
        // as long as the screen shows it.
        mHeldImages.push_back(std::move(image));
        mDrawList.Add(object.get(), 0);
        // A second picture of the id is drawn too, but found by no lookup.
        if (mNamedObjects.count(entry.id) == 0)
            mNamedObjects.emplace(entry.id, std::move(object));
        else
            mRepeatedObjects.push_back(std::move(object));
    }
    // The conditions run left to right: the power-up settings are read only once their pictures
    // have loaded, and the indicators are composed only when both steps succeed.
    if (LevelManager::Instance()->mGameMode != kGameModeStandaloneMiniGame &&
        LoadBackground(kPowerUpImagesFile) && LoadPowerUps(kPowerUpConfigFile)) {
        mBreakTime.Compose(mBreakTime.mPartsShown);
        mLightningFeet.Compose(mLightningFeet.mPartsShown);
    }
    mConveyorLoaded = true;
}

// Unlike LoadResources, this takes the entries of every id. A back picture already named there
// keeps its name, and the object made for it here joins the repeated ones.
void ZozuConveyor::PlaceBackgroundObjects(const std::string& mirroredImageId,
                                          const std::string& mirroredObjectId)
{
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            continue;
        image->mTextureFlags |= entry.attribute;
        auto object = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        object->AddImage(image.get());
        object->SetPosition(entry.x, entry.y, true);
        // An entry not added to the scene still gets its object, which can be found by id but is
        // not drawn from this list.
        if (entry.add_to_scene)
            mBeltDrawList.Add(object.get(), static_cast<uint16_t>(entry.layer));
        if (entry.id == kSideId)
            PlaceMirroredSide(entry, *image, mirroredImageId, mirroredObjectId);
        mHeldImages.push_back(std::move(image));
        if (mNamedObjects.count(entry.id) == 0)
            mNamedObjects.emplace(entry.id, std::move(object));
        else
            mRepeatedObjects.push_back(std::move(object));
    }
}

void ZozuConveyor::PlaceMirroredSide(const BackImageDesc& entry, MemoryImage& image,
                                     const std::string& imageId, const std::string& objectId)
{
    std::unique_ptr<DDImage> mirrored = MakeMirroredImage(&image);
    if (mirrored == nullptr)
        return;
    mirrored->mTextureFlags |= entry.attribute;
    // The width is read now because release() below empties the pointer.
    const int width = mirrored->GetWidth();
    ImageManager* images = ImageManager::Instance();
    images->AddImage(mirrored.release(), imageId);
    // The screen holds the mirror as it holds its other pictures: a later load under the same
    // id takes it out of the image manager, not from under the object that shows it.
    const auto held = images->FindEntry(imageId);
    // The shared reference can only come from the manager's own entry; without one there is no
    // picture to hold, and the side stays unmirrored.
    if (held == images->EntriesEnd() || held->second.image == nullptr)
        return;
    auto side = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    side->AddImage(held->second.image.get());
    // The mirror is set against the right edge of the 800-wide view: for a side picture at x 0
    // with width 120, its left edge is at 680.
    side->SetPosition(entry.x + 800 - width, entry.y, true);
    mHeldImages.push_back(held->second.image);
    if (entry.add_to_scene)
        mBeltDrawList.Add(side.get(), static_cast<uint16_t>(entry.layer));
    // For an id not seen before, the lookup creates an empty slot, which the null test below lets
    // pass.
    auto& slot = mNamedObjects[objectId];
    // A second side picture replaces the first mirror, which leaves the list before it goes.
    if (slot != nullptr)
        mBeltDrawList.Remove(slot.get());
    slot = std::move(side);
}

// ---- Drawing and detachment ----

void ZozuConveyor::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    RenderQueuedImages(g);
    // Each list is finished, overlay included, before the next begins, so the belt list covers
    // even the overlay of the screen's own list.
    for (Dulcetta3HelperLib::LayeredDrawList* list : {&mDrawList, &mBeltDrawList}) {
        if (list->GetEntries().empty())
            continue;
        list->DrawLayers(g);
        list->DrawOverlay(g);
    }
    mBreakTime.Draw(g);
    mLightningFeet.Draw(g);
}

// The button only leaves the widgets here; mMenuButton still owns it.
void ZozuConveyor::OnDetachedFromManager(WidgetManager* manager)
{
    Scene::OnDetachedFromManager(manager);
    if (mMenuButton != nullptr)
        RemoveWidget(mMenuButton.get());
}

void ZozuConveyor::StartNextPowerUpAnimation(bool animatePoint)
{
    if (mPowerUpAnimation != nullptr || mPowerUpAnimationQueue.empty())
        return;
    const int kind = mPowerUpAnimationQueue.front();
    // The award leaves the queue before its kind is checked, so an unknown kind cannot block those
    // behind it. That call starts nothing, and the next call takes the next award.
    mPowerUpAnimationQueue.pop_front();
    if (kind != 1 && kind != 2)
        return;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> animation = PlayPowerUpAnimation();
    // Without an animation the point is still given below, and mPowerUpAnimation stays null, so
    // the next call may start another award at once.
    if (animation != nullptr) {
        animation->SetPosition(kind == 1 ? 94 : 168, 284, true);
        mPowerUpAnimation = std::move(animation);
        mDrawList.Add(mPowerUpAnimation.get(), Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    }
    // The casts give both branches one type, so that a single reference can stand for either
    // indicator.
    ProgressPoints& indicator = kind == 1 ? static_cast<ProgressPoints&>(mBreakTime)
                                          : static_cast<ProgressPoints&>(mLightningFeet);
    indicator.StartPulse(1.2f, 250, 1);
    // The award is one point on top of the present level: an indicator at 2 is set to 3.
    indicator.SetPoints(indicator.mLevel + 1, animatePoint);
}

} // namespace Kite
