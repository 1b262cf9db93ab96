// Feeds arbitrary bytes as an animation description file: the reader keeps what it read within
// the input's bounds, and a compound built from it through a loader that answers a small
// picture for any path runs 300 updates and draws into a 64 x 64 picture without fault.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/SoundCommand.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

Kite::MemoryImage* SmallPicture(const std::string& path)
{
    auto* image = new Kite::MemoryImage();
    std::vector<uint32_t> bits(8 * 6);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = i % 3 == 0 ? 0u : 0xFF000000u | static_cast<uint32_t>(i * 0x050403u);
    image->SetBits(bits.data(), 8, 6, true);
    image->mFilePath = path;
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    static const bool installed = [] {
        Kite::ImageManager::Instance()->SetImageLoader(SmallPicture);
        Kite::SetSoundCommandObserver([](const std::string&) {});
        return true;
    }();
    (void)installed;

    // The reader on the parsed bytes: every text it keeps comes from the input, apart from a
    // frame list's held frames.
    tinyxml2::XMLDocument document;
    Kite::CustomerAnimationSet set;
    if (document.Parse(reinterpret_cast<const char*>(data), size) == tinyxml2::XML_SUCCESS)
        Kite::CustomerAnimationSet::ReadAnimationDocument(document, set);
    if (set.guid.size() > size)
        __builtin_trap();
    for (const auto& record : set.images)
        if (record->img.size() > size || record->points.size() > size ||
            record->soundId.size() > size || record->frames.size() > size + 16u * 1024u * 1024u)
            __builtin_trap();

    // The compound from the same bytes, as a file.
    const std::string path = FuzzSupport::WriteInput(data, size, "Animation.xml");
    {
        Dulcetta3HelperLib::ImageObjectCompound compound;
        compound.LoadFromXml(path);
        if (compound.mChildren.size() > set.images.size())
            __builtin_trap();
        const Kite::Rect viewport(0, 0, 800, 600);
        Kite::MemoryImage target;
        std::vector<uint32_t> bits(64 * 64, 0xFF000000u);
        target.SetBits(bits.data(), 64, 64, true);
        for (int update = 0; update < 300; ++update)
            compound.Update(viewport);
        Kite::Graphics graphics(&target);
        compound.Draw(&graphics);
        compound.HitTestPixel(10, 10, 1, -1);
    }
    Kite::ImageManager::Instance()->ClearImages();
    return 0;
}
