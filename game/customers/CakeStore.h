#pragma once

#include <memory>

namespace Kite {

class ZozuDescriptor;

// The finished cakes a storage machine (the display case, the fridge) keeps standing in its
// places, as orders and the heroine use them: an order may take one's description, and a
// cake changed where it stands is described anew.
class CakeStore
{
public:
    virtual ~CakeStore() = default;

    // Hands a standing cake's description to an order; the cake stays where it stands. False
    // when none stands there.
    virtual bool TakeRandomZozu(std::shared_ptr<ZozuDescriptor>& taken) = 0;
    // Describes the place anew after its cake changed without leaving it.
    virtual void RefreshPlace(int place) = 0;
};

} // namespace Kite
