#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kite::Dialog;

namespace {

class RecordingDialogListener : public Kite::DialogListener
{
public:
    void OnDialogButtonPressed(int dialogId, int buttonId) override
    {
        mLog.push_back("pressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void OnDialogButtonReleased(int dialogId, int buttonId) override
    {
        mLog.push_back("released " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    std::vector<std::string> mLog;
};

class DialogFixture : public testing::Test
{
protected:
    DialogFixture()
    {
        mManager.SetMouseRects(Kite::Rect(0, 0, 800, 600), Kite::Rect(0, 0, 800, 600));
    }

    std::unique_ptr<Dialog> Make(int mode, const std::string& header = "",
                                 const std::string& lines = "", const std::string& footer = "")
    {
        auto dialog = std::make_unique<Dialog>(5, true, header, lines, footer, mode);
        dialog->SetHeaderFont(&mFont);
        dialog->SetLinesFont(&mFont);
        dialog->SetButtonFont(&mFont);
        dialog->mDialogListener = &mListener;
        return dialog;
    }

    TestSupport::TestApplication mApp;
    Kite::WidgetManager mManager{&mApp};
    TestSupport::TestFont mFont;
    RecordingDialogListener mListener;
};

} // namespace

TEST_F(DialogFixture, TwoButtonsShareTheWidthInsideTheInsets)
{
    auto dialog = Make(Kite::BUTTONS_OK_CANCEL);
    dialog->Resize(100, 50, 400, 200);
    EXPECT_EQ(dialog->mYesButton->GetRect(), Kite::Rect(124, 50 + 200 - 24 - 24, 172, 24));
    EXPECT_EQ(dialog->mNoButton->GetRect(), Kite::Rect(124 + 180, 50 + 200 - 24 - 24, 172, 24));
    EXPECT_EQ(dialog->mYesButton->mLabel, "OK");
    EXPECT_EQ(dialog->mNoButton->mLabel, "CANCEL");
}

TEST_F(DialogFixture, OneButtonTakesTheWholeWidthAndIgnoresTheSidePadding)
{
    auto dialog = Make(Kite::BUTTONS_FOOTER, "", "", "Close");
    dialog->mButtonSidePadding = 30;
    dialog->Resize(0, 0, 400, 100);
    EXPECT_EQ(dialog->mYesButton->GetRect(), Kite::Rect(24, 100 - 48, 352, 24));
    EXPECT_EQ(dialog->mYesButton->mLabel, "Close");
    EXPECT_EQ(dialog->mNoButton, nullptr);
}

TEST_F(DialogFixture, PreferredHeights)
{
    // TestFont: height 10, ascent padding 1, line spacing 12.
    EXPECT_EQ(Make(Kite::BUTTONS_NONE)->GetPreferredHeight(400), 48);
    EXPECT_EQ(Make(Kite::BUTTONS_NONE, "Head")->GetPreferredHeight(400), 48 + 9);
    EXPECT_EQ(Make(Kite::BUTTONS_NONE, "Head", "", "Foot")->GetPreferredHeight(400),
              48 + 9 + 8 + 12);
    // Mode 3 shows the footer on its button: no footer line, one button row.
    auto footerOnly = Make(Kite::BUTTONS_FOOTER);
    EXPECT_EQ(footerOnly->mYesButton->mLabel, "");
    EXPECT_EQ(footerOnly->GetPreferredHeight(400), 48 + 8 + 24);
    EXPECT_EQ(Make(Kite::BUTTONS_YES_NO, "Head")->GetPreferredHeight(400), 48 + 9 + 8 + 8 + 24);
}

TEST_F(DialogFixture, ColourThreeAndFourRecolourBothButtonLabels)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    EXPECT_EQ(dialog->mYesButton->GetColor(0), Kite::Color(0, 0, 0));
    dialog->SetColor(3, Kite::Color(1, 2, 3));
    dialog->SetColor(4, Kite::Color(4, 5, 6));
    for (Kite::DialogButton* button : {dialog->mYesButton, dialog->mNoButton}) {
        EXPECT_EQ(button->GetColor(0), Kite::Color(1, 2, 3));
        EXPECT_EQ(button->GetColor(1), Kite::Color(4, 5, 6));
    }
}

TEST_F(DialogFixture, ButtonsReportPressAndReleaseWithTheResult)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    dialog->Resize(100, 100, 400, 200);
    mManager.AddWidget(dialog.get());
    Kite::DialogButton* no = dialog->mNoButton;
    const int x = no->mX + 5;
    const int y = no->mY + 5;
    mManager.MouseMoveOrDrag(x, y);
    mManager.MouseDown(x, y, 1);
    EXPECT_EQ(dialog->mResult, Dialog::kNoResult);
    mManager.MouseUp(x, y, 1);
    EXPECT_EQ(dialog->mResult, Kite::ID_NO);
    EXPECT_EQ(mListener.mLog, (std::vector<std::string>{"pressed 5 1001", "released 5 1001"}));
    mManager.RemoveWidget(dialog.get());
}

TEST_F(DialogFixture, ButtonsStayDirectlyInFrontOfTheDialog)
{
    auto dialog = Make(Kite::BUTTONS_YES_NO);
    Kite::Widget other;
    mManager.AddWidget(dialog.get());
    mManager.AddWidget(&other);
    mManager.BringToFront(dialog.get());
    std::vector<Kite::Widget*> order(mManager.mWidgets.begin(), mManager.mWidgets.end());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], &other);
    EXPECT_EQ(order[1], dialog.get());
    EXPECT_EQ(order[2], dialog->mNoButton);
    EXPECT_EQ(order[3], dialog->mYesButton);
    mManager.RemoveWidget(dialog.get());
    EXPECT_EQ(mManager.mWidgets.size(), 1u);
    mManager.RemoveWidget(&other);
}
