#pragma once

#include <memory>
#include <string>
#include <vector>

namespace AppLib {

// One value of the descriptor language read by DescParser: a single word
// (SingleDataElement) or a parenthesised list of values (ListDataElement).
// The three element classes form one small family and live together here.
class DataElement {
public:
    virtual ~DataElement() = default;

    // A new copy that shares nothing with this element.
    virtual std::unique_ptr<DataElement> Clone() const = 0;

    // True for a ListDataElement, false for a SingleDataElement.
    const bool mIsList;

protected:
    explicit DataElement(bool isList)
        : mIsList(isList)
    {
    }
    DataElement(const DataElement&) = default;
};

// One word exactly as the tokenizer collected it: the quotes of a quoted
// word are still part of it, escaping backslashes are already gone.
class SingleDataElement : public DataElement {
public:
    explicit SingleDataElement(std::string text = std::string());

    std::unique_ptr<DataElement> Clone() const override;

    std::string mText;
};

// An ordered list of values. The list owns its elements; copying a list
// copies every element, so two lists never share one.
class ListDataElement : public DataElement {
public:
    ListDataElement();
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);

    std::unique_ptr<DataElement> Clone() const override;

    std::vector<std::unique_ptr<DataElement>> mElements;
};

} // namespace AppLib
