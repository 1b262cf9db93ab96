/*
 * Tests a list made of two linked columns and a scroll bar. Changes made to the first column, such
 * as adding, removing, sorting, selecting, hiliting and scrolling, are expected to show up in the
 * second, and its line count and page size in the bar. Scrolling travels the other way round: the
 * wheel moves the bar, and the bar, whose listener is the first list, moves both columns. The
 * links are plain pointers set by the fixture before the lists get their size.
 */
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "tests/framework/widgets/standard/StandardWidgets.h"

#include <gtest/gtest.h>

using Kite::ListWidget;
using StandardWidgetTests::Log;

namespace {

// Writes each callback into one log, so tests can check the order of reports across both columns
// as well as their content. The id tells the columns apart.
class RecordingListListener : public Kite::ListListener
{
public:
    void OnListItemClicked(int id, int index, int clickCount) override
    {
        mLog.push_back("clicked " + std::to_string(id) + " " + std::to_string(index) + " n" +
                       std::to_string(clickCount));
    }
    void OnListClosed(int id) override { mLog.push_back("closed " + std::to_string(id)); }
    void OnListHiliteChanged(int id, int oldIndex, int newIndex) override
    {
        mLog.push_back("hilite " + std::to_string(id) + " " + std::to_string(oldIndex) + ">" +
                       std::to_string(newIndex));
    }
    Log mLog;
};

// Two linked columns (ids 1 and 2) with rows of 20 pixels, and a scroll bar on the first.
class ListFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    ListFixture()
    {
        for (ListWidget* list : {&mFirst, &mSecond})
            list->mItemHeight = 20;
        // The link is set in both directions because calls may come in at either column: the mouse
        // leaving the second clears the hilite of the first too.
        mFirst.mNextColumn = &mSecond;
        mSecond.mPrevColumn = &mFirst;
        mFirst.mScrollbar = &mBar;
        // Sizing comes last since it works out the page size from the row height and passes it to
        // the bar: (84 - 8) / 20 gives 3.8 rows.
        mFirst.Resize(0, 0, 100, 84);
        mSecond.Resize(100, 0, 100, 84);
    }
    RecordingListListener mListener;
    ListWidget mFirst{1, &mFont, &mListener};
    ListWidget mSecond{2, &mFont, &mListener};
    // The bar reports to the first list, and that list points back at the bar, so each can update
    // the other.
    Kite::ScrollbarWidget mBar{7, &mFirst};
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(ListFixture, PageSizes)
{
    mFirst.Resize(0, 0, 100, 100);
    // Eight pixels go to the margins: (100 - 8) / 20 = 4.6. Part rows count, so the page size
    // isn't a whole number.
    EXPECT_DOUBLE_EQ(mFirst.mPageSize, 4.6);
    EXPECT_DOUBLE_EQ(mBar.mPageSize, 4.6);
    mFirst.Resize(0, 0, 100, 25);
    // (25 - 8) / 20 would be 0.85; a page is at least one row.
    EXPECT_DOUBLE_EQ(mFirst.mPageSize, 1.0);
    // Without an item height, the font's (10).
    ListWidget plain(3, &mFont, nullptr);
    EXPECT_EQ(plain.mItemHeight, 10);
    plain.Resize(0, 0, 50, 58);
    EXPECT_DOUBLE_EQ(plain.mPageSize, 5.0);
}

TEST_F(ListFixture, AlphabeticalInsertionGoesAfterEqualLines)
{
    EXPECT_EQ(mFirst.AddLine("B", false), 0);
    mSecond.SetLine(0, "old");
    EXPECT_EQ(mFirst.AddLine("A", true), 0);
    EXPECT_EQ(mFirst.AddLine("B", true), 2);
    EXPECT_EQ(mFirst.mLines, (Lines{"A", "B", "B"}));
    // "old" moved from 0 to 1 along with the first "B", so rows stay matched when a line is
    // inserted above them.
    EXPECT_EQ(mSecond.mLines, (Lines{"-", "old", "-"}));
    EXPECT_EQ(mBar.mMaxValue, 3);
    EXPECT_EQ(mSecond.mLineColors.size(), 3u);
    // The first of several equal lines is found.
    EXPECT_EQ(mFirst.GetLineIdx("B"), 1);
    EXPECT_EQ(mFirst.GetLineIdx("C"), -1);
}

TEST_F(ListFixture, NumericSortKeysAndStableOrder)
{
    for (const char* line : {"100", "9", "10"})
        mFirst.AddLine(line, false);
    for (int i = 0; i < 3; ++i)
        mSecond.SetLine(i, "c" + std::to_string(i));
    mFirst.mMaxNumericPlaces = 3;
    // The number is padded to three places and the linked column's text is appended. Keys 009, 010
    // and 100 sort as numbers; as plain text, "100" would come before "9".
    EXPECT_EQ(mFirst.GetSortKey(1), "009c1");
    mFirst.SetLineColor(1, Kite::Color(1, 2, 3));
    mFirst.Sort(true);
    EXPECT_EQ(mFirst.mLines, (Lines{"9", "10", "100"}));
    EXPECT_EQ(mSecond.mLines, (Lines{"c1", "c2", "c0"}));
    EXPECT_EQ(mFirst.mLineColors[0], Kite::Color(1, 2, 3));
    // The colour was set through the first column alone, yet it is on the second as well and has
    // moved with its row.
    EXPECT_EQ(mSecond.mLineColors[0], Kite::Color(1, 2, 3));

    // Equal keys keep their order both ways.
    ListWidget single(5, &mFont, nullptr);
    for (const char* line : {"b", "a", "b", "a"})
        single.AddLine(line, false);
    single.SetLineColor(0, Kite::Color(9, 9, 9));
    // Descending order has to be a sort of its own: reversing an ascending one would put the
    // second b before the marked one.
    single.Sort(false);
    EXPECT_EQ(single.mLines, (Lines{"b", "b", "a", "a"}));
    EXPECT_EQ(single.mLineColors[0], Kite::Color(9, 9, 9)) << "the first b stays first";
    // Sorting by a next column that does not exist uses the line alone.
    single.mSortFromChild = true;
    single.Sort(true);
    EXPECT_EQ(single.mLines, (Lines{"a", "a", "b", "b"}));
}

TEST_F(ListFixture, OutOfRangeCallsDoNothing)
{
    mFirst.AddLine("x", false);
    mFirst.AddLine("y", false);
    mFirst.SetSelect(1);
    // Set directly and so on this column only, while SetSelect passes the index on to the second
    // column.
    mFirst.mHiliteIdx = 1;
    EXPECT_EQ(mFirst.GetStringAt(2), "");
    EXPECT_EQ(mFirst.GetStringAt(-3), "");
    mFirst.SetLine(2, "z");
    mFirst.SetLine(-1, "z");
    mFirst.RemoveLine(5);
    mFirst.RemoveLine(-1);
    mFirst.SetLineColor(9, Kite::Color(1, 1, 1));
    EXPECT_EQ(mFirst.mLines, (Lines{"x", "y"}));
    mFirst.RemoveLine(0);
    EXPECT_EQ(mFirst.mLines, (Lines{"y"}));
    EXPECT_EQ(mSecond.mLines, (Lines{"-"}));
    EXPECT_EQ(mBar.mMaxValue, 1);
    // Hilite and select are left pointing where they were, past the end now.
    EXPECT_EQ(mFirst.mHiliteIdx, 1);
    EXPECT_EQ(mSecond.mSelectIdx, 1);
    mFirst.MouseButtonDown(0, 0, 0, 1);
    EXPECT_EQ(mFirst.GetStringAt(mFirst.mHiliteIdx), "");
    Render(mFirst);
    mFirst.RemoveAll();
    EXPECT_EQ(mSecond.mSelectIdx, -1);
    EXPECT_EQ(mBar.mMaxValue, 0);
    EXPECT_TRUE(mSecond.mLines.empty());
}

TEST_F(ListFixture, ScrolledDrawingAndHilite)
{
    for (int i = 0; i < 8; ++i)
        mFirst.AddLine("L" + std::to_string(i), false);
    mFirst.SetSelect(3);
    mBar.SetValue(2.5);
    EXPECT_DOUBLE_EQ(mFirst.mPosition, 2.5);
    EXPECT_DOUBLE_EQ(mSecond.mPosition, 2.5);
    mFont.mCalls.clear();
    Render(mFirst);
    // Page 3.8: lines 2 to 6; line 2's row starts 10 pixels above the top margin.
    ASSERT_EQ(mFont.mCalls.size(), 5u);
    EXPECT_EQ(mFont.mCalls[0].mText, "L2");
    EXPECT_EQ(mFont.mCalls[0].mX, 4);
    EXPECT_EQ(mFont.mCalls[0].mY, -6 + 5 + 8);
    EXPECT_EQ(mFont.mCalls[1].mColor, Kite::Color(255, 255, 255)) << "selected text";
    EXPECT_EQ(mFont.mCalls[4].mText, "L6");
    EXPECT_EQ(Pixel(50, 20), 0xFF000080) << "the select bar of line 3 (14 to 33)";
    EXPECT_EQ(Pixel(50, 3), 0xFFFFFFFF) << "bars stay inside the margins";

    mFirst.MouseMove(10, 4);
    EXPECT_EQ(mFirst.mHiliteIdx, 2);
    EXPECT_EQ(mSecond.mHiliteIdx, 2);
    EXPECT_EQ(mApp.mCursorKind, 1);
    mFirst.MouseMove(10, 80);
    mFirst.MouseButtonDown(10, 80, 0, 2);
    // Leaving through the second column ends the hilite in both. Each column reports its own
    // change, the first before the second, whereas the click is reported once, by the column that
    // got it.
    mSecond.MouseLeave();
    EXPECT_EQ(mApp.mCursorKind, 0);
    EXPECT_EQ(mListener.mLog, (Log{"hilite 1 -1>2", "hilite 2 -1>2", "hilite 1 2>5", "hilite 2 2>5",
                                   "clicked 1 5 n2", "hilite 1 5>-1", "hilite 2 5>-1"}));
    mFont.mCalls.clear();
    mFirst.mHiliteIdx = 4;
    Render(mFirst);
    EXPECT_EQ(mFont.mCalls[2].mColor, Kite::Color(0, 192, 0)) << "hilited text";
}

TEST_F(ListFixture, WheelStepsFiveLinesThroughTheScrollBar)
{
    for (int i = 0; i < 20; ++i)
        mFirst.AddLine("L", false);
    mFirst.MouseWheel(-1);
    EXPECT_EQ(mBar.mValue, 5);
    EXPECT_EQ(mSecond.mPosition, 5);
    // Only the sign counts: -120 moves five lines just as -1 did, to 10, and the step back ends at
    // 5. Scaled by its size, it would have run to the end of the list instead.
    mFirst.MouseWheel(-120);
    mFirst.MouseWheel(1);
    EXPECT_EQ(mFirst.mPosition, 5);
}

TEST_F(ListFixture, ColumnsAndScrollBarStayInFront)
{
    mManager.AddWidget(&mSecond);
    mManager.AddWidget(&mBar);
    mManager.AddWidget(&mFirst);
    mManager.BringToFront(&mFirst);
    std::vector<Kite::Widget*> order(mManager.mWidgets.begin(), mManager.mWidgets.end());
    // The bar and the second column were added before the first list and still come after it, so
    // raising the first list raises its companions behind it in the order.
    EXPECT_EQ(order, (std::vector<Kite::Widget*>{&mFirst, &mBar, &mSecond}));
    mManager.RemoveWidget(&mBar);
    mManager.RemoveWidget(&mSecond);
    // Cleared so that only the first list's own removal is judged.
    mListener.mLog.clear();
    mManager.RemoveWidget(&mFirst);
    EXPECT_EQ(mListener.mLog, (Log{"closed 1"}));
}
