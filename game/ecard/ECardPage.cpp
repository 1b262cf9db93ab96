// Building the e-card screen's pages from their layouts: buttons, edit fields, image elements
// and hyperlinks, the slot labels of page 0 and the next button.
#include "game/ecard/ECard.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/TemplateHyperlink.h"
#include "game/ecard/TempImage.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"

namespace Kite {
namespace {

// Fields taller than this are multi-line.
constexpr int kSingleLineMaxHeight = 30;
const char* const kEmptySlotLabel = "...";

// The bound font of a layout's name; the default font for an empty or unknown name.
Font* PageFont(const std::string& name)
{
    Font* font = GetFontByName(name);
    return font != nullptr ? font : FONT_DEFAULT;
}

Color Opaque(int red, int green, int blue)
{
    return Color(red, green, blue, 255);
}

} // namespace

// Switches the screen to page 0, whose first buttons are the cake slots, or to page 1. Another
// number, or a page without a layout, leaves the present page standing, because the test comes
// before ClearPage.
void ECard::BuildPage(int page)
{
    if (page < 0 || page > 1 || mPageLayouts[page] == nullptr)
        return;
    mCurrentPage = page;
    // The old buttons must be gone before new ones are added: LabelSlots takes mButtons[i] as slot
    // i, counted from 0.
    ClearPage();
    DU3DialogTemplate& layout = *mPageLayouts[page];
    BuildButtons(layout);
    BuildEdits(layout);
    // Image elements are not added as widgets; they live in mPageImages alone, so ClearPage only
    // has to empty that list.
    for (const DU3ImageTemplate& source : layout.GetImageTemplates()) {
        auto element = std::make_shared<TempImage>();
        element->image = LoadTemplateImage(source.image);
        element->x = source.x;
        element->y = source.y;
        element->mirror = source.mirror;
        mPageImages.push_back(std::move(element));
    }
    BuildHyperlinks(layout);
    if (page == 0) {
        // Without a player there are no cakes to name, and the buttons keep the layout's labels.
        if (PlayerManager::Instance()->GetCurrentPlayer() == nullptr)
            return;
        LabelSlots();
    }
    UpdateNextButton();
}

// Buttons are kept in the layout's order, which on page 0 decides which button stands for which
// slot.
void ECard::BuildButtons(DU3DialogTemplate& layout)
{
    for (const DU3ButtonTemplate& source : layout.GetButtonTemplates()) {
        auto button = std::make_shared<DU3Button>(source.id, this);
        button->Resize(source.x, source.y, source.width, source.height);
        // The page shows the label as the layout writes it, not as a text id.
        button->mLabel = source.writtenText;
        button->mShowHandCursorOnHover = true;
        // Set only when a picture was loaded; otherwise the button keeps the one it was
        // constructed with, if it has one.
        if (MemoryImage* over = LoadTemplateImage(source.overImage))
            button->mOverImage = over;
        if (MemoryImage* pressed = LoadTemplateImage(source.pressedImage))
            button->mDownImage = pressed;
        // The list shares ownership of the button, while AddWidget gets a bare pointer. The button
        // therefore has to stay in the list until ClearPage has removed the widget.
        mButtons.push_back(button);
        AddWidget(button.get());
        if (source.shadow) {
            button->mLabelShadow = true;
            button->mShadowColor = Opaque(source.sRed, source.sGreen, source.sBlue);
        }
        button->SetColor(0, Opaque(source.fontRed, source.fontGreen, source.fontBlue));
        button->SetColor(1, Opaque(source.hFontRed, source.hFontGreen, source.hFontBlue));
        button->SetFont(PageFont(source.font));
    }
}

void ECard::BuildEdits(DU3DialogTemplate& layout)
{
    for (const DU3EditTemplate& source : layout.GetEditTemplates()) {
        auto edit = std::make_shared<DU3Edit>(source.id, this);
        // A field 30 high is still single-line, one 31 high is multi-line.
        edit->mMultiline = source.height > kSingleLineMaxHeight;
        edit->Resize(source.x, source.y, source.width, source.height);
        edit->SetText(source.writtenDefaultText, true);
        // A missing limit is 0 characters, as the layout gives it.
        edit->mMaxChars = source.maxChars;
        // Unlike the character limit, a pixel limit of zero or less is not passed on, and the edit
        // keeps its own.
        if (source.maxPixels > 0)
            edit->mMaxPixels = source.maxPixels;
        edit->mTakeFocusOnAttach = source.alwaysFocus;
        mEdits.push_back(edit);
        AddWidget(edit.get());
        edit->mLeftAligned = true;
        edit->SetFont(PageFont(source.font));
        edit->SetColor(2, Opaque(source.fontRed, source.fontGreen, source.fontBlue));
        edit->SetColor(3, Opaque(source.hiliteRed, source.hiliteGreen, source.hiliteBlue));
        edit->SetColor(4, Opaque(source.hFontRed, source.hFontGreen, source.hFontBlue));
        if (MemoryImage* box = LoadTemplateImage(source.image))
            edit->mBoxImage = box;
        edit->mTransparent = source.transparent;
    }
}

void ECard::BuildHyperlinks(DU3DialogTemplate& layout)
{
    for (const DU3HyperlinkTemplate& source : layout.GetHyperlinkTemplates()) {
        std::shared_ptr<HyperlinkWidgetDU3> link(
            BuildTemplateHyperlink(source, this, FONT_DEFAULT));
        link->mShowHandCursorOnHover = true;
        // Comes before the move, which leaves link empty.
        AddWidget(link.get());
        mHyperlinks.push_back(std::move(link));
    }
}

// Only the slot buttons that exist get a label: a short layout has fewer, and cakes past the
// fifth are on no button.
void ECard::LabelSlots()
{
    const std::vector<ZozuElementsPtr>& cakes =
        PlayerManager::Instance()->GetCurrentPlayer()->GetWeddingCakes();
    // With three cakes and five buttons, buttons 0 to 2 show the cakes' names and buttons 3 and 4
    // the empty label.
    for (size_t i = 0; i < static_cast<size_t>(kSlotCount) && i < mButtons.size(); ++i)
        mButtons[i]->mLabel = i < cakes.size() ? cakes[i]->name : kEmptySlotLabel;
}

// Takes the widgets off the screen before the lists let go of them. In the other order the screen
// could be left with pointers to destroyed widgets.
void ECard::ClearPage()
{
    // A widget that is no longer on the screen is skipped and only dropped from its list.
    for (const auto& button : mButtons)
        if (HasWidget(button.get()))
            RemoveWidget(button.get());
    for (const auto& edit : mEdits)
        if (HasWidget(edit.get()))
            RemoveWidget(edit.get());
    for (const auto& link : mHyperlinks)
        if (HasWidget(link.get()))
            RemoveWidget(link.get());
    mButtons.clear();
    mEdits.clear();
    mHyperlinks.clear();
    mPageImages.clear();
}

} // namespace Kite
