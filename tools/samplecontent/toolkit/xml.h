#pragma once

#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

// An element of a file the game's XML reader reads (the resource manifest,
// the levels file). Attributes keep the order they were set in.
struct XmlElement {
    explicit XmlElement(std::string elementName)
        : name(std::move(elementName))
    {
    }

    // Sets the attribute, replacing a value set before; answers the element.
    XmlElement& Set(const std::string& attribute, const std::string& value);
    XmlElement& Set(const std::string& attribute, int value);
    // The attribute's value; empty when it is not set.
    std::string Get(const std::string& attribute) const;
    // Appends the child; answers it as it is stored (until the next Add).
    XmlElement& Add(XmlElement child);

    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
};

// The elements as the reader wants them: no declaration and no byte-order
// mark, values in double quotes with "&", "<", ">" and '"' written as
// entities, one element a line indented by its depth, and an element
// without children closed by " />" (a blank before the slash: the reader
// would take the slash of `a=""/>` as the value). Throws
// std::runtime_error for what the reader would misread: a last attribute
// value ending in "/" on an element with children, or a character below a
// blank.
std::string WriteXml(const std::vector<XmlElement>& elements);

} // namespace SampleContent
