#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Kite {

class MemoryImage;
class ZozuElements;

// What the e-card screen needs of a cake renderer: the catalogues loaded once, then one
// 502 x 380 picture per saved cake description.
class ECardZozuRenderer
{
public:
    virtual ~ECardZozuRenderer() = default;

    // Reads the catalogues of `folder` in `mode`; true when they loaded.
    virtual bool LoadResources(const std::string& folder, const std::string& mode) = 0;
    virtual void UnloadResources() = 0;
    // A new picture of the described cake, owned by the caller; null when none can be made.
    virtual std::unique_ptr<MemoryImage> RenderZozuImage(const ZozuElements& description) = 0;
};

using ECardZozuRendererFactory = std::function<std::shared_ptr<ECardZozuRenderer>()>;

// The renderer the e-card screen loads with: the cake-building base unless a test installed a
// factory of its own.
std::shared_ptr<ECardZozuRenderer> CreateECardZozuRenderer();
// Replaces the renderer factory; an empty factory restores the cake-building base.
void SetECardZozuRendererFactoryForTesting(ECardZozuRendererFactory factory);

} // namespace Kite
