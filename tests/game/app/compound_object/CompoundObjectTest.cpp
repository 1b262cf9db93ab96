/*
 * Loads animation files into an ImageObjectCompound and checks what becomes of each Image record:
 * the kind of child, its grid, texture flags, timing, waypoints and sound. Tests of behaviour over
 * time then drive the compound with Tick, one update at a time or many at once, and compare
 * positions, play state and the sound commands collected in the fixture's mSounds. The fixture
 * also supplies the image cache, mImages, which decides whether a record gets an image and so a
 * child. The last test leaves the compound out and applies a file's records straight to cached
 * images.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DTextureLayout.h"
#include "game/app/AnimationImages.h"
#include "game/app/ImageObjectCompound.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/app/compound_object/CompoundTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using CompoundTest::CompoundFixture;
using CompoundTest::kToolkitFixtures;
using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectCell;
using Dulcetta3HelperLib::ImageObjectCompound;
using Dulcetta3HelperLib::ImageObjectSingle;
using ImageObjectTest::Tick;

using CompoundObject = CompoundFixture;

// One record for each case of the conversion. The time attribute counts frames per second, so 25
// gives 1000 / 25 = 40 ms and 100 gives 10 ms; 0, 101 and a record with no Timing all end at the
// default of 100 ms. A grid of 1 by 1, or of 0 by -1, makes a single image with both values stored
// as 1; the other grids make a cell object, whose image also gets the flag for pieces of 64.
TEST_F(CompoundObject, ChildKindsFlagsAndFrameTimes)
{
    ImageObjectCompound compound;
    const std::string guid = compound.LoadFromXml(Images(
        "<Image id=\"A\" img=\"pics/a\" cols=\"1\" rows=\"1\"><Timing framestart=\"0\" "
        "frameend=\"0\" time=\"0\"/></Image>"
        "<Image id=\"B\" img=\"pics/b\" cols=\"4\" rows=\"1\"><Timing framestart=\"0\" "
        "frameend=\"0\" time=\"25\"/></Image>"
        "<Image id=\"C\" img=\"pics/c\" cols=\"1\" rows=\"3\" attribute=\"A4R4G4B4\"><Timing "
        "framestart=\"0\" frameend=\"0\" time=\"101\"/></Image>"
        "<Image id=\"D\" img=\"pics/d\" cols=\"0\" rows=\"-1\" attribute=\"A8R8G8B8\"/>"
        "<Image id=\"E\" img=\"pics/e\" cols=\"-2\" rows=\"2\"><Timing framestart=\"0\" "
        "frameend=\"0\" time=\"100\"/></Image>"));
    EXPECT_EQ(guid, "test");
    ASSERT_EQ(compound.mChildren.size(), 5u);
    EXPECT_EQ(compound.GetAnimationCount(), 5);

    const struct
    {
        // Whether the child is an ImageObjectCell; it also selects how the loop below reaches the
        // image, as the two classes hand it out differently.
        bool cell;
        int columns;
        int rows;
        // The pixel format keyword and the grid add up here: A4R4G4B4 gives 4, A8R8G8B8 gives 8,
        // and a strip adds its pieces flag to that.
        int flags;
        int frameTimeMs;
    } expected[] = {
        {false, 1, 1, 0, 100},
        {true, 4, 1, Kite::kImageFlagPieces64, 40},
        {true, 1, 3, 4 | Kite::kImageFlagPieces64, 100},
        {false, 1, 1, 8, 100},
        // The grid reaches the image as given; the drawing treats values below 1 as 1.
        {true, -2, 2, Kite::kImageFlagPieces64, 10},
    };
    for (size_t i = 0; i < compound.mChildren.size(); ++i) {
        SCOPED_TRACE(i);
        ImageObject* child = compound.mChildren[i];
        Kite::MemoryImage* image = nullptr;
        if (expected[i].cell) {
            auto* cell = dynamic_cast<ImageObjectCell*>(child);
            ASSERT_NE(cell, nullptr);
            ASSERT_EQ(cell->mImages.size(), 1u);
            // The cast down is valid because the fixture's loader creates Kite::MemoryImage
            // objects; the grid and the flags are read through that type.
            image = static_cast<Kite::MemoryImage*>(cell->mImages[0]);
        } else {
            auto* single = dynamic_cast<ImageObjectSingle*>(child);
            ASSERT_NE(single, nullptr);
            image = static_cast<Kite::MemoryImage*>(single->GetFrameImage(0, 0));
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mColumns, expected[i].columns);
        EXPECT_EQ(image->mRows, expected[i].rows);
        EXPECT_EQ(image->mTextureFlags, expected[i].flags);
        EXPECT_EQ(child->mFrameTimeMs, expected[i].frameTimeMs);
    }
    EXPECT_EQ(compound.mForceLayer, -1);
}

// Waypoints override xdec and ydec: the child is put on the first valid point as soon as it is
// loaded. With no valid point it stays where the record placed it, at (5,6).
TEST_F(CompoundObject, WaypointsPlaceTheChildAndQueueTheWalk)
{
    ImageObjectCompound compound;
    compound.LoadFromXml(
        Images("<Image id=\"W\" img=\"w\" xdec=\"5\" ydec=\"6\"><Moving points=\"(10,20)(30,40)\" "
               "time=\"20\" step=\"5\"/></Image>"
               "<Image id=\"One\" img=\"w\" xdec=\"5\" ydec=\"6\"><Moving points=\"(7)(8,9)\" "
               "time=\"20\" step=\"5\"/></Image>"
               "<Image id=\"N\" img=\"w\" xdec=\"5\" ydec=\"6\"><Moving points=\"(7)\" time=\"20\" "
               "step=\"5\"/></Image>"));
    ASSERT_EQ(compound.mChildren.size(), 3u);
    ImageObject& walker = *compound.mChildren[0];
    ASSERT_EQ(walker.mWaypoints.size(), 2u);
    EXPECT_EQ(walker.mX, 10);
    EXPECT_EQ(walker.mY, 20);
    // The time of a Moving element is kept as milliseconds, unlike that of a Timing element, which
    // is a rate.
    EXPECT_EQ(walker.mWaypointDurationMs, 20);
    EXPECT_EQ(walker.mWaypointStep, 5);
    // A piece with one number gives no point.
    ASSERT_EQ(compound.mChildren[1]->mWaypoints.size(), 1u);
    // "(7)" is dropped, so (8,9) becomes the first point and gives the start position.
    EXPECT_EQ(compound.mChildren[1]->mX, 8);
    EXPECT_TRUE(compound.mChildren[2]->mWaypoints.empty());
    EXPECT_EQ(compound.mChildren[2]->mX, 5);
    EXPECT_EQ(compound.mChildren[2]->mY, 6);

    // Pause 0: the walk starts with the first update and ends on the last point, where the
    // child stays.
    Tick(compound);
    EXPECT_TRUE(walker.mCycleStarted);
    EXPECT_FALSE(walker.mPath.empty());
    EXPECT_EQ(walker.GetPathEnd(), Kite::Point(30, 40));
    Tick(compound, 200);
    EXPECT_TRUE(walker.mPath.empty());
    EXPECT_EQ(walker.mX, 30);
    EXPECT_EQ(walker.mY, 40);
    EXPECT_TRUE(walker.mCycleStarted);
}

// Extreme input for the walk: a step of 0, which must still arrive, and coordinates at both ends
// of the int range plus one beyond it.
TEST_F(CompoundObject, WalksOfStepZeroAndHugePointsFromAFile)
{
    ImageObjectCompound compound;
    compound.LoadFromXml(
        Images("<Image id=\"Z\" img=\"w\"><Moving points=\"(0,0)(50,60)\" time=\"10\" step=\"0\"/>"
               "</Image><Image id=\"H\" img=\"w\"><Moving points=\"(0,0)(2147483647,-2147483648)"
               "(99999999999,5)\" time=\"10\" step=\"1\"/><Timing framestart=\"0\" frameend=\"0\" "
               "time=\"0\" pause=\"1\"/></Image>"));
    ASSERT_EQ(compound.mChildren.size(), 2u);
    Tick(compound);
    // Only the last step of each part of the walk is queued.
    EXPECT_EQ(compound.mChildren[0]->mPath.size(), 1u);
    Tick(compound, 300);
    EXPECT_EQ(compound.mChildren[0]->mX, 50);
    EXPECT_EQ(compound.mChildren[0]->mY, 60);
    // Three points make two legs, so two entries are one for each leg. The bound keeps a huge
    // distance from filling the path with intermediate steps.
    EXPECT_LE(compound.mChildren[1]->mPath.size(), 2u);
}

// The update numbers at which each sound command was sent.
std::vector<std::pair<int, std::string>> RunAndRecord(ImageObjectCompound& compound,
                                                      std::vector<std::string>& sounds, int updates)
{
    // The caller passes the same list that the fixture fills during Tick. Whatever was appended
    // since the size was taken belongs to the current update, and several commands of one update
    // keep their order. Commands sent before the call, such as those of the load, are left out.
    // Updates count from 1.
    std::vector<std::pair<int, std::string>> timeline;
    for (int update = 1; update <= updates; ++update) {
        const size_t before = sounds.size();
        Tick(compound);
        for (size_t i = before; i < sounds.size(); ++i)
            timeline.emplace_back(update, sounds[i]);
    }
    return timeline;
}

TEST_F(CompoundObject, PauseTwoPlaysOnceWaitsAndPlaysAgain)
{
    ImageObjectCompound compound;
    compound.LoadFromXml(
        Images("<Image id=\"P\" img=\"strip\" cols=\"3\"><Sequence frames=\"0,1,2\"/><Timing "
               "framestart=\"0\" frameend=\"2\" time=\"10\" pause=\"2\" pause_draw=\"0\"/>"
               "<Sound id=\"SND_POP\"/></Image>"));
    ASSERT_EQ(compound.mChildren.size(), 1u);
    ImageObject& child = *compound.mChildren[0];
    EXPECT_FALSE(child.mLoopRangeActive);
    // One update stands for 10 ms: at 10 frames per second a frame lasts 100 ms, or 10 updates.
    // The pause of 2 seconds is therefore 200 updates.
    EXPECT_EQ(child.mFrameTimer.mPeriod, 200);
    EXPECT_TRUE(mSounds.empty());

    // 200 ticks of waiting; three frames of 10 ticks, the last one ending the play; the next
    // wait counts its first tick in that same update, so the second play starts 199 updates
    // later.
    const auto timeline = RunAndRecord(compound, mSounds, 470);
    const std::vector<std::pair<int, std::string>> expected = {
        {200, "PLAY,SND_POP"}, {230, "STOP,SND_POP"}, {429, "PLAY,SND_POP"}, {459, "STOP,SND_POP"}};
    EXPECT_EQ(timeline, expected);
    // After the stop at 459 the third play would begin at 459 + 199 = 658, so update 470 falls
    // into the wait and nothing is running.
    EXPECT_FALSE(compound.IsRunning());
}

// With a pause of -1 there is no waiting and no repeat: the play begins inside LoadFromXml, before
// any update. The second child has no pause attribute and serves as the contrast, since it counts
// as pause 0.
TEST_F(CompoundObject, PauseMinusOnePlaysOnceFromTheLoad)
{
    ImageObjectCompound compound;
    compound.LoadFromXml(
        Images("<Image id=\"O\" img=\"strip\" cols=\"2\"><Timing framestart=\"0\" frameend=\"1\" "
               "time=\"50\" pause=\"-1\"/><Sound id=\"SND_ONCE\"/></Image>"
               "<Image id=\"L\" img=\"strip\" cols=\"2\"><Timing framestart=\"0\" frameend=\"1\" "
               "time=\"50\"/></Image>"));
    ASSERT_EQ(compound.mChildren.size(), 2u);
    // The command is already in the list before the first Tick, which is why the timeline below
    // holds the stop alone.
    EXPECT_EQ(mSounds, std::vector<std::string>{"PLAY,SND_ONCE"});
    EXPECT_TRUE(compound.IsRunning());
    EXPECT_TRUE(compound.mChildren[0]->mPlaying);
    // Two frames of 2 ticks: the once-play ends at the fourth update.
    const auto timeline = RunAndRecord(compound, mSounds, 300);
    const std::vector<std::pair<int, std::string>> expected = {{4, "STOP,SND_ONCE"}};
    EXPECT_EQ(timeline, expected);
    // Pause 0 loops for ever.
    EXPECT_TRUE(compound.mChildren[1]->mPlaying);
    EXPECT_TRUE(compound.mChildren[1]->mCycleStarted);

    // The compound's Play starts every child again; its Stop ends every cycle.
    compound.Play(false);
    // This child had finished its single play at update 4, so it can only be playing because Play
    // restarted it.
    EXPECT_TRUE(compound.mChildren[0]->mPlaying);
    EXPECT_TRUE(compound.mChildren[0]->mCycleStarted);
    compound.Stop();
    EXPECT_FALSE(compound.IsRunning());
    EXPECT_FALSE(compound.mChildren[1]->mPlaying);
}

TEST_F(CompoundObject, TheRichFixture)
{
    ImageObjectCompound compound;
    // Two "Customer" elements: the later guid, the pictures of both.
    EXPECT_EQ(compound.LoadFromXml(kToolkitFixtures + "compound/rich.xml"), "second");
    ASSERT_EQ(compound.mChildren.size(), 5u);
    // Two records of the id ID_STAR: both children stay, the map keeps the later one.
    EXPECT_EQ(compound.mChildrenById.size(), 4u);
    // Indexing a map inserts a missing id, so the size has to be checked before these lookups.
    EXPECT_EQ(compound.mChildrenById["ID_STAR"], compound.mChildren[2]);
    EXPECT_EQ(compound.mChildrenById["ID_BACK"], compound.mChildren[0]);
    // The largest forced layer; a child without one keeps -1.
    EXPECT_EQ(compound.mForceLayer, 2);
    EXPECT_EQ(compound.mChildren[1]->mForceLayer, 2);
    EXPECT_EQ(compound.mChildren[3]->mForceLayer, 1);
    EXPECT_EQ(compound.mChildren[0]->mForceLayer, -1);
    // The once-playing star starts with its sound when loaded.
    EXPECT_EQ(mSounds, std::vector<std::string>{"PLAY,SND_STAR"});
    EXPECT_TRUE(compound.mChildren[1]->mCycleStarted);
    EXPECT_FALSE(compound.mChildren[2]->mDrawWhilePaused);
    // Every keyword sets its flag (strips also get pieces of 64); lower case sets none.
    const int flags[] = {1, Kite::kImageFlagPieces64, 4 | Kite::kImageFlagPieces64, 8, 0};
    // The flags array is indexed like the children: entry 0 belongs to the background, 2 to the
    // second star and 4 to the blinking image. The casts also confirm which kind of object each
    // record produced.
    auto* back = dynamic_cast<ImageObjectSingle*>(compound.mChildren[0]);
    auto* star = dynamic_cast<ImageObjectCell*>(compound.mChildren[2]);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(static_cast<Kite::MemoryImage*>(back->GetFrameImage(0, 0))->mTextureFlags, flags[0]);
    // Both stars share the file's one image, so it carries the later record's flags.
    EXPECT_EQ(static_cast<Kite::MemoryImage*>(star->mImages[0])->mTextureFlags, flags[2]);
    auto* blink = dynamic_cast<ImageObjectSingle*>(compound.mChildren[4]);
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(static_cast<Kite::MemoryImage*>(blink->GetFrameImage(0, 0))->mTextureFlags, flags[4]);
}

TEST_F(CompoundObject, AnImageReplacedInTheCacheStaysWithItsChild)
{
    // The second record puts another file under the id, and an id that is a path takes that
    // path's key: the cache lets the earlier images go, the children keep showing them.
    ImageObjectCompound compound;
    // Trace of the keys: "second" takes over SAME and pushes out "first". The third record stores
    // "fourth" under the id "third"; the last one has no id, so its path "third" serves as the key
    // and pushes out "fourth".
    compound.LoadFromXml(Images("<Image id=\"SAME\" img=\"first\" xdec=\"0\"/>"
                                "<Image id=\"SAME\" img=\"second\" xdec=\"20\"/>"
                                "<Image id=\"third\" img=\"fourth\" xdec=\"40\"/>"
                                "<Image img=\"third\" xdec=\"60\"/>"));
    ASSERT_EQ(compound.mChildren.size(), 4u);
    EXPECT_EQ(mImages->FindImageByPath("first"), nullptr);
    EXPECT_EQ(mImages->FindImageByPath("fourth"), nullptr);
    const char* files[] = {"first", "second", "fourth", "third"};
    for (size_t i = 0; i < compound.mChildren.size(); ++i) {
        auto* single = dynamic_cast<ImageObjectSingle*>(compound.mChildren[i]);
        ASSERT_NE(single, nullptr);
        // The children still report the file they were loaded from, in record order, including the
        // two images that the cache has just failed to find.
        EXPECT_EQ(single->GetFrameImage(0, 0)->mFilePath, files[i]);
    }
    Tick(compound);
    // Opaque black is the background, so any other colour means that a child was drawn there.
    // Column 5 lies on the child at 0, whose image has left the cache, and column 65 on the child
    // at 60.
    auto target = ImageObjectTest::Target(100, 20, 0xFF000000u);
    Kite::Graphics graphics(target.get());
    compound.Draw(&graphics);
    EXPECT_NE(ImageObjectTest::PixelAt(*target, 5, 5), 0xFF000000u);
    EXPECT_NE(ImageObjectTest::PixelAt(*target, 65, 5), 0xFF000000u);
}

// SetAlpha passes the value to the children at once, whereas a value written directly to the
// compound's fields reaches them with the next update. Hit tests are answered by the children,
// each at its own position.
TEST_F(CompoundObject, AlphaAndHitTestsReachTheChildren)
{
    ImageObjectCompound compound;
    compound.LoadFromXml(Images("<Image id=\"A\" img=\"a\" xdec=\"100\" ydec=\"50\"/>"
                                "<Image id=\"B\" img=\"b\" xdec=\"300\" ydec=\"50\"/>"));
    ASSERT_EQ(compound.mChildren.size(), 2u);
    compound.SetAlpha(90);
    EXPECT_EQ(compound.mChildren[0]->mAlpha, 90);
    EXPECT_EQ(compound.mChildren[1]->mAlpha, 90);
    // Each update hands the compound's alpha and sub-pixel flag on, but not its tint.
    compound.mAlpha = 40;
    compound.mRed = 10;
    compound.mSubPixel = true;
    Tick(compound);
    EXPECT_EQ(compound.mChildren[1]->mAlpha, 40);
    // The child keeps the full 255 although the compound's red was set to 10.
    EXPECT_EQ(compound.mChildren[1]->mRed, 255);
    EXPECT_TRUE(compound.mChildren[1]->mSubPixel);
    // The first point is 5 pixels inside B at (300,50) and the second 1 pixel inside A at
    // (100,50); x = 200 falls into the gap between them, which belongs to neither child.
    EXPECT_TRUE(compound.HitTestPixel(305, 55, 1, -1));
    EXPECT_TRUE(compound.HitTestPixel(101, 51, 1, -1));
    EXPECT_FALSE(compound.HitTestPixel(200, 55, 1, -1));
    // The compound reports no size and no frames of its own, even with two children loaded; code
    // that needs an extent has to ask the children.
    EXPECT_EQ(compound.GetWidth(), 0);
    EXPECT_EQ(compound.GetFrameCount(), 0);
}

// While the cache is recording it hands out no images, so each record is skipped, yet the guid is
// still read. The same file gives both children once recording is off, which shows that the
// earlier attempt left nothing behind that blocks a later load.
TEST_F(CompoundObject, RecordingGivesAnEmptyCompoundAndLaterTheChildren)
{
    const std::string file = Images("<Image id=\"A\" img=\"a\"/><Image id=\"B\" img=\"b\"/>");
    mImages->SetRecording(true);
    ImageObjectCompound during;
    EXPECT_EQ(during.LoadFromXml(file), "test");
    EXPECT_TRUE(during.mChildren.empty());
    // Not one call reached the image loader, so the compound is empty because of the recording and
    // not because of a failed read.
    EXPECT_EQ(mLoads, 0);
    mImages->SetRecording(false);

    ImageObjectCompound after;
    after.LoadFromXml(file);
    EXPECT_EQ(after.mChildren.size(), 2u);
    EXPECT_EQ(mLoads, 2);
}

// A failed image costs only its own record. Children are therefore not numbered like the records:
// here B, the second record, is child 0. A file that cannot be parsed, on the other hand, leaves
// the compound with nothing.
TEST_F(CompoundObject, ARecordWhoseImageDoesNotLoadIsSkipped)
{
    // Replaces the fixture's loader for this test and passes every other path on to its Load; a
    // null result is how a loader reports failure.
    mImages->SetImageLoader([this](const std::string& path) -> Kite::MemoryImage* {
        return path == "missing" ? nullptr : Load(path);
    });
    ImageObjectCompound compound;
    compound.LoadFromXml(Images("<Image id=\"A\" img=\"missing\"/><Image id=\"B\" img=\"b\"/>"));
    ASSERT_EQ(compound.mChildren.size(), 1u);
    // Uses count because indexing with "A" would add the entry that must not exist.
    EXPECT_EQ(compound.mChildrenById.count("A"), 0u);

    // A missing or malformed file: no children and no guid.
    EXPECT_EQ(compound.LoadFromXml(mFolder.File("none.xml")), "");
    EXPECT_TRUE(compound.mChildren.empty());
    // The guid "x" stands before the point where the text breaks off, but it is not returned: the
    // file counts as a whole or not at all.
    EXPECT_EQ(compound.LoadFromXml(File("bad.xml", "<Anim><Customer guid=\"x\">")), "");
    EXPECT_TRUE(compound.mChildren.empty());
    EXPECT_EQ(compound.mForceLayer, -1);
}

TEST_F(CompoundObject, ASecondLoadReplacesTheChildren)
{
    // The old children are deleted (LeakSanitizer checks at exit) and the map forgets them.
    ImageObjectCompound compound;
    compound.LoadFromXml(kToolkitFixtures + "compound/rich.xml");
    ASSERT_EQ(compound.mChildren.size(), 5u);
    compound.LoadFromXml(Images("<Image id=\"ONLY\" img=\"a\"><Layers force_layer=\"0\"/>"
                                "</Image>"));
    ASSERT_EQ(compound.mChildren.size(), 1u);
    ASSERT_EQ(compound.mChildrenById.size(), 1u);
    EXPECT_EQ(compound.mChildrenById["ONLY"], compound.mChildren[0]);
    // The first file left 2 here. As the compound takes the largest forced layer of its children,
    // 0 can only result if the value is reset before the second load. It also differs from -1,
    // which means that no layer is forced.
    EXPECT_EQ(compound.mForceLayer, 0);
    // Both containers have to be emptied together, as the map holds pointers to the children in
    // the list.
    compound.Clear();
    EXPECT_TRUE(compound.mChildren.empty());
    EXPECT_TRUE(compound.mChildrenById.empty());
}

// LoadAnimationImages works on images that are already cached: flags are added to those present,
// while the grid is overwritten. UnloadAnimationImages matches by the beginning of the path, so it
// can take more than the file names.
TEST_F(CompoundObject, LoadingAndUnloadingTheImagesOfAFile)
{
    const std::string file =
        Images("<Image id=\"S\" img=\"shared/pic\" cols=\"4\" attribute=\"A4R4G4B4\"/>"
               "<Image id=\"T\" img=\"single/pic\" cols=\"1\" rows=\"0\"/>");
    Kite::MemoryImage* strip = mImages->LoadImage("shared/pic", "S", false);
    Kite::MemoryImage* single = mImages->LoadImage("single/pic", "T", false);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(single, nullptr);
    // Starting values that differ from the file's, so that merging and overwriting can be told
    // apart: flag 1 has to survive, while 5 rows and 7 columns have to become 1 by 1. The strip's
    // missing rows attribute and the other record's rows of 0 both give 1.
    strip->mTextureFlags = 1;
    single->mRows = 5;
    single->mColumns = 7;
    Kite::LoadAnimationImages(file);
    // The flags are added to the image's own.
    EXPECT_EQ(strip->mTextureFlags, 1 | 4 | Kite::kImageFlagPieces64);
    EXPECT_EQ(strip->mColumns, 4);
    EXPECT_EQ(strip->mRows, 1);
    EXPECT_EQ(single->mRows, 1);
    EXPECT_EQ(single->mColumns, 1);

    // Every cached image whose path begins with a record's image path goes, those of other
    // files with that beginning included.
    ASSERT_NE(mImages->LoadImage("shared/pictures/other", "", false), nullptr);
    ASSERT_NE(mImages->LoadImage("shared/pic_b", "", false), nullptr);
    ASSERT_NE(mImages->LoadImage("kept/pic", "", false), nullptr);
    // "shared/pic" is also the beginning of "shared/pictures/other" and "shared/pic_b", so both go
    // with it; "kept/pic" matches no record and is the one image left. The pointers strip and
    // single must not be used from here on, since the cache has let their images go.
    Kite::UnloadAnimationImages(file);
    EXPECT_EQ(mImages->FindImageByPath("shared/pic"), nullptr);
    EXPECT_EQ(mImages->FindImageByPath("shared/pictures/other"), nullptr);
    EXPECT_EQ(mImages->FindImageByPath("shared/pic_b"), nullptr);
    EXPECT_EQ(mImages->FindImageByPath("single/pic"), nullptr);
    EXPECT_NE(mImages->FindImageByPath("kept/pic"), nullptr);
    EXPECT_EQ(mImages->GetImageCount(), 1u);
}

} // namespace
