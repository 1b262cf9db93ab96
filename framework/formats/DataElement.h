#pragma once

#include <memory>

namespace Kite {

// One argument of a descriptor command: a single value or a list of elements.
class DataElement
{
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    // A new deep copy.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    bool mIsList;

protected:
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;
};

} // namespace Kite
