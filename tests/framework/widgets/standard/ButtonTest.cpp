/*
 * Checks how ButtonWidget and Checkbox look and what they report. The drawing tests set the
 * widget's public state fields, render it over a green screen and compare single pixels, so a
 * pixel that is still green was not painted. The reporting tests send mouse events, through the
 * manager or straight to the widget, and compare the listener's log of text lines. Widgets are
 * members of the test fixtures while the manager belongs to their base class and outlives them, so
 * each test that adds one takes it out again before it ends.
 */
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/CheckboxListener.h"
#include "tests/framework/widgets/standard/StandardWidgets.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Kite::ButtonWidget;
using StandardWidgetTests::Log;
using StandardWidgetTests::PixelCase;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00; // the screen behind
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kShade = 0xFF848484;
constexpr uint32_t kFace = 0xFFD4D4D4;

// Turns each report into one line of text, so a single comparison checks the kind, the id and the
// order of the reports together.
class RecordingButtonListener : public Kite::ButtonListener
{
public:
    void OnButtonPressed(int id, int clickCount) override
    {
        mLog.push_back("pressed " + std::to_string(id) + " n" + std::to_string(clickCount));
    }
    void OnButtonReleased(int id) override { mLog.push_back("released " + std::to_string(id)); }
    void OnButtonHeld(int id) override { mLog.push_back("held " + std::to_string(id)); }
    void OnButtonMouseEnter(int id) override { mLog.push_back("enter " + std::to_string(id)); }
    void OnButtonMouseLeave(int id) override { mLog.push_back("leave " + std::to_string(id)); }
    // Hands over the log and leaves it empty, so each check sees only the reports since the
    // previous one.
    Log Take()
    {
        Log taken;
        taken.swap(mLog);
        return taken;
    }
    Log mLog;
};

// A 40 x 20 button labelled "A" in the test font: the label is a box of columns 18 to 21 and
// rows 5 to 14 (one further right and down when pressed); label red, hovered label blue.
class ButtonFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    ButtonFixture()
    {
        mButton.Resize(0, 0, 40, 20);
        mButton.mLabel = "A";
        mButton.SetFont(&mFont);
        mButton.SetColor(0, Kite::Color(255, 0, 0));
        mButton.SetColor(1, Kite::Color(0, 0, 255));
    }
    // Renders afresh on each call, so a test sets the button's fields first and then calls this.
    // The text in `what` names the state in a failure message.
    void ExpectPixels(const std::vector<PixelCase>& cases, const std::string& what)
    {
        Render(mButton);
        for (const PixelCase& c : cases)
            EXPECT_EQ(Pixel(c.mX, c.mY), c.mArgb) << what << " at " << c.mX << "," << c.mY;
    }

    RecordingButtonListener mListener;
    // The 7 is the id that the expected log lines carry. The listener is declared before the
    // button, so it is built first and destroyed last.
    ButtonWidget mButton{7, &mListener};
};

} // namespace

// The sunken frame and the shifted label need the button to be down, hovered and not disabled;
// mInverted then swaps the two looks. The label colour follows mIsOver alone, which is why a
// disabled button under the pointer still has a blue label.
TEST_F(ButtonFixture, DrawnLook)
{
    struct Case
    {
        std::string mName;
        bool mDown, mOver, mDisabled, mInverted, mFrameOff;
        std::vector<PixelCase> mPixels;
    };
    // Light edge on the top and left, dark edge on the bottom and right. The dark edge owns the
    // shared corners: (0, 18) is white but (0, 19) is black, and (38, 0) is white but (39, 0) is
    // black.
    const std::vector<PixelCase> raised = {{0, 0, kWhite},  {0, 18, kWhite}, {0, 19, kBlack},
                                           {39, 0, kBlack}, {1, 18, kShade}, {38, 1, kShade},
                                           {38, 0, kWhite}, {5, 5, kFace},   {1, 1, kFace}};
    // The same frame with the light reversed. The shade moves inside the top and left edges, so
    // (38, 1) and (1, 18), shaded when raised, are plain face here.
    const std::vector<PixelCase> sunken = {{0, 0, kBlack},  {0, 18, kBlack}, {0, 19, kWhite},
                                           {39, 0, kWhite}, {1, 1, kShade},  {1, 17, kShade},
                                           {37, 1, kShade}, {38, 1, kFace},  {1, 18, kFace}};
    // Takes the base list by value, so the shared raised and sunken lists stay as they are. The
    // added pixels tell where the label is: (18, 5) lies only in the unshifted box and (22, 15)
    // only in the shifted one.
    auto with = [](std::vector<PixelCase> base, std::vector<PixelCase> extra) {
        base.insert(base.end(), extra.begin(), extra.end());
        return base;
    };
    const std::vector<Case> cases = {
        {"normal", false, false, false, false, false,
         with(raised, {{18, 5, kRed}, {21, 14, kRed}, {22, 15, kFace}})},
        {"over", false, true, false, false, false, with(raised, {{18, 5, kBlue}, {22, 15, kFace}})},
        {"pressed", true, true, false, false, false,
         with(sunken, {{18, 5, kFace}, {19, 6, kBlue}, {22, 15, kBlue}})},
        {"down but off the button", true, false, false, false, false,
         with(raised, {{18, 5, kRed}})},
        {"disabled while pressed", true, true, true, false, false,
         with(raised, {{18, 5, kBlue}, {22, 15, kFace}})},
        {"inverted idle", false, false, false, true, false, with(sunken, {{19, 6, kRed}})},
        {"inverted pressed", true, true, false, true, false, with(raised, {{18, 5, kBlue}})},
        {"frame off",
         false,
         false,
         false,
         false,
         true,
         {{0, 0, kGreen}, {39, 19, kGreen}, {5, 5, kGreen}, {18, 5, kRed}}},
    };
    // All five flags are assigned on every pass, so no case inherits state from the one before it.
    for (const Case& c : cases) {
        mButton.mIsDown = c.mDown;
        mButton.mIsOver = c.mOver;
        mButton.mDisabled = c.mDisabled;
        mButton.mInverted = c.mInverted;
        mButton.mFrameNoDraw = c.mFrameOff;
        ExpectPixels(c.mPixels, c.mName);
    }
}

// One button is changed step by step from the strongest picture to the weakest, so the order of
// the steps matters: each check relies on the fields left by the earlier ones.
TEST_F(ButtonFixture, ImageLookPrecedence)
{
    constexpr uint32_t kNormal = 0xFF102030;
    constexpr uint32_t kOver = 0xFF405060;
    constexpr uint32_t kDown = 0xFF708090;
    constexpr uint32_t kDisabled = 0xFFA0B0C0;
    mButton.mLabel.clear();
    mButton.mButtonImage = Solid(40, 20, kNormal);
    mButton.mOverImage = Solid(40, 20, kOver);
    mButton.mDownImage = Solid(40, 20, kDown);
    mButton.mDisabledImage = Solid(40, 20, kDisabled);

    mButton.mDisabled = true;
    mButton.mOverAlpha = 0.5;
    ExpectPixels({{0, 0, kDisabled}}, "disabled beats the fade");
    mButton.mDisabled = false;
    Render(mButton);
    // Half the over picture over the normal one.
    const uint32_t blended = Pixel(0, 0);
    // Compares the three colour channels and leaves out alpha. In the lowest one, 0x30 (48) and
    // 0x60 (96) average 72, and two steps either way are allowed for rounding, so 70 to 74 passes.
    for (int shift : {0, 8, 16}) {
        const int normal = (kNormal >> shift) & 0xFF;
        const int over = (kOver >> shift) & 0xFF;
        EXPECT_LE(std::abs(static_cast<int>((blended >> shift) & 0xFF) - (normal + over) / 2), 2)
            << "half faded, channel at bit " << shift;
    }
    // With the fade back at zero, mIsOver alone chooses between the over and the normal picture.
    mButton.mOverAlpha = 0;
    mButton.mIsOver = true;
    ExpectPixels({{0, 0, kOver}}, "over");
    mButton.mIsOver = false;
    ExpectPixels({{0, 0, kNormal}}, "normal");

    mButton.mIsDown = true;
    mButton.mIsOver = true;
    ExpectPixels({{0, 0, kDown}}, "pressed with a down picture");
    // Without a down picture the press is shown by moving the picture one pixel right and down,
    // which leaves the screen's green visible at (0, 0).
    mButton.mDownImage = nullptr;
    ExpectPixels({{0, 0, kGreen}, {1, 1, kOver}}, "pressed: the over picture at 1, 1");
    mButton.mOverImage = nullptr;
    ExpectPixels({{0, 0, kGreen}, {1, 1, kNormal}}, "pressed: the normal picture at 1, 1");
}

// Both cels sit side by side in the normal picture and no over picture is set, so mOverRect has to
// be read from mButtonImage. Checking (39, 19) as well as (0, 0) shows that a cel covers the whole
// button without reaching into its neighbour.
TEST_F(ButtonFixture, SourceRectanglesComeFromTheNormalPicture)
{
    Kite::MemoryImage* strip = Solid(80, 20, 0xFF111111);
    for (int y = 0; y < 20; ++y)
        for (int x = 40; x < 80; ++x)
            strip->GetBits()[y * 80 + x] = 0xFF222222;
    // The pixels were written directly through GetBits, so the strip is committed before the
    // button draws it.
    Commit(strip);
    mButton.mLabel.clear();
    mButton.mButtonImage = strip;
    mButton.mNormalRect = Kite::Rect(0, 0, 40, 20);
    mButton.mOverRect = Kite::Rect(40, 0, 40, 20);
    ExpectPixels({{0, 0, 0xFF111111}, {39, 19, 0xFF111111}}, "normal cel");
    mButton.mIsOver = true;
    ExpectPixels({{0, 0, 0xFF222222}, {39, 19, 0xFF222222}}, "over cel");
}

// Any picture at all turns the standard frame off: with only a down picture the idle button shows
// its label over the bare screen.
TEST_F(ButtonFixture, OnlyADownPictureStillUsesTheImageLook)
{
    mButton.mDownImage = Solid(40, 20, 0xFF708090);
    ExpectPixels({{0, 0, kGreen}, {5, 5, kGreen}, {18, 5, kRed}}, "unpressed: label only");
    mButton.mIsDown = true;
    mButton.mIsOver = true;
    ExpectPixels({{0, 0, 0xFF708090}, {18, 5, 0xFF708090}, {19, 6, kBlue}, {22, 15, kBlue}},
                 "pressed: down picture, label moved");
}

TEST_F(ButtonFixture, FadeTimeline)
{
    // MouseEnter and MouseLeave are called directly here, so the test keeps mIsOver in step by
    // hand.
    mButton.mOverImage = Solid(40, 20, kWhite);
    mButton.mButtonImage = Solid(40, 20, kBlack);
    mButton.mOverAlphaFadeInSpeed = 0.1;
    mButton.mIsOver = true;
    mButton.MouseEnter();
    for (int i = 1; i <= 9; ++i) {
        mButton.Update();
        EXPECT_LT(mButton.mOverAlpha, 1.0) << "update " << i;
    }
    mButton.Update();
    // Ten additions of 0.1 do not sum to exactly 1.0 in binary, so the comparison is the one that
    // accepts a few units in the last place.
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 1.0) << "full after 10 updates";
    mButton.Update();
    EXPECT_DOUBLE_EQ(mButton.mOverAlpha, 1.0);

    // No fade-out speed: leaving snaps back.
    mButton.mIsOver = false;
    mButton.MouseLeave();
    EXPECT_EQ(mButton.mOverAlpha, 0.0);

    // Fade-in 0 shows the over picture directly; leaving then fades out from full.
    mButton.mOverAlphaFadeInSpeed = 0;
    // With a fade-in speed of 0 the alpha stays at 0 while hovered, and leaving sets it to 1
    // before the fade-out starts. Steps of 0.25 are exact in binary; the fifth update shows that
    // the value stops at 0.
    mButton.mOverAlphaSpeed = 0.25;
    mButton.mIsOver = true;
    mButton.MouseEnter();
    mButton.Update();
    EXPECT_EQ(mButton.mOverAlpha, 0.0);
    mButton.mIsOver = false;
    mButton.MouseLeave();
    EXPECT_EQ(mButton.mOverAlpha, 1.0);
    const std::vector<double> expected = {0.75, 0.5, 0.25, 0.0, 0.0};
    for (double alpha : expected) {
        mButton.Update();
        EXPECT_DOUBLE_EQ(mButton.mOverAlpha, alpha);
    }
}

// With equal label colours and no over picture, hovering looks the same and must not cause a
// redraw, yet the listener still hears of it. mDirty is cleared by hand after SetColor so that
// only the hover itself can set it.
TEST_F(ButtonFixture, HoverWithoutAVisibleChangeMarksNothing)
{
    mManager.AddWidget(&mButton);
    mButton.SetColor(1, Kite::Color(255, 0, 0)); // same as the label colour
    mButton.mDirty = false;
    mButton.MouseEnter();
    EXPECT_FALSE(mButton.mDirty);
    mButton.MouseLeave();
    EXPECT_FALSE(mButton.mDirty);
    mButton.SetColor(1, Kite::Color(0, 0, 255));
    mButton.mDirty = false;
    mButton.MouseEnter();
    EXPECT_TRUE(mButton.mDirty);
    EXPECT_EQ(mListener.Take(), (Log{"enter 7", "leave 7", "enter 7"}));
    mManager.RemoveWidget(&mButton);
}

TEST_F(ButtonFixture, ReportsThroughTheManager)
{
    mManager.AddWidget(&mButton);
    mManager.MouseMoveOrDrag(5, 5);
    // The 2 reaches the listener as the click count, logged as "n2".
    mManager.MouseDown(5, 5, 2);
    mManager.UpdateFrame();
    // Leaving is reported even while the mouse button is held. The next two frames add no line,
    // and coming back gives "enter 7" and then one "held 7" for the one frame that follows.
    mManager.MouseMoveOrDrag(100, 100); // off the button: no held reports
    mManager.UpdateFrame();
    mManager.UpdateFrame();
    mManager.MouseMoveOrDrag(5, 5);
    mManager.UpdateFrame();
    mManager.MouseUp(5, 5, 2);
    EXPECT_EQ(mListener.Take(), (Log{"enter 7", "pressed 7 n2", "held 7", "leave 7", "enter 7",
                                     "held 7", "released 7"}));

    // Released while the application window lacks the focus: no release report.
    mManager.SetAppHasFocus(false);
    mManager.MouseDown(5, 5, 1);
    mManager.MouseUp(5, 5, 1);
    EXPECT_EQ(mListener.Take(), (Log{"pressed 7 n1"}));
    mManager.RemoveWidget(&mButton);
}

namespace {

class RecordingCheckboxListener : public Kite::CheckboxListener
{
public:
    void OnCheckboxToggled(int id, bool checked) override
    {
        mLog.push_back(std::to_string(id) + (checked ? " on" : " off"));
    }
    Log mLog;
};

class CheckboxFixture : public StandardWidgetTests::WidgetFixture, public testing::Test
{
protected:
    CheckboxFixture() { mBox.Resize(0, 0, 8, 8); }
    RecordingCheckboxListener mListener;
    Kite::Checkbox mBox{3, &mListener};
};

} // namespace

// Five presses starting from unchecked end in checked, whichever code each press carries.
TEST_F(CheckboxFixture, TogglesOnEveryPressOfAnyButton)
{
    mManager.AddWidget(&mBox);
    for (int code : {1, -1, 3, 1, 2})
        mManager.MouseDown(2, 2, code), mManager.MouseUp(2, 2, code);
    EXPECT_EQ(mListener.mLog, (Log{"3 on", "3 off", "3 on", "3 off", "3 on"}));
    EXPECT_TRUE(mBox.IsChecked());
    // The false second argument changes the state without telling the listener, so the log stays
    // at five entries.
    mBox.SetChecked(false, false);
    EXPECT_EQ(mListener.mLog.size(), 5u);
    mManager.RemoveWidget(&mBox);

    // Without a listener the box still toggles.
    Kite::Checkbox silent(4, nullptr);
    silent.MouseButtonDown(0, 0, 0, 1);
    EXPECT_TRUE(silent.IsChecked());
}

TEST_F(CheckboxFixture, DrawnCross)
{
    constexpr uint32_t kOutline = 0xFFFFFFFF;
    constexpr uint32_t kBack = 0xFF505050;
    constexpr uint32_t kCheck = 0xFFFFFF00;
    Render(mBox);
    EXPECT_EQ(Pixel(0, 0), kOutline);
    EXPECT_EQ(Pixel(7, 7), kOutline);
    EXPECT_EQ(Pixel(1, 1), kBack);
    mBox.SetChecked(true, false);
    Render(mBox);
    // First line (1, 1) to (6, 6); the second starts at x = 7 on the outline.
    const std::vector<PixelCase> cases = {{1, 1, kCheck},   {6, 6, kCheck},  {7, 1, kCheck},
                                          {1, 6, kCheck},   {3, 3, kCheck},  {2, 1, kBack},
                                          {0, 0, kOutline}, {7, 7, kOutline}};
    // Lines blend their colour over the fill, so a channel may come out one step lower.
    for (const PixelCase& c : cases)
        EXPECT_TRUE(StandardWidgetTests::Near(Pixel(c.mX, c.mY), c.mArgb, 1))
            << c.mX << "," << c.mY << ": " << std::hex << Pixel(c.mX, c.mY);
}

// Pictures are used either as a pair or as one strip with a rectangle for each state. A lone
// picture without rectangles leaves the screen's green, not the plain box, whose fill would show
// at (3, 3).
TEST_F(CheckboxFixture, Pictures)
{
    mBox.mCheckedImage = Solid(8, 8, 0xFF123456);
    Render(mBox);
    EXPECT_EQ(Pixel(3, 3), 0xFF00FF00) << "one picture and no rectangle draws nothing";
    mBox.mUncheckedImage = Solid(8, 8, 0xFF654321);
    Render(mBox);
    EXPECT_EQ(Pixel(3, 3), 0xFF654321);
    mBox.SetChecked(true, false);
    Render(mBox);
    EXPECT_EQ(Pixel(3, 3), 0xFF123456);

    Kite::MemoryImage* strip = Solid(16, 8, 0xFFAAAAAA);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            strip->GetBits()[y * 16 + x] = 0xFFBBBBBB;
    Commit(strip);
    // Dropping the checked picture forces both states to come from the unchecked one: columns 0 to
    // 7 for unchecked, 8 to 15 for checked.
    mBox.mCheckedImage = nullptr;
    mBox.mUncheckedImage = strip;
    mBox.mUncheckedRect = Kite::Rect(0, 0, 8, 8);
    mBox.mCheckedRect = Kite::Rect(8, 0, 8, 8);
    Render(mBox);
    EXPECT_EQ(Pixel(3, 3), 0xFFBBBBBB);
    mBox.SetChecked(false, false);
    Render(mBox);
    EXPECT_EQ(Pixel(3, 3), 0xFFAAAAAA);
}
