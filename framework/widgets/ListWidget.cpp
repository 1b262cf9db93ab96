/*
 * Shows rows of text that can be scrolled, hilited, selected and sorted. Lists linked through
 * mPrevColumn and mNextColumn act as the columns of one table: adding, removing, sorting,
 * colouring, hiliting and selecting a row run over the whole chain, so that one index means the
 * same row in each column. Mouse movement sets the hilited row, and a click reports that row to
 * the listener. Scrolling arrives through OnScrollPositionChanged as a position in rows, fractions
 * included, which Draw and MouseMove turn into pixels and back.
 */
#include "framework/widgets/ListWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Kite {

namespace {

// Background, outline, new lines, hilited text, select bar, selected text.
const int kListColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                               {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};

// Cursor kinds of the application.
constexpr int kCursorPointer = 0;
constexpr int kCursorHand = 1;

// Lines compare as C strings: up to their first NUL.
int CompareLines(const std::string& a, const std::string& b)
{
    return std::strcmp(a.c_str(), b.c_str());
}

} // namespace

ListWidget::ListWidget(int id, Font* font, ListListener* listener)
    : mId(id), mFont(font), mListListener(listener)
{
    // Without a font the height stays -1, which makes RowHeight ask mFont at each call; a font
    // must then be set before the list is resized or drawn.
    mItemHeight = font != nullptr ? font->GetHeight() : -1;
    SetColorsRGB(kListColors, 6);
}

ListWidget::~ListWidget() = default;

ListWidget* ListWidget::FirstColumn()
{
    ListWidget* column = this;
    while (column->mPrevColumn != nullptr)
        column = column->mPrevColumn;
    return column;
}

// Starts at the leftmost column, whichever column it is called on. The link to the next column is
// read after the visit returns, so a visit must not unlink or destroy its column.
template <typename Visit> void ListWidget::ForEachColumn(Visit visit)
{
    for (ListWidget* column = FirstColumn(); column != nullptr; column = column->mNextColumn)
        visit(column);
}

bool ListWidget::IsLine(int index) const
{
    return index >= 0 && index < static_cast<int>(mLines.size());
}

int ListWidget::RowHeight()
{
    return mItemHeight != -1 ? mItemHeight : mFont->GetHeight();
}

void ListWidget::SetCursorKind(int kind)
{
    if (WidgetHost* app = WidgetHost::GetRunning())
        app->SetCursorKind(kind);
}

// The scrollbar counts in rows, not pixels.
void ListWidget::UpdateScrollbarMax()
{
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
}

// Builds the key from this column and those to its right; columns to the left take no part. Short
// cells are padded with zeros so that numbers sort by value as text: with mMaxNumericPlaces 4,
// "42" becomes "0042" and comes before "0100". mSortFromChild puts the right-hand columns' key
// first, making them weigh more than this one.
std::string ListWidget::GetSortKey(int index)
{
    std::string key = GetStringAt(index);
    if (static_cast<int>(key.size()) < mMaxNumericPlaces)
        key.insert(0, static_cast<size_t>(mMaxNumericPlaces) - key.size(), '0');
    if (mNextColumn == nullptr)
        return key;
    const std::string next = mNextColumn->GetSortKey(index);
    return mSortFromChild ? next + key : key + next;
}

// Sorts the keys together with a list of the old row numbers, then rearranges each column by that
// list. Lines "b", "c", "a" in ascending order give 2, 0, 1: the new row 0 is the old row 2.
void ListWidget::Sort(bool ascending)
{
    const int count = static_cast<int>(mLines.size());
    std::vector<std::string> keys;
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        keys.push_back(GetSortKey(i));
        order.push_back(i);
    }
    // A bubble sort: equal keys keep their order.
    for (int pass = count - 1; pass >= 1; --pass) {
        for (int i = 0; i < pass; ++i) {
            const int compared = keys[i].compare(keys[i + 1]);
            if (ascending ? compared > 0 : compared < 0) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(order[i], order[i + 1]);
            }
        }
    }
    // The new vectors are filled completely before the swap, since the old rows are still being
    // read. A column shorter than this one gets empty cells and its default colour, so all columns
    // end with the same number of rows.
    ForEachColumn([&order](ListWidget* column) {
        std::vector<std::string> lines;
        std::vector<Color> colors;
        for (int index : order) {
            lines.push_back(column->GetStringAt(index));
            colors.push_back(index < static_cast<int>(column->mLineColors.size())
                                 ? column->mLineColors[index]
                                 : column->GetColor(2));
        }
        column->mLines.swap(lines);
        column->mLineColors.swap(colors);
        column->MarkDirty();
    });
}

std::string ListWidget::GetStringAt(int index)
{
    return IsLine(index) ? mLines[index] : std::string();
}

// Returns the index of the new row. The alphabetical case inserts before the first greater line,
// so it expects lines already in order, and a duplicate goes after its equals: "b" added to "a",
// "b", "c" gets index 2. Other columns receive "-" as a placeholder, which SetLine on that column
// can replace.
int ListWidget::AddLine(const std::string& line, bool alphabetical)
{
    int index = static_cast<int>(mLines.size());
    if (alphabetical) {
        const auto after = std::find_if(mLines.begin(), mLines.end(), [&line](const auto& other) {
            return CompareLines(other, line) > 0;
        });
        index = static_cast<int>(after - mLines.begin());
    }
    const Color color = GetColor(2);
    ForEachColumn([this, index, &line, &color](ListWidget* column) {
        // A column shorter than the table takes the new cell at its end.
        const int at = std::min(index, static_cast<int>(column->mLines.size()));
        column->mLines.insert(column->mLines.begin() + at, column == this ? line : "-");
        const int colorAt = std::min(index, static_cast<int>(column->mLineColors.size()));
        column->mLineColors.insert(column->mLineColors.begin() + colorAt, color);
        column->MarkDirty();
    });
    UpdateScrollbarMax();
    return index;
}

// Changes the cell of this column alone; an index outside the lines is ignored.
void ListWidget::SetLine(int index, const std::string& line)
{
    if (!IsLine(index))
        return;
    mLines[index] = line;
    MarkDirty();
}

int ListWidget::GetLineCount()
{
    return static_cast<int>(mLines.size());
}

// Finds the first of several equal lines; -1 when there is none.
int ListWidget::GetLineIdx(const std::string& line)
{
    for (int i = 0; i < static_cast<int>(mLines.size()); ++i)
        if (CompareLines(mLines[i], line) == 0)
            return i;
    return -1;
}

// An unknown text gives index -1, which SetLineColor ignores.
void ListWidget::SetLineColorByText(const std::string& line, const Color& color)
{
    SetLineColor(GetLineIdx(line), color);
}

void ListWidget::SetLineColor(int index, const Color& color)
{
    if (!IsLine(index))
        return;
    ForEachColumn([index, &color](ListWidget* column) {
        if (index < static_cast<int>(column->mLineColors.size())) {
            column->mLineColors[index] = color;
            column->MarkDirty();
        }
    });
}

// Lines and colours are tested separately in each column, because their lengths may differ from
// this column's.
void ListWidget::RemoveLine(int index)
{
    if (!IsLine(index))
        return;
    ForEachColumn([index](ListWidget* column) {
        if (column->IsLine(index))
            column->mLines.erase(column->mLines.begin() + index);
        if (index < static_cast<int>(column->mLineColors.size()))
            column->mLineColors.erase(column->mLineColors.begin() + index);
        column->MarkDirty();
    });
    UpdateScrollbarMax();
}

// Hilite and selection are reset along with the rows, as their indexes would point at nothing. The
// listener gets no hilite call here, unlike in SetHilite.
void ListWidget::RemoveAll()
{
    ForEachColumn([](ListWidget* column) {
        column->mLines.clear();
        column->mLineColors.clear();
        column->mHiliteIdx = -1;
        column->mSelectIdx = -1;
        column->MarkDirty();
    });
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(0);
}

int ListWidget::GetContentWidth()
{
    int widest = 0;
    for (const std::string& line : mLines)
        widest = std::max(widest, mFont->StringWidth(line));
    return widest + 16;
}

// The 8 is the margin of 4 pixels above and below the rows that Draw keeps: 10 rows of 12 pixels
// need 128.
int ListWidget::GetContentHeight()
{
    return GetLineCount() * RowHeight() + 8;
}

// The index is not checked; one that matches no row, such as -1, shows no selection.
void ListWidget::SetSelect(int index)
{
    ForEachColumn([index](ListWidget* column) {
        column->mSelectIdx = index;
        column->MarkDirty();
    });
}

// The listener is called last, after the base class has finished detaching; no member is used
// after that call.
void ListWidget::OnDetachedFromManager(WidgetManager* manager)
{
    Widget::OnDetachedFromManager(manager);
    if (mListListener != nullptr)
        mListListener->OnListClosed(mId);
}

void ListWidget::Draw(Graphics* g)
{
    g->SetColor(GetColor(0));
    g->FillRect(0, 0, mWidth, mHeight);

    std::unique_ptr<Graphics> text(g->Clone());
    // Text is clipped 4 pixels in on all sides, while the select bar may reach the left and right
    // edges. Clones carry these clips, leaving g for the outline.
    text->IntersectClip(4, 4, mWidth - 8, mHeight - 8);
    std::unique_ptr<Graphics> bar(g->Clone());
    bar->IntersectClip(0, 4, mWidth, mHeight - 8);

    const int count = GetLineCount();
    const int first = static_cast<int>(mPosition);
    // The extra row covers one cut off at the bottom: position 2.9 with a page of 5.9 reaches 8.8,
    // and 2 + 5 + 1 gives row 8 as the last.
    const int last = std::min(first + static_cast<int>(mPageSize) + 1, count - 1);
    const int fontHeight = mFont->GetHeight();
    const int rowHeight = RowHeight();
    // Centres the text in a fixed row height: 20 pixels with a 12 pixel font gives an offset of 4.
    const int textOffset = mItemHeight != -1 ? (mItemHeight - fontHeight) / 2 : 0;
    for (int i = std::max(first, 0); i <= last; ++i) {
        // A fractional position moves the first row partly above the margin: at position 2.5 with
        // rows of 12, row 2 starts at -6 + 4 = -2 and the clip hides its upper half.
        const int y = static_cast<int>((i - mPosition) * rowHeight) + 4;
        if (i == mSelectIdx || (i == mHiliteIdx && mDrawSelectWhenHilited)) {
            bar->SetColor(GetColor(4));
            bar->FillRect(0, y, mWidth, rowHeight);
        }
        // The hilite colour wins over the selected colour, which wins over the line's own. A
        // colour table without a sixth entry leaves selected text in its line colour.
        Color color = i < static_cast<int>(mLineColors.size()) ? mLineColors[i] : GetColor(2);
        if (i == mHiliteIdx)
            color = GetColor(3);
        else if (i == mSelectIdx && mColors.size() > 5)
            color = GetColor(5);
        const int width = mFont->StringWidth(mLines[i]);
        // Right-aligned unless mJustify is 0 (left) or 1 (centred).
        int x = mWidth - width - 4;
        if (mJustify == 0)
            x = 4;
        else if (mJustify == 1)
            x = (mWidth - width) / 2;
        mFont->DrawString(text.get(), x, mFont->GetAscent() + y + textOffset, mLines[i], color,
                          text->mClipRect);
    }

    // Drawn last, because the select bars span the full width and would cover its sides.
    if (mDrawOutline) {
        g->SetColor(GetColor(1));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

// Keeps the next column and the scrollbar in front of this list when the stacking order changes.
void ListWidget::OrderChanged()
{
    if (mWidgetManager == nullptr)
        return;
    if (mNextColumn != nullptr)
        mWidgetManager->MoveInFront(mNextColumn, this);
    if (mScrollbar != nullptr)
        mWidgetManager->MoveInFront(mScrollbar, this);
}

void ListWidget::SetColor(int index, const Color& color)
{
    Widget::SetColor(index, color);
}

void ListWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    const int rowHeight = RowHeight();
    // The page size is the number of rows between the margins, with its fraction: a height of 100
    // and rows of 12 give 92 / 12, about 7.67. A list too low for more than one row counts as one
    // row, so the page never falls below 1.
    mPageSize = rowHeight + 8 < height ? (height - 8.0) / rowHeight : 1.0;
    if (mScrollbar != nullptr)
        mScrollbar->SetPageSize(mPageSize);
}

// Each column with a listener reports under its own id, and only when its index really changes.
// The new index is stored before the call, so a listener reading mHiliteIdx sees the new value.
void ListWidget::SetHilite(int index)
{
    ForEachColumn([index](ListWidget* column) {
        const int old = column->mHiliteIdx;
        column->mHiliteIdx = index;
        if (old != index && column->mListListener != nullptr)
            column->mListListener->OnListHiliteChanged(column->mId, old, index);
        column->MarkDirty();
    });
}

void ListWidget::MouseMove(int x, int y)
{
    (void)x;
    // At position 3 with rows of 12, y = 30 gives 26 / 12 = 2, plus 3, so row 5.
    int index = static_cast<int>(static_cast<double>((y - 4) / RowHeight()) + mPosition);
    if (index < 0 || index >= GetLineCount())
        index = -1;
    // Movement within one row ends here, without a redraw or another cursor change.
    if (index == mHiliteIdx)
        return;
    SetHilite(index);
    SetCursorKind(index != -1 && mDoFingerWhenHilited ? kCursorHand : kCursorPointer);
}

void ListWidget::MouseLeave()
{
    SetHilite(-1);
    SetCursorKind(kCursorPointer);
}

void ListWidget::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    // The click goes to the row hilited by the last mouse movement, not one worked out from y;
    // with no hilite nothing is reported.
    if (mHiliteIdx != -1 && mListListener != nullptr)
        mListListener->OnListItemClicked(mId, mHiliteIdx, clickCount);
}

// Only the sign of delta counts: each call moves five rows, a positive delta towards the top.
void ListWidget::MouseWheel(int delta)
{
    if (mScrollbar == nullptr)
        return;
    if (delta > 0)
        mScrollbar->SetValue(mScrollbar->mValue - 5.0);
    else if (delta < 0)
        mScrollbar->SetValue(mScrollbar->mValue + 5.0);
}

// Passes the position on to the columns at the right, but not to the left, so the whole table
// scrolls together when the first column receives it.
void ListWidget::OnScrollPositionChanged(int id, double value)
{
    if (mNextColumn != nullptr)
        mNextColumn->OnScrollPositionChanged(id, value);
    mPosition = value;
    MarkDirty();
}

} // namespace Kite
