/*
 * Runs a machine in cycles: StartWork opens the door and begins a batch, AdvanceWork watches the
 * elapsed time, and FinishBatch fills the places and closes the door. ScheduleStart and Update
 * bring about the first cycle, and GetTreat a later one once the places are empty. The working
 * flag keeps two batches from overlapping.
 */
#include "game/shopfloor/Microwave.h"

#include "game/app/SoundCommand.h"
#include "game/customers/Cookie.h"
#include "game/customers/TMMessage.h"
#include "game/shopfloor/EqAnimation.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TreatPlace.h"

#include <memory>

namespace Kite {

namespace {

constexpr float kUpdateStep = 0.01f;

} // namespace

Microwave::Microwave(int upgradeStep, int bindPoint)
    : Equipment(kEquipmentMicrowave, upgradeStep, bindPoint)
{
    refusesPutDown = true;
}

void Microwave::ScheduleStart()
{
    startPending = true;
}

void Microwave::Update(const Rect& viewport)
{
    Equipment::Update(viewport);
    if (!startPending)
        return;
    if (startTimer < startDelay) {
        // Each update counts as 0.01, so the default delay of 1.0 takes about 100 updates.
        startTimer += kUpdateStep;
        return;
    }
    startPending = false;
    StartWork(kAutomaticCookie);
}

bool Microwave::StartWork(int value)
{
    Equipment::StartWork(value);
    // Every place must be empty, because FinishBatch puts a cookie into each of them.
    if (places.empty() || working || CountOccupiedPlaces() > 0 || value < 0)
        return false;
    if (door)
        door->Open();
    workValue = value;
    working = true;
    SoundCommand("PLAY,SOUND_COOKIE_OVEN_START,ITER");
    return true;
}

void Microwave::RequestWork(int value)
{
    PostRequest(kMessageActionStartWork, value);
}

void Microwave::AdvanceWork(float seconds)
{
    const float before = elapsed;
    Equipment::AdvanceWork(seconds);
    // Holds only for the call that carries elapsed past 0.01.
    if (before <= kUpdateStep && elapsed > kUpdateStep)
        SoundCommand("PLAY,SOUND_COOKIE_OVEN_START,ITER");
    // A sugar rush ends the batch at the next advance, whatever the work time.
    if (elapsed >= workTime || EquipmentManager::Instance()->sugarRush)
        FinishBatch();
}

void Microwave::FinishBatch()
{
    elapsed = 0;
    working = false;
    for (const auto& place : places) {
        auto cookie = std::make_unique<Cookie>(workValue);
        place->Position(*cookie);
        // A true Put means the place now owns the cookie; otherwise the unique_ptr deletes it.
        if (place->Put(cookie.get()))
            cookie.release();
    }
    if (door)
        door->Close();
    SoundCommand("PLAY,SOUND_COOKIE_READY,ITER");
}

Treat* Microwave::GetTreat(int place)
{
    // Taken before the count, so that the last cookie no longer counts as occupying its place.
    Treat* item = Equipment::GetTreat(place);
    if (CountOccupiedPlaces() == 0)
        StartWork(kAutomaticCookie);
    return item;
}

void Microwave::Draw(Graphics* g)
{
    ImageObjectSingle::Draw(g);
    if (!mVisible)
        return;
    if (door)
        door->Draw(g);
    for (const auto& place : places)
        place->DrawTreat(g);
    for (const auto& button : buttons)
        button->Draw(g);
    for (const auto& statusbar : statusbars)
        statusbar->Draw(g);
    if (!places.empty())
        DrawSelectionMarker(g);
    animation->Draw(g);
    DrawDecorations(g);
}

} // namespace Kite
