// The main menu's saved games (the automatic save, the career's and the packs' slots), the
// bonus layer's packs, and the end of a finished game: the high scores and the replay offer.
#include "game/screens/MainMenu.h"

#include "framework/widgets/ListWidget.h"
#include "game/app/ExpPackTool.h"
#include "game/app/HSDB.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagerHub.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/customers/CustomerManager.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DeletePlayerDialog.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/PlayerLoadSlotsDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

namespace Kite {

namespace {

// These numbers are passed to ScreenFlow::SetState or compared with its mPrevious, so they must
// agree with the flow's own numbering.
constexpr ScreenFlowId kFlowProgressScreen = 3;
constexpr ScreenFlowId kFlowEraOutro = 11;
constexpr ScreenFlowId kFlowAfterWeddingCreator = 14;
constexpr ScreenFlowId kFlowWeddingCreator = 15;
constexpr ScreenFlowId kFlowServORama = 18;
constexpr ScreenFlowId kFlowCakeyMakey = 19;
constexpr ScreenFlowId kFlowCopyCakes = 20;
constexpr ScreenFlowId kFlowECard = 21;
constexpr ScreenFlowId kFlowPackComics = 24;

constexpr int kResumeFadeStyle = 6;
constexpr int kMenuFadeStyle = 9;
// The bonus layer's list that lists nothing to start.
constexpr int kIgnoredListId = 666;
// Results of Player::LoadSlot that OnLoadSlotChosen acts on. With any other result the dialog is
// closed and the menu simply stays.
constexpr int kLoadRestored = 0;
constexpr int kLoadPackMissing = 3;
// The save dialog answers with one number: 0 to 7 are slots, and the values after them are its
// other buttons.
constexpr int kLastSlotButton = 7;
constexpr int kBackToReplayButton = 8;
constexpr int kReplayWithoutSavingButton = 9;
constexpr int kHighScoresCloseButton = 11;
constexpr int kSendScoresButton = 12;

constexpr const char* kNoPackHeader = "ID_TEXT__INFO_NOEXPPACK_HEADER";
constexpr const char* kNoPackText = "ID_TEXT__INFO_NOEXPPACK_TEXT";

// The customer types of the base file and of a pack's own file, with their animations.
void ReloadCustomers(const std::string& packFile)
{
    CustomerManager* customers = CustomerManager::Instance();
    // An empty name is passed as a null pointer, not as an empty string.
    customers->LoadCustomerTemplates(packFile.empty() ? nullptr : packFile.c_str());
    customers->LoadCustomerAnimations();
}

// The flow came back to the menu from the career's end: the wedding-cake creator, the state
// after it, or the e-card screen.
bool CameFromCareerEnd()
{
    const ScreenFlowId previous = ScreenFlow::Instance()->mPrevious;
    return previous == kFlowAfterWeddingCreator || previous == kFlowWeddingCreator ||
           previous == kFlowECard;
}

} // namespace

// Builds, shows and then stores the dialog. The handle is overwritten without a look at what it
// holds, so callers first check that it is empty; a null template gives an empty dialog.
void MainMenu::OpenHeld(DialogHandle& handle, DU3Dialog* dialog,
                        const std::shared_ptr<DU3DialogTemplate>& dialogTemplate)
{
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(dialogTemplate ? *dialogTemplate : empty);
    dialog->Show();
    handle = DialogHandle(dialog);
}

void MainMenu::CloseHeld(DialogHandle& handle)
{
    // The pointer is taken out and the handle emptied before Close, so code that runs during
    // closing already finds no dialog held. An empty handle is allowed and does nothing.
    DU3Dialog* dialog = handle.Get();
    handle.Reset();
    if (dialog != nullptr)
        dialog->Close();
}

// --- Resuming ---

void MainMenu::ContinueGame()
{
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    // The restore has to come first: ResumeRestoredGame picks the screen from the game mode, level
    // and flags it finds.
    player->LoadAutoSave();
    ResumeRestoredGame();
}

// Loads nothing itself. It turns the current mode and completion flag into a flow state, then
// fades to whatever screen that state stands for. A finished career goes to state 11, an
// unfinished one to state 3.
void MainMenu::ResumeRestoredGame()
{
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    LevelManager* levels = LevelManager::Instance();
    ScreenFlow* flow = ScreenFlow::Instance();
    const bool complete = player->flowFlags[kFlowFlagIsGameComplete];
    switch (levels->mGameMode) {
    case kGameModeExpPack: {
        const std::shared_ptr<Level>& pack = levels->FindExpPack(player->GetCurrentLevel());
        // If the pack cannot be found, no state is set and no fade starts, so the menu stays open.
        if (!pack)
            return;
        ReloadCustomers(pack->customers);
        flow->SetState(complete ? kFlowPackComics : kFlowProgressScreen);
        break;
    }
    case kGameModeCareer:
    case kGameModeMiniGame:
        flow->SetState(complete ? kFlowEraOutro : kFlowProgressScreen);
        break;
    case kGameModeStandaloneMiniGame: {
        const int level = player->GetCurrentLevel();
        // Sets the mode again together with the saved level and sublevel, which the flow state
        // alone does not carry.
        levels->SetGameMode(kGameModeStandaloneMiniGame, level, player->currentSubLevel, 0);
        // The level picks the mini-game's state, and the order differs from the state numbers:
        // level 0 gives 18, level 1 gives 20 and level 2 gives 19. Another level leaves the state
        // unchanged, and the fade still starts.
        if (level == 0)
            flow->SetState(kFlowServORama);
        else if (level == 1)
            flow->SetState(kFlowCopyCakes);
        else if (level == 2)
            flow->SetState(kFlowCakeyMakey);
        break;
    }
    default:
        break;
    }
    StartFadeOut(kResumeFadeStyle, kScreenCurrentFlowState, nullptr);
}

// --- The saved games ---

void MainMenu::ShowLoadSlotsDialog(bool bonus)
{
    if (mLoadSlotsDialog)
        return;
    OpenHeld(mLoadSlotsDialog, new PlayerLoadSlotsDialog(this, bonus), mLoadSlotsTemplate);
}

bool MainMenu::CloseLoadSlotsDialog()
{
    auto* dialog = dynamic_cast<PlayerLoadSlotsDialog*>(mLoadSlotsDialog.Get());
    // Whether the dialog listed pack slots must be read before it closes. The answer is returned
    // because OnLoadSlotChosen needs it to load from the right set; without a dialog it is false.
    const bool bonus = dialog != nullptr && dialog->IsPackSlots();
    CloseHeld(mLoadSlotsDialog);
    return bonus;
}

void MainMenu::OnLoadSlotChosen(int slot)
{
    const bool bonus = CloseLoadSlotsDialog();
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // A negative slot only closes the dialog. The check also keeps it from turning into a huge
    // number in the unsigned cast below.
    if (player == nullptr || slot < 0)
        return;
    const int result = player->LoadSlot(static_cast<unsigned>(slot), bonus);
    if (result == kLoadRestored)
        ResumeRestoredGame();
    else if (result == kLoadPackMissing)
        ShowMissingPackInfo(player->levelName);
}

std::string MainMenu::InsertPackName(const std::string& text, const std::string& name)
{
    // Replaces the first '%' and the character after it with the quoted name: "Get %s now" with
    // the name Paris becomes "Get "Paris" now". Later placeholders stay as they are, and a text
    // without '%' is returned unchanged.
    const size_t percent = text.find('%');
    if (percent == std::string::npos)
        return text;
    std::string shown = text;
    // A '%' at the very end takes only itself.
    shown.replace(percent, 2, "\"" + name + "\"");
    return shown;
}

void MainMenu::ShowMissingPackInfo(const std::string& packName)
{
    // Unlike the dialogs opened through OpenHeld, this one is not shown at all without its
    // template.
    if (mInfoDialog || !mInfoTemplate)
        return;
    auto* dialog = new InfoDialog(kInfoDialogId, this);
    dialog->BuildFromTemplate(*mInfoTemplate);
    TextManager* texts = TextManager::Instance();
    // The first text entry takes the header and the second the message; each is skipped if the
    // built dialog does not have it.
    if (dialog->GetTextCount() > 0)
        dialog->GetText(0)->mText = texts->GetText(kNoPackHeader);
    if (dialog->GetTextCount() > 1)
        dialog->GetText(1)->mText = InsertPackName(texts->GetText(kNoPackText), packName);
    dialog->Show();
    mInfoDialog = DialogHandle(dialog);
}

void MainMenu::CloseInfoDialog()
{
    CloseHeld(mInfoDialog);
}

// --- The bonus layer ---

void MainMenu::FillBonusList()
{
    if (mLayerLists.empty())
        return;
    LevelManager* levels = LevelManager::Instance();
    const int packs = static_cast<int>(levels->mPackLevels.size());
    if (packs == 0)
        return;
    ListWidget& list = *mLayerLists.front();
    // Clearing first keeps a second call from listing the packs twice. With no packs the function
    // has already returned and the list is left as it was.
    list.RemoveAll();
    for (int i = 0; i < packs; ++i)
        list.AddLine(levels->GetExpPackTitle(i), false);
    // The scroll range is counted in lines, so twelve packs give a maximum of 12.0.
    if (list.mScrollbar != nullptr)
        list.mScrollbar->SetMaxValue(static_cast<double>(list.GetLineCount()));
}

void MainMenu::OnListItemClicked(int id, int index, int clickCount)
{
    (void)clickCount;
    // Clicks are ignored while the screen is changing, so a second click cannot start a pack again
    // during the fade.
    if (id == kIgnoredListId || mTransition != nullptr || mFadeOut != nullptr ||
        IsCrossFadeRunning() || mLayerLists.empty())
        return;
    ListWidget& list = *mLayerLists.front();
    if (index < 0 || index >= list.GetLineCount())
        return;
    // The pack is passed on by its displayed title, and StartPack looks it up again, so the row
    // number need not match the pack's id.
    StartPack(list.GetStringAt(index));
}

void MainMenu::StartPack(const std::string& title)
{
    LevelManager* levels = LevelManager::Instance();
    std::shared_ptr<Level> pack;
    const int id = levels->FindExpPackByTitle(title, pack);
    // An unknown title returns here, before the current game is replaced by a new one.
    if (id == -1 || !pack)
        return;
    ManagerHub::Instance()->StartNewGame();
    // A pack without a customer file of its own keeps the customers already loaded.
    if (!pack->customers.empty())
        ReloadCustomers(pack->customers);
    levels->mGameMode = kGameModeExpPack;
    if (!levels->SetCurrentLevel(levels->mPackLevels, id, 0, 0))
        return;
    if (!pack->texts.empty())
        TextManager::Instance()->LoadText(pack->texts.c_str());
    // The requested level, sublevel and layer are stored before the fade starts, so they are in
    // place when the next screen opens.
    ScreenManager* screens = ScreenManager::Instance();
    screens->mRequestedLevelId = id;
    screens->mRequestedSubLevel = 0;
    screens->mRequestedLayer = 0;
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->SetCurrentLevel(levels->GetCurrentLevelId());
    // Looked up without creating a key: the tool's keys become screen names.
    const bool hasComics =
        levels->mPackTool && !levels->mPackTool->Find(levels->GetCurrentLevelName()).empty();
    // A pack with an entry in the pack tool begins with its comics; otherwise the map opens
    // directly.
    StartFadeOut(kMenuFadeStyle, hasComics ? kScreenExpPackComics : kScreenMap, nullptr);
}

// --- The end of a finished game ---

void MainMenu::ShowEndOfGameHighScores()
{
    PlayerManager* players = PlayerManager::Instance();
    const Player* player = players->GetCurrentPlayer();
    if (player == nullptr || !player->flowFlags[kFlowFlagIsGameComplete] ||
        player->flowFlags[kFlowFlagFunnyReplaingGame])
        return;
    const GameMode mode = LevelManager::Instance()->mGameMode;
    // A career counts as finished only when the flow came from its end, so opening the menu
    // another way shows no scores. A standalone mini-game needs only the completion flag checked
    // above.
    const bool finished =
        (mode == kGameModeCareer && CameFromCareerEnd()) || mode == kGameModeStandaloneMiniGame;
    if (!finished || !players->GetShowHighScores())
        return;
    // Cleared before the dialog opens, so returning to the menu does not show the same scores
    // again.
    players->SetShowHighScores(false);
    ShowHighScoresDialog();
    const HSDB* database = players->GetHSDB();
    if (database != nullptr && database->IsOnlineAvailable())
        ShowSendHighScoresDialog();
}

void MainMenu::OnHighScoresAnswer(int button)
{
    if (button != kHighScoresCloseButton)
        return;
    // Only the close button leads on to the replay offer, which waits until the scores are out of
    // the way.
    CloseHighScoresDialog();
    OfferReplay();
}

void MainMenu::OnSendHighScoresAnswer(int button)
{
    // The dialog closes on any answer, but the score is submitted only for the send button and
    // only with a player and a database.
    CloseSendHighScoresDialog();
    PlayerManager* players = PlayerManager::Instance();
    const Player* player = players->GetCurrentPlayer();
    HSDB* database = players->GetHSDB();
    if (button != kSendScoresButton || player == nullptr || database == nullptr)
        return;
    database->SubmitScore(player->name, player->points, players->GetScoreTable(player), false);
    database->SubmitAll();
}

void MainMenu::OfferReplay()
{
    if (mReplayOffered)
        return;
    // Set before the remaining checks, so even a call that ends up offering nothing uses up the
    // one offer.
    mReplayOffered = true;
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr || player->flowFlags[kFlowFlagFunnyReplaingGame])
        return;
    const GameMode mode = LevelManager::Instance()->mGameMode;
    if (mode == kGameModeStandaloneMiniGame) {
        // A standalone mini-game gets no replay question. Clearing the profile's completion flag
        // is enough to stop it from counting as finished here.
        player->flowFlags[kFlowFlagIsGameComplete] = false;
        return;
    }
    if (mode == kGameModeCareer && CameFromCareerEnd() &&
        player->flowFlags[kFlowFlagIsGameComplete]) {
        // Cleared before the question is asked, so the profile no longer counts as complete
        // whatever the answer is.
        player->flowFlags[kFlowFlagIsGameComplete] = false;
        ShowReplayGameDialog();
    }
}

void MainMenu::ShowReplayGameDialog()
{
    if (mReplayDialog)
        return;
    OpenHeld(mReplayDialog, new DeletePlayerDialog(kReplayDialogId, this), mReplayTemplate);
}

void MainMenu::CloseReplayGameDialog()
{
    CloseHeld(mReplayDialog);
}

void MainMenu::OnSaveAndExitAnswer(int button)
{
    CloseSaveAndExitDialog();
    // Button 0 leads to the save slots, and the replay then waits for OnSaveSlotChosen. Any other
    // answer starts the replay without keeping the finished game in a slot.
    if (button == 0) {
        ShowPlayerSaveSlotsDialog(false, false, false);
        return;
    }
    StartReplay();
    StartFadeOut(kMenuFadeStyle, kScreenMap, nullptr);
}

// The finished career goes into the chosen slot before the replay resets the game, so the
// slot keeps it and the automatic save holds the new one.
void MainMenu::OnSaveSlotChosen(int slot)
{
    ClosePlayerSaveSlotsDialog();
    PlayerManager* players = PlayerManager::Instance();
    Player* player = players->GetCurrentPlayer();
    // Going back reopens the replay question; nothing has been saved or reset by then.
    if (slot == kBackToReplayButton) {
        ShowReplayGameDialog();
        return;
    }
    if (slot >= 0 && slot <= kLastSlotButton && player != nullptr) {
        player->SaveToSlot(static_cast<unsigned>(slot));
        players->Save();
    }
    // Slots 0 to 7 and button 9 start the replay, the slots after saving. Slot 3, for example,
    // saves to slot 3, resets the game, saves the profiles and fades to the map. An answer outside
    // 0 to 9 skips the replay but still saves and goes to the map.
    if ((slot >= 0 && slot <= kLastSlotButton) || slot == kReplayWithoutSavingButton)
        StartReplay();
    if (slot != kReplayWithoutSavingButton)
        players->Save();
    StartFadeOut(kMenuFadeStyle, kScreenMap, nullptr);
}

// Every save stores the flow's flags into the profile, so the replay mark is set in the flow
// as well as in the profile: otherwise the save that follows would clear it again.
void MainMenu::StartReplay()
{
    PlayerManager* players = PlayerManager::Instance();
    players->ResetCurrentGame();
    // Copies the flow's flags into the profile first; done after the next step, it could overwrite
    // the replay mark set there. SaveCurrentGame comes last so that it stores the reset game with
    // the mark in both places.
    players->StoreFlowFlags();
    if (Player* player = players->GetCurrentPlayer())
        player->flowFlags[kFlowFlagFunnyReplaingGame] = true;
    ScreenFlow::Instance()->FunnyReplaingGame = true;
    players->SaveCurrentGame();
}

} // namespace Kite
