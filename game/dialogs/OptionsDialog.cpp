/*
 * Fills the options controls from the running game when the dialog is built and writes them back
 * as the player acts. A volume goes to the game while its slider moves, so the build keeps a copy
 * of both for cancel to restore. The check boxes are read only when another button is released.
 * The base handling of a button comes last, once the settings are in place.
 */
#include "game/dialogs/OptionsDialog.h"

#include "framework/widgets/Checkbox.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/dialogs/DialogButtonColours.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Slider.h"

namespace Kite {

namespace {

constexpr int kSfxSlider = 0;
constexpr int kMusicSlider = 1;
constexpr int kFullScreenBox = 0;
constexpr int k3DBox = 1;
constexpr int kTransitionsBox = 2;
constexpr int kVersionText = 6;

} // namespace

OptionsDialog::OptionsDialog(int id, DialogOwner* owner, bool modal) : DU3Dialog(id, owner, modal)
{
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    DU3Dialog::BuildFromTemplate(dialogTemplate);
    // Read before the sliders are touched, so the copies hold the volumes from before any change
    // made through this dialog.
    mSavedSfxVolume = gGameApp->GetSfxVolume();
    mSavedMusicVolume = gGameApp->GetMusicVolume();
    if (const std::shared_ptr<DU3Slider>& slider = GetSlider(kSfxSlider))
        slider->SetValue(mSavedSfxVolume);
    if (const std::shared_ptr<DU3Slider>& slider = GetSlider(kMusicSlider))
        slider->SetValue(mSavedMusicVolume);
    // The box says full screen while the game keeps the opposite flag, so mWindowed false shows as
    // checked.
    SetBoxChecked(kFullScreenBox, !gGameApp->mWindowed);
    SetBoxChecked(k3DBox, gGameApp->Is3DEnabled());
    SetBoxChecked(kTransitionsBox, gGameApp->mHighDetail);
    SetButtonLabelColours(*this, kMenuGreen, kDialogWhite);
    // Text 6 exists only when there are at least seven; a shorter template shows no version.
    if (GetTextCount() > kVersionText)
        GetText(kVersionText)->mText = gGameApp->mProductVersion;
}

void OptionsDialog::OnSliderValueChanged(int id, double value)
{
    if (id == kSfxSlider)
        gGameApp->SetSfxVolume(value);
    else if (id == kMusicSlider)
        gGameApp->SetMusicVolume(value);
}

void OptionsDialog::SliderReleased(int id, int x, int y)
{
    (void)x;
    (void)y;
    if (id == kSfxSlider)
        SoundCommand("PLAY,SOUND_BUTTONCLICK");
}

void OptionsDialog::OnButtonReleased(int id)
{
    // The check boxes need no undoing here, since nothing has applied them yet.
    if (id == kCancelButton) {
        gGameApp->SetSfxVolume(mSavedSfxVolume);
        gGameApp->SetMusicVolume(mSavedMusicVolume);
    } else {
        ApplySettings();
    }
    DU3Dialog::OnButtonReleased(id);
}

void OptionsDialog::ApplySettings()
{
    // A template without one of the boxes leaves that setting alone.
    if (const std::shared_ptr<Checkbox>& fullScreen = GetCheckbox(kFullScreenBox)) {
        // The mode is switched only when box and game disagree. Windowed with the box checked runs
        // this call; the test below then fails because it needs the box unchecked.
        if (gGameApp->mWindowed && fullScreen->IsChecked())
            gGameApp->SetWindowedMode(false, true);
        if (!gGameApp->mWindowed && !fullScreen->IsChecked())
            gGameApp->SetWindowedMode(true, true);
    }
    if (const std::shared_ptr<Checkbox>& transitions = GetCheckbox(kTransitionsBox))
        gGameApp->SetTransitionsEnabled(transitions->IsChecked());
    if (const std::shared_ptr<Checkbox>& box3D = GetCheckbox(k3DBox)) {
        // When the switch reports failure, the box goes back to the state the game is really in.
        if (!gGameApp->Set3DEnabled(box3D->IsChecked()))
            box3D->SetChecked(gGameApp->Is3DEnabled(), false);
    }
    PlayerManager::Instance()->Save();
    gGameApp->SaveSettingsToRegistry();
}

void OptionsDialog::SetBoxChecked(int index, bool checked)
{
    if (const std::shared_ptr<Checkbox>& box = GetCheckbox(index))
        box->SetChecked(checked, false);
}

} // namespace Kite
