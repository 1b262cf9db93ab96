/*
 * Hands a fixed set of equipment list files to the shared image manager and joins their results
 * into one.
 */
#include "game/shopfloor/MachineImageLists.h"

#include "game/app/ImageManager.h"

namespace Kite {

bool RegisterMachineImageLists()
{
    static const char* const kLists[] = {
        "Resources/Equipment/Ovens.xml",      "Resources/Equipment/DisplayCases.xml",
        "Resources/Equipment/Trashes.xml",    "Resources/Equipment/Frosters.xml",
        "Resources/Equipment/Decorators.xml", "Resources/Equipment/TV.xml",
        "Resources/Equipment/Phone.xml",      "Resources/Equipment/DrinkMachine.xml",
        "Resources/Equipment/Microwave.xml",
    };
    ImageManager* images = ImageManager::Instance();
    bool read = true;
    // The load stands left of &&, so after one list fails the later ones are still read.
    for (const char* list : kLists)
        read = images->LoadImageList(list, true) && read;
    return read;
}

} // namespace Kite
