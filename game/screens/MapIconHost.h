#pragma once

namespace Kite {

// What the map's location icons call on the map that holds them.
class MapIconHost
{
public:
    // The selected icon's zoom-in after Continue ended and its pause ran out: play it.
    virtual void PlaySelectedLevel() = 0;
    // The selected icon's zoom-in ended otherwise: the buttons of the zoomed view.
    virtual void ShowLevelButtons() = 0;
    // The selected icon's zoom-out ended.
    virtual void OnZoomedOut() = 0;
    // A click on a mini-game invitation of the zoomed view.
    virtual void PlayMiniGame(int miniGameId, int subLevel) = 0;
    virtual bool IsFocusTest() const = 0;
    // The alpha of the icons' status pictures, shared while they zoom, 0 to 255.
    virtual int GetIconAlpha() const = 0;
    virtual void SetIconAlpha(int alpha) = 0;
    // Continue was used: the zoomed icon plays its next day on its own.
    virtual bool IsContinuePressed() const = 0;

protected:
    ~MapIconHost() = default;
};

} // namespace Kite
