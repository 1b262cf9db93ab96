// Builds a cake from arbitrary element ids and kinds, as a saved cake or a received order
// names them, under cake rules chosen by the first byte, over small catalogues whose pictures
// come from a loader that reads no file. The cake keeps one entry per element in every list,
// never more layers than its rules scale nor an element above a decoration; its description
// builds the same cake again; its copy is the same cake or, where the rules refuse the stack,
// none; and taking its elements off one by one empties every list.
#include "fuzz/FuzzImageLoader.h"
#include "game/app/ImageManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A catalogue of `count` entries named after their index, each with one picture per
// `variants` (at least one) but the last, which has none.
Kite::TreatInfoTable MakeTable(const std::string& prefix, int count, int variants)
{
    Kite::TreatInfoTable table;
    table.entries.resize(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id) {
        Kite::TreatInfo& entry = table.entries[static_cast<size_t>(id)];
        entry.id = id;
        entry.name = prefix + std::to_string(id);
        entry.price = id + 1;
        entry.ox = static_cast<int16_t>(id - 2);
        entry.oy = static_cast<int16_t>(-id);
        for (int v = 0; v < variants && id + 1 < count; ++v)
            entry.imagePaths.push_back("Pictures/" + entry.name + "_" + std::to_string(v) + ".png");
        if (id % 2 == 1)
            entry.specialOffsets[1] = {id, -id};
    }
    return table;
}

void SetUpCatalogues()
{
    Kite::gCakesInfo = MakeTable("Layer", 5, 1);
    Kite::gFrostInfo = MakeTable("Frosting", 4, 5);
    Kite::gDecorInfo = MakeTable("Decoration", 3, 1);
}

Kite::CakesConfig RulesOf(uint8_t bits)
{
    Kite::CakesConfig rules;
    rules.put_to_unfrosted = (bits & 1) != 0;
    rules.scale_offsets = (bits & 2) != 0;
    rules.max_cakes = static_cast<uint8_t>(1 + (bits >> 2) % 4);
    rules.layerScales.assign(rules.max_cakes, 0.0f);
    for (size_t n = 0; n < rules.layerScales.size(); ++n)
        rules.layerScales[n] = 1.0f - 0.1f * static_cast<float>(n);
    rules.maxDecorLayers = static_cast<uint8_t>((bits >> 4) % 4);
    rules.decorScale = (bits & 0x40) != 0 ? 0.5f : 1.0f;
    return rules;
}

void Check(const Kite::Zozu& cake)
{
    const size_t elements = cake.elementIds.size();
    if (cake.elementKinds.size() != elements || cake.elementNames.size() != elements ||
        cake.priceFactors.size() != elements || cake.anchors.size() != elements ||
        cake.mParts.size() != elements)
        __builtin_trap();
    if (static_cast<size_t>(cake.CountLayers()) > cake.Rules().layerScales.size())
        __builtin_trap();
    for (size_t n = 0; n + 1 < elements; ++n)
        if (cake.elementKinds[n] == Kite::kZozuDecoration)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 512)
        return 0;
    static const bool catalogues = (SetUpCatalogues(), true);
    (void)catalogues;
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->ClearImages();
    FuzzSupport::InstallCheckingImageLoader(false);
    Kite::gCakesConfig = RulesOf(data[0]);

    // The rest alternates ids and kinds; an odd count leaves the kinds one short.
    Kite::ZozuIdList ids;
    Kite::ZozuIdList kinds;
    for (size_t n = 1; n < size; ++n)
        (n % 2 == 1 ? ids : kinds).push_back(data[n] % 8);
    {
        Kite::Zozu cake(ids, kinds);
        Check(cake);
        if (ids.size() != kinds.size() && (cake.mCanvas != nullptr || !cake.elementIds.empty()))
            __builtin_trap();
        if (cake.GetPrice() < 0)
            __builtin_trap();

        const Kite::ZozuDescriptor described(cake, 2);
        Kite::Zozu again(described.elementIds, described.elementKinds);
        Check(again);
        if (!again.EqualsIfPresent(&cake))
            __builtin_trap();

        const Kite::Zozu copy(cake);
        Check(copy);
        if (!copy.EqualsIfPresent(&cake) && !copy.elementIds.empty())
            __builtin_trap();

        while (cake.GetTopElementKind() != -1)
            cake.RemoveTopElement();
        cake.RemoveTopElement();
        Check(cake);
    }
    images->ClearImages();
    return 0;
}
