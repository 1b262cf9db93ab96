#include "game/shopfloor/Scene.h"

#include <utility>

namespace Kite {

Scene::Scene() : Scene("Scene", Color(200, 200, 200)) {}

Scene::Scene(std::string className, const Color& color)
    : PlaceholderScreen(std::move(className), color)
{
}

} // namespace Kite
