/*
 * Drives ResourceManager from a parsed manifest to loaded images, sounds and fonts, and back
 * through release. Most tests write small files, parse a manifest, load a group in one go or
 * record by record, and then inspect the pictures, the calls noted by the sound manager or the
 * error text. Parsing must come before loading, and loading before a lookup, as the FindOrThrow
 * methods throw for records that are not loaded. Records outlive a release, so a group can be
 * loaded again without another parse. A table of broken records pins the message for each kind of
 * load failure.
 */
#include "framework/graphics/Font.h"
#include "framework/graphics/fonts/SysFont.h"
#include "tests/framework/resources/manager/ResourceTestFixture.h"

#include <thread>

namespace {

using Kite::ResourceManager;
using Kite::ResourceManagerException;
using ResourceTests::ResourceFixture;

// Fully opaque, so an alpha other than 0xFF in a loaded picture must come from an alpha image or
// alpha grid.
constexpr uint32_t kRed = 0xFFFF0000;

class ResourceLoad : public ResourceFixture
{
protected:
    // Walks a group the way the loading thread does; the number of true results.
    int Walk(const std::string& group)
    {
        // Sets the starting point that LoadNextInGroup moves on from, so it has to be called
        // before each walk.
        mManager.BeginGroupLoad(group);
        int count = 0;
        // False means either the end of the group or a failed record, so a caller has to check
        // HadError to tell the two apart.
        while (mManager.LoadNextInGroup())
            ++count;
        return count;
    }

    static uint8_t AlphaAt(Kite::MemoryImage* image, int x, int y)
    {
        // Pixels lie row by row with alpha in the top byte; in a picture 3 wide, (2, 1) is at
        // index 1 * 3 + 2 = 5.
        return image->GetBits()[y * image->mWidth + x] >> 24;
    }
};

TEST_F(ResourceLoad, AWalkGivesOneTrueResultPerLoadedRecordAndSkipsTheRest)
{
    WriteSolidPng("images/a.png", 2, 2, kRed);
    WriteSolidPng("images/b.png", 2, 2, kRed);
    WriteTone("sounds/click");
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init"><Image id="IMAGE_A" path="images/a.png"/></Resources>
  <Resources id="Game">
    <Image id="IMAGE_SCREEN" path="!program"/>
    <Image id="IMAGE_B" path="images/b.png"/>
    <Sound id="SOUND_CLICK" path="sounds/click"/>
    <Font id="FONT_SYS" path="!sys:Arial" size="10"/>
  </Resources>
  <Resources id="Init"><Image id="IMAGE_B2" path="images/b.png"/></Resources>)"))
        << mManager.GetErrorText();

    ASSERT_TRUE(mManager.LoadGroup("Init"));
    // The two Init blocks form one group, loaded in manifest order even though the Game block
    // stands between them.
    EXPECT_EQ(mManager.mLoaded, (std::vector<std::string>{"IMAGE_A", "IMAGE_B2"}));

    // The picture, the sound and the font count. The "!program" image is passed over without
    // ending the walk or giving a true result of its own.
    EXPECT_EQ(Walk("Game"), 3);
    EXPECT_FALSE(mManager.HadError());
    // Two records from Init and three from Game.
    EXPECT_EQ(mManager.mLoaded.size(), 5u);
    // Everything is loaded now: a second walk and a second LoadGroup load nothing.
    EXPECT_EQ(Walk("Game"), 0);
    EXPECT_TRUE(mManager.LoadGroup("Game"));
    EXPECT_EQ(mManager.mLoaded.size(), 5u);
    // A group never seen is empty and loads.
    EXPECT_TRUE(mManager.LoadGroup("Nothing"));
    // The walk now stands in the empty group, so there is nothing to load and the result is false
    // without any error.
    EXPECT_FALSE(mManager.LoadNextInGroup());
}

TEST_F(ResourceLoad, AFailingRecordEndsTheWalkWithItsMessage)
{
    WriteSolidPng("images/a.png", 2, 2, kRed);
    ASSERT_TRUE(Parse(R"(
  <Resources id="Game">
    <Image id="IMAGE_A" path="images/a.png"/>
    <Image id="IMAGE_MISSING" path="images/missing.png"/>
    <Image id="IMAGE_C" path="images/a.png" variant="c"/>
  </Resources>)"));

    mManager.BeginGroupLoad("Game");
    EXPECT_TRUE(mManager.LoadNextInGroup());
    EXPECT_FALSE(mManager.LoadNextInGroup());
    // Asking again after a failure must not step over the broken record and go on with IMAGE_C.
    EXPECT_FALSE(mManager.LoadNextInGroup());
    EXPECT_TRUE(mManager.HadError());
    EXPECT_EQ(mManager.GetErrorText(), "Failed to load image: images/missing.png");
    EXPECT_EQ(ImageOf("IMAGE_C"), nullptr);
    // LoadGroup clears the error first and stops at the same record again.
    EXPECT_FALSE(mManager.LoadGroup("Game"));
    EXPECT_EQ(mManager.GetErrorText(), "Failed to load image: images/missing.png");
}

TEST_F(ResourceLoad, AlphaImageBlueChannelBecomesTheAlpha)
{
    WriteSolidPng("images/ball.png", 3, 2, kRed);
    // Green differs from blue on purpose, so reading the wrong channel would show. At (2, 1) blue
    // is 0x20 + 0x60 + 1 = 0x81, the alpha expected there, while green is 0x20 + 0x40 = 0x60.
    WritePng("images/ball_a.png", 3, 2, [](int x, int y) {
        return 0xFF000000u | uint32_t(0x10 * x + 0x40 * y) << 8 | uint32_t(0x20 + 0x30 * x + y);
    });
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <SetDefaults path="images"/>
    <Image id="BALL" path="ball.png" alphaimage="ball_a.png"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();
    Kite::MemoryImage* image = ImageOf("BALL");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(AlphaAt(image, x, y), 0x20 + 0x30 * x + y);
            // The alpha image changes the top byte and leaves the red of the picture as it was.
            EXPECT_EQ(image->GetBits()[y * 3 + x] & 0xFFFFFF, 0xFF0000u);
        }
    }
    EXPECT_TRUE(image->mHasAlpha);
}

TEST_F(ResourceLoad, AlphaGridIsCopiedIntoEveryCell)
{
    WriteSolidPng("images/sheet.png", 6, 4, kRed);
    // The 6x4 sheet is cut into 2 by 2 cells of 3x2, the exact size of this picture. All six of
    // its values differ (0, 2, 4, 7, 9, 11), so a shifted or flipped copy would be noticed.
    WritePng("images/cell.png", 3, 2, [](int x, int y) { return 0xFF000000u | (x * 2 + y * 7); });
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Image id="SHEET" path="images/sheet.png" rows="2" cols="2" alphagrid="images/cell.png"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();
    Kite::MemoryImage* image = ImageOf("SHEET");
    // The remainders map a sheet pixel to its place in the cell: (4, 3) falls on (1, 1), giving 1
    // * 2 + 1 * 7 = 9.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(AlphaAt(image, x, y), (x % 3) * 2 + (y % 2) * 7) << x << "," << y;
    EXPECT_EQ(image->mRows, 2);
    EXPECT_EQ(image->mColumns, 2);
}

TEST_F(ResourceLoad, CelCountsBelowOneReadAsOneAndTheGridCoversTheWholeImage)
{
    WriteSolidPng("images/sheet.png", 4, 3, kRed);
    // With both counts raised to 1 the single cell is the full 4x3 picture, so the grid must have
    // that size to be accepted.
    WritePng("images/whole.png", 4, 3, [](int x, int y) { return 0xFF000000u | (x + 10 * y); });
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Image id="ZERO" path="images/sheet.png" rows="0" cols="-3" alphagrid="images/whole.png"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();
    Kite::MemoryImage* image = ImageOf("ZERO");
    EXPECT_EQ(image->mRows, 1);
    EXPECT_EQ(image->mColumns, 1);
    // The last pixel, 3 + 10 * 2, shows that the grid reached the far corner.
    EXPECT_EQ(AlphaAt(image, 3, 2), 23);
}

TEST_F(ResourceLoad, BitsFlagsAndSurfaceRequestDecideWhetherThePixelsStay)
{
    WriteSolidPng("images/opaque.png", 2, 2, kRed);
    // The left column is opaque and the right one half transparent, which is enough for the
    // picture to count as having soft edges.
    WritePng("images/soft.png", 2, 2, [](int x, int) { return x ? 0x80FF0000u : kRed; });
    // The records that reuse opaque.png have different variants, so each gets a picture of its
    // own; a shared picture would mix up their flags. Leaving out nopal on PALETTE lets that
    // picture be palettized.
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Image id="KEEP" path="images/opaque.png" nopal />
    <Image id="NOBITS" path="images/opaque.png" variant="n" nopal nobits />
    <Image id="SURFACE" path="images/opaque.png" variant="s" nopal ddsurface />
    <Image id="SOFT" path="images/soft.png" nopal ddsurface a4r4g4b4 a8r8g8b8 minsubdivide />
    <Image id="PALETTE" path="images/opaque.png" variant="p" anim="loop" framedelay="5" cols="2"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();

    EXPECT_NE(ImageOf("KEEP")->mBits, nullptr);
    EXPECT_FALSE(ImageOf("KEEP")->mPurgeBits);
    EXPECT_TRUE(ImageOf("NOBITS")->mPurgeBits);
    EXPECT_EQ(ImageOf("NOBITS")->mBits, nullptr);
    // An opaque picture asked for a surface loses its bits; one with soft edges keeps them.
    EXPECT_TRUE(ImageOf("SURFACE")->mPurgeBits);
    EXPECT_EQ(ImageOf("SURFACE")->mBits, nullptr);
    EXPECT_FALSE(ImageOf("SOFT")->mPurgeBits);
    EXPECT_NE(ImageOf("SOFT")->mBits, nullptr);
    // The texture attributes add up instead of replacing one another: 4 | 8 | 1 is 13.
    EXPECT_EQ(ImageOf("SOFT")->mTextureFlags, 4 | 8 | 1);
    EXPECT_TRUE(ImageOf("PALETTE")->IsPalettized());
    ASSERT_NE(ImageOf("PALETTE")->mAnimation, nullptr);
    EXPECT_EQ(ImageOf("PALETTE")->mAnimation->mType, Kite::ANIM_LOOP);
    // Two columns make two frames of 5 each.
    EXPECT_EQ(ImageOf("PALETTE")->mAnimation->mTotalTime, 10);
    EXPECT_EQ(ImageOf("KEEP")->mAnimation, nullptr);
}

TEST_F(ResourceLoad, ARecordSharingPathAndVariantDoesNotApplyItsAlphaAgain)
{
    WriteSolidPng("images/ball.png", 2, 2, kRed);
    WriteSolidPng("images/half.png", 2, 2, 0xFF000080);
    // Would fail with a size mismatch wherever it is applied to the 2x2 ball, which makes it a
    // probe for whether a record's alpha image was used.
    WriteSolidPng("images/wrong_size.png", 5, 5, 0xFF000010);
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Image id="FIRST" path="images/ball.png" alphaimage="images/half.png"/>
    <Image id="SECOND" path="images/BALL.png" alphaimage="images/wrong_size.png"/>
    <Image id="OTHER" path="images/ball.png" variant="x" alphaimage="images/wrong_size.png"/>
  </Resources>)"));
    // The failure comes from OTHER. SECOND names the same bad alpha image but passes, because its
    // picture was already loaded by FIRST.
    EXPECT_FALSE(mManager.LoadGroup("Init"));
    // The paths differ in letter case alone and still lead to the same picture.
    EXPECT_EQ(ImageOf("FIRST"), ImageOf("SECOND"));
    // Taken from the blue of half.png, which FIRST applied.
    EXPECT_EQ(AlphaAt(ImageOf("SECOND"), 1, 1), 0x80);
    // Another variant is a picture of its own, and its alpha image is applied.
    EXPECT_EQ(mManager.GetErrorText(), "AlphaImage size mismatch between images/ball.png and "
                                       "images/wrong_size.png");
}

TEST_F(ResourceLoad, SoundVolumeAndPanAreSetOnlyWhenGiven)
{
    WriteTone("sounds/click");
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Sound id="PLAIN" path="sounds/click"/>
    <Sound id="SILENT" path="sounds/click" volume="0"/>
    <Sound id="PANNED" path="sounds/click" volume="0.5" pan="-300"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init")) << mManager.GetErrorText();
    const int plain = mManager.FindSoundOrThrow("PLAIN");
    const int silent = mManager.FindSoundOrThrow("SILENT");
    const int panned = mManager.FindSoundOrThrow("PANNED");
    EXPECT_NE(plain, silent);
    // Three records with the same file still get three sound ids, so each can have its own volume
    // and pan.
    EXPECT_EQ(mSounds->GetNumSounds(), 3);
    // A volume of 0 is a given value and must be passed on, while PLAIN, which has none, must
    // cause no call at all. A check for volumes above 0 would lose SILENT.
    EXPECT_EQ(mSounds->mBaseVolumes,
              (std::vector<std::pair<int, double>>{{silent, 0.0}, {panned, 0.5}}));
    EXPECT_EQ(mSounds->mBasePans, (std::vector<std::pair<int, int>>{{panned, -300}}));
}

TEST_F(ResourceLoad, ReleasedGroupsFailTheirLookupsUntilLoadedAgain)
{
    WriteSolidPng("images/a.png", 2, 2, kRed);
    WriteTone("sounds/click");
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init"><Font id="FONT_SYS" path="!sys:Arial" size="10" shadow /></Resources>
  <Resources id="Game">
    <Image id="IMAGE_A" path="images/a.png"/>
    <Sound id="SOUND_CLICK" path="sounds/click"/>
    <Font id="FONT_COPY" path="!ref:FONT_SYS"/>
  </Resources>)"));
    ASSERT_TRUE(mManager.LoadGroup("Init"));
    ASSERT_TRUE(mManager.LoadGroup("Game")) << mManager.GetErrorText();
    {
        // The inner block ends the handle's life before the release further down, so that by then
        // the manager alone holds the picture.
        Kite::SharedImageHandle handle = mManager.FindImageOrThrow("IMAGE_A");
        EXPECT_EQ(handle.GetMemoryImage(), ImageOf("IMAGE_A"));
        // One reference is the manager's and the other belongs to the handle just returned.
        EXPECT_EQ(handle.mSharedImage->mRefCount, 2);
    }
    Kite::Font* copy = mManager.FindFontOrThrow("FONT_COPY");
    // A "!ref:" font is a separate object of the same kind as its source, so releasing Game must
    // not take FONT_SYS with it.
    EXPECT_NE(copy, mManager.FindFontOrThrow("FONT_SYS"));
    EXPECT_NE(dynamic_cast<Kite::SysFont*>(copy), nullptr);
    EXPECT_EQ(mSounds->GetNumSounds(), 1);

    mManager.ReleaseGroup("Game");
    EXPECT_EQ(mSounds->GetNumSounds(), 0);
    EXPECT_NO_THROW(mManager.FindFontOrThrow("FONT_SYS"));
    // Written as try and catch because the message is checked too, which EXPECT_THROW cannot do;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        mManager.FindImageOrThrow("IMAGE_A");
        ADD_FAILURE() << "no exception";
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mWhat, "Image resource not found: IMAGE_A");
    }
    EXPECT_THROW(mManager.FindSoundOrThrow("SOUND_CLICK"), ResourceManagerException);
    EXPECT_THROW(mManager.FindFontOrThrow("FONT_COPY"), ResourceManagerException);

    // No second parse is needed, since the release kept the records and freed what they had
    // loaded.
    ASSERT_TRUE(mManager.LoadGroup("Game"));
    EXPECT_NE(mManager.FindImageOrThrow("IMAGE_A").GetImage(), nullptr);
    EXPECT_GE(mManager.FindSoundOrThrow("SOUND_CLICK"), 0);

    // The empty name releases everything.
    mManager.ReleaseGroup("");
    EXPECT_THROW(mManager.FindFontOrThrow("FONT_SYS"), ResourceManagerException);
}

TEST_F(ResourceLoad, ResourceCountsLeaveProgramRecordsOutOfAGroup)
{
    // None of these files is written: counting looks at the records and loads nothing.
    ASSERT_TRUE(Parse(R"(
  <Resources id="Init">
    <Image id="IMAGE_SCREEN" path="!program"/>
    <Image id="IMAGE_A" path="a.png"/>
    <Sound id="SOUND_A" path="a"/>
  </Resources>
  <Resources id="Game"><Font id="FONT_A" path="!sys:Arial" size="9"/></Resources>)"));
    // IMAGE_A and SOUND_A; the "!program" image is left out.
    EXPECT_EQ(mManager.GetNumResources("Init"), 2);
    EXPECT_EQ(mManager.GetNumResources("Game"), 1);
    // The empty name counts every record of all groups, the "!program" one included: 3 + 1 in Init
    // and Game gives 4.
    EXPECT_EQ(mManager.GetNumResources(""), 4);
    EXPECT_EQ(mManager.GetNumResources("Other"), 0);
}

// One group content that parses but does not load. The name becomes the test name, so it must be
// unique and hold only letters, digits and underscores.
struct LoadErrorCase
{
    const char* name;
    const char* records;
    const char* message;
};

class ResourceLoadErrors : public ResourceLoad, public ::testing::WithParamInterface<LoadErrorCase>
{
};

TEST_P(ResourceLoadErrors, ReportTheFailedRecord)
{
    // The sizes serve the mismatch cases: small.png (2x3) fits neither the whole 4x4 picture nor
    // one of its 2x2 cells.
    WriteSolidPng("images/a.png", 4, 4, kRed);
    WriteSolidPng("images/small.png", 2, 3, kRed);
    // This picture exists, so the cases that name it must fail because of where the path leads and
    // not because the file is missing.
    WriteSolidPng("../outside.png", 2, 2, kRed);
    ASSERT_TRUE(Parse(std::string("<Resources id=\"Init\">") + GetParam().records + "</Resources>"))
        << mManager.GetErrorText();
    // Each case puts its broken record in a group that parsed without error, so the message
    // checked next comes from loading.
    EXPECT_FALSE(mManager.LoadGroup("Init"));
    EXPECT_EQ(mManager.GetErrorText(), GetParam().message);
}

// The messages repeat the path as the manifest wrote it, backslash included. RefToALaterRecord
// fails because records load in manifest order: FONT_B is reached while FONT_A is not yet loaded.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceLoadErrors,
    ::testing::Values(
        LoadErrorCase{"MissingImage", R"(<Image path="images/none.png"/>)",
                      "Failed to load image: images/none.png"},
        LoadErrorCase{"ImageAboveTheRoot", R"(<Image path="../outside.png"/>)",
                      "Failed to load image: ../outside.png"},
        LoadErrorCase{"AbsoluteImage", R"(<Image path="/etc/passwd"/>)",
                      "Failed to load image: /etc/passwd"},
        LoadErrorCase{"MissingAlphaImage",
                      R"(<Image path="images/a.png" alphaimage="images/none.png"/>)",
                      "Failed to load image: images/none.png"},
        LoadErrorCase{"AlphaImageSize",
                      R"(<Image path="images/a.png" alphaimage="images/small.png"/>)",
                      "AlphaImage size mismatch between images/a.png and images/small.png"},
        LoadErrorCase{"MissingAlphaGrid",
                      R"(<Image path="images/a.png" alphagrid="..\outside.png"/>)",
                      "Failed to load image: ..\\outside.png"},
        LoadErrorCase{
            "AlphaGridSize",
            R"(<Image path="images/a.png" rows="2" cols="2" alphagrid="images/small.png"/>)",
            "GridAlphaImage size mismatch between images/a.png and images/small.png"},
        LoadErrorCase{
            "RefToALaterRecord",
            R"(<Font id="FONT_B" path="!ref:FONT_A"/><Font id="FONT_A" path="!sys:Arial" size="9"/>)",
            "Ref font not found: FONT_A"},
        LoadErrorCase{"MissingSound", R"(<Sound path="sounds/none"/>)",
                      "Failed to load sound: sounds/none"},
        LoadErrorCase{"SoundAboveTheRoot", R"(<Sound path="../sounds/x"/>)",
                      "Failed to load sound: ../sounds/x"}),
    [](const ::testing::TestParamInfo<LoadErrorCase>& info) { return info.param.name; });

TEST_F(ResourceLoad, ASoundManagerWithoutFreeIdsFailsTheSound)
{
    WriteTone("sounds/click");
    // Takes every id from 0 to kMaxSounds - 1 directly, so the manager finds none left for its own
    // record. The sound file itself is good, which leaves the lack of an id as the cause of the
    // failure.
    for (int id = 0; id < Kite::SoundManager::kMaxSounds; ++id)
        ASSERT_TRUE(mSounds->LoadSound(id, "sounds/click"));
    ASSERT_TRUE(Parse(R"(<Resources id="Init"><Sound path="sounds/click"/></Resources>)"));
    EXPECT_FALSE(mManager.LoadGroup("Init"));
    EXPECT_EQ(mManager.GetErrorText(), "Out of free sound ids");
}

} // namespace
