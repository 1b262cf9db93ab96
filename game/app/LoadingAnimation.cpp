/*
 * Carries the loading picture through a wait, a fade-in, a run of growing dots and a fade-out. The
 * constructor prepares it at alpha 0, and Update only counts until mLoading is set. Update then
 * runs the delay, calls Reveal once and from there on steps the animation. Dismiss either clears
 * mLoading before the reveal or leaves a request that the next working Update turns into the
 * fade-out. Draw changes none of this state.
 */
#include "game/app/LoadingAnimation.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/TextManager.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr const char* kAnimationPath = "Resources/Loading/LoadingAnimation.xml";
constexpr uint32_t kRevealDelayMs = 500;
constexpr int kDotPeriod = 50;

} // namespace

LoadingAnimation::LoadingAnimation()
{
    Resize(mArea.mX, mArea.mY, mArea.mWidth, mArea.mHeight);
    mTextArea = mArea;
    mAnimation = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
    mAnimation->LoadFromXml(kAnimationPath);
    mAnimation->Play(false);
    if (!mAnimation->mChildren.empty()) {
        Dulcetta3HelperLib::ImageObject* first = mAnimation->mChildren.front();
        mTextArea = Rect(static_cast<int>(first->mX), static_cast<int>(first->mY),
                         first->GetWidth(), first->GetHeight());
    }
    mHasTransparencies = true;
    mTranslucent = true;
    TakeSnapshot();
    mText = TextManager::Instance()->GetText("ID_TEXT__LOADING");
    mDots = 0;
    mRevealDelay.SetPeriod(kRevealDelayMs);
    mAnimation->SetAlpha(0);
    mShownText = mText + " ";
    MarkDirty();
}

LoadingAnimation::~LoadingAnimation() = default;

void LoadingAnimation::PreloadImages()
{
    Dulcetta3HelperLib::ImageObjectCompound animation;
    animation.LoadFromXml(kAnimationPath);
}

void LoadingAnimation::Reveal()
{
    mAnimation->SetAlpha(0);
    mAnimation->mFadingIn = true;
    mAnimation->mFadingOut = false;
    mAnimation->mFadeTimer.mCounter = 0;
}

void LoadingAnimation::Dismiss()
{
    if (mRevealed)
        mFadeOutRequested = true;
    else
        mLoading = false;
}

void LoadingAnimation::Update()
{
    ++mUpdateCount;
    if (!mAnimation || !mLoading)
        return;
    // exchange reads and clears the request in one step, so one Dismiss restarts the fade timer
    // once and not on each update.
    if (mFadeOutRequested.exchange(false)) {
        mAnimation->mFadingOut = true;
        mAnimation->mFadingIn = false;
        mAnimation->mFadeTimer.mCounter = 0;
    }
    if (!mRevealed) {
        if (mRevealDelay.Tick()) {
            mRevealed = true;
            Reveal();
        }
    } else {
        if (mWidgetManager != nullptr)
            mWidgetManager->BringToFront(this);
        mAnimation->Update(mArea);
        // The text takes the current count before it advances, so the dots run 0, 1, 2, 3 and back
        // to 0, a cycle of 200 updates. The counter also runs before the reveal, so the first step
        // may come sooner than 50 updates after it.
        if (mUpdateCount % kDotPeriod == 0) {
            mShownText = mText + " " + std::string(mDots, '.');
            mDots = mDots >= 3 ? 0 : static_cast<uint8_t>(mDots + 1);
        }
    }
    MarkDirty();
}

void LoadingAnimation::Draw(Graphics* g)
{
    if (!mAnimation)
        return;
    if (mSnapshot)
        g->DrawImage(mSnapshot.get(), mArea.mX, mArea.mY, mArea.mWidth, mArea.mHeight);
    mAnimation->Draw(g);
    const int alpha = std::clamp(static_cast<int>(mAnimation->mAlpha), 0, 255);
    const Color colour(0, 138, 255, alpha);
    g->SetColor(colour);
    g->SetColorizeImages(true);
    if (Font* font = FONT_ECLATLCG12) {
        g->SetFont(font);
        // The width is measured without the dots, so the word keeps its place as they grow.
        const int textWidth = font->StringWidth(mText);
        const int textHeight =
            g->MeasureWordWrappedHeight(textWidth, mText, font->GetLineSpacing());
        const int x = mTextArea.mX + mTextArea.mWidth / 2 - textWidth / 2;
        const int y = mTextArea.mY + mTextArea.mHeight / 2 + textHeight / 3;
        font->DrawString(g, x, y, mShownText, colour, g->mClipRect);
    }
    // Put back for whatever is drawn next with the same Graphics, even when there was no font.
    g->SetColor(Color(255, 255, 255, 255));
    g->SetColorizeImages(false);
}

} // namespace Kite
