// The transition effects on an 800 x 600 snapshot: the update of each report by type, the
// ignored types, the sound request, staying on top, the shape images and the owner's
// deferred deletion.
#include "tests/game/screens/transitions/TransitionFixture.h"

#include "framework/graphics/Graphics.h"

namespace TransitionTests {
namespace {

// One row of the timing table. The covered list is compared whole with what the callback recorded,
// so an empty list means that the type must never report the screen as covered.
struct Timing
{
    int type;
    std::vector<int> covered; // 0: at construction
    int finished;
};

class TransitionTimingTest : public TransitionFixture
{
};

TEST_F(TransitionTimingTest, EachTypeReportsOnItsUpdate)
{
    // Read {0, {600}, 1200} as: type 0 reports covered at update 600 and finished at update 1200.
    // Type 11 has no row because it never finishes; the next test takes it.
    const std::vector<Timing> table = {
        {0, {600}, 1200}, {1, {}, 600},   {2, {0}, 600},  {3, {0}, 306},  {4, {0}, 246},
        {5, {0}, 250},    {6, {}, 102},   {7, {}, 48},    {8, {}, 170},   {9, {}, 170},
        {10, {}, 48},     {12, {0}, 246}, {13, {0}, 306}, {14, {0}, 120}, {15, {0}, 64},
        {16, {}, 120},    {17, {}, 118},  {18, {}, 120},  {19, {0}, 80},
    };
    for (const Timing& row : table) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        // Declared before the transition because the types with a 0 in their row report covered
        // from inside the constructor, when the callback must already exist.
        RecordingCallback callback;
        Kite::Transitions transition(&callback, row.type, 4, nullptr);
        RunUntilFinished(transition, callback, 20000);
        EXPECT_EQ(callback.mCovered, row.covered);
        // The braces make a list of one element, not a list of that size, so this checks both the
        // update and that there was a single report.
        EXPECT_EQ(callback.mFinished, std::vector<int>{row.finished});
        EXPECT_EQ(callback.mNextScreen, 4);
        EXPECT_FALSE(transition.IsActive());
        // Nothing more once finished.
        for (int i = 0; i < 50; ++i)
            transition.Update();
        EXPECT_EQ(callback.mFinished.size(), 1u);
    }
}

TEST_F(TransitionTimingTest, TypeElevenAndUnknownTypesNeverFinish)
{
    // The finished list stays empty, so all 20000 updates run for each type, far beyond the
    // longest time in the table above, 1200.
    for (int type : {11, 25, -1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        RecordingCallback callback;
        Kite::Transitions transition(&callback, type, 4, nullptr);
        RunUntilFinished(transition, callback, 20000);
        EXPECT_TRUE(callback.mCovered.empty());
        EXPECT_TRUE(callback.mFinished.empty());
        EXPECT_TRUE(transition.IsActive());
    }
}

TEST_F(TransitionTimingTest, TypeTenHoldsItsFillAndTypeSixStartsFromTheAlphaGiven)
{
    RecordingCallback callback;
    Kite::Transitions ten(&callback, 10, 18, nullptr);
    RunUntilFinished(ten, callback, 1000);
    // Read after the finish at update 48: the fill keeps its alpha of 120 and is not cleared.
    EXPECT_EQ(ten.mFillAlpha, 120);

    RecordingCallback six;
    Kite::Transitions fadeOut(&six, 6, 18, nullptr);
    // Set between construction and the first update. Starting 10 short of 255, the fade finishes
    // at update 4 instead of the 102 in the timing table.
    fadeOut.mFillAlpha = 245;
    RunUntilFinished(fadeOut, six, 1000);
    EXPECT_EQ(six.mFinished, std::vector<int>{4});
    EXPECT_EQ(fadeOut.mFillAlpha, 255);
}

TEST_F(TransitionTimingTest, ANullCallbackStepsAndFinishesSilently)
{
    // Type 19 would report covered at construction and finished at update 80, so both places that
    // report meet the null callback here.
    Kite::Transitions transition(nullptr, 19, 4, nullptr);
    for (int i = 0; i < 80; ++i)
        transition.Update();
    EXPECT_FALSE(transition.IsActive());
}

TEST_F(TransitionTimingTest, WithoutASnapshotTheTypesThatNeedOneFinishAtTheirFirstUpdate)
{
    TestSupport::WidgetTestApplication bare;
    bare.Init(); // its display shows no frame
    for (int type : {2, 5, 12, 14, 16, 17, 18, 19}) {
        SCOPED_TRACE("type " + std::to_string(type));
        RecordingCallback callback;
        Kite::Transitions transition(&callback, type, 4, nullptr);
        EXPECT_EQ(transition.GetSnapshot(), nullptr);
        RunUntilFinished(transition, callback, 2000);
        // The report comes with the first update, not from the constructor, which would have
        // recorded 0. An owner waiting for the finish is therefore still told, and with the right
        // next screen.
        EXPECT_EQ(callback.mFinished, std::vector<int>{1});
        EXPECT_EQ(callback.mNextScreen, 4);
        EXPECT_FALSE(transition.IsActive());
    }
}

// The picture's alpha through the fade-in, the hold and the fade-out.
TEST_F(TransitionTimingTest, ThePictureFadesInHoldsAndFadesOut)
{
    RecordingCallback callback;
    Kite::Transitions defaults(&callback, 18, 18, nullptr);
    std::vector<int> alphas;
    RunUntilFinished(defaults, callback, 1000);
    EXPECT_EQ(callback.mFinished, std::vector<int>{120});

    RecordingCallback again;
    Kite::Transitions steps(&again, 18, 18, nullptr);
    // n is the number of the update, so alphas[n - 1] holds the alpha that update n left behind.
    for (int n = 1; n <= 120; ++n) {
        steps.Update();
        alphas.push_back(steps.mPictureAlpha);
    }
    // These agree with 255 * n / 50 cut to a whole number: 5.1 gives 5, 10.2 gives 10, and the
    // tenth update gives 51. Full alpha is reached at update 50 and held through update 70; update
    // 71 begins the way down with 249, and update 120 ends it at 0.
    EXPECT_EQ(alphas[0], 5);
    EXPECT_EQ(alphas[1], 10);
    EXPECT_EQ(alphas[9], 51);
    for (int n = 50; n <= 70; ++n)
        EXPECT_EQ(alphas[n - 1], 255) << n;
    EXPECT_EQ(alphas[70], 249);
    EXPECT_EQ(alphas[119], 0);

    RecordingCallback entry;
    Kite::Transitions screenEntry(&entry, 18, 18, nullptr);
    // The three lengths are replaced before the first update. With these numbers the alpha falls
    // from 255 at update 70 straight to 145 at update 71, and the finish comes at update 140, not
    // at the 110 in mTotalSteps.
    screenEntry.mFadeInSteps = 70;
    screenEntry.mHoldSteps = 30;
    screenEntry.mTotalSteps = 110;
    for (int n = 1; n <= 71; ++n) {
        screenEntry.Update();
        if (n == 70) {
            EXPECT_EQ(screenEntry.mPictureAlpha, 255);
        }
    }
    EXPECT_EQ(screenEntry.mPictureAlpha, 145);
    RunUntilFinished(screenEntry, entry, 1000);
    EXPECT_EQ(entry.mFinished, std::vector<int>{140});
}

TEST_F(TransitionTimingTest, AFadeInOfZeroShowsThePictureFullFromTheFirstUpdate)
{
    // A length of zero or below must count as no fade-in at all. The drawing has no pixel check;
    // it only has to get through with such a length.
    for (int steps : {0, -4}) {
        RecordingCallback callback;
        Kite::Transitions transition(&callback, 18, 18, nullptr);
        transition.mFadeInSteps = steps;
        transition.Update();
        EXPECT_EQ(transition.mPictureAlpha, 255);
        Kite::MemoryImage target;
        target.Create(800, 600);
        Kite::Graphics g(&target);
        transition.Draw(&g);
        RunUntilFinished(transition, callback, 1000);
        EXPECT_EQ(callback.mFinished.size(), 1u);
    }
}

TEST_F(TransitionTimingTest, TheSoundPlaysOnceWhenRequested)
{
    // mSoundDone is left as the constructor set it, and no command comes: the sound has to be
    // asked for.
    Kite::Transitions quiet(nullptr, 16, 18, nullptr);
    for (int i = 0; i < 5; ++i)
        quiet.Update();
    EXPECT_TRUE(mCommands.empty());

    Kite::Transitions loud(nullptr, 16, 18, nullptr);
    loud.mSoundDone = false;
    // Type 16 finishes at update 120, so the 200 updates also show that the sound is not repeated
    // after the finish.
    for (int i = 0; i < 200; ++i)
        loud.Update();
    EXPECT_EQ(mCommands, std::vector<std::string>{"PLAY,TRANSITION"});
}

TEST_F(TransitionTimingTest, StaysInFrontEvenAfterFinishing)
{
    RecordingCallback callback;
    Kite::Transitions transition(&callback, 7, 18, nullptr);
    Kite::Widget other;
    Manager().AddWidget(&transition);
    Manager().AddWidget(&other);
    // The back of mWidgets is the front of the screen. The widget added last holds it until the
    // transition's next update.
    EXPECT_EQ(Manager().mWidgets.back(), &other);
    transition.Update();
    EXPECT_EQ(Manager().mWidgets.back(), &transition);
    RunUntilFinished(transition, callback, 1000);
    // The transition is no longer active here, yet one more update must take the front again: the
    // raising does not depend on IsActive().
    Manager().BringToFront(&other);
    transition.Update();
    EXPECT_EQ(Manager().mWidgets.back(), &transition);
    // Both widgets are locals, while the manager belongs to the fixture and outlives them, so they
    // are taken out before they are destroyed.
    Manager().RemoveWidget(&other);
    Manager().RemoveWidget(&transition);
}

// The owner takes the finished transition out and deletes it after the update.
TEST_F(TransitionTimingTest, TheOwnerDefersTheDeletion)
{
    RecordingCallback callback;
    // On the heap, because the application deletes it. The finished report arrives from inside the
    // transition's own Update(), so deleting it in the callback would destroy an object whose
    // method is still running.
    auto* transition = new Kite::Transitions(&callback, 7, 18, nullptr);
    Manager().AddWidget(transition);
    callback.mOnFinished = [this](Kite::Transitions* finished) {
        Manager().RemoveWidget(finished);
        mApp.AddDeferredDelete(finished);
    };
    // Type 7 finishes at update 48, so the last pass of this loop is the one that calls
    // mOnFinished.
    for (int i = 0; i < 48; ++i)
        transition->Update();
    EXPECT_EQ(callback.mFinished.size(), 1u);
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(Manager().HasWidget(transition));
}

// The list owns the image and the caller borrows the pointer, which stays valid while the list
// grows because only the owning pointers move. A width or height of 0 skips Create() and gives the
// empty image the test needs.
Kite::MemoryImage* Filled(std::vector<std::unique_ptr<Kite::MemoryImage>>& images, int width,
                          int height, uint32_t argb)
{
    images.push_back(std::make_unique<Kite::MemoryImage>());
    Kite::MemoryImage* image = images.back().get();
    if (width > 0 && height > 0) {
        image->Create(width, height);
        std::fill(image->GetBits(), image->GetBits() + width * height, argb);
        image->MarkBitsModified();
    }
    return image;
}

TEST_F(TransitionTimingTest, ShapeImagesByType)
{
    std::vector<std::unique_ptr<Kite::MemoryImage>> images;
    // Eight pixels, all transparent but two: index 1 is column 1 of row 0 with alpha 0x80, and
    // index 6 is column 2 of row 1, fully opaque.
    Kite::MemoryImage* shape = Filled(images, 4, 2, 0x00000000u);
    shape->GetBits()[1] = 0x80123456u;
    shape->GetBits()[6] = 0xFF000000u;
    Kite::MemoryImage* empty = Filled(images, 0, 0, 0);
    Kite::MemoryImage* overlay = Filled(images, 8, 8, 0xFFFFFFFFu);

    // Null and empty shapes change nothing: type 12 without a mask ends by its fade at 246.
    for (Kite::Image* ignored :
         {static_cast<Kite::Image*>(nullptr), static_cast<Kite::Image*>(empty)}) {
        RecordingCallback callback;
        Kite::Transitions transition(&callback, 12, 18, nullptr);
        transition.SetShapeImages(ignored, overlay);
        RunUntilFinished(transition, callback, 2000);
        EXPECT_EQ(callback.mFinished, std::vector<int>{246});
    }

    // Type 12 owns a magenta mask of the shape's opaque pixels: it ends by the fade at 306.
    {
        RecordingCallback callback;
        Kite::Transitions transition(&callback, 12, 18, nullptr);
        transition.SetShapeImages(shape, overlay);
        RunUntilFinished(transition, callback, 2000);
        EXPECT_EQ(callback.mFinished, std::vector<int>{306});
        EXPECT_EQ(shape->GetBits()[1], 0x80123456u); // the caller's shape is untouched
    }

    // Type 13 keeps the caller's shape; deleting the transition leaves it alone.
    {
        RecordingCallback callback;
        auto transition = std::make_unique<Kite::Transitions>(&callback, 13, 18, nullptr);
        transition->SetShapeImages(shape, overlay);
        transition.reset();
        // Reading the pixel after the transition is gone shows that the shape still belongs to the
        // images list and was neither freed nor altered.
        EXPECT_EQ(shape->GetBits()[6], 0xFF000000u);
    }

    // Other types ignore shapes.
    {
        RecordingCallback callback;
        Kite::Transitions transition(&callback, 4, 18, nullptr);
        transition.SetShapeImages(shape, overlay);
        RunUntilFinished(transition, callback, 2000);
        // 246 is also the finish of type 4 in the timing table, so the shape made no difference.
        EXPECT_EQ(callback.mFinished, std::vector<int>{246});
    }
}

} // namespace
} // namespace TransitionTests
