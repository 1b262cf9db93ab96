#pragma once

#include "game/shopfloor/CakeStorage.h"
#include "game/toolkit/ImageObjectSingle.h"

namespace Kite {

// The fridge: a display case whose cakes stand at 0.85 scale behind a front picture (its door
// glass) and stay from one day to the next, put back by the equipment manager.
class Fridge : public CakeStorage
{
public:
    Fridge(int upgradeStep, int bindPoint);
    ~Fridge() override;

    using CakeStorage::SetX;
    using CakeStorage::SetY;
    // The front follows the fridge at its offset.
    void SetX(int x) override;
    void SetY(int y) override;
    void Draw(Graphics* g) override;
    void Update(const Rect& viewport) override;
    // The first picture is the fridge's; of exactly two, the second is the front's.
    void AddImages(const std::vector<Image*>& images) override;
    // The picture's offset is the front's as well.
    void SetDrawOffset(int dx, int dy) override;
    virtual void AddFrontImage(Image* image);
    virtual void SetFrontOffset(int dx, int dy);
    // Registers a cake put back into a place without PutTreat, once per place and cake; with
    // no cake, forgets the first entry of the place and answers false.
    virtual bool RecordZozu(Zozu* cake, int place);

    Dulcetta3HelperLib::ImageObjectSingle front;
    int frontOffsetX = 0;
    int frontOffsetY = 0;

protected:
    void PrepareCake(Zozu& cake) override;
};

} // namespace Kite
