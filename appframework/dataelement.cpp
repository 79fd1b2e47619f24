/*
 * Implements copying for the descriptor value tree: every Clone builds a new element, and a list
 * copy clones each child, so copies never share elements.
 */
#include "appframework/dataelement.h"

namespace AppLib {

SingleDataElement::SingleDataElement(std::string text)
    : DataElement(false)
    , mText(std::move(text))
{
}

std::unique_ptr<DataElement> SingleDataElement::Clone() const
{
    return std::make_unique<SingleDataElement>(mText);
}

ListDataElement::ListDataElement()
    : DataElement(true)
{
}

// The copy starts out as an empty list and then fills itself through the assignment below.
ListDataElement::ListDataElement(const ListDataElement& other)
    : DataElement(true)
{
    *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this == &other)
        return *this;
    // The copies are built aside and moved in only at the end, so a throwing Clone leaves the
    // assigned list as it was.
    std::vector<std::unique_ptr<DataElement>> copies;
    copies.reserve(other.mElements.size());
    for (const auto& element : other.mElements)
        copies.push_back(element->Clone());
    mElements = std::move(copies);
    return *this;
}

std::unique_ptr<DataElement> ListDataElement::Clone() const
{
    return std::make_unique<ListDataElement>(*this);
}

} // namespace AppLib
