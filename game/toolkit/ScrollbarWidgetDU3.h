#pragma once

#include "framework/widgets/ScrollbarWidget.h"

namespace Kite {

class Graphics;
class Image;
class ScrollListener;

// The game's scroll bar: image arrows at its ends, no track, and a thumb drawn from an image
// (at its own size or stretched) or as a bevelled box. The in-use flag tells owners that the
// player is scrolling with it (an arrow pressed, paging or dragging).
class ScrollbarWidgetDU3 : public ScrollbarWidget
{
public:
    // The pictures are not owned; the arrows are ids 0 (up) and 1 (down), disabled at first.
    ScrollbarWidgetDU3(int id, ScrollListener* listener, Image* upImage, Image* downImage,
                       Image* thumbImage);
    ~ScrollbarWidgetDU3() override;

    // Vertical: as wide as the wider of the up arrow and the thumb picture, arrows centred.
    void ResizeScrollbar(int x, int y, int width, int height) override;
    void DrawThumb(Graphics* g, int x, int y, int width, int height) override;
    int GetThumbSize() override;
    virtual void DrawThumbBar(Graphics* g);

    void Draw(Graphics* g) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void OnButtonPressed(int id) override;

    bool mStretchThumb = false;
    bool mInUse = false;
    Image* mThumbImage = nullptr; // not owned
};

} // namespace Kite
