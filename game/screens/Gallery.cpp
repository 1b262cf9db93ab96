/*
 * Shows the comics the current player has unlocked as pictures on one screen, and starts the movie
 * of the one that is clicked. Loading registers the pictures, reads the design file into locations
 * that hold keys, and matches the key ids against the player's comics to set the unlocked flags.
 * Drawing and the mouse both go by those flags, so a locked key is neither drawn nor clickable.
 * The highlighted flag links the two: the mouse handlers change it, and drawing picks the key's
 * picture by it. A click leaves the key's id with the screen manager and fades to the transition
 * screen, while the back button leads to the main menu.
 */
#include "game/screens/Gallery.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screenbase/LeaveAfterFailedLoad.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <limits>

namespace Kite {

namespace {

constexpr int kFadeStyle = 9;
constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The floating pictures circle these points.
constexpr float kMotion1X = 190.0f;
constexpr float kMotion1Y = -10.0f;
constexpr float kMotion2X = 0.0f;
constexpr float kMotion2Y = 380.0f;

std::shared_ptr<Position> MakeMotion(float x, float y)
{
    auto motion = std::make_shared<Position>();
    motion->mCentreX = x;
    motion->mCentreY = y;
    return motion;
}

// The picture registered under the attribute's id; null when the attribute is absent or
// names no picture.
Image* ImageOf(const tinyxml2::XMLElement* element, const char* name)
{
    const char* id = element->Attribute(name);
    return id != nullptr ? ImageManager::Instance()->GetImage(id) : nullptr;
}

// A coordinate that is absent counts as 0. A key whose normal picture is missing stays in its
// location's list, but it is neither drawn nor hit, even when unlocked.
std::shared_ptr<GalleryKey> ReadKey(const tinyxml2::XMLElement* element)
{
    auto key = std::make_shared<GalleryKey>();
    XmlReadTextIfPresent(element, "id", key->id);
    key->image = ImageOf(element, "image");
    key->image_hl = ImageOf(element, "image_hl");
    key->x = XmlReadInt(element, "x", 0);
    key->y = XmlReadInt(element, "y", 0);
    return key;
}

std::shared_ptr<GalleryLocation> ReadLocation(const tinyxml2::XMLElement* element)
{
    auto location = std::make_shared<GalleryLocation>();
    location->image = ImageOf(element, "image");
    location->x = XmlReadInt(element, "x", 0);
    location->y = XmlReadInt(element, "y", 0);
    for (const tinyxml2::XMLElement* key = element->FirstChildElement("Key"); key != nullptr;
         key = key->NextSiblingElement("Key"))
        location->keys.push_back(ReadKey(key));
    return location;
}

void ReadBackButton(const tinyxml2::XMLElement* element, BackButtonTemplate& layout)
{
    // Each attribute that is present replaces one value; those that are absent leave the layout as
    // it was.
    XmlReadIntIfPresent(element, "x", layout.x);
    XmlReadIntIfPresent(element, "y", layout.y);
    XmlReadIntIfPresent(element, "width", layout.width);
    XmlReadIntIfPresent(element, "height", layout.height);
    XmlReadTextIfPresent(element, "image", layout.image);
    XmlReadTextIfPresent(element, "overImage", layout.overImage);
}

// A key's place on the screen, in wide numbers: both parts come from the design file.
long long KeyLeft(const GalleryLocation& location, const GalleryKey& key)
{
    // The cast comes before the addition, so the sum is made in the wide type: 2,000,000,000 in
    // both parts gives 4,000,000,000, which would overflow an int.
    return static_cast<long long>(location.x) + key.x;
}

long long KeyTop(const GalleryLocation& location, const GalleryKey& key)
{
    return static_cast<long long>(location.y) + key.y;
}

bool FitsInt(long long value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

Image* LoadButtonImage(const std::string& path)
{
    return path.empty() ? nullptr : ImageManager::Instance()->LoadImage(path, std::string(), false);
}

} // namespace

Gallery::Gallery()
    : mBackButtonLayout(std::make_shared<BackButtonTemplate>()),
      mMotion1(MakeMotion(kMotion1X, kMotion1Y)), mMotion2(MakeMotion(kMotion2X, kMotion2Y))
{
}

Gallery::~Gallery()
{
    // The button is destroyed with the members, before the Screen base is; taking it off first
    // leaves the base no pointer to a dead widget.
    if (mBackButton != nullptr)
        RemoveWidget(mBackButton.get());
}

// --- Loading ---

void Gallery::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    // The picture list has to come first: the design names its pictures by id, and ImageOf looks
    // them up while reading. The design is read even when the list fails, but both must succeed
    // for the gallery to count as loaded.
    const bool images = ImageManager::Instance()->LoadImageList(kResourcesFile, false);
    const bool design = LoadDesign();
    // A failure is only recorded here; Update acts on it later by leaving the screen.
    mGalleryLoaded = images && design;
}

void Gallery::UnloadResources()
{
    ImageManager::Instance()->UnloadImageList(kResourcesFile);
}

bool Gallery::LoadDesign()
{
    return ReadDesign(kDesignFile);
}

bool Gallery::ReadDesign(const char* path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    return ReadDesign(document);
}

bool Gallery::ReadDesign(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // Only a document without a root element fails. Missing pictures become null and missing
    // locations an empty list, and both still count as a design that was read.
    if (root == nullptr)
        return false;
    mBackground = ImageOf(root, "image");
    mBack1 = ImageOf(root, "back1");
    mBack2 = ImageOf(root, "back2");
    // Reading a design again replaces the locations instead of adding them a second time.
    mLocations.clear();
    for (const tinyxml2::XMLElement* location = root->FirstChildElement("Location");
         location != nullptr; location = location->NextSiblingElement("Location"))
        mLocations.push_back(ReadLocation(location));
    if (const tinyxml2::XMLElement* button = root->FirstChildElement("BackButton"))
        ReadBackButton(button, *mBackButtonLayout);
    // Has to follow the loop above, since it marks the keys just read.
    ApplyUnlockedComics();
    return true;
}

void Gallery::ApplyUnlockedComics()
{
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // Without a current player no key gets unlocked here, though the design still counts as read.
    if (player == nullptr)
        return;
    const std::vector<std::string>& comics = player->GetComics();
    for (const std::shared_ptr<GalleryLocation>& location : mLocations) {
        for (const std::shared_ptr<GalleryKey>& key : location->keys) {
            if (std::find(comics.begin(), comics.end(), key->id) == comics.end())
                continue;
            key->unlocked = true;
            // One unlocked key is enough for the location's own picture: with three keys of which
            // one is unlocked, the picture and that single key are drawn.
            location->unlocked = true;
        }
    }
}

// --- Life ---

void Gallery::OnAttachedToManager(WidgetManager* manager)
{
    if (mBackButton == nullptr)
        CreateBackButton();
    // A later attachment shows the same button again; a child is never added twice.
    AddWidget(mBackButton.get());
    Screen::OnAttachedToManager(manager);
}

// Runs at the first attachment only, with the layout as loading left it; a design read after that
// does not move the button.
void Gallery::CreateBackButton()
{
    const BackButtonTemplate& layout = *mBackButtonLayout;
    mBackButton = std::make_unique<DU3Button>(kBackButtonId, this);
    mBackButton->Resize(layout.x, layout.y, layout.width, layout.height);
    mBackButton->mShowHandCursorOnHover = true;
    mBackButton->mButtonImage = LoadButtonImage(layout.image);
    Image* over = LoadButtonImage(layout.overImage);
    mBackButton->mOverImage = over;
    // The same picture serves for hovering and for pressing, so it is loaded once.
    mBackButton->mDownImage = over;
}

void Gallery::OnDetachedFromManager(WidgetManager* manager)
{
    // The button is taken off but kept, so that the next attachment can add it again.
    if (mBackButton != nullptr)
        RemoveWidget(mBackButton.get());
    Screen::OnDetachedFromManager(manager);
}

void Gallery::Update()
{
    // Without its pictures or its design the gallery would be an empty screen: it goes back
    // to the main menu, as its back button does.
    if (!mGalleryLoaded && !mRetired)
        LeaveAfterFailedLoad(*this, kFadeStyle, kScreenMainMenu);
    // The floating pictures stand still while the application is inactive. Each step moves them,
    // so it is paired with a request to redraw; without a step none is made here.
    if (gApplication == nullptr || gApplication->mActive) {
        mMotion1->Step();
        mMotion2->Step();
        MarkDirty();
    }
    Screen::Update();
}

// --- Drawing ---

void Gallery::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    DrawBackground(g);
    // Locations are painted in file order, so where pictures overlap the later one covers the
    // earlier.
    for (const std::shared_ptr<GalleryLocation>& location : mLocations)
        DrawLocation(g, location);
}

void Gallery::DrawBackground(Graphics* g)
{
    g->SetColor(Color(255, 255, 255, 255));
    // Without a background the screen is filled with white, and the floating pictures are left out
    // as well.
    if (mBackground == nullptr) {
        g->FillRect(0, 0, kScreenWidth, kScreenHeight);
        return;
    }
    g->DrawImage(mBackground, 0, 0);
    if (mBack1 != nullptr)
        g->DrawImageSubpixel(mBack1, mMotion1->GetX(), mMotion1->GetY());
    if (mBack2 != nullptr)
        g->DrawImageSubpixel(mBack2, mMotion2->GetX(), mMotion2->GetY());
}

void Gallery::DrawLocation(Graphics* g, const std::shared_ptr<GalleryLocation>& location)
{
    if (location == nullptr || !location->unlocked)
        return;
    if (location->image != nullptr)
        g->DrawImage(location->image, location->x, location->y);
    // An unlocked location can still hold locked keys, so each key is checked on its own.
    for (const std::shared_ptr<GalleryKey>& key : location->keys) {
        if (!key->unlocked || key->image == nullptr)
            continue;
        const long long x = KeyLeft(*location, *key);
        const long long y = KeyTop(*location, *key);
        // A key without a hover picture shows none while the mouse is over it; one that lies
        // beyond any screen is not drawn.
        Image* picture = key->highlighted ? key->image_hl : key->image;
        if (picture != nullptr && FitsInt(x) && FitsInt(y))
            g->DrawImage(picture, static_cast<int>(x), static_cast<int>(y));
    }
}

// --- The mouse ---

bool Gallery::HitsKey(const GalleryLocation& location, const GalleryKey& key, int x, int y)
{
    if (!key.unlocked || key.image == nullptr)
        return false;
    const long long left = KeyLeft(location, key);
    const long long top = KeyTop(location, key);
    // Both edges count as inside: a key at 100 with a picture 50 wide is hit from x = 100 to x =
    // 150. The area is that of the normal picture, even while the hover picture is shown.
    return left <= x && x <= left + key.image->GetWidth() && top <= y &&
           y <= top + key.image->GetHeight();
}

void Gallery::SetCursor(int kind)
{
    if (gApplication == nullptr)
        return;
    gApplication->mCursorKind = kind;
    gApplication->UpdateCursor();
}

void Gallery::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    // The arrow is the starting point, and any key hit below changes it to the hand. The loops do
    // not stop at a hit, because the keys after it still need their old highlight cleared;
    // overlapping keys can therefore light up together.
    SetCursor(kArrowCursor);
    for (const std::shared_ptr<GalleryLocation>& location : mLocations) {
        for (const std::shared_ptr<GalleryKey>& key : location->keys) {
            if (!key->unlocked)
                continue;
            key->highlighted = false;
            if (HitsKey(*location, *key, x, y)) {
                key->highlighted = true;
                SetCursor(kHandCursor);
            }
        }
    }
}

void Gallery::MouseDown(int x, int y, int clickCode)
{
    Screen::MouseDown(x, y, clickCode);
    for (const std::shared_ptr<GalleryLocation>& location : mLocations) {
        for (const std::shared_ptr<GalleryKey>& key : location->keys) {
            if (!key->unlocked)
                continue;
            // The clicked key goes back to its normal picture, and so do the unlocked keys passed
            // on the way to it.
            key->highlighted = false;
            if (!HitsKey(*location, *key, x, y))
                continue;
            // The id that matched the player's comics also names the movie to play. It is stored
            // with the screen manager, outside this screen, which is about to be left.
            ScreenManager::Instance()->SetPendingMovieId(key->id);
            StartFadeOut(kFadeStyle, kScreenTransition, nullptr);
            // Ends both loops, so a click starts one movie at most; where keys overlap, the one
            // earlier in the file is taken.
            return;
        }
    }
}

void Gallery::OnButtonReleased(int id)
{
    // Other ids are ignored, and no pending movie is set on this way out.
    if (id == kBackButtonId)
        StartFadeOut(kFadeStyle, kScreenMainMenu, nullptr);
}

} // namespace Kite
