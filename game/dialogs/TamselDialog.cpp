/*
 * Lifts the template's second image out of the dialog's image list and paints it separately, on
 * top of the dialog, so that it can reach past the left and top edges. BuildFromTemplate has to
 * run first: it sets the picture, its place and the clip rectangle that Draw relies on. Draw then
 * shows the picture at rest or hands a zoom fraction to the scaling code, which keeps the picture
 * in step with the growing or shrinking dialog. Two helpers serve derived dialogs, one for
 * sub-level texts and one for taking the controls out of the widget tree.
 */
#include "game/dialogs/TamselDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/DU3Slider.h"

namespace Kite {

namespace {

// The template's image that shows the heroine.
constexpr int kHeroineImageIndex = 1;

} // namespace

// Moving the left edge out widens the rectangle by the same amount, so the right edge stays put: a
// 400 wide dialog with heroineX -50 gives mX -50 and width 450, which still ends at 400. The
// vertical axis works alike.
Rect HeroineExtent(int dialogWidth, int dialogHeight, int heroineX, int heroineY)
{
    Rect extent(0, 0, dialogWidth, dialogHeight);
    if (heroineX < 0) {
        extent.mX = heroineX;
        extent.mWidth = dialogWidth - heroineX;
    }
    if (heroineY < 0) {
        extent.mY = heroineY;
        extent.mHeight = dialogHeight - heroineY;
    }
    return extent;
}

Rect HeroineZoomRect(int heroineX, int heroineY, int heroineWidth, int heroineHeight,
                     int dialogWidth, int dialogHeight, float startScale, float t)
{
    // Sizes run linearly from startScale percent at t 0 to the full size at t 1. A 200 wide
    // heroine with startScale 50 starts at 100 and is 150 wide at t 0.5; a 400 wide dialog is then
    // 300 wide.
    const int minWidth = static_cast<int>(static_cast<float>(heroineWidth) * startScale / 100.0f);
    const int minHeight = static_cast<int>(static_cast<float>(heroineHeight) * startScale / 100.0f);
    const int width = static_cast<int>(static_cast<float>(minWidth) +
                                       static_cast<float>(heroineWidth - minWidth) * t);
    const int height = static_cast<int>(static_cast<float>(minHeight) +
                                        static_cast<float>(heroineHeight - minHeight) * t);
    const int minDialogWidth =
        static_cast<int>(static_cast<float>(dialogWidth) * startScale / 100.0f);
    const int minDialogHeight =
        static_cast<int>(static_cast<float>(dialogHeight) * startScale / 100.0f);
    const int currentWidth = static_cast<int>(static_cast<float>(minDialogWidth) +
                                              static_cast<float>(dialogWidth - minDialogWidth) * t);
    const int currentHeight =
        static_cast<int>(static_cast<float>(minDialogHeight) +
                         static_cast<float>(dialogHeight - minDialogHeight) * t);
    // The heroine's scale; a picture without width has none.
    const float ratio =
        heroineWidth > 0 ? static_cast<float>(width) / static_cast<float>(heroineWidth) : 0.0f;
    // The offset is scaled, then counted from the left edge of the centred, scaled dialog. With
    // the widths above, ratio is 0.75 and heroineX -40 gives -30 - 150 + 200 = 20. At t 1 the two
    // halves cancel and x is heroineX, so the picture does not jump when the zoom ends.
    const int x =
        static_cast<int>(static_cast<float>(heroineX) * ratio) - currentWidth / 2 + dialogWidth / 2;
    const int y = static_cast<int>(static_cast<float>(heroineY) * ratio) - currentHeight / 2 +
                  dialogHeight / 2;
    return Rect(x, y, width, height);
}

TamselDialog::TamselDialog(int id, DialogOwner* owner, bool modal) : DU3Dialog(id, owner, modal) {}

TamselDialog::~TamselDialog() = default;

void TamselDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    DU3Dialog::BuildFromTemplate(dialogTemplate);
    // A template with fewer than two images leaves mHeroineImage as it was, null on a first build,
    // and Draw then adds nothing to the dialog.
    if (GetImageCount() > kHeroineImageIndex) {
        const std::shared_ptr<DImage>& heroine = GetImage(kHeroineImageIndex);
        // The fields are copied before RemoveImage because `heroine` is a reference that may not
        // outlive the list entry.
        mHeroineImage = heroine->mImage;
        mHeroineX = heroine->mX;
        mHeroineY = heroine->mY;
        RemoveImage(kHeroineImageIndex);
    }
    // Uses the dialog's size as it stands after the base build; nothing else in this class
    // refreshes the extent.
    mHeroineExtent = HeroineExtent(mWidth, mHeight, mHeroineX, mHeroineY);
}

void TamselDialog::Draw(Graphics* g)
{
    DU3Dialog::Draw(g);
    if (mHeroineImage == nullptr)
        return;
    // With the snapshot there, the heroine follows the zoom. Zooming out runs the fraction
    // backwards: 50 elapsed of 200 gives 0.75. A zoom time of 0 would divide by zero, so it falls
    // through to the full-size picture.
    if (mSnapshotReady && mSnapshotRequested) {
        g->PushState();
        ClipToHeroineExtent(g);
        if (mZoomingIn && mZoomInTime != 0.0f)
            DrawHeroineZooming(g, mElapsed / mZoomInTime);
        else if (mZoomingOut && mZoomOutTime != 0.0f)
            DrawHeroineZooming(g, (mZoomOutTime - mElapsed) / mZoomOutTime);
        else
            g->DrawImage(mHeroineImage, mHeroineX, mHeroineY);
        g->PopState();
        return;
    }
    // Until the snapshot of the zoom-in exists nothing of the dialog shows, the heroine neither.
    if (mZoomingIn)
        return;
    g->PushState();
    ClipToHeroineExtent(g);
    g->DrawImage(mHeroineImage, mHeroineX, mHeroineY);
    g->PopState();
}

// Call it between PushState and PopState, as Draw does, since it does not put the earlier clip
// back itself.
void TamselDialog::ClipToHeroineExtent(Graphics* g)
{
    // The heroine may reach past the dialog's own rectangle, to which the widget tree clips.
    g->SetClipRect(mHeroineExtent.mX, mHeroineExtent.mY, mHeroineExtent.mWidth,
                   mHeroineExtent.mHeight);
}

void TamselDialog::DrawHeroineZooming(Graphics* g, float t)
{
    const Rect destination =
        HeroineZoomRect(mHeroineX, mHeroineY, mHeroineImage->GetWidth(), mHeroineImage->GetHeight(),
                        mWidth, mHeight, mStartScale, t);
    const bool colourised = g->GetColorizeImages();
    g->SetColorizeImages(true);
    // White keeps the picture's own colours, so only the alpha has an effect; t is expected
    // between 0 and 1, and 0.5 gives alpha 127.
    g->SetColor(Color(255, 255, 255, static_cast<int>(255.0f * t)));
    g->DrawImage(mHeroineImage, destination,
                 Rect(0, 0, mHeroineImage->GetWidth(), mHeroineImage->GetHeight()));
    g->SetColorizeImages(colourised);
}

// The caller picks the text by a pointer to a SubLevel member. Without a current sub-level neither
// the text nor the button colours are touched; a dialog without texts still gets the colours.
void TamselDialog::ApplySubLevelText(std::string SubLevel::*text)
{
    const SubLevel* subLevel = LevelManager::Instance()->mCurrentSubLevel;
    if (subLevel == nullptr)
        return;
    if (GetTextCount() > 0)
        GetText(0)->mText = subLevel->*text;
    SetButtonLabelColours(*this, kDialogWhite, kDialogWhite);
}

void TamselDialog::DetachControlsOnly(WidgetManager* manager)
{
    // Each loop walks a list of the dialog by index while removing from the widget tree, so
    // RemoveWidget must leave that list unchanged or entries would be skipped.
    for (int i = 0; i < GetButtonCount(); ++i)
        RemoveWidget(GetButton(i).get());
    for (int i = 0; i < GetEditCount(); ++i)
        RemoveWidget(GetEdit(i).get());
    for (int i = 0; i < GetSliderCount(); ++i)
        RemoveWidget(GetSlider(i).get());
    for (int i = 0; i < GetCheckboxCount(); ++i)
        RemoveWidget(GetCheckbox(i).get());
    // The framework dialog's own detaching; the game dialog's hand-over of the focus to the
    // current screen is left out.
    StretchDialog::OnDetachedFromManager(manager);
}

} // namespace Kite
