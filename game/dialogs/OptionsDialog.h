#pragma once

#include "game/dialogs/DU3Dialog.h"

namespace Kite {

// The game's options: the effect and music volumes (sliders 0 and 1), full screen, 3D and
// transitions (check boxes 0, 1 and 2), and the version (text 6). The volumes follow the
// sliders at once and only cancel (button 1) puts back those of the build; the check boxes
// take effect on any other button, after which the profile and the settings are saved.
class OptionsDialog : public DU3Dialog
{
public:
    static constexpr int kCancelButton = 1;

    OptionsDialog(int id, DialogOwner* owner, bool modal);
    ~OptionsDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    void OnButtonReleased(int id) override;
    void OnSliderValueChanged(int id, double value) override;
    void SliderReleased(int id, int x, int y) override;

    double GetSavedSfxVolume() const { return mSavedSfxVolume; }
    double GetSavedMusicVolume() const { return mSavedMusicVolume; }

private:
    // Applies the check boxes: screen mode, transitions, 3D; then saves.
    void ApplySettings();
    void SetBoxChecked(int index, bool checked);

    double mSavedSfxVolume = 0.0;
    double mSavedMusicVolume = 0.0;
};

} // namespace Kite
