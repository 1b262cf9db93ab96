/*
 * Holds the live screens by kind and handles the requests to change them. A request resets the
 * heroine's actions, queues the live screen for disposal and notes the pending kind; it does not
 * build the new screen itself. For steps of the story it first moves ScreenFlow on, by the rules
 * of the game mode. Loader threads may still be preparing mNewScreen, so teardown joins them
 * before deleting it, and a heroine reset waits until that screen has loaded. The manager also
 * keeps the list of screen names and text ids, the open dialogs and the choice of the requested
 * level.
 */
#include "game/app/ScreenManager.h"

#include "framework/app/DebugPrint.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ManagerHub.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ShopManagers.h"
#include "game/toolkit/XmlUtils.h"

#include <algorithm>
#include <tinyxml2.h>

namespace Kite {

ScreenManager* gScreenManager = nullptr;
LoadingAnimation* gLoadingAnimation = nullptr;

namespace {

// The order in which the live screen is looked for, and the order of teardown.
constexpr ScreenKind kLookupOrder[] = {1, 3, 2, 4, 5, 6, 7, 8, 0, 10, 11, 9, 12, 13, 14, 15};
// Differs from the lookup order: the main menu goes first here, whereas the lookup tries it after
// kinds 1 to 8.
constexpr ScreenKind kTeardownOrder[] = {0, 1, 3, 2, 4, 5, 10, 6, 7, 8, 11, 9, 12, 13, 14, 15};

// Guards the index into mScreens; kScreenKindNone (16) fails it.
bool IsScreenKind(int kind)
{
    return kind >= 0 && kind < kScreenKindCount;
}

// One complete "Screen" element of Screens_definition.xml.
struct ScreenEntry
{
    int mId = 0;
    std::string mName;
    std::string mTextId;
    std::string mWhere; // the file and line, for the log
};

} // namespace

// Run among the statics at exit too (a failed start ends the program without the
// application's destructor): a prepared screen never shown still goes while the application
// and its display exist.
ScreenManager::~ScreenManager()
{
    // Comes first, because a loader thread must have ended before the screen it may be working on
    // is deleted.
    ReleaseLoaderThreads();
    RemoveLoadingWidget();
    delete mNewScreen;
    mNewScreen = nullptr;
}

// A kind other than the two flow requests becomes pending as given, and the flow's state is left
// untouched.
void ScreenManager::RequestScreen(int kind)
{
    if (kind == kScreenNextInFlow) {
        // Order matters: RequestFlowScreen reads the flow's current state, so the step has to be
        // taken before it.
        AdvanceFlow();
        RequestFlowScreen();
    } else if (kind == kScreenCurrentFlowState) {
        RequestFlowScreen();
    } else {
        DisposeLiveScreen(GetCurrentScreen());
        mPendingKind = kind;
    }
}

// Modes other than the expansion pack and the standalone mini-game follow the career.
void ScreenManager::AdvanceFlow()
{
    ScreenFlow* flow = ScreenFlow::Instance();
    const GameMode mode = LevelManager::Instance()->mGameMode;
    if (mode == kGameModeExpPack)
        flow->AdvanceExpPack();
    else if (mode == kGameModeStandaloneMiniGame)
        flow->AdvanceStandaloneMiniGame();
    else
        flow->AdvanceCareer();
}

void ScreenManager::RequestFlowScreen()
{
    ResetHeroineActions();
    QueueForDisposal(GetCurrentScreen());
    mPendingKind = ScreenFlow::GetScreenKind(ScreenFlow::Instance()->mCurrent);
}

void ScreenManager::DisposeLiveScreen(ManagedScreen* screen)
{
    ResetHeroineActions();
    QueueForDisposal(screen);
}

void ScreenManager::ResetHeroineActions()
{
    // The worker's own "loaded" flag is the hand-over: until it is set, the screen in
    // preparation dresses and places the heroine.
    if (mNewScreen != nullptr && !mNewScreen->mLoaded) {
        // Remembered rather than dropped; ApplyPendingHeroineReset carries it out later.
        mHeroineResetPending = true;
        return;
    }
    mHeroineResetPending = false;
    if (gManagerHub != nullptr)
        gManagerHub->Shop().ResetHeroineActions();
}

void ScreenManager::ApplyPendingHeroineReset()
{
    // May be called repeatedly: if the new screen is still loading, ResetHeroineActions just sets
    // the flag again.
    if (mHeroineResetPending)
        ResetHeroineActions();
}

// Two requests in a row can name the same live screen; the search keeps it to one entry. Null,
// when no screen is live, is ignored.
void ScreenManager::QueueForDisposal(ManagedScreen* screen)
{
    if (screen != nullptr &&
        std::find(mDisposalList.begin(), mDisposalList.end(), screen) == mDisposalList.end())
        mDisposalList.push_back(screen);
}

// If more than one slot is filled, the order decides: with both a game screen (1) and a map (3)
// present, the game screen is returned.
ManagedScreen* ScreenManager::GetCurrentScreen()
{
    for (ScreenKind kind : kLookupOrder) {
        if (mScreens[kind] != nullptr)
            return mScreens[kind];
    }
    return nullptr;
}

ManagedScreen* ScreenManager::GetScreenOfKind(ScreenKind kind) const
{
    return IsScreenKind(kind) ? mScreens[kind] : nullptr;
}

// Needs a real screen: null would compare equal to the first empty slot and give that slot's kind.
ScreenKind ScreenManager::FindKind(const ManagedScreen* screen) const
{
    for (int kind = 0; kind < kScreenKindCount; ++kind) {
        if (mScreens[kind] == screen)
            return kind;
    }
    return kScreenKindNone;
}

std::string ScreenManager::GetScreenTextId(const std::string& name) const
{
    // Names and text ids are parallel lists, so the index found in one is valid in the other.
    const int index = FindScreenIndex(name);
    return index >= 0 ? mScreenTextIds[index] : std::string();
}

std::string ScreenManager::GetScreenName(int index) const
{
    if (index < 0 || index >= GetScreenCount())
        return std::string();
    return mScreenNames[index];
}

// With repeated names the first index is returned, and -1 when there is no match.
int ScreenManager::FindScreenIndex(const std::string& name) const
{
    const auto found = std::find(mScreenNames.begin(), mScreenNames.end(), name);
    return found != mScreenNames.end() ? static_cast<int>(found - mScreenNames.begin()) : -1;
}

void ScreenManager::DestroyScreen(ManagedScreen* screen)
{
    if (screen == nullptr)
        return;
    // The widget manager has to let go of the screen before it is deleted, or it would keep a
    // dangling pointer.
    if (screen->mWidgetManager != nullptr)
        screen->mWidgetManager->RemoveWidget(screen);
    screen->UnloadResources();
    // Held by reference so that the slot itself is cleared; later lookups then cannot return the
    // deleted screen.
    for (ManagedScreen*& held : mScreens) {
        if (held == screen)
            held = nullptr;
    }
    // A queued screen that is destroyed first is no longer retired.
    mDisposalList.erase(std::remove(mDisposalList.begin(), mDisposalList.end(), screen),
                        mDisposalList.end());
    delete screen;
}

void ScreenManager::DestroyScreenOfKind(ScreenKind kind)
{
    // The pointer is passed by value, so DestroyScreen can clear the slot and still go on to
    // delete the screen. An empty slot passes null, which does nothing.
    if (IsScreenKind(kind))
        DestroyScreen(mScreens[kind]);
}

// Keeps a pointer without owning it, and a dialog added twice is listed once.
void ScreenManager::AddDialog(ManagedDialog* dialog)
{
    if (std::find(mDialogs.begin(), mDialogs.end(), dialog) == mDialogs.end())
        mDialogs.push_back(dialog);
}

void ScreenManager::RemoveDialog(ManagedDialog* dialog)
{
    mDialogs.erase(std::remove(mDialogs.begin(), mDialogs.end(), dialog), mDialogs.end());
}

// Both lists get one entry per complete element, and each element fills the entry of its id.
// An id outside the lists has no place in them: that element is skipped with a log line.
bool ScreenManager::LoadScreensDefinition(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path) || document.RootElement() == nullptr)
        return false;
    // Gathered first because the number of complete elements sets both the size of the lists and
    // the highest id allowed.
    std::vector<ScreenEntry> entries;
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement("Screen");
         element != nullptr; element = element->NextSiblingElement("Screen")) {
        // This check also ensures that the name and strID handed to std::string below are not
        // null.
        if (XmlHasAttributes(element, {"id", "name", "strID"}, "is skipped"))
            entries.push_back({XmlReadInt(element, "id", 0), element->Attribute("name"),
                               element->Attribute("strID"), XmlWhere(element)});
    }
    if (entries.empty()) {
        DebugPrint("%s: no complete \"Screen\" element; the screen definitions are not read\n",
                   path.c_str());
        return false;
    }

    const int count = static_cast<int>(entries.size());
    std::vector<std::string> names(count);
    std::vector<std::string> textIds(count);
    // With three complete elements of ids 0, 2 and 5, the count is 3: 5 is skipped and index 1
    // stays empty. If an id appears twice, the later element wins.
    for (const ScreenEntry& entry : entries) {
        if (entry.mId < 0 || entry.mId >= count) {
            DebugPrint("%s: the screen \"%s\" has the id %d, outside 0 to %d; skipped\n",
                       entry.mWhere.c_str(), entry.mName.c_str(), entry.mId, count - 1);
            continue;
        }
        names[entry.mId] = entry.mName;
        textIds[entry.mId] = entry.mTextId;
    }
    // The members change only at this point, so a failed load keeps the earlier definitions.
    mScreenNames = std::move(names);
    mScreenTextIds = std::move(textIds);
    return true;
}

// Has to follow LoadScreensDefinition, which replaces both lists. A pack screen's name serves as
// its text id as well, and known names are passed over, so a second call adds nothing.
void ScreenManager::AddExpPackScreens()
{
    for (const std::string& name : LevelManager::Instance()->GetExpPackScreenNames()) {
        if (FindScreenIndex(name) < 0) {
            mScreenNames.push_back(name);
            mScreenTextIds.push_back(name);
        }
    }
}

// The tests are in order of precedence: a mini-game request wins over the second tutorial's state,
// and that state over the tutorial argument.
void ScreenManager::ApplyRequestedLevel(bool miniGame, bool tutorial)
{
    LevelManager* levels = LevelManager::Instance();
    if (miniGame) {
        levels->mGameMode = kGameModeMiniGame;
        levels->SetCurrentLevel(levels->mMiniGameLevels, mRequestedLevelId, mRequestedSubLevel,
                                mRequestedLayer);
    } else if (ScreenFlow::Instance()->mCurrent == kScreenFlowGameTutorial2) {
        levels->mGameMode = kGameModeTutorial;
        // The second tutorial takes just the level id from the request; sublevel 1 and layer 0 are
        // fixed.
        levels->SetCurrentLevel(levels->mTutorialLevels, mRequestedLevelId, 1, 0);
    } else if (tutorial) {
        levels->mGameMode = kGameModeTutorial;
        levels->SetCurrentLevel(levels->mTutorialLevels, mRequestedLevelId, mRequestedSubLevel,
                                mRequestedLayer);
    } else {
        // Tutorial mode does not carry over into an ordinary level but turns into career; another
        // mode, such as the expansion pack, is kept.
        const GameMode mode =
            levels->mGameMode == kGameModeTutorial ? kGameModeCareer : levels->mGameMode;
        levels->SetGameMode(mode, mRequestedLevelId, mRequestedSubLevel, mRequestedLayer);
    }
}

void ScreenManager::RemoveLoadingWidget()
{
    LoadingAnimation* animation = gLoadingAnimation;
    if (animation == nullptr)
        return;
    // Cleared before the deletion so that the global does not point to a dead widget; a second
    // call then finds null and returns.
    gLoadingAnimation = nullptr;
    if (animation->mWidgetManager != nullptr)
        animation->mWidgetManager->RemoveWidget(animation);
    delete animation;
}

// Blocks until the running loaders finish. Joining a thread that is not joinable throws, hence the
// check, and destroying one that is still joinable would end the program, so the joins come before
// the clear.
void ScreenManager::JoinLoaderThreads()
{
    for (std::thread& thread : mLoaderThreads) {
        if (thread.joinable())
            thread.join();
    }
    mLoaderThreads.clear();
}

void ScreenManager::ReleaseLoaderThreads()
{
    JoinLoaderThreads();
}

// Unlike DestroyScreen, this does not call UnloadResources; it detaches and deletes each screen
// directly.
void ScreenManager::DestroyAllScreens()
{
    for (ScreenKind kind : kTeardownOrder) {
        ManagedScreen* screen = mScreens[kind];
        if (screen == nullptr)
            continue;
        // Emptied before the delete, so code run by the screen's destructor does not find it
        // through the manager.
        mScreens[kind] = nullptr;
        if (screen->mWidgetManager != nullptr)
            screen->mWidgetManager->RemoveWidget(screen);
        delete screen;
    }
    // The screen in preparation may be in use by a loader until this returns, so it is deleted
    // afterwards.
    JoinLoaderThreads();
    delete mNewScreen;
    mNewScreen = nullptr;
    mBuildingKind = kScreenKindNone;
    // The queued pointers refer to screens deleted above.
    mDisposalList.clear();
    // The application deletes the dialogs that are still open after this.
    mDialogs.clear();
    // The manager object itself still exists; code that checks the global now sees that it is no
    // longer in service.
    gScreenManager = nullptr;
}

} // namespace Kite
