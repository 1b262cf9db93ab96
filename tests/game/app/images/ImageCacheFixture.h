#pragma once

#include "tests/support/CountingImageLoader.h"

#include "game/app/ImageManager.h"

#include <gtest/gtest.h>

#include <string>

namespace ImageTests {

inline const std::string kLists = std::string(DULCETTA3_TEST_FIXTURES) + "/game_images/";

// The image manager over the counting loader: every path loads as a 40 x 30 memory image,
// except those made missing; the cache starts and ends empty.
class ImageCache : public ::testing::Test
{
protected:
    bool List(const std::string& name, bool registerOnly)
    {
        return mImages->LoadImageList((kLists + name).c_str(), registerOnly);
    }
    int Loads(const std::string& path) const { return mLoader.Loads(path); }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    TestSupport::CountingImageLoader mLoader;
};

} // namespace ImageTests
