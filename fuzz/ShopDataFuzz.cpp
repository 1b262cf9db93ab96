// Feeds arbitrary bytes to the shop's data readers in turn: as a customers file, a difficulty
// file and a bubble layout (parsed once), and as the cake rules (through a file). Every text a
// type keeps comes from the input, the two heart lists stay as long as each other, and the
// cake rules keep one scale per layer.
#include "fuzz/FuzzInputFile.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void CheckTemplates(const Kite::CustomerManager::TemplateList& templates, size_t size)
{
    for (const auto& customer : templates) {
        if (customer->descriptor.size() > size || customer->name.size() > size ||
            customer->entrySound.size() > size || customer->sequenceFile.size() > size ||
            customer->tutorialText.size() > size || customer->animLines.size() > size)
            __builtin_trap();
        for (const auto& [id, path] : customer->animLines)
            if (id.size() + path.size() > size)
                __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) == tinyxml2::XML_SUCCESS) {
        Kite::CustomerManager::TemplateList templates;
        Kite::CustomerManager::ReadCustomersDocument(document, "Customers.xml", templates);
        if (templates.size() > size)
            __builtin_trap();
        CheckTemplates(templates, size);

        Kite::CustomerManager::DifficultyList tables;
        Kite::CustomerManager::ReadDifficultyDocument(document, "Difficulty.xml", tables);
        if (tables.size() > size)
            __builtin_trap();

        Kite::BubbleTemplate bubble;
        Kite::CustomerManager::ReadBubbleDocument(document, bubble);
        if (bubble.heartPositions.size() != bubble.heartSizes.size() ||
            bubble.heartPositions.size() > size)
            __builtin_trap();
    }

    const std::string path = FuzzSupport::WriteInput(data, size, "CakesConfig.xml");
    Kite::CakesConfig config;
    Kite::CakesConfig::Load(config, path);
    if (config.layerScales.size() != config.max_cakes || config.max_cakes == 0 ||
        config.maxDecorLayers == 0)
        __builtin_trap();
    for (const float scale : config.layerScales)
        if (!(scale >= 0.0f))
            __builtin_trap();
    if (!(config.decorScale >= 0.0f))
        __builtin_trap();
    return 0;
}
