/*
 * Paints the loading title and gives the window to the screen manager once loading is over. Update
 * turns redraw requests into dirty marks and watches for the end of loading, while Draw reads the
 * progress afresh on each call.
 */
#include "game/screens/TitleScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/GameResources.h"
#include "game/app/ScreenManager.h"

#include <algorithm>

namespace Kite {

namespace {

const Color kBackdrop(250, 236, 214);
const Color kVersionColor(120, 60, 30);
// Where the loading bar stands: centred, near the bottom of the 800 x 600 title.
constexpr int kBarY = 520;

} // namespace

TitleScreen::TitleScreen(GameApp* app)
    : mApp(app), mVersionFont(std::make_unique<SysFont>(app, "Tahoma", 8, 0))
{
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::LoadSplashScreens()
{
    // The splash sequence comes with the real title screen.
}

void TitleScreen::RequestRedraw()
{
    mRedrawRequested = true;
}

void TitleScreen::Update()
{
    Widget::Update();
    // The exchange reads and clears the flag in one step, so a request that arrives meanwhile is
    // kept for the next update.
    if (mRedrawRequested.exchange(false))
        MarkDirty();
    // The second flag keeps later updates from adding the screen manager again.
    if (mLoadingFinished && !mHandedOver) {
        mHandedOver = true;
        mApp->GetWidgetManager()->AddWidget(ScreenManager::Instance());
        MarkDirty();
    }
}

void TitleScreen::Draw(Graphics* g)
{
    g->SetColor(kBackdrop);
    g->FillRect(0, 0, mWidth, mHeight);

    if (Image* bar = IMAGE_LOADER_BAR) {
        // Only the left part of the bar is drawn: 400 pixels at a progress of 0.5 show 200. The
        // position uses the full width, so the left edge does not move as the bar fills.
        const double progress = std::clamp(mApp->GetLoadingProgress(), 0.0, 1.0);
        const int shown = static_cast<int>(bar->GetWidth() * progress);
        if (shown > 0)
            g->DrawImage(bar, (mWidth - bar->GetWidth()) / 2, kBarY,
                         Rect(0, 0, shown, bar->GetHeight()));
    }

    if (gGameConfig != nullptr) {
        g->SetFont(mVersionFont.get());
        g->SetColor(kVersionColor);
        g->DrawString("Version " + gGameConfig->version_number, 5, 595);
    }
}

} // namespace Kite
