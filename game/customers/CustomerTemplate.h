#pragma once

#include "game/app/CustomerAnimationSet.h"

#include <map>
#include <string>

namespace Kite {

// One customer type, as the customers file gives it: its key and names, its behaviour
// numbers, what makes it special, and its pictures. A customer on the floor keeps a copy; the
// copy shares the animation records.
struct CustomerTemplate
{
    // 0 in a template; a scheduled customer's copy adds the id of its difficulty table.
    int difficultyLevel = 0;
    // The sort key.
    int id = -1;
    // The key by which sub-levels name the type; "Phone" is the phone order.
    std::string descriptor;
    std::string name;
    // The sound alias prepared when a customer of the type is scheduled.
    std::string entrySound;
    float heartRate = 0.0f;
    int heartStart = 4;
    int menu = 0;
    int menuRate = 0;
    int treatPreference = 0;
    // The heart changes on a treat: the first number of the attribute, and the one in
    // parentheses (the first again when there is none).
    int treatReaction = 0;
    int treatReaction2 = 0;
    int drinkReaction = 0;
    // The TV channel the type likes, from 1.
    int tvPreference = 0;
    int tvReaction = 0;
    // Money per heart, on top of the order's value.
    int tip = 0;
    // Hearts given to the other customers when one of this type enters the floor.
    int interaction = 0;
    // The type's animation description file.
    std::string sequenceFile;
    bool itGannibal = false;
    // Never exchanged for another type.
    bool itUnique = false;
    // The level the type belongs to, for exchanges.
    int personalLevelID = 0;
    bool isVIP = false;
    bool isGrabber = false;
    bool isIdiot = false;
    bool isSGStarter = false;
    bool isTVWatcher = false;
    // The id of the type into which a customer of this type turns the others; -1 none.
    int isMutator = -1;
    bool isDupe = false;
    bool isDCWatcher = false;
    int customerTutorial = -1;
    std::string tutorialText;
    // Animation id to image file path.
    std::map<std::string, std::string> animLines;
    // Read from `sequenceFile`.
    CustomerAnimationSet animations;

    // The Executioner is known by its key, whatever its display name: it takes a cake where
    // a drink is ordered and is happy where it would drink.
    bool IsExecutioner() const { return descriptor == kExecutionerDescriptor; }
    static constexpr const char* kExecutionerDescriptor = "Executioner";
};

} // namespace Kite
