// How a scene reads its power-ups: the rules of the configuration file with their defaults and
// lenient numbers, the indicators set up by the elements present, the action flags that only a
// day's sugar-rush file makes last, a day's rules applied over points already earned, files that
// hold no power-ups, and the thumbs-up animation; in a data root of the test's own over the
// counting image loader.
#include "tests/support/CountingImageLoader.h"
#include "tests/support/WorkingDataFolder.h"

#include "game/app/SoundCommand.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/shopfloor/PowerUpPictureIds.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

namespace {

using Kite::Scene;
using Kite::SugarRash;

// Writes small XML files into a data folder of the test's own, lets a scene read them and checks
// the rules, pictures and states that result. LoadPowerUps sets up the indicators whose elements
// are present, and LoadSugarRashFile then changes the sugar rush alone. Both act on the current
// scene and leave their marks there, so tests that need a clean start call NewScene. The heroine
// and the sound observer are shared beyond the scene, which is why the fixture resets the one and
// removes the other.
const char* const kImagesFile = "Resources/PowerUps/Images.xml";
const char* const kConfigFile = "Resources/PowerUps/Config.xml";
const char* const kRushFile = "Resources/Levels/Rush.xml";
const char* const kAnimationFile = "Resources/PowerUps/Animation.xml";

// Kinds of action as OnAction takes them; they are also the positions in the two flag vectors,
// which hold five entries, so decor is the last.
enum : unsigned
{
    kMenu = 0,
    kMoney = 1,
    kDecor = 4,
};

// A configuration document: `elements` inside "PowerUps" under a root.
std::string PowerUps(const std::string& elements)
{
    return "<Config><PowerUps>" + elements + "</PowerUps></Config>";
}

// The attributes are inserted as they stand, so a case can leave one out or spell it wrongly.
std::string Action(const std::string& id, const std::string& attributes)
{
    return "<Action id=\"" + id + "\" " + attributes + "/>";
}

// Three actions of one kind make a chain. While the bar is collecting, a chain that counts earns
// one point, so Chains(rush, 3) brings 9 actions and 3 points.
void Chains(SugarRash& rush, int chains, unsigned kind = kMenu)
{
    for (int n = 0; n < 3 * chains; ++n)
        rush.OnAction(kind);
}

// Gives each test a data folder, an image loader that makes up its pictures, a scene and a record
// of the sounds.
class PowerUpConfig : public ::testing::Test
{
protected:
    PowerUpConfig()
    {
        // The bar is the size its fill needs; the other pictures are 40 x 38.
        std::string entries;
        for (const char* id : Kite::kPowerUpPictureIds)
            entries += std::string("<Image id=\"") + id + "\" path=\"pictures/" +
                       (id == Kite::kSugarBarPictureId ? "bar" : id) + "\" x=\"300\" y=\"570\"/>";
        mRoot.Write(kImagesFile, "<PowerUps><BackImages>" + entries + "</BackImages></PowerUps>");
        // Must come before NewScene, which loads the pictures at their sizes.
        mImages.SetPicture("pictures/bar", 267, 21, 0xFFFFFFFF);
        NewScene();
        // The observer keeps this fixture's address, so the destructor has to take it away before
        // the record of sounds is gone.
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
    }
    ~PowerUpConfig() override { Kite::SetSoundCommandObserver(nullptr); }

    // A scene with the pictures of the image file; the game screen clears the heroine's bonus
    // before every reading.
    void NewScene()
    {
        // Earlier scenes are kept until the test ends, so references into them stay valid when a
        // new one is added.
        mScenes.push_back(std::make_unique<Scene>());
        EXPECT_TRUE(mScenes.back()->LoadBackground(kImagesFile));
        // The heroine is not part of the scene, and a bonus from an earlier reading would
        // otherwise carry over.
        Heroine().SetLightningBonus(0);
    }
    Scene& Current() { return *mScenes.back(); }

    static Kite::PersonTamsel& Heroine() { return *Kite::HeroineManager::Instance()->heroine; }

    // Overwrites the same file each time and reads it into the current scene, on top of what
    // earlier readings left there.
    bool Load(const std::string& document)
    {
        mRoot.Write(kConfigFile, document);
        return Current().LoadPowerUps(kConfigFile);
    }
    bool LoadRush(const std::string& document)
    {
        mRoot.Write(kRushFile, document);
        return Current().LoadSugarRashFile(kRushFile);
    }
    // Wraps the image elements in the customer entry "PowerUp" and returns the animation made from
    // it, or null when there is none. The caller owns the result.
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> Animation(const std::string& image)
    {
        mRoot.Write(kAnimationFile,
                    "<Animation><Customer guid=\"PowerUp\">" + image + "</Customer></Animation>");
        return Current().PlayPowerUpAnimation();
    }

    TestSupport::WorkingDataFolder mRoot;
    // Members are destroyed in reverse order, so the scenes go before this loader and the data
    // folder.
    TestSupport::CountingImageLoader mImages{40, 38};
    // Every scene of the test, the current one last.
    std::vector<std::unique_ptr<Scene>> mScenes;
    std::vector<std::string> mSounds;
};

// One configuration and the values expected from it. An element that is missing from the
// configuration is expected to leave its values at 0.
struct RulesCase
{
    const char* name;
    std::string elements;
    std::vector<int> rush; // points to start, to work, plus, minus
    int breakTime;
    int feetTime;
    int speedup;
};

TEST_F(PowerUpConfig, RulesAreReadLenientlyWithTheirDefaults)
{
    // Reading stops at the first character that is not part of a whole number, so 4.5 gives 4 and
    // 50% gives 50. A missing attribute gives the default, while one without digits gives 0. In
    // the last case the second LightningFeet has no work time and gets the default 10 rather than
    // keeping the 2 of the first: a repeated element replaces, it does not merge.
    const std::vector<RulesCase> cases = {
        {"absent attributes give the defaults",
         "<SugarRash/><BreakTime/><LightningFeet/>",
         {10, 20, 1, 1},
         10,
         10,
         30},
        {"numbers are read as far as their digits go, signs and blanks allowed",
         "<SugarRash points_to_start=\" 3x\" points_to_work=\"+12\" points_plus=\"-2\" "
         "points_minus=\"4.5\"/><BreakTime work_time=\"7 s\"/>"
         "<LightningFeet speedup_value=\"  50%\" work_time=\"9\"/>",
         {3, 12, -2, 4},
         7,
         9,
         50},
        {"texts without digits give 0",
         "<SugarRash points_to_start=\"many\" points_to_work=\"\" points_plus=\"x\" "
         "points_minus=\"-\"/><BreakTime work_time=\"soon\"/>"
         "<LightningFeet speedup_value=\"fast\" work_time=\"\"/>",
         {0, 0, 0, 0},
         0,
         0,
         0},
        {"a repeated element is applied again, the last one holding",
         "<BreakTime work_time=\"4\"/><LightningFeet work_time=\"2\"/><BreakTime work_time=\"6\"/>"
         "<LightningFeet speedup_value=\"70\"/><Other work_time=\"1\"/>",
         {0, 0, 0, 0},
         6,
         10,
         70},
    };
    for (const RulesCase& rules : cases) {
        SCOPED_TRACE(rules.name);
        // A new scene for each case, so a value of 0 shows that nothing was read and not what the
        // last case left.
        NewScene();
        ASSERT_TRUE(Load(PowerUps(rules.elements)));
        const SugarRash& rush = Current().mSugarRush;
        EXPECT_EQ((std::vector<int>{rush.mPointsToStart, rush.mPointsToWork, rush.mPointsPlus,
                                    rush.mPointsMinus}),
                  rules.rush);
        EXPECT_EQ(Current().mBreakTime.mWorkTime, rules.breakTime);
        EXPECT_EQ(Current().mLightningFeet.mWorkTime, rules.feetTime);
        // The speed-up is kept by the heroine, not by the scene's indicator.
        EXPECT_EQ(Heroine().lightningBonus, rules.speedup);
    }
}

TEST_F(PowerUpConfig, EachIndicatorIsSetUpWithItsOwnPictures)
{
    ASSERT_TRUE(Load(PowerUps("<SugarRash/><BreakTime/><LightningFeet/>")));
    // Uses at, which throws for an unknown id, so a picture that was never loaded fails the test
    // instead of comparing as null.
    const auto named = [this](const char* id) { return Current().mNamedObjects.at(id).get(); };
    EXPECT_EQ(Current().mSugarRush.mBar, named("ID_IMAGE_PUP_SHUGAR_BAR"));
    EXPECT_EQ(Current().mSugarRush.mLogo, named("ID_IMAGE_PUP_SHUGAR_LOGO"));
    EXPECT_EQ(Current().mSugarRush.mState, SugarRash::STATE_COLLECTING);
    EXPECT_EQ(Current().mSugarRush.GetWidth(), 267) << "the bar's canvas";
    EXPECT_EQ(Current().mBreakTime.mIcon, named("ID_IMAGE_PUP_ICON_TIME"));
    EXPECT_EQ(Current().mBreakTime.mLogo, named("ID_IMAGE_PUP_TIME_LOGO"));
    // The marks count from 0 and the picture ids from 1, so mark 3 is picture 4.
    EXPECT_EQ(Current().mBreakTime.mMarks[3], named("ID_IMAGE_PUP_TIME_4"));
    EXPECT_EQ(Current().mLightningFeet.mIcon, named("ID_IMAGE_PUP_ICON_FEET"));
    EXPECT_EQ(Current().mLightningFeet.mLogo, named("ID_IMAGE_PUP_FEET_LOGO"));
    EXPECT_EQ(Current().mLightningFeet.mMarks[0], named("ID_IMAGE_PUP_FEET_1"));
    EXPECT_EQ(Current().mLightningFeet.mPartsShown, 1) << "no charge: the icon alone";
}

TEST_F(PowerUpConfig, AFileWithOnlyBreakTimeSetsUpBreakTimeAlone)
{
    ASSERT_TRUE(Load(PowerUps("<BreakTime work_time=\"5\"/>")));
    EXPECT_NE(Current().mBreakTime.mIcon, nullptr);
    EXPECT_EQ(Current().mBreakTime.mWorkTime, 5);
    EXPECT_EQ(Current().mSugarRush.mBar, nullptr);
    // Without a SugarRash element the bar stays in the state of a new scene and does not reach the
    // collecting one.
    EXPECT_EQ(Current().mSugarRush.mState, SugarRash::STATE_NEW);
    EXPECT_EQ(Current().mLightningFeet.mIcon, nullptr);
    EXPECT_EQ(Heroine().lightningBonus, 0);
    // Without its set-up the bar counts nothing.
    Chains(Current().mSugarRush, 4);
    EXPECT_EQ(Current().mSugarRush.mPoints, 0);
    EXPECT_EQ(Current().mSugarRush.mLevel, 0);
}

TEST_F(PowerUpConfig, TheHeroinesBonusIsSetOnlyWhenSheExists)
{
    // Takes the heroine out of the shared manager for the length of one reading.
    std::unique_ptr<Kite::PersonTamsel> away = std::move(Kite::HeroineManager::Instance()->heroine);
    const bool loaded = Load(PowerUps("<LightningFeet speedup_value=\"45\"/>"));
    // She is put back before the first check, since Heroine() and the tests after this one need
    // her.
    Kite::HeroineManager::Instance()->heroine = std::move(away);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Current().mLightningFeet.mWorkTime, 10);
    // The bonus of 45 is dropped, not kept for her return.
    EXPECT_EQ(Heroine().lightningBonus, 0);
}

// The attributes of one action and the two flags expected from them, as 0 or 1.
struct FlagCase
{
    const char* name;
    std::string attributes;
    uint8_t active;
    uint8_t resets;
};

TEST_F(PowerUpConfig, ActionFlagsCountOnlyForTheExactTrue)
{
    const std::vector<FlagCase> cases = {
        {"both true", "active=\"true\" resets=\"true\"", 1, 1},
        {"capitals read false", "active=\"True\" resets=\"TRUE\"", 0, 0},
        {"blanks and numbers read false", "active=\" true\" resets=\"1\"", 0, 0},
        {"absent reads false", "resets=\"true\"", 0, 1},
    };
    for (const FlagCase& flags : cases) {
        SCOPED_TRACE(flags.name);
        // Reading the configuration sets all flags to 1 again, so a case does not inherit the
        // flags of the one before. It also makes an absent attribute visible, because it turns a 1
        // into a 0.
        ASSERT_TRUE(Load(PowerUps("<SugarRash/>")));
        ASSERT_TRUE(LoadRush(PowerUps(
            "<SugarRash>" + Action("ACTION_MONEY_TAKEN", flags.attributes) + "</SugarRash>")));
        EXPECT_EQ(Current().mSugarRush.mActiveFlags[kMoney], flags.active);
        EXPECT_EQ(Current().mSugarRush.mResetsFlags[kMoney], flags.resets);
        EXPECT_EQ(Current().mSugarRush.mActiveFlags[kMenu], 1) << "other kinds keep theirs";
    }
}

TEST_F(PowerUpConfig, ActionFlagsLastOnlyFromADaysFile)
{
    // Three actions, of which one names a known kind; the other two have an unknown id and no id
    // at all. The same text is read first as the configuration and then as a day's file.
    const std::string off =
        "<SugarRash>" + Action("ACTION_DECOR_STARTED", "active=\"false\" resets=\"true\"") +
        Action("ACTION_UNKNOWN", "active=\"false\"") + "<Action active=\"false\"/></SugarRash>";
    // The flags are back at 1 after this reading, although the configuration switches decor off.
    ASSERT_TRUE(Load(PowerUps(off)));
    EXPECT_EQ(Current().mSugarRush.mActiveFlags, std::vector<uint8_t>(5, 1))
        << "the set-up counts every kind again";
    EXPECT_EQ(Current().mSugarRush.mResetsFlags, std::vector<uint8_t>(5, 1));

    ASSERT_TRUE(LoadRush(PowerUps(off)));
    EXPECT_EQ(Current().mSugarRush.mActiveFlags, (std::vector<uint8_t>{1, 1, 1, 1, 0}))
        << "unknown ids and an action without id change nothing";
    // Two chains of the switched-off kind earn nothing, while one menu chain below still raises
    // the level.
    Chains(Current().mSugarRush, 2, kDecor);
    EXPECT_EQ(Current().mSugarRush.mLevel, 0);
    Chains(Current().mSugarRush, 1, kMenu);
    EXPECT_EQ(Current().mSugarRush.mLevel, 1);
}

TEST_F(PowerUpConfig, ADaysRulesApplyOverThePointsEarned)
{
    ASSERT_TRUE(Load(PowerUps("<SugarRash points_to_start=\"10\"/>")));
    SugarRash& rush = Current().mSugarRush;
    // Starts the count from nothing, so the three chains give exactly three points.
    rush.Reset();
    Chains(rush, 3);
    ASSERT_EQ(rush.mPoints, 3);

    // Lowers the start from 10 points to 5 while 3 are already earned. The break time is in the
    // file to show that a day's file does not set it up.
    ASSERT_TRUE(LoadRush(PowerUps("<BreakTime work_time=\"1\"/><SugarRash points_to_start=\"5\" "
                                  "points_to_work=\"8\"/>")));
    EXPECT_EQ(rush.mPoints, 3) << "the points earned stay";
    EXPECT_EQ(rush.mPointsToStart, 5);
    EXPECT_EQ(rush.mState, SugarRash::STATE_COLLECTING);
    EXPECT_EQ(Current().mBreakTime.mWorkTime, 0) << "only the sugar rush is read";
    // The fourth point must not start the rush, which shows that the new limit counts the earlier
    // points and is not simply met at once.
    Chains(rush, 1);
    EXPECT_EQ(rush.mState, SugarRash::STATE_COLLECTING);
    Chains(rush, 1);
    EXPECT_EQ(rush.mState, SugarRash::STATE_RUSH) << "the fifth point starts the rush";
    // The rush begins with the day's points_to_work, not with the default of 20.
    EXPECT_EQ(rush.mWork, 8);
}

// Rules at the limits of int and the work count expected once several rushes have run.
struct ExtremeCase
{
    const char* name;
    std::string rules;
    int work; // after rushes of chains and seconds
};

TEST_F(PowerUpConfig, RulesAtTheEndsOfTheNumberRangeKeepTheBarsCountsInRange)
{
    // Plain int sums would overflow here, which is undefined in C++. In the second case a work of
    // 1 less a drain of -2147483647 would be 2147483648, one more than an int holds, so the count
    // has to stop at 2147483647. In the third case it must stop at 0 instead of going negative.
    const std::vector<ExtremeCase> cases = {
        {"the most a rush can gain, over and over",
         "points_to_start=\"1\" points_to_work=\"2147483647\" points_plus=\"2147483647\" "
         "points_minus=\"-2147483648\"",
         2147483647},
        {"a drain that adds far beyond the whole bar",
         "points_to_start=\"1\" points_to_work=\"1\" points_plus=\"1\" "
         "points_minus=\"-2147483647\"",
         2147483647},
        {"the least a rush can gain",
         "points_to_start=\"-2147483648\" points_to_work=\"-2147483648\" "
         "points_plus=\"-2147483648\" points_minus=\"2147483647\"",
         0},
    };
    for (const ExtremeCase& extreme : cases) {
        SCOPED_TRACE(extreme.name);
        NewScene();
        ASSERT_TRUE(Load(PowerUps("<SugarRash " + extreme.rules + "/>")));
        SugarRash& rush = Current().mSugarRush;
        rush.Reset();
        // Four passes repeat the gain and the drain, so a count that is already at its limit is
        // pushed against it again.
        for (int second = 0; second < 4; ++second) {
            Chains(rush, 2);
            for (int n = 0; n < 600; ++n)
                rush.Step(Kite::Rect(0, 0, 800, 600));
            // Clears the mark of an ended rush by hand before the next pass adds its chains.
            rush.mEnded = false;
        }
        EXPECT_EQ(rush.mWork, extreme.work);
    }
}

// A named input for the tests in which nothing is loaded: a whole document for the configuration,
// or just the image elements for the animation.
struct RefusedCase
{
    const char* name;
    std::string document; // null: no file
};

TEST_F(PowerUpConfig, FilesWithoutPowerUpsSetUpNothing)
{
    const std::vector<RefusedCase> cases = {
        {"a broken file", "<Config><PowerUps><SugarRash/></Config>"},
        {"no PowerUps under the root", "<Config><SugarRash/><BreakTime/></Config>"},
        {"PowerUps as the root", "<PowerUps><SugarRash/><BreakTime/></PowerUps>"},
    };
    // All refusals run on one scene without a reset, so the checks after them would show any trace
    // that one of them left.
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_FALSE(Load(refused.document));
        EXPECT_FALSE(LoadRush(refused.document));
    }
    EXPECT_FALSE(Current().LoadPowerUps("Resources/PowerUps/Missing.xml"));
    EXPECT_FALSE(Current().LoadSugarRashFile("Resources/Levels/Missing.xml"));
    EXPECT_FALSE(Current().LoadSugarRashFile("../Rush.xml"));
    // A document without a root element, given to the readers directly, past the file loading.
    const tinyxml2::XMLDocument empty;
    EXPECT_FALSE(Current().ReadPowerUps(empty));
    EXPECT_FALSE(Current().ReadSugarRashDocument(empty));
    // Element names are matched with their capitals, so Sugarrash is not a SugarRash, and a
    // BreakTime alone does not make a day's file.
    EXPECT_FALSE(LoadRush(PowerUps("<BreakTime/><Sugarrash points_to_start=\"2\"/>")));

    EXPECT_EQ(Current().mSugarRush.mState, SugarRash::STATE_NEW);
    // Neither the 2 from the misspelled element nor the default of 10 has arrived.
    EXPECT_EQ(Current().mSugarRush.mPointsToStart, 0);
    EXPECT_EQ(Current().mBreakTime.mIcon, nullptr);
    EXPECT_EQ(Current().mLightningFeet.mIcon, nullptr);

    // An empty "PowerUps" is a configuration without power-ups.
    EXPECT_TRUE(Load(PowerUps("")));
    EXPECT_FALSE(Current().ApplySugarRashConfig(nullptr));
}

// A timing element with the frame time and the looping it should lead to.
struct AnimationCase
{
    const char* name;
    std::string timing;
    int frameTime;
    bool loops;
};

TEST_F(PowerUpConfig, TheThumbsUpPlaysItsFirstPicture)
{
    // Four columns of a picture 64 wide give the cell width of 16 checked below.
    mImages.SetPicture("pictures/thumbs", 64, 16, 0xFF00FF00);
    // The time counts frames per second, so 8 gives 1000 / 8 = 125 ms. Outside the range, at 0 or
    // above 100, the frame time stays at 100 ms. Of the three pauses only 1 ends the play; 0 and
    // -1 loop.
    const std::vector<AnimationCase> cases = {
        {"time 0 keeps 100 ms and loops", "time=\"0\" pause=\"0\"", 100, true},
        {"pause 1 plays once", "time=\"8\" pause=\"1\"", 125, false},
        {"a time above 100 keeps 100 ms", "time=\"101\" pause=\"-1\"", 100, true},
    };
    for (const AnimationCase& timing : cases) {
        SCOPED_TRACE(timing.name);
        // The sound is sent once for each animation made, so the record is emptied for each case.
        mSounds.clear();
        const std::unique_ptr<Dulcetta3HelperLib::ImageObjectCell> animation =
            Animation("<Image id=\"ID_THUMBS\" img=\"pictures/thumbs\" cols=\"4\" rows=\"1\">"
                      "<Timing " +
                      timing.timing + "/></Image><Image id=\"ID_OTHER\" img=\"pictures/other\"/>");
        ASSERT_NE(animation, nullptr);
        // Four frames come from the first image alone; the second image element adds none.
        EXPECT_EQ(animation->GetFrameCount(), 4);
        EXPECT_EQ(animation->GetWidth(), 16) << "one cell of the first picture";
        EXPECT_EQ(animation->mFrameTimeMs, timing.frameTime);
        EXPECT_TRUE(animation->mPlaying);
        EXPECT_EQ(animation->mX, 0.0f);
        EXPECT_EQ(animation->mY, 0.0f);
        EXPECT_EQ(mSounds, std::vector<std::string>{"PLAY,SOUND_THUMBS_UP"});
        // Past the fourth frame: a loop starts again, a single play stays on the last.
        const int updates = 4 * timing.frameTime / 10 + 1;
        // Updates step by 10 ms, so 41 of them reach 410 ms and pass four frames of 100 ms; at 125
        // ms it takes 51.
        for (int n = 0; n < updates; ++n)
            animation->Update(Kite::Rect(0, 0, 800, 600));
        EXPECT_EQ(animation->mPlaying, timing.loops);
        EXPECT_EQ(animation->mFrame, timing.loops ? 0 : 3);
    }
}

TEST_F(PowerUpConfig, NoThumbsUpWithoutAPicture)
{
    // Makes the loader report this picture as not found, so the entry is there but its image is
    // not.
    mImages.MakeMissing("pictures/missing");
    const std::vector<RefusedCase> cases = {
        {"no picture", ""},
        {"a picture that does not load", "<Image id=\"ID_GONE\" img=\"pictures/missing\"/>"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(Animation(refused.document), nullptr);
    }
    // An empty file has no entry to read at all.
    mRoot.Write(kAnimationFile, "");
    EXPECT_EQ(Current().PlayPowerUpAnimation(), nullptr);
    // The record was not emptied in between, so this covers all three attempts: without an
    // animation there is no sound.
    EXPECT_TRUE(mSounds.empty());
}

} // namespace
