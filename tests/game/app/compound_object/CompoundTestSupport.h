#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace CompoundTest {

inline const std::string kToolkitFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/toolkit/";

// The image manager over a fake loader that answers an opaque 16 x 16 picture for every path,
// and the sound commands captured in order. Files written by a test go to a folder of its own.
class CompoundFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    void SetUp() override
    {
        mImages->ClearImages();
        mImages->SetImageLoader([this](const std::string& path) { return Load(path); });
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
    }
    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        mImages->SetRecording(false);
        mImages->ClearImages();
        mImages->SetImageLoader(nullptr);
    }

    virtual Kite::MemoryImage* Load(const std::string& path)
    {
        ++mLoads;
        auto* image = new Kite::MemoryImage();
        const std::vector<uint32_t> bits(16 * 16, 0xFF808080u);
        image->SetBits(bits.data(), 16, 16, true);
        image->mFilePath = path;
        return image;
    }

    // Writes an animation description file and answers its path.
    std::string File(const std::string& name, const std::string& xml)
    {
        std::ofstream(mFolder.File(name)) << xml;
        return mFolder.File(name);
    }
    // A file of one "Customer" holding these "Image" elements.
    std::string Images(const std::string& images)
    {
        return File("anim.xml", "<Anim><Customer guid=\"test\">" + images + "</Customer></Anim>");
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    TestSupport::TempFolder mFolder;
    std::vector<std::string> mSounds;
    int mLoads = 0;
};

} // namespace CompoundTest
