// The sample templates of the built data root: one model of every kind with what the machines
// of a day need, their pictures, and the first level's special model read through a level
// set-up.
#include "tests/game/shopfloor/equipment_templates/TemplateFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ChangedFolder.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/LevelOfDays.h"
#include "tests/support/RecordingLevelSeams.h"

#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/TextManager.h"
#include "game/assembly/GameAssembly.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/TreatCatalogues.h"
#include "game/shopfloor/MachineImageLists.h"
#include "game/toolkit/TextUtils.h"

#include <filesystem>
#include <map>
#include <string>

namespace EquipmentTemplatesTest {
namespace {

// The built data root as the working folder, so that the game's relative paths resolve in it.
class SampleTemplates : public TemplateFixture
{
protected:
    // Returns the first match in list order, or null. The object belongs to the manager's list, so
    // the pointer must not be used once the models have been reloaded or removed.
    const Kite::EqTemplate* Find(int kind, int id) const
    {
        for (const auto& listed : mManager->templates)
            if (listed->kind == kind && listed->id == id)
                return listed.get();
        return nullptr;
    }

    TestSupport::ChangedFolder mDataRoot{DULCETTA3_BUILT_DATA_ROOT};
    // Declared after mDataRoot because members are initialised in order of declaration, and the
    // folder has to be changed before it can be asked.
    const bool mInDataRoot = mDataRoot.IsCurrent();
    TestSupport::CountingImageLoader mImages;
};

// The catalogue a kind's buttons make their treats from; null for kinds without one.
const Kite::TreatInfoTable* ButtonCatalogue(int kind)
{
    // Null means that the kind's button treats are not looked up at all; the TV, for instance, has
    // buttons but no catalogue.
    switch (kind) {
    case Kite::kEquipmentOven:
        return &Kite::gCakesInfo;
    case Kite::kEquipmentFroster:
        return &Kite::gFrostInfo;
    case Kite::kEquipmentDecorator:
        return &Kite::gDecorInfo;
    case Kite::kEquipmentDrinkMachine:
        return &Kite::gDrinksInfo;
    case Kite::kEquipmentMicrowave:
        return &Kite::gCookiesInfo;
    default:
        return nullptr;
    }
}

// Loads texts, catalogues and templates, then checks in two passes: rules that hold for every
// listed model, and after that the particular parts of single machines.
TEST_F(SampleTemplates, OneModelOfEveryKindWithTheDaysParts)
{
    // The loads below use relative paths and would look in the wrong place from another folder.
    ASSERT_TRUE(mInDataRoot);
    // The names and descriptions checked below are expected as finished texts, so the text table
    // is loaded before the templates.
    Kite::TextManager::Instance()->LoadText(nullptr);
    ASSERT_TRUE(Kite::gCakesInfo.Load(nullptr, Kite::kCakesInfoFile));
    // The frostings are built on the cake table, which therefore has to be loaded first.
    ASSERT_TRUE(Kite::gFrostInfo.Load(&Kite::gCakesInfo, Kite::kFrostInfoFile));
    ASSERT_TRUE(Kite::gDecorInfo.Load(nullptr, Kite::kDecorInfoFile));
    ASSERT_TRUE(Kite::gDrinksInfo.Load(nullptr, Kite::kDrinksInfoFile));
    ASSERT_TRUE(Kite::gCookiesInfo.Load(nullptr, Kite::kCookiesInfoFile));
    ASSERT_TRUE(mManager->LoadTemplates());

    std::map<int, int> perKind;
    for (const auto& listed : mManager->templates) {
        ++perKind[listed->kind];
        EXPECT_FALSE(listed->special);
        // Stops the test here, since the later checks index into the step lists.
        ASSERT_FALSE(listed->upgrades.empty()) << listed->kind;
        for (const auto& upgrade : listed->upgrades) {
            // Every name and description is a text of the table.
            EXPECT_EQ(upgrade->name.find("ID_TEXT__"), std::string::npos) << upgrade->name;
            EXPECT_FALSE(upgrade->name.empty()) << listed->kind;
            EXPECT_EQ(upgrade->description.find("ID_TEXT__"), std::string::npos)
                << upgrade->description;
            EXPECT_FALSE(upgrade->description.empty()) << listed->kind;
            EXPECT_FALSE(upgrade->image.empty()) << listed->kind;
            const Kite::TreatInfoTable* catalogue = ButtonCatalogue(listed->kind);
            for (const auto& button : upgrade->buttons) {
                if (catalogue != nullptr) {
                    EXPECT_NE(catalogue->GetEntry(button->treatid), nullptr)
                        << listed->kind << " button " << button->treatid;
                }
            }
        }
    }
    const std::map<int, int> oneEach{
        {Kite::kEquipmentOven, 1},         {Kite::kEquipmentFroster, 1},
        {Kite::kEquipmentDecorator, 1},    {Kite::kEquipmentDisplayCase, 1},
        {Kite::kEquipmentTV, 1},           {Kite::kEquipmentMicrowave, 1},
        {Kite::kEquipmentFridge, 1},       {Kite::kEquipmentPhone, 1},
        {Kite::kEquipmentDrinkMachine, 1}, {Kite::kEquipmentTrash, 1},
        {Kite::kEquipmentShoes, 1}};
    // Comparing whole maps catches a missing kind, a doubled one and an unexpected one alike.
    EXPECT_EQ(perKind, oneEach);

    const Kite::EqTemplate* oven = Find(Kite::kEquipmentOven, 0);
    ASSERT_NE(oven, nullptr);
    ASSERT_GE(oven->upgrades.size(), 2u);
    EXPECT_TRUE(oven->upgrades[0]->free);
    EXPECT_EQ(oven->upgrades[0]->name, "Oven");
    EXPECT_EQ(oven->upgrades[0]->image, "EQ_OVEN_0");
    EXPECT_EQ(oven->upgrades[1]->image, "EQ_OVEN_1");
    ASSERT_NE(oven->upgrades[0]->door, nullptr);
    EXPECT_EQ(oven->upgrades[0]->door->segments.size(), 4u);
    EXPECT_NE(oven->upgrades[0]->fire, nullptr);

    const Kite::EqTemplate* froster = Find(Kite::kEquipmentFroster, 0);
    ASSERT_NE(froster, nullptr);
    EXPECT_EQ(froster->upgrades[0]->statusbars.size(), 2u);
    for (const int kind : {Kite::kEquipmentDisplayCase, Kite::kEquipmentFridge}) {
        const Kite::EqTemplate* storage = Find(kind, 0);
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(storage->upgrades[0]->treatPlaces.size(), 3u) << kind;
    }
    // The two pictures are the body and the front that a fridge's preview lays over it.
    EXPECT_EQ(Kite::SplitCommaList(Find(Kite::kEquipmentFridge, 0)->upgrades[0]->image).size(), 2u);
    const Kite::EqTemplate* microwave = Find(Kite::kEquipmentMicrowave, 0);
    ASSERT_NE(microwave, nullptr);
    EXPECT_EQ(microwave->upgrades[0]->treatPlaces.size(), 2u);
    EXPECT_NE(microwave->upgrades[0]->door, nullptr);
    const Kite::EqTemplate* trash = Find(Kite::kEquipmentTrash, 0);
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(Kite::SplitCommaList(trash->upgrades[0]->image).size(), 4u);
    EXPECT_FLOAT_EQ(trash->upgrades[0]->time, 1.0f);
    const Kite::EqTemplate* shoes = Find(Kite::kEquipmentShoes, 0);
    ASSERT_NE(shoes, nullptr);
    ASSERT_EQ(shoes->upgrades.size(), 4u);
    // The shoes' steps are numbered from 1, so a step's number is its position in the list plus
    // one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shoes->upgrades[i]->step, i + 1);
    // The data's own entry for level 0, which also serves the levels from 2000 on.
    EXPECT_EQ(mManager->GetSpecialTreatId(100, 0), 2);
}

// Goes through every picture name of every step. A name passes if it is an id registered by the
// image lists or the path of an existing file, so a misspelt id fails here and not as a machine
// without a picture.
TEST_F(SampleTemplates, EveryMachinePictureAndTVButtonIsInAnImageListOrIsADataFile)
{
    ASSERT_TRUE(mInDataRoot);
    ASSERT_TRUE(mManager->LoadTemplates());
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    // The lists are registered before the lookups, which would otherwise find no ids.
    ASSERT_TRUE(Kite::RegisterMachineImageLists());
    for (const auto& listed : mManager->templates) {
        for (const auto& upgrade : listed->upgrades) {
            // A step's image may name several pictures, as the fridge's and the trash's do, so the
            // pieces are checked one by one.
            for (const std::string& piece : Kite::SplitCommaList(upgrade->image))
                EXPECT_TRUE(images->FindEntry(piece) != images->EntriesEnd() ||
                            std::filesystem::is_regular_file(piece))
                    << listed->kind << ": " << piece;
            // The TV's buttons carry their own pictures, plain and lit: without them they
            // could be neither seen nor pressed.
            if (listed->kind != Kite::kEquipmentTV)
                continue;
            EXPECT_EQ(upgrade->buttons.size(), 4u);
            for (const auto& button : upgrade->buttons)
                for (const std::string& id : {button->image, button->image_hl})
                    EXPECT_TRUE(!id.empty() && images->FindEntry(id) != images->EntriesEnd())
                        << "TV button " << button->treatid << ": \"" << id << "\"";
        }
    }
}

// Enters level 0 and then level 1 through the level manager, and watches a special oven with id 1
// appear and go again. The templates file is not loaded here, so the oven can only come from the
// level's set-up.
TEST_F(SampleTemplates, ALevelSetUpReadsTheSpecialModelsOfItsLevelWithoutAWord)
{
    ASSERT_TRUE(mInDataRoot);
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    TestSupport::RecordingLevelSeams seams(*levels);
    // The level manager's own seam to the equipment, which the game's assembly gives it.
    Kite::AssembleGame();
    // Null takes the place of the recorded seam, so the set-up below reaches the real equipment
    // manager, whose list the finds then read.
    levels->SetEquipmentSeam(nullptr);
    levels->mCareerLevels = {TestSupport::MakeLevelOfDays(0, 1),
                             TestSupport::MakeLevelOfDays(1, 1)};
    // Entering a level also loads its money pictures.
    for (const auto& level : levels->mCareerLevels)
        level->moneyResource = "Resources/Levels/Career/Sweetville_images.xml";

    {
        // The capture is opened before the level is entered and ends with the braces, so it covers
        // that one set-up.
        TestSupport::CapturedLog log;
        ASSERT_TRUE(levels->SetGameMode(Kite::kGameModeCareer, 0, 0, 0));
        EXPECT_EQ(log.Text(), "");
    }
    const Kite::EqTemplate* festive = Find(Kite::kEquipmentOven, 1);
    ASSERT_NE(festive, nullptr);
    EXPECT_TRUE(festive->special);
    ASSERT_EQ(festive->upgrades.size(), 1u);
    // Special pictures are registered under their own paths, so the same string serves as file
    // name and as image id.
    for (const std::string& piece : Kite::SplitCommaList(festive->upgrades[0]->image)) {
        EXPECT_TRUE(std::filesystem::is_regular_file(piece)) << piece;
        EXPECT_NE(Kite::ImageManager::Instance()->FindImage(piece), nullptr) << piece;
    }

    // Entering level 1 removes level 0's special models, so festive must not be used from here on.
    ASSERT_TRUE(levels->SetGameMode(Kite::kGameModeCareer, 1, 0, 0));
    EXPECT_EQ(Find(Kite::kEquipmentOven, 1), nullptr);

    // The current level and sub-level are cleared before the list that holds the levels, so the
    // manager does not keep pointers to destroyed ones.
    levels->mCurrentLevel = nullptr;
    levels->mCurrentSubLevel = nullptr;
    levels->mCareerLevels.clear();
}

} // namespace
} // namespace EquipmentTemplatesTest
