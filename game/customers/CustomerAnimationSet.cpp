/*
 * Finds a picture record by its id, searching in order and skipping null entries.
 */
#include "game/customers/CustomerAnimationSet.h"

namespace Kite {

const CustomerStatus* CustomerAnimationSet::FindImage(const std::string& imageId) const
{
    for (const std::shared_ptr<CustomerStatus>& image : images)
        if (image && image->id == imageId)
            return image.get();
    return nullptr;
}

} // namespace Kite
