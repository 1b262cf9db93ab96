// Feeds arbitrary bytes as a model cake file: the first description read from it is rebuilt
// into a cake of the copying game's size on a cake-building base loaded once from the sample
// copying game's folder, whose pictures come from a loader that reads no file and stops the
// run for a name that leaves the data root; the cake is then drawn into a memory picture. The
// cake keeps its canvas size and never holds more picture parts than the description has
// elements, and the same description rebuilds the same picture.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ZozuElements.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuCreate.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 360;

Kite::CreateZozuBase& LoadedBase()
{
    static Kite::CreateZozuBase* base = [] {
        Kite::AllowReadingFolder(DULCETTA3_SOURCE_DATA);
        FuzzSupport::InstallCheckingImageLoader(false);
        auto* loaded = new Kite::CreateZozuBase();
        loaded->LoadResources(std::string(DULCETTA3_SOURCE_DATA) +
                                  "/Resources/Screens/MiniGames/CopyZozu/",
                              "CopyZozu");
        if (!loaded->IsBaseLoaded())
            __builtin_trap();
        return loaded;
    }();
    return *base;
}

std::vector<uint32_t> Pixels(Kite::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + static_cast<size_t>(image.mWidth) * image.mHeight);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    Kite::CreateZozuBase& base = LoadedBase();
    const std::string path = FuzzSupport::WriteInput(data, size, "Model.xml");
    Kite::ZozuElements model;
    if (!Kite::LoadZozuDescriptionFile(model, path, ""))
        return 0;

    Kite::ZozuCreate cake(kWidth, kHeight);
    base.BuildZozu(&cake, model);
    if (cake.GetWidth() != kWidth || cake.GetHeight() != kHeight ||
        cake.mParts.size() > model.elements.size())
        __builtin_trap();
    const std::vector<uint32_t> first = Pixels(*cake.mCanvas);
    base.BuildZozu(&cake, model);
    if (Pixels(*cake.mCanvas) != first)
        __builtin_trap();

    Kite::MemoryImage picture;
    picture.Create(400, 400);
    Kite::Graphics graphics(&picture);
    cake.SetPosition(35, 20, true);
    cake.Draw(&graphics);
    return 0;
}
