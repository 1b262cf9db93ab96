#include "game/screens/TransitionScreen.h"

#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"

#include <utility>

namespace Kite {

namespace {

constexpr ScreenFlowId kFlowGallery = 23;

} // namespace

TransitionScreen::TransitionScreen() : TransitionScreen("TransitionScreen", Color(20, 20, 24)) {}

TransitionScreen::TransitionScreen(std::string className, const Color& color)
    : PlaceholderScreen(std::move(className), color)
{
}

void TransitionScreen::Update()
{
    PlaceholderScreen::Update();
    if (mMovieFinished || mRetired)
        return;
    mMovieFinished = true;
    ContinueFlow();
}

void TransitionScreen::ContinueFlow()
{
    if (gScreenFlow == nullptr || gScreenManager == nullptr)
        return;
    if (gScreenFlow->mPrevious == kFlowGallery)
        gScreenFlow->SetState(kFlowGallery);
    else
        gScreenFlow->AdvanceCareer();
    gScreenManager->RequestFlowScreen();
}

} // namespace Kite
