/*
 * Makes copies of a list deep: the copy constructor and Duplicate both rely on the assignment
 * operator, which clones each element.
 */
#include "framework/formats/ListDataElement.h"

namespace Kite {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this == &other)
        return *this;
    // The clones are built aside, so if Duplicate throws, the target keeps its old elements.
    std::vector<std::unique_ptr<DataElement>> copies;
    copies.reserve(other.mElementVector.size());
    for (const auto& element : other.mElementVector)
        copies.push_back(element->Duplicate());
    mElementVector = std::move(copies);
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Duplicate() const
{
    return std::make_unique<ListDataElement>(*this);
}

} // namespace Kite
