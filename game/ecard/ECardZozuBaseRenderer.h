#pragma once

#include "game/ecard/ECardZozuRenderer.h"

#include <memory>

namespace Kite {

class CreateZozuBase;

// The game's cake renderer for the e-card screen: a cake-building base loaded without a
// scene, which draws each description as the cake-building screens do.
class ECardZozuBaseRenderer : public ECardZozuRenderer
{
public:
    ECardZozuBaseRenderer();
    ~ECardZozuBaseRenderer() override;

    // The base's own answer: whether every step of its load succeeded.
    bool LoadResources(const std::string& folder, const std::string& mode) override;
    void UnloadResources() override;
    std::unique_ptr<MemoryImage> RenderZozuImage(const ZozuElements& description) override;

private:
    std::unique_ptr<CreateZozuBase> mBase;
};

} // namespace Kite
