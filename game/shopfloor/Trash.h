#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

// The shop's bin: a click sends the heroine to throw away what she carries; the item is
// destroyed, its price flies up as a loss and the lid opens and shuts over the work time.
// It holds nothing and gives nothing back; the tutorial can switch it off and on.
class Trash : public Equipment
{
public:
    Trash(int upgradeStep, int bindPoint);

    bool OnMouseDown(int x, int y, int button) override;
    bool OnMouseMove(int x, int y) override;
    void AdvanceWork(float seconds) override;
    // Each picture is one lid position, the first the closed lid.
    void AddImages(const std::vector<Image*>& images) override;
    Treat* GetTreat(int place) override;
    bool PutTreat(Treat* item, int place) override;
    void LockPlaces() override;
    void UnlockPlaces() override;

    int frameCount = 0;
    bool enabled = true;
};

} // namespace Kite
