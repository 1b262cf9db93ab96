#pragma once

#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/customers/PersonTamsel.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/FakeHeroineServices.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace HeroineTest {

// Her cells are 20 x 40: walks have eight frames, idles four; the shoes' cells are 10 x 6.
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 40;
constexpr int kShoeWidth = 10;
constexpr int kShoeHeight = 6;
constexpr int kWalkRate = 12;
constexpr int kIdleRate = 6;

inline bool IsWalk(int index)
{
    return index % 10 < 8;
}

// The three nodes of a walk line from west to east, each joined to its neighbours.
inline std::vector<Kite::Point> LinePositions()
{
    return {Kite::Point(100, 300), Kite::Point(300, 300), Kite::Point(500, 300)};
}
inline std::vector<std::vector<int>> LineAdjacency()
{
    return {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
}

// A heroine over strips made by a fake image loader (their size read from the file name), the
// fake shop-floor services and a seeded random sequence; her files go to a folder of the test's
// own. Every picture the loader made is numbered in mLoads.
class HeroineFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    void SetUp() override
    {
        Kite::SRand(1);
        mImages->ClearImages();
        mImages->SetImageLoader([this](const std::string& path) { return Load(path); });
    }
    void TearDown() override
    {
        mImages->SetRecording(false);
        mImages->ClearImages();
        mImages->SetImageLoader(nullptr);
    }

    Kite::MemoryImage* Load(const std::string& path)
    {
        if (path.find("missing") != std::string::npos)
            return nullptr;
        ++mLoads;
        int width = 16;
        int height = 16;
        if (path.find("shoe_walk") != std::string::npos) {
            width = 8 * kShoeWidth;
            height = kShoeHeight;
        } else if (path.find("shoe_idle") != std::string::npos) {
            width = 4 * kShoeWidth;
            height = kShoeHeight;
        } else if (path.find("walk") != std::string::npos) {
            width = 8 * kCellWidth;
            height = kCellHeight;
        } else if (path.find("idle") != std::string::npos) {
            width = 4 * kCellWidth;
            height = kCellHeight;
        } else if (path.find("plate") != std::string::npos) {
            width = 30;
            height = 6;
        }
        auto* image = new Kite::MemoryImage();
        const std::vector<uint32_t> bits(static_cast<size_t>(width) * height, 0xFF808080u);
        image->SetBits(bits.data(), width, height, true);
        image->mFilePath = path;
        return image;
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(mFolder.File(name), std::ios::binary) << text;
        return mFolder.File(name);
    }

    // The sequence file: record i has the image id "ANIM_i" in its "img".
    std::string SequenceFile(int records = 20)
    {
        const std::string name = "sequence" + std::to_string(records) + ".xml";
        std::string xml = "<Seq><Customer guid=\"seq\">";
        for (int i = 0; i < records; ++i) {
            const int frames = IsWalk(i) ? 8 : 4;
            xml += "<Image id=\"R" + std::to_string(i) + "\" img=\"ANIM_" + std::to_string(i) +
                   "\" cols=\"" + std::to_string(frames) + "\" rows=\"1\"><Timing time=\"" +
                   std::to_string(IsWalk(i) ? kWalkRate : kIdleRate) + "\"/></Image>";
        }
        return Write(name, xml + "</Customer></Seq>");
    }
    // The "Animation" children for indices 0 to count - 1.
    static std::string AnimationChildren(int count = 20)
    {
        std::string xml;
        for (int i = 0; i < count; ++i)
            xml += "<A id=\"" + std::to_string(i) + "\" idn=\"ANIM_" + std::to_string(i) +
                   "\" path=\"pics/" + (IsWalk(i) ? "walk" : "idle") + std::to_string(i) + "\"/>";
        return xml;
    }
    // Ten poses, pose p at (p, -p), the treat behind her in the northern poses 1 to 3.
    static std::string Poses(int dy = 0)
    {
        std::string xml;
        for (int p = 0; p < 10; ++p)
            xml += "<P id=\"" + std::to_string(p) + "\" ox=\"" + std::to_string(p) + "\" oy=\"" +
                   std::to_string(-p + dy) + "\" order=\"" + (p >= 1 && p <= 3 ? "0" : "1") +
                   "\"/>";
        return xml;
    }
    // An outfit folder holding this configuration; the parts not given are the usual ones.
    std::string Outfit(const std::string& animation, const std::string& config,
                       const std::string& plates, const std::string& folder = "outfit")
    {
        std::filesystem::create_directories(mFolder.File(folder));
        Write(folder + "/tamsel_config.xml",
              "<TamselConfig>" + animation + config + plates + "</TamselConfig>");
        return mFolder.File(folder);
    }
    std::string UsualAnimation(int children = 20)
    {
        return "<Animation amount=\"20\" sequenceFile=\"" + SequenceFile() + "\">" +
               AnimationChildren(children) + "</Animation>";
    }
    static std::string UsualConfig()
    {
        return "<Config><LayoutOffset y=\"30\"/><IdleWait val=\"1\" rand=\"2\"/>"
               "<DefaultPoint index=\"0\"/></Config>";
    }
    static std::string UsualPlates()
    {
        return "<TreatDirection amount=\"10\">" + Poses() +
               "</TreatDirection><ConfigPlate amount=\"10\" image=\"pics/plate\">" + Poses(5) +
               "</ConfigPlate>";
    }
    // A shoe file of these shoe ids, walking strips for the walks.
    std::string ShoeFile(const std::vector<std::string>& ids)
    {
        std::string xml = "<Shoes><Customer guid=\"shoes\">";
        for (const std::string& id : ids) {
            const bool idle = id.find("IDLE") != std::string::npos;
            xml += "<Image id=\"" + id + "\" img=\"pics/" + (idle ? "shoe_idle_" : "shoe_walk_") +
                   id + "\" cols=\"" + (idle ? "4" : "8") + "\" rows=\"1\" xdec=\"0\" ydec=\"" +
                   std::to_string(kCellHeight / 2) + "\"/>";
        }
        return Write("shoes.xml", xml + "</Customer></Shoes>");
    }
    static std::vector<std::string> AllShoeIds()
    {
        std::vector<std::string> ids;
        for (const char* carry : {"", "ZOZU_"})
            for (const char* pose : {"EAST", "NORTH_EAST", "NORTH", "NORTH_WEST", "WEST",
                                     "SOUTH_WEST", "SOUTH", "SOUTH_EAST", "IDLE", "IDLE_1"})
                ids.push_back(std::string("ID_SHOES_") + carry + pose);
        return ids;
    }

    // The usual outfit loaded and her placed on node 0 of the line.
    void Dress(Kite::PersonTamsel& heroine)
    {
        const std::string folder = Outfit(UsualAnimation(), UsualConfig(), UsualPlates());
        ASSERT_TRUE(heroine.LoadConfig(folder));
        ASSERT_TRUE(heroine.LoadPlateConfig(folder));
        heroine.PlaceAtDefaultPoint(LinePositions(), LineAdjacency());
    }

    // Her centre, as the walk graph sees it.
    static Kite::Point Centre(Kite::PersonTamsel& heroine)
    {
        return Kite::Point(static_cast<int>(heroine.mX) + heroine.GetWidth() / 2,
                           static_cast<int>(heroine.mY) + heroine.GetHeight() / 2);
    }

    Kite::ImageManager* mImages = Kite::ImageManager::Instance();
    TestSupport::TempFolder mFolder;
    TestSupport::FakeHeroineServices mServices;
    int mLoads = 0;
};

} // namespace HeroineTest
