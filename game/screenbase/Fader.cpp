/*
 * Darkens the window while the application is inactive and clears it again afterwards. Update
 * compares the application's active flag with the last one seen, and a change picks the direction
 * through SetMode. From then on each update moves mElapsed one step up or down, and Draw turns its
 * share of mDuration into an alpha. Because both directions share mElapsed, a fade interrupted
 * halfway turns round without a jump.
 */
#include "game/screenbase/Fader.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenManager.h"
#include "game/screenbase/Screen.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr float kFadeStep = 0.01f;

} // namespace

Fader::Fader(Widget* owner) : mOwner(owner) {}

Fader::~Fader() = default;

void Fader::OnAttachedToManager(WidgetManager* manager)
{
    Widget::OnAttachedToManager(manager);
    SendToBack();
}

void Fader::SetDuration(float seconds)
{
    if (seconds > 0.0f)
        mDuration = seconds;
}

void Fader::SetMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    // A new mode also releases a hold; otherwise Update would return before its first step.
    mHold = false;
    mDone = false;
    mMode = mode;
}

void Fader::Reset()
{
    mDone = true;
    mElapsed = 0.0f;
}

void Fader::BringToFront()
{
    if (mWidgetManager != nullptr)
        mWidgetManager->BringToFront(this);
    if (gScreenManager != nullptr)
        if (auto* screen = dynamic_cast<Screen*>(gScreenManager->GetCurrentScreen()))
            screen->BringMouseEffectToFront();
}

void Fader::SendToBack()
{
    if (mWidgetManager != nullptr)
        mWidgetManager->SendToBack(this);
}

void Fader::Update()
{
    Widget::Update();
    // Without an application the flag counts as active, so no veil starts.
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (active != mLastActive) {
        BringToFront();
        SetMode(active ? 1 : 0);
    }
    mLastActive = active;
    if (mDone || mHold)
        return;
    MarkDirty();
    if (mOwner != nullptr)
        mOwner->MarkDirty();
    if (mMode == 0) {
        // At 0.01 an update, 0.8 takes about 80 updates; the next one only settles the value and
        // ends the fade.
        if (mElapsed < mDuration) {
            mElapsed += kFadeStep;
        } else {
            mElapsed = mDuration;
            mDone = true;
        }
    } else {
        if (mElapsed > 0.0f) {
            mElapsed -= kFadeStep;
        } else {
            SendToBack();
            mElapsed = 0.0f;
            mDone = true;
        }
    }
}

void Fader::Draw(Graphics* g)
{
    if (mDuration <= 0.0f)
        return;
    // The last step can overshoot either end, hence the clamp. At 0.4 of 0.8 the fraction is 0.5
    // and the alpha 62.
    const float fraction = std::clamp(mElapsed / mDuration, 0.0f, 1.0f);
    const int alpha = static_cast<int>(static_cast<float>(mMaxAlpha) * fraction);
    g->SetColor(Color(mRed, mGreen, mBlue, alpha));
    g->SetColorizeImages(true);
    g->FillRect(0, 0, 800, 600);
    g->SetColorizeImages(false);
}

} // namespace Kite
