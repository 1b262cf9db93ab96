#pragma once

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ZozuElements.h"
#include "game/ecard/ECardZozuRenderer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// A cake renderer for the e-card screen that needs no catalogues: its loads answer the script,
// and each picture is 502 x 380, a checkerboard of two shades of a colour drawn from the
// description's name (so that a crop shows where it came from), or of the size it is given. It
// records which picture came from which description. Installed as the screen's renderer for the
// object's lifetime.
class FakeZozuRenderer final : public Kite::ECardZozuRenderer
{
public:
    static constexpr int kWidth = 502;
    static constexpr int kHeight = 380;

    explicit FakeZozuRenderer(int width = kWidth, int height = kHeight)
        : mWidth(width), mHeight(height)
    {
    }

    // The colour of a name: opaque, never black or white.
    static uint32_t ColourOf(const std::string& name)
    {
        uint32_t hash = 2166136261u;
        for (unsigned char c : name)
            hash = (hash ^ c) * 16777619u;
        return 0xFF000000u | ((hash & 0x7F7F7F) + 0x202020);
    }
    // The pixel (x, y) of a picture of that name.
    static uint32_t PixelOf(const std::string& name, int x, int y)
    {
        return Shade(ColourOf(name), x, y);
    }

    bool LoadResources(const std::string& folder, const std::string& mode) override
    {
        std::lock_guard<std::mutex> lock(mLock);
        mLoads.push_back(folder + "|" + mode);
        return mLoadAnswer;
    }
    void UnloadResources() override
    {
        std::lock_guard<std::mutex> lock(mLock);
        ++mUnloads;
    }
    std::unique_ptr<Kite::MemoryImage> RenderZozuImage(const Kite::ZozuElements& cake) override
    {
        std::lock_guard<std::mutex> lock(mLock);
        auto picture = std::make_unique<Kite::MemoryImage>(PictureOf(cake.name));
        mRendered.push_back(cake.name);
        mSources[picture.get()] = &cake;
        return picture;
    }

    // The description the picture was made from; null for a picture not made here (or null).
    const Kite::ZozuElements* SourceOf(const Kite::Image* picture)
    {
        std::lock_guard<std::mutex> lock(mLock);
        const auto found = mSources.find(picture);
        return found != mSources.end() ? found->second : nullptr;
    }

    // Forgets what was recorded, so that a run repeated many times (a fuzz run) keeps no more
    // than one run's record.
    void ClearRecord()
    {
        std::lock_guard<std::mutex> lock(mLock);
        mLoads.clear();
        mRendered.clear();
        mSources.clear();
        mUnloads = 0;
    }

    // Script.
    bool mLoadAnswer = true;
    // Record: "folder|mode" per load, the names rendered in order.
    std::vector<std::string> mLoads;
    std::vector<std::string> mRendered;
    int mUnloads = 0;

private:
    // The picture of a name, square by square as PixelOf gives them, made once with its alpha
    // flags and runs and copied for each render: tests and fuzz runs render the same few names
    // over and over, and scanning a fresh picture each time was most of a fuzz run's work. A
    // picture belongs to the application current when it was made, so another application
    // gets pictures of its own.
    const Kite::MemoryImage& PictureOf(const std::string& name)
    {
        const uint32_t colour = ColourOf(name);
        std::unique_ptr<Kite::MemoryImage>& picture = mPictures[colour];
        if (picture == nullptr || picture->GetApplication() != Kite::gApplication) {
            picture = std::make_unique<Kite::MemoryImage>(Kite::gApplication);
            picture->Create(mWidth, mHeight);
            uint32_t* bits = picture->GetBits();
            for (int y = 0; y < mHeight; ++y) {
                uint32_t* row = bits + static_cast<size_t>(y) * mWidth;
                // A row is the one two squares above it again.
                if (y >= 16)
                    std::copy(row - 16 * mWidth, row - 15 * mWidth, row);
                else
                    for (int x = 0; x < mWidth; ++x)
                        row[x] = Shade(colour, x, y);
            }
            picture->MarkBitsModified();
            picture->RecomputeAlphaFlags();
            picture->GetAlphaRuns();
        }
        return *picture;
    }

    // The pixel (x, y) of a picture in that colour: squares of 8 pixels in two shades.
    static uint32_t Shade(uint32_t colour, int x, int y)
    {
        return ((x / 8 + y / 8) & 1) != 0 ? colour + 0x00101010u : colour;
    }

    const int mWidth;
    const int mHeight;
    std::mutex mLock;
    std::map<uint32_t, std::unique_ptr<Kite::MemoryImage>> mPictures;
    // The latest picture at an address wins: a freed picture's address may be reused.
    std::map<const Kite::Image*, const Kite::ZozuElements*> mSources;
};

// Makes the e-card screen load with the fake for the lifetime of the object.
class InstalledZozuRenderer
{
public:
    // Pictures of the fake's size, or of the size given.
    explicit InstalledZozuRenderer(int width = FakeZozuRenderer::kWidth,
                                   int height = FakeZozuRenderer::kHeight)
        : mRenderer(std::make_shared<FakeZozuRenderer>(width, height))
    {
        std::shared_ptr<FakeZozuRenderer> renderer = mRenderer;
        Kite::SetECardZozuRendererFactoryForTesting([renderer] { return renderer; });
    }
    ~InstalledZozuRenderer() { Kite::SetECardZozuRendererFactoryForTesting(nullptr); }
    InstalledZozuRenderer(const InstalledZozuRenderer&) = delete;
    InstalledZozuRenderer& operator=(const InstalledZozuRenderer&) = delete;

    FakeZozuRenderer& operator*() { return *mRenderer; }
    FakeZozuRenderer* operator->() { return mRenderer.get(); }

private:
    std::shared_ptr<FakeZozuRenderer> mRenderer;
};

} // namespace TestSupport
