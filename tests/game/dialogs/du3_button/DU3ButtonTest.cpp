// The game's push button: its wipe, the sparkle sound shared by all buttons, clicks and the
// lock, the selected look, the background pause and its drawn looks.
#include "game/dialogs/DU3Button.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "game/app/SoundCommand.h"
#include "game/dialogs/TruncateTextToWidth.h"
#include "game/toolkit/PyroEffects.h"
#include "tests/support/FakePyroHost.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/SolidImage.h"
#include "tests/support/TestFont.h"
#include "tests/support/WidgetTestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kite::DU3Button;

// What the tests draw the buttons on: no colour of theirs.
constexpr uint32_t kBackground = 0xFF123456u;

// Keeps the presses in the order they arrive, as pairs of button id and click count.
class RecordingListener : public Kite::ButtonListener
{
public:
    void OnButtonPressed(int id, int clickCount) override { mPresses.emplace_back(id, clickCount); }
    std::vector<std::pair<int, int>> mPresses;
};

// Sets up an application, records the sound commands in mCommands and puts the state shared by all
// buttons back to a known start. Tests make a button, drive it by calling Update or the mouse
// methods directly, and read the result from its fields, from the recorded lists or from a
// rendered picture.
class DU3ButtonTest : public testing::Test
{
protected:
    DU3ButtonTest()
    {
        mApp.Init();
        // The observer captures this fixture and is installed globally, so the destructor has to
        // take it out. Otherwise a sound played later would write into a destroyed object.
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mCommands.push_back(command); });
        // These two are globals and would carry over from an earlier test. The sparkle test relies
        // on the count starting at 0, since it expects its very first sparkle to sound.
        Kite::gSparkleSoundCounter = 0;
        Kite::gLastSparkleSound = 0;
        // A fixed seed makes random choices come out the same in each run.
        Kite::SRand(7);
    }
    ~DU3ButtonTest() override { Kite::SetSoundCommandObserver(nullptr); }

    // The id 3 is what the listener is expected to report. With the default width of 100, a column
    // count can be read as a percentage of the wipe.
    std::unique_ptr<DU3Button> MakeButton(int width = 100, int height = 20)
    {
        auto button = std::make_unique<DU3Button>(3, &mListener);
        button->Resize(0, 0, width, height);
        return button;
    }

    // The button drawn on a picture of its size.
    std::unique_ptr<Kite::MemoryImage> Render(DU3Button& button)
    {
        auto image = std::make_unique<Kite::MemoryImage>(&mApp);
        image->Create(button.mWidth, button.mHeight);
        // The picture is filled with a known colour first, so that a pixel the button left alone
        // can be told from one it drew.
        std::fill(image->GetBits(), image->GetBits() + button.mWidth * button.mHeight, kBackground);
        Kite::Graphics g(image.get());
        g.SetClipRect(0, 0, button.mWidth, button.mHeight);
        button.Draw(&g);
        return image;
    }

    // How many columns of the middle row the button drew.
    int DrawnColumns(DU3Button& button)
    {
        // Counts along one row at half the height. A pixel drawn in exactly the background colour
        // would pass for bare, which is why the tests keep that colour off their buttons.
        auto image = Render(button);
        int drawn = 0;
        for (int x = 0; x < button.mWidth; ++x)
            drawn += image->GetBits()[(button.mHeight / 2) * button.mWidth + x] != kBackground;
        return drawn;
    }

    TestSupport::WidgetTestApplication mApp;
    RecordingListener mListener;
    TestSupport::TestFont mFont;
    std::vector<std::string> mCommands;
};

TEST_F(DU3ButtonTest, AWipeInRevealsTheButtonOverTwentyUpdatesFromItsAnchor)
{
    auto button = MakeButton();
    button->SetWipeMode(DU3Button::kWipeIn);
    button->StartWipe(DU3Button::kWipeFromLeft);
    // The expected progress is summed in float one step at a time, because the cut-off column
    // count can hang on the last bit of the sum. After 5 updates it is about 0.05, and 0.05 x 100
    // / 0.2 is about 25 columns.
    float progress = 0;
    for (int update = 1; update <= 20; ++update) {
        button->Update();
        progress += 0.01f;
        // The twentieth update completes the duration of 0.2 and sets the style to idle, so the
        // checks on a running wipe stop one update earlier.
        if (update < 20) {
            ASSERT_EQ(button->mWipeStyle, DU3Button::kWipeFromLeft) << update;
            // The visible width drops the fraction of progress x width / duration.
            EXPECT_EQ(DrawnColumns(*button), static_cast<int>(progress * 100 / 0.2f)) << update;
        }
    }
    EXPECT_EQ(button->mWipeStyle, DU3Button::kWipeIdle);
    EXPECT_EQ(DrawnColumns(*button), 100);

    // Anchored at the right edge, the first columns stay bare.
    button->StartWipe(DU3Button::kWipeFromRight);
    // Ten updates of 0.01 are half of the 0.2 duration, so about half of the width shows. The
    // indices below are the first and the last pixel of row 10 in a picture 100 wide.
    for (int update = 0; update < 10; ++update)
        button->Update();
    auto image = Render(*button);
    EXPECT_EQ(image->GetBits()[10 * 100 + 0], kBackground);
    EXPECT_NE(image->GetBits()[10 * 100 + 99], kBackground);
}

TEST_F(DU3ButtonTest, TheModeDecidesWhatAWipeShowsAndAFinishedWipeOutHides)
{
    auto button = MakeButton();
    button->StartWipe(DU3Button::kWipeFromLeft);
    for (int update = 0; update < 5; ++update)
        button->Update();
    EXPECT_EQ(DrawnColumns(*button), 100) << "mode 2 only runs the timer";

    // A mode outside the known ones ends up as kWipeNoClip and is not stored as given.
    button->SetWipeMode(7);
    EXPECT_EQ(button->mWipeMode, DU3Button::kWipeNoClip);
    button->SetWipeMode(DU3Button::kWipeOut);
    button->StartWipe(DU3Button::kWipeFromLeft);
    for (int update = 0; update < 5; ++update)
        button->Update();
    // Five updates are a quarter of the duration, so a wipe out has removed 25 of the 100 columns.
    EXPECT_EQ(DrawnColumns(*button), 75);
    for (int update = 0; update < 30; ++update)
        button->Update();
    EXPECT_EQ(button->mWipeStyle, DU3Button::kWipeIdle);
    // The style is idle again, yet nothing is drawn: in wipe-out mode a finished wipe leaves the
    // button hidden. In wipe-in mode the same idle style shows it whole.
    EXPECT_EQ(DrawnColumns(*button), 0);

    // The hidden style wins over the mode. Even after the switch to kWipeNoClip, which otherwise
    // shows the full width, no column is drawn.
    button->StartWipe(DU3Button::kWipeHidden);
    button->SetWipeMode(DU3Button::kWipeNoClip);
    EXPECT_EQ(DrawnColumns(*button), 0);
    // An unknown style falls back to idle, and this also brings the hidden button back.
    button->StartWipe(9);
    EXPECT_EQ(button->mWipeStyle, DU3Button::kWipeIdle);
    EXPECT_EQ(DrawnColumns(*button), 100);
}

TEST_F(DU3ButtonTest, AWipeWaitsForItsDelayAndALockedButtonStartsNone)
{
    auto button = MakeButton();
    button->SetWipeDelay(0.05f);
    // A negative duration is refused and the default of 0.2 stays in force.
    button->SetWipeDuration(-1);
    EXPECT_FLOAT_EQ(button->GetWipeDuration(), 0.2f);
    button->StartWipe(DU3Button::kWipeFromLeft);
    int updates = 0;
    // The limit of 100 ends the loop even if the wipe does not finish; the bounds below then
    // report it.
    while (button->mWipeStyle != DU3Button::kWipeIdle && updates < 100) {
        button->Update();
        ++updates;
    }
    // The delay of 0.05 and the duration of 0.2 make 0.25, which is 25 steps of 0.01. Rounding in
    // the float sums may cost one more update.
    EXPECT_GE(updates, 25);
    EXPECT_LE(updates, 26);

    auto locked = MakeButton();
    locked->mLocked = true;
    locked->StartWipe(DU3Button::kWipeFromLeft);
    EXPECT_EQ(locked->mWipeStyle, DU3Button::kWipeIdle);
}

TEST_F(DU3ButtonTest, TheFirstSparkleOfTheRunAndEveryFourthAfterItSound)
{
    TestSupport::FakePyroHost host;
    // This is the one effect the host has, so index 0 can be started and index 1, used at the end,
    // cannot.
    host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    DU3Button buttons[3] = {{0, &mListener}, {1, &mListener}, {2, &mListener}};
    std::vector<int> sounded;
    std::vector<std::string> sounds;
    for (int sparkle = 1; sparkle <= 12; ++sparkle) {
        // The three buttons take turns. If each kept a count of its own, sparkles 1, 2 and 3 would
        // all sound as first ones; with the shared count the sounding ones are 1, 5 and 9.
        DU3Button& button = buttons[sparkle % 3];
        // Emptied on each pass, so that a command found afterwards belongs to this sparkle.
        mCommands.clear();
        button.StartSparkle(0, 5, 5, 1.0f);
        ASSERT_NE(button.mSparkle, nullptr);
        button.RemoveSparkle();
        if (!mCommands.empty()) {
            sounded.push_back(sparkle);
            sounds.push_back(mCommands.front());
        }
    }
    EXPECT_EQ(sounded, (std::vector<int>{1, 5, 9}));
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].rfind("PLAY,PYRO", 0), 0u) << sounds[i];
        EXPECT_EQ(sounds[i].substr(sounds[i].size() - 5), ",ITER");
        // "PLAY,PYRO" has nine characters, so index 9 holds the digit of the sound: "PLAY,PYRO3"
        // followed by the rest gives 3.
        const int number = sounds[i][9] - '0';
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 5);
        if (i > 0) {
            EXPECT_NE(sounds[i], sounds[i - 1]) << "the same sound twice running";
        }
    }

    // An effect the host has not loaded starts nothing and counts nothing.
    const int counter = Kite::gSparkleSoundCounter;
    buttons[0].StartSparkle(1, 0, 0, 1.0f);
    EXPECT_EQ(buttons[0].mSparkle, nullptr);
    // The count is unchanged, so a start that fails does not shift which later sparkle sounds.
    EXPECT_EQ(Kite::gSparkleSoundCounter, counter);
}

TEST_F(DU3ButtonTest, TheSecondClickOfADoubleClickIsSilentAndALockedButtonIgnoresPresses)
{
    auto button = MakeButton();
    button->MouseButtonDown(1, 1, 1, 1);
    // The listener hears of both presses, with click counts 1 and 2, but the click sound is played
    // for the first one alone.
    button->MouseButtonDown(1, 1, 1, 2);
    EXPECT_EQ(mListener.mPresses, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
    EXPECT_EQ(mCommands, (std::vector<std::string>{"PLAY,SOUND_BUTTONCLICK"}));

    mListener.mPresses.clear();
    mCommands.clear();
    button->mLocked = true;
    button->MouseButtonDown(1, 1, 1, 1);
    EXPECT_TRUE(mListener.mPresses.empty());
    EXPECT_TRUE(mCommands.empty());
    // The lock also holds back the hand cursor: the kind stays 0, where an unlocked button gives
    // 1.
    button->ShowHandCursor(true);
    EXPECT_EQ(mApp.mCursorKind, 0);
}

TEST_F(DU3ButtonTest, EnteringSoundsAndTheCursorKindFollowsThePress)
{
    auto button = MakeButton();
    button->MouseEnter();
    EXPECT_EQ(mCommands, (std::vector<std::string>{"PLAY,MOUSE_OVER"}));
    button->ShowHandCursor(true);
    EXPECT_EQ(mApp.mCursorKind, 1);
    // Pressing changes the cursor kind to 12 and releasing brings 1 back, with no further call to
    // ShowHandCursor in between.
    button->MouseDown(1, 1, 1);
    EXPECT_EQ(mApp.mCursorKind, 12);
    button->MouseUpAt(1, 1);
    EXPECT_EQ(mApp.mCursorKind, 1);
    button->ShowHandCursor(false);
    EXPECT_EQ(mApp.mCursorKind, 0);
}

TEST_F(DU3ButtonTest, TruncationKeepsAFittingTextAndCutsALongOneBelowTheWidth)
{
    EXPECT_EQ(Kite::TruncateTextToWidth("Play", &mFont, 100), "Play");
    // Without a font nothing can be measured, so the text comes back whole, however small the
    // width.
    EXPECT_EQ(Kite::TruncateTextToWidth("A long label", nullptr, 5), "A long label");
    const std::string text = "A rather long label for a small button";
    for (const int width : {20, 40, 61}) {
        const std::string cut = Kite::TruncateTextToWidth(text, &mFont, width);
        // Guards the lines below: the size is unsigned, so taking 3 from a shorter one would wrap
        // around and substr would throw.
        ASSERT_GE(cut.size(), 3u);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...");
        // What stands before the dots must be an unchanged beginning of the text. The width limit
        // then applies to the cut text with its dots, and is strict: equal to the width is too
        // wide.
        EXPECT_EQ(text.rfind(cut.substr(0, cut.size() - 3), 0), 0u) << cut;
        EXPECT_LT(mFont.StringWidth(cut), width) << cut;
    }
}

TEST_F(DU3ButtonTest, TheSelectedLookHoldsThePressedImageAndTheHiliteColour)
{
    auto button = MakeButton();
    Kite::MemoryImage normal(&mApp);
    Kite::MemoryImage pressed(&mApp);
    button->mButtonImage = &normal;
    button->mDownImage = &pressed;
    button->SetColor(0, Kite::Color(1, 2, 3));
    button->SetColor(1, Kite::Color(200, 100, 50));
    // Selecting puts the pressed image in place of the normal one and colour 1 in place of colour
    // 0. The button has to remember both originals, since clearing the selection must bring them
    // back.
    button->SetSelected(true);
    EXPECT_EQ(button->mButtonImage, &pressed);
    EXPECT_EQ(button->GetColor(0), Kite::Color(200, 100, 50));
    button->SetSelected(false);
    EXPECT_EQ(button->mButtonImage, &normal);
    EXPECT_EQ(button->GetColor(0), Kite::Color(1, 2, 3));
}

TEST_F(DU3ButtonTest, InTheBackgroundButtonsNeitherAnimateNorWipe)
{
    auto button = MakeButton();
    button->mOverAlpha = 1.0;
    button->StartWipe(DU3Button::kWipeFromLeft);
    mApp.mActive = false;
    // Thirty updates would be more than enough to finish a wipe of 0.2. The progress must still be
    // exactly 0, and the hover alpha untouched.
    for (int update = 0; update < 30; ++update)
        button->Update();
    EXPECT_EQ(button->mWipeProgress, 0.0f);
    EXPECT_EQ(button->mWipeStyle, DU3Button::kWipeFromLeft);
    EXPECT_EQ(button->mOverAlpha, 1.0);
    mApp.mActive = true;
    // The wipe was held and not cancelled, so the first update after the application is active
    // again moves it on without another StartWipe.
    button->Update();
    EXPECT_EQ(button->mOverAlpha, 0.0) << "the hover look ends one update after leaving";
    EXPECT_GT(button->mWipeProgress, 0.0f);
}

// The over picture's cels run on every tenth update whether it shows or not; the button asks
// to be drawn again only while the pointer is over it, so that a still dialog stays still.
TEST_F(DU3ButtonTest, TheOverPictureCyclesUnseenAndRedrawsOnlyWhileItShows)
{
    const std::unique_ptr<Kite::MemoryImage> cels =
        TestSupport::MakeSolidImage(&mApp, 40, 40, 0xFF00FF00u);
    // Two rows and two columns split the 40 x 40 picture into four cels of 20 x 20. A single step
    // therefore cannot land on the starting cel again, which the comparison of mOverRect needs.
    cels->mRows = 2;
    cels->mColumns = 2;
    for (const bool over : {false, true}) {
        auto button = MakeButton();
        button->mOverImage = cels.get();
        button->mIsOver = over;
        const Kite::Rect before = button->mOverRect;
        bool redrawn = false;
        for (int update = 0; update < 10; ++update) {
            // The flag is cleared before each update, so one found set afterwards was set by that
            // update and not by an earlier call.
            button->mDirty = false;
            button->Update();
            redrawn = redrawn || button->mDirty;
        }
        EXPECT_NE(button->mOverRect, before) << "over " << over << ": the cel moved on";
        EXPECT_EQ(redrawn, over);
    }
}

// --- The looks, compared with pictures checked by eye ---

class DU3ButtonLookTest : public DU3ButtonTest
{
protected:
    // A button with label, font, shadow and colours fixed, so that the looks below differ from one
    // another by the state and the pictures a test sets. Changing a value here changes the stored
    // pictures that go with it.
    std::unique_ptr<DU3Button> LabelledButton()
    {
        auto button = MakeButton(60, 24);
        button->mLabel = "Play";
        button->SetFont(&mFont);
        button->mLabelShadow = true;
        button->mShadowColor = Kite::Color(0, 0, 160);
        button->SetColor(0, Kite::Color(255, 255, 255));
        button->SetColor(1, Kite::Color(255, 255, 0));
        button->SetColor(5, Kite::Color(200, 60, 90));
        return button;
    }

    // The fixture owns the picture and hands out a plain pointer. It stays valid while further
    // pictures are added, and it outlives the button, which is a local of the test body.
    Kite::MemoryImage* Picture(int width, int height, uint32_t argb)
    {
        mPictures.push_back(TestSupport::MakeSolidImage(&mApp, width, height, argb));
        return mPictures.back().get();
    }

    std::vector<std::unique_ptr<Kite::MemoryImage>> mPictures;
};

TEST_F(DU3ButtonLookTest, TheFramedBoxUpDownAndHovered)
{
    auto button = LabelledButton();
    TestSupport::ExpectMatchesGolden(*Render(*button), "toolkit/du3_button_box_up.png");
    // The states add up: the button is still hovered when it is pressed below, so the last picture
    // shows it pressed under the pointer.
    button->mIsOver = true;
    TestSupport::ExpectMatchesGolden(*Render(*button), "toolkit/du3_button_box_hover.png");
    button->mIsDown = true;
    TestSupport::ExpectMatchesGolden(*Render(*button), "toolkit/du3_button_box_down.png");
}

TEST_F(DU3ButtonLookTest, TheImageLookWithTheOverImageHalfFaded)
{
    auto button = LabelledButton();
    button->mButtonImage = Picture(60, 24, 0xFF2060C0u);
    button->mOverImage = Picture(60, 24, 0xFFE0E040u);
    // The alpha is set by hand while mIsOver stays false, which holds the fade at its middle
    // without running updates.
    button->mOverAlpha = 0.5;
    TestSupport::ExpectMatchesGolden(*Render(*button), "toolkit/du3_button_image_half_over.png");

    // A transparent button draws its label only.
    button->mTransparent = true;
    // Both pictures are still set, so a bare corner pixel shows that the transparent flag keeps
    // them from being drawn.
    auto image = Render(*button);
    EXPECT_EQ(image->GetBits()[0], kBackground);
}

} // namespace

namespace {

// A button with pictures for the mouse over and pressed only (as the e-card pages make them)
// draws nothing of its own in its normal look, and its pictures when hovered and held (each
// channel may come out one step darker).
TEST_F(DU3ButtonLookTest, AButtonWithoutANormalPictureDrawsOnlyItsOtherStates)
{
    // Compares the four 8-bit channels one at a time and allows a difference of 1 in each. The
    // casts to int matter: unsigned values would wrap around when the first is the smaller one.
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    auto button = LabelledButton();
    button->mLabel.clear();
    button->mOverImage = Picture(60, 24, 0xFFE0E040u);
    button->mDownImage = Picture(60, 24, 0xFF20A040u);
    // There is no normal picture, yet the framed box of a button without any pictures does not
    // appear either: having the other two is enough to leave the normal look bare.
    EXPECT_EQ(Render(*button)->GetBits()[0], kBackground);
    button->mIsOver = true;
    EXPECT_TRUE(near(Render(*button)->GetBits()[0], 0xFFE0E040u));
    // The button is still hovered here, so the pressed picture must win over the hover one.
    button->mIsDown = true;
    EXPECT_TRUE(near(Render(*button)->GetBits()[0], 0xFF20A040u));
}

} // namespace
