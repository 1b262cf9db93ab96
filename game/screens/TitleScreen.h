#pragma once

#include "framework/widgets/Widget.h"

#include <atomic>
#include <memory>

namespace Kite {

class GameApp;
class SysFont;

// The title shown while the game loads: a backdrop, the loading bar filled as far as the
// progress goes, and the version. It is a plain widget, not a screen. Once loading has
// finished it hands the window over to the screen manager.
class TitleScreen : public Widget
{
public:
    explicit TitleScreen(GameApp* app);
    ~TitleScreen() override;

    void LoadSplashScreens();
    // Any thread: asks the next update to redraw the title. The loading thread uses it and
    // never touches the widget tree itself.
    void RequestRedraw();

    void Update() override;
    void Draw(Graphics* g) override;

    // Set on the main thread when loading is done.
    std::atomic<bool> mLoadingFinished{false};

private:
    GameApp* mApp;
    std::atomic<bool> mRedrawRequested{false};
    bool mHandedOver = false;
    std::unique_ptr<SysFont> mVersionFont;
};

} // namespace Kite
