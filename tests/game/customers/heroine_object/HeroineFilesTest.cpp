// The heroine's outfit and shoe files: what each loader takes, where it fails and what a
// failure keeps; and her drawing and update over lists that data left short.
#include "tests/game/customers/heroine_object/HeroineTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "game/customers/Treat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using HeroineTest::HeroineFixture;
using Kite::PersonTamsel;

using HeroineFiles = HeroineFixture;

// The expected values come from the fixture's generated XML. Sequence record i carries the walk
// rate 12 and 8 columns when i % 10 is below 8, otherwise the idle rate 6 and 4 columns, so
// indices 0 and 9 check one of each.
TEST_F(HeroineFiles, TheUsualOutfitGivesTwentyAnimationsAndItsSettings)
{
    PersonTamsel heroine;
    const std::string folder = Outfit(UsualAnimation(), UsualConfig(), UsualPlates());
    ASSERT_TRUE(heroine.LoadConfig(folder));
    EXPECT_EQ(heroine.GetAnimationCount(), 20);
    ASSERT_EQ(heroine.animOffsets.size(), 20u);
    ASSERT_EQ(heroine.animFrameRates.size(), 20u);
    EXPECT_EQ(heroine.animFrameRates[0], HeroineTest::kWalkRate);
    EXPECT_EQ(heroine.animFrameRates[9], HeroineTest::kIdleRate);
    EXPECT_EQ(heroine.mSortOffset, 30);
    ASSERT_NE(mImages->FindImage("ANIM_3"), nullptr);
    EXPECT_EQ(mImages->FindImage("ANIM_3")->mColumns, 8);
    // Her list holds the very image the cache has under the id, not a second one made from the
    // same file.
    EXPECT_EQ(heroine.mImages[3], mImages->FindImage("ANIM_3"));

    ASSERT_TRUE(heroine.LoadPlateConfig(folder));
    EXPECT_EQ(heroine.idleWaitMin, 1);
    EXPECT_EQ(heroine.idleWaitRange, 2);
    EXPECT_NE(heroine.plate, nullptr);
    EXPECT_EQ(mImages->FindImage("TAMSEL_PLATE"), heroine.plate->GetFrameImage(0, 0));
    ASSERT_EQ(heroine.treatOffsets.size(), 10u);
    // The fixture puts pose p at (p, -p) and marks poses 1 to 3 as behind her, so pose 2 reads (2,
    // -2) with front false and pose 4 has front true.
    EXPECT_EQ(heroine.treatOffsets[2].x, 2);
    EXPECT_EQ(heroine.treatOffsets[2].y, -2);
    EXPECT_FALSE(heroine.treatOffsets[2].front);
    EXPECT_TRUE(heroine.treatOffsets[4].front);
    // The plate list is written 5 pixels lower than the treat list: pose 4 gives -4 + 5 = 1.
    EXPECT_EQ(heroine.plateOffsets[4].y, 1);
    EXPECT_EQ(heroine.mCurrentImage, 8);
    // The default 12 frames a second, then the standing animation's own rate.
    EXPECT_EQ(heroine.mFrameTimeMs, 1000 / HeroineTest::kIdleRate);
    // A wait drawn from the settings 1 and 2 would set a period of 100 to 300, so 1000 shows that
    // loading has not drawn one.
    EXPECT_EQ(heroine.idleTimer.mPeriod, 1000);
}

// A failed LoadConfig does not roll back. Amounts and the sequence file are checked before the
// first child is taken, so those cases leave nothing, while a wrong number of children is only
// found after they have loaded.
TEST_F(HeroineFiles, ConfigurationsThatFail)
{
    const std::string sequence = SequenceFile();
    const struct
    {
        const char* name;
        std::string animation;
        // Animations she still holds after the failure. With 21 children it is 20, because ANIM_20
        // has no record in a file that ends at ANIM_19. With the missing picture it is 3: loading
        // stops there, and the 16 children after it only bring the total to 20, so that the
        // picture alone is at fault.
        int animationsLeft;
    } cases[] = {
        {"no Animation", "", 0},
        {"an amount of 19",
         "<Animation amount=\"19\" sequenceFile=\"" + sequence + "\">" + AnimationChildren() +
             "</Animation>",
         0},
        {"19 children, after loading them", UsualAnimation(19), 19},
        {"21 children, after loading them",
         "<Animation amount=\"20\" sequenceFile=\"" + sequence + "\">" + AnimationChildren(21) +
             "</Animation>",
         20},
        {"a sequence file of 19 records",
         "<Animation amount=\"20\" sequenceFile=\"" + SequenceFile(19) + "\">" +
             AnimationChildren() + "</Animation>",
         0},
        {"a sequence file outside the data root",
         "<Animation amount=\"20\" sequenceFile=\"../../../../etc/seq.xml\">" +
             AnimationChildren() + "</Animation>",
         0},
        {"a picture that does not load",
         "<Animation amount=\"20\" sequenceFile=\"" + SequenceFile() + "\">" +
             AnimationChildren(3) + "<A idn=\"ANIM_3\" path=\"pics/missing\"/>" +
             AnimationChildren(16) + "</Animation>",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new heroine for each case, since the animations kept by one failure would add to the
        // next count.
        PersonTamsel heroine;
        EXPECT_FALSE(heroine.LoadConfig(Outfit(c.animation, UsualConfig(), UsualPlates())));
        EXPECT_EQ(heroine.GetAnimationCount(), c.animationsLeft);
        EXPECT_EQ(heroine.animOffsets.size(), static_cast<size_t>(c.animationsLeft));
    }
    PersonTamsel heroine;
    // Outfit() creates the folder it names; this path is only composed, so there is no
    // configuration to open.
    EXPECT_FALSE(heroine.LoadConfig(mFolder.File("no-such-outfit")));
    EXPECT_FALSE(heroine.LoadPlateConfig(mFolder.File("no-such-outfit")));
}

// Outside recording, a picture that does not load fails the whole configuration. In recording mode
// the same lack of an image is no error, and the load succeeds with an empty animation list.
TEST_F(HeroineFiles, WhileRecordingAPictureThatGivesNothingIsPassedOver)
{
    PersonTamsel heroine;
    const std::string folder = Outfit(UsualAnimation(), UsualConfig(), UsualPlates());
    // The image manager is one shared instance, so the mode would outlive this test if TearDown
    // did not switch it off.
    mImages->SetRecording(true);
    EXPECT_TRUE(heroine.LoadConfig(folder));
    EXPECT_EQ(heroine.GetAnimationCount(), 0);
    // The loader counts each picture it makes and none of these paths is a missing one, so 0 means
    // it was not even asked.
    EXPECT_EQ(mLoads, 0);
}

// Ids are compared with case. An animation's index is its place among the children that matched,
// not the number in its id, so one skipped child shifts those after it.
TEST_F(HeroineFiles, IdsThatMatchNoRecordMoveLaterAnimationsUp)
{
    PersonTamsel heroine;
    const std::string animation = "<Animation amount=\"20\" sequenceFile=\"" + SequenceFile() +
                                  "\">" + AnimationChildren(5) +
                                  "<A idn=\"anim_5\" path=\"pics/walk5\"/>" +
                                  "<A idn=\"ANIM_6\" path=\"pics/walk6\"/>" + "</Animation>";
    // Only 7 children: the load fails, but shows what it took: "anim_5" matches nothing.
    EXPECT_FALSE(heroine.LoadConfig(Outfit(animation, UsualConfig(), UsualPlates())));
    // Five usual children and ANIM_6 make six; ANIM_6 therefore lands at index 5.
    ASSERT_EQ(heroine.GetAnimationCount(), 6);
    EXPECT_EQ(heroine.mImages[5], mImages->FindImage("ANIM_6"));
}

// Her cell is 40 high, and both ends of 0 to 40 are accepted. A height outside that range does not
// fail the load; the offset is then 20.
TEST_F(HeroineFiles, TheSortOffsetTakesOnlyAHeightWithinHerCell)
{
    const struct
    {
        const char* y;
        int sortOffset;
    } cases[] = {{"-1", 20}, {"41", 20}, {"40", 40}, {"0", 0}, {"12", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        PersonTamsel heroine;
        // The element before LayoutOffset also has a y. Taking the first y found would give 5 in
        // each case.
        const std::string config =
            std::string("<Config><Other y=\"5\"/><LayoutOffset y=\"") + c.y + "\"/></Config>";
        ASSERT_TRUE(heroine.LoadConfig(Outfit(UsualAnimation(), config, UsualPlates())));
        EXPECT_EQ(heroine.mSortOffset, c.sortOffset);
    }
}

// The settings are stored in single bytes without a range check: 300 - 256 = 44, -1 becomes 255
// and 258 - 256 = 2.
TEST_F(HeroineFiles, ByteSettingsKeepTheirLowBits)
{
    PersonTamsel heroine;
    const std::string folder =
        Outfit(UsualAnimation(),
               "<Config><IdleWait val=\"300\" rand=\"-1\"/><DefaultPoint index=\"258\"/></Config>",
               UsualPlates());
    ASSERT_TRUE(heroine.LoadConfig(folder));
    ASSERT_TRUE(heroine.LoadPlateConfig(folder));
    EXPECT_EQ(heroine.idleWaitMin, 44);
    EXPECT_EQ(heroine.idleWaitRange, 255);
    // The index is not compared with the nodes at load time, when there are none yet.
    // PlaceAtDefaultPoint does that and falls back to node 0.
    EXPECT_EQ(heroine.defaultPoint, 2);
}

TEST_F(HeroineFiles, PoseListsFailOnABadPoseAndKeepWhatWasRead)
{
    // One heroine goes through all the loads below, because the test is about what an earlier load
    // leaves in her lists.
    PersonTamsel heroine;
    const std::string usual = Outfit(UsualAnimation(), UsualConfig(), UsualPlates());
    ASSERT_TRUE(heroine.LoadConfig(usual));
    ASSERT_TRUE(heroine.LoadPlateConfig(usual));

    // A second outfit that lists pose 0 only keeps the first outfit's other poses.
    const std::string second = Outfit(UsualAnimation(), "",
                                      "<TreatDirection amount=\"10\"><P id=\"0\" ox=\"40\"/>"
                                      "</TreatDirection><ConfigPlate amount=\"10\"/>",
                                      "second");
    ASSERT_TRUE(heroine.LoadPlateConfig(second));
    EXPECT_EQ(heroine.treatOffsets[0].x, 40);
    EXPECT_EQ(heroine.treatOffsets[0].y, 0);
    // Pose 5 is not in the second file, so the first outfit's value is still there: poses are
    // overwritten one by one and the list is not cleared first.
    EXPECT_EQ(heroine.treatOffsets[5].x, 5);
    // Unlike the poses, the plate does not carry over: a ConfigPlate without an image takes away
    // the one she had.
    EXPECT_EQ(heroine.plate, nullptr);

    // Pose 10 fails after pose 0 is read.
    const std::string bad = Outfit(UsualAnimation(), "",
                                   "<TreatDirection amount=\"10\"><P id=\"0\" ox=\"-9\"/>"
                                   "<P id=\"10\" ox=\"3\"/></TreatDirection>",
                                   "bad");
    // Valid poses are 0 to 9. Each is stored as it is read, so the -9 of pose 0 stays although the
    // call reports failure, and the list does not grow for pose 10.
    EXPECT_FALSE(heroine.LoadPlateConfig(bad));
    EXPECT_EQ(heroine.treatOffsets[0].x, -9);
    EXPECT_EQ(heroine.treatOffsets.size(), 10u);

    const struct
    {
        const char* name;
        const char* plates;
    } failing[] = {
        {"no TreatDirection", "<ConfigPlate amount=\"10\"/>"},
        {"a TreatDirection amount of 9",
         "<TreatDirection amount=\"9\"/><ConfigPlate amount=\"10\"/>"},
        {"no ConfigPlate", "<TreatDirection amount=\"10\"/>"},
        {"a ConfigPlate amount of 11",
         "<TreatDirection amount=\"10\"/><ConfigPlate amount=\"11\"/>"},
        {"a plate pose of -1",
         "<TreatDirection amount=\"10\"/><ConfigPlate amount=\"10\"><P id=\"-1\"/></ConfigPlate>"},
    };
    // Both sections are required, each with an amount of exactly 10, even when they list no pose
    // at all.
    for (const auto& f : failing) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(heroine.LoadPlateConfig(Outfit(UsualAnimation(), "", f.plates, "failing")));
    }
}

// ---- Shoes ----

TEST_F(HeroineFiles, ShoesTakeTheirRecordsByIdInAnimationOrder)
{
    PersonTamsel heroine;
    Dress(heroine);
    std::vector<std::string> ids = AllShoeIds();
    ASSERT_TRUE(heroine.LoadShoesAnimation(ShoeFile(ids)));
    ASSERT_NE(heroine.shoes, nullptr);
    EXPECT_EQ(heroine.shoes->GetAnimationCount(), 20);
    EXPECT_EQ(heroine.shoes->mCurrentImage, 8);
    // Standing on node 0 (centre 100, 300): the shoes under her centre, lifted by their height
    // and lowered by the record's 20.
    EXPECT_EQ(heroine.shoes->mX, 100 - HeroineTest::kShoeWidth / 2);
    // The record's 20 is half her cell height, so it leads from her centre to the bottom of her
    // cell. The shoes' lower edge lies at 320 and their top at 320 - 6 = 314.
    EXPECT_EQ(heroine.shoes->mY, 300 + 20 - HeroineTest::kShoeHeight);

    // Without "ID_SHOES_NORTH": 19 cells, north-west at index 2.
    ids.erase(ids.begin() + 2);
    // A missing id fails nothing and leaves no gap: the cells and their offsets close up together,
    // so both lists have 19 entries and keep matching indices.
    ASSERT_TRUE(heroine.LoadShoesAnimation(ShoeFile(ids)));
    EXPECT_EQ(heroine.shoes->GetAnimationCount(), 19);
    EXPECT_EQ(heroine.shoeOffsets.size(), 19u);
    // Shoe images are cached under the record's id, with its img as the file path. In the outfit's
    // sequence file, img holds the image id instead.
    EXPECT_EQ(heroine.shoes->mImages[2], mImages->FindImage("ID_SHOES_NORTH_WEST"));

    // An empty path, a missing file and one of eight records fail and leave the shoes.
    Dulcetta3HelperLib::ImageObjectCell* shoes = heroine.shoes.get();
    EXPECT_FALSE(heroine.LoadShoesAnimation(""));
    EXPECT_FALSE(heroine.LoadShoesAnimation(mFolder.File("none.xml")));
    EXPECT_FALSE(heroine.LoadShoesAnimation(ShoeFile({ids.begin(), ids.begin() + 8})));
    // The same object, not an equal one: a failed load must not replace the shoes before it knows
    // that the new file is usable.
    EXPECT_EQ(heroine.shoes.get(), shoes);
    EXPECT_EQ(heroine.shoes->GetAnimationCount(), 19);
}

TEST_F(HeroineFiles, OnShoeLevelTwoTheStandingShoesBlink)
{
    mServices.mShoeLevel = 2;
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying ? "carrying" : "empty-handed");
        PersonTamsel heroine;
        Dress(heroine);
        ASSERT_TRUE(heroine.LoadShoesAnimation(ShoeFile(AllShoeIds())));
        if (carrying) {
            // She owns the treat once this succeeds, so the test does not delete it.
            ASSERT_TRUE(heroine.PickUpTreat(new Kite::Treat(4)));
        }
        heroine.ApplyScreenMode();
        ASSERT_TRUE(heroine.shoeBlink);
        // Every eighth update flips the phase: the first frame, then the second standing
        // empty-handed and the last (of four) carrying.
        const int lit = carrying ? 3 : 1;
        // 24 updates cover three flips: frame 0 up to update 7, lit from 8 to 15, frame 0 from 16
        // to 23 and lit again at 24.
        for (int update = 1; update <= 24; ++update) {
            heroine.Update(ImageObjectTest::kDesign);
            EXPECT_EQ(heroine.shoes->mFrame, (update / 8) % 2 == 1 ? lit : 0) << update;
        }
        // A walk ends the blinking.
        ASSERT_TRUE(heroine.WalkToNode(1));
        EXPECT_FALSE(heroine.shoeBlink);
    }
}

// ---- Lists left short by data ----

TEST_F(HeroineFiles, NineShoeRecordsAndNoCarryListsReadNothingOutsideTheLists)
{
    PersonTamsel heroine;
    const std::string folder = Outfit(UsualAnimation(), UsualConfig(), "");
    // The two loaders are independent: the animations load from a file that has no pose lists, and
    // only LoadPlateConfig fails on it.
    ASSERT_TRUE(heroine.LoadConfig(folder));
    // Without its pose lists the carry tables stay empty.
    EXPECT_FALSE(heroine.LoadPlateConfig(folder));
    EXPECT_TRUE(heroine.treatOffsets.empty());
    EXPECT_TRUE(heroine.plateOffsets.empty());
    const std::vector<std::string> ids = AllShoeIds();
    // Nine records load where eight fail, so the standing index 8 is covered. Carrying adds 10 to
    // her index, which puts every pose she takes on the walk below beyond these lists.
    ASSERT_TRUE(heroine.LoadShoesAnimation(ShoeFile({ids.begin(), ids.begin() + 9})));
    ASSERT_TRUE(heroine.PickUpTreat(new Kite::Treat(4)));

    auto screen = ImageObjectTest::ScreenTarget(800, 600, 0xFF000000u);
    Kite::Graphics graphics(screen.get());
    // Around a square and through its centre, in all eight directions, carrying: indices 10
    // to 18.
    heroine.PlaceAtDefaultPoint(
        {Kite::Point(200, 200), Kite::Point(400, 200), Kite::Point(400, 400), Kite::Point(200, 400),
         Kite::Point(300, 300)},
        {{0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 1, 1, 0}});
    // Each target is a direct neighbour of the node before it. The sides give east, south, west
    // and north, and the legs through node 4 give the four diagonals.
    for (const int target : {1, 2, 3, 0, 4, 2, 4, 1, 4, 3, 4, 0}) {
        ASSERT_TRUE(heroine.WalkToNode(target)) << target;
        // The current node is -1 while she walks. The limit of 400 updates turns a walk that does
        // not end into a failure below instead of a hang.
        for (int update = 0; update < 400 && heroine.GetCurrentNode() == -1; ++update) {
            heroine.Update(ImageObjectTest::kDesign);
            // Drawn at every step as well, because placing and drawing both have to cope with the
            // short lists.
            heroine.Draw(&graphics);
            if (heroine.mCurrentImage > 8) {
                // Her index has no shoe offset: the shoes sit under her centre.
                EXPECT_EQ(heroine.shoes->mX, static_cast<int>(heroine.mX) +
                                                 HeroineTest::kCellWidth / 2 -
                                                 heroine.shoes->GetWidth() / 2);
            }
        }
        ASSERT_EQ(heroine.GetCurrentNode(), target);
    }
    // The treat sits with no offset of a pose.
    EXPECT_EQ(heroine.heldTreat->mX, static_cast<int>(heroine.mX) + HeroineTest::kCellWidth / 2);
}

TEST_F(HeroineFiles, AnImageReplacedUnderItsIdStaysWhileSheShowsIt)
{
    // Children 0 and 1 name one image id with two files: loading the second puts another file
    // under the id, and the cache lets go of the first.
    PersonTamsel heroine;
    // The 18 usual children fill indices 0 to 17, so the two that share ANIM_18 become 18 and 19
    // and the total is still the required 20.
    const std::string animation = "<Animation amount=\"20\" sequenceFile=\"" + SequenceFile() +
                                  "\">" + AnimationChildren(18) +
                                  "<A idn=\"ANIM_18\" path=\"pics/walk_first\"/>"
                                  "<A idn=\"ANIM_18\" path=\"pics/walk_second\"/></Animation>";
    ASSERT_TRUE(heroine.LoadConfig(Outfit(animation, UsualConfig(), UsualPlates())));
    ASSERT_EQ(heroine.GetAnimationCount(), 20);
    EXPECT_NE(heroine.mImages[18], heroine.mImages[19]);
    EXPECT_EQ(heroine.mImages[19], mImages->FindImage("ANIM_18"));
    // Reading the path through her own entry relies on her keeping the first image alive after the
    // cache has dropped it.
    EXPECT_EQ(heroine.mImages[18]->mFilePath, "pics/walk_first");

    // In showcase she stays as placed.
    heroine.SetShowcase(true);
    // Index 18 is the image that only she still holds, so the drawing below depends on it.
    heroine.SetCurrentImage(18);
    // Her cell then covers x from 10 to 30 and y from 10 to 50, with the tested pixel (15, 15)
    // inside it and the rest of the target black.
    heroine.SetPosition(10, 10, true);
    heroine.Update(ImageObjectTest::kDesign);
    auto target = ImageObjectTest::ScreenTarget(64, 64, 0xFF000000u);
    Kite::Graphics graphics(target.get());
    heroine.Draw(&graphics);
    // The grey strip, as the screen's surface keeps it.
    EXPECT_NE(ImageObjectTest::PixelAt(*target, 15, 15), 0xFF000000u);
}

} // namespace
