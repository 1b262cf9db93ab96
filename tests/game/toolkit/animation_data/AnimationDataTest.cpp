/*
 * Runs the animation files named in a text list through the game's own loader and then loads the
 * image behind each record. The fixture first moves the process into the built data root and
 * empties the shared image manager, so the loading starts from that folder with no images left
 * over. Both are undone after the test.
 */
#include "framework/graphics/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/customers/CustomerAnimationSet.h"
#include "game/customers/CustomerManager.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kList =
    std::string(DULCETTA3_SOURCE_DIR) + "/tests/game/toolkit/animation_data/animation_files.txt";

std::vector<std::string> AnimationFiles()
{
    std::vector<std::string> files;
    std::ifstream list(kList);
    std::string line;
    while (std::getline(list, line)) {
        // Blank lines and lines starting with '#' are skipped; '\r' counts as blank so that a list
        // with CRLF endings reads the same.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // For "  a.xml " first is 2 and the last kept index 6, so 6 + 1 - 2 = 5 characters are
        // taken.
        files.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
    }
    return files;
}

// The built data root as the program's working folder, and the image manager with the
// application's own loader.
class AnimationData : public ImageObjectTest::ToolkitFixture
{
protected:
    void SetUp() override
    {
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(DULCETTA3_BUILT_DATA_ROOT);
        mImages->ClearImages();
    }
    void TearDown() override
    {
        mImages->ClearImages();
        std::filesystem::current_path(mPrevious);
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    std::filesystem::path mPrevious;
};

TEST_F(AnimationData, EveryFileGivesRecordsWhoseImagesLoad)
{
    const std::vector<std::string> files = AnimationFiles();
    // An unreadable list also comes back empty, and the loop would then pass without checking
    // anything.
    ASSERT_FALSE(files.empty()) << kList;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Kite::CustomerAnimationSet set;
        Kite::CustomerManager::LoadAnimationFile(file.c_str(), set);
        EXPECT_FALSE(set.guid.empty());
        ASSERT_FALSE(set.images.empty());
        for (const auto& record : set.images) {
            SCOPED_TRACE(record->id);
            Kite::MemoryImage* image = mImages->LoadImage(record->img, record->id, false);
            ASSERT_NE(image, nullptr) << record->img;
            EXPECT_GT(image->mWidth, 0);
        }
    }
}

} // namespace
