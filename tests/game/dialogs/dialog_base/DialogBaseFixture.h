#pragma once

// The game headless with its screen manager and a TestScreen as the live screen, driven frame
// by frame from the test: every frame updates the widget tree, draws it whole onto the
// display's screen and runs the deletions it deferred.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DialogHandle.h"
#include "tests/support/SolidImage.h"
#include "tests/support/TestScreen.h"

#include <memory>
#include <vector>

namespace DialogTests {

// A dialog that also records the releases it is told of, before the owner gets them.
class RecordingDialog : public Kite::DU3Dialog
{
public:
    using DU3Dialog::DU3Dialog;
    void OnButtonReleased(int id) override
    {
        mReleased.push_back(id);
        DU3Dialog::OnButtonReleased(id);
    }
    std::vector<int> mReleased;
};

class DialogBaseTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mMakeScreen = [](Kite::ScreenKind) -> Kite::Screen* { return new TestSupport::TestScreen; };
        mScreen = dynamic_cast<TestSupport::TestScreen*>(SwitchTo(3));
        ASSERT_NE(mScreen, nullptr);
    }

    Kite::WidgetManager& Manager() { return *mApp.GetWidgetManager(); }

    // One frame: the updates, the whole tree drawn, the deferred deletions.
    void Frame()
    {
        Manager().UpdateFrame();
        Draw();
        mApp.ProcessDeferredDeletes();
    }
    void Draw()
    {
        Manager().MarkAllDirty();
        Manager().DrawScreen();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // A picture of one colour, kept by the fixture.
    Kite::MemoryImage* Solid(int width, int height, uint32_t argb)
    {
        mImages.push_back(TestSupport::MakeSolidImage(&mApp, width, height, argb));
        return mImages.back().get();
    }

    // A 200 x 120 dialog at (100, 100) with a frame of eight 8 x 8 pieces and a row of
    // `buttons` drawn buttons with ids 10, 11 ...
    template <typename Dialog = RecordingDialog>
    Dialog* MakeDialog(int id, Kite::Screen* owner, bool modal = true, int buttons = 3)
    {
        auto* dialog = new Dialog(id, owner, modal);
        dialog->Resize(100, 100, 200, 120);
        Kite::MemoryImage* piece = Solid(8, 8, 0xFF804060u);
        dialog->SetFrame(piece, piece, piece, piece, piece, piece, piece, piece, 240, 220, 200,
                         255);
        for (int i = 0; i < buttons; ++i) {
            auto* button = new Kite::DU3Button(10 + i, dialog);
            button->Resize(10 + i * 62, 70, 56, 30);
            button->SetDialogHoverObserver(dialog);
            dialog->AddButton(button);
        }
        return dialog;
    }

    // The screen as drawn, 800 x 600, row by row.
    std::vector<uint32_t> Surface()
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mApp.GetDisplayInterface()->ReadDrawSurface(width, height, pixels));
        EXPECT_EQ(width, 800);
        pixels.resize(800 * 600);
        return pixels;
    }
    uint32_t PixelAt(int x, int y)
    {
        return Surface()[static_cast<size_t>(y * 800 + x)] | 0xFF000000u;
    }

    TestSupport::TestScreen* mScreen = nullptr;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
};

} // namespace DialogTests
