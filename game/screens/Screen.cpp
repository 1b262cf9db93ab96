#include "game/screens/Screen.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/screens/Transitions.h"

namespace Kite {

Screen::Screen() = default;

Screen::~Screen()
{
    delete mTransition;
}

void Screen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
}

void Screen::RequestQuit()
{
    if (gGameApp != nullptr)
        gGameApp->QuitNow();
}

void Screen::Update()
{
    if (gScreenManager != nullptr)
        gScreenManager->Update();
    WidgetDU3::Update();
}

void Screen::TransitionFinished(int nextScreen)
{
    if (Transitions* transition = mTransition) {
        mTransition = nullptr;
        if (transition->mWidgetManager != nullptr)
            transition->mWidgetManager->RemoveWidget(transition);
        if (gApplication != nullptr)
            gApplication->AddDeferredDelete(transition);
        else
            delete transition;
    }
    if (nextScreen != kScreenKeep && gScreenManager != nullptr)
        gScreenManager->RequestScreen(nextScreen);
}

void Screen::PlaySoundOnce(const std::string& id)
{
    if (!id.empty())
        SoundCommand("PLAY," + id + ",ITER");
}

} // namespace Kite
