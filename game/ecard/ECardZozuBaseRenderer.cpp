/*
 * Passes the e-card screen's renderer calls on to a cake-building base that it owns, and turns the
 * load into a yes or no by asking the base afterwards.
 */
#include "game/ecard/ECardZozuBaseRenderer.h"

#include "framework/graphics/display/DDImage.h"
#include "game/minigames/CreateZozuBase.h"

namespace Kite {

ECardZozuBaseRenderer::ECardZozuBaseRenderer() : mBase(std::make_unique<CreateZozuBase>()) {}

// Defined here because the header only declares CreateZozuBase, and unique_ptr needs the whole
// type to delete it.
ECardZozuBaseRenderer::~ECardZozuBaseRenderer() = default;

bool ECardZozuBaseRenderer::LoadResources(const std::string& folder, const std::string& mode)
{
    mBase->LoadResources(folder, mode);
    return mBase->IsBaseLoaded();
}

void ECardZozuBaseRenderer::UnloadResources()
{
    mBase->UnloadResources();
}

std::unique_ptr<MemoryImage> ECardZozuBaseRenderer::RenderZozuImage(const ZozuElements& description)
{
    return mBase->RenderZozuImage(description);
}

} // namespace Kite
