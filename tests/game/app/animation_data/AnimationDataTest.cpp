/*
 * Reads animation XML from the built data with the application's own reader and checks that the
 * pictures it names can be loaded and have the expected form. A text list in the source tree says
 * which files the first test reads, while the other tests name theirs directly. The XML and
 * picture paths are relative to the data root, which the fixture makes the working folder for the
 * length of a test. Each file is parsed into a fresh set, whose image records are then walked.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/TextUtils.h"
#include "tests/game/app/BuiltDataRootFixture.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Built on the source folder because the fixture has already moved the working folder to the built
// data when the list is opened.
const std::string kList =
    std::string(DULCETTA3_SOURCE_DIR) + "/tests/game/app/animation_data/animation_files.txt";

// A list that cannot be opened gives an empty vector and no error, so the caller has to reject an
// empty result.
std::vector<std::string> AnimationFiles()
{
    std::vector<std::string> files;
    std::ifstream list(kList);
    std::string line;
    while (std::getline(list, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // Trims both ends, the '\r' of a CRLF list included: for "  a.xml\r" first is 2 and the
        // last kept index is 6, so 6 + 1 - 2 = 5 characters are taken.
        files.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
    }
    return files;
}

using AnimationData = TestSupport::BuiltDataRootFixture;

TEST_F(AnimationData, EveryFileGivesRecordsWhoseImagesLoad)
{
    const std::vector<std::string> files = AnimationFiles();
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(files.empty()) << kList;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Kite::CustomerAnimationSet set;
        Kite::CustomerAnimationSet::LoadAnimationFile(file.c_str(), set);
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

// The loading picture and the effect pictures are drawn while the worker drops what the next
// screen does not record: every picture they show is one that stays loaded.
TEST_F(AnimationData, TheSwitchPicturesAreAllPermanent)
{
    const std::vector<std::string> permanent = {
        "Images/MapScreen/mapscreen",       "Images/Transitions/SwirlStars",
        "Images/Transitions/Clouds",        "Images/Loading/Loading_back",
        "Images/Loading/Loading_animation",
    };
    // Both sides of the comparison go through NormalizePath, so only the normalised forms have to
    // agree.
    std::vector<std::string> normalised;
    for (const std::string& path : permanent)
        normalised.push_back(Kite::NormalizePath(path));
    for (const char* file :
         {"Resources/Loading/LoadingAnimation.xml", "Resources/Transitions/TransitioEffects.xml"}) {
        SCOPED_TRACE(file);
        Kite::CustomerAnimationSet set;
        Kite::CustomerAnimationSet::LoadAnimationFile(file, set);
        ASSERT_FALSE(set.images.empty());
        for (const auto& record : set.images) {
            const std::string path = Kite::NormalizePath(record->img);
            EXPECT_NE(std::find(normalised.begin(), normalised.end(), path), normalised.end())
                << record->img;
        }
    }
}

TEST_F(AnimationData, TheEffectPicturesAreCelGridsAndTheEntryPictureFillsTheScreen)
{
    Kite::CustomerAnimationSet set;
    Kite::CustomerAnimationSet::LoadAnimationFile("Resources/Transitions/TransitioEffects.xml",
                                                  set);
    std::vector<std::string> ids;
    for (const auto& record : set.images) {
        ids.push_back(record->id);
        // A plain picture of one row and one column gives 1 and fails.
        EXPECT_GT(record->rows * record->cols, 1) << record->id;
    }
    // The vector comparison fixes the order and number of the records as well as their ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"ID_IMAGE_TRANS_SWIRL_STARS",
                                             "ID_IMAGE_TRANS_ROUND_CLOUDS"}));
    Kite::MemoryImage* picture = mImages->LoadImage("images/ComicsGallery/bg", "", false);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mWidth, 800);
    EXPECT_EQ(picture->mHeight, 600);
}

} // namespace
