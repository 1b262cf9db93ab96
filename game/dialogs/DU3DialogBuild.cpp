// Building a skinned dialog from its template: every element in the template's order, then
// the rectangle, the frame and the extent.
#include "game/dialogs/DU3Dialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "game/app/GameResources.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DLine.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/TemplateHyperlink.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/DU3Slider.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"

namespace Kite {
namespace {

// Edit field and text colours are read from the template without an alpha, so it is fixed at 255
// here; a line has its own alpha and builds its Color directly. The channels are passed on as the
// template gave them, without clamping.
Color Opaque(int red, int green, int blue)
{
    return Color(red, green, blue, 255);
}

// An id the text manager does not know comes back unchanged. Text that Load has already translated
// therefore passes through this second lookup as it is, unless it happens to be a known id itself.
std::string Translate(const std::string& text)
{
    return TextManager::Instance()->GetText(text);
}

// The caller must hand the raw pointer to AddEdit, which takes ownership and attaches the field.
// Everything is set before that, so mTakeFocusOnAttach, the text and the limits are in place when
// the field joins the dialog.
DU3Edit* BuildEdit(const DU3EditTemplate& source, EditListener* listener)
{
    auto* edit = new DU3Edit(source.id, listener);
    edit->Resize(source.x, source.y, source.width, source.height);
    edit->SetText(Translate(source.defaultText), true);
    // An empty name or a failed load gives null, and the field then keeps the mBoxImage it was
    // constructed with.
    if (MemoryImage* box = LoadTemplateImage(source.image))
        edit->mBoxImage = box;
    if (!source.font.empty())
        edit->SetFont(GetFontByName(source.font));
    edit->SetColor(2, Opaque(source.fontRed, source.fontGreen, source.fontBlue));
    edit->SetColor(3, Opaque(source.hiliteRed, source.hiliteGreen, source.hiliteBlue));
    edit->SetColor(4, Opaque(source.hFontRed, source.hFontGreen, source.hFontBlue));
    // A maxChars of 0 leaves the field's own limit in place. maxPixels has no such test: its value
    // is copied even when it is 0.
    if (source.maxChars != 0)
        edit->mMaxChars = source.maxChars;
    edit->mMaxPixels = source.maxPixels;
    edit->mTransparent = source.transparent;
    edit->mTakeFocusOnAttach = source.alwaysFocus;
    return edit;
}

UText* BuildText(const DU3TextTemplate& source)
{
    auto* text = new UText;
    text->mText = Translate(source.text);
    text->mX = source.x;
    text->mY = source.y;
    text->mWidth = source.width;
    text->mHeight = source.height;
    text->mColor = Opaque(source.red, source.green, source.blue);
    text->mShadow = source.shadow;
    text->mShadowColor = Opaque(source.sRed, source.sGreen, source.sBlue);
    text->mCenter = source.center;
    if (!source.font.empty())
        text->mFont = GetFontByName(source.font);
    return text;
}

// Either picture may be null when its name is empty or cannot be loaded, and is passed on as such.
// The template has no starting value, so a slider begins at 0 and the dialog's code has to move it
// afterwards.
DU3Slider* BuildSlider(const DU3SliderTemplate& source, DU3SliderListener* listener)
{
    auto* slider = new DU3Slider(LoadTemplateImage(source.track), LoadTemplateImage(source.thumb),
                                 source.id, listener);
    slider->SetValue(0);
    slider->mDragging = false;
    slider->mHorizontal = source.horizontal;
    slider->Resize(source.x, source.y, source.width, source.height);
    return slider;
}

// Both looks are halves of the checked image: unchecked left, checked right.
Checkbox* BuildCheckbox(const DU3CheckboxTemplate& source, CheckboxListener* listener)
{
    auto* checkbox = new Checkbox(source.id, listener);
    checkbox->Resize(source.x, source.y, source.width, source.height);
    checkbox->mChecked = source.checked;
    checkbox->mUncheckedImage = LoadTemplateImage(source.uncheckedImage);
    MemoryImage* checked = LoadTemplateImage(source.checkedImage);
    checkbox->mCheckedImage = checked;
    if (checked != nullptr) {
        // A checked image of 64 by 32 gives the unchecked rectangle (0, 0, 32, 32) and the checked
        // one (32, 0, 32, 32). With an odd width the division rounds down: 41 gives two halves of
        // 20, and the last column belongs to neither. Without a checked image both rectangles keep
        // their defaults.
        const int half = checked->mWidth / 2;
        checkbox->mUncheckedRect = Rect(0, 0, half, checked->mHeight);
        checkbox->mCheckedRect = Rect(half, 0, half, checked->mHeight);
    }
    return checkbox;
}

DLine* BuildLine(const DU3LineTemplate& source)
{
    auto* line = new DLine;
    line->mX0 = source.x0;
    line->mY0 = source.y0;
    line->mX1 = source.x1;
    line->mY1 = source.y1;
    line->mWidth = source.width;
    line->mColor = Color(source.red, source.green, source.blue, source.alpha);
    return line;
}

} // namespace

// Elements are added to what the dialog already holds, so building it again needs ClearAll first.
// The controls are attached one by one as they are added, before the dialog has its size;
// ComputeExtent comes last because it reads both that size and the finished image list.
void DU3Dialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    mComponentImage = LoadTemplateImage(dialogTemplate.GetBackground());
    mNoDrag = dialogTemplate.mNoDrag;
    mPyroIndex = dialogTemplate.mPyroIndex;

    std::vector<std::shared_ptr<DU3Button>> buttons;
    dialogTemplate.BuildButtons(&buttons, this);
    for (auto& button : buttons) {
        button->SetDialogHoverObserver(this);
        // The button already belongs to a shared_ptr, so it is pushed and attached here instead of
        // going through AddButton. That method would wrap the raw pointer in a second, independent
        // owner, and the button would be deleted twice.
        mButtons.push_back(button);
        AttachControl(button.get());
    }
    for (const DU3HyperlinkTemplate& source : dialogTemplate.GetHyperlinkTemplates())
        AddHyperlink(BuildTemplateHyperlink(source, this, nullptr));
    for (const DU3EditTemplate& source : dialogTemplate.GetEditTemplates())
        AddEdit(BuildEdit(source, this));
    // An image that cannot be loaded still becomes an element, with a null picture, so the indexes
    // used by GetImage and SetImage keep following the template's order.
    for (const DU3ImageTemplate& source : dialogTemplate.GetImageTemplates())
        AddImage(LoadTemplateImage(source.image), source.x, source.y, source.width, source.height,
                 source.center);
    for (const DU3TextTemplate& source : dialogTemplate.GetTextTemplates())
        AddText(BuildText(source));
    for (const DU3SliderTemplate& source : dialogTemplate.GetSliderTemplates())
        AddSlider(BuildSlider(source, this));
    for (const DU3CheckboxTemplate& source : dialogTemplate.GetCheckboxTemplates())
        AddCheckbox(BuildCheckbox(source, this));
    for (const DU3LineTemplate& source : dialogTemplate.GetLineTemplates())
        AddLine(BuildLine(source));

    Resize(dialogTemplate.mX, dialogTemplate.mY, dialogTemplate.mWidth, dialogTemplate.mHeight);

    bool complete = true;
    for (const std::string& piece : dialogTemplate.mFrame)
        complete = complete && !piece.empty();
    // The frame is set only when every piece has a name; a single empty one leaves the dialog
    // without these frame images. The test looks at names alone, so a named piece that fails to
    // load reaches SetFrame as null.
    if (complete) {
        using Piece = DU3DialogTemplate::FramePiece;
        const auto load = [&](Piece piece) {
            return LoadTemplateImage(dialogTemplate.mFrame[piece]);
        };
        SetFrame(load(DU3DialogTemplate::kLeftTop), load(DU3DialogTemplate::kCenterTop),
                 load(DU3DialogTemplate::kRightTop), load(DU3DialogTemplate::kLeftBottom),
                 load(DU3DialogTemplate::kCenterBottom), load(DU3DialogTemplate::kRightBottom),
                 load(DU3DialogTemplate::kLeft), load(DU3DialogTemplate::kRight),
                 dialogTemplate.mRed, dialogTemplate.mGreen, dialogTemplate.mBlue, 255);
    }
    ComputeExtent();
}

void DU3Dialog::ComputeExtent()
{
    mExtent = Rect(0, 0, mWidth, mHeight);
    for (const auto& element : mImages) {
        if (element->mImage == nullptr)
            continue;
        const int x = element->mX;
        const int y = element->mY;
        // The picture's own size counts here, not the width and height stored in the element.
        const int w = element->mImage->mWidth;
        const int h = element->mImage->mHeight;
        if (x < mExtent.mX) {
            mExtent.mX = x;
            mExtent.mWidth -= x;
        }
        if (y < mExtent.mY) {
            mExtent.mY = y;
            mExtent.mHeight -= y;
        }
        if (x + w > mExtent.mWidth)
            mExtent.mWidth = x + w;
        if (y + h > mExtent.mHeight)
            mExtent.mHeight = y + h;
    }
}

} // namespace Kite
