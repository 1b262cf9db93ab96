#include "game/app/GameConfig.h"

namespace Kite {

GameConfig* gGameConfig = nullptr;

void GameConfig::Load(const std::string& path)
{
    (void)path;
}

void GameConfig::Apply(const tinyxml2::XMLElement* root)
{
    (void)root;
}

} // namespace Kite
