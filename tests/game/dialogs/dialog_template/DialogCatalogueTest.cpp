// Every dialog template the game ships, loaded from the built data root and built into a
// dialog: the skin's pictures and the fonts are found, and each template has the elements at
// the positions its dialog addresses.
#include "tests/game/dialogs/dialog_base/DialogBaseFixture.h"

#include "framework/widgets/Checkbox.h"
#include "game/app/TextManager.h"
#include "game/dialogs/CTDialog.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/DU3Slider.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace DialogTests;
using Kite::DU3Dialog;

using DialogCatalogueTest = DialogBaseTest;

// Collects the ids in the order of mButtons, so comparing the result checks the order of the
// buttons as well as their numbers.
std::vector<int> ButtonIds(DU3Dialog& dialog)
{
    std::vector<int> ids;
    for (const auto& button : dialog.mButtons)
        ids.push_back(button->mId);
    return ids;
}

// Both ends are included: Range(0, 4) gives the five ids 0 to 4. If from is above to, the list is
// empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> ids;
    for (int id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

// What each template must hold, by name.
std::map<std::string, std::function<void(DU3Dialog&)>> Expectations()
{
    // A key is the template's path below the dialogs folder, without its extension and with
    // forward slashes. The test looks checks up by that key, so a template added, renamed or moved
    // needs the same change here.
    std::map<std::string, std::function<void(DU3Dialog&)>> checks;
    // The text count is a lower bound, but the button list must match exactly: an extra button, a
    // missing one or a changed order fails.
    const auto question = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 1);
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
    };
    for (const char* name :
         {"QuitMessage", "InviteToSaveDialog", "ConfirmRestart", "ConfirmSaveOverwrite",
          "ConfirmMainMenu", "Shure", "DeleteZozuDialog", "DeletePlayerDialog", "ReplayGameDialog"})
        checks[name] = question;
    const auto message = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 1);
        EXPECT_EQ(ButtonIds(d), std::vector<int>{0});
    };
    for (const char* name :
         {"SaveComplete", "InfoOkBlueDialog", "ECardWarningDialog", "CopyZozuFirstDialog",
          "VuzevOdadoFirstDialog", "RoruzEVedaFirstDialog"})
        checks[name] = message;
    // A lesson's hint window closes when its step is done: it has a text and no button.
    checks["TutorialDialogs/Tutorial"] = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 1);
        EXPECT_EQ(d.GetButtonCount(), 0);
    };
    checks["TipMainMenu"] = [](DU3Dialog& d) {
        EXPECT_NE(d.mComponentImage, nullptr);
        EXPECT_FALSE(d.HasFrame());
        EXPECT_EQ(d.GetTextCount(), 1);
        EXPECT_EQ(d.GetButtonCount(), 0);
    };
    const auto info = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 2);
        EXPECT_EQ(ButtonIds(d), std::vector<int>{0});
    };
    // The check is stored in the map that this function returns, so info is captured by copy. A
    // reference would point at a local that is gone by the time the check runs.
    checks["InfoDialog"] = [info](DU3Dialog& d) {
        info(d);
        EXPECT_FALSE(d.mNoDrag);
    };
    checks["InfoDialog1"] = info;
    checks["FocusTestDialog"] = [](DU3Dialog& d) {
        EXPECT_FALSE(d.HasFrame()) << "one frame piece short";
        EXPECT_NE(d.mComponentImage, nullptr);
        ASSERT_EQ(d.GetHyperlinkCount(), 1);
        // A search backwards from position 0 can match at the very start and nowhere else, so a
        // result of 0 means that the label begins with this address.
        EXPECT_EQ(d.GetHyperlink(0)->mLabel.rfind("https://www.example.com/", 0), 0u);
        EXPECT_GT(d.GetHyperlink(0)->mWidth, 0) << "sized by its font";
        EXPECT_EQ(ButtonIds(d), std::vector<int>{0});
    };
    checks["PlayerSaveSlotsDialog"] = [](DU3Dialog& d) { EXPECT_EQ(ButtonIds(d), Range(0, 9)); };
    checks["PlayerLoadSlotsDialog"] = [](DU3Dialog& d) {
        std::vector<int> ids = Range(0, 7);
        // Id 8 is left out here: the list is 0 to 7 followed by 9, while the save dialog has the
        // full run of 0 to 9.
        ids.push_back(9);
        EXPECT_EQ(ButtonIds(d), ids);
    };
    checks["HighScoresDialog"] = [](DU3Dialog& d) {
        EXPECT_EQ(ButtonIds(d), Range(0, 11));
        // The count is asserted first because the loop fetches ten rows by index.
        ASSERT_EQ(d.GetTextCount(), 10);
        for (int row = 0; row < 10; ++row) {
            EXPECT_GT(d.GetText(row)->mWidth, 0) << row;
            // The rows have a width but a height of 0 in the template; giving them a height would
            // fail here.
            EXPECT_EQ(d.GetText(row)->mHeight, 0) << row;
        }
    };
    checks["SendHighScoresDialog"] = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 1);
        // The ids start at 12, just after the 0 to 11 of HighScoresDialog.
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{12, 13}));
    };
    checks["OptionsDialog"] = [](DU3Dialog& d) {
        ASSERT_EQ(d.GetSliderCount(), 2);
        // The position in the list and the id must agree, so that looking a slider up by either
        // gives the same one. The checkboxes below keep the same rule.
        EXPECT_EQ(d.GetSlider(0)->mId, 0);
        EXPECT_EQ(d.GetSlider(1)->mId, 1);
        EXPECT_NE(d.GetSlider(0)->mTrackImage, nullptr);
        ASSERT_EQ(d.GetCheckboxCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.GetCheckbox(i)->mId, i);
            // Both looks are halves of the checked picture (64 x 32).
            EXPECT_EQ(d.GetCheckbox(i)->mUncheckedRect, Kite::Rect(0, 0, 32, 32));
            EXPECT_EQ(d.GetCheckbox(i)->mCheckedRect, Kite::Rect(32, 0, 32, 32));
        }
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
        EXPECT_GE(d.GetTextCount(), 7);
        EXPECT_GE(d.GetLineCount(), 1);
    };
    for (const char* name : {"MenuDialog", "MG_MenuDialog", "MG_CC_MenuDialog"})
        checks[name] = [](DU3Dialog& d) { EXPECT_EQ(ButtonIds(d), Range(0, 4)); };
    for (const char* name :
         {"StartGameDialog", "StartSORGameDialog", "StartCopyZozuDialog", "StartVuzevOdadoDialog"})
        checks[name] = [](DU3Dialog& d) {
            // A failed ASSERT leaves this check and not the whole test. It keeps GetImage(1) from
            // being asked for when there are fewer images.
            ASSERT_EQ(d.GetImageCount(), 2);
            EXPECT_LT(d.GetImage(1)->mX, 0) << "the heroine stands out on the left";
            EXPECT_EQ(d.GetExtent()->mX, d.GetImage(1)->mX);
            // The extent takes in the part of the picture that sticks out. With the image at -50
            // and a dialog 400 wide, it starts at -50 and is 400 - (-50) = 450 wide.
            EXPECT_EQ(d.GetExtent()->mWidth, d.mWidth - d.GetImage(1)->mX);
            EXPECT_EQ(d.GetTextCount(), 15);
            EXPECT_EQ(ButtonIds(d), std::vector<int>{0});
        };
    for (const char* name : {"SucceedDialog", "MiniGameSucceedDialog"})
        checks[name] = [](DU3Dialog& d) {
            EXPECT_EQ(d.GetImageCount(), 2);
            EXPECT_EQ(d.GetTextCount(), 9);
            EXPECT_EQ(ButtonIds(d), Range(0, 3));
            EXPECT_EQ(d.mPyroIndex, 3);
        };
    for (const char* name : {"LoseDialog", "MiniGameLoseDialog"})
        checks[name] = [](DU3Dialog& d) {
            EXPECT_EQ(d.GetImageCount(), 2);
            EXPECT_GE(d.GetTextCount(), 1);
            EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
        };
    for (const char* name :
         {"NewPlayerDialog", "NewZozuNameDialog", "RenameZozuDialog", "SetNameDialog"})
        checks[name] = [](DU3Dialog& d) {
            ASSERT_EQ(d.GetEditCount(), 1);
            EXPECT_EQ(d.GetEdit(0)->mId, 0);
            EXPECT_GT(d.GetEdit(0)->mMaxChars, 0);
            EXPECT_NE(d.GetEdit(0)->mBoxImage, nullptr);
            EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
        };
    checks["PlayMiniGameDialog"] = [](DU3Dialog& d) {
        EXPECT_GE(d.GetImageCount(), 1);
        EXPECT_GE(d.GetTextCount(), 1);
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
    };
    checks["WeddingZozuSlots"] = [](DU3Dialog& d) { EXPECT_EQ(ButtonIds(d), Range(0, 5)); };
    checks["SORDialog"] = [](DU3Dialog& d) {
        // The eleven fields must stand in id order, 0 to 10, because the loop compares each
        // position with its id.
        ASSERT_EQ(d.GetEditCount(), 11);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(d.GetEdit(i)->mId, i);
        EXPECT_EQ(ButtonIds(d), Range(0, 2));
    };
    checks["CopyZozuResultDialog"] = [](DU3Dialog& d) {
        EXPECT_EQ(d.GetImageCount(), 4);
        EXPECT_EQ(d.GetTextCount(), 6);
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1, 2}));
    };
    checks["CTDialog0"] = [](DU3Dialog& d) {
        EXPECT_GE(d.GetTextCount(), 1);
        // The number of fields comes from the dialog class, so changing kFieldCount calls for a
        // matching change in the template.
        ASSERT_EQ(d.GetEditCount(), Kite::CTDialog::kFieldCount);
        for (int i = 0; i < Kite::CTDialog::kFieldCount; ++i)
            EXPECT_EQ(d.GetEdit(i)->mId, i);
        EXPECT_EQ(ButtonIds(d), (std::vector<int>{0, 1}));
    };
    return checks;
}

TEST_F(DialogCatalogueTest, EveryShippedTemplateBuildsWithItsSkinFontsAndPositions)
{
    namespace fs = std::filesystem;
    // The walk uses the built data root, while Load below takes a path relative to the working
    // folder. Both have to lead to the same templates.
    const fs::path folder = fs::path(DULCETTA3_BUILT_DATA_ROOT) / "Resources" / "Dialogs";
    // The game's texts, as its loader reads them.
    Kite::TextManager::Instance()->LoadText(nullptr);
    // This is the test's own copy of the map. Entries are erased as their templates turn up, and
    // what is left at the end has no file.
    auto checks = Expectations();
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".xml")
            continue;
        // For example, TutorialDialogs/Tutorial.xml below the folder becomes
        // "TutorialDialogs/Tutorial". The generic form uses forward slashes on every platform, as
        // the keys of the map do.
        std::string name = fs::relative(entry.path(), folder).replace_extension().generic_string();
        found.push_back(name);
        SCOPED_TRACE(name);
        Kite::DU3DialogTemplate dialogTemplate;
        // A template that cannot be loaded ends the whole test, so the ones after it in the walk
        // are not tried in that run.
        ASSERT_TRUE(dialogTemplate.Load(("Resources/Dialogs/" + name + ".xml").c_str()));
        DU3Dialog dialog(1, mScreen, false);
        dialog.BuildFromTemplate(dialogTemplate);
        EXPECT_GT(dialog.mWidth, 0);
        EXPECT_GT(dialog.mHeight, 0);
        // The right and bottom edges must stay within 800 by 600.
        EXPECT_LE(dialog.mX + dialog.mWidth, 800);
        EXPECT_LE(dialog.mY + dialog.mHeight, 600);
        // These two have no complete frame, and their own checks assert that HasFrame is false.
        if (name != "TipMainMenu" && name != "FocusTestDialog") {
            EXPECT_TRUE(dialog.HasFrame());
        }
        for (const auto& button : dialog.mButtons) {
            EXPECT_NE(button->mButtonImage, nullptr) << button->mId;
            EXPECT_NE(button->mFont, nullptr) << button->mId;
            EXPECT_FALSE(button->mLabel.empty()) << button->mId;
            // Unknown ids are kept as they stand when a template is read, so a label that still
            // begins with "ID_" is one the text table did not translate.
            EXPECT_EQ(button->mLabel.rfind("ID_", 0), std::string::npos) << button->mLabel;
        }
        for (const auto& text : dialog.mTexts) {
            EXPECT_NE(text->mFont, nullptr);
            EXPECT_EQ(text->mText.rfind("ID_", 0), std::string::npos) << text->mText;
        }
        for (const auto& image : dialog.mImages)
            EXPECT_NE(image->mImage, nullptr);
        const auto check = checks.find(name);
        // A template without an entry fails here, and the leftover loop below covers the opposite
        // case. Together they keep the files and the map in step.
        ASSERT_NE(check, checks.end()) << "a template no dialog names";
        check->second(dialog);
        // Erasing makes the iterator invalid, so this has to come after the check has run.
        checks.erase(check);
        // The dialog is a local that ends with this pass of the loop, so its controls are detached
        // before it goes.
        dialog.DetachControls();
    }
    for (const auto& [name, check] : checks)
        ADD_FAILURE() << "missing template " << name;
    EXPECT_FALSE(found.empty());
}

} // namespace
