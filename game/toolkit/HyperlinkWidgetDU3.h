#pragma once

#include "framework/widgets/HyperlinkWidget.h"

#include <string>

namespace Kite {

class ButtonListener;
class Graphics;

// The game's text link: its display text centred in its area, underlined, in the link colour
// or the over colour. Its label names a file of the installation, which a left click opens
// (only a regular file inside the data root). A press shows the pressed-hand cursor.
class HyperlinkWidgetDU3 : public HyperlinkWidget
{
public:
    HyperlinkWidgetDU3(int id, ButtonListener* listener);
    ~HyperlinkWidgetDU3() override;

    // The link target and the display text both become `text`.
    void SetLabel(const std::string& text);
    // With `apply` the display text becomes `text`; the target stays.
    void SetLink(const std::string& text, bool apply);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;

    std::string mDisplayText;
};

} // namespace Kite
