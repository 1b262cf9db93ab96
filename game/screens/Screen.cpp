#include "game/screens/Screen.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/screens/Fader.h"
#include "game/screens/Transitions.h"

namespace Kite {

Screen::Screen() = default;

Screen::~Screen()
{
    delete mTransition;
    delete mFader;
}

void Screen::OnAttachedToManager(WidgetManager* manager)
{
    WidgetDU3::OnAttachedToManager(manager);
    if (manager == nullptr)
        return;
    if (mFader == nullptr) {
        mFader = new Fader(this);
        mFader->Resize(0, 0, 800, 600);
    }
    if (mFader->mWidgetManager == nullptr)
        manager->AddWidget(mFader);
}

void Screen::OnDetachedFromManager(WidgetManager* manager)
{
    if (mFader != nullptr && mFader->mWidgetManager == manager && manager != nullptr)
        manager->RemoveWidget(mFader);
    WidgetDU3::OnDetachedFromManager(manager);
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

void Screen::TransitionFinished(int nextScreen, Transitions* finished)
{
    (void)finished;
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
