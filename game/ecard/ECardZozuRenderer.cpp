#include "game/ecard/ECardZozuRenderer.h"

#include "game/ecard/ECardZozuBaseRenderer.h"

#include <mutex>
#include <utility>

namespace Kite {
namespace {

// The factory is read on the screen manager's loader thread and set by tests on theirs.
std::mutex gFactoryLock;
ECardZozuRendererFactory gFactory;

} // namespace

std::shared_ptr<ECardZozuRenderer> CreateECardZozuRenderer()
{
    ECardZozuRendererFactory factory;
    {
        std::lock_guard<std::mutex> lock(gFactoryLock);
        factory = gFactory;
    }
    if (factory)
        return factory();
    return std::make_shared<ECardZozuBaseRenderer>();
}

void SetECardZozuRendererFactoryForTesting(ECardZozuRendererFactory factory)
{
    std::lock_guard<std::mutex> lock(gFactoryLock);
    gFactory = std::move(factory);
}

} // namespace Kite
