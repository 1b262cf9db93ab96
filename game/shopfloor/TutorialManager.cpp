#include "game/shopfloor/TutorialManager.h"

namespace Kite {

TutorialManager* gTutorialManager = nullptr;

TutorialManager* TutorialManager::Instance()
{
    static TutorialManager manager;
    return &manager;
}

TutorialManager::TutorialManager()
{
    gTutorialManager = this;
}

TutorialManager::~TutorialManager()
{
    if (gTutorialManager == this)
        gTutorialManager = nullptr;
}

} // namespace Kite
