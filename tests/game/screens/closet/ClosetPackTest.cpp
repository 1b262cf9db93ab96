// The closet over a copy of the built data root whose closet folder holds an expansion pack's
// outfit file (and one in a sub-folder that a pack title must not reach), or lacks its
// background file.
#include "tests/game/screens/closet/ClosetFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

#include "game/app/LevelManager.h"

#include <filesystem>
#include <fstream>

namespace ClosetTests {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPackOutfit = R"(<Cove><BackImages>
  <Image id="ID_IMAGE_TAMSEL_CLOTH_COVE" path="Images/Closet/Cove/cloth" x="330" y="190"/>
  <Image id="ID_IMAGE_TAMSEL_MIRROR_COVE" path="Images/Closet/Cove/mirror" x="560" y="90"/>
</BackImages></Cove>)";
constexpr const char* kHiddenOutfit = R"(<Cove><BackImages>
  <Image id="ID_IMAGE_TAMSEL_CLOTH_SUB/COVE" path="Images/Closet/Hidden/cloth" x="0" y="0"/>
</BackImages></Cove>)";

// The built data root as links, with the folders on the way to the closet's made real so that
// files can be added to it or left out.
class ClosetDataRoot
{
public:
    explicit ClosetDataRoot(bool withBackground)
    {
        const fs::path built = DULCETTA3_BUILT_DATA_ROOT;
        const fs::path root = mFolder.Path();
        const fs::path closet = fs::path("Resources") / "Screens" / "Closet";
        fs::path made;
        for (const fs::path& part : closet) {
            LinkEntries(built / made, root / made, part.string());
            made /= part;
            fs::create_directory(root / made);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(built / closet))
            if (withBackground || entry.path().filename() != "Background.xml")
                fs::create_symlink(entry.path(), root / closet / entry.path().filename());
        Write(root / closet / "Cove.xml", kPackOutfit);
        fs::create_directory(root / closet / "Sub");
        Write(root / closet / "Sub" / "Cove.xml", kHiddenOutfit);
    }
    std::string Path() const { return mFolder.Path(); }

private:
    // Links every entry of `from` into `to` but the one named `except`.
    static void LinkEntries(const fs::path& from, const fs::path& to, const std::string& except)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
            if (entry.path().filename() != except)
                fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    static void Write(const fs::path& path, const char* text) { std::ofstream(path) << text; }

    TestSupport::TempFolder mFolder;
};

// The data root lives before the application that runs on it.
struct RootHolder
{
    explicit RootHolder(bool withBackground) : mRoot(withBackground) {}
    ClosetDataRoot mRoot;
};

class ClosetPackTest : private RootHolder, public ClosetTest
{
protected:
    ClosetPackTest() : RootHolder(true), ClosetTest(mRoot.Path()) {}
};

class ClosetWithoutBackgroundTest : private RootHolder, public ClosetTest
{
protected:
    ClosetWithoutBackgroundTest() : RootHolder(false), ClosetTest(mRoot.Path()) {}
};

TEST_F(ClosetPackTest, ThePackLevelNamesTheAreaOutfitAndItsFile)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeExpPack;
    mDays->name = "Cove";
    const auto closet = LoadCloset("COVE_TEXT");
    EXPECT_EQ(closet->mDrawerOutfits[1], (Strings{"Cove", "COVE_TEXT"}));
    EXPECT_EQ(closet->mShownOutfit, "Cove");
    EXPECT_EQ(mImages.Loads("images/closet/cove/cloth"), 1);
    const Kite::ClosetOutfit& outfit = *closet->mOutfits.at("Cove");
    EXPECT_NE(outfit.cloth, nullptr);
    EXPECT_NE(outfit.mirror, nullptr);
    EXPECT_EQ(outfit.hairs, nullptr);
}

TEST_F(ClosetPackTest, AVisitedPackAreaAddsItsTitleAndReadsItsFile)
{
    AddPack(40, "Cove");
    mPlayer->visitedAreas = {0, 40};
    const auto closet = LoadCloset("Sweetville");
    EXPECT_EQ(closet->mDrawerOutfits[1], (Strings{"Sweetville", "Cove"}));
    EXPECT_EQ(mImages.Loads("images/closet/cove/cloth"), 1);
    EXPECT_NE(closet->mOutfits.at("Cove")->cloth, nullptr);
}

TEST_F(ClosetPackTest, APackTitleThatIsNoFileNameReadsNoFile)
{
    AddPack(40, "Sub/Cove");
    AddPack(41, "..");
    AddPack(42, "Sub\\Cove");
    mPlayer->visitedAreas = {40, 41, 42};
    TestSupport::CapturedLog log;
    const auto closet = LoadCloset("Sweetville");
    // Still listed, with no pictures.
    EXPECT_EQ(closet->mDrawerOutfits[1], (Strings{"Sweetville", "Sub/Cove", "..", "Sub\\Cove"}));
    EXPECT_EQ(mImages.Loads("images/closet/hidden/cloth"), 0);
    EXPECT_EQ(closet->mOutfits.at("Sub/Cove")->cloth, nullptr);
    EXPECT_NE(log.Text().find("\"Sub/Cove\" is no file name"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("\"..\" is no file name"), std::string::npos);
}

TEST_F(ClosetWithoutBackgroundTest, LoadsNothingWithoutItsBackgroundFile)
{
    const auto closet = LoadCloset("Sweetville");
    EXPECT_FALSE(closet->IsClosetLoaded());
    EXPECT_TRUE(closet->mObjectsById.empty());
    EXPECT_EQ(closet->GetDrawer(0), nullptr);
    EXPECT_TRUE(closet->mOutfits.empty());

    // Shown all the same, it draws nothing of its own, takes no click and shows the buttons
    // without pictures.
    Kite::ClosetScreen* live = dynamic_cast<Kite::ClosetScreen*>(SwitchTo(Kite::kScreenCloset));
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->IsClosetLoaded());
    live->MouseButtonDown(150, 185, 1, 1);
    live->OnButtonReleased(Kite::ClosetScreen::kNextButtonId);
    Frame();
    ASSERT_NE(live->mReturnButton, nullptr);
    EXPECT_EQ(live->mReturnButton->mWidth, 0);
}

} // namespace
} // namespace ClosetTests
