#include "game/shopfloor/GameScreen.h"

namespace Kite {

void GameScreen::Update()
{
    Scene::Update();
}

void GameScreen::Draw(Graphics* g)
{
    Scene::Draw(g);
}

void GameScreen::MouseMove(int x, int y)
{
    Scene::MouseMove(x, y);
}

void GameScreen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    Scene::MouseButtonDown(x, y, button, clickCount);
}

void GameScreen::MouseButtonUp(int x, int y, int button, int clickCount)
{
    Scene::MouseButtonUp(x, y, button, clickCount);
}

void GameScreen::OnButtonReleased(int id)
{
    (void)id;
}

void GameScreen::SkipTutorial() {}

void GameScreen::DrawHud(Graphics* g)
{
    (void)g;
}

void GameScreen::SetSugarRushOnMachines(bool on)
{
    (void)on;
}

bool GameScreen::ChargeLeftovers()
{
    return false;
}

bool GameScreen::IsDayPaused()
{
    return false;
}

bool GameScreen::IsDialogOpenForInput(bool forMouseMove)
{
    (void)forMouseMove;
    return false;
}

void GameScreen::UpdateGoals() {}

void GameScreen::UpdatePowerUps() {}

void GameScreen::UpdateClosingTime() {}

} // namespace Kite
