// The slot dialogs' captions and buttons, the invitation to save and the save-complete notice.
#include "SlotDialogsFixture.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/PlayerLoadSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "game/dialogs/SaveCompleteDialog.h"

#include <functional>

namespace SlotDialogTests {
namespace {

using Strings = std::vector<std::string>;

// A saved game whose caption names its money.
Kite::SaveSlotRecord Saved(int slot, const std::string& mode, int money)
{
    // Level, sub-level and level name are the same in each record, so two records for one slot
    // number differ only in mode and money. That is enough for a test to tell by the caption which
    // list it was read from.
    Kite::SaveSlotRecord record;
    record.slot = slot;
    record.gameMode = mode;
    record.money = money;
    record.currentLevel = 0;
    record.currentSubLevel = 1;
    record.levelName = "Harbour";
    return record;
}

// Returns copies in button order, so a list taken before Update can be compared with one taken
// after it.
Strings Labels(Kite::DU3Dialog& dialog)
{
    Strings labels;
    for (const auto& button : dialog.mButtons)
        labels.push_back(button->mLabel);
    return labels;
}

// Gives the dialog `count` buttons with ids 0, 1 ... labelled "T0", "T1" ...
void GiveButtons(Kite::DU3Dialog& dialog, int count)
{
    // The buttons the template brought go first, so the dialog ends up with exactly `count`
    // buttons and button i sits at index i.
    dialog.RemoveAllButtons();
    for (int i = 0; i < count; ++i) {
        auto* button = new Kite::DU3Button(i, &dialog);
        button->mLabel = "T" + std::to_string(i);
        dialog.AddButton(button);
    }
}

// Puts a game in slot 1 of both lists, 111 in the career and 222 in the pack, and leaves the other
// slots empty. A caption taken from the wrong list or the wrong slot then shows up as a different
// text.
class SlotCaptionsTest : public SlotDialogsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it creates mPlayer, whose lists are filled here.
        SlotDialogsTest::SetUp();
        mPlayer->careerSlots.push_back(Saved(1, "MODE_CAREER", 111));
        mPlayer->packSlots.push_back(Saved(1, "MODE_EXP_PACK", 222));
    }
    std::string Caption(int slot, bool pack)
    {
        // The expected text comes from the player itself, so these tests check which caption a
        // button gets and do not depend on its wording.
        std::string caption;
        mPlayer->GetSlotCaption(caption, static_cast<unsigned>(slot), pack);
        return caption;
    }
    // Both slot dialogs, as the sample templates build them.
    std::vector<std::function<Kite::DU3Dialog*(bool pack)>> Makers()
    {
        // Each maker returns a new dialog that has been built but not yet updated, so the caller
        // can still change buttons, mode or player before the first Update.
        return {
            [this](bool pack) -> Kite::DU3Dialog* {
                return Build(new Kite::PlayerLoadSlotsDialog(mScene, pack),
                             "PlayerLoadSlotsDialog");
            },
            [this](bool pack) -> Kite::DU3Dialog* {
                // The load dialog is told its list by a constructor argument, but the save dialog
                // has no such argument and goes by the game mode. The mode must therefore be set
                // before the dialog is constructed.
                Kite::LevelManager::Instance()->mGameMode =
                    pack ? Kite::kGameModeExpPack : Kite::kGameModeCareer;
                return Build(new Kite::PlayerSaveSlotsDialog(mScene, false, false, false),
                             "PlayerSaveSlotsDialog");
            },
        };
    }
};

// The last button keeps its label and at most eight others are captioned, so the count is the
// smaller of 8 and buttons - 1, and 0 for an empty dialog. Ten buttons give 8 and leave T8 and T9;
// three give 2 and leave T2.
TEST_F(SlotCaptionsTest, TheFirstUpdateCaptionsEveryButtonButTheLastUpToEight)
{
    // If these captions were equal, the comparisons below would pass even with the wrong list or
    // the wrong slot, so the test stops here.
    ASSERT_NE(Caption(1, true), Caption(1, false));
    ASSERT_NE(Caption(1, false), Caption(0, false));
    struct Case
    {
        int buttons;
        int captioned;
    };
    const Case cases[] = {{10, 8}, {9, 8}, {3, 2}, {1, 0}, {0, 0}};
    for (const auto& make : Makers()) {
        for (const bool pack : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.buttons << " buttons, pack " << pack);
                // Each case needs a new dialog, because a dialog that has had its first update
                // does not caption again.
                Kite::DU3Dialog* dialog = make(pack);
                GiveButtons(*dialog, c.buttons);
                dialog->Update();
                Strings expected;
                for (int i = 0; i < c.buttons; ++i)
                    expected.push_back(i < c.captioned ? Caption(i, pack)
                                                       : "T" + std::to_string(i));
                EXPECT_EQ(Labels(*dialog), expected);
                // Only the first update captions.
                GiveButtons(*dialog, c.buttons);
                // The fresh T labels must survive this second update. Looking at button 0 is
                // enough, since with two or more buttons it is the first one a repeated captioning
                // would change.
                dialog->Update();
                EXPECT_EQ(Labels(*dialog).size(), static_cast<size_t>(c.buttons));
                if (c.buttons > 0) {
                    EXPECT_EQ(Labels(*dialog)[0], "T0");
                }
                // With a current player the dialog stays open, even when it has no buttons at all.
                EXPECT_FALSE(dialog->mZoomingOut);
            }
        }
    }
}

TEST_F(SlotCaptionsTest, TheSampleTemplatesKeepTheirLastButtons)
{
    for (const auto& make : Makers()) {
        Kite::DU3Dialog* dialog = make(false);
        const Strings before = Labels(*dialog);
        // With nine or more buttons the last one has index 8 or higher, outside the eight that are
        // captioned. A shorter template would not test both limits.
        ASSERT_GE(before.size(), 9u);
        dialog->Update();
        const Strings after = Labels(*dialog);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after[1], Caption(1, false));
        EXPECT_EQ(after.back(), before.back());
    }
}

// The list is fixed when the dialog is constructed. The mode changes before the first update, yet
// button 1 must still show the pack's game with 222, not the career's with 111.
TEST_F(SlotCaptionsTest, APackGameKeepsThePackCaptionsWhenTheModeChanges)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeExpPack;
    auto* dialog = Build(new Kite::PlayerSaveSlotsDialog(mScene, false, false, false),
                         "PlayerSaveSlotsDialog");
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    dialog->Update();
    EXPECT_EQ(Labels(*dialog)[1], Caption(1, true));
}

TEST_F(SlotCaptionsTest, WithoutAPlayerTheDialogClosesAtItsFirstUpdate)
{
    for (const auto& make : Makers()) {
        Kite::DU3Dialog* dialog = make(false);
        // The player is taken away only after the dialog is built, so it is the first update that
        // finds none. It must leave the labels alone and start closing.
        Kite::PlayerManager::Instance()->mCurrent = nullptr;
        const Strings before = Labels(*dialog);
        dialog->Update();
        EXPECT_EQ(Labels(*dialog), before);
        EXPECT_TRUE(dialog->mZoomingOut);
        // Put back so that the second maker also builds its dialog with a player present.
        Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    }
}

// Slot 2 is taken in the running mode's list, so pressing it writes nothing: the owner gets the
// report and the slot stays selected for a later save.
TEST_F(SlotDialogsTest, AnOccupiedSlotOfTheRunningModeIsOnlyReported)
{
    mScene->mConfirmOverwrite = false;
    mPlayer->careerSlots.push_back(Saved(2, "MODE_CAREER", 5));
    SlotsDialog(true, false, false)->OnButtonReleased(2);
    EXPECT_EQ(Decisions(), Strings{"OnDialogButton 1003 2"});
    EXPECT_EQ(mPlayer->GetSelectedSlot(), 2);

    // The list searched is the running game's, not the one the captions came from.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeExpPack;
    // Slot 2 is still taken in the career list but free in the pack list, which is now the one
    // searched. The press therefore saves at once, with one write for the running game and one for
    // the slot, and the report comes last.
    mSeams->mLog.clear();
    SlotsDialog(false, true, false)->OnButtonReleased(2);
    EXPECT_EQ(mPlayer->packSlots.size(), 1u);
    const Strings decisions = Decisions();
    ASSERT_FALSE(decisions.empty());
    EXPECT_EQ(decisions.back(), "OnDialogButton 1003 2");
    EXPECT_EQ(std::count(decisions.begin(), decisions.end(), "write"), 2);
}

TEST_F(SlotDialogsTest, TheOtherButtonsReportAndNineQuitsFirstWhenAsked)
{
    struct Case
    {
        bool quitAfterSave;
        int button;
        bool quits;
    };
    // Only button 9 together with quitAfterSave quits. The same button without the flag, and
    // buttons 8 and 11 with it, do no more than report, and no case stores a slot.
    const Case cases[] = {{true, 9, true}, {false, 9, false}, {true, 8, false}, {true, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " quit " << c.quitAfterSave);
        mSeams->mLog.clear();
        mApp.mCalls.clear();
        SlotsDialog(c.quitAfterSave, false, false)->OnButtonReleased(c.button);
        EXPECT_EQ(Decisions(), Strings{"OnDialogButton 1003 " + std::to_string(c.button)});
        EXPECT_EQ(mApp.mCalls, c.quits ? Strings{"QuitNow"} : Strings{});
        EXPECT_TRUE(mPlayer->careerSlots.empty());
    }
}

TEST_F(SlotDialogsTest, ASlotButtonWithoutAPlayerClosesTheDialog)
{
    Kite::PlayerSaveSlotsDialog* dialog = SlotsDialog(true, false, false);
    // Cleared after the dialog is shown, so the press itself meets the missing player. The dialog
    // must close without writing or reporting anything.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    dialog->OnButtonReleased(2);
    EXPECT_TRUE(dialog->mZoomingOut);
    EXPECT_TRUE(Decisions().empty());
    EXPECT_TRUE(mPlayer->careerSlots.empty());
}

TEST_F(SlotDialogsTest, TheGettersAnswerTheFlags)
{
    // The middle flag differs from both neighbours, so a getter that answered with the flag next
    // to its own would be caught.
    Kite::PlayerSaveSlotsDialog dialog(mScene, true, false, true);
    EXPECT_TRUE(dialog.IsQuitAfterSave());
    EXPECT_FALSE(dialog.IsFromSubLevelEnd());
    EXPECT_TRUE(dialog.IsSubLevelWon());
    // FinishQuit answers false for a dialog that was not asked to quit after saving.
    EXPECT_FALSE(Kite::PlayerSaveSlotsDialog(mScene, false, true, false).FinishQuit());
    Kite::PlayerLoadSlotsDialog load(mScene, true);
    EXPECT_TRUE(load.IsPackSlots());
}

// The invitation over a scene: it closes through the scene first, then acts, then reports.
TEST_F(SlotDialogsTest, TheInvitationClosesThroughTheSceneActsAndReports)
{
    struct Case
    {
        bool ownerHandles;
        bool afterSubLevel;
        int button;
        Strings scene;
        bool quits;
    };
    // Button 0 opens the slots dialog and button 1 declines, which quits only when no sub-level
    // has just ended. The slots dialog's first two arguments follow afterSubLevel: 1 0 without it,
    // 0 1 with it. The third is 0 in the first case although the invitation was opened as won.
    // When the owner handles the buttons, only the report is left.
    const Case cases[] = {
        {false,
         false,
         0,
         {"CloseSaveAndExitDialog", "ShowPlayerSaveSlotsDialog 1 0 0", "OnDialogButton 1002 0"},
         false},
        {false, false, 1, {"CloseSaveAndExitDialog", "OnDialogButton 1002 1"}, true},
        {false,
         true,
         0,
         {"CloseSaveAndExitDialog", "ShowPlayerSaveSlotsDialog 0 1 1", "OnDialogButton 1002 0"},
         false},
        {false, true, 1, {"CloseSaveAndExitDialog", "OnDialogButton 1002 1"}, false},
        {true, false, 0, {"OnDialogButton 1002 0"}, false},
        {true, true, 1, {"OnDialogButton 1002 1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner handles " << c.ownerHandles << " after "
                                        << c.afterSubLevel << " button " << c.button);
        mScene->ShowSaveAndExitDialog(c.afterSubLevel, true, c.ownerHandles);
        auto* dialog = dynamic_cast<Kite::SaveAndExitDialog*>(mScene->mInvite.Get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsAfterSubLevel(), c.afterSubLevel);
        EXPECT_TRUE(dialog->IsSubLevelWon());
        // Cleared after the invitation has opened, so the lists hold only what the button press
        // causes.
        mScene->mCalls.clear();
        mApp.mCalls.clear();
        dialog->OnButtonReleased(c.button);
        EXPECT_EQ(mScene->mCalls, c.scene);
        EXPECT_EQ(mApp.mCalls, c.quits ? Strings{"QuitNow"} : Strings{});
        // An invitation whose owner handles the buttons stays open after the press; otherwise the
        // scene has let go of it.
        EXPECT_EQ(static_cast<bool>(mScene->mInvite), c.ownerHandles);
        // All cases share one scene. Whatever the press left open is removed, the deferred deletes
        // run, and both handles are emptied, so the next case starts without dialogs.
        if (mScene->mInvite)
            mScene->mInvite->Remove();
        if (mScene->mSlots)
            mScene->mSlots->Remove();
        mApp.ProcessDeferredDeletes();
        mScene->mInvite.Reset();
        mScene->mSlots.Reset();
    }
}

} // namespace
} // namespace SlotDialogTests
