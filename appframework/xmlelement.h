#pragma once

#include <map>
#include <string>

namespace AppLib {

// One item of the XML reader, filled by XMLParser::NextElement.
class XMLElement {
public:
    enum Kind {
        KIND_NONE = 0,
        KIND_START = 1, // a start tag with its attributes
        KIND_END = 2, // an end tag
        KIND_TEXT = 3, // text between tags
        KIND_INSTRUCTION = 4, // a processing instruction such as <?xml ...?>
        KIND_COMMENT = 5, // never delivered: comments are skipped
        KIND_CDATA = 6, // a <![CDATA[...]]> section
    };

    int mKind = KIND_NONE;
    // The names of the elements open when the item began, joined by "/";
    // empty at the top level.
    std::u16string mSection;
    // A tag's name, the text, the CDATA contents or an instruction's target.
    std::u16string mValue;
    // What follows an instruction's target (from the blank that ended it).
    std::u16string mInstruction;
    // A start tag's attributes by name; a later duplicate wins.
    std::map<std::u16string, std::u16string> mAttributes;

    // The value of the attribute, or null when the item does not have it.
    const std::u16string* FindAttribute(const std::u16string& name) const
    {
        const auto found = mAttributes.find(name);
        return found == mAttributes.end() ? nullptr : &found->second;
    }
};

} // namespace AppLib
