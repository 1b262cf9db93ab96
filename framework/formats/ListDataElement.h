#pragma once

#include "framework/formats/DataElement.h"

#include <memory>
#include <vector>

namespace Kite {

// A parenthesised list (or a whole command): owned elements in order. Copies are deep.
class ListDataElement : public DataElement
{
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);

    std::unique_ptr<DataElement> Duplicate() const override;

    std::vector<std::unique_ptr<DataElement>> mElementVector;
};

} // namespace Kite
