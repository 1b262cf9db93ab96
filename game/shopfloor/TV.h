#pragma once

#include "game/shopfloor/Equipment.h"

#include <array>

namespace Kite {

// The shop's TV keeps waiting customers entertained. It shows one of four channels, or noise
// when nothing is on, as a picture strip played inside its screen area (its first treat
// place), with a sound per channel. A button switches its channel on for the work time, after
// which the noise returns; every switch is announced to the customers on the floor. A
// TV-watching customer can hold it on its favourite channel. The heroine never walks to it.
//
// Channel pictures are strips whose cels are rows, shown at twelve cels a second; they are the
// image manager's.
class TV : public Equipment
{
public:
    static constexpr int kNoise = -1;

    TV(int upgradeStep, int bindPoint);

    void Draw(Graphics* g) override;
    void Update(const Rect& viewport) override;
    bool OnMouseMove(int x, int y) override;
    void AdvanceWork(float seconds) override;
    // The channel switch: channel 0 to 3, or kNoise. Refused while a channel plays.
    void RequestWork(int channel) override;

    // Its own picture, then the button under the mouse.
    virtual void DrawScreenAndButton(Graphics* g);
    // kNoise sets the noise picture, 0 to 3 a channel's; any other channel nothing.
    virtual void SetChannelPicture(Image* picture, int channel);
    virtual void ShowNoise();
    // The channel every switch goes to instead (the switch back to noise excepted); kNoise
    // for none.
    virtual void SetForcedChannel(int channel);

    float frameTimer = 0.0f;
    float cycleTime = 1.0f / 12.0f;
    std::array<Image*, 4> channelPictures{};
    Image* noisePicture = nullptr;
    Image* currentPicture = nullptr;
    int hoverButton = 0;
    bool hoverShown = false;
    bool firstSwitchPending = true;
    int forcedChannel = kNoise;
};

} // namespace Kite
