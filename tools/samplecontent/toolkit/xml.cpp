/*
 * Builds trees of XmlElement and writes them as indented text for the reader. WriteXml writes each
 * top-level element at depth 0, and WriteElement recurses into the children one level deeper. Each
 * attribute value passes through Escaped. Set keeps attribute order by replacing a value in place.
 * Escaped and WriteElement throw instead of writing text the reader would misread.
 */
#include "toolkit/xml.h"

#include <algorithm>
#include <stdexcept>

namespace SampleContent {

namespace {

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes of 0x80 and above, such as UTF-8, from going negative and being
        // rejected; only bytes below 0x20, tab and newline included, throw.
        if (static_cast<unsigned char>(c) < ' ')
            throw std::runtime_error("a control character in the XML text: " + text);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void WriteElement(const XmlElement& element, int depth, std::string& out)
{
    // Two blanks a level: depth 2 gives four.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + "<" + element.name;
    for (const auto& [name, value] : element.attributes)
        out += " " + name + "=\"" + Escaped(value) + "\"";
    // A childless element takes one line, e.g. `<a x="1" />`, so the slash check below only
    // concerns tags closed by ">".
    if (element.children.empty()) {
        out += " />\n";
        return;
    }
    // The reader drops a slash ending the last value of a tag closed by ">"
    // and closes the element there.
    if (!element.attributes.empty() && !element.attributes.back().second.empty()
        && element.attributes.back().second.back() == '/')
        throw std::runtime_error("the last attribute of <" + element.name + "> ends in '/'");
    out += ">\n";
    for (const XmlElement& child : element.children)
        WriteElement(child, depth + 1, out);
    out += indent + "</" + element.name + ">\n";
}

} // namespace

XmlElement& XmlElement::Set(const std::string& attribute, const std::string& value)
{
    const auto found = std::find_if(
        attributes.begin(), attributes.end(), [&](const auto& entry) { return entry.first == attribute; });
    // Only the first match is replaced and Get reads only the first match, so a name pushed twice
    // straight into attributes hides its later value.
    if (found != attributes.end())
        found->second = value;
    else
        attributes.emplace_back(attribute, value);
    return *this;
}

XmlElement& XmlElement::Set(const std::string& attribute, int value)
{
    // Set("x", -3) stores "-3".
    return Set(attribute, std::to_string(value));
}

std::string XmlElement::Get(const std::string& attribute) const
{
    const auto found = std::find_if(
        attributes.begin(), attributes.end(), [&](const auto& entry) { return entry.first == attribute; });
    // An attribute set to "" reads the same as one never set.
    return found != attributes.end() ? found->second : std::string();
}

XmlElement& XmlElement::Add(XmlElement child)
{
    children.push_back(std::move(child));
    return children.back();
}

std::string WriteXml(const std::vector<XmlElement>& elements)
{
    std::string out;
    for (const XmlElement& element : elements)
        WriteElement(element, 0, out);
    return out;
}

} // namespace SampleContent
