#pragma once

#include <cstdint>

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

class ManagedScreen;

// What the customers, their bubbles, the heroine and the customer tool ask of the shop scene
// they stand in: its draw list and the changes queued on it, what the current player has seen,
// the queue's shape, the heroine's shoes and the sugar rush. Every scene of a shop interior
// implements it.
class CustomerScene
{
public:
    virtual ~CustomerScene() = default;

    // --- The draw list ---
    // The queued changes, applied by the scene's next update in the order add, remove,
    // delete.
    virtual void QueueDrawListAdd(Dulcetta3HelperLib::ImageObject* object, uint16_t layer) = 0;
    virtual void QueueDrawListRemoval(Dulcetta3HelperLib::ImageObject* object) = 0;
    virtual void DeleteLater(Dulcetta3HelperLib::ImageObject* object) = 0;
    // The queued removals and deletions, applied now.
    virtual void ApplyPendingRemovals() = 0;
    virtual void DeletePendingObjects() = 0;
    // The front object under the point; null for none.
    virtual Dulcetta3HelperLib::ImageObject* GetObjectAt(int x, int y) = 0;

    // --- The floor ---
    // Whether the current player has seen the customer tutorial.
    virtual bool PlayerQuery(int id) = 0;
    virtual void PlayerNotify(int id) = 0;
    // Whether the customers queue in two rows.
    virtual bool IsDoubleQueue() = 0;
    // The heroine's shoe level, 0 to 4.
    virtual int GetShoeLevel() = 0;
    // Starts the scene's sugar rush at once.
    virtual void StartSugarRush() = 0;
};

// The screen as a shop scene; null for a screen of another kind and for none.
CustomerScene* AsCustomerScene(ManagedScreen* screen);
// The screen manager's current screen as a shop scene, else null.
CustomerScene* CurrentCustomerScene();

} // namespace Kite
