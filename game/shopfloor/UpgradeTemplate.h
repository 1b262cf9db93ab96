#pragma once

#include "game/shopfloor/EqTemplateParts.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

// One upgrade step of an equipment template: how the machine looks and works at that step.
// The shop's previews and catalogue read the name, description, cost and free flag; the
// machine builder reads the rest.
struct UpgradeTemplate
{
    // Bought for nothing: the file writes its cost as "FREE".
    bool free = false;
    int step = 0;
    // The display texts, looked up when the step is read.
    std::string name;
    // The machine's pictures at this step: comma-separated image ids, one for a still machine,
    // several for its frames.
    std::string image;
    // The price in game cash; 0 when free.
    int cost = 0;
    // The machine's work time in seconds.
    float time = 1.0f;
    // Added to the positions of this step's buttons, bars and places.
    int dx = 0;
    int dy = 0;
    // The template's shared buttons first, then the step's own.
    std::vector<std::shared_ptr<EqButtonTemplate>> buttons;
    std::vector<std::shared_ptr<EqStatusbarTemplate>> statusbars;
    std::vector<std::shared_ptr<EqTreatPlace>> treatPlaces;
    std::vector<EqReserved> reserved;
    // Each part is absent (null) when the step has none; the shadow and prototype may be the
    // template's defaults, shared with its other steps.
    std::shared_ptr<DoorTemplate> door;
    std::shared_ptr<EqShadow> shadow;
    std::shared_ptr<EqPrototype> prototype;
    std::shared_ptr<FireTemplate> fire;
    std::string description;
    std::vector<std::shared_ptr<DecorationTemplate>> decorations;
};

} // namespace Kite
