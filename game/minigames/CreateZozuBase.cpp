/*
 * Provides the common base of the cake-making screens: it loads catalogues and background
 * pictures, sets up the shelves and turns cake descriptions into pictures. LoadResources runs the
 * steps in a fixed order, because patterns, tubes and trophies are looked up by name among the
 * background objects built before them. BuildZozu then reads those shelves, so it needs a finished
 * load to find its parts. The named and repeated objects own the background pictures' objects,
 * while the draw list and the pattern and trophy lists hold plain pointers to them. The rest lays
 * out, draws and updates the screen and handles its menu button.
 */
#include "game/minigames/CreateZozuBase.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ImageUtils.h"
#include "game/toolkit/LayeredDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectSingle;

// Transparent white: the cake picture where no part covers it.
constexpr uint32_t kEmptyPixel = 0x00FFFFFF;

// The number is padded to two digits, so trophy 7 is ID_IMAGE_TROPHY07, and TrophyNumberOf would
// not recognise an id without the zero.
std::string TrophyId(int number)
{
    return FormatString("ID_IMAGE_TROPHY%02d", number);
}

// The trophy number of a background id, 0 for an id that names no trophy.
int TrophyNumberOf(const std::string& id)
{
    for (int number = 1; number <= CreateZozuBase::kTrophyCount; ++number)
        if (id == TrophyId(number))
            return number;
    return 0;
}

bool Owns(const std::vector<int>& trophies, int number)
{
    return std::find(trophies.begin(), trophies.end(), number) != trophies.end();
}

// The picture a shelf object shows: the first image of its first animation.
Image* ShelfPicture(ImageObject* object)
{
    // The cast gives null both for a null object and for one of another kind, so callers need just
    // one check.
    auto* single = dynamic_cast<ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

void MakePickable(ImageObject& object)
{
    object.SetClickable(true);
    object.SetHoverable(true);
    object.mDraggable = false;
}

// Whether an element's offsets stay inside what the placing of its picture can compute: a
// description may come from an edited save.
bool HasDrawableOffset(const ZozuElement& element)
{
    // The offset is widened to 64 bits before abs, because the smallest 32-bit integer has no
    // positive counterpart in 32 bits.
    return std::abs(static_cast<int64_t>(element.ox)) <= CreateZozuBase::kMaxPartOffset &&
           std::abs(static_cast<int64_t>(element.oy)) <= CreateZozuBase::kMaxPartOffset;
}

// The same for a free part, whose scale also sizes its picture.
bool IsDrawablePart(const ZozuElement& element)
{
    // An infinite or NaN scale is refused first, since a size computed from it could not be turned
    // into a pixel count.
    return std::isfinite(element.scale) && element.scale <= CreateZozuBase::kMaxPartScale &&
           HasDrawableOffset(element);
}

template <typename T> T* At(const std::vector<T*>& list, int index)
{
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

} // namespace

// The catalogues and rules are global tables, not copies, so a load through one screen changes
// what other users of these tables see.
CreateZozuBase::CreateZozuBase()
    : mCakesCatalogue(&gCreateCakesInfo), mFrostingsCatalogue(&gCreateFrostInfo),
      mDecorationsCatalogue(&gCreateDecorInfo), mZozuRules(&gCreateCakesConfig)
{
}

CreateZozuBase::~CreateZozuBase()
{
    // The background owns the pattern and trophy objects; only the references go.
    mPatternPictures.clear();
    mTrophyShelf.clear();
    mTrophyNumbers.clear();
    mDialogTemplate.reset();
}

// --- Loading ---

void CreateZozuBase::LoadResources(const std::string& folder, const std::string& mode)
{
    // The flag stays false until the last step, so a load that returns early at a missing file is
    // not taken for a complete one.
    mBaseLoaded = false;
    ResetLoadState(folder, mode);
    if (!LoadCatalogueFiles(folder))
        return;
    if (!LoadBackImages(this, folder + "Background.xml"))
        return;
    // Without a current player the list stays empty, and no trophy picture is built.
    std::vector<int> trophies;
    if (const Player* player =
            gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr)
        trophies = player->trophies;
    BuildBackgroundObjects(trophies, mode);
    BuildPatternList();
    mDescription.elements.clear();
    // An area without a size leaves the description's previous width or height in place.
    if (mZozuArea.mWidth > 0)
        mDescription.width = mZozuArea.mWidth;
    if (mZozuArea.mHeight > 0)
        mDescription.height = mZozuArea.mHeight;
    BuildTubeShelf();
    BuildCatalogueShelves();
    // In other modes the trophy lists stay empty after ResetLoadState, so BuildZozu finds no
    // object for trophy elements and leaves them out.
    if (mode == kLoadOnlyMode || mode == kWeddingMode)
        BuildTrophyShelf(trophies);
    mBaseLoaded = true;
}

void CreateZozuBase::ResetLoadState(const std::string& folder, const std::string& mode)
{
    mResultMoney = 0;
    mResultEarned = 0;
    mPlayerMoneyAtLoad = 0;
    mPlayerPointsAtLoad = 0;
    if (const Player* player =
            gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr) {
        // These are the amounts before the round. CopyZozu::FinishGame adds the earnings to the
        // points kept here.
        mPlayerMoneyAtLoad = player->money;
        mPlayerPointsAtLoad = player->points;
    }
    mSceneName = mode;
    mSceneFolder = folder;
    // The draw list holds plain pointers to the background objects, so it is emptied before the
    // maps below delete them.
    mDrawList.Clear();
    // The pattern and trophy lists point at background objects: they go with them, so that
    // a load that stops early leaves no list pointing at a deleted object.
    mPatternPictures.clear();
    mTrophyShelf.clear();
    mTrophyNumbers.clear();
    mNamedObjects.clear();
    mRepeatedObjects.clear();
}

bool CreateZozuBase::LoadCatalogueFiles(const std::string& folder)
{
    // Loading stops at the first file that fails, and the later ones are not read. The cakes come
    // before the frostings, whose load is handed the cakes catalogue.
    return CakesConfig::Load(*mZozuRules, folder + "CakesConfig.xml") &&
           mCakesCatalogue->Load(nullptr, folder + "CakesInfo.xml") &&
           mFrostingsCatalogue->Load(mCakesCatalogue, folder + "FrostInfo.xml") &&
           mDecorationsCatalogue->Load(nullptr, folder + "DecorInfo.xml");
}

// Reads the same four files in the same order as LoadCatalogueFiles, but goes on after a failure
// and reports none.
void CreateZozuBase::LoadCatalogues(const std::string& folder)
{
    CakesConfig::Load(*mZozuRules, folder + "CakesConfig.xml");
    mCakesCatalogue->Load(nullptr, folder + "CakesInfo.xml");
    mFrostingsCatalogue->Load(mCakesCatalogue, folder + "FrostInfo.xml");
    mDecorationsCatalogue->Load(nullptr, folder + "DecorInfo.xml");
}

void CreateZozuBase::BuildBackgroundObjects(const std::vector<int>& trophies,
                                            const std::string& mode)
{
    const bool loadOnly = mode == kLoadOnlyMode;
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        const int trophy = TrophyNumberOf(entry.id);
        // A trophy the player does not own gets no object, so BuildTrophyShelf cannot find it by
        // name either.
        if (trophy != 0 && !Owns(trophies, trophy))
            continue;
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            continue;
        image->mTextureFlags |= entry.attribute;
        // The image object receives a plain pointer, so this shared reference keeps the picture
        // alive for it.
        mHeldImages.push_back(image);
        ImageObject* object = AddBackgroundObject(entry.id, image.get(), entry.x, entry.y);
        // In load-only mode the objects exist for lookup by name but are not put on the screen.
        if (entry.add_to_scene && !loadOnly)
            mDrawList.Add(object, static_cast<uint16_t>(entry.layer));
        if (entry.id == kSideId)
            AddMirroredSide(entry, image.get(), loadOnly);
    }
}

ImageObject* CreateZozuBase::AddBackgroundObject(const std::string& id, Image* image, int x, int y)
{
    auto object = std::make_unique<ImageObjectSingle>();
    object->AddImage(image);
    object->SetPosition(x, y, true);
    // The address is taken before the unique pointer is moved into a container, and it stays valid
    // because the move does not relocate the object.
    ImageObject* built = object.get();
    // The first object with an id keeps the name. A later one goes to the repeated list, which
    // keeps it alive for the draw list although FindNamed will not return it.
    if (mNamedObjects.count(id) == 0)
        mNamedObjects.emplace(id, std::move(object));
    else
        mRepeatedObjects.push_back(std::move(object));
    return built;
}

void CreateZozuBase::AddMirroredSide(const BackImageDesc& entry, Image* image, bool loadOnly)
{
    if (loadOnly)
        return;
    std::unique_ptr<DDImage> mirrored = MakeMirroredImage(image);
    if (mirrored == nullptr)
        return;
    mirrored->mTextureFlags |= entry.attribute;
    // One pixel past the right edge of the screen for a picture at x 0.
    const int x = 801 + entry.x - mirrored->mWidth;
    ImageObject* object = AddBackgroundObject(kMirroredSideId, mirrored.get(), x, entry.y);
    // The image manager keeps the picture from here on and deletes it.
    ImageManager::Instance()->AddImage(mirrored.release(), kMirroredSideId);
    if (entry.add_to_scene)
        mDrawList.Add(object, static_cast<uint16_t>(entry.layer));
}

void CreateZozuBase::BuildPatternList()
{
    mPatternPictures.clear();
    // The elements' ids index this list from 0, so id 0 is ID_IMAGE_PATTERN1 when all pictures
    // exist. A missing picture leaves no gap, and those after it move down one place.
    for (int number = 1; number <= kPatternCount; ++number)
        if (ImageObject* pattern = FindNamed(FormatString("ID_IMAGE_PATTERN%d", number)))
            mPatternPictures.push_back(pattern);
}

void CreateZozuBase::BuildTubeShelf()
{
    mTubeContents.clear();
    // Clearing and resizing gives kTubeCount fresh entries, however many tube pictures are found
    // below.
    mTubeContents.resize(kTubeCount);
    mTubeShelf.clear();
    for (int number = 1; number <= kTubeCount; ++number) {
        auto* background =
            dynamic_cast<ImageObjectSingle*>(FindNamed(FormatString("ID_IMAGE_TUBE%d", number)));
        if (background == nullptr)
            continue;
        // The copy shows the same pictures; where it stands is set again.
        auto tube = std::make_unique<ImageObjectSingle>(*background);
        tube->SetPosition(background->mX, background->mY, true);
        tube->CreateGrayImage(255, 255, 255, 255, 0, 0);
        MakePickable(*tube);
        mTubeShelf.push_back(std::move(tube));
    }
}

void CreateZozuBase::BuildCatalogueShelves()
{
    mZozuShelf.clear();
    // One cake is made for each catalogue entry in catalogue order, so a shelf index is also an
    // entry index.
    for (const TreatInfo& entry : mCakesCatalogue->entries) {
        auto cake = std::make_unique<ZozuCreate>(entry.id);
        MakePickable(*cake);
        mZozuShelf.push_back(std::move(cake));
    }
    // Both picture shelves get one object per table entry, in order. BuildZozu depends on this
    // when it uses a decoration's id as its shelf index.
    const auto pictureShelf = [](TreatInfoTable& table, int which,
                                 std::vector<std::unique_ptr<ImageObject>>& shelf) {
        shelf.clear();
        for (size_t index = 0; index < table.entries.size(); ++index) {
            auto object = std::make_unique<ImageObjectSingle>();
            object->AddImage(table.GetImage(static_cast<int>(index), which, -1));
            MakePickable(*object);
            shelf.push_back(std::move(object));
        }
    };
    pictureShelf(*mFrostingsCatalogue, 1, mFrostingShelf);
    pictureShelf(*mDecorationsCatalogue, 0, mDecorationShelf);
}

void CreateZozuBase::BuildTrophyShelf(const std::vector<int>& trophies)
{
    mTrophyShelf.clear();
    mTrophyNumbers.clear();
    for (int number = 1; number <= kTrophyCount; ++number) {
        if (!Owns(trophies, number))
            continue;
        // The shelf uses the background object itself, not a copy as the tubes do, so its outline
        // and pick settings apply to that object.
        ImageObject* trophy = FindNamed(TrophyId(number));
        if (trophy == nullptr)
            continue;
        trophy->CreateOutlineImage(255, 255, 255, 255, 4);
        MakePickable(*trophy);
        mTrophyShelf.push_back(trophy);
        // The map leads from object to number; BuildZozu searches it the other way round to find
        // the object for an element's id.
        mTrophyNumbers[trophy] = number;
    }
}

ImageObject* CreateZozuBase::FindNamed(const std::string& id) const
{
    // An unknown id gives null. The returned object still belongs to the map and goes when
    // ResetLoadState clears it.
    const auto found = mNamedObjects.find(id);
    return found != mNamedObjects.end() ? found->second.get() : nullptr;
}

// --- Cakes from descriptions ---

void CreateZozuBase::BuildZozu(ZozuCreate* cake, const ZozuElements& description)
{
    if (cake == nullptr)
        return;
    // The cake is emptied first, so the result depends on the description alone and not on what
    // the cake held before.
    cake->Clear();
    cake->Recompose();
    if (DDImage* canvas = cake->mCanvas.get()) {
        uint32_t* bits = canvas->GetBits();
        if (bits != nullptr) {
            // The pixels are written directly into the buffer, so the canvas must then be told of
            // the change and its alpha flags worked out again.
            std::fill(bits, bits + static_cast<size_t>(canvas->mWidth) * canvas->mHeight,
                      kEmptyPixel);
            canvas->MarkBitsModified();
        }
        canvas->RecomputeAlphaFlags();
    }
    // The frozen flag is lifted while parts are added and put back at the end, so the caller finds
    // it as it was.
    const bool frozen = cake->mFrozen;
    cake->mFrozen = false;
    // The loop runs over a copy, so a change to the caller's list while parts are added cannot
    // invalidate it.
    const std::deque<ZozuElement> elements = description.elements;
    for (const ZozuElement& element : elements) {
        switch (element.type) {
        case 0:
            // A layer with an offset beyond the limit is skipped, and the elements after it are
            // still added.
            if (HasDrawableOffset(element))
                cake->AddLayer(element.id, false, element.ox, element.oy);
            break;
        case 1:
            cake->AddFrosting(element.id);
            break;
        case 2:
            // An id outside the list gives null here, which AddFreePart ignores, so a bad
            // description loses that part and not the whole cake.
            AddFreePart(*cake, At(mPatternPictures, element.id), element);
            break;
        case 3:
            if (element.id >= 0 && static_cast<size_t>(element.id) < mDecorationShelf.size())
                AddFreePart(*cake, mDecorationShelf[element.id].get(), element);
            break;
        case 4:
            for (const auto& [trophy, number] : mTrophyNumbers)
                if (number == element.id) {
                    AddFreePart(*cake, trophy, element);
                    // This leaves the search loop alone; the break after it leaves the switch.
                    break;
                }
            break;
        default:
            break;
        }
    }
    cake->mFrozen = frozen;
}

void CreateZozuBase::AddFreePart(ZozuCreate& cake, ImageObject* shelfObject,
                                 const ZozuElement& element)
{
    // Patterns, decorations and trophies all pass through here, so the checks for a missing
    // picture and for scale and offset limits stand in one place.
    Image* picture = ShelfPicture(shelfObject);
    if (picture == nullptr || !IsDrawablePart(element))
        return;
    cake.AddPartScaled(picture, element.ox, element.oy, element.scale);
}

std::unique_ptr<DDImage> CreateZozuBase::RenderZozuImage(const ZozuElements& description)
{
    const int width = mZozuArea.mWidth;
    const int height = mZozuArea.mHeight;
    auto cake = std::make_unique<ZozuCreate>(width, height);
    BuildZozu(cake.get(), description);
    // The caller gets a picture object in any case, but it has no bits set when the cake has no
    // canvas.
    auto picture = std::make_unique<DDImage>();
    if (DDImage* canvas = cake->mCanvas.get())
        picture->SetBits(canvas->GetBits(), canvas->mWidth, canvas->mHeight, true);
    return picture;
}

// --- The screen ---

void CreateZozuBase::LayOutTubesAndDecorations()
{
    for (size_t i = 0; i < mTubeShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        // The tubes step down and to the left: the first stands at 50, 426, the second at 39, 453
        // and the third at 28, 480.
        mTubeShelf[i]->SetPosition(50 - 11 * n, 426 + 27 * n, true);
    }
    for (size_t i = 0; i < mDecorationShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        // The first four decorations zigzag between two columns: index 1 lands at 602, 450 and
        // index 2 at 570, 470. Index 4 begins the second group at 686, 430. DrawShelves splits its
        // two clip areas at the same index.
        if (n <= 3)
            mDecorationShelf[i]->SetPosition(570 + 32 * (n % 2), 430 + 20 * (n % 4), true);
        else
            mDecorationShelf[i]->SetPosition(686 + 32 * (n % 2), 430 + 26 * (n % 4), true);
    }
}

void CreateZozuBase::DrawShelves(Graphics* g, const Rect& layers, const Rect& frostings)
{
    // The state is pushed and popped around each group, so one shelf's clip area does not carry
    // over to the next.
    const auto clipped = [g](const Rect& clip, auto&& draw) {
        g->PushState();
        g->SetClipRect(clip.mX, clip.mY, clip.mWidth, clip.mHeight);
        draw();
        g->PopState();
    };
    // The frosting or tube being held is left out of its shelf. The mHeldItem test is needed
    // because the selection index alone does not tell whether something is held.
    const auto held = [this](int shelf, size_t i) {
        return mHeldItem != nullptr && mSelection[shelf] == static_cast<int>(i);
    };
    clipped(layers, [&] {
        for (auto& item : mZozuShelf)
            item->Draw(g);
    });
    clipped(frostings, [&] {
        for (size_t i = 0; i < mFrostingShelf.size(); ++i)
            if (!held(SELECT_FROSTING, i))
                mFrostingShelf[i]->Draw(g);
    });
    clipped(Rect(14, 433, 158, 105), [&] {
        for (size_t i = 0; i < mTubeShelf.size(); ++i)
            if (!held(SELECT_TUBE, i))
                mTubeShelf[i]->Draw(g);
    });
    clipped(Rect(572, 434, 95, 104), [&] {
        for (size_t i = 0; i < mDecorationShelf.size() && i < 4; ++i)
            mDecorationShelf[i]->Draw(g);
    });
    clipped(Rect(684, 434, 96, 104), [&] {
        for (size_t i = 4; i < mDecorationShelf.size(); ++i)
            mDecorationShelf[i]->Draw(g);
    });
}

// Both pictures must exist, or the button stays untouched and the result is false. Place and size
// come from the normal picture, so the highlighted one should be drawn to the same size.
bool CreateZozuBase::DressButton(DU3Button& button, const char* normal,
                                 const char* highlighted) const
{
    auto* up = dynamic_cast<ImageObjectSingle*>(FindNamed(normal));
    auto* over = dynamic_cast<ImageObjectSingle*>(FindNamed(highlighted));
    if (up == nullptr || over == nullptr)
        return false;
    button.mButtonImage = up->GetFrameImage(0, 0);
    button.mOverImage = over->GetFrameImage(0, 0);
    button.Resize(static_cast<int>(up->mX), static_cast<int>(up->mY), up->GetWidth(),
                  up->GetHeight());
    return true;
}

void CreateZozuBase::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    auto* menu = dynamic_cast<ImageObjectSingle*>(FindNamed(kMenuId));
    if (menu == nullptr)
        return;
    // The old button is taken out of the widget list before make_unique's result replaces and
    // deletes it, as the list would otherwise keep a pointer to a deleted button.
    if (mMenuButton != nullptr)
        RemoveWidget(mMenuButton.get());
    mMenuButton = std::make_unique<DU3Button>(kMenuButtonId, this);
    mMenuButton->mButtonImage = menu->GetFrameImage(0, 0);
    mMenuButton->Resize(static_cast<int>(menu->mX), static_cast<int>(menu->mY), menu->GetWidth(),
                        menu->GetHeight());
    mMenuButton->mShowHandCursorOnHover = true;
    AddWidget(mMenuButton.get());
}

void CreateZozuBase::OnDetachedFromManager(WidgetManager* manager)
{
    // Update does nothing from here on, so neither the clock nor the draw list advances while the
    // screen is detached.
    mScreenActive = false;
    Scene::OnDetachedFromManager(manager);
    // The button objects are kept after removal; OnAttachedToManager makes a new menu button when
    // the screen comes back.
    if (mMenuButton != nullptr)
        RemoveWidget(mMenuButton.get());
    if (mSecondButton != nullptr)
        RemoveWidget(mSecondButton.get());
}

void CreateZozuBase::Update()
{
    if (!mScreenActive)
        return;
    // With a CustomClock present, the level time runs only while that clock is in its shown state;
    // the draw list is updated either way.
    if (mClock == nullptr || mClock->mState == CustomClock::STATE_SHOWN)
        mLevelHud.TickClock();
    mDrawList.UpdateAll(mViewRect);
}

void CreateZozuBase::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    RenderQueuedImages(g);
    if (mDrawList.GetEntries().empty())
        return;
    // The overlay is drawn after the layers, so it ends up on top of them.
    mDrawList.DrawLayers(g);
    mDrawList.DrawOverlay(g);
}

// The base ignores presses, and the casts just mark the parameters as unused.
void CreateZozuBase::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void CreateZozuBase::MouseButtonUp(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
}

void CreateZozuBase::OnButtonReleased(int id)
{
    // The id is the one given to the button in OnAttachedToManager; other ids pass without effect.
    if (id == kMenuButtonId)
        ShowMenuDialog();
}

} // namespace Kite
