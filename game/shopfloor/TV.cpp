/*
 * Switches the TV between its channels and noise and plays the current picture as an animation.
 * RequestWork changes picture, sounds, work state and customers together, and AdvanceWork calls it
 * again with kNoise once the work time has run out. Update moves frameTimer through the picture's
 * cycle, and Draw turns that timer into a cel. OnMouseMove records the button that
 * DrawScreenAndButton paints.
 */
#include "game/shopfloor/TV.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/app/SoundCommand.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HandCursor.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/TreatPlace.h"

#include <string>

namespace Kite {

namespace {

constexpr float kUpdateStep = 0.01f;
// Every picture shows twelve cels a second.
constexpr float kCelsPerSecond = 12.0f;

float CycleTimeOf(const Image* picture)
{
    // A strip of 24 rows gives a cycle of 2 seconds. One without rows gets the length of a single
    // cel, because a cycle of 0 would keep the loop in Update from ending.
    const float cycle = static_cast<float>(picture->mRows) / kCelsPerSecond;
    return cycle > 0 ? cycle : 1.0f / kCelsPerSecond;
}

} // namespace

TV::TV(int upgradeStep, int bindPoint) : Equipment(kEquipmentTV, upgradeStep, bindPoint) {}

// --- Channels ---

void TV::SetChannelPicture(Image* picture, int channel)
{
    if (channel == kNoise)
        noisePicture = picture;
    else if (channel >= 0 && channel < static_cast<int>(channelPictures.size()))
        channelPictures[static_cast<size_t>(channel)] = picture;
    if (picture)
        cycleTime = CycleTimeOf(picture);
}

void TV::ShowNoise()
{
    if (noisePicture)
        currentPicture = noisePicture;
}

void TV::SetForcedChannel(int channel)
{
    forcedChannel = channel;
}

void TV::RequestWork(int channel)
{
    // The heroine manager drops a TV's requests; the TV switches by itself.
    PostRequest(kMessageActionStartWork, channel);
    if (working)
        return;
    // With channel 2 forced, a request for channel 0 plays channel 2, while the return to noise
    // still goes through.
    if (channel != kNoise && forcedChannel != kNoise)
        channel = forcedChannel;
    const bool onChannel = channel >= 0 && channel < static_cast<int>(channelPictures.size());
    currentPicture = onChannel ? channelPictures[static_cast<size_t>(channel)] : noisePicture;
    // Without a picture the switch stops here, before any sound, work state or customer is
    // touched.
    if (!currentPicture)
        return;

    for (int k = 1; k <= 4; ++k)
        SoundCommand("STOP,SOUND_TV" + std::to_string(k));
    // Pictures are compared by pointer, so the noise picture starts no sound unless a channel
    // shares it. Sound names count from 1: channel 0 plays SOUND_TV1.
    for (int k = 1; k <= 4; ++k)
        if (currentPicture == channelPictures[static_cast<size_t>(k - 1)])
            SoundCommand("PLAY,SOUND_TV" + std::to_string(k) + ",ITER");
    working = channel != kNoise;
    // Customers get the channel counted from 1, which leaves 0 for noise.
    CustomerManager::Instance()->NotifyCustomersOfTV(channel + 1, GetUpgradeStep());
    cycleTime = CycleTimeOf(currentPicture);
    CancelClick();
}

void TV::AdvanceWork(float seconds)
{
    Equipment::AdvanceWork(seconds);
    if (elapsed >= workTime) {
        elapsed = 0;
        // Must be cleared before the call below, since RequestWork refuses every switch while the
        // TV is working.
        working = false;
        RequestWork(kNoise);
    }
}

// --- Update and drawing ---

void TV::Update(const Rect& viewport)
{
    frameTimer += kUpdateStep;
    while (frameTimer >= cycleTime) {
        // Subtracting the cycle instead of zeroing the timer keeps the remainder, so the animation
        // does not drift.
        frameTimer -= cycleTime;
        // The customers hear of the noise once the first picture cycle has run.
        if (firstSwitchPending) {
            firstSwitchPending = false;
            RequestWork(kNoise);
        }
    }
    Equipment::Update(viewport);
}

void TV::Draw(Graphics* g)
{
    g->SetColorizeImages(false);
    if (places.empty())
        return;
    if (!currentPicture)
        ShowNoise();
    if (currentPicture) {
        const int rows = currentPicture->mRows;
        // With 24 rows and a cycle of 2 seconds, a timer at 0.5 gives cel 6. A switch to a shorter
        // strip leaves the timer as it was, so until the next Update the result can lie past the
        // last row; cel 0 is shown then.
        int cel = static_cast<int>(frameTimer * static_cast<float>(rows) / cycleTime);
        if (cel < 0 || cel >= rows)
            cel = 0;
        const int columns = currentPicture->mColumns > 0 ? currentPicture->mColumns : 1;
        const TreatPlace& screenArea = *places.front();
        const Point at = TruncatedXY();
        const Rect area(at.mX + screenArea.x, at.mY + screenArea.y, screenArea.width,
                        screenArea.height);
        g->DrawImageCel(currentPicture, area, cel % columns, cel / columns);
    }
    DrawScreenAndButton(g);
}

void TV::DrawScreenAndButton(Graphics* g)
{
    ImageObjectSingle::Draw(g);
    if (hoverShown && hoverButton >= 0 && hoverButton < static_cast<int>(buttons.size()))
        buttons[static_cast<size_t>(hoverButton)]->Draw(g);
}

bool TV::OnMouseMove(int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EqButton& button = *buttons[i];
        const float right = button.mX + static_cast<float>(button.GetWidth());
        const float bottom = button.mY + static_cast<float>(button.GetHeight());
        if (fx >= button.mX && fx <= right && fy >= button.mY && fy <= bottom) {
            hoverButton = static_cast<int>(i);
            hoverShown = true;
            ShowHandCursor();
            return true;
        }
    }
    // hoverButton keeps its old index; only this flag hides the button.
    hoverShown = false;
    return false;
}

} // namespace Kite
