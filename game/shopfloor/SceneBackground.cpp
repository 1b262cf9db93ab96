// The background of a scene: the objects of its "Background.xml", the extra image files looked
// up by id, and the two readers of "BackImages" lists that need no scene.
#include "game/shopfloor/Scene.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/XmlUtils.h"

#include <array>
#include <tinyxml2.h>
#include <utility>

namespace Kite {

namespace {

// The only pieces of the equipment shop's background.
const std::array<const char*, 5> kShopPieces{{
    "ID_IMAGE_BACK",
    "ID_IMAGE_TABLE_1",
    "ID_IMAGE_TABLE_2",
    "ID_IMAGE_TABLE_3",
    "ID_IMAGE_TABLE_4",
}};
const char* const kHudId = "ID_IMAGE_HUD";
// Pictures cut into cells are drawn in pieces of 64 by 64.
constexpr int kPieces64Flag = 2;

// Compares whole ids, so an empty or merely similar id is no shop piece and its picture is never
// loaded for the shop.
bool IsShopPiece(const std::string& id)
{
    for (const char* piece : kShopPieces)
        if (id == piece)
            return true;
    return false;
}

} // namespace

// Turns the entries of mBackImages into objects. An entry that the shop or the tutorial leaves out
// is skipped before its picture is loaded, and a picture that fails to load drops only its own
// entry, whereas LoadBackground gives up there.
void Scene::BuildBackground()
{
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        if (mSceneName == kShopScreenName && !IsShopPiece(entry.id))
            continue;
        if (mTutorial && entry.id == kHudId)
            continue;
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            continue;
        // Flags are added to those the shared picture already has, never replacing them.
        image->mTextureFlags |= entry.attribute;
        // One dimension of 2 or more is enough: 1 row by 4 columns stores both numbers and sets
        // the pieces flag, while 1 by 1 leaves the picture's grid as it was.
        if (entry.rows >= 2 || entry.cols >= 2) {
            image->mRows = entry.rows;
            image->mColumns = entry.cols;
            image->mTextureFlags |= kPieces64Flag;
        }
        Dulcetta3HelperLib::ImageObject* object =
            RecordObject(entry.id, std::move(image), entry.x, entry.y);
        if (entry.add_to_scene)
            mDrawList.Add(object, static_cast<uint16_t>(entry.layer));
    }
}

// The object gets a plain pointer to the picture, so the share is kept in mHeldImages to keep the
// picture alive. If an id comes twice, the first object stays the one found by lookup and the
// second goes to mRepeatedObjects.
Dulcetta3HelperLib::ImageObject*
Scene::RecordObject(const std::string& id, std::shared_ptr<MemoryImage> image, int x, int y)
{
    auto object = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    object->AddImage(image.get());
    object->SetPosition(x, y, true);
    mHeldImages.push_back(std::move(image));
    // Taken before the moves below empty the unique_ptr; the object itself stays where it is, so
    // the pointer remains valid for the caller.
    Dulcetta3HelperLib::ImageObject* built = object.get();
    if (mNamedObjects.count(id) == 0)
        mNamedObjects.emplace(id, std::move(object));
    else
        mRepeatedObjects.push_back(std::move(object));
    return built;
}

void Scene::DeleteNamedObjects()
{
    for (const auto& [id, object] : mNamedObjects)
        TakeOutOfDrawList(object.get());
    for (const auto& object : mRepeatedObjects)
        TakeOutOfDrawList(object.get());
    mNamedObjects.clear();
    mRepeatedObjects.clear();
}

// Objects are recorded but not put into the draw list, and grid, attribute and layer are not
// applied. On a failure the objects recorded before it stay.
bool Scene::LoadBackground(const std::string& path)
{
    if (!LoadBackImages(this, path))
        return false;
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            return false;
        RecordObject(entry.id, std::move(image), entry.x, entry.y);
    }
    return true;
}

void Scene::LoadBackImageIds(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return;
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* list =
        root != nullptr ? root->FirstChildElement("BackImages") : nullptr;
    if (list == nullptr)
        return;
    ImageManager* images = ImageManager::Instance();
    for (const tinyxml2::XMLElement* entry = list->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* id = entry->Attribute("id");
        const char* file = entry->Attribute("path");
        // An empty id or path names nothing, as an absent one.
        if ((id == nullptr || *id == '\0') && (file == nullptr || *file == '\0'))
            continue;
        const int rows = XmlReadInt(entry, "rows", 1);
        const int cols = XmlReadInt(entry, "cols", 1);
        MemoryImage* image =
            images->LoadImage(file != nullptr ? file : "", id != nullptr ? id : "", false);
        // A missing or smaller dimension becomes 1: rows 3 without cols gives 3 by 1. Unlike
        // BuildBackground, this sets no texture flag.
        if (image != nullptr && (rows > 1 || cols > 1)) {
            image->mRows = rows > 1 ? rows : 1;
            image->mColumns = cols > 1 ? cols : 1;
        }
    }
}

// Returns whatever ReadBackImages put into the list, with no separate sign of a failed read.
std::vector<BackImageDesc> Scene::ReadBackImageList(const std::string& path)
{
    std::vector<BackImageDesc> list;
    ReadBackImages(path, false, list);
    return list;
}

} // namespace Kite
