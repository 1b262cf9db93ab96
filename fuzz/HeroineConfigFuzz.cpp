// Feeds arbitrary bytes to the heroine's loaders: an even first byte makes the rest an outfit's
// "tamsel_config.xml" (loaded as a shop screen does, over a fixed sequence file), an odd one a
// shoe file worn by a heroine in a fixed outfit. She then picks up a treat, walks the eight
// directions of a small walk graph and draws: whatever the files held, her lists stay in step
// with her strips and nothing is read outside them.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ImageManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/Treat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The sequence file every outfit of the seeds names, and a fixed outfit over it.
constexpr const char* kSequenceFile = "Resources/Tamsel/Casual/tamsel_sequence.xml";
constexpr const char* kFixedOutfit = "fixed";

const char* const kImageIds[] = {
    "TAMSEL_WALK_E",  "TAMSEL_WALK_NE",  "TAMSEL_WALK_N",     "TAMSEL_WALK_NW",
    "TAMSEL_WALK_W",  "TAMSEL_WALK_SW",  "TAMSEL_WALK_S",     "TAMSEL_WALK_SE",
    "TAMSEL_IDLE",    "TAMSEL_IDLE_1",   "TAMSEL_CARRY_E",    "TAMSEL_CARRY_NE",
    "TAMSEL_CARRY_N", "TAMSEL_CARRY_NW", "TAMSEL_CARRY_W",    "TAMSEL_CARRY_SW",
    "TAMSEL_CARRY_S", "TAMSEL_CARRY_SE", "TAMSEL_CARRY_IDLE", "TAMSEL_CARRY_IDLE_1"};

void WriteFile(const std::string& path, const std::string& text)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0)
        std::abort();
}

std::string FixtureSequence()
{
    std::string xml = "<Seq><Customer guid=\"seq\">";
    for (const char* id : kImageIds)
        xml += std::string("<Image id=\"R\" img=\"") + id +
               "\" cols=\"4\" rows=\"1\" xdec=\"1\" ydec=\"-1\"><Sequence frames=\"0,1,2,3\"/>"
               "<Timing time=\"12\"/></Image>";
    return xml + "</Customer></Seq>";
}

std::string FixedOutfit()
{
    std::string xml =
        "<C><Animation amount=\"20\" sequenceFile=\"" + std::string(kSequenceFile) + "\">";
    for (const char* id : kImageIds)
        xml += std::string("<A idn=\"") + id + "\" path=\"Images/" + id + "\"/>";
    xml += "</Animation><TreatDirection amount=\"10\"/><ConfigPlate amount=\"10\" "
           "image=\"Images/plate\"/></C>";
    return xml;
}

// The private folder becomes the data root, with the fixed files in it.
void EnterDataRoot()
{
    static const bool entered = [] {
        if (chdir(FuzzSupport::PrivateFolder().c_str()) != 0)
            std::abort();
        WriteFile(kSequenceFile, FixtureSequence());
        WriteFile(std::string(kFixedOutfit) + "/tamsel_config.xml", FixedOutfit());
        std::filesystem::create_directories("outfit");
        FuzzSupport::InstallCheckingImageLoader(true);
        return true;
    }();
    (void)entered;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckLists(Kite::PersonTamsel& heroine)
{
    Check(heroine.animOffsets.size() == heroine.mImages.size());
    Check(heroine.animFrameRates.size() == heroine.mImages.size());
    Check(heroine.treatOffsets.empty() || heroine.treatOffsets.size() == 10);
    Check(heroine.plateOffsets.empty() || heroine.plateOffsets.size() == 10);
    if (heroine.shoes)
        Check(heroine.shoeOffsets.size() == heroine.shoes->mImages.size());
}

// A walk in each of the eight directions over a square and its middle, carrying, drawn as she
// goes. Each leg lasts until she stands on the node and a few updates more for her arrival;
// running on long after that only repeated the idle frames, and was most of a run's work.
void Exercise(Kite::PersonTamsel& heroine)
{
    heroine.PlaceAtDefaultPoint(
        {Kite::Point(20, 20), Kite::Point(60, 20), Kite::Point(60, 60), Kite::Point(20, 60),
         Kite::Point(40, 40)},
        {{0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 1, 1, 0}});
    auto* treat = new Kite::Treat(4);
    if (!heroine.PickUpTreat(treat))
        delete treat;
    Kite::MemoryImage target;
    target.Create(96, 96);
    Kite::Graphics graphics(&target);
    // East, south, west, north, south-east, north-east, south-west, north-west.
    for (const int node : {1, 2, 3, 0, 4, 1, 4, 0}) {
        heroine.WalkToNode(node);
        int arrived = -1;
        for (int update = 0; update < 40 && (arrived < 0 || update < arrived + 4); ++update) {
            heroine.Update(Kite::Rect(0, 0, 800, 600));
            if (arrived < 0 && heroine.mPath.empty())
                arrived = update;
            if (update % 8 == 0)
                heroine.Draw(&graphics);
        }
    }
    CheckLists(heroine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 16))
        return 0;
    EnterDataRoot();
    {
        Kite::PersonTamsel heroine;
        if (data[0] % 2 == 0) {
            FuzzSupport::WriteInput(data + 1, size - 1, "outfit/tamsel_config.xml");
            heroine.LoadConfig("outfit");
            CheckLists(heroine);
            heroine.LoadPlateConfig("outfit");
        } else {
            FuzzSupport::WriteInput(data + 1, size - 1, "shoes.xml");
            heroine.LoadConfig(kFixedOutfit);
            heroine.LoadPlateConfig(kFixedOutfit);
            const bool worn = heroine.LoadShoesAnimation("shoes.xml");
            Check(!worn || heroine.shoes != nullptr);
            heroine.ShowEffect(static_cast<uint8_t>(size % 6));
        }
        CheckLists(heroine);
        Exercise(heroine);
    }
    // Every input names images of its own: the cache is emptied once she is gone. A run that
    // ends with the pictures it loaded still held looks like a leak to the fuzzer, which then
    // runs it a second time and searches memory for the leak.
    Kite::ImageManager::Instance()->ClearImages();
    return 0;
}
