#pragma once

namespace Kite {

// The in-level tutorial's steps and hints.
class TutorialManager
{
public:
    static TutorialManager* Instance();

    TutorialManager();
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;
};

extern TutorialManager* gTutorialManager;

} // namespace Kite
