/*
 * Builds a fixed scene of widgets for drawing and input tests. The constructor runs one private
 * method per group; these methods use Make to create, place and own a widget, set its state, and
 * use Add to put it in the manager and note it for removal. Generated pictures and the list font
 * stay with the gallery, while the widgets hold raw pointers to them. Groups are added in call
 * order, which decides what lies on top among equal z-orders. The app and the manager must outlive
 * the gallery, because its destructor still takes its widgets out of the tree.
 */
#pragma once

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/WidgetManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandardWidgetTests {

// Every standard widget in its states, side by side in an 800 x 600 manager: buttons drawn and
// from pictures, check boxes, scroll bars, a slider, a two-column list, edit fields and four
// dialogs. States are set through the widgets' operations and fields. The pictures are
// generated; `imageFont` (may be null) labels the image buttons and the list.
class WidgetGallery : public Kite::ButtonListener,
                      public Kite::ScrollListener,
                      public Kite::SliderListener,
                      public Kite::EditListener
{
public:
    WidgetGallery(Kite::KiteAppBase* app, Kite::WidgetManager* manager, Kite::Font* imageFont)
        : mApp(app), mManager(manager)
    {
        // Must come first: the backdrop fills the whole area, and if it were added later with the
        // same z-order it would be drawn over the widgets before it.
        Background();
        Buttons(imageFont);
        Checkboxes();
        Scrollbars();
        SliderAndList(imageFont);
        Edits();
        Dialogs();
    }
    ~WidgetGallery() override
    {
        // Detaches the widgets while they still exist; mOwned deletes them afterwards, so nothing
        // else may delete them. A widget that a test has already removed has no parent and is
        // skipped.
        for (Kite::Widget* widget : mTopLevel)
            if (widget->mParent != nullptr)
                widget->mParent->RemoveWidget(widget);
    }
    // Widgets keep the gallery's address as their listener and the manager keeps raw widget
    // pointers, so the gallery has to stay one object in one place.
    WidgetGallery(const WidgetGallery&) = delete;
    WidgetGallery& operator=(const WidgetGallery&) = delete;

    // The field the key test types into.
    Kite::EditWidget* mTypingField = nullptr;

private:
    // A plain widget painting the gallery's backdrop.
    class Backdrop : public Kite::Widget
    {
    public:
        void Draw(Kite::Graphics* g) override
        {
            g->SetColor(Kite::Color(40, 60, 90));
            g->FillRect(0, 0, mWidth, mHeight);
        }
    };

    // Creates a widget from `args`, gives it its rectangle and stores it in mOwned. The returned
    // pointer is only borrowed. The widget is not in the manager yet, so a caller can finish its
    // state before calling Add.
    template <typename T, typename... Args> T* Make(int x, int y, int w, int h, Args&&... args)
    {
        auto widget = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = widget.get();
        raw->Resize(x, y, w, h);
        mOwned.push_back(std::move(widget));
        return raw;
    }
    void Add(Kite::Widget* widget)
    {
        mManager->AddWidget(widget);
        // Remembered so that the destructor can detach it. Children that a widget makes for
        // itself, such as a dialog's buttons, are not listed here.
        mTopLevel.push_back(widget);
    }

    // A picture with a one-pixel border of `edge` and `fill` inside.
    Kite::MemoryImage* Picture(int w, int h, uint32_t fill, uint32_t edge)
    {
        mImages.push_back(std::make_unique<Kite::MemoryImage>(mApp));
        Kite::MemoryImage* image = mImages.back().get();
        image->Create(w, h);
        uint32_t* bits = image->GetBits();
        // The outermost pixels take `edge`. For 80 x 24 these are columns 0 and 79 and rows 0 and
        // 23.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bits[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? edge : fill;
        // The pixels were written straight into the buffer, so the image has to be told that they
        // changed and work out its alpha flags again.
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
        return image;
    }
    // Several pictures side by side in one strip.
    Kite::MemoryImage* Strip(int w, int h, const std::vector<uint32_t>& fills)
    {
        const int count = static_cast<int>(fills.size());
        mImages.push_back(std::make_unique<Kite::MemoryImage>(mApp));
        Kite::MemoryImage* image = mImages.back().get();
        image->Create(w * count, h);
        uint32_t* bits = image->GetBits();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * count; ++x) {
                // Taking x modulo the cel width gives each cel its own black border. With w = 80,
                // columns 79 and 80 are both edges, the last of the first cel and the first of the
                // second.
                const bool edge = x % w == 0 || y == 0 || x % w == w - 1 || y == h - 1;
                // A row is w * count pixels long, not w. The quotient x / w picks the cel's
                // colour: with w = 80, x = 100 lies in cel 1.
                bits[y * w * count + x] = edge ? 0xFF000000 : fills[x / w];
            }
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
        return image;
    }

    void Background()
    {
        Backdrop* backdrop = Make<Backdrop>(0, 0, 800, 600);
        // Lets the mouse pass through, so that the full-size backdrop is never the widget hit in
        // the gaps between the others.
        backdrop->mMouseVisible = false;
        Add(backdrop);
    }

    void Buttons(Kite::Font* imageFont)
    {
        // Pairs a caption with the step that puts the button into the state it names.
        struct Drawn
        {
            const char* mLabel;
            std::function<void(Kite::ButtonWidget*)> mSet;
        };
        const std::vector<Drawn> drawn = {
            {"Normal", [](Kite::ButtonWidget*) {}},
            {"Over", [](Kite::ButtonWidget* b) { b->mIsOver = true; }},
            {"Pressed", [](Kite::ButtonWidget* b) { b->mIsOver = b->mIsDown = true; }},
            {"Disabled", [](Kite::ButtonWidget* b) { b->SetDisabled(true); }},
            {"Inverted", [](Kite::ButtonWidget* b) { b->mInverted = true; }},
            {"No frame", [](Kite::ButtonWidget* b) { b->mFrameNoDraw = true; }},
            {"Left", [](Kite::ButtonWidget* b) { b->mLabelJustify = 2; }},
            {"Centre", [](Kite::ButtonWidget* b) { b->mLabelJustify = 0; }},
            {"Right", [](Kite::ButtonWidget* b) { b->mLabelJustify = 1; }},
        };
        // Buttons are 80 wide with a gap of 6, hence the step of 86. The ninth starts at 10 + 8 *
        // 86 = 698 and ends at 778, inside the 800-wide manager. The index also serves as the
        // button's id.
        for (size_t i = 0; i < drawn.size(); ++i) {
            auto* button =
                Make<Kite::ButtonWidget>(10 + static_cast<int>(i) * 86, 10, 80, 24,
                                         static_cast<int>(i), static_cast<ButtonListener*>(this));
            button->mLabel = drawn[i].mLabel;
            button->SetColor(1, Kite::Color(0, 0, 160));
            // Runs after the common settings, so that a row of the table can override them.
            drawn[i].mSet(button);
            Add(button);
        }

        // Pictures: whole images, cels of one strip, and an over picture half faded in.
        Kite::MemoryImage* normal = Picture(80, 24, 0xFF3070C0, 0xFF103050);
        Kite::MemoryImage* over = Picture(80, 24, 0xFF50A0F0, 0xFF103050);
        Kite::MemoryImage* down = Picture(80, 24, 0xFF204880, 0xFF103050);
        // Three cels of 80 pixels, starting at x = 0, 80 and 160; the source rectangles of the cel
        // buttons below have to match these offsets.
        Kite::MemoryImage* strip = Strip(80, 24, {0xFF30A040, 0xFF60E070, 0xFF206020});
        // Makes and adds a button without pictures; the caller fills in the picture fields on the
        // returned pointer before anything is drawn. These buttons share the id 20, so a listener
        // cannot tell them apart by id.
        auto imageButton = [this, imageFont](int x, const char* label) {
            auto* button =
                Make<Kite::ButtonWidget>(x, 44, 80, 24, 20, static_cast<ButtonListener*>(this));
            button->mLabel = label;
            // Without a font the button keeps whatever font it has by itself.
            if (imageFont != nullptr)
                button->SetFont(imageFont);
            button->SetColor(0, Kite::Color(255, 255, 255));
            button->SetColor(1, Kite::Color(255, 255, 0));
            Add(button);
            return button;
        };
        Kite::ButtonWidget* whole = imageButton(10, "Image");
        whole->mButtonImage = normal;
        whole->mOverImage = over;
        whole->mDownImage = down;
        Kite::ButtonWidget* wholeDown = imageButton(96, "Down");
        wholeDown->mButtonImage = normal;
        wholeDown->mDownImage = down;
        // Both flags are set, as for the drawn "Pressed" button, to show a press with the pointer
        // still on the button.
        wholeDown->mIsDown = wholeDown->mIsOver = true;
        Kite::ButtonWidget* cel = imageButton(182, "Cel");
        cel->mButtonImage = strip;
        cel->mNormalRect = Kite::Rect(0, 0, 80, 24);
        cel->mOverRect = Kite::Rect(80, 0, 80, 24);
        cel->mDownRect = Kite::Rect(160, 0, 80, 24);
        Kite::ButtonWidget* celOver = imageButton(268, "Cel over");
        celOver->mButtonImage = strip;
        celOver->mNormalRect = Kite::Rect(0, 0, 80, 24);
        celOver->mOverRect = Kite::Rect(80, 0, 80, 24);
        // No mDownRect is given, since this button is shown as hovered and not as pressed.
        celOver->mIsOver = true;
        Kite::ButtonWidget* faded = imageButton(354, "Half");
        faded->mButtonImage = normal;
        faded->mOverImage = Picture(80, 24, 0xFFF0F0F0, 0xFF103050);
        // mIsOver is not set here; the half-way state comes from the alpha value alone.
        faded->mOverAlpha = 0.5;
    }

    void Checkboxes()
    {
        Kite::MemoryImage* off = Picture(16, 16, 0xFF808080, 0xFF000000);
        Kite::MemoryImage* on = Picture(16, 16, 0xFF40C040, 0xFF000000);
        // Covers the four combinations: boxes 0 and 1 have no pictures, 2 and 3 have both, and the
        // odd ones are checked.
        for (int i = 0; i < 4; ++i) {
            auto* box = Make<Kite::Checkbox>(460 + i * 24, 48, 16, 16, i, nullptr);
            if (i >= 2) {
                box->mUncheckedImage = off;
                box->mCheckedImage = on;
            }
            box->SetChecked(i % 2 == 1, false);
            Add(box);
        }
    }

    void Scrollbars()
    {
        // Makes one bar with a page size of 10. The orientation is set before the real rectangle,
        // and the range and page size before the value, so that the later calls find the earlier
        // settings in place.
        auto bar = [this](int x, int y, int w, int h, bool horizontal, double maxValue,
                          double value) {
            auto* scrollbar = Make<Kite::ScrollbarWidget>(0, 0, 0, 0, 30, this);
            scrollbar->SetHorizontal(horizontal);
            scrollbar->ResizeScrollbar(x, y, w, h);
            scrollbar->SetMaxValue(maxValue);
            scrollbar->SetPageSize(10);
            scrollbar->SetValue(value);
            Add(scrollbar);
            return scrollbar;
        };
        bar(10, 80, 16, 150, false, 100, 30);
        // A maximum of 5 is less than the page size of 10, which shows a bar with nothing to
        // scroll.
        bar(32, 80, 16, 150, false, 5, 0);
        bar(54, 80, 16, 150, false, 100, 60)->mUpdateMode = 1;
        bar(76, 80, 16, 150, false, 100, 20)->mUpdateMode = 2;
        Kite::ScrollbarWidget* pressed = bar(98, 80, 16, 150, false, 100, 50);
        // The end buttons are widgets of their own, so the pressed look is set on the button and
        // not on the bar. Here it is the down button; the last horizontal bar does the same with
        // the up button.
        pressed->mDownButton->mIsDown = pressed->mDownButton->mIsOver = true;
        bar(130, 80, 150, 16, true, 100, 30);
        bar(130, 102, 150, 16, true, 5, 0);
        bar(130, 124, 150, 16, true, 100, 60)->mUpdateMode = 1;
        bar(130, 146, 150, 16, true, 100, 20)->mUpdateMode = 2;
        Kite::ScrollbarWidget* left = bar(130, 168, 150, 16, true, 100, 50);
        left->mUpButton->mIsDown = left->mUpButton->mIsOver = true;
    }

    void SliderAndList(Kite::Font* imageFont)
    {
        // Three cels of 8 x 8 in one picture of 24 x 8, with the middle one lighter.
        Kite::MemoryImage* track = Strip(8, 8, {0xFF606060, 0xFFA0A0A0, 0xFF606060});
        Kite::MemoryImage* thumb = Picture(12, 20, 0xFFE0C040, 0xFF000000);
        auto* slider = Make<Kite::Slider>(130, 196, 150, 20, track, thumb, 40,
                                          static_cast<SliderListener*>(this));
        slider->SetValue(0.3);
        Add(slider);

        // The list does not own its font.
        if (imageFont != nullptr)
            mListFont.reset(imageFont->Duplicate());
        else
            mListFont = std::make_unique<Kite::SysFont>(mApp, "Arial Unicode MS", 10, 0);
        // Both columns share this font by raw pointer, so mListFont must stay as it is while they
        // are in use.
        Kite::Font* font = mListFont.get();
        auto* names = Make<Kite::ListWidget>(300, 80, 120, 150, 50, font, nullptr);
        auto* prices = Make<Kite::ListWidget>(420, 80, 60, 150, 51, font, nullptr);
        // The first column is the bar's listener, so scrolling is reported to `names`, and
        // `prices` is reached through the column links.
        auto* scrollbar = Make<Kite::ScrollbarWidget>(0, 0, 0, 0, 52, names);
        scrollbar->ResizeScrollbar(480, 80, 16, 150);
        // The columns are linked in both directions before the first line is added, because
        // `prices` gets no AddLine of its own below, only SetLine on row i.
        names->mNextColumn = prices;
        prices->mPrevColumn = names;
        names->mScrollbar = scrollbar;
        prices->mJustify = 2;
        const char* cakes[] = {"Sponge", "Cheesecake", "Brownie", "Muffin", "Eclair",  "Tart",
                               "Scone",  "Strudel",    "Macaron", "Pie",    "Cupcake", "Roll"};
        // Prices repeat every five rows: row 0 is 2.50, row 4 is 6.50, row 5 is 2.50 again and row
        // 11 is 3.50.
        for (int i = 0; i < 12; ++i) {
            names->AddLine(cakes[i], false);
            prices->SetLine(i, std::to_string(2 + i % 5) + ".50");
        }
        // The rectangles are the same as before, but this time Resize runs with the scrollbar
        // connected and the lines present. It comes before the bar's value is set.
        names->Resize(300, 80, 120, 150);
        prices->Resize(420, 80, 60, 150);
        scrollbar->SetValue(1);
        names->SetSelect(3);
        // The highlight is a plain field, so it is written to both columns. Row 5 is "Tart" at
        // 2.50, apart from the selected row 3, "Muffin" at 5.50.
        names->mHiliteIdx = prices->mHiliteIdx = 5;
        Add(names);
        Add(prices);
        Add(scrollbar);
    }

    void Edits()
    {
        auto edit = [this](int y, const std::string& text) {
            auto* field =
                Make<Kite::EditWidget>(520, y, 150, 22, 60, static_cast<EditListener*>(this));
            field->SetText(text, true);
            // Starts the field without a selection; -1 stands for none, and the "Selection" field
            // below replaces it.
            field->mHilitePos = -1;
            Add(field);
            return field;
        };
        mTypingField = edit(80, "Focused");
        // Written straight to the field and not through the manager's SetFocus. That is why two
        // fields can look focused at once, and why the manager does not know of either.
        mTypingField->mHasFocus = true;
        mTypingField->mShowingCursor = true;
        Kite::EditWidget* selected = edit(108, "Selection");
        selected->mHasFocus = true;
        selected->mShowingCursor = true;
        selected->mCursorPos = 2;
        // The selection runs between the cursor and this position: 2 to 7 in "Selection" spans
        // "lecti".
        selected->mHilitePos = 7;
        edit(136, "Unfocused");
        Kite::EditWidget* password = edit(164, "secret");
        password->mPasswordChar = '*';
    }

    void Dialogs()
    {
        struct Spec
        {
            int mMode;
            const char* mHeader;
            const char* mLines;
            const char* mFooter;
        };
        const Spec specs[] = {
            {Kite::BUTTONS_YES_NO, "Mode 1", "Bake another batch of cakes?", ""},
            {Kite::BUTTONS_OK_CANCEL, "Mode 2", "The oven is ready.", "Footer"},
            {Kite::BUTTONS_FOOTER, "Mode 3", "One button labelled with the footer.", "Close"},
            {Kite::BUTTONS_OK_CANCEL, "Skinned", "A frame and buttons from one picture.", ""},
        };
        Kite::MemoryImage* frame = Picture(30, 30, 0xFF705030, 0xFFE0C090);
        Kite::MemoryImage* cels = Strip(30, 24, {0xFFC08040, 0xFFE0A060, 0xFF905020});
        for (int i = 0; i < 4; ++i) {
            const Spec& spec = specs[i];
            auto* dialog = Make<Kite::Dialog>(0, 0, 0, 0, 70 + i, false, spec.mHeader, spec.mLines,
                                              spec.mFooter, spec.mMode);
            // The "Skinned" row of the table. Its mode has two buttons, so both pointers can be
            // used; the cel offsets 0, 30 and 60 match the 30-wide cels of the strip.
            if (i == 3) {
                dialog->mComponentImage = frame;
                for (Kite::DialogButton* button : {dialog->mYesButton, dialog->mNoButton}) {
                    button->mComponentImage = cels;
                    button->mNormalRect = Kite::Rect(0, 0, 30, 24);
                    button->mOverRect = Kite::Rect(30, 0, 30, 24);
                    button->mDownRect = Kite::Rect(60, 0, 30, 24);
                }
                dialog->mNoButton->mIsOver = true;
            }
            // The height depends on the width, the texts and the look, so the dialog is sized
            // last. The step of 197 leaves gaps of 7; the fourth starts at 8 + 3 * 197 = 599 and
            // ends at 789.
            dialog->Resize(8 + i * 197, 380, 190, dialog->GetPreferredHeight(190));
            Add(dialog);
        }
    }

    // Neither the app nor the manager is owned.
    Kite::KiteAppBase* mApp;
    Kite::WidgetManager* mManager;
    // Owns the widgets handed out by Make, whether or not they are in the manager.
    std::vector<std::unique_ptr<Kite::Widget>> mOwned;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
    // The widgets given to Add, in that order; borrowed from mOwned.
    std::vector<Kite::Widget*> mTopLevel;
    std::unique_ptr<Kite::Font> mListFont;
};

} // namespace StandardWidgetTests
