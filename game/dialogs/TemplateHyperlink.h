#pragma once

namespace Kite {

class ButtonListener;
class Font;
class HyperlinkWidgetDU3;
struct DU3HyperlinkTemplate;

// A new hyperlink of a template element, reporting to `listener`: its target and shown text
// from "link", the shown text replaced by "text" when that is not empty, the colours, an
// underline one pixel thick one pixel below the baseline, and, with a font, the rectangle of
// the shown text at (x, y). A "font" that names no bound font gives `unknownFont` (null: none).
HyperlinkWidgetDU3* BuildTemplateHyperlink(const DU3HyperlinkTemplate& source,
                                           ButtonListener* listener, Font* unknownFont);

} // namespace Kite
