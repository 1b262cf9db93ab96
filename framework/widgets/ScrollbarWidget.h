#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Kite {

class Graphics;
class ScrollListener;
class ScrollbuttonWidget;

// A vertical or horizontal scroll bar: an arrow button at each end (its children, ids 0 and
// 1), a track and a thumb whose size shows the page and whose position shows the value, from
// 0 to maximum - page size. Every change of the value goes to the listener. It stays disabled,
// with its buttons, until the maximum exceeds the page size.
class ScrollbarWidget : public Widget, public ButtonListener
{
public:
    // The listener must not be null: every value change calls it.
    ScrollbarWidget(int id, ScrollListener* listener);
    // Removes and deletes its children, the buttons among them.
    ~ScrollbarWidget() override;

    virtual void SetHideWhenNoScroll(bool hide);
    virtual void SetMaxValue(double maxValue);
    virtual void SetPageSize(double pageSize);
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Resizes the bar and places the buttons at its ends; use it rather than Resize.
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    virtual bool AtBottom();
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics* g, int x, int y, int width, int height);
    virtual int GetTrackSize();
    virtual int GetThumbSize();
    virtual int GetThumbPosition();
    virtual void ClampValue();
    virtual void SetThumbPosition(int position);
    // -1 before the thumb, 1 at or past its end, 0 on it (along the bar's direction).
    virtual int CompareWithThumb(int x, int y);

    void Update() override;
    void Draw(Graphics* g) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    void OnButtonPressed(int id) override;
    void OnButtonHeld(int id) override;

    int mId = 0;
    ScrollListener* mScrollListener = nullptr;
    ScrollbuttonWidget* mUpButton = nullptr;   // owned child
    ScrollbuttonWidget* mDownButton = nullptr; // owned child
    double mValue = 0.0;
    double mMaxValue = 0.0;
    double mPageSize = 0.0;
    bool mHorizontal = false;
    bool mInvisIfNoScroll = false;
    bool mPressedOnThumb = false; // dragging the thumb
    int mMouseDownThumbPos = 0;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    int mUpdateMode = 0; // paging: 0 none, 1 toward the start, 2 toward the end
    int mUpdateAcc = 0;  // page repeat counter
    int mButtonAcc = 0;  // arrow repeat counter
    int mLastMouseX = 0;
    int mLastMouseY = 0;

private:
    // The page repeat of Update in one direction: -1 toward the start, 1 toward the end.
    void RepeatPage(int side);
};

} // namespace Kite
