// The game screen's picture: the floor's draw list, the tutorial arrow, the power-up
// indicators, the goal logos, the cash and goal texts under the floor, the fireworks and the
// trophy popup.
#include "game/shopfloor/GameScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "game/app/GameResources.h"
#include "game/app/TextManager.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/PyroEffects.h"

#include <string>

namespace Kite {

namespace {

const Color kHudShadow(255, 255, 255, 255);
const Color kHudBlue(0, 126, 255, 255);
const Color kHudRed(255, 0, 0, 255);

// A text in its colour over its white shadow one pixel right and below; (x, y) is its
// baseline origin.
void DrawHudText(Graphics* g, const std::string& text, int x, int y, const Color& color)
{
    g->SetColor(kHudShadow);
    g->DrawString(text, x + 1, y + 1);
    g->SetColor(color);
    g->DrawString(text, x, y);
}

} // namespace

void GameScreen::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    if (!mDrawList.GetEntries().empty()) {
        mDrawList.DrawLayers(g);
        mDrawList.DrawOverlay(g);
    }
    if (mTutorialArrow != nullptr)
        mTutorialArrow->Draw(g);
    mSugarRush.Draw(g);
    mBreakTime.Draw(g);
    mLightningFeet.Draw(g);
    mGoalLogo.Draw(g);
    mSuperGoalLogo.Draw(g);
    DrawHud(g);
    // The pointer's sparkle is a child widget and draws itself after the screen.
    if (mFireworks != nullptr)
        mFireworks->Draw(g);
    if (mTrophyPopup != nullptr)
        mTrophyPopup->Draw(g);
}

void GameScreen::DrawHud(Graphics* g)
{
    if (mTutorial || FONT_ECLATLCG18 == nullptr)
        return;
    g->SetFont(FONT_ECLATLCG18);
    TextManager* texts = TextManager::Instance();
    DrawHudText(g, texts->GetText("ID_TEXT__GAME_CASH"), 298, 588, kHudBlue);
    const std::string& net = mLevelHud.mNetText;
    DrawHudText(g, net, 400, 586, !net.empty() && net[0] == '-' ? kHudRed : kHudBlue);
    if (!mLevelHud.mGoalReached) {
        DrawHudText(g, texts->GetText("ID_TEXT__GAME_GOAL"), 470, 588, kHudBlue);
        DrawHudText(g, mLevelHud.mGoalText, 576, 586, kHudBlue);
    } else {
        DrawHudText(g, texts->GetText("ID_TEXT__GAME_SUPER_GOAL"), 474, 588, kHudBlue);
        DrawHudText(g, mLevelHud.mSuperGoalText, 650, 586, kHudBlue);
    }
}

} // namespace Kite
