/*
 * Holds one icon factory for the whole program behind a mutex, and makes icons with a copy of it.
 */
#include "game/screens/MapLevelIcon.h"

#include <mutex>
#include <utility>

namespace Kite {

namespace {

// The map builds its icons on the screen manager's worker.
std::mutex& FactoryLock()
{
    static std::mutex lock;
    return lock;
}

MapIconFactory& InstalledFactory()
{
    static MapIconFactory factory;
    return factory;
}

} // namespace

void SetMapIconFactory(MapIconFactory factory)
{
    std::lock_guard<std::mutex> guard(FactoryLock());
    InstalledFactory() = std::move(factory);
}

std::shared_ptr<MapLevelIcon> MakeMapLevelIcon(MapIconHost* host, MapLevelDesc* design)
{
    // Copied under the lock but called after its release, so a factory may itself call
    // SetMapIconFactory without a deadlock.
    MapIconFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        factory = InstalledFactory();
    }
    return factory ? factory(host, design) : nullptr;
}

} // namespace Kite
