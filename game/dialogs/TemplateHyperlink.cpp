/*
 * Turns one hyperlink element of a dialog template into a new widget, setting font and texts first
 * because the widget's size is measured from them.
 */
#include "game/dialogs/TemplateHyperlink.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "game/app/GameResources.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"

namespace Kite {

HyperlinkWidgetDU3* BuildTemplateHyperlink(const DU3HyperlinkTemplate& source,
                                           ButtonListener* listener, Font* unknownFont)
{
    // Returned as a plain pointer from new, so the caller has to see to its deletion.
    auto* link = new HyperlinkWidgetDU3(source.id, listener);
    if (!source.font.empty()) {
        Font* font = GetFontByName(source.font);
        link->SetFont(font != nullptr ? font : unknownFont);
    }
    link->SetLabel(source.link);
    if (!source.text.empty())
        link->SetLink(source.text, true);
    // Has to follow SetFont, SetLabel and SetLink, since the width is that of the final shown
    // text. Without a font the position is not set either.
    if (link->mFont != nullptr)
        link->Resize(source.x, source.y, link->mFont->StringWidth(link->mDisplayText),
                     link->mFont->GetHeight());
    link->mColor = Color(source.fontRed, source.fontGreen, source.fontBlue, 255);
    link->mOverColor = Color(source.hFontRed, source.hFontGreen, source.hFontBlue, 255);
    link->mUnderlineSize = 1;
    link->mUnderlineOffset = 1;
    return link;
}

} // namespace Kite
