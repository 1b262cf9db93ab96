#pragma once

#include "game/app/ImageManager.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <filesystem>

namespace TestSupport {

// The data root the build laid out as the working folder, and the image manager on the
// application's own loader, emptied before and after each test.
class BuiltDataRootFixture : public ImageObjectTest::ToolkitFixture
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

} // namespace TestSupport
