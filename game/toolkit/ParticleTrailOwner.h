#pragma once

namespace Dulcetta3HelperLib {
class ImageObjectCell;
}

namespace Kite {

// What the heroine's sprite trail reads of its owner: whether the trail runs, and the cell
// object she shows now.
class ParticleTrailOwner
{
public:
    virtual ~ParticleTrailOwner() = default;
    virtual bool IsTrailOn() = 0;
    // Null while she shows none.
    virtual Dulcetta3HelperLib::ImageObjectCell* GetTrailSource() = 0;
};

} // namespace Kite
