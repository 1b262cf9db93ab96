#pragma once

// A player of the tutorial lessons: it follows the hints. While a hint window points its arrow
// at a machine, it works that machine: presses its lit button, or brings it a cake when the
// machine works on one (a froster, a decorator). With no arrow to follow it plays the floor
// as the career's player does, from the customers' bubbles, and presses the bubbles: a
// lesson's customers take no press themselves.
#include "tests/game/career/CareerPlayer.h"

#include "game/shopfloor/GameTutorialScreen.h"
#include "game/toolkit/ImageObject.h"

#include <cmath>
#include <limits>

namespace CareerTests {

// The distance from the arrow's picture to an object's.
inline float DistanceToArrow(Dulcetta3HelperLib::ImageObject& arrow,
                             Dulcetta3HelperLib::ImageObject& object)
{
    const float ax = arrow.mX + static_cast<float>(arrow.GetWidth()) / 2;
    const float ay = arrow.mY + static_cast<float>(arrow.GetHeight()) / 2;
    const float ox = object.mX + static_cast<float>(object.GetWidth()) / 2;
    const float oy = object.mY + static_cast<float>(object.GetHeight()) / 2;
    return std::hypot(ox - ax, oy - ay);
}

// The machine the arrow points at: the one nearest its picture, unless a customer stands
// nearer (then the arrow shows the customer, and null is the answer).
inline Kite::Equipment* PointedMachine(Dulcetta3HelperLib::ImageObject& arrow)
{
    Kite::Equipment* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
        const float distance = DistanceToArrow(arrow, *machine);
        if (distance < best) {
            best = distance;
            nearest = machine;
        }
    }
    for (Kite::Customer* customer : Kite::CustomerManager::Instance()->mFloor) {
        if (DistanceToArrow(arrow, *customer) < best)
            return nullptr;
    }
    return nearest;
}

class LessonPlayer
{
public:
    explicit LessonPlayer(CareerPlayer& player) : mPlayer(player)
    {
        mPlayer.mThroughBubbles = true;
    }

    // One look at the lesson and, when there is something to do, one action.
    bool Act(Kite::GameTutorialScreen& lesson, RunRecord& record)
    {
        if (!lesson.mTutorialWindows.empty() && lesson.mWindowArrow != nullptr) {
            if (Kite::Equipment* machine = PointedMachine(*lesson.mWindowArrow))
                return WorkMachine(*machine);
        }
        return mPlayer.PlayFloor(lesson, record);
    }

private:
    static bool WorksOnACake(Kite::Equipment& machine)
    {
        return machine.GetType() == Kite::kEquipmentFroster ||
               machine.GetType() == Kite::kEquipmentDecorator;
    }

    bool WorkMachine(Kite::Equipment& machine)
    {
        if (!Kite::HeroineManager::Instance()->actions.empty())
            return false;
        if (!WorksOnACake(machine))
            return PressLitButton(machine);
        Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
        if (heroine != nullptr && heroine->GetHeldZozu() != nullptr)
            return mPlayer.PressPlace(machine, 0);
        // The cake comes from an oven: taken out once baked, baked first.
        for (Kite::Equipment* oven : Kite::EquipmentManager::Instance()->machines) {
            if (oven->GetType() != Kite::kEquipmentOven || oven->IsWorking())
                continue;
            for (int p = 0; p < oven->GetTreatPlaceCount(); ++p) {
                if (oven->GetPlaceContent(p) != nullptr)
                    return mPlayer.PressPlace(*oven, p);
            }
            return PressLitButton(*oven);
        }
        return false;
    }

    bool PressLitButton(Kite::Equipment& machine)
    {
        if (machine.IsWorking() || machine.CountOccupiedPlaces() > 0)
            return false;
        for (const auto& button : machine.buttons) {
            if (button->IsEnabled())
                return mPlayer.PressObject(*button);
        }
        return false;
    }

    CareerPlayer& mPlayer;
};

} // namespace CareerTests
