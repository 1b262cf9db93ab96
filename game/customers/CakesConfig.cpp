/*
 * Reads the cake rules from an XML file into a CakesConfig. Load checks the document's outer
 * structure, then hands each child element of "Config" to ApplySetting, which picks the reader by
 * element name. The readers write straight into the caller's config and skip values that are
 * missing or out of range, so a partial file changes only what it gives validly. Later elements
 * therefore override earlier ones, and what was in the config before serves as the default.
 */
#include "game/customers/CakesConfig.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>

namespace Kite {

CakesConfig gCakesConfig;
CakesConfig gCreateCakesConfig;

namespace {

// Layer counts are kept in a byte; a count that does not fit changes nothing.
constexpr int kMaxLayerCount = 255;

// Zero is refused as well, so a cake can always have at least one layer.
bool IsLayerCount(int count)
{
    return count >= 1 && count <= kMaxLayerCount;
}

// A scale keeps two decimals, cut rather than rounded: 0.456 is 0.45, and 0.29 (which is
// 28.999... hundredths in binary) is 0.28.
float CutToHundredths(double value)
{
    return static_cast<float>(std::trunc(value * 100.0) / 100.0);
}

// "Cakes": the layer count and one scale per layer, "scale1" to "scale<count>". Both change
// only when every scale is given and none is negative.
void ApplyCakes(const tinyxml2::XMLElement* cakes, CakesConfig& config)
{
    if (cakes->Attribute("max_cakes") == nullptr)
        return;
    const int count = XmlReadInt(cakes, "max_cakes", 0);
    if (!IsLayerCount(count))
        return;
    std::vector<float> scales;
    for (int layer = 1; layer <= count; ++layer) {
        const std::string name = "scale" + std::to_string(layer);
        double scale = 0.0;
        // Stopping early leaves the list shorter than the count, and the size check below then
        // drops the whole element. With max_cakes 3 and no scale2, one scale is read and nothing
        // changes.
        if (!XmlGetDouble(cakes, name.c_str(), 0.0, &scale) || scale < 0.0)
            break;
        scales.push_back(CutToHundredths(scale));
    }
    if (scales.size() != static_cast<size_t>(count))
        return;
    // Both are set together, after all checks, to keep one scale for each allowed layer.
    config.max_cakes = static_cast<uint8_t>(count);
    config.layerScales = std::move(scales);
}

// Unlike in "Cakes", the two values stand alone: a bad count does not stop a good scale from
// applying. The scale is kept as read, without cutting decimals, and zero is accepted.
void ApplyDecor(const tinyxml2::XMLElement* decor, CakesConfig& config)
{
    if (decor->Attribute("max_cakes") != nullptr) {
        const int count = XmlReadInt(decor, "max_cakes", 0);
        if (IsLayerCount(count))
            config.maxDecorLayers = static_cast<uint8_t>(count);
    }
    if (decor->Attribute("scale") != nullptr) {
        const float scale = XmlReadFloat(decor, "scale", 0.0f);
        if (scale >= 0.0f)
            config.decorScale = scale;
    }
}

// An absent attribute leaves the field as it was instead of turning it off.
void ApplySwitch(const tinyxml2::XMLElement* element, const char* name, bool& field)
{
    if (element->Attribute(name) != nullptr)
        field = XmlAttributeIsTrue(element, name);
}

// Names are compared exactly, case included, and an unknown element is ignored.
void ApplySetting(const tinyxml2::XMLElement* setting, CakesConfig& config)
{
    const char* name = setting->Name();
    if (std::strcmp(name, "Cakes") == 0) {
        ApplyCakes(setting, config);
    } else if (std::strcmp(name, "Decor") == 0) {
        ApplyDecor(setting, config);
    } else if (std::strcmp(name, "Frost") == 0) {
        ApplySwitch(setting, "put_to_unfrosted", config.put_to_unfrosted);
    } else if (std::strcmp(name, "Common") == 0) {
        ApplySwitch(setting, "centered", config.centered);
        ApplySwitch(setting, "scale_offsets", config.scale_offsets);
    }
}

} // namespace

bool CakesConfig::Load(CakesConfig& config, const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    // The checks that can fail all come before the first setting is applied, which is why a false
    // result leaves the config untouched.
    if (root == nullptr || std::strcmp(root->Name(), "CakesConfig") != 0)
        return false;
    const tinyxml2::XMLElement* settings = root->FirstChildElement("Config");
    if (settings == nullptr)
        return false;
    for (const tinyxml2::XMLNode* node = settings->FirstChild(); node != nullptr;
         node = node->NextSibling())
        if (const tinyxml2::XMLElement* setting = node->ToElement())
            ApplySetting(setting, config);
    // True means that the structure was found, even if single settings were skipped.
    return true;
}

} // namespace Kite
