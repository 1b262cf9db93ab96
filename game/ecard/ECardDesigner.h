#pragma once

#include "game/ecard/ECardImageItem.h"
#include "game/ecard/ECardTextItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class Graphics;
class Image;

// Turns a card layout file into the picture that is mailed as an e-card: decorations, the
// plate behind the cake, the chosen part of the cake picture, then the free texts and the
// title, sender line and message the player typed, each drawn over what came before.
//
// Loading runs on the screen manager's loader thread and rendering on the main thread; the
// two never overlap, so the designer needs no lock. The placed pictures are plain pointers
// into the image cache, valid while their entries last (the e-card screen's life).
class ECardDesigner
{
public:
    // The keys of the named texts.
    enum TextKey
    {
        kTitle = 0,
        kZozuFrom = 1,
        kZozuMessage = 2,
    };

    ECardDesigner();
    // Deletes the output picture only; the cake picture and the placed images are not ours.
    virtual ~ECardDesigner();
    ECardDesigner(const ECardDesigner&) = delete;
    ECardDesigner& operator=(const ECardDesigner&) = delete;

    // Reads a layout file (pack first, then the disk). False when it cannot be opened or
    // parsed; the designer then keeps what it had.
    virtual bool Load(const std::string& path);
    // Draws the card and returns it (still ours); null, with the previous card kept, when no
    // cake picture is set. The picture returned by an earlier call is deleted.
    virtual Image* Render();
    // The cake picture for the cake placement; not owned.
    virtual void SetZozuImage(Image* image);
    // Replaces the title, sender line and message, each only where the layout has it.
    virtual void SetTexts(const std::string& title, const std::string& from,
                          const std::string& message);
    // Overrides the layout's card size.
    virtual void SetSize(int width, int height);
    // The card of the last render, or null.
    virtual Image* GetImage();

    // One "Title", "ZozuFrom", "ZozuMessage" or "Text" element.
    static ECardTextItem ReadTextItem(const tinyxml2::XMLElement* element);

    Image* mZozuImage = nullptr;
    // In drawing order: decorations, the plate, the cake.
    std::vector<ECardImageItem> mImageItems;
    std::map<int, ECardTextItem> mTextItems;
    std::vector<ECardTextItem> mFreeTextItems;
    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<Image> mImage;

private:
    void ReadPlacements(const tinyxml2::XMLElement* root);
    void ReadTexts(const tinyxml2::XMLElement* root);
    void DrawPlacement(Graphics* g, const ECardImageItem& item);
    void DrawCake(Graphics* g, const ECardImageItem& item);
    static void DrawText(Graphics* g, const ECardTextItem& item);
};

} // namespace Kite
