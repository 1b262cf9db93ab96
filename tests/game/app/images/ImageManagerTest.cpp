// The image cache over a counting loader: ids sharing one file, image lists with their edge
// cases, deferred parameters, path aliasing, the screen switch with its recording, the path
// prefix unload, and shutdown.
#include "tests/game/app/images/ImageCacheFixture.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ImageTests::ImageCache;
using ImageTests::kLists;

TEST_F(ImageCache, TwoIdsOfOneFileShareOneImageThatOutlivesEitherId)
{
    EXPECT_TRUE(List("two_ids.xml", false));
    // The list names the same file under two ids, and the second id takes the cached image instead
    // of loading again.
    EXPECT_EQ(Loads("images/menu/button"), 1);
    Kite::MemoryImage* play = mImages->GetImage("BTN_PLAY");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(mImages->GetImage("BTN_PLAY_AGAIN"), play);

    EXPECT_TRUE(mImages->RemoveImage("BTN_PLAY"));
    EXPECT_FALSE(mImages->RemoveImage("BTN_PLAY"));
    EXPECT_EQ(mImages->FindImage("BTN_PLAY"), nullptr);
    // The image must live as long as one id still refers to it. Were it freed with the first id,
    // the width read below would touch freed memory.
    ASSERT_EQ(mImages->FindImage("BTN_PLAY_AGAIN"), play);
    EXPECT_EQ(play->GetWidth(), 40);
    // The path lookup ignores capitals and still finds the file through the remaining id.
    EXPECT_EQ(mImages->FindImageByPath("Images/Menu/Button"), play);
}

TEST_F(ImageCache, AnImageLoadedWithoutIdMovesUnderTheIdOfALaterList)
{
    // The list writes the path as the loader call did, or with capitals and '\'.
    for (const char* list : {"lower_case.xml", "mixed_case.xml"}) {
        SCOPED_TRACE(list);
        mImages->ClearImages();
        // Clearing the cache forces a new load in each round, so the load count has to restart
        // too, or the second list would see two loads.
        mLoader.ForgetLoads();
        // With an empty id the entry is stored under the path itself, in lower case and with
        // forward slashes.
        Kite::MemoryImage* image = mImages->LoadImage("Images/Menu/Btn", "", false);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(mImages->FindEntry("images/menu/btn"), mImages->EntriesEnd());

        // The list only registers, yet the image is already cached, so its entry moves from the
        // path to the id at once. The image pointer stays the same and nothing is loaded again.
        EXPECT_TRUE(List(list, true));
        EXPECT_EQ(mImages->FindImage("MENU_BTN"), image);
        EXPECT_EQ(mImages->FindEntry("images/menu/btn"), mImages->EntriesEnd());
        EXPECT_EQ(mImages->GetImage("MENU_BTN"), image);
        EXPECT_EQ(mImages->FindImageByPath("images\\menu\\btn"), image);
        EXPECT_EQ(Loads("images/menu/btn"), 1);
    }
}

TEST_F(ImageCache, LoadImageAsMovesThePathEntryUnderTheIdWithTheFourBitHint)
{
    ASSERT_TRUE(mImages->LoadImageAs("Images\\Menu\\Back", "MENU_AS"));
    Kite::MemoryImage* image = mImages->FindImage("MENU_AS");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mTextureFlags, 4);
    // The entry is moved, not copied: the path key is gone once the id holds the image.
    EXPECT_EQ(mImages->FindEntry("images/menu/back"), mImages->EntriesEnd());
    mLoader.MakeMissing("images/menu/gone");
    EXPECT_FALSE(mImages->LoadImageAs("images/menu/gone", "MENU_GONE"));
}

TEST_F(ImageCache, ARegisteredIdLoadsAtItsFirstGetImageWithTheListsCellsAndHintOnce)
{
    EXPECT_TRUE(List("register_cells.xml", true));
    EXPECT_EQ(Loads("images/shop/flags"), 0);
    EXPECT_EQ(mImages->FindImage("SHOP_FLAGS"), nullptr);
    ASSERT_TRUE(mImages->GetImageParams("SHOP_FLAGS"));
    // A registered file counts as loaded although the loader has not been called yet, so this
    // answer does not prove that an image exists.
    EXPECT_TRUE(mImages->IsFileLoaded("Images/Shop/Flags"));

    // The first GetImage loads the file and applies the stored rows, columns and hint. It also
    // uses the stored parameters up, which is why GetImageParams answers false afterwards.
    Kite::MemoryImage* image = mImages->GetImage("SHOP_FLAGS");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Loads("images/shop/flags"), 1);
    EXPECT_EQ(image->mRows, 2);
    EXPECT_EQ(image->mColumns, 4);
    EXPECT_EQ(image->mTextureFlags, 8);
    EXPECT_FALSE(mImages->GetImageParams("SHOP_FLAGS"));

    // A changed row count shows whether the parameters are applied again: the 7 must survive the
    // second GetImage, which only returns the cached image.
    image->mRows = 7;
    EXPECT_EQ(mImages->GetImage("SHOP_FLAGS"), image);
    EXPECT_EQ(image->mRows, 7);
    EXPECT_EQ(Loads("images/shop/flags"), 1);
    EXPECT_EQ(mImages->GetImage("NEVER_REGISTERED"), nullptr);
}

TEST_F(ImageCache, AFailedElementMakesTheListFalseAndTheOthersStillLoad)
{
    mLoader.MakeMissing("images/menu/missing");
    struct Case
    {
        const char* list;
        std::vector<const char*> loaded;
        std::vector<const char*> absent;
    };
    // Each list mixes good and bad elements. One bad element makes the result false but does not
    // stop the reading, and an element that fails leaves no entry, not even under an empty id.
    const Case cases[] = {
        {"one_missing.xml", {"MENU_BACK", "MENU_LOGO"}, {"MENU_GONE"}},
        {"outside_root.xml", {"MENU_BACK"}, {"MENU_ESCAPE", "MENU_ROOTED"}},
        {"bad_elements.xml", {"MENU_LOGO"}, {"MENU_NO_PATH", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        mImages->ClearImages();
        EXPECT_FALSE(List(c.list, false));
        for (const char* id : c.loaded)
            EXPECT_NE(mImages->FindImage(id), nullptr) << id;
        for (const char* id : c.absent)
            EXPECT_EQ(mImages->FindImage(id), nullptr) << id;
    }
    // Paths that leave the root or start at it with a slash are refused before the loader is
    // asked, so no load is counted for them.
    EXPECT_EQ(Loads("../images/menu/logo"), 0);
    EXPECT_EQ(Loads("/images/menu/logo"), 0);
    EXPECT_FALSE(List("no_such_list.xml", false));
}

TEST_F(ImageCache, ListReadingRules)
{
    // Only the exact hint word sets a flag.
    EXPECT_TRUE(List("attribute_case.xml", false));
    EXPECT_EQ(mImages->FindImage("MENU_BACK")->mTextureFlags, 0);
    EXPECT_EQ(mImages->FindImage("MENU_LOGO")->mTextureFlags, 4);

    // A comment before the first element or between two is passed over.
    mImages->ClearImages();
    EXPECT_TRUE(List("comment_first.xml", false));
    EXPECT_NE(mImages->FindImage("MENU_BACK"), nullptr);
    EXPECT_NE(mImages->FindImage("MENU_LOGO"), nullptr);
    mImages->ClearImages();
    EXPECT_TRUE(List("comment_between.xml", false));
    EXPECT_NE(mImages->FindImage("MENU_BACK"), nullptr);
    EXPECT_NE(mImages->FindImage("MENU_LOGO"), nullptr);

    // Rows of "0" and cols of a word are stored as read; the cells count as one.
    mImages->ClearImages();
    EXPECT_TRUE(List("rows_zero.xml", false));
    Kite::MemoryImage* image = mImages->FindImage("MENU_BACK");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mRows, 0);
    EXPECT_EQ(image->mColumns, 0);
    // The cell size must not be divided by the stored zeros. With one cell each way it equals the
    // whole 40 x 30 image.
    EXPECT_EQ(image->GetCelHeight(), image->GetHeight());
    EXPECT_EQ(image->GetCelWidth(), image->GetWidth());
}

TEST_F(ImageCache, UnloadImageListErasesTheListsIds)
{
    // Nothing was made missing in this test, so every element of this list loads and the result is
    // true.
    EXPECT_TRUE(List("one_missing.xml", false));
    mImages->LoadImage("images/menu/back", "KEPT_BACK", false);
    mImages->UnloadImageList((kLists + "one_missing.xml").c_str());
    EXPECT_EQ(mImages->FindImage("MENU_BACK"), nullptr);
    EXPECT_EQ(mImages->FindImage("MENU_LOGO"), nullptr);
    ASSERT_NE(mImages->FindImage("KEPT_BACK"), nullptr);
    // A list that cannot be read names no ids, so nothing is unloaded. The count of one also shows
    // that the first unload removed each id of its list.
    mImages->UnloadImageList((kLists + "no_such_list.xml").c_str());
    EXPECT_EQ(mImages->GetImageCount(), 1u);
}

TEST_F(ImageCache, ASwitchFreesTheUnrecordedKeepsThePermanentAndLoadsTheRecorded)
{
    // The start-up: a cursor file made permanent with the loaded files, a loading picture
    // named permanent.
    mImages->ClearLoadedFiles();
    Kite::MemoryImage* cursor = mImages->LoadImage("Images/Cursors/Hand", "", false);
    // This covers the files loaded since ClearLoadedFiles, here only the cursor. It must come
    // before screen A's list is loaded, or A's images would become permanent and outlive the
    // switch.
    mImages->MakeLoadedFilesPermanent();
    // The name is given before the file is loaded and with other slashes than the load uses; both
    // lead to the same entry.
    mImages->AddPermanentImage("Images/Loading/Loading_back");
    Kite::MemoryImage* loading = mImages->LoadImage("Images\\Loading\\Loading_back", "", false);
    ASSERT_TRUE(List("screen_a.xml", false));
    Kite::MemoryImage* panel = mImages->FindImage("SHARED_PANEL");

    // While recording, a list is only noted: it answers false and loads nothing. Images already in
    // the cache can still be fetched, and fetching A_BACK does not record it, so the switch frees
    // it all the same.
    mImages->BeginRecording();
    EXPECT_FALSE(List("screen_b.xml", false));
    EXPECT_EQ(mImages->FindImage("B_BACK"), nullptr);
    EXPECT_EQ(mImages->GetImage("A_BACK"), mImages->FindImage("A_BACK"));
    mImages->SetRecording(false);
    // The switch happens here: cached images that were neither recorded nor permanent are freed,
    // and recorded ones that are not cached yet are loaded.
    mImages->EndRecording();
    EXPECT_FALSE(mImages->IsRecording());

    EXPECT_EQ(mImages->FindImage("A_BACK"), nullptr);
    EXPECT_NE(mImages->FindImage("B_BACK"), nullptr);
    // The panel is in both screens' lists, so it keeps its pointer and its single load instead of
    // being freed and read again.
    EXPECT_EQ(mImages->FindImage("SHARED_PANEL"), panel);
    EXPECT_EQ(mImages->FindImage("images/cursors/hand"), cursor);
    EXPECT_EQ(mImages->FindImage("images/loading/loading_back"), loading);
    EXPECT_EQ(Loads("images/common/panel"), 1);
    EXPECT_EQ(Loads("images/screen_b/back"), 1);

    // The screen's own loading reads its list again: everything is cached.
    EXPECT_TRUE(List("screen_b.xml", false));
    EXPECT_EQ(Loads("images/screen_b/back"), 1);

    // The next switch back to A keeps the permanent files again.
    mImages->BeginRecording();
    List("screen_a.xml", false);
    mImages->SetRecording(false);
    mImages->EndRecording();
    EXPECT_EQ(mImages->FindImage("B_BACK"), nullptr);
    EXPECT_NE(mImages->FindImage("A_BACK"), nullptr);
    EXPECT_EQ(mImages->FindImage("images/cursors/hand"), cursor);
    // The first switch freed A's background, so coming back loads it a second time.
    EXPECT_EQ(Loads("images/screen_a/back"), 2);
}

TEST_F(ImageCache, UnloadImagesByPathComparesThePrefixAsWritten)
{
    struct Case
    {
        const char* prefix;
        const char* except;
        std::vector<const char*> kept;
    };
    // The prefix is compared as plain text, not as a folder, so "Images/Menu" also removes
    // images/menubar. Capitals and backslashes make no difference. The second text spares the
    // paths that contain it: "logo" keeps images/menu/logo. With a slash at the end of the prefix,
    // all four files are expected to stay.
    const Case cases[] = {
        {"Images/Menu", "", {"images/shop/flags"}},
        {"Images\\Menu", "logo", {"images/menu/logo", "images/shop/flags"}},
        {"Images/Menu/",
         "",
         {"images/menu/back", "images/menu/logo", "images/menubar", "images/shop/flags"}},
        {"images/shop/flags", "", {"images/menu/back", "images/menu/logo", "images/menubar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        mImages->ClearImages();
        for (const char* path :
             {"images/menu/back", "images/menu/logo", "images/menubar", "images/shop/flags"})
            mImages->LoadImage(path, "", false);
        mImages->AddImage(new Kite::MemoryImage(), "CANVAS");
        mImages->UnloadImagesByPath(c.prefix, c.except);
        // The canvas has no file path and is always kept.
        EXPECT_EQ(mImages->GetImageCount(), c.kept.size() + 1);
        for (const char* path : c.kept)
            EXPECT_NE(mImages->FindImage(path), nullptr) << path;
    }
}

TEST_F(ImageCache, AddImageOwnsARunTimeImageAndMarksItsIdLoaded)
{
    auto* canvas = new Kite::MemoryImage();
    canvas->Create(8, 8);
    // The manager owns the image from here on, so the test must not delete it.
    mImages->AddImage(canvas, "Canvas_Id");
    EXPECT_EQ(mImages->FindImage("Canvas_Id"), canvas);
    // The id is marked in lower case in the record of loaded files, while the image is found under
    // the id as given.
    EXPECT_TRUE(mImages->IsFileLoaded("canvas_id"));
    // A null image is ignored: no entry appears under its id and the count stays at one.
    mImages->AddImage(nullptr, "Other");
    EXPECT_EQ(mImages->GetImageCount(), 1u);
}

TEST_F(ImageCache, UpgradeImagesLoadOnlyWhenStepsAreGiven)
{
    // Without steps the list file is not even opened, which is why the missing list at the end
    // also answers true. With steps the result is that of loading the list.
    EXPECT_TRUE(mImages->LoadUpgradeImages((kLists + "two_ids.xml").c_str(), {}));
    EXPECT_EQ(mImages->GetImageCount(), 0u);
    EXPECT_TRUE(mImages->LoadUpgradeImages((kLists + "two_ids.xml").c_str(), {2}));
    EXPECT_NE(mImages->FindImage("BTN_PLAY_AGAIN"), nullptr);
    EXPECT_FALSE(mImages->LoadUpgradeImages((kLists + "no_such_list.xml").c_str(), {1}));
    EXPECT_TRUE(mImages->LoadUpgradeImages((kLists + "no_such_list.xml").c_str(), {}));
}

TEST_F(ImageCache, DuringShutdownEveryLoadAndLookupIsEmptyAndTheCacheStays)
{
    TestSupport::TestApplication app;
    ASSERT_TRUE(List("screen_a.xml", false));
    mImages->BeginRecording();
    // This load is only recorded. It leaves a pending switch to screen B, which the shutdown must
    // neither carry out nor drop.
    mImages->LoadImage("images/screen_b/back", "B_BACK", false);
    mImages->SetRecording(false);
    app.mShutdownRequested = true;

    // From here on each load and lookup answers as if the cache were empty, although its entries
    // are still there. Callers get null, false or the end iterator, also for A_BACK, which is
    // loaded.
    EXPECT_EQ(mImages->LoadImage("images/menu/back", "MENU_BACK", false), nullptr);
    EXPECT_FALSE(List("two_ids.xml", false));
    EXPECT_FALSE(mImages->LoadUpgradeImages((kLists + "two_ids.xml").c_str(), {1}));
    EXPECT_FALSE(mImages->LoadImageAs("images/menu/back", "MENU_AS"));
    EXPECT_EQ(mImages->GetImage("A_BACK"), nullptr);
    EXPECT_EQ(mImages->FindImage("A_BACK"), nullptr);
    EXPECT_EQ(mImages->FindImageByPath("images/screen_a/back"), nullptr);
    EXPECT_EQ(mImages->FindEntry("A_BACK"), mImages->EntriesEnd());
    EXPECT_EQ(mImages->FindEntryByPath("images/screen_a/back"), mImages->EntriesEnd());
    EXPECT_FALSE(mImages->RemoveImage("A_BACK"));
    // During shutdown this returns without freeing or loading anything and leaves the recording
    // pending.
    mImages->EndRecording();

    app.mShutdownRequested = false;
    EXPECT_NE(mImages->FindImage("A_BACK"), nullptr);
    EXPECT_NE(mImages->FindImage("SHARED_PANEL"), nullptr);
    // The two images of screen A are all there is: the refused loads added nothing and the refused
    // removal took nothing away.
    EXPECT_EQ(mImages->GetImageCount(), 2u);
    // The refused load of this path stopped before it reached the loader.
    EXPECT_EQ(Loads("images/menu/back"), 0);
    // The recording EndRecording left alone still runs.
    mImages->EndRecording();
    EXPECT_NE(mImages->FindImage("B_BACK"), nullptr);
    EXPECT_EQ(mImages->FindImage("A_BACK"), nullptr);
}

} // namespace
