#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kite {

// The rules of building a cake that come from the game's data: how many layers a cake may
// have and how each is scaled, how many layers still take a decoration and how it is scaled,
// and whether a layer may go onto an unfrosted cake.
struct CakesConfig
{
    // Reads the cake rules file at `path` into `config`: the root "CakesConfig" with a child
    // "Config", whose child elements apply in file order (one given twice applies twice).
    // False, with `config` unchanged, when the file cannot be read or has no such root and
    // child.
    static bool Load(CakesConfig& config, const std::string& path);

    // Most layers in one cake; `layerScales` has as many entries.
    uint8_t max_cakes = 3;
    // The drawing scale of layer i, from the bottom (0).
    std::vector<float> layerScales{1.0f, 0.9f, 0.8f};
    // A decoration goes only onto a cake of at most this many layers.
    uint8_t maxDecorLayers = 2;
    float decorScale = 1.0f;
    // A layer may go onto an unfrosted cake even where the caller asks for a frosted one.
    bool put_to_unfrosted = false;
    // Kept as read; nothing uses it.
    bool centered = true;
    // An element's catalogue offsets are multiplied by its drawing scale.
    bool scale_offsets = true;
};

// The shop's cake rules, and those of the cake-building games; both live for the whole run.
extern CakesConfig gCakesConfig;
extern CakesConfig gCreateCakesConfig;

} // namespace Kite
