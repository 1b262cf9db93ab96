// Feeds arbitrary bytes to a scene as the tutorial's shop layout and then as a background file,
// through the list reader and the picture-id reader, over the checking image loader (no file
// is read, and a picture name that leaves the data root stops the run): a layout that loads
// has at most 100 path nodes and 1024 work spots, a square path matrix and a walking graph of
// all its nodes, and every list entry read has an id or a path and no image flags.
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/LayeredDrawList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void CheckLayout(const Kite::Scene& scene, const Dulcetta3HelperLib::LayeredDrawList& list)
{
    if (scene.mPathNodes.size() > static_cast<size_t>(Kite::Scene::kMaxPathNodes) ||
        scene.mWorkSpots.size() > static_cast<size_t>(Kite::Scene::kMaxWorkSpots) ||
        scene.mPathAdjacency.size() != scene.mPathNodes.size())
        __builtin_trap();
    for (const std::vector<int>& row : scene.mPathAdjacency)
        if (row.size() != scene.mPathNodes.size())
            __builtin_trap();
    if (scene.mPathNetwork.mNodeCount != static_cast<int>(scene.mPathNodes.size()))
        __builtin_trap();
    (void)list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool installed = [] {
        FuzzSupport::InstallCheckingImageLoader(true);
        return true;
    }();
    (void)installed;
    FuzzSupport::WriteInput(data, size, "LayoutTutorial.xml");
    {
        Kite::Scene scene;
        scene.mTutorial = true;
        Dulcetta3HelperLib::LayeredDrawList list;
        if (scene.LoadLayout(&list, FuzzSupport::PrivateFolder()))
            CheckLayout(scene, list);
    }
    const std::string background = FuzzSupport::WriteInput(data, size, "Background.xml");
    for (const Kite::BackImageDesc& entry : Kite::Scene::ReadBackImageList(background))
        if (entry.rows < 1 || entry.cols < 1 || entry.attribute != 0 ||
            (entry.id.empty() && entry.path.empty()))
            __builtin_trap();
    Kite::Scene::LoadBackImageIds(background);
    // Every run starts from an empty cache, so that the pictures of earlier inputs do not pile up.
    Kite::ImageManager::Instance()->ClearImages();
    return 0;
}
