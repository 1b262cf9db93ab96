// The readers that open files named by data refuse a path that leaves the data root, even when
// a readable file lies there: they answer as for a missing file and log one line.
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WorkingDataFolder.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/screenbase/Screen.h"
#include "game/toolkit/XmlUtils.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One document that every reader below accepts.
const char kDocument[] =
    "<Data><BackImages><Image id=\"BACK\" path=\"images/back\"/></BackImages>"
    "<Customer guid=\"g\"><Image id=\"A\" img=\"images/a\"/></Customer></Data>";

const char kRefusal[] = "lies outside the data folder and is not read";

// The data root is the folder "root" of a fresh folder; the same document lies inside it and
// beside it, where "../x" leads.
class DataRootReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.IsCurrent());
        mFolder.Write("x", kDocument);
        mFolder.Write("root/x", kDocument);
        mFolder.Write("root/a/keep", "");
        ASSERT_EQ(chdir("root"), 0);
    }

    TestSupport::WorkingDataFolder mFolder;
    TestSupport::CountingImageLoader mLoader;
};

struct Reader
{
    const char* mName;
    std::function<bool(const std::string&)> mRead;
};

TEST_F(DataRootReaders, EachRefusesAPathOutOfTheRootAsAMissingFile)
{
    const std::vector<Reader> readers = {
        {"XmlLoadDocument",
         [](const std::string& path) {
             tinyxml2::XMLDocument document;
             return Kite::XmlLoadDocument(&document, path);
         }},
        {"LoadBackImages",
         [](const std::string& path) {
             TestSupport::TestScreen screen;
             return Kite::Screen::LoadBackImages(&screen, path) && !screen.mBackImages.empty();
         }},
        {"LoadAnimationFile",
         [](const std::string& path) {
             Kite::CustomerAnimationSet set;
             Kite::CustomerAnimationSet::LoadAnimationFile(path.c_str(), set);
             return !set.images.empty();
         }},
        {"LoadImage",
         [this](const std::string& path) {
             const bool loaded =
                 Kite::ImageManager::Instance()->LoadImage(path, "", false) != nullptr;
             return loaded && !mLoader.AllLoads().empty();
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.mName);
        {
            TestSupport::CapturedLog log;
            EXPECT_TRUE(reader.mRead("x")) << "the same file inside the root";
            EXPECT_EQ(log.Text().find(kRefusal), std::string::npos) << log.Text();
        }
        for (const char* path : {"../x", "/etc/hosts", "a/../../x", "a\\..\\..\\x"}) {
            SCOPED_TRACE(path);
            TestSupport::CapturedLog log;
            EXPECT_FALSE(reader.mRead(path));
            const std::string text = log.Text();
            const size_t line = text.find(kRefusal);
            ASSERT_NE(line, std::string::npos) << text;
            EXPECT_EQ(text.find(kRefusal, line + 1), std::string::npos) << "one line: " << text;
        }
    }
    // No refused path reached the image loader.
    EXPECT_EQ(mLoader.AllLoads().size(), 1u);
}

} // namespace
