// Feeds arbitrary bytes as a card layout file: it loads, or fails and leaves the designer as
// it was; a loaded layout places its decorations, then at most one plate, then at most one
// cake; and the card is rendered with a cake picture of the cake renderer's size, its texts in
// a test font, either at the layout's size or as an empty card when that size is unusable.
// No picture name that leaves the data root reaches the image loader.
#include "framework/app/KiteAppBase.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/ecard/ECardDesigner.h"
#include "tests/support/TestFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool PlacementsInOrder(const Kite::ECardDesigner& designer)
{
    int last = Kite::ECardImageItem::kDecoration;
    int plates = 0;
    int cakes = 0;
    for (const Kite::ECardImageItem& item : designer.mImageItems) {
        // Decorations (2) first, then the plate (0), then the cake (1).
        const int rank = item.kind == Kite::ECardImageItem::kDecoration ? 0 : item.kind + 1;
        const int lastRank = last == Kite::ECardImageItem::kDecoration ? 0 : last + 1;
        if (rank < lastRank)
            return false;
        plates += item.kind == Kite::ECardImageItem::kZozuBack;
        cakes += item.kind == Kite::ECardImageItem::kZozuImage;
        if (item.kind == Kite::ECardImageItem::kZozuImage && item.image != nullptr)
            return false;
        last = item.kind;
    }
    return plates <= 1 && cakes <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static Kite::KiteAppBase app;
    static TestSupport::TestFont font;
    Kite::FONT_DEFAULT = &font;
    font.mCalls.clear();
    static Kite::MemoryImage cake(&app);
    if (cake.mWidth == 0)
        cake.Create(502, 380);

    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(true);

    const std::string path = FuzzSupport::WriteInput(data, size, "MailDesign.xml");
    Kite::ECardDesigner designer;
    designer.SetSize(7, 5);
    if (!designer.Load(path)) {
        if (designer.mWidth != 7 || designer.mHeight != 5 || !designer.mImageItems.empty() ||
            !designer.mTextItems.empty() || !designer.mFreeTextItems.empty())
            __builtin_trap();
        return 0;
    }
    if (!PlacementsInOrder(designer) || designer.mTextItems.size() > 3)
        __builtin_trap();

    designer.SetTexts("Happy day", "From Ada", "A cake for you");
    if (designer.Render() != nullptr)
        __builtin_trap();
    designer.SetZozuImage(&cake);
    // A usable but large card would only make each run slow.
    const bool usable = ImageLib::IsAcceptableImageSize(designer.mWidth, designer.mHeight);
    if (usable)
        designer.SetSize(std::min(designer.mWidth, 200), std::min(designer.mHeight, 150));
    const int width = designer.mWidth;
    const int height = designer.mHeight;
    for (int round = 0; round < 2; ++round) {
        Kite::Image* card = designer.Render();
        if (card == nullptr || card != designer.GetImage())
            __builtin_trap();
        if (usable ? card->mWidth != width || card->mHeight != height
                   : card->mWidth != 0 || card->mHeight != 0)
            __builtin_trap();
    }
    images->ClearImages();
    return 0;
}
