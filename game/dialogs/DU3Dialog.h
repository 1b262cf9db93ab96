#pragma once

#include "framework/graphics/Rect.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/EditListener.h"
#include "game/app/ManagedDialog.h"
#include "game/dialogs/StretchDialog.h"
#include "game/toolkit/DU3SliderListener.h"

#include <memory>
#include <vector>

namespace Kite {

class Checkbox;
class DU3Button;
class DU3DialogTemplate;
class DU3Edit;
class DU3Slider;
class HyperlinkWidgetDU3;
class Image;
class PyroEffects;
class DialogOwner;
class Widget;
struct DImage;
struct DLine;
struct UText;

// Every dialog of the game: a stretched-frame dialog filled from a template with skinned
// buttons, hyperlinks, edit fields, sliders, check boxes, images, texts and lines. It opens
// and closes with a zoom of a snapshot that its owner screen renders for it, runs fireworks
// along its frame once open, answers Enter, the arrows and Tab, and reports every button
// release to its owner's OnDialogButton (a DialogOwner: the screen base, whose class the
// dialogs do not know).
//
// Life: construct with (id, owner, modal), BuildFromTemplate, Show. Close zooms out and then
// removes the dialog; the application deletes it after the frame. Owners keep a DialogHandle,
// never a plain pointer: a dialog can be deleted behind their back.
class DU3Dialog : public StretchDialog,
                  public EditListener,
                  public DU3SliderListener,
                  public CheckboxListener,
                  public ManagedDialog
{
public:
    // `owner` may be null: the dialog then renders its own snapshot and button results are
    // dropped.
    DU3Dialog(int id, DialogOwner* owner, bool modal);
    ~DU3Dialog() override;

    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void KeyDown(int keyCode) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    // A button or hyperlink was released: the owner's OnDialogButton (dialog id, button id).
    // Concrete dialogs override it to handle their buttons themselves.
    void OnButtonReleased(int id) override;

    // --- Building ---
    virtual void BuildFromTemplate(DU3DialogTemplate& dialogTemplate);
    // Detaches the controls and empties every element list.
    virtual void ClearAll();

    // --- Drawing parts ---
    virtual void DrawImages(Graphics* g);
    virtual void DrawTexts(Graphics* g);
    virtual void DrawLines(Graphics* g);

    // --- Elements. Add... take ownership. Get... of buttons, hyperlinks, edits, lines,
    // sliders and check boxes answer a shared empty pointer outside 0..count-1; GetImage and
    // GetText require a valid index. Remove... and Set... ignore an index outside the range.
    virtual void AddButton(DU3Button* button);
    virtual void AddHyperlink(HyperlinkWidgetDU3* hyperlink);
    virtual void AddEdit(DU3Edit* edit);
    virtual void AddLine(DLine* line);
    virtual int GetButtonCount();
    virtual int GetHyperlinkCount();
    virtual int GetEditCount();
    virtual int GetLineCount();
    virtual void RemoveAllButtons();
    virtual void RemoveAllHyperlinks();
    virtual void RemoveAllEdits();
    virtual void RemoveAllCheckboxes();
    virtual void RemoveAllSliders();
    virtual void RemoveAllLines();
    virtual std::shared_ptr<DU3Button>& GetButton(int index);
    virtual std::shared_ptr<HyperlinkWidgetDU3>& GetHyperlink(int index);
    virtual std::shared_ptr<DU3Edit>& GetEdit(int index);
    virtual std::shared_ptr<DLine>& GetLine(int index);
    virtual void AddImage(Image* image, int x, int y, int width, int height, bool centered);
    virtual int GetImageCount();
    virtual std::shared_ptr<DImage>& GetImage(int index);
    virtual void RemoveImage(int index);
    virtual void RemoveLine(int index);
    virtual void RemoveAllImages();
    virtual void SetImage(int index, Image* image);
    virtual void SetImagePosition(int index, int x, int y);
    virtual void AddText(UText* text);
    virtual int GetTextCount();
    virtual void RemoveText(int index);
    virtual std::shared_ptr<UText>& GetText(int index);
    virtual void RemoveAllTexts();
    virtual void AddSlider(DU3Slider* slider);
    virtual int GetSliderCount();
    virtual std::shared_ptr<DU3Slider>& GetSlider(int index);
    virtual void AddCheckbox(Checkbox* checkbox);
    virtual int GetCheckboxCount();
    virtual std::shared_ptr<Checkbox>& GetCheckbox(int index);
    // A button, edit, slider or check box goes to its Add...; false (and not taken) for any
    // other widget.
    virtual bool AddControl(Widget* widget);

    // --- Opening and closing ---
    // Starts the zoom-out; the dialog removes itself when it ends.
    virtual void Close();
    // Removes the dialog from the application at once; it is deleted after the frame.
    void Remove() override;
    virtual void SetZoomInTime(float seconds);  // ignored when negative
    virtual void SetZoomOutTime(float seconds); // ignored when negative
    virtual void SetStartScale(float percent);  // ignored outside 0..100
    virtual float GetZoomInTime();
    virtual float GetZoomOutTime();
    virtual float GetStartScale();
    // Buttons, edits, check boxes, sliders and hyperlinks as child widgets, or out again.
    virtual void AttachControls();
    virtual void DetachControls();
    // The controls drawn by hand at their places, while they are detached.
    virtual void DrawControls(Graphics* g);
    // Registers the dialog with the application under its id (an open dialog of the same id
    // is closed and deleted) and with the screen manager.
    virtual void Show();
    virtual void SetOwner(DialogOwner* owner);
    virtual DialogOwner* GetOwner();
    // Whether the owner is that screen (null owns none).
    bool BelongsTo(const ManagedScreen* screen) override;

    // --- Snapshot of the zoom ---
    virtual Image* GetSnapshot();
    // Takes ownership, deletes the previous snapshot and marks the snapshot ready.
    virtual void SetSnapshot(Image* snapshot);
    // A new memory image of the dialog's size with the dialog drawn into it.
    virtual Image* RenderSnapshot();
    // Frame, lines, images, texts and controls at the origin, then DetachControls.
    virtual void DrawForSnapshot(Graphics* g);
    // The dialog's rectangle, in its own coordinates, grown to cover its images.
    virtual Rect* GetExtent();
    // The size of the snapshot: the dialog's, 0 for a size below 1, and never more than
    // kMaxSnapshotSide, so that a broken template cannot ask for a picture beyond memory.
    static constexpr int kMaxSnapshotSide = 4096;
    int SnapshotWidth() const;
    int SnapshotHeight() const;

    // --- Fireworks along the frame ---
    virtual void StartFireworks();
    virtual void StopFireworks();
    virtual void DrawFireworks(Graphics* g);
    virtual void UpdateFireworks();
    // Whether the dialog's look changes from update to update: its snapshot not yet there, a
    // zoom running or a firework burning.
    bool IsMoving() const;
    virtual void SetPyroIndex(int index);

    // --- Keyboard focus over the buttons, in their order ---
    // The hovered button becomes the focused one.
    virtual void OnButtonHover(DU3Button* button);
    virtual void FocusPreviousButton();
    virtual void FocusNextButton();
    virtual void SetFocusedButton(int index);
    // Reports the focused button's release, as a mouse release does.
    virtual void PressFocusedButton();

    DialogOwner* mOwner = nullptr; // not owned
    std::vector<std::shared_ptr<DU3Button>> mButtons;
    std::vector<std::shared_ptr<DU3Edit>> mEdits;
    std::vector<std::shared_ptr<HyperlinkWidgetDU3>> mHyperlinks;
    std::vector<std::shared_ptr<DU3Slider>> mSliders;
    std::vector<std::shared_ptr<Checkbox>> mCheckboxes;
    std::vector<std::shared_ptr<DImage>> mImages;
    std::vector<std::shared_ptr<UText>> mTexts;
    std::vector<std::shared_ptr<DLine>> mLines;
    std::vector<std::shared_ptr<PyroEffects>> mFireworks;
    float mZoomInTime = 0.3f;
    float mZoomOutTime = 0.3f;
    float mStartScale = 25.0f;
    float mElapsed = 0.0f;
    bool mZoomingIn = true;
    bool mZoomingOut = false;
    bool mSnapshotReady = false;
    bool mSnapshotRequested = false;
    bool mNoDrag = true;
    Image* mSnapshot = nullptr; // owned
    bool mAnimating = false;
    bool mWasMoving = false;
    int mPyroIndex = -1;
    int mFocusIndex = -1;
    Rect mExtent;

private:
    friend class DialogHandle;

    // Draws the snapshot scaled by `t` (0..1) around the dialog's centre and faded by it.
    void DrawZoom(Graphics* g, float t, bool overshoot);
    // The frame (or the framework look), lines, images and texts.
    void DrawContent(Graphics* g);
    // Asks the owner for a snapshot, or renders one at once without an owner.
    void RequestSnapshot();
    void AttachControl(Widget* widget);
    void DetachControl(Widget* widget);
    void ComputeExtent();

    // Held by the dialog, watched by its handles; it goes first in the destructor.
    std::shared_ptr<DU3Dialog> mLifeToken;
};

} // namespace Kite
