/*
 * Fills the screen with one colour and writes three centred lines over it: the class name given at
 * construction and the two names that LoadResources keeps for Draw.
 */
#include "game/screens/PlaceholderScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"

#include <utility>

namespace Kite {

namespace {

const Color kTextColor(40, 30, 30);
constexpr int kFontPoints = 16;
constexpr int kLineSpacing = 30;

} // namespace

PlaceholderScreen::PlaceholderScreen(std::string className, const Color& color)
    : mClassName(std::move(className)), mColor(color)
{
}

PlaceholderScreen::~PlaceholderScreen() = default;

void PlaceholderScreen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    mScreenName = screenName;
    mAreaName = areaName;
}

void PlaceholderScreen::Draw(Graphics* g)
{
    // The snapshots are drawn into the same surface, so they must come before the fill that covers
    // it.
    RenderQueuedImages(g);
    g->SetColor(mColor);
    g->FillRect(0, 0, mWidth, mHeight);
    DrawBackdrop(g);
    if (!mFont)
        mFont = std::make_unique<SysFont>("Arial", kFontPoints, false, false, false);
    g->SetFont(mFont.get());
    g->SetColor(kTextColor);
    // At a height of 600 the lines sit at 270, 300 and 330.
    const int middle = mHeight / 2;
    DrawCenteredText(g, middle - kLineSpacing, mClassName);
    DrawCenteredText(g, middle, "screen: \"" + mScreenName + "\"");
    DrawCenteredText(g, middle + kLineSpacing, "area: \"" + mAreaName + "\"");
}

} // namespace Kite
