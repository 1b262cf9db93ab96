/*
 * Runs the start-up sequence as a small state machine. LoadSplashScreens must come before the
 * widget is attached, because attaching shows the front splash. While splashes remain, Update only
 * swaps them; after that UpdateSmooth moves the logo through the spin-in (0), the shine (1) and
 * the fade-out (3), while UpdateDots carries state 2 along with the loading progress. State 4 is
 * the end, entered once the screen manager lies beneath the title. Draw shows the transforms,
 * alphas and state that these steps leave behind.
 */
#include "game/app/TitleScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/FadeTransitions.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

namespace Kite {

namespace {

const std::string kDotPrefix = "ID_IMAGE_DOT_";
constexpr float kDotScale = 0.85f;
constexpr float kDotPulsePeak = 1.2f;
// Eleven updates per phase of the pulse.
constexpr uint32_t kDotPulsePeriodMs = 110;
constexpr int kCentreX = 400;
constexpr int kCentreY = 300;
constexpr float kFadeOutSpeed = 2.0f;

// The company logo is the first splash, whatever the list file says.
constexpr int kCompanyFadeIn = 120;
// Goes into mTotalSteps, which Transitions::StepPicture counts from the start of the picture, so
// the 120 fade-in steps are part of the 300.
constexpr int kCompanyFadeOut = 300;
constexpr int kCompanyHold = 300;

// The dot number: the two characters after the prefix read as a decimal number; 0 for an id
// too short to have them.
int DotNumber(const std::string& id)
{
    if (id.size() < kDotPrefix.size() + 2)
        return 0;
    // "ID_IMAGE_DOT_07" gives 7, and so does "ID_IMAGE_DOT_07b", since only two characters are
    // read.
    return ReadLeadingInt(id.substr(kDotPrefix.size(), 2));
}

} // namespace

TitleScreen::TitleScreen(GameApp* app) : mApp(app) {}

TitleScreen::~TitleScreen() = default;

void TitleScreen::LoadSplashScreens()
{
    // The slots must exist before LoadImageSet, which writes into them by index. A slot whose dot
    // has no picture stays null, and the loops over the dots test for that.
    mDots.assign(kDotCount, nullptr);
    LoadImageSet();
    LoadLogoAnimation();

    mLogoTransform.Reset();
    mShineTransform.Reset();
    mLogoAngle = 0.0f;
    MarkDirty();

    auto company = std::make_unique<FadeTransitions>();
    company->mPicture = ImageManager::Instance()->LoadImage(kCompanyLogo, std::string(), false);
    company->mPictureX = 0;
    company->mPictureY = 0;
    company->mFadeInSteps = kCompanyFadeIn;
    company->mTotalSteps = kCompanyFadeOut;
    company->mHoldSteps = kCompanyHold;
    // Queued before LoadSplashList appends the file's splashes, which is what puts it first.
    mSplashes.push_back(std::move(company));
    LoadSplashList(this, kSplashList);
}

void TitleScreen::LoadImageSet()
{
    CustomerAnimationSet set;
    CustomerAnimationSet::LoadAnimationFile(kImageSet, set);
    for (const std::shared_ptr<CustomerStatus>& record : set.images) {
        MemoryImage* image = ImageManager::Instance()->LoadImage(record->img, record->id, false);
        if (image == nullptr)
            continue;
        // Only ids with the dot prefix become animated dots; other pictures go into mImages, where
        // FindImage looks them up at drawing time.
        if (record->id.compare(0, kDotPrefix.size(), kDotPrefix) != 0) {
            mImages[record->id] = image;
            continue;
        }
        auto dot = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        dot->AddImage(image);
        dot->SetPosition(record->xdec, record->ydec, true);
        dot->SetScale(kDotScale);
        dot->StartPulse(kDotPulsePeak, kDotPulsePeriodMs, 0);
        // A second record of the same id replaces the first dot, in its slot too.
        auto& held = mDotObjects[record->id];
        // mDots only borrows its pointers from mDotObjects. The old dot is destroyed when `held`
        // is overwritten below, so its slot is cleared first, or it would be left pointing at a
        // deleted object.
        if (held)
            std::replace(mDots.begin(), mDots.end(),
                         static_cast<Dulcetta3HelperLib::ImageObject*>(held.get()),
                         static_cast<Dulcetta3HelperLib::ImageObject*>(nullptr));
        // Numbers count from 1 and slots from 0: dot 7 goes to slot 6. A dot numbered outside 1 to
        // 18 is still owned and can be found by id, but it has no slot and is not drawn.
        const int number = DotNumber(record->id);
        if (number >= 1 && number <= kDotCount)
            mDots[number - 1] = dot.get();
        held = std::move(dot);
    }
}

void TitleScreen::LoadLogoAnimation()
{
    mLogoAnimation = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
    mLogoAnimation->LoadFromXml(kLogoAnimation);
    // The file gives each picture's centre.
    for (Dulcetta3HelperLib::ImageObject* child : mLogoAnimation->mChildren) {
        const int x = static_cast<int>(std::lround(child->mX));
        const int y = static_cast<int>(std::lround(child->mY));
        // Turns the centre into the top left corner: a picture 100 by 50 centred on (400, 300) is
        // placed at (350, 275).
        child->SetPosition(x - child->GetWidth() / 2, y - child->GetHeight() / 2, true);
    }
}

void TitleScreen::LoadSplashList(TitleScreen* title, const std::string& fileName)
{
    tinyxml2::XMLDocument document;
    if (title == nullptr || !XmlLoadDocument(&document, fileName))
        return;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("Screen");
         element != nullptr; element = element->NextSiblingElement("Screen")) {
        auto splash = std::make_unique<FadeTransitions>();
        if (!splash->LoadFromXml(element))
            continue;
        splash->ClearCapture();
        // The splashes get the address of the title's font pointer, not a font, so the title has
        // to outlive their use of it.
        splash->SetCreditFontSlot(&title->mCreditFont);
        title->mSplashes.push_back(std::move(splash));
    }
}

void TitleScreen::RequestRedraw()
{
    // Only an atomic flag is set here; MarkDirty itself is left to Update, on the thread that owns
    // the widgets.
    mRedrawRequested = true;
}

Dulcetta3HelperLib::ImageObject* TitleScreen::GetDot(int slot) const
{
    // Slots count from 0. The result is null for a slot out of range, an empty slot, or before
    // LoadSplashScreens has run.
    return slot >= 0 && slot < static_cast<int>(mDots.size()) ? mDots[slot] : nullptr;
}

Dulcetta3HelperLib::ImageObjectSingle* TitleScreen::FindDotObject(const std::string& id) const
{
    const auto found = mDotObjects.find(id);
    return found != mDotObjects.end() ? found->second.get() : nullptr;
}

void TitleScreen::OnAttachedToManager(WidgetManager* manager)
{
    Widget::OnAttachedToManager(manager);
    // Only the front splash enters the widget tree; UpdateSplashes adds the others as their turn
    // comes.
    if (!mSplashes.empty()) {
        manager->AddWidget(mSplashes.front().get());
        Platform::DebugOutput(
            FormatString("Title: splash 1 of %d\n", static_cast<int>(mSplashes.size())));
    }
}

void TitleScreen::OnDetachedFromManager(WidgetManager* manager)
{
    // The splashes leave the manager before clear() destroys them, so that it keeps no pointer to
    // a deleted widget.
    for (const std::unique_ptr<FadeTransitions>& splash : mSplashes)
        manager->RemoveWidget(splash.get());
    mSplashes.clear();
    Widget::OnDetachedFromManager(manager);
}

void TitleScreen::Update()
{
    // The exchange reads and clears the flag in one step, so a request arriving at the same moment
    // is kept for the next update, and several requests between two updates cost one redraw.
    if (mRedrawRequested.exchange(false))
        MarkDirty();
    if (!mSplashes.empty())
        UpdateSplashes();
    else
        UpdateDots();
}

void TitleScreen::UpdateSplashes()
{
    ++mUpdateCount;
    // A splash whose capture could not be taken would wait for it for ever, and the start-up
    // would stop on its black window: it is passed over, unseen.
    if (mSplashes.front()->IsActive() && mSplashes.front()->GetSnapshot() != nullptr)
        return;
    // The finished splash is held here until the end of the function, so it is still alive when
    // the manager removes it, after its successor has been added.
    std::unique_ptr<FadeTransitions> finished = std::move(mSplashes.front());
    mSplashes.pop_front();
    // The title is drawn under the last splash, which lets it show through.
    if (mSplashes.size() <= 1)
        mTitleVisible = true;
    WidgetManager* manager = mApp->GetWidgetManager();
    if (!mSplashes.empty()) {
        manager->AddWidget(mSplashes.front().get());
        manager->BringToFront(mSplashes.front().get());
        Platform::DebugOutput(
            FormatString("Title: next splash, %d left\n", static_cast<int>(mSplashes.size())));
    } else {
        // The last splash is gone: the music changes over, and from the next update on the spin-in
        // runs. mState has been 0 all along, so only the log line is written here.
        SoundCommand("FADEOUT,SOUND_LOADING0");
        SoundCommand("PLAY,SOUND_LOADING1");
        Platform::DebugOutput("Title: state 0\n");
    }
    manager->RemoveWidget(finished.get());
}

void TitleScreen::UpdateDots()
{
    ++mUpdateCount;
    BringSelfToFront();
    if (mUpdateCount % 5 == 0 && mState == 2) {
        // Rounded down: at progress 0.5 the target is 9 dots, at 0.99 it is 17, so the last dot
        // waits for full progress.
        const int target = static_cast<int>(kDotCount * mApp->GetLoadingProgress());
        // At most one dot is added on each fifth update, so a jump in the progress still shows the
        // dots one after another.
        if (mDotsShown < target && mDotsShown < kDotCount) {
            ++mDotsShown;
            if (mDotsShown == 16)
                SoundCommand("FADEOUT,SOUND_LOADING1");
        }
        // Both conditions are needed: the dots may lag behind the loading, and the last dot may
        // appear before the main thread has set the flag. Until both hold, the title stays in
        // state 2.
        if (mLoadingFinished && mDotsShown == kDotCount) {
            SetState(3);
            // UpdateSmooth divides by mSpeed, so going from 4 to 2 doubles the steps. The pulse
            // flag makes the logo shrink first in StepFadeOut.
            mSpeed = kFadeOutSpeed;
            mPulse = true;
        }
    }
    if (mState == 2) {
        // The parts are updated before MarkMovingParts, which compares their new areas with those
        // of the previous update.
        mLogoAnimation->Update(mViewRect);
        for (int n = 0; n < mDotsShown; ++n)
            if (mDots[n] != nullptr)
                mDots[n]->Update(mViewRect);
        MarkMovingParts();
    }
    // Handed over, the title draws nothing that changes: the screen beneath is drawn for its
    // own reasons.
}

void TitleScreen::MarkMovingParts()
{
    // While the dots pulse and the sparkle blinks, the backdrops and the logo stand still:
    // only where a moving part was and is now is drawn again. The sparkle changes its frame
    // in place and is drawn at every update; a dot's pulse steps its size a few times a
    // second, and the dot is drawn again when its area changes.
    std::vector<Rect> areas;
    areas.push_back(mLogoAnimation->GetDrawnArea());
    for (int n = 0; n < mDotsShown; ++n)
        if (mDots[n] != nullptr)
            areas.push_back(mDots[n]->GetDrawnArea());
    for (size_t i = 0; i < areas.size(); ++i) {
        // Dots are only ever appended to the list, so an index means the same part in both lists.
        // A dot just shown has no earlier area and marks its own; the others mark old and new
        // place together, so that no trace of the old one stays.
        if (i >= mMovingAreas.size())
            MarkDirtyArea(areas[i]);
        else if (i == 0 || areas[i] != mMovingAreas[i])
            MarkDirtyArea(Rect::Union(areas[i], mMovingAreas[i]));
    }
    mMovingAreas = std::move(areas);
}

void TitleScreen::BringSelfToFront()
{
    WidgetManager* manager = mApp->GetWidgetManager();
    // The order is changed only when another widget has come on top, not at every update.
    if (manager != nullptr && !manager->mWidgets.empty() && manager->mWidgets.back() != this)
        manager->BringToFront(this);
}

void TitleScreen::UpdateSmooth(float fraction)
{
    if (!mSplashes.empty())
        return;
    // At the starting speed of 4 a fraction of 1 gives a step of 0.25, which turns the logo by 2.5
    // degrees.
    const float step = fraction / mSpeed;
    // Only the spin-in, the shine and the fade-out move the logo.
    const bool moving = mState == 0 || mState == 1 || mState == 3;
    switch (mState) {
    case 0:
        StepSpinIn(step);
        break;
    case 1:
        StepShine(step);
        break;
    case 3:
        StepFadeOut(step);
        break;
    default:
        break;
    }
    if (moving)
        MarkDirty();
}

void TitleScreen::StepSpinIn(float step)
{
    mLogoAngle += 10.0f * step;
    // The scale follows the angle (180 degrees gives 0.5) and stops just under 300 / 360, about
    // 0.83. The logo makes its last 60 degrees at that size, and StepShine grows it from there.
    if (mLogoAngle < 300.0f)
        mLogoScale = mLogoAngle / 360.0f;
    mLogoTransform.Reset();
    mLogoTransform.RotateDegrees(mLogoAngle);
    mLogoTransform.Scale(mLogoScale, mLogoScale);
    // The shine joins at 150 degrees with scale 0.83 and reaches 2.0 at 360.
    if (mLogoAngle >= 150.0f) {
        mShineScale = 2.0f * mLogoAngle / 360.0f;
        mShineTransform.Reset();
        mShineTransform.Scale(mShineScale, mShineScale);
    }
    if (mLogoAngle >= 360.0f) {
        SetState(1);
        mPulse = true;
    }
}

void TitleScreen::StepShine(float step)
{
    // The logo first overshoots to 1.06, then sinks back at half that rate; the max() makes it
    // rest at exactly 1.0, the size it keeps through state 2.
    if (mPulse) {
        mLogoScale += 0.02f * step;
        if (mLogoScale >= 1.06f)
            mPulse = false;
    } else if (mLogoScale > 1.0f) {
        mLogoScale = std::max(1.0f, mLogoScale - 0.01f * step);
    }
    mShineScale += 0.02f * step;
    mShineAngle += 10.0f * step;
    // The shine fades as it turns: 0 degrees gives 255, 180 gives 127, 360 gives 0.
    mShineAlpha = static_cast<int>((360.0f - mShineAngle) / 360.0f * 255.0f);
    mLogoTransform.Reset();
    mLogoTransform.Scale(mLogoScale, mLogoScale);
    mShineTransform.Reset();
    mShineTransform.RotateDegrees(mShineAngle);
    mShineTransform.Scale(mShineScale, mShineScale);
    if (mShineAngle >= 360.0f)
        SetState(2);
}

void TitleScreen::StepFadeOut(float step)
{
    if (mPulse) {
        // Mirrors the overshoot of StepShine: the logo shrinks to 0.92, then grows for the rest of
        // the fade.
        mLogoScale -= 0.02f * step;
        if (mLogoScale <= 0.92f)
            mPulse = false;
    } else {
        mLogoScale += 0.03f * step;
    }
    // The alpha is a whole number and is cut off at each call, so even a small step lowers it by
    // at least 1. A step of 0.5 takes off 4: 255, 251, 247 and so on, down to 7 after 62 steps.
    mFadeAlpha = static_cast<int>(static_cast<float>(mFadeAlpha) - 8.0f * step);
    if (mFadeAlpha < 10) {
        // The handover comes at the end of the fade, before state 4 makes IsIntroRunning false.
        if (!mHandedOver)
            HandOver();
        SetState(4);
        mFadeAlpha = 0;
    }
    mLogoTransform.Reset();
    mLogoTransform.Scale(mLogoScale, mLogoScale);
}

void TitleScreen::SetState(int state)
{
    mState = state;
    Platform::DebugOutput(FormatString("Title: state %d\n", state));
}

void TitleScreen::HandOver()
{
    WidgetManager* manager = mApp->GetWidgetManager();
    manager->AddWidget(ScreenManager::Instance());
    // The newly added screen manager must lie beneath the title, so the title is raised again.
    manager->BringToFront(this);
    mHandedOver = true;
    // From now on a screen lies under the title and shows through as it fades.
    mTranslucent = true;
    Platform::DebugOutput("Title: handed over to the screen manager\n");
}

Image* TitleScreen::FindImage(const std::string& id) const
{
    const auto found = mImages.find(id);
    return found != mImages.end() ? found->second : nullptr;
}

void TitleScreen::DrawCentred(Graphics* g, Image* image, const Transform& transform)
{
    // A picture that failed to load is null here and is simply left out.
    if (image != nullptr)
        g->DrawImageTransform(image, transform, static_cast<float>(kCentreX),
                              static_cast<float>(kCentreY));
}

void TitleScreen::Draw(Graphics* g)
{
    if (!mTitleVisible)
        return;
    g->SetColorizeImages(true);
    Color color(255, 255, 255, 255);
    // The menu picture stands in for the main menu at full strength until a real screen exists;
    // then it takes the fade alpha, which is 0 after the handover, and the screen beneath shows.
    if (mHandedOver && ScreenManager::Instance()->GetCurrentScreen() != nullptr)
        color.mAlpha = mFadeAlpha;
    g->SetColor(color);
    // Drawn first, so that the menu picture appears through the title backdrop as that one loses
    // alpha.
    if (mFadeAlpha < 255)
        if (Image* menu = FindImage("MAINMENU_BACKGROUND"))
            g->DrawImage(menu, 0, 0);
    const Color faded(255, 255, 255, mFadeAlpha);
    g->SetColor(faded);
    if (mFadeAlpha > 0)
        if (Image* backdrop = FindImage("MAPSCREEN_BACKGROUND"))
            g->DrawImage(backdrop, 0, 0);

    if ((mState == 0 || mState == 1) && gGameConfig != nullptr) {
        if (!mVersionFont)
            mVersionFont = std::make_unique<SysFont>(mApp, "Tahoma", 8, 0);
        g->SetFont(mVersionFont.get());
        g->DrawString("Version " + gGameConfig->version_number, 5, 595);
    }
    DrawLogo(g, faded);

    g->SetColor(Color(255, 255, 255, 255));
    g->SetColorizeImages(false);
}

void TitleScreen::DrawLogo(Graphics* g, const Color& color)
{
    Image* logo = FindImage("ID_IMAGE_LOGO");
    Image* shine = FindImage("ID_IMAGE_SHINE");
    switch (mState) {
    case 0:
        // Up to 150 degrees StepSpinIn has not scaled the shine's transform yet, and it would
        // appear at full size.
        if (mLogoAngle > 150.0f)
            DrawCentred(g, shine, mShineTransform);
        DrawCentred(g, logo, mLogoTransform);
        break;
    case 1:
        g->SetColor(Color(255, 255, 255, std::clamp(mShineAlpha, 0, 255)));
        DrawCentred(g, shine, mShineTransform);
        g->SetColor(color);
        DrawCentred(g, logo, mLogoTransform);
        break;
    case 2:
        for (int n = 0; n < mDotsShown; ++n)
            if (mDots[n] != nullptr)
                mDots[n]->Draw(g);
        // Colour and colorizing are set again, so the logo does not depend on what the dots'
        // drawing left in the graphics.
        g->SetColor(color);
        g->SetColorizeImages(true);
        DrawCentred(g, logo, mLogoTransform);
        mLogoAnimation->Draw(g);
        break;
    case 3:
        DrawCentred(g, logo, mLogoTransform);
        break;
    default:
        break;
    }
}

} // namespace Kite
