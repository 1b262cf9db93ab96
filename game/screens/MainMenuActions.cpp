// The main menu's action words and what a release of their buttons does, and the answers of
// its options dialog.
#include "game/screens/MainMenu.h"

#include "framework/app/Random.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameApp.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagerHub.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/HighScoreDialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "platform/files/PathResolver.h"
#include "platform/links/OpenFileInFolder.h"

#include <climits>

namespace Kite {

namespace {

// Every screen the menu opens is reached through this fade-out.
constexpr int kMenuFadeOutStyle = 9;
constexpr ScreenFlowId kScreenFlowGameIntro = 1;
constexpr int kMiniGameSubLevel = 18;
// The upper bound for the random level drawn when the shop is opened from the menu, so the levels
// picked run from 0 to 5.
constexpr int kShopLevels = 6;
constexpr const char* kHelpPage = "help\\help.htm";

// Pairs a word as written in the layout file with the code its button carries as widget id. The
// code comes back unchanged in OnButtonReleased, so both ends must use the same constants.
struct ActionWord
{
    const char* word;
    int code;
};

// In the order they are tried.
constexpr ActionWord kActionWords[] = {
    {"PLAY", MainMenu::kActionPlay},
    {"CONTINUE", MainMenu::kActionContinue},
    {"OPEN_MAP_SCREEN", MainMenu::kActionOpenMap},
    {"OPEN_SHOP_SCREEN", MainMenu::kActionOpenShop},
    {"OPEN_CLOSET_SCREEN", MainMenu::kActionOpenCloset},
    {"OPEN_SERVO_SCREEN", MainMenu::kActionOpenServo},
    {"OPEN_CAKEY_SCREEN", MainMenu::kActionOpenCakey},
    {"OPEN_COPY_SCREEN", MainMenu::kActionOpenCopy},
    {"OPEN_WEDDING_SCREEN", MainMenu::kActionOpenWedding},
    {"OPEN_ECARD", MainMenu::kActionOpenECard},
    {"OPEN_TROPHYROOM", MainMenu::kActionOpenTrophyRoom},
    {"EXIT", MainMenu::kActionExit},
    {"ADD_PLAYER", MainMenu::kActionAddPlayer},
    {"DELETE_PLAYER", MainMenu::kActionDeletePlayer},
    {"RENAME_PLAYER", MainMenu::kActionRenamePlayer},
    {"LOAD_GAME", MainMenu::kActionLoadGame},
    {"LOAD_BONUS", MainMenu::kActionLoadBonus},
    {"OPEN_TEST_FLASH", MainMenu::kActionTestFlash},
    {"OPTIONS", MainMenu::kActionOptions},
    {"OPEN_COMICS_GALLERY", MainMenu::kActionOpenGallery},
    {"OPEN_HELP", MainMenu::kActionOpenHelp},
    {"SHOW_HIGHSCORE", MainMenu::kActionShowHighScores},
};

// base + n, kept inside int for any number a file can write.
int OffsetCode(int base, long long n)
{
    // Adding in long long keeps the sum from overflowing int before it is tested. With a base of
    // 1000 and n of 2147483647 the sum is 2147484647, which the next test brings down to INT_MAX.
    const long long code = static_cast<long long>(base) + n;
    if (code > INT_MAX)
        return INT_MAX;
    if (code < INT_MIN)
        return INT_MIN;
    return static_cast<int>(code);
}

// Leaves the level for the next screen in the shared ScreenManager. All three fields are written
// together so that no part of an earlier request survives into the new one.
void SetRequestedLevel(int level, int subLevel, int step)
{
    ScreenManager* screens = ScreenManager::Instance();
    screens->mRequestedLevelId = level;
    screens->mRequestedSubLevel = subLevel;
    screens->mRequestedLayer = step;
}

} // namespace

bool MainMenu::HasMenu(int id)
{
    return mLayers.count(id) != 0;
}

// Drops spaces and tabs anywhere in the text, not just at its ends, so "MENU = Extras" becomes
// "MENU=Extras". An XML element name cannot contain blanks, so no layer name is damaged by this.
std::string MainMenu::StripBlanks(const std::string& text)
{
    std::string stripped;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            stripped += c;
    }
    return stripped;
}

// Fixed words must match exactly, including case and blanks. Whatever is left goes to
// ParseMenuOrPlayerWord, which returns kActionNone for text without an equals sign.
int MainMenu::GetActionCode(const std::string& word)
{
    for (const ActionWord& action : kActionWords) {
        if (word == action.word)
            return action.code;
    }
    return ParseMenuOrPlayerWord(word);
}

// Needs mLayers to be filled already, because a "MENU=" word is resolved by looking through the
// layers that have been read.
int MainMenu::ParseMenuOrPlayerWord(const std::string& word)
{
    const std::string stripped = StripBlanks(word);
    // The split is at the first equals sign; a second one would stay in the right-hand part.
    const size_t equals = stripped.find('=');
    if (equals == std::string::npos)
        return kActionNone;
    const std::string left = stripped.substr(0, equals);
    const std::string right = stripped.substr(equals + 1);
    if (left == "MENU") {
        for (const auto& [id, layer] : mLayers) {
            // The match is against the layer's XML element name, not its "name" attribute, which
            // is the title shown on screen.
            if (layer->elementName == right)
                return OffsetCode(kActionMenuBase, id);
        }
        return kActionNone;
    }
    // "PLAYER=3" becomes kActionPlayerBase + 3. AddLayerButton subtracts the same base to get back
    // to profile 3.
    if (left == "PLAYER")
        return OffsetCode(kActionPlayerBase, ReadLeadingInt(right));
    return kActionNone;
}

void MainMenu::OnButtonReleased(int id)
{
    // While a switch is pending or the buttons are still wiping, releases are dropped; otherwise a
    // second click could replace the target layer halfway through.
    if (mDelayedSwitch || mButtonsBusy)
        return;
    // The id ranges decide the meaning: from kActionMenuBase up to kActionPlayerBase is a layer,
    // from there on a player slot, and the rest are plain actions. An id in the menu range whose
    // layer does not exist is ignored.
    if (id >= kActionMenuBase && id < kActionPlayerBase) {
        if (HasMenu(id - kActionMenuBase)) {
            BeginLayerSwitch(id - kActionMenuBase);
            HideNameEdits();
        }
        return;
    }
    if (id >= kActionPlayerBase) {
        OnPlayerSlotClicked(id);
        return;
    }
    if (RunAction(id))
        mHasFocus = true;
}

// Returns false only when play or one of the load actions finds no current player. Everything else
// returns true, ids without a case included, and the caller then sets mHasFocus.
bool MainMenu::RunAction(int code)
{
    LevelManager* levels = LevelManager::Instance();
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    switch (code) {
    case kActionPlay:
        if (player == nullptr)
            return false;
        levels->mGameMode = kGameModeCareer;
        ManagerHub::Instance()->StartNewGame();
        // The flow state is set before RequestFlowScreen asks for its screen, and the fade itself
        // is given kScreenKeep instead of a target.
        ScreenFlow::Instance()->SetState(kScreenFlowGameIntro);
        StartFadeOut(kMenuFadeOutStyle, kScreenKeep, nullptr);
        ScreenManager::Instance()->RequestFlowScreen();
        break;
    case kActionOpenMap:
        StartFadeOut(kMenuFadeOutStyle, kScreenMap, nullptr);
        break;
    case kActionOpenShop: {
        // A draw of 17 gives level 5, as 17 % 6 is 5.
        const int level = Rand() % kShopLevels;
        levels->mGameMode = kGameModeCareer;
        // The player's own level follows only if the level manager accepted the new one. The
        // request to the screen manager below is made either way.
        if (levels->SetCurrentLevel(levels->mCareerLevels, level, 0, 0) && player != nullptr)
            player->SetCurrentLevel(level);
        SetRequestedLevel(level, 0, 0);
        StartFadeOut(kMenuFadeOutStyle, kScreenShop, nullptr);
        break;
    }
    case kActionOpenCloset:
        // Zeros replace any level requested by an earlier action, such as the random shop level.
        SetRequestedLevel(0, 0, 0);
        StartFadeOut(kMenuFadeOutStyle, kScreenCloset, nullptr);
        break;
    case kActionOpenServo:
        StartMiniGame(0, kScreenRoruzEVeda);
        break;
    case kActionOpenCakey:
        // The first argument is the level within the mini-game list, which does not follow the
        // order of the action words: this one is 2 and the copy game is 1.
        StartMiniGame(2, kScreenVuzevOdado);
        break;
    case kActionOpenCopy:
        StartMiniGame(1, kScreenCopyZozu);
        break;
    case kActionOpenWedding:
        // Unlike the other mini-games this one does not go through StartMiniGame: sub-level 0 is
        // requested, and the current level and progress are left alone.
        SetRequestedLevel(0, 0, 0);
        levels->mGameMode = kGameModeStandaloneMiniGame;
        StartFadeOut(kMenuFadeOutStyle, kScreenWeddingZozu, nullptr);
        break;
    case kActionOpenECard:
        if (player != nullptr)
            player->ClearCurrentWeddingZozu();
        StartFadeOut(kMenuFadeOutStyle, kScreenECard, nullptr);
        break;
    case kActionOpenTrophyRoom:
        StartFadeOut(kMenuFadeOutStyle, kScreenTrophyRoom, nullptr);
        break;
    case kActionAddPlayer:
        // The name being typed is committed first, because showing another layer discards the edit
        // fields.
        CommitNameEdit();
        BeginLayerSwitch(0);
        HideNameEdits();
        break;
    case kActionDeletePlayer:
        ShowDeletePlayerDialog();
        break;
    case kActionRenamePlayer:
        // An edit still in progress is put back and its state cleared before the new rename
        // begins, so the two cannot mix.
        RestoreEditedSlot();
        ResetEditState();
        StartRenamePlayer();
        break;
    case kActionContinue:
        ContinueGame();
        break;
    case kActionLoadGame:
    case kActionLoadBonus:
        if (player == nullptr)
            return false;
        ShowLoadSlotsDialog(code == kActionLoadBonus);
        break;
    case kActionExit:
        if (gApplication != nullptr)
            gApplication->Shutdown();
        break;
    case kActionOptions:
        ShowOptionsDialog();
        break;
    case kActionOpenGallery:
        StartFadeOut(kMenuFadeOutStyle, kScreenGallery, nullptr);
        break;
    case kActionOpenHelp:
        OpenHelp();
        break;
    case kActionShowHighScores:
        ShowHighScoresDialog();
        break;
    default:
        // "OPEN_TEST_FLASH", unknown words and other ids do nothing.
        break;
    }
    return true;
}

// A mini-game on its own, from the mini-game list's level with the menu's day.
void MainMenu::StartMiniGame(int level, int kind)
{
    // The same level and sub-level go to the screen manager here and to the level manager below,
    // and the two must agree. The copy game, for example, gives level 1, sub-level 18, step 0 to
    // both.
    SetRequestedLevel(level, kMiniGameSubLevel, 0);
    PlayerManager::Instance()->SetCurrentProgress(0, 0);
    LevelManager* levels = LevelManager::Instance();
    levels->mGameMode = kGameModeStandaloneMiniGame;
    levels->SetCurrentLevel(levels->mMiniGameLevels, level, kMiniGameSubLevel, 0);
    StartFadeOut(kMenuFadeOutStyle, kind, nullptr);
}

// Routes an answer by the id its dialog was opened with. Where buttonId is tested here, 0 is the
// confirming button and any other value just closes the dialog.
void MainMenu::OnDialogButton(int dialogId, int buttonId)
{
    switch (dialogId) {
    case kLoadSlotsDialogId:
        OnLoadSlotChosen(buttonId);
        break;
    case kOptionsDialogId:
        CloseOptionsDialog();
        break;
    case kQuitDialogId:
        // The qualified call runs the base class version directly, not the override below.
        Screen::CloseQuitDialog();
        break;
    case kNewPlayerDialogId: {
        auto* dialog = dynamic_cast<NewPlayerDialog*>(mNewPlayerDialog.Get());
        // The name is copied out before OnNewPlayerNamed runs, so that call does not depend on the
        // dialog staying open. If the held dialog is missing or of another type, the name is
        // empty.
        const std::string name = dialog != nullptr ? dialog->GetName() : std::string();
        OnNewPlayerNamed(name);
        break;
    }
    case kDeletePlayerDialogId:
        CloseDeletePlayerDialog();
        if (buttonId == 0)
            DeleteCurrentPlayer();
        break;
    case kReplayDialogId:
        CloseReplayGameDialog();
        if (buttonId == 0)
            ShowSaveAndExitDialog(false, false, true);
        break;
    case kInfoDialogId:
        CloseInfoDialog();
        break;
    case SaveAndExitDialog::kId:
        OnSaveAndExitAnswer(buttonId);
        break;
    case PlayerSaveSlotsDialog::kId:
        OnSaveSlotChosen(buttonId);
        break;
    case HighScoreDialog::kTablesId:
        OnHighScoresAnswer(buttonId);
        break;
    case HighScoreDialog::kSendId:
        OnSendHighScoresAnswer(buttonId);
        break;
    default:
        break;
    }
}

void MainMenu::CloseQuitDialog()
{
    Screen::CloseQuitDialog();
    // The menu is marked for redrawing, since the area the dialog covered has to be painted again.
    MarkDirty();
}

void MainMenu::ShowOptionsDialog()
{
    // A second request while the dialog is held is ignored, so there is at most one options
    // dialog.
    if (mOptionsDialog)
        return;
    OpenHeld(mOptionsDialog, new OptionsDialog(kOptionsDialogId, this, true), mOptionsTemplate);
}

void MainMenu::CloseOptionsDialog()
{
    CloseHeld(mOptionsDialog);
}

// The page of the data root, the folder the game runs in; the link layer opens only a regular
// file inside it, and a missing page opens nothing and is logged there.
void MainMenu::OpenHelp()
{
    Platform::OpenFileInFolder(Platform::WorkingDirectory(), kHelpPage);
}

} // namespace Kite
