// Building the copy: taking layers, frostings, decorations and tubes from the shelves, putting
// them on the cake, piping at the stamp's spacing, frosting by dragging and UNDO, driven by
// scripted presses, drags and releases.
#include "tests/game/minigames/copy_zozu_build/CopyZozuBuildHarness.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "game/customers/ZozuElementKind.h"
#include "game/dialogs/DU3Button.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace CopyZozuBuildTests {
namespace {

using Kite::Point;

// Values of a record's `type` field as these tests expect them. They are separate from the element
// kinds, such as Kite::kZozuFrosting, that GetTopElementKind returns.
constexpr int kTypeLayer = 0;
constexpr int kTypeFrosting = 1;
constexpr int kTypePattern = 2;
constexpr int kTypeDecoration = 3;

// Compares all five fields at once, so a failure does not say which one differed. The scale is
// compared exactly, without a tolerance, so callers must pass the same float value that the screen
// stores, such as 1.0f for a layer or 1.6f for a stamp.
bool IsRecord(const Kite::ZozuElement& record, int type, int id, int ox, int oy, float scale)
{
    return record.type == type && record.id == id && record.ox == ox && record.oy == oy &&
           record.scale == scale;
}

// Every test here starts with the clock running, an empty hand and no cake. The helpers that
// contain ASSERT lines return void and leave only themselves when one fails, so the test body goes
// on after a failed helper.
class Build : public CopyZozuBuildTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before StartBuilding loads the screen through it. If
        // an ASSERT in StartBuilding fails, GoogleTest skips the test body, because the fatal
        // failure happened during SetUp.
        CopyZozuBuildTest::SetUp();
        StartBuilding();
    }

    // The second button is shown only while there is something to undo, so its visibility stands
    // for whether UNDO is on offer.
    bool UndoShown() const { return mScreen->mSecondButton->mVisible; }

    // Calls the button handler directly, without moving the mouse, so it works wherever the last
    // press was. As with other buttons, the carried item is dropped.
    void PressUndo() { mScreen->OnButtonClicked(Kite::CopyZozu::kUndoButtonId); }

    // Takes tube `index` and leaves the mouse button.
    void TakeTube(int index)
    {
        // The point is computed once, so the press and the release land on the same pixel. The
        // tube stays in the hand after the release, and later drags pipe with it.
        const Point at = TubeShelfPoint(index);
        Press(at);
        Release(at);
        ASSERT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_TUBE], index);
    }

    // A stamp point on the cake's middle row with `room` pixels of opaque cake to its right.
    Point StampStart(int room)
    {
        Kite::ZozuCreate& cake = *mScreen->mPlayerZozu;
        // The bounds are relative to the cake's own position, so mX and mY are added to reach
        // screen coordinates. The start lies 2 pixels inside the left opaque edge.
        const Dulcetta3HelperLib::OpaqueBounds b = cake.GetOpaqueBounds();
        const int y = static_cast<int>(cake.mY) + (b.mTop + b.mBottom) / 2;
        const int left = static_cast<int>(cake.mX) + b.mLeft + 2;
        // Only the far end of the stroke is tested, not the pixels between. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value, so a point comes back even on
        // failure.
        EXPECT_TRUE(cake.HitTestPixel(left + room, y, 0, -1)) << "the layer is too narrow";
        return Point(left, y);
    }

    // A drag whose nozzle stamps at `stamp`.
    void PipeAt(Point stamp) { Drag(MouseForStamp(stamp)); }

    // Counts the tube's own list and not the records, so stamps that a test pushes straight into
    // the list are counted here but not by Records().
    size_t Stamps(int tube = 0) const { return mScreen->mTubeContents[tube].size(); }

    int CountRecords(int type) const
    {
        const auto& records = mScreen->mPlayerElements.elements;
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [type](const auto& r) { return r.type == type; }));
    }

    // Frosting `index` taken and dragged onto the cake, then let go.
    void Frost(int index)
    {
        // The button stays down after this press, since a frosting goes on by dragging and not by
        // a second click as layers and decorations do.
        Press(FrostingShelfPoint(index));
        ASSERT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_FROSTING], index);
        // The first drag event tests the frosting where the last update laid it out, beside
        // the shelf; the second one where the mouse took it.
        const Point on = OnTheCake();
        Drag(on);
        Drag(on);
        // Whether the frosting went on is not checked here, so the helper also serves for a
        // frosting that the cake refuses. Callers check the hand, the records or the top element
        // themselves.
        Release(on);
    }
};

TEST_F(Build, EveryShelfCakeShowsWholeOnItsShelf)
{
    // The screen draws the cake shelf clipped to this rectangle.
    const Kite::Rect shelf(190, 434, 244, 103);
    // The count is asserted first, because an empty shelf would let the loop below pass without
    // testing a cake.
    ASSERT_EQ(mScreen->mZozuShelf.size(), 4u);
    for (size_t i = 0; i < mScreen->mZozuShelf.size(); ++i)
        EXPECT_EQ(ShelfCakePixelsOutside(*mScreen->mZozuShelf[i], shelf), 0) << "shelf cake " << i;
}

TEST_F(Build, TheFirstLayerGoesOnOnlyOverTheCakeArea)
{
    // The pick is by click: the cake stays in the hand without the button held, follows each Move,
    // and a second press tries to put it down.
    Press(ZozuShelfPoint(0));
    ASSERT_NE(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_ZOZU], 0);
    EXPECT_TRUE(mScreen->mZozuShelf[0]->mPulseActive);
    EXPECT_TRUE(mScreen->mLastWasElement);
    EXPECT_EQ(Cursor(), 2);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_ICE"), 1);

    // Far right of the area: the carried cake's rectangle misses it.
    const Point outside(640, 150);
    Move(outside);
    // Confirms the premise of the next press. If the carried rectangle still met the area, the
    // refusal below would prove nothing.
    ASSERT_FALSE(Kite::Rect::Intersects(mScreen->mHeldItem->GetRect(), mScreen->mZozuArea));
    Press(outside);
    EXPECT_NE(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(mScreen->mPlayerZozu, nullptr);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_PLOP"), 0);

    Move(kCakeMiddle);
    Press(kCakeMiddle);
    ASSERT_NE(mScreen->mPlayerZozu, nullptr);
    // These coordinates are the cake's origin in later tests, which subtract 90 and 42 from screen
    // positions to get record offsets. Horizontally the cake is centred on the mouse: 90 + 330 / 2
    // = 255.
    EXPECT_EQ(mScreen->mPlayerZozu->mX, 90);
    EXPECT_EQ(mScreen->mPlayerZozu->mY, 42);
    EXPECT_EQ(mScreen->mPlayerZozu->GetWidth(), 330);
    EXPECT_EQ(mScreen->mPlayerZozu->GetHeight(), 360);
    ASSERT_EQ(Records(), 1u);
    // The first layer is recorded with a y offset of -20, while the second layer in the next test
    // is recorded with 0.
    EXPECT_TRUE(IsRecord(mScreen->mPlayerElements.elements[0], kTypeLayer, 0, 0, -20, 1.0f));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_ZOZU], -1);
    EXPECT_TRUE(UndoShown());
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_PLOP"), 1);
}

TEST_F(Build, FurtherLayersNeedContactAndTheShelfStopsAtTheRulesLimit)
{
    FirstLayer(0);
    Press(ZozuShelfPoint(1));
    ASSERT_NE(mScreen->mHeldItem, nullptr);
    // Over the area but above the cake's layer: no contact.
    const Point above(255, 60);
    Move(above);
    Press(above);
    EXPECT_NE(mScreen->mHeldItem, nullptr);
    // The refused press must leave both the hand and the cake as they were, so the same carried
    // layer can be used for the next attempt.
    EXPECT_EQ(mScreen->mPlayerZozu->CountLayers(), 1);

    Move(OnTheCake());
    Press(OnTheCake());
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(mScreen->mPlayerZozu->CountLayers(), 2);
    ASSERT_EQ(Records(), 2u);
    EXPECT_TRUE(IsRecord(mScreen->mPlayerElements.elements[1], kTypeLayer, 1, 0, 0, 1.0f));

    // No stacking rule: a third layer on the unfrosted second one; then the shelf refuses.
    PutLayer(2, OnTheCake());
    EXPECT_EQ(mScreen->mPlayerZozu->CountLayers(), 3);
    Press(ZozuShelfPoint(3));
    EXPECT_EQ(mScreen->mHeldItem, nullptr) << "three layers are the most";
    // Calls the pick directly, so the refusal is shown to come from the pick itself and to hold
    // for another shelf cake too.
    EXPECT_FALSE(mScreen->PickZozuLayer(ZozuShelfPoint(0).mX, ZozuShelfPoint(0).mY));
}

TEST_F(Build, WithoutACakeOnlyATubeCanBeTakenAndItPipesNothing)
{
    Press(FrostingShelfPoint(0));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    Press(DecorationShelfPoint(0));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_COPY_ZOZU_ICE"), 0);

    TakeTube(0);
    // A tube is carried tilted by -45, a frosting by 15. Unlike a layer, a tube does not set
    // mLastWasElement.
    EXPECT_EQ(mScreen->mHeldItem->mRotation, -45);
    EXPECT_FALSE(mScreen->mLastWasElement);
    for (int x = 150; x < 400; x += 20)
        Drag(Point(x, 300));
    EXPECT_EQ(Stamps(), 0u);
    EXPECT_EQ(Records(), 0u);
}

TEST_F(Build, AJumpOfFiveStampWidthsGivesFiveStampsAndASmallMoveNone)
{
    FirstLayer(0);
    TakeTube(0);
    // 80 pixels are five stamp widths of 16. The first drag sets one stamp, and the second fills
    // the gap with five more at 16, 32, 48, 64 and 80, which makes six.
    const Point start = StampStart(80);
    PipeAt(start);
    ASSERT_EQ(Stamps(), 1u);
    PipeAt(Point(start.mX + 80, start.mY));
    ASSERT_EQ(Stamps(), 6u);
    const auto& records = mScreen->mPlayerElements.elements;
    // One layer record and six stamp records. The layer is at index 0, so stamp k is at 1 + k.
    ASSERT_EQ(Records(), 7u);
    // Records hold offsets from the cake's origin at (90, 42), so a stamp at screen x 120 would be
    // recorded as 30.
    const int x0 = start.mX - 90;
    const int y0 = start.mY - 42;
    for (int k = 0; k <= 5; ++k)
        EXPECT_TRUE(IsRecord(records[1 + k], kTypePattern, 0, x0 + 16 * k, y0, 1.6f)) << k;
    EXPECT_EQ(mScreen->mStrokeCount, 6);

    // Less than a stamp's width and height from the last one: nothing.
    PipeAt(Point(start.mX + 80 + 15, start.mY + 15));
    // Distance counts in both directions. The refused point before it must not have moved the last
    // stamp's position, so this one is still measured from x = start + 80.
    PipeAt(Point(start.mX + 80 - 15, start.mY - 5));
    EXPECT_EQ(Stamps(), 6u);
    // Letting go forgets the last stamp, with -1 as the mark for none. Otherwise the next stroke
    // would be joined to this one by a filled gap.
    Release(Point(0, 0));
    EXPECT_EQ(mScreen->mLastPieceX, -1);
    EXPECT_EQ(mScreen->mLastPieceY, -1);
}

TEST_F(Build, AVerticalStrokeFillsItsGap)
{
    FirstLayer(0);
    TakeTube(1);
    // Up the layer's middle column by four stamp heights, all on the one column.
    Kite::ZozuCreate& cake = *mScreen->mPlayerZozu;
    const Dulcetta3HelperLib::OpaqueBounds b = cake.GetOpaqueBounds();
    const int bottom = static_cast<int>(cake.mY) + b.mBottom - 2;
    const int x = static_cast<int>(cake.mX) + (b.mLeft + b.mRight) / 2;
    // The upper end must be opaque, or its stamp would be refused and the count would be wrong for
    // another reason. 64 / 16 = 4 gaps, plus the first stamp, gives 5.
    ASSERT_TRUE(cake.HitTestPixel(x, bottom - 64, 0, -1));
    PipeAt(Point(x, bottom));
    PipeAt(Point(x, bottom - 64));
    ASSERT_EQ(Stamps(1), 5u);
    for (const auto& record : mScreen->mPlayerElements.elements)
        if (record.type == kTypePattern)
            EXPECT_EQ(record.ox, x - 90);
}

TEST_F(Build, UndoTakesBackEveryStampSinceThePickAndThePictureIsAsBefore)
{
    FirstLayer(0);
    TakeTube(0);
    // Taken after the tube is in the hand but before any stamp, so the comparison after UNDO
    // covers the layer alone.
    const std::vector<uint32_t> before = CakePixels();
    // The two points are exactly one stamp width apart, so each drag between them gives one stamp:
    // 12 in the first stroke and 3 in the second. The release between them does not start a new
    // undo step.
    const Point a = StampStart(16);
    const Point b(a.mX + 16, a.mY);
    for (int i = 0; i < 12; ++i)
        PipeAt(i % 2 == 0 ? a : b);
    Release(a);
    for (int i = 0; i < 3; ++i)
        PipeAt(i % 2 == 0 ? a : b);
    Release(a);
    ASSERT_EQ(Stamps(), 15u);
    // Guards the later comparison: if piping never changed the picture, it would be equal after
    // UNDO for no reason.
    EXPECT_NE(CakePixels(), before);
    EXPECT_TRUE(UndoShown());

    PressUndo();
    EXPECT_EQ(Stamps(), 0u);
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(mScreen->mPlayerZozu->mParts.size(), 1u);
    EXPECT_EQ(CakePixels(), before);
    EXPECT_FALSE(UndoShown());
    EXPECT_EQ(mScreen->mStrokeCount, 0);
    EXPECT_EQ(mScreen->mHeldItem, nullptr) << "a button drops the carried tube";
}

TEST_F(Build, AFullTubeTurnsGreyAndUndoFillsItAgain)
{
    FirstLayer(0);
    TakeTube(0);
    // A reference to the live list, filled directly because piping hundreds of stamps would be
    // slow to script. The fillers have no records and do not enter the stroke count, so UNDO
    // leaves them alone.
    auto& stamps = mScreen->mTubeContents[0];
    for (int i = 0; i < 498; ++i)
        stamps.push_back(std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>());
    const Point start = StampStart(80);
    PipeAt(start);
    ASSERT_EQ(Stamps(), 499u);
    // The event that starts below the limit still fills its whole gap.
    PipeAt(Point(start.mX + 80, start.mY));
    EXPECT_EQ(Stamps(), 504u);
    EXPECT_EQ(mScreen->mTubeShelf[0]->mHighlightMode, 0);
    // Going back 80 pixels would give five more stamps, but the tube now holds 504 and refuses at
    // the start of the event. This refusal is also what turns the tube grey, not the stamp that
    // passed the limit.
    PipeAt(start);
    EXPECT_EQ(Stamps(), 504u);
    EXPECT_EQ(mScreen->mTubeShelf[0]->mHighlightMode,
              Dulcetta3HelperLib::ImageObject::HIGHLIGHT_GRAY);
    EXPECT_EQ(mScreen->mHeldItem->mHighlightMode, Dulcetta3HelperLib::ImageObject::HIGHLIGHT_GRAY);
    EXPECT_NE(mScreen->mHeldItem->mGrayImage, nullptr) << "the carried tube's own grey picture";

    PressUndo();
    // UNDO takes the six piped stamps, 504 - 6 = 498, which is below the limit again, so the shelf
    // tube loses its grey.
    EXPECT_EQ(Stamps(), 498u);
    EXPECT_EQ(mScreen->mTubeShelf[0]->mHighlightMode, 0);
    EXPECT_EQ(Records(), 1u);
}

TEST_F(Build, AReplacedFrostingIsUndoneToAnUnfrostedLayer)
{
    FirstLayer(0);
    Frost(0);
    EXPECT_EQ(mScreen->mHeldItem, nullptr) << "a frosting that went on leaves the hand";
    ASSERT_EQ(mScreen->mPlayerZozu->GetTopElementKind(), Kite::kZozuFrosting);
    EXPECT_EQ(mScreen->mPlayerZozu->GetTopElementId(), 0);
    Frost(1);
    // The second frosting takes the place of the first: there are still two ids, the layer and one
    // frosting, and still two records.
    EXPECT_EQ(mScreen->mPlayerZozu->elementIds.size(), 2u);
    EXPECT_EQ(mScreen->mPlayerZozu->GetTopElementId(), 1);
    ASSERT_EQ(Records(), 2u);
    EXPECT_TRUE(IsRecord(mScreen->mPlayerElements.elements[1], kTypeFrosting, 1, 0, 0, 1.0f));

    // The replaced frosting does not come back. UNDO removes what the last pick put on and leaves
    // the bare layer.
    PressUndo();
    EXPECT_EQ(mScreen->mPlayerZozu->GetTopElementKind(), Kite::kZozuLayer);
    EXPECT_EQ(Records(), 1u);
}

TEST_F(Build, AFrostingThatDidNotTouchStaysInTheHand)
{
    FirstLayer(0);
    Press(FrostingShelfPoint(0));
    EXPECT_EQ(mScreen->mHeldItem->mRotation, 15);
    Drag(Point(700, 100));
    Release(Point(700, 100));
    EXPECT_NE(mScreen->mHeldItem, nullptr);
    // A click anywhere but the frosting shelf does not put it down.
    Press(Point(700, 100));
    EXPECT_NE(mScreen->mHeldItem, nullptr);
    // On the frosting shelf beside its items: given back.
    Press(Point(540, 530));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
}

TEST_F(Build, AFrostingOverAFrostingWithADecorationOnItChangesNothing)
{
    FirstLayer(0);
    Frost(0);
    Press(DecorationShelfPoint(0));
    ASSERT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_DECORATION], 0);
    Move(OnTheCake());
    Press(OnTheCake());
    ASSERT_EQ(CountRecords(kTypeDecoration), 1);
    // The point is away from the shelves and the right button puts the decoration away, so Frost
    // begins with an empty hand.
    Press(Point(790, 10), kRight);
    ASSERT_EQ(mScreen->mHeldItem, nullptr);
    const std::vector<uint32_t> before = CakePixels();

    Frost(1);
    EXPECT_EQ(mScreen->mPlayerZozu->GetTopElementId(), 0);
    // The layer, the first frosting and the decoration. The decoration has a record but no entry
    // in elementIds, which is why that list holds two below.
    EXPECT_EQ(Records(), 3u);
    EXPECT_EQ(CakePixels(), before);
    EXPECT_TRUE(UndoShown()) << "the touch still counts";
    // Nor does its UNDO take the decoration or the frosting under it.
    PressUndo();
    EXPECT_EQ(Records(), 3u);
    EXPECT_EQ(mScreen->mPlayerZozu->elementIds.size(), 2u);
    EXPECT_EQ(CakePixels(), before);
}

TEST_F(Build, ADecorationStaysInTheHandAndOneUndoTakesEveryCopy)
{
    FirstLayer(0);
    const std::vector<uint32_t> before = CakePixels();
    Press(DecorationShelfPoint(1));
    const Point on = OnTheCake();
    for (int i = 0; i < 3; ++i) {
        // Each copy is moved 4 pixels, so the three records can be told apart by their offsets.
        const Point at(on.mX + 4 * i, on.mY);
        Move(at);
        Press(at);
    }
    ASSERT_EQ(CountRecords(kTypeDecoration), 3);
    EXPECT_NE(mScreen->mHeldItem, nullptr);
    const auto& records = mScreen->mPlayerElements.elements;
    EXPECT_EQ(records[1].id, 1);
    EXPECT_EQ(records[2].ox, records[1].ox + 4);
    // The hand is now at the third copy, 8 pixels right of the first. Subtracting the cake's x of
    // 90 and those 8 pixels gives the first record's offset.
    EXPECT_EQ(records[1].ox, static_cast<int>(mScreen->mHeldItem->mX) - 90 - 8);
    EXPECT_EQ(mScreen->mStrokeCount, 3);

    PressUndo();
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(CakePixels(), before);
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
}

TEST_F(Build, UndoOfTheOnlyLayerTakesTheCakeAway)
{
    FirstLayer(0);
    PressUndo();
    // No empty cake is left behind: the pointer itself becomes null, so code that follows an UNDO
    // has to test it.
    EXPECT_EQ(mScreen->mPlayerZozu, nullptr);
    EXPECT_EQ(Records(), 0u);
    Press(FrostingShelfPoint(0));
    EXPECT_EQ(mScreen->mHeldItem, nullptr) << "no frosting without a cake";
}

TEST_F(Build, TheRightButtonPutsAwayAndAShelfClickExchanges)
{
    FirstLayer(0);
    TakeTube(0);
    Press(Point(790, 10), kRight);
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_TUBE], -1);

    // A tube for a decoration: the click does not put the tube down, the shelf takes it.
    TakeTube(0);
    TakeCommands();
    // The sound commands tell the two exchanges apart. Here only the pick is heard, while giving a
    // tube back on its own shelf also plays the put-down sound.
    Press(DecorationShelfPoint(2));
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_TUBE], -1);
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_DECORATION], 2);
    const auto commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_COPY_ZOZU_PLOP"), 0);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_COPY_ZOZU_ICE"), 1);

    // A tube given back on its shelf, and the tube under the click taken.
    TakeTube(0);
    TakeCommands();
    Press(TubeShelfPoint(1));
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_TUBE], 1);
    const auto exchanged = TakeCommands();
    EXPECT_EQ(CountCommand(exchanged, "PLAY,SOUND_COPY_ZOZU_PLOP"), 1);
    EXPECT_EQ(CountCommand(exchanged, "PLAY,SOUND_COPY_ZOZU_ICE"), 1);

    // A carried layer is never exchanged for another layer.
    Press(ZozuShelfPoint(0));
    // The address is kept to show that the very same object is still carried, not a new one made
    // for the same layer.
    Dulcetta3HelperLib::ImageObject* held = mScreen->mHeldItem.get();
    const Point other = ZozuShelfPoint(1);
    EXPECT_FALSE(mScreen->PickZozuLayer(other.mX, other.mY));
    EXPECT_EQ(mScreen->mHeldItem.get(), held);
    EXPECT_EQ(mScreen->mSelection[Kite::CreateZozuBase::SELECT_ZOZU], 0);
}

TEST_F(Build, TheCursorShowsWhatCanBeTaken)
{
    FirstLayer(0);
    // Cursor 1 appears over an item that can be taken, 2 while something is carried, and 0
    // otherwise.
    for (const Point at : {DecorationShelfPoint(0), FrostingShelfPoint(1), TubeShelfPoint(2)}) {
        Move(at);
        EXPECT_EQ(Cursor(), 1) << at.mX << ", " << at.mY;
    }
    Move(ZozuShelfPoint(0));
    EXPECT_EQ(Cursor(), 0) << "a shelf cake shows no hand";
    Move(Point(790, 10));
    EXPECT_EQ(Cursor(), 0);
    TakeTube(3);
    EXPECT_EQ(Cursor(), 2);
    Move(DecorationShelfPoint(0));
    EXPECT_EQ(Cursor(), 2) << "a carried item leaves the cursor alone";
    // The carried item keeps the distance to the mouse at which it was grabbed, so its left edge
    // is the mouse x less mGrabX.
    EXPECT_EQ(mScreen->mHeldItem->mX, DecorationShelfPoint(0).mX - mScreen->mHeldItem->mGrabX);
}

TEST_F(Build, NothingIsTakenOnceTheRoundHasEnded)
{
    FirstLayer(0);
    TakeTube(0);
    // The same button that started the round ends it here, and the carried tube is dropped with
    // it.
    mScreen->OnButtonClicked(Kite::CopyZozu::kStartStopButtonId);
    ASSERT_TRUE(mScreen->mFinished);
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
    Press(TubeShelfPoint(0));
    EXPECT_EQ(mScreen->mHeldItem, nullptr);
}

// --- Faults in the background's patterns ---

TEST_F(Build, ATubeWithoutItsPatternPipesNothing)
{
    FirstLayer(0);
    ASSERT_EQ(mScreen->mPatternPictures.size(), 4u);
    // Removing one of four pictures leaves indices 0 to 2, so tube 3 finds none at its index. The
    // tube itself can still be taken from its shelf.
    mScreen->mPatternPictures.erase(mScreen->mPatternPictures.begin() + 1);
    TakeTube(3);
    const Point start = StampStart(80);
    PipeAt(start);
    PipeAt(Point(start.mX + 80, start.mY));
    EXPECT_EQ(Stamps(3), 0u);
    EXPECT_EQ(Records(), 1u);
}

TEST_F(Build, APatternWithoutASizePipesNothing)
{
    FirstLayer(0);
    Dulcetta3HelperLib::ImageObjectSingle empty;
    // The screen holds a plain pointer to this local object. A picture without a size gives no
    // step to space stamps by, so the stroke must end without any.
    mScreen->mPatternPictures[0] = &empty;
    TakeTube(0);
    const Point start = StampStart(80);
    PipeAt(start);
    PipeAt(Point(start.mX + 80, start.mY));
    EXPECT_EQ(Stamps(), 0u);
    // Empties the hand while the local picture still exists, since it is destroyed at the end of
    // this body, before the fixture is torn down.
    mScreen->ClearHeldItem();
}

// A decoration's opaque box must lie inside the cake area without touching its outermost rows
// and columns: at each border one pixel further in is accepted.
TEST_F(Build, ADecorationGoesOnOnlyStrictlyInsideTheCakeArea)
{
    FirstLayer(0);
    // A cake opaque everywhere, so that only the area decides.
    Kite::DDImage& canvas = *mScreen->mPlayerZozu->mCanvas;
    std::fill(canvas.GetBits(), canvas.GetBits() + canvas.mWidth * canvas.mHeight, 0xFF808080u);
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed and work out its alpha flags again.
    canvas.MarkBitsModified();
    canvas.RecomputeAlphaFlags();
    Press(DecorationShelfPoint(0));
    // The reference stays valid through all the drops below, because a decoration remains in the
    // hand after it is put on.
    Dulcetta3HelperLib::ImageObject& held = *mScreen->mHeldItem;
    const Dulcetta3HelperLib::OpaqueBounds b = held.GetOpaqueBounds();
    const Kite::Rect area = mScreen->mZozuArea;
    // Centres the opaque box, not the whole picture, so while one border is tested the other
    // direction is well inside.
    const int middleX = area.mX + area.mWidth / 2 - (b.mLeft + b.mRight) / 2;
    const int middleY = area.mY + area.mHeight / 2 - (b.mTop + b.mBottom) / 2;
    struct Case
    {
        const char* border;
        int x;
        int y;
        int inX;
        int inY;
    };
    // Each start position puts one edge of the opaque box on the area's outermost row or column.
    // With an area from x = 10, 100 wide, and mRight = 30, the right case is 109 - 30 = 79, and 78
    // is accepted.
    const Case cases[] = {
        {"left", area.mX - b.mLeft, middleY, 1, 0},
        {"right", area.mX + area.mWidth - 1 - b.mRight, middleY, -1, 0},
        {"top", middleX, area.mY - b.mTop, 0, 1},
        {"bottom", middleX, area.mY + area.mHeight - 1 - b.mBottom, 0, -1},
    };
    for (const Case& c : cases) {
        held.SetPosition(c.x, c.y, true);
        // The same mouse point is passed for every case, so the result depends on where the held
        // item lies.
        EXPECT_FALSE(mScreen->DropHeldItem(300, 200)) << c.border;
        held.SetPosition(c.x + c.inX, c.y + c.inY, true);
        EXPECT_TRUE(mScreen->DropHeldItem(300, 200)) << c.border;
    }
    // One record for each of the four accepted drops. The four refused ones left nothing.
    EXPECT_EQ(CountRecords(kTypeDecoration), 4);
}

// The sample model built by hand: two layers, the frosting on the top one, a short stroke of
// stamps and two decorations, drawn headless with the model beside it.
TEST_F(Build, TheBuiltModelIsDrawnBesideTheModel)
{
    FirstLayer(0);
    PutLayer(1, OnTheCake());
    ASSERT_EQ(mScreen->mPlayerZozu->CountLayers(), 2);
    Frost(0);
    TakeTube(0);
    const Point start = StampStart(48);
    for (int k = 0; k < 3; ++k)
        PipeAt(Point(start.mX + 16 * k, start.mY));
    Release(start);
    const Point on = OnTheCake();
    // Decoration 0 goes 40 pixels left of the cake point and decoration 1 goes 40 pixels right.
    // Each is put away with the right button before the next is taken.
    for (const auto& [index, dx] : {std::pair{0, -40}, std::pair{1, 40}}) {
        Press(DecorationShelfPoint(index));
        const Point at(on.mX + dx, on.mY + 10);
        Move(at);
        Press(at);
        Press(Point(790, 10), kRight);
    }
    // Two layers, one frosting, three stamps and two decorations. Checking this first separates a
    // failed build from a drawing difference.
    ASSERT_EQ(Records(), 8u);
    // Takes the mouse off the shelves and the cake before the picture is drawn, so the scene does
    // not depend on where the last decoration was placed.
    Move(Point(790, 10));
    for (int i = 0; i < 30; ++i)
        Tick();
    Kite::MemoryImage picture;
    picture.Create(800, 600);
    Kite::Graphics g(&picture);
    mScreen->Draw(&g);
    TestSupport::ExpectMatchesGolden(picture, "minigames/copy_zozu_built.png");
}

} // namespace
} // namespace CopyZozuBuildTests
