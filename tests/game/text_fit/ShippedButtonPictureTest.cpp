// Every button of every dialog template in the shipped data, built as the game builds it: a
// button draws its pictures at their own size, cut to its rectangle, so each picture (one cell
// of a strip) must be the button's size for the button to show whole, without a gap beside it.
#include "tests/support/GameTestApplication.h"

#include "framework/graphics/Image.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace TextFit {
namespace {

namespace fs = std::filesystem;

bool HoldsButtonTemplates(const std::string& file)
{
    tinyxml2::XMLDocument document;
    return document.LoadFile(file.c_str()) == tinyxml2::XML_SUCCESS &&
           document.RootElement() != nullptr &&
           document.RootElement()->FirstChildElement("ButtonTemplates") != nullptr;
}

// The dialog templates of the data root, found by what they hold.
std::vector<std::string> TemplateFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {"Resources", "ExpansionPack"}) {
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string path = entry.path().generic_string();
            if (entry.is_regular_file() && entry.path().extension() == ".xml" &&
                HoldsButtonTemplates(path))
                files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedButtonPicture, EveryDialogButtonsPictureIsItsButtonsSize)
{
    TestSupport::GameTestApplication game(DULCETTA3_BUILT_DATA_ROOT);
    game.Init();
    ASSERT_FALSE(game.mResourceError);
    game.RunLoading();
    const std::vector<std::string> files = TemplateFiles();
    ASSERT_FALSE(files.empty());
    int pictures = 0;
    for (const std::string& file : files) {
        Kite::DU3DialogTemplate dialogTemplate;
        ASSERT_TRUE(dialogTemplate.Load(file.c_str())) << file;
        Kite::DU3Dialog dialog(0, nullptr, false);
        dialog.BuildFromTemplate(dialogTemplate);
        for (const auto& button : dialog.mButtons) {
            const std::pair<const char*, Kite::Image*> looks[] = {{"normal", button->mButtonImage},
                                                                  {"over", button->mOverImage}};
            for (const auto& [look, picture] : looks) {
                if (picture == nullptr)
                    continue;
                ++pictures;
                EXPECT_TRUE(picture->GetCelWidth() == button->mWidth &&
                            picture->GetCelHeight() == button->mHeight)
                    << file << ": button " << button->mId << " (" << button->mLabel << ") is "
                    << button->mWidth << "x" << button->mHeight << ", its " << look << " picture "
                    << picture->GetCelWidth() << "x" << picture->GetCelHeight();
            }
        }
    }
    // The common dialogs, the menus and the high-score tabs were all among them.
    EXPECT_GT(pictures, 100);
}

} // namespace
} // namespace TextFit
