/*
 * Plays one movie and then moves the screen flow on. LoadResources picks the movie from the given
 * name and the flow's state, and Update passes focus changes to the player and watches for its
 * end. A screen ends either in ContinueFlow or by quitting the game; mDone is set in both cases,
 * so one screen object moves the flow at most once.
 */
#include "game/screens/TransitionScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/screens/FlashMoviePlayer.h"

namespace Kite {

namespace {

constexpr ScreenFlowId kFlowGameIntro = 1;
constexpr ScreenFlowId kFlowAreaIntro = 4;
constexpr ScreenFlowId kFlowShopTutorial = 5;
constexpr ScreenFlowId kFlowAreaOutro = 11;
constexpr ScreenFlowId kFlowDoor = 12;
constexpr ScreenFlowId kFlowWeddingIntro = 13;
constexpr ScreenFlowId kFlowWeddingOutro = 14;
constexpr ScreenFlowId kFlowGallery = 23;

void RecordWatched(const std::string& id)
{
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->AddComic(id);
}

} // namespace

TransitionScreen::TransitionScreen() = default;

// The player closes the movie window with it.
TransitionScreen::~TransitionScreen() = default;

bool TransitionScreen::IsMoviePlaying() const
{
    return !mDone && mMoviePlayer != nullptr && mMoviePlayer->IsLoaded();
}

bool TransitionScreen::RequestQuit()
{
    if (IsMoviePlaying())
        GetMoviePlayer()->SetPlayState(1);
    else if (gGameApp != nullptr)
        gGameApp->QuitNow();
    return true;
}

bool TransitionScreen::StartMovie(const std::string& id)
{
    const MovieEntry* movie = ScreenManager::Instance()->FindMovie(id);
    if (movie == nullptr)
        return false;
    // Two players would share the game's drawing flag: the earlier one goes first.
    mMoviePlayer.reset();
    mMoviePlayer = std::make_unique<FlashMoviePlayer>(movie->mMoviePath, movie->mVariablesPath);
    // True only says that the table knows the id. Whether the movie could be loaded is checked in
    // Update.
    return true;
}

void TransitionScreen::LoadResources(const std::string& screenName, const std::string& movieName)
{
    (void)screenName;
    // This movie stays only if the flow's state adds none below: a known id replaces it, while an
    // unknown one leaves it playing, because StartMovie returns before it drops the earlier
    // player.
    if (!movieName.empty() && StartMovie(movieName))
        RecordWatched(movieName);

    ScreenManager* screens = ScreenManager::Instance();
    // The area's name becomes the middle of the intro and outro ids, so an area named X gives
    // ID_MOVIE_X_INTRO.
    const std::string area = screens->GetScreenName(screens->mRequestedLevelId);
    std::string id;
    bool record = true;
    switch (ScreenFlow::Instance()->mCurrent) {
    case kFlowGameIntro:
        id = "ID_MOVIE_BEGINNING";
        break;
    case kFlowAreaIntro:
        id = "ID_MOVIE_" + area + "_INTRO";
        break;
    case kFlowShopTutorial:
        // Here the movie name is a suffix and not an id of its own: "2" gives ID_MOVIE_SHOP_TUT_2.
        // Tutorials started this way are not recorded as watched.
        id = "ID_MOVIE_SHOP_TUT_" + movieName;
        record = false;
        break;
    case kFlowAreaOutro:
        id = "ID_MOVIE_" + area + "_OUTRO";
        break;
    case kFlowDoor:
        id = "ID_MOVIE_DOOR";
        break;
    case kFlowWeddingIntro:
        id = "ID_MOVIE_WEDDING_INTRO";
        break;
    case kFlowWeddingOutro:
        id = "ID_MOVIE_WEDDING_OUTRO";
        break;
    default:
        return;
    }
    if (StartMovie(id) && record)
        RecordWatched(id);
}

void TransitionScreen::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    if (mMoviePlayer != nullptr)
        mMoviePlayer->Repaint();
}

void TransitionScreen::OnDetachedFromManager(WidgetManager* manager)
{
    Screen::OnDetachedFromManager(manager);
}

void TransitionScreen::Update()
{
    Screen::Update();
    // The flags are read after the base update, so a change made during it is respected.
    if (mRetired || mDone)
        return;
    // Without a movie to play there is nothing to wait for.
    if (mMoviePlayer == nullptr || !mMoviePlayer->IsLoaded()) {
        ContinueFlow();
        return;
    }
    mMoviePlayer->PumpNotifications();
    const bool active = gApplication == nullptr || gApplication->mActive;
    // The play state is sent only when the focus changes. mLastActive starts as true, so a movie
    // that begins while the game is inactive gets state 0 at its first update.
    if (active != mLastActive) {
        mMoviePlayer->SetPlayState(active ? 2 : 0);
        mLastActive = active;
    }
    if (mMoviePlayer->IsQuitRequested()) {
        // Settings are written as on every quit.
        mDone = true;
        mMoviePlayer.reset();
        if (gGameApp != nullptr)
            gGameApp->QuitNow();
        else if (gApplication != nullptr)
            gApplication->Shutdown();
        return;
    }
    if (mMoviePlayer->IsFinished())
        ContinueFlow();
}

void TransitionScreen::Draw(Graphics* g)
{
    if (!mFirstDraw)
        return;
    mFirstDraw = false;
    if (g == nullptr || mWidth <= 0 || mHeight <= 0)
        return;
    g->SetColor(Color(0, 0, 0, 255));
    g->FillRect(0, 0, mWidth, mHeight);
}

void TransitionScreen::OnButtonReleased(int id)
{
    if (id == 0)
        ContinueFlow();
}

void TransitionScreen::ContinueFlow()
{
    if (mDone || mRetired)
        return;
    // Set before the flow is touched, so a skip and the movie's own end cannot advance the career
    // twice.
    mDone = true;
    ScreenFlow* flow = ScreenFlow::Instance();
    // A replay from the gallery: the gallery's state is current or the one before.
    if (flow->mCurrent == kFlowGallery || flow->mPrevious == kFlowGallery)
        flow->SetState(kFlowGallery);
    else
        flow->AdvanceCareer();
    // The request comes last, once the flow holds its new state.
    ScreenManager::Instance()->RequestFlowScreen();
}

} // namespace Kite
