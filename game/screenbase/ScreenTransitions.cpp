// The transitions a screen starts: a full-window effect ending in a screen change, and the
// fade-out that covers or dims the screen until it is detached.
#include "game/screenbase/Screen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/Transitions.h"

namespace Kite {

namespace {

constexpr int kFirstTransitionType = 0;
constexpr int kLastTransitionType = 19;
constexpr int kDefaultTransitionType = 8;
// The fade-out that covers the screen: the type-6 fill, started nearly opaque.
constexpr int kCoveringFadeOutStyle = -100;
constexpr int kCoveringFillType = 6;
constexpr int kCoveringFillStartAlpha = 245;
// Every other style dims the screen with the type-10 fill.
constexpr int kDimmingFillType = 10;

} // namespace

void Screen::StartTransition(int type, int nextScreen, Image* snapshotSource)
{
    RetireTransition(mTransition);
    mTransition = nullptr;
    if (type < kFirstTransitionType || type > kLastTransitionType)
        type = kDefaultTransitionType;
    mTransition = new Transitions(this, type, nextScreen, snapshotSource);
    if (WidgetManager* manager = TransitionManager())
        manager->AddWidget(mTransition);
}

void Screen::StartFadeOut(int style, int nextScreen, Image* snapshotSource)
{
    RemoveSharedDialog(QUIT_DIALOG);
    RetireTransition(mFadeOut);
    mFadeOut = nullptr;
    if (style == kCoveringFadeOutStyle) {
        mFadeOut = new Transitions(this, kCoveringFillType, nextScreen, snapshotSource);
        mFadeOut->mFillAlpha = kCoveringFillStartAlpha;
    } else {
        mFadeOut = new Transitions(this, kDimmingFillType, nextScreen, snapshotSource);
    }
    if (WidgetManager* manager = TransitionManager())
        manager->AddWidget(mFadeOut);
}

WidgetManager* Screen::TransitionManager() const
{
    if (mWidgetManager != nullptr)
        return mWidgetManager;
    return gApplication != nullptr ? gApplication->GetWidgetManager() : nullptr;
}

} // namespace Kite
