#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/Insets.h"
#include "framework/widgets/Widget.h"

#include <string>

namespace Kite {

class DialogButton;
class Font;
class Graphics;
class Image;
class WidgetManager;

// What buttons a dialog gets along its bottom edge (ids 1000 and 1001).
using DialogButtonMode = int;
constexpr DialogButtonMode BUTTONS_NONE = 0;
constexpr DialogButtonMode BUTTONS_YES_NO = 1;
constexpr DialogButtonMode BUTTONS_OK_CANCEL = 2;
constexpr DialogButtonMode BUTTONS_FOOTER = 3; // one button labelled with the footer

constexpr int ID_YES = 1000;
constexpr int ID_NO = 1001;
constexpr int ID_OK = ID_YES;
constexpr int ID_CANCEL = ID_NO;

// The labels of the two-button modes, shared by every dialog for the whole run.
extern const std::string DIALOG_YES_STRING;
extern const std::string DIALOG_NO_STRING;
extern const std::string DIALOG_OK_STRING;
extern const std::string DIALOG_CANCEL_STRING;

// The framework's message box: a movable widget with a centred header, word-wrapped lines and
// a centred footer inside a frame, and up to two buttons along its bottom edge. The buttons are
// not its children but widgets of the manager kept directly in front of it, positioned in the
// dialog's parent coordinates, so a dialog with buttons must be a top-level widget. It reports
// its buttons to its dialog listener (the application) and keeps the id of the released button
// as its result.
class Dialog : public Widget, public ButtonListener
{
public:
    // The result while no button has been released.
    static constexpr int kNoResult = 0x7FFFFFFF;

    Dialog(int id, bool isModal, const std::string& header, const std::string& lines,
           const std::string& footer, int buttonMode);
    ~Dialog() override;

    // Each button keeps its own copy of the font.
    virtual void SetButtonFont(Font* font);
    // The dialog keeps its own copy of the font.
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    // The height that shows all of the dialog's texts and buttons at `width`.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();
    // Runs steps of the main loop until a button is released, the dialog leaves the manager or
    // the loop is told to end; with `autoKill` the application then closes the dialog. Must not
    // be called from inside an update or draw walk. In non-interactive runs it answers at once.
    virtual int WaitForResult(bool autoKill);

    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderChanged() override;
    // Colours 3 and 4 are also the buttons' label colours 0 and 1.
    void SetColor(int index, const Color& color) override;
    // Also places the buttons, in the dialog's parent coordinates.
    void Resize(int x, int y, int width, int height) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    void OnButtonPressed(int id) override;
    void OnButtonReleased(int id) override;

    DialogListener* mDialogListener = nullptr;
    Image* mComponentImage = nullptr; // not owned; drawn as a 3 x 3 box when set
    DialogButton* mYesButton = nullptr;
    DialogButton* mNoButton = nullptr;
    std::string mDialogHeader;
    std::string mDialogFooter;
    std::string mDialogLines;
    int mButtonMode = BUTTONS_NONE;
    Font* mHeaderFont = nullptr; // owned
    Font* mLinesFont = nullptr;  // owned
    int mTextAlign = 0;          // the lines' justification
    int mLineSpacingOffset = 0;
    int mButtonHeight = 24;
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mSpaceAfterHeader = 10;
    bool mDragging = false;
    int mDragMouseX = 0;
    int mDragMouseY = 0;
    int mId = 0;
    bool mIsModal = false;
    int mResult = kNoResult;
    int mButtonHorzSpacing = 8;
    int mButtonSidePadding = 0;

protected:
    // Makes the default header and lines fonts where none is set.
    void EnsureFonts();
};

} // namespace Kite
