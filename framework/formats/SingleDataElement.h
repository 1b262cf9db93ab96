#pragma once

#include "framework/formats/DataElement.h"

#include <string>

namespace Kite {

// A token as written in the descriptor, quotes included.
class SingleDataElement : public DataElement
{
public:
    SingleDataElement() : DataElement(false) {}
    explicit SingleDataElement(const std::string& text) : DataElement(false), mString(text) {}
    SingleDataElement(const SingleDataElement&) = default;
    SingleDataElement& operator=(const SingleDataElement&) = default;

    std::unique_ptr<DataElement> Duplicate() const override;

    std::string mString;
};

} // namespace Kite
