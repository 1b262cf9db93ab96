#pragma once

#include <memory>
#include <vector>

namespace Kite {

class Treat;
class Zozu;
class ZozuDescriptor;

// The finished cakes (a frosting or a decoration on top) standing in a storage machine, each
// described with the index of the place it stands in, in the order they came in. Orders draw
// from it the cakes the shop already has on display.
class StoredCakeList
{
public:
    // Appends the cake's description when it is finished.
    void Record(const Zozu& cake, int place);
    // As Record, but not again when an equal description of that place is listed.
    void RecordOnce(const Zozu& cake, int place);
    // Erases the first entry equal to the cake's description at that place.
    void Forget(const Zozu& cake, int place);
    // Erases the first entry of the place.
    void ForgetFirstOfPlace(int place);
    // Erases every entry of the place, then records what now stands there (null: nothing).
    void Refresh(Treat* standing, int place);
    // Hands out a random entry and erases it; false, `taken` untouched, when the list is empty.
    bool TakeRandom(std::shared_ptr<ZozuDescriptor>& taken);
    void Clear();

    std::vector<std::shared_ptr<ZozuDescriptor>> entries;
};

} // namespace Kite
