// The options dialog: volumes that follow the sliders and come back on cancel, the screen
// mode, transitions and 3D applied on accept, then the profile and the settings saved.
#include "GameDialogsFixture.h"

#include "framework/widgets/Checkbox.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Slider.h"

#include <sys/stat.h>

namespace GameDialogTests {
namespace {

using Buttons = std::vector<std::pair<int, int>>;
using Strings = std::vector<std::string>;

// Positions of the boxes in the template, used as the index for GetCheckbox(). Box 0 is the
// inverse of the application's mWindowed: checked means full screen.
constexpr int kFullScreen = 0;
constexpr int k3D = 1;
constexpr int kTransitions = 2;

// Drives the dialog through its sliders, boxes and buttons, and reads the effects from the
// recorded application calls, the sounds and the owner's button reports.
class OptionsDialogTest : public GameDialogsTest
{
protected:
    // The options of the main menu, built with the effect and music volumes given.
    Kite::OptionsDialog* Options(double sfx = 0.5, double music = 0.25)
    {
        // The volumes have to be set before the build, because the dialog takes its slider
        // positions and the values that cancel restores from them at that moment.
        mApp.SetSfxVolume(sfx);
        mApp.SetMusicVolume(music);
        // Cleared before the build rather than after it, so a call made while building would still
        // show up in mCalls.
        mApp.mCalls.clear();
        auto* dialog = Build(new Kite::OptionsDialog(1, &mOwner, true), "OptionsDialog");
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(dialog->GetSliderCount(), 2);
        EXPECT_EQ(dialog->GetCheckboxCount(), 3);
        return dialog;
    }
    bool Checked(Kite::OptionsDialog* dialog, int box)
    {
        return dialog->GetCheckbox(box)->IsChecked();
    }
    void Check(Kite::OptionsDialog* dialog, int box, bool on)
    {
        dialog->GetCheckbox(box)->SetChecked(on, true);
    }
    static bool FileExists(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
};

TEST_F(OptionsDialogTest, TheBuildShowsTheCurrentSettings)
{
    // Each flag is set so that its box has a known state: not windowed gives a checked box 0, 3D
    // on a checked box 1, and low detail an unchecked box 2.
    mApp.mWindowed = false;
    mApp.m3D = true;
    mApp.mHighDetail = false;
    Kite::OptionsDialog* dialog = Options(0.5, 0.25);
    EXPECT_DOUBLE_EQ(dialog->GetSlider(0)->mVal, 0.5);
    EXPECT_DOUBLE_EQ(dialog->GetSlider(1)->mVal, 0.25);
    EXPECT_TRUE(Checked(dialog, kFullScreen));
    EXPECT_TRUE(Checked(dialog, k3D));
    EXPECT_FALSE(Checked(dialog, kTransitions));
    ASSERT_GT(dialog->GetTextCount(), 6);
    // Without this check, the comparison below would also pass if both strings were empty.
    EXPECT_FALSE(mApp.mProductVersion.empty());
    EXPECT_EQ(dialog->GetText(6)->mText, mApp.mProductVersion);
    for (int i = 0; i < dialog->GetButtonCount(); ++i) {
        EXPECT_EQ(dialog->GetButton(i)->GetColor(0), Kite::Color(206, 248, 164, 255));
        EXPECT_EQ(dialog->GetButton(i)->GetColor(1), Kite::Color::White);
    }
    // Building changes nothing.
    EXPECT_EQ(mApp.mCalls, Strings{});
}

TEST_F(OptionsDialogTest, TheVolumesFollowTheSlidersAndCancelPutsThoseOfTheBuildBack)
{
    Kite::OptionsDialog* dialog = Options(0.5, 0.25);
    Kite::DU3Slider& effects = *dialog->GetSlider(0);
    Kite::DU3Slider& music = *dialog->GetSlider(1);
    // Only the effects slider moves, so the music volume must still be 0.25 afterwards; this shows
    // that each slider drives its own volume.
    effects.SetValue(0.9);
    effects.MouseUpAt(3, 4);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.9);
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.25);
    EXPECT_EQ(mSounds, Strings{"PLAY,SOUND_BUTTONCLICK"});

    // The music slider plays no click.
    music.SetValue(0.75);
    music.MouseUpAt(3, 4);
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.75);
    // Still the one click from the effects slider.
    EXPECT_EQ(mSounds.size(), 1u);

    // Changed just before the cancel, to show that a box has no effect on the application until
    // accept.
    Check(dialog, kFullScreen, true);
    dialog->OnButtonReleased(Kite::OptionsDialog::kCancelButton);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.5);
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.25);
    // The boxes are not applied, and the button is reported.
    EXPECT_EQ(mApp.mCalls, Strings{});
    // The pair is dialog id 1, then button id 1, which is the value of kCancelButton.
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{1, 1}}));
}

// The window mode is switched only when box 0 differs from the current mode, while transitions and
// 3D are applied on every accept.
TEST_F(OptionsDialogTest, AcceptAppliesTheBoxesAndSaves)
{
    struct Case
    {
        const char* name;
        bool windowed;   // before the build
        bool fullScreen; // box 0 at accept
        Strings modeCalls;
    };
    // The order matters for the end of the test: the last case leaves the application windowed,
    // and that is the mode expected in the settings.
    const Case cases[] = {
        {"windowed, box unchanged", true, false, {}},
        {"full screen, box unchanged", false, true, {}},
        {"windowed, box checked", true, true, {"SetWindowedMode 0 1"}},
        {"full screen, box unchecked", false, false, {"SetWindowedMode 1 1"}},
    };
    // Makes the check after the loop meaningful, since a file that existed already would prove
    // nothing about accept.
    EXPECT_FALSE(FileExists(Kite::PlayerManager::Instance()->GetSavePath()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Options(), because the build derives box 0 from it.
        mApp.mWindowed = c.windowed;
        Kite::OptionsDialog* dialog = Options();
        Check(dialog, kFullScreen, c.fullScreen);
        Check(dialog, kTransitions, false);
        Check(dialog, k3D, true);
        // The owner outlives the cases, so its reports are emptied here; mCalls has already been
        // emptied by Options().
        mOwner.mDialogButtons.clear();

        dialog->OnButtonReleased(0);
        // The expected order is mode, transitions, 3D. For the third case that is "SetWindowedMode
        // 0 1", "SetTransitionsEnabled 0", "Set3DEnabled 1".
        Strings expected = c.modeCalls;
        expected.push_back("SetTransitionsEnabled 0");
        expected.push_back("Set3DEnabled 1");
        EXPECT_EQ(mApp.mCalls, expected);
        EXPECT_EQ(mApp.mWindowed, !c.fullScreen);
        EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{1, 0}}));
    }
    // The profile file and the settings were written, the last mode (windowed) among them.
    EXPECT_TRUE(FileExists(Kite::PlayerManager::Instance()->GetSavePath()));
    // Starts at a value other than the expected 0, so the comparison passes only if GetDWord
    // really wrote to it.
    uint32_t screenMode = 7;
    EXPECT_TRUE(
        mApp.mSettings.GetDWord("SOFTWARE\\Quillfern Games\\Dulcetta 3", "ScreenMode", screenMode));
    EXPECT_EQ(screenMode, 0u);
}

TEST_F(OptionsDialogTest, ARefused3DShowsTheRealStateInItsBox)
{
    // Set3DEnabled now returns false and leaves m3D off, so the box checked below has to go back
    // to unchecked on accept.
    mApp.mRefuse3D = true;
    Kite::OptionsDialog* dialog = Options();
    Check(dialog, k3D, true);
    Check(dialog, kTransitions, true);
    dialog->OnButtonReleased(0);
    EXPECT_FALSE(Checked(dialog, k3D));
    // What was applied before stays.
    EXPECT_TRUE(mApp.mHighDetail);
    // A refusal does not hold back the answer: the owner still hears of the accept.
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{1, 0}}));
}

TEST_F(OptionsDialogTest, ATemplateWithoutTheElementsSkipsTheirSteps)
{
    mApp.SetSfxVolume(0.5);
    auto* dialog = Build(new Kite::OptionsDialog(6, &mOwner, false), Fixture("Empty.xml"));
    // There is no slider to move, so the callback is called directly; index 0 is the effects
    // volume.
    dialog->OnSliderValueChanged(0, 0.3);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.3);
    mApp.mCalls.clear();
    dialog->OnButtonReleased(0);
    // Without boxes there is nothing to apply, so accept makes none of the recorded calls.
    EXPECT_EQ(mApp.mCalls, Strings{});
    dialog->OnButtonReleased(1);
    // The volume went from 0.5 at the build to 0.3. Cancel returns to 0.5 even after an accept, as
    // the remembered value is that of the build.
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.5);
    EXPECT_EQ(mOwner.mDialogButtons, (Buttons{{6, 0}, {6, 1}}));
}

} // namespace
} // namespace GameDialogTests
