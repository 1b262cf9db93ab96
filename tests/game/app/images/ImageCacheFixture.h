#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace ImageTests {

inline const std::string kLists = std::string(DULCETTA3_TEST_FIXTURES) + "/game_images/";

// The image manager over a counting loader: every path loads as a 40 x 30 memory image,
// except those in `mMissing`; the loads of each path are counted. The cache starts and ends
// empty.
class ImageCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mImages->ClearImages();
        mImages->SetImageLoader([this](const std::string& path) -> Kite::MemoryImage* {
            ++mLoads[path];
            if (mMissing.count(path) != 0)
                return nullptr;
            auto* image = new Kite::MemoryImage();
            image->Create(40, 30);
            image->mFilePath = path;
            return image;
        });
    }
    void TearDown() override
    {
        mImages->ClearImages();
        mImages->SetImageLoader(nullptr);
    }

    bool List(const std::string& name, bool registerOnly)
    {
        return mImages->LoadImageList((kLists + name).c_str(), registerOnly);
    }
    int Loads(const std::string& path) { return mLoads.count(path) ? mLoads[path] : 0; }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    std::map<std::string, int> mLoads;
    std::set<std::string> mMissing;
};

} // namespace ImageTests
