#pragma once

#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/DSoundManager.h"
#include "framework/util/PathUtils.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ResourceTests {

// Runs the test inside a folder, as the program runs inside its data root.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)))
            mOld = buffer;
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~ScopedWorkingDirectory()
    {
        if (!mOld.empty() && chdir(mOld.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << mOld;
    }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::string mOld;
};

// The real sound manager on the null device, noting the base volumes and pans it is given.
class NotingSoundManager : public Kite::DSoundManager
{
public:
    NotingSoundManager() : DSoundManager(1, false) {}
    bool SetBaseVolume(int id, double factor) override
    {
        mBaseVolumes.emplace_back(id, factor);
        return DSoundManager::SetBaseVolume(id, factor);
    }
    bool SetBasePan(int id, int pan) override
    {
        mBasePans.emplace_back(id, pan);
        return DSoundManager::SetBasePan(id, pan);
    }
    std::vector<std::pair<int, double>> mBaseVolumes;
    std::vector<std::pair<int, int>> mBasePans;
};

// A manager whose hooks a test can fill in.
class HookedManager : public Kite::ResourceManager
{
public:
    using ResourceManager::ResourceManager;

    void OnRecordLoaded(BaseRes* res) override
    {
        mLoaded.push_back(res->mId);
        if (mOnLoaded)
            mOnLoaded(res);
    }

    std::vector<std::string> mLoaded;
    std::function<void(BaseRes*)> mOnLoaded;
};

// A headless application with the real sound manager on the null device, inside a fresh data
// root whose pictures and sounds the tests write.
class ResourceFixture : public ::testing::Test
{
protected:
    ResourceFixture()
    {
        auto sounds = std::make_unique<NotingSoundManager>();
        mSounds = sounds.get();
        mApp.mSoundManager = std::move(sounds);
    }

    void WriteFile(const std::string& name, const std::string& bytes)
    {
        Kite::MakeDirectories(Kite::GetDirectoryPart(mRoot.File(name)));
        ASSERT_TRUE(TestSupport::WriteBytes(mRoot.File(name), bytes));
    }
    // A PNG whose pixel (x, y) is pixel(x, y).
    void WritePng(const std::string& name, int width, int height,
                  const std::function<uint32_t(int, int)>& pixel)
    {
        Kite::MakeDirectories(Kite::GetDirectoryPart(mRoot.File(name)));
        auto bits = std::make_unique<uint32_t[]>(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[size_t(y) * width + x] = pixel(x, y);
        ImageLib::Image image(width, height, std::move(bits));
        ASSERT_TRUE(ImageLib::WritePNGImage(mRoot.File(name), image));
    }
    void WriteSolidPng(const std::string& name, int width, int height, uint32_t color)
    {
        WritePng(name, width, height, [color](int, int) { return color; });
    }
    void WriteTone(const std::string& stem)
    {
        WriteFile(stem + ".wav",
                  TestSupport::WaveFile(1, 22050, 16, TestSupport::ToneBytes16(440, 22050, 1, 64)));
    }
    // Parses `sections` (the elements inside the root) as the data root's manifest.
    bool Parse(const std::string& sections)
    {
        WriteFile("properties/resources.xml",
                  "<ResourceManifest>\n" + sections + "\n</ResourceManifest>\n");
        return mManager.ParseManifestFile("properties\\resources.xml");
    }

    Kite::MemoryImage* ImageOf(const std::string& id)
    {
        return static_cast<Kite::ResourceManager::ImageRes&>(*mManager.GetImageMap().at(id))
            .mImage.GetMemoryImage();
    }

    TestSupport::ScopedNullAudio mNull;
    TestSupport::TempFolder mRoot;
    ScopedWorkingDirectory mInRoot{mRoot.Path()};
    TestSupport::ImageTestApplication mApp;
    NotingSoundManager* mSounds = nullptr;
    HookedManager mManager{&mApp};
};

} // namespace ResourceTests
