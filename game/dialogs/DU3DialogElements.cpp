// The element lists of the skinned dialog: adding, counting, getting and removing its
// buttons, hyperlinks, edit fields, sliders, check boxes, images, texts and lines.
#include "game/dialogs/DU3Dialog.h"

#include "framework/widgets/Checkbox.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DLine.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/DU3Slider.h"
#include "game/toolkit/HyperlinkWidgetDU3.h"

namespace Kite {
namespace {

// The size is cast to int so that the comparison stays signed. A list of three accepts 0, 1 and 2,
// while -1 and 3 are refused; an empty list accepts nothing.
template <typename T> bool InRange(const std::vector<std::shared_ptr<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size());
}

// The element at `index`, or a shared empty pointer outside the list. The empty pointer is
// handed out by reference, so it is reset before each use in case a caller assigned to it.
template <typename T>
std::shared_ptr<T>& ElementAt(std::vector<std::shared_ptr<T>>& list, int index)
{
    // There is one such pointer per element type, shared by all dialogs. A reference to it must
    // not be kept, because the next request outside a list of that type clears it again.
    static std::shared_ptr<T> empty;
    if (InRange(list, index))
        return list[static_cast<size_t>(index)];
    empty.reset();
    return empty;
}

// The elements behind the erased one move down: after removing 1 from a list of three, the former
// 2 answers to 1. Nothing is detached here, so this suits images, texts and lines, but not
// controls, which are child widgets too.
template <typename T> void EraseAt(std::vector<std::shared_ptr<T>>& list, int index)
{
    if (InRange(list, index))
        list.erase(list.begin() + index);
}

template <typename T> int CountOf(const std::vector<std::shared_ptr<T>>& list)
{
    return static_cast<int>(list.size());
}

} // namespace

// The HasWidget test lets a control be attached repeatedly without entering the child list twice.
// AttachControls relies on it, since the Add... methods have already attached their controls.
void DU3Dialog::AttachControl(Widget* widget)
{
    if (widget != nullptr && !HasWidget(widget))
        AddWidget(widget);
}

// A control that is already out is skipped, so the RemoveAll... methods work whether or not
// DetachControls ran before them.
void DU3Dialog::DetachControl(Widget* widget)
{
    if (widget != nullptr && HasWidget(widget))
        RemoveWidget(widget);
}

// The raw pointer becomes the sole property of a new shared_ptr, so it must come from new and must
// not already belong to another one. The same holds for the other Add... methods that take a
// pointer to an element. A null pointer is dropped without a trace.
void DU3Dialog::AddButton(DU3Button* button)
{
    if (button == nullptr)
        return;
    mButtons.emplace_back(button);
    AttachControl(button);
}

void DU3Dialog::AddHyperlink(HyperlinkWidgetDU3* hyperlink)
{
    if (hyperlink == nullptr)
        return;
    mHyperlinks.emplace_back(hyperlink);
    AttachControl(hyperlink);
}

void DU3Dialog::AddEdit(DU3Edit* edit)
{
    if (edit == nullptr)
        return;
    mEdits.emplace_back(edit);
    AttachControl(edit);
}

void DU3Dialog::AddSlider(DU3Slider* slider)
{
    if (slider == nullptr)
        return;
    mSliders.emplace_back(slider);
    AttachControl(slider);
}

void DU3Dialog::AddCheckbox(Checkbox* checkbox)
{
    if (checkbox == nullptr)
        return;
    mCheckboxes.emplace_back(checkbox);
    AttachControl(checkbox);
}

// Lines, like texts and images, are drawn by the dialog and are not widgets, so there is nothing
// to attach.
void DU3Dialog::AddLine(DLine* line)
{
    if (line != nullptr)
        mLines.emplace_back(line);
}

void DU3Dialog::AddText(UText* text)
{
    if (text != nullptr)
        mTexts.emplace_back(text);
}

// A null image is accepted and keeps its place in the list, so a later SetImage can supply the
// picture. The extent is not recomputed here; BuildFromTemplate does that once, after its last
// element.
void DU3Dialog::AddImage(Image* image, int x, int y, int width, int height, bool centered)
{
    auto element = std::make_shared<DImage>();
    element->mImage = image;
    element->mX = x;
    element->mY = y;
    element->mWidth = width;
    element->mHeight = height;
    element->mCentered = centered;
    mImages.push_back(std::move(element));
}

// The first matching type decides which list takes the widget. A null pointer fails each cast and
// gives false. Hyperlinks are not tried here and need AddHyperlink.
bool DU3Dialog::AddControl(Widget* widget)
{
    if (auto* button = dynamic_cast<DU3Button*>(widget)) {
        AddButton(button);
        return true;
    }
    if (auto* edit = dynamic_cast<DU3Edit*>(widget)) {
        AddEdit(edit);
        return true;
    }
    if (auto* slider = dynamic_cast<DU3Slider*>(widget)) {
        AddSlider(slider);
        return true;
    }
    if (auto* checkbox = dynamic_cast<Checkbox*>(widget)) {
        AddCheckbox(checkbox);
        return true;
    }
    return false;
}

int DU3Dialog::GetButtonCount()
{
    return CountOf(mButtons);
}
int DU3Dialog::GetHyperlinkCount()
{
    return CountOf(mHyperlinks);
}
int DU3Dialog::GetEditCount()
{
    return CountOf(mEdits);
}
int DU3Dialog::GetLineCount()
{
    return CountOf(mLines);
}
int DU3Dialog::GetImageCount()
{
    return CountOf(mImages);
}
int DU3Dialog::GetTextCount()
{
    return CountOf(mTexts);
}
int DU3Dialog::GetSliderCount()
{
    return CountOf(mSliders);
}
int DU3Dialog::GetCheckboxCount()
{
    return CountOf(mCheckboxes);
}

// The reference leads into the list itself: assigning to it replaces the element, without
// detaching the old button or attaching the new one. It becomes invalid once the list grows or
// shrinks, so code that keeps the button must copy the shared_ptr. The other getters share both
// rules.
std::shared_ptr<DU3Button>& DU3Dialog::GetButton(int index)
{
    return ElementAt(mButtons, index);
}
std::shared_ptr<HyperlinkWidgetDU3>& DU3Dialog::GetHyperlink(int index)
{
    return ElementAt(mHyperlinks, index);
}
std::shared_ptr<DU3Edit>& DU3Dialog::GetEdit(int index)
{
    return ElementAt(mEdits, index);
}
std::shared_ptr<DLine>& DU3Dialog::GetLine(int index)
{
    return ElementAt(mLines, index);
}
std::shared_ptr<DU3Slider>& DU3Dialog::GetSlider(int index)
{
    return ElementAt(mSliders, index);
}
std::shared_ptr<Checkbox>& DU3Dialog::GetCheckbox(int index)
{
    return ElementAt(mCheckboxes, index);
}

// Callers check the count first; an index outside the list still answers an empty pointer
// rather than reading past the end.
std::shared_ptr<DImage>& DU3Dialog::GetImage(int index)
{
    return ElementAt(mImages, index);
}
std::shared_ptr<UText>& DU3Dialog::GetText(int index)
{
    return ElementAt(mTexts, index);
}

// Only the dialog's share is released; an element whose shared_ptr was copied by a caller lives on
// until that copy goes.
void DU3Dialog::RemoveImage(int index)
{
    EraseAt(mImages, index);
}
void DU3Dialog::RemoveLine(int index)
{
    EraseAt(mLines, index);
}
void DU3Dialog::RemoveText(int index)
{
    EraseAt(mTexts, index);
}
void DU3Dialog::RemoveAllImages()
{
    mImages.clear();
}
void DU3Dialog::RemoveAllTexts()
{
    mTexts.clear();
}
void DU3Dialog::RemoveAllLines()
{
    mLines.clear();
}

// Only the picture changes; the position, size and centring given to AddImage stay. Null is
// allowed and leaves an element without a picture.
void DU3Dialog::SetImage(int index, Image* image)
{
    if (InRange(mImages, index))
        mImages[static_cast<size_t>(index)]->mImage = image;
}

void DU3Dialog::SetImagePosition(int index, int x, int y)
{
    if (InRange(mImages, index)) {
        mImages[static_cast<size_t>(index)]->mX = x;
        mImages[static_cast<size_t>(index)]->mY = y;
    }
}

// The buttons are detached while the list still keeps them alive, because clearing it may delete
// them and the child widgets are known by plain pointer. The focus index counts into mButtons, so
// it goes back to -1 rather than point into an empty list.
void DU3Dialog::RemoveAllButtons()
{
    for (const auto& button : mButtons)
        DetachControl(button.get());
    mButtons.clear();
    mFocusIndex = -1;
}

void DU3Dialog::RemoveAllHyperlinks()
{
    for (const auto& hyperlink : mHyperlinks)
        DetachControl(hyperlink.get());
    mHyperlinks.clear();
}

void DU3Dialog::RemoveAllEdits()
{
    for (const auto& edit : mEdits)
        DetachControl(edit.get());
    mEdits.clear();
}

void DU3Dialog::RemoveAllCheckboxes()
{
    for (const auto& checkbox : mCheckboxes)
        DetachControl(checkbox.get());
    mCheckboxes.clear();
}

void DU3Dialog::RemoveAllSliders()
{
    for (const auto& slider : mSliders)
        DetachControl(slider.get());
    mSliders.clear();
}

// DetachControls takes the controls out first, so the detaching inside each RemoveAll... finds
// nothing left to do. The dialog's size, frame and extent are not touched.
void DU3Dialog::ClearAll()
{
    DetachControls();
    RemoveAllButtons();
    RemoveAllHyperlinks();
    RemoveAllEdits();
    RemoveAllCheckboxes();
    RemoveAllSliders();
    RemoveAllImages();
    RemoveAllTexts();
    RemoveAllLines();
}

// Controls that are still attached are passed over. The others are added in this order, which
// differs from the one in BuildFromTemplate, where hyperlinks follow the buttons and sliders come
// before check boxes.
void DU3Dialog::AttachControls()
{
    for (const auto& button : mButtons)
        AttachControl(button.get());
    for (const auto& edit : mEdits)
        AttachControl(edit.get());
    for (const auto& checkbox : mCheckboxes)
        AttachControl(checkbox.get());
    for (const auto& slider : mSliders)
        AttachControl(slider.get());
    for (const auto& hyperlink : mHyperlinks)
        AttachControl(hyperlink.get());
}

// The lists keep their elements, so AttachControls can bring the same controls back with their
// state intact.
void DU3Dialog::DetachControls()
{
    for (const auto& button : mButtons)
        DetachControl(button.get());
    for (const auto& edit : mEdits)
        DetachControl(edit.get());
    for (const auto& checkbox : mCheckboxes)
        DetachControl(checkbox.get());
    for (const auto& slider : mSliders)
        DetachControl(slider.get());
    for (const auto& hyperlink : mHyperlinks)
        DetachControl(hyperlink.get());
}

} // namespace Kite
