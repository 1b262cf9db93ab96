/*
 * Copies a descriptor token into a new element the caller owns.
 */
#include "framework/formats/SingleDataElement.h"

namespace Kite {

std::unique_ptr<DataElement> SingleDataElement::Duplicate() const
{
    return std::make_unique<SingleDataElement>(*this);
}

} // namespace Kite
