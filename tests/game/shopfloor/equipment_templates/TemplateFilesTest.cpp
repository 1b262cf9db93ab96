// Loading the templates file and the special templates files from a data root: what each
// adds to or removes from the template list, which files it probes, and what it logs.
#include "tests/game/shopfloor/equipment_templates/TemplateFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/customers/EquipmentType.h"
#include "game/shopfloor/ImagesByIds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace EquipmentTemplatesTest {
namespace {

constexpr const char* kMainSpecialFile = "Resources/Equipment/SpecialEquipmentTemplates.xml";

std::string NumberedSpecialFile(int number)
{
    return "Resources/Equipment/SpecialEquipmentTemplates" + std::to_string(number) + ".xml";
}

// A data root of its own, blank pictures for every file, and a current level to choose.
class TemplateFiles : public TemplateFixture
{
protected:
    ~TemplateFiles() override
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = nullptr;
        levels->mCurrentSubLevel = nullptr;
    }

    void MakeLevelCurrent(int id)
    {
        mLevel = TestSupport::MakeLevelOfDays(id, 1);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mCurrentLevel = mLevel.get();
        levels->mCurrentSubLevel = mLevel->GetSubLevel(0, 0);
    }

    std::vector<int> Ids(bool special) const
    {
        std::vector<int> ids;
        for (const auto& listed : mManager->templates)
            if (listed->special == special)
                ids.push_back(listed->id);
        return ids;
    }

    TestSupport::WorkingDataFolder mRoot;
    TestSupport::CountingImageLoader mImages;
    std::shared_ptr<Kite::Level> mLevel;
};

TEST_F(TemplateFiles, LoadingEmptiesTheAllowedListsLoadsTheWidgetsAndAppends)
{
    ASSERT_TRUE(mRoot.IsCurrent());
    mRoot.Write(Kite::EquipmentManager::kWidgetImageList,
                "<Images><Image id='EQ_WIDGET' path='Images/widget.png'/></Images>");
    mRoot.Write(Kite::EquipmentManager::kTemplatesFile,
                "<T><Oven id='4'><Upgrade step='0'/></Oven>"
                "<Special id='50'><Level id='1' treatid='2'/></Special></T>");
    mManager->AddAllowedDecoration(1);
    mManager->AddAllowedDrink(1);

    EXPECT_TRUE(mManager->LoadTemplates());
    EXPECT_TRUE(mManager->GetAllowedCakes().empty());
    EXPECT_TRUE(mManager->GetAllowedFrostings().empty());
    EXPECT_TRUE(mManager->GetAllowedDecorations().empty());
    EXPECT_TRUE(mManager->GetAllowedDrinks().empty());
    EXPECT_NE(Kite::ImageManager::Instance()->FindImage("EQ_WIDGET"), nullptr);
    EXPECT_EQ(Ids(false), (std::vector<int>{4}));
    EXPECT_EQ(mManager->GetSpecialTreatId(50, 1), 2);

    EXPECT_TRUE(mManager->LoadTemplates());
    EXPECT_EQ(Ids(false), (std::vector<int>{4, 4}));
}

TEST_F(TemplateFiles, ATemplatesFileThatDoesNotReadChangesNothing)
{
    ReadTemplates("<T><Trash id='1'/></T>");
    EXPECT_FALSE(mManager->LoadTemplates());
    mRoot.Write(Kite::EquipmentManager::kTemplatesFile, "<T><Oven id='4'></T>");
    EXPECT_FALSE(mManager->LoadTemplates());
    EXPECT_EQ(Ids(false), (std::vector<int>{1}));
}

TEST_F(TemplateFiles, TheCurrentLevelsSpecialModelsReplaceThePreviousLevels)
{
    mRoot.Write(kMainSpecialFile,
                "<S><Level id='0'><Oven id='10' descriptor='X'>"
                "<Upgrade step='0' image='Images/Special/a.png,Images/Special/b.png'/></Oven>"
                "<Special id='100'><Level id='0' treatid='1'/></Special></Level>"
                "<Level id='3'><Trash id='30'/></Level>"
                "<Level id='0'><Froster id='11'/></Level></S>");
    mRoot.Write(NumberedSpecialFile(2), "<S><Level id='0'><Phone id='12'/></Level></S>");
    ReadTemplates("<T><Oven id='0'/></T>");
    auto stale = std::make_shared<Kite::EqTemplate>();
    stale->kind = Kite::kEquipmentOven;
    stale->id = 99;
    stale->special = true;
    mManager->templates.push_back(stale);
    MakeLevelCurrent(0);

    TestSupport::CapturedLog log;
    // Most of the numbered files are absent: not all were read, and nothing is said of them.
    EXPECT_FALSE(mManager->LoadSpecialEquipmentTemplates());
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Ids(false), (std::vector<int>{0}));
    EXPECT_EQ(Ids(true), (std::vector<int>{10, 11, 12}));
    // A special file's "Special" elements are not read.
    EXPECT_TRUE(mManager->specialTreats.empty());
    // Each picture of a special step is registered under its own path.
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    EXPECT_NE(images->FindImage("Images/Special/a.png"), nullptr);
    EXPECT_NE(images->FindImage("Images/Special/b.png"), nullptr);
    EXPECT_EQ(mImages.Loads("images/special/a.png"), 1);

    // Read again, the main file removes them first: nothing doubles.
    mManager->LoadSpecialEquipmentTemplates();
    EXPECT_EQ(Ids(true), (std::vector<int>{10, 11, 12}));

    // Another level's models only: the main file still removes these.
    MakeLevelCurrent(3);
    mManager->LoadSpecialEquipmentTemplates();
    EXPECT_EQ(Ids(true), (std::vector<int>{30}));
    MakeLevelCurrent(5);
    mManager->LoadSpecialEquipmentTemplates();
    EXPECT_TRUE(Ids(true).empty());
    EXPECT_EQ(Ids(false), (std::vector<int>{0}));
}

TEST_F(TemplateFiles, OnlyTheMainFileRemovesSpecialModels)
{
    mRoot.Write(NumberedSpecialFile(1), "<S><Level id='-1'><Trash id='31'/></Level></S>");
    // Without a current level, the models of level -1 are used.
    EXPECT_TRUE(mManager->LoadSpecialTemplateFile(NumberedSpecialFile(1), false));
    EXPECT_TRUE(mManager->LoadSpecialTemplateFile(NumberedSpecialFile(1), false));
    EXPECT_EQ(Ids(true), (std::vector<int>{31, 31}));
    // A main file that does not read keeps the previous level's models.
    EXPECT_FALSE(mManager->LoadSpecialTemplateFile(kMainSpecialFile, true));
    EXPECT_EQ(Ids(true), (std::vector<int>{31, 31}));
    EXPECT_TRUE(mManager->LoadSpecialTemplateFile(NumberedSpecialFile(1), true));
    EXPECT_EQ(Ids(true), (std::vector<int>{31}));
}

TEST_F(TemplateFiles, AllOneHundredAndOneFilesReadAndADamagedOneIsLoggedOnce)
{
    mRoot.Write(kMainSpecialFile, "<S/>");
    for (int number = 1; number <= Kite::EquipmentManager::kNumberedSpecialFiles; ++number)
        mRoot.Write(NumberedSpecialFile(number), "<S/>");
    EXPECT_TRUE(mManager->LoadSpecialEquipmentTemplates());

    mRoot.Write(NumberedSpecialFile(100), "<S><Level id='-1'>");
    TestSupport::CapturedLog log;
    EXPECT_FALSE(mManager->LoadSpecialEquipmentTemplates());
    const std::string text = log.Text();
    EXPECT_NE(text.find(NumberedSpecialFile(100)), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(TemplateFiles, PicturesByIdFallBackToDataFilesAndKeepOneEntryAPiece)
{
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    images->LoadImage("Images/x.png", "EQ_X", false);
    mImages.MakeMissing("images/missing.png");
    const std::vector<Kite::Image*> found =
        Kite::GetImagesByIds("EQ_X,Images/y.png,,Images/missing.png,../outside.png,");
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], images->FindImage("EQ_X"));
    EXPECT_NE(found[0], nullptr);
    EXPECT_EQ(found[1], images->FindImage("Images/y.png"));
    EXPECT_NE(found[1], nullptr);
    EXPECT_EQ(found[2], nullptr);
    EXPECT_EQ(found[3], nullptr);
    // A piece that leaves the data root is never opened.
    EXPECT_EQ(found[4], nullptr);
    EXPECT_EQ(mImages.Loads("../outside.png"), 0);
    EXPECT_TRUE(Kite::GetImagesByIds("").empty());
}

} // namespace
} // namespace EquipmentTemplatesTest
