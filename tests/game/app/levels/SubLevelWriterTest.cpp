// The level-design writer: nothing without its folder setting; with it, the day's file under
// that folder only, holding the goals, the limits, the treats of a mini-game and the schedule,
// read back by the day reader.
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingLevelSeams.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/DoubleCustomerAppear.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Kite::LevelManager;
using Kite::ScheduledCustomerDescription;
using Kite::SubLevel;

// The values 1 to 5 differ from those that Save passes, so a test can tell the shipped day from a
// written one. The speed and the intro text are there to show what the writer leaves out.
const char* const kShippedDay =
    "<SubLevel backeryGoal=\"1\" backerySuperGoal=\"2\" time=\"3\" maxCustomers=\"4\" "
    "maxLayers=\"5\" speed=\"9\"><IntroText>KEPT</IntroText></SubLevel>";

// Reads the bytes unchanged, which lets a whole file be compared. A file that cannot be opened
// gives an empty string, so a check that some text is absent only means something after the save
// has been asserted.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps two folders apart: the working folder with the shipped day, and the folder the writer is
// pointed at. The seams take a reference to the manager and are therefore declared after it, so
// they are built later and destroyed first.
class SubLevelWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.IsCurrent());
        mRoot.Write("Days/Day0.xml", kShippedDay);
        // Both lists get a level with id 2 and a day in layer 1, each read separately, so the mode
        // passed to Save decides which list is searched and a change to one day leaves the other
        // alone.
        for (auto* list : {&mManager.mCareerLevels, &mManager.mMiniGameLevels}) {
            auto level = std::make_shared<Kite::Level>(2);
            level->AddSubLevel(1, mManager.ReadSubLevelFile("Days/Day0.xml"));
            list->push_back(level);
        }
    }

    // The defaults name the day that SetUp loads: level 2, number 0, layer 1. The fixed values are
    // the goals 100 and 200, the time 300, three customers, two layers and no exchange of
    // customers.
    bool Save(int mode, int levelId = 2, int number = 0, int layer = 1)
    {
        return mManager.SaveSubLevelFile(levelId, number, layer, 100, 200, 300, 3, 2, false, mode);
    }
    fs::path Output() const { return fs::path(mOut.Path()) / "Days/Day0.xml"; }

    TestSupport::WorkingDataFolder mRoot;
    TestSupport::TempFolder mOut;
    LevelManager mManager;
    TestSupport::RecordingLevelSeams mSeams{mManager};
};

TEST_F(SubLevelWriterTest, WithoutTheSettingNothingIsWritten)
{
    TestSupport::ScopedEnv unset(Kite::kLevelDesignDirVariable, "");
    TestSupport::CapturedLog log;
    EXPECT_FALSE(Save(Kite::kGameModeCareer));
    EXPECT_NE(log.Text().find("DULCETTA3_LEVEL_DESIGN_DIR names no folder"), std::string::npos);
    // A refused save leaves both sides alone: the shipped file keeps its bytes and not even a
    // folder appears in the output.
    EXPECT_EQ(ReadFile(fs::path(mRoot.Path()) / "Days/Day0.xml"), kShippedDay);
    EXPECT_TRUE(fs::is_empty(mOut.Path()));
}

TEST_F(SubLevelWriterTest, AnEmptyScheduleWritesTheAttributesAlone)
{
    TestSupport::ScopedEnv folder(Kite::kLevelDesignDirVariable, mOut.Path());
    ASSERT_TRUE(Save(Kite::kGameModeCareer));
    // The written file has the same relative path as the shipped one, so this shows that only the
    // output folder was used.
    EXPECT_EQ(ReadFile(fs::path(mRoot.Path()) / "Days/Day0.xml"), kShippedDay);
    const std::string text = ReadFile(Output());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text;
    // The tag closes itself, so no text, treat or arrival element can be inside it.
    EXPECT_NE(text.find("<SubLevel backeryGoal=\"100\" backerySuperGoal=\"200\" time=\"300\" "
                        "maxCustomers=\"3\" maxLayers=\"2\" exchangeCustomers=\"false\"/>"),
              std::string::npos)
        << text;

    // The path is joined without a separator, so it relies on the temporary folder's path ending
    // in one.
    const auto day = mManager.ReadSubLevelFile((mOut.Path() + "Days/Day0.xml").c_str());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->backeryGoal, 100);
    EXPECT_EQ(day->time, 300);
    EXPECT_FALSE(day->exchangeCustomers);
    // What the shipped day held beside the goals is not written.
    EXPECT_EQ(day->IntroText, "");
    EXPECT_EQ(day->speed, 0);
    EXPECT_EQ(day->GetArrivalCount(), 0);
    // The loaded day is as it was.
    EXPECT_EQ(mManager.mCareerLevels[0]->GetSubLevel(1, 0)->backeryGoal, 1);
}

TEST_F(SubLevelWriterTest, TheScheduleAndTheMiniGameTreatsReadBack)
{
    TestSupport::ScopedEnv folder(Kite::kLevelDesignDirVariable, mOut.Path());
    ScheduledCustomerDescription single;
    single.name = "Customer_Lily";
    single.difficulty = 2;
    single.arrivalTime = 5;
    single.cake = 1;
    // The flag and the id are separate, so drink 0 is written as a real drink and not taken for
    // none.
    single.firstDrink = {true, 0};
    ScheduledCustomerDescription pair;
    pair.name = "Customer_Bruno";
    pair.partnerName = "Customer_Lily";
    pair.isDouble = true;
    pair.difficulty = 1;
    pair.arrivalTime = 7;
    pair.cake = 2;
    pair.partnerZozu = 1;
    pair.partnerDrink = {true, 2};
    ScheduledCustomerDescription phone;
    phone.isPhone = true;
    phone.arrivalTime = 9;
    phone.cake = 3;
    phone.difficulty = 1;
    // The writer gets the schedule through the seams, not from the day loaded in the manager, and
    // the order given here is the order of the arrivals read back.
    mSeams.mCustomers.mSchedule = {single, pair, phone};

    // Mode 1 writes the treats even when both lists are empty.
    ASSERT_TRUE(Save(Kite::kGameModeMiniGame));
    auto day = mManager.ReadSubLevelFile((mOut.Path() + "Days/Day0.xml").c_str());
    ASSERT_NE(day, nullptr);
    EXPECT_NE(ReadFile(Output()).find("<Cakes AllowCakes=\"\"/>"), std::string::npos);
    ASSERT_EQ(day->GetArrivalCount(), 3);

    const Kite::CustomerAppear* first = day->GetArrival(0);
    EXPECT_EQ(first->GetKind(), Kite::kArrivalSingle);
    EXPECT_EQ(first->GetName(), "Customer_Lily");
    EXPECT_EQ(first->GetDifficulty(), 2);
    EXPECT_EQ(first->GetTime(), 5);
    EXPECT_EQ(first->GetZozu(), 1);
    EXPECT_TRUE(first->HasDrink());
    EXPECT_EQ(first->GetDrinkID(), 0);
    const auto* second = dynamic_cast<const Kite::DoubleCustomerAppear*>(day->GetArrival(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Customer_Bruno");
    std::string partner;
    int partnerDifficulty = 0;
    second->GetPartner(partner, partnerDifficulty);
    EXPECT_EQ(partner, "Customer_Lily");
    // The description sets a single difficulty for the pair, and the partner reads back with it.
    EXPECT_EQ(partnerDifficulty, 1);
    EXPECT_EQ(second->GetZozu(), 2);
    EXPECT_EQ(second->GetZozu1(), 1);
    // Only the partner was given a drink, and it does not spill over to the first customer.
    EXPECT_FALSE(second->HasDrink());
    EXPECT_TRUE(second->PartnerHasDrink());
    EXPECT_EQ(second->GetPartnerDrinkID(), 2);
    const Kite::CustomerAppear* third = day->GetArrival(2);
    EXPECT_EQ(third->GetKind(), Kite::kArrivalPhone);
    EXPECT_EQ(third->GetTime(), 9);
    EXPECT_EQ(third->GetZozu(), 3);
    EXPECT_EQ(third->GetDifficulty(), 1);

    // With treats allowed, and in the career without them.
    mSeams.mEquipment.mCakes = {0, 2};
    // The allowed treats come from the equipment seam. The next save replaces the earlier file, so
    // the day has to be read again.
    mSeams.mEquipment.mFrostings = {1};
    ASSERT_TRUE(Save(Kite::kGameModeMiniGame));
    day = mManager.ReadSubLevelFile((mOut.Path() + "Days/Day0.xml").c_str());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetAllowedCakes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(day->GetAllowedFrostings(), (std::vector<int>{1}));
    // The treats are still set in the seam, so their absence from this file is due to the mode
    // alone.
    ASSERT_TRUE(Save(Kite::kGameModeCareer));
    EXPECT_EQ(ReadFile(Output()).find("AddTreats"), std::string::npos);
}

TEST_F(SubLevelWriterTest, UnknownDaysAndClimbingPathsAreRefused)
{
    TestSupport::ScopedEnv folder(Kite::kLevelDesignDirVariable, mOut.Path());
    // Each call changes one part of the day's address, first the level, then the number, then the
    // layer, so each part is shown to be enough for a refusal.
    EXPECT_FALSE(Save(Kite::kGameModeCareer, 5));
    EXPECT_FALSE(Save(Kite::kGameModeCareer, 2, 1));
    EXPECT_FALSE(Save(Kite::kGameModeCareer, 2, 0, 0));

    // The output path is built from the path kept in the loaded day, so changing it there is
    // enough to aim the save elsewhere. One path climbs out with "..", the other is absolute, and
    // joining an absolute path to a folder would discard the folder.
    mManager.mCareerLevels[0]->GetSubLevel(1, 0)->path = "../Escape.xml";
    EXPECT_FALSE(Save(Kite::kGameModeCareer));
    mManager.mCareerLevels[0]->GetSubLevel(1, 0)->path = "/tmp/Escape.xml";
    EXPECT_FALSE(Save(Kite::kGameModeCareer));
    EXPECT_FALSE(fs::exists(fs::path(mOut.Path()).parent_path() / "Escape.xml"));
    EXPECT_TRUE(fs::is_empty(mOut.Path()));
}

// The stand-alone mini-games' days are numbered 18 and 19 after a day 0: the callers name a day
// by its number, and that day's own file is written.
TEST_F(SubLevelWriterTest, TheDayIsFoundByItsNumberNotItsPlace)
{
    TestSupport::ScopedEnv folder(Kite::kLevelDesignDirVariable, mOut.Path());
    Kite::Level& level = *mManager.mMiniGameLevels[0];
    for (const int number : {18, 19}) {
        const std::string path = "Days/Day" + std::to_string(number) + ".xml";
        mRoot.Write(path, kShippedDay);
        std::unique_ptr<SubLevel> day = mManager.ReadSubLevelFile(path.c_str());
        // The number is set by hand before the day is moved into the level. Layer 1 then holds the
        // numbers 0, 18, 19 at the places 0, 1, 2, so number and place agree only for the first.
        day->number = number;
        level.AddSubLevel(1, std::move(day));
    }
    // There is no place 19, so this save can only succeed by looking for the number.
    ASSERT_TRUE(Save(Kite::kGameModeMiniGame, 2, 19));
    EXPECT_TRUE(fs::exists(fs::path(mOut.Path()) / "Days/Day19.xml"));
    EXPECT_FALSE(fs::exists(fs::path(mOut.Path()) / "Days/Day18.xml"));
    EXPECT_FALSE(fs::exists(Output()));
    ASSERT_TRUE(Save(Kite::kGameModeMiniGame, 2, 18));
    EXPECT_TRUE(fs::exists(fs::path(mOut.Path()) / "Days/Day18.xml"));
    // Place 1 holds day 18: no day has the number 1.
    EXPECT_FALSE(Save(Kite::kGameModeMiniGame, 2, 1));
}

TEST_F(SubLevelWriterTest, AReadOnlyOutputFileIsReplaced)
{
    TestSupport::ScopedEnv folder(Kite::kLevelDesignDirVariable, mOut.Path());
    // Opening a file for writing does not create its folders, so they have to be there before the
    // old file is put in place.
    fs::create_directories(Output().parent_path());
    std::ofstream(Output()) << "old";
    // The old text is already on disk, because the unnamed stream closes at the end of its
    // statement. These permissions replace the former ones and leave no right to write, so simply
    // opening the file for writing would normally fail; the save has to put a new file in its
    // place.
    fs::permissions(Output(), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(Save(Kite::kGameModeCareer));
    EXPECT_NE(ReadFile(Output()).find("backeryGoal=\"100\""), std::string::npos);
}

} // namespace
