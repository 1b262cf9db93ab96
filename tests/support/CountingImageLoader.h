#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "tests/support/SolidImage.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace TestSupport {

// The image manager over a counting loader, for the life of the object: every path loads as
// a blank memory image of the given size, except the paths named missing and those given a
// flat-coloured picture of their own; the loads of each path are counted, from any thread.
// The cache is emptied when the loader comes and goes.
class CountingImageLoader
{
public:
    explicit CountingImageLoader(int width = 40, int height = 30)
    {
        Kite::ImageManager* images = Kite::ImageManager::Instance();
        images->ClearImages();
        images->SetImageLoader(
            [this, width, height](const std::string& path) -> Kite::MemoryImage* {
                std::lock_guard<std::mutex> guard(mLock);
                ++mLoads[path];
                if (mMissing.count(path) != 0)
                    return nullptr;
                auto* image = new Kite::MemoryImage();
                const auto picture = mPictures.find(path);
                if (picture != mPictures.end()) {
                    image->Create(picture->second.width, picture->second.height);
                    FillSolid(*image, picture->second.argb);
                } else {
                    image->Create(width, height);
                }
                image->mFilePath = path;
                return image;
            });
    }
    ~CountingImageLoader()
    {
        Kite::ImageManager* images = Kite::ImageManager::Instance();
        images->ClearImages();
        images->SetImageLoader(nullptr);
    }
    CountingImageLoader(const CountingImageLoader&) = delete;
    CountingImageLoader& operator=(const CountingImageLoader&) = delete;

    // From now on `path` does not load (it is still counted).
    void MakeMissing(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mMissing.insert(path);
    }
    // From now on `path` loads as a picture of that size in one colour (0xAARRGGBB).
    void SetPicture(const std::string& path, int width, int height, uint32_t argb)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mPictures[path] = Picture{width, height, argb};
    }
    int Loads(const std::string& path) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        const auto found = mLoads.find(path);
        return found != mLoads.end() ? found->second : 0;
    }
    // Every path asked for so far with its count.
    std::map<std::string, int> AllLoads() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mLoads;
    }
    void ForgetLoads()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mLoads.clear();
    }

private:
    struct Picture
    {
        int width;
        int height;
        uint32_t argb;
    };

    mutable std::mutex mLock;
    std::map<std::string, int> mLoads;
    std::set<std::string> mMissing;
    std::map<std::string, Picture> mPictures;
};

} // namespace TestSupport
