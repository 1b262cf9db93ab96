#pragma once

#include "framework/graphics/Color.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/Widget.h"

#include <string>
#include <vector>

namespace Kite {

class Font;
class Graphics;
class ListListener;
class ScrollbarWidget;
class WidgetManager;

// A vertical list of text lines in one font, with a hilited line that follows the mouse and a
// selected line the owner sets. Lists linked through their column links form the columns of
// one table: an operation on one column acts on all of them, from the first column on. It
// scrolls through an optional scroll bar whose listener it is. Drawing needs a font.
class ListWidget : public Widget, public ScrollListener
{
public:
    // The font is not owned; the listener may be null.
    ListWidget(int id, Font* font, ListListener* listener);
    ~ListWidget() override;

    // The line left-padded with '0' to the sort width, with the next column's key appended
    // (prepended when sorting by the next column first).
    virtual std::string GetSortKey(int index);
    // A stable sort of every column by this column's keys; hilite and select stay as they are.
    virtual void Sort(bool ascending);
    // An empty text for an index outside the lines.
    virtual std::string GetStringAt(int index);
    // Alphabetical insertion goes after equal lines; the other columns get "-" there.
    virtual int AddLine(const std::string& line, bool alphabetical);
    // Outside the lines nothing happens.
    virtual void SetLine(int index, const std::string& line);
    virtual int GetLineCount();
    virtual int GetLineIdx(const std::string& line);
    virtual void SetLineColorByText(const std::string& line, const Color& color);
    virtual void SetLineColor(int index, const Color& color);
    // Outside the lines nothing happens.
    virtual void RemoveLine(int index);
    virtual void RemoveAll();
    virtual int GetContentWidth();
    virtual int GetContentHeight();
    virtual void SetSelect(int index);

    void OnDetachedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderChanged() override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseWheel(int delta) override;

    void OnScrollPositionChanged(int id, double value) override;

    int mId = 0;
    Font* mFont = nullptr;
    ListListener* mListListener = nullptr;
    ScrollbarWidget* mScrollbar = nullptr; // not owned
    int mJustify = 0;                      // 0 left, 1 centred, others right
    std::vector<std::string> mLines;
    std::vector<Color> mLineColors;
    double mPosition = 0.0; // the line at the top, fractional while scrolling
    double mPageSize = 0.0;
    int mHiliteIdx = -1;
    int mSelectIdx = -1;
    ListWidget* mPrevColumn = nullptr;
    ListWidget* mNextColumn = nullptr;
    bool mSortFromChild = false; // sort by the next column first
    bool mDrawOutline = true;
    int mMaxNumericPlaces = 0; // the sort width
    int mItemHeight = -1;
    bool mDrawSelectWhenHilited = false;
    bool mDoFingerWhenHilited = true;

private:
    // The first column of the chain this list belongs to.
    ListWidget* FirstColumn();
    // Calls `visit` on every column of the chain, first to last.
    template <typename Visit> void ForEachColumn(Visit visit);
    bool IsLine(int index) const;
    int RowHeight();
    void SetCursorKind(int kind);
    // Moves the hilite of every column to `index`, telling each column's listener.
    void SetHilite(int index);
    void UpdateScrollbarMax();
};

} // namespace Kite
