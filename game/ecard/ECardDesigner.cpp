#include "game/ecard/ECardDesigner.h"

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <cstdint>

namespace Kite {
namespace {

// The drawing context places everything in single precision, which counts whole pixels up to
// 2^24. A position beyond that lies far outside any card and is not drawn, rather than
// overflowing on its way through the context.
constexpr int64_t kMaxPosition = int64_t{1} << 24;

bool WithinReach(int64_t x, int64_t y)
{
    return x >= -kMaxPosition && x <= kMaxPosition && y >= -kMaxPosition && y <= kMaxPosition;
}

// The picture named by the element's "image", loaded (or found in the cache) by its path.
Image* LoadPlacedImage(const tinyxml2::XMLElement* element)
{
    const char* path = element->Attribute("image");
    if (path == nullptr)
        return nullptr;
    return ImageManager::Instance()->LoadImage(path, "", false);
}

ECardImageItem ReadImageItem(const tinyxml2::XMLElement* element, int kind)
{
    ECardImageItem item;
    item.kind = kind;
    item.x = XmlReadInt(element, "xPos", 0);
    item.y = XmlReadInt(element, "yPos", 0);
    if (kind != ECardImageItem::kZozuImage)
        item.image = LoadPlacedImage(element);
    return item;
}

} // namespace

ECardDesigner::ECardDesigner() = default;

ECardDesigner::~ECardDesigner() = default;

bool ECardDesigner::Load(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;

    mImageItems.clear();
    mTextItems.clear();
    mFreeTextItems.clear();
    mWidth = XmlReadInt(root, "width", 0);
    mHeight = XmlReadInt(root, "height", 0);
    ReadPlacements(root);
    ReadTexts(root);
    return true;
}

void ECardDesigner::ReadPlacements(const tinyxml2::XMLElement* root)
{
    // Whatever their order in the file: the decorations, then the plate, then the cake.
    for (const tinyxml2::XMLElement* group = root->FirstChildElement("Images"); group != nullptr;
         group = group->NextSiblingElement("Images")) {
        for (const tinyxml2::XMLElement* image = group->FirstChildElement("Image");
             image != nullptr; image = image->NextSiblingElement("Image"))
            mImageItems.push_back(ReadImageItem(image, ECardImageItem::kDecoration));
    }
    if (const tinyxml2::XMLElement* back = root->FirstChildElement("ZozuBack"))
        mImageItems.push_back(ReadImageItem(back, ECardImageItem::kZozuBack));
    if (const tinyxml2::XMLElement* cake = root->FirstChildElement("ZozuImage")) {
        ECardImageItem item = ReadImageItem(cake, ECardImageItem::kZozuImage);
        const std::vector<int> clip = XmlReadIntList(cake, "clip");
        if (clip.size() == 4)
            item.clip = Rect(clip[0], clip[1], clip[2], clip[3]);
        mImageItems.push_back(item);
    }
}

void ECardDesigner::ReadTexts(const tinyxml2::XMLElement* root)
{
    static const std::pair<int, const char*> kNamed[] = {
        {kTitle, "Title"}, {kZozuFrom, "ZozuFrom"}, {kZozuMessage, "ZozuMessage"}};
    for (const tinyxml2::XMLElement* group = root->FirstChildElement("Texts"); group != nullptr;
         group = group->NextSiblingElement("Texts")) {
        // A later group's element replaces an earlier group's; within a group the first counts.
        for (const auto& [key, name] : kNamed) {
            if (const tinyxml2::XMLElement* element = group->FirstChildElement(name))
                mTextItems[key] = ReadTextItem(element);
        }
        for (const tinyxml2::XMLElement* text = group->FirstChildElement("Text"); text != nullptr;
             text = text->NextSiblingElement("Text"))
            mFreeTextItems.push_back(ReadTextItem(text));
    }
}

ECardTextItem ECardDesigner::ReadTextItem(const tinyxml2::XMLElement* element)
{
    ECardTextItem item;
    const char* font = element->Attribute("font");
    item.font = font != nullptr ? GetFontByName(font) : nullptr;
    item.x = XmlReadInt(element, "xPos", 0);
    item.y = XmlReadInt(element, "yPos", 0);
    if (element->Attribute("width") != nullptr && element->Attribute("height") != nullptr) {
        item.width = XmlReadInt(element, "width", 0);
        item.height = XmlReadInt(element, "height", 0);
    }
    XmlReadIntIfPresent(element, "fontRed", item.red);
    XmlReadIntIfPresent(element, "fontGreen", item.green);
    XmlReadIntIfPresent(element, "fontBlue", item.blue);
    item.centered = XmlAttributeIsTrue(element, "centered");
    XmlReadTextIfPresent(element, "text", item.text);
    if (item.font == nullptr)
        Platform::DebugOutput(FormatString(
            "The card's <%s> at (%d, %d) names no bound font (\"%s\") and is not drawn\n",
            element->Name(), item.x, item.y, font != nullptr ? font : ""));
    return item;
}

Image* ECardDesigner::Render()
{
    if (mZozuImage == nullptr)
        return nullptr;
    mImage.reset();

    auto card = std::make_unique<DDImage>();
    card->mDrawToBits = true;
    // A size from the file is checked before anything of that size is made: an unusable one
    // gives an empty card, which the card's writer refuses.
    if (!ImageLib::IsAcceptableImageSize(mWidth, mHeight)) {
        Platform::DebugOutput(
            FormatString("The card's size %d x %d is not usable\n", mWidth, mHeight));
        card->Create(0, 0);
        mImage = std::move(card);
        return mImage.get();
    }
    card->Create(mWidth, mHeight);

    Graphics g(card.get());
    for (const ECardImageItem& item : mImageItems)
        DrawPlacement(&g, item);
    // The free texts first, so that the title, sender line and message lie on top.
    for (const ECardTextItem& item : mFreeTextItems)
        DrawText(&g, item);
    for (const auto& [key, item] : mTextItems)
        DrawText(&g, item);

    mImage = std::move(card);
    return mImage.get();
}

void ECardDesigner::DrawPlacement(Graphics* g, const ECardImageItem& item)
{
    if (item.kind == ECardImageItem::kZozuImage) {
        DrawCake(g, item);
        return;
    }
    if (item.image != nullptr && WithinReach(item.x, item.y))
        g->DrawImage(item.image, item.x, item.y);
}

void ECardDesigner::DrawCake(Graphics* g, const ECardImageItem& item)
{
    // In 64 bits: the clip and the position come from the file.
    int64_t left = item.clip.mX;
    int64_t top = item.clip.mY;
    int64_t width = item.clip.mWidth;
    int64_t height = item.clip.mHeight;
    int64_t x = item.x;
    int64_t y = item.y;
    // The part of a clip left of or above the picture is empty: what remains keeps the place
    // it has in the clip.
    if (left < 0) {
        x -= left;
        width += left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        height += top;
        top = 0;
    }
    if (left + width > mZozuImage->mWidth)
        width = mZozuImage->mWidth - left;
    if (top + height > mZozuImage->mHeight)
        height = mZozuImage->mHeight - top;
    if (width <= 0 || height <= 0 || !WithinReach(x, y))
        return;
    g->DrawImage(mZozuImage, static_cast<int>(x), static_cast<int>(y),
                 Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                      static_cast<int>(height)));
}

void ECardDesigner::DrawText(Graphics* g, const ECardTextItem& item)
{
    if (item.font == nullptr || !WithinReach(item.x, item.y))
        return;
    const Color color(item.red, item.green, item.blue, 255);
    g->SetColor(color);
    g->SetFont(item.font);
    if (item.HasBox()) {
        g->DrawWordWrappedInRect(Rect(item.x, item.y, item.width, item.height), item.text, -1,
                                 item.centered ? 0 : -1);
        return;
    }
    item.font->DrawString(g, item.x, item.y, item.text, color, g->mClipRect);
}

void ECardDesigner::SetZozuImage(Image* image)
{
    mZozuImage = image;
}

void ECardDesigner::SetTexts(const std::string& title, const std::string& from,
                             const std::string& message)
{
    const std::pair<int, const std::string*> texts[] = {
        {kTitle, &title}, {kZozuFrom, &from}, {kZozuMessage, &message}};
    for (const auto& [key, text] : texts) {
        const auto found = mTextItems.find(key);
        if (found != mTextItems.end())
            found->second.text = *text;
    }
}

void ECardDesigner::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

Image* ECardDesigner::GetImage()
{
    return mImage.get();
}

} // namespace Kite
