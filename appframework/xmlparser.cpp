/*
 * Pull reader of XML-like text from a resource read whole through Pak. OpenFile widens the bytes
 * and stores them reversed, so ScanItem takes each character with pop_back and the code can push
 * characters or whole synthesized end tags back onto the back. ScanCharacter and its helpers build
 * one item per call, keeping in-tag state in a TagState and the open-element path and pending
 * include in the parser. An includexml element is skipped with everything inside it and replaced
 * by a nested parser on the named file, which NextElement drains before reading on; error text,
 * line and file name come from the innermost parser.
 */
#include "appframework/xmlparser.h"

#include "appframework/pakinterface.h"
#include "appframework/textutil.h"

#include <algorithm>

namespace AppLib {

namespace {

bool IsXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Removes the tail from the text when the text ends with it; true when it did.
bool CutTail(std::u16string& text, const std::u16string& tail)
{
    // Example: "a]]>" with tail "]]>" becomes "a" and gives true; "]]" gives false.
    if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    text.resize(text.size() - tail.size());
    return true;
}

} // namespace

XMLParser::XMLParser()
    : mIncludeCount(mIncludesFollowed)
{
}

// Nested parsers share the root's counter, so MAX_INCLUDED_FILES bounds the whole include tree,
// while the depth grows by one per level.
XMLParser::XMLParser(int includeDepth, int& includeCount)
    : mIncludeDepth(includeDepth)
    , mIncludeCount(includeCount)
{
}

XMLParser::~XMLParser() = default;

bool XMLParser::OpenFile(const std::string& path)
{
    mNestedParser.reset();
    mIncludePending = false;
    mSection.clear();
    mBuffer.clear();
    mErrorText.clear();
    // On a top-level parser this restarts the shared include count; a nested parser's count refers
    // to the root's counter and is untouched.
    mIncludesFollowed = 0;

    std::string bytes;
    const Pak::ReadWholeResult result = Pak::ReadWholeFile(path, Pak::SOURCE_DEFAULT, bytes);
    // After a failure mFailed makes NextElement return false at once, and the line reads 0.
    if (result != Pak::READ_WHOLE_OK) {
        mLineNum = 0;
        mFileName.clear();
        mFailed = true;
        const char* problem
            = result == Pak::READ_WHOLE_NOT_FOUND ? "Unable to open file " : "Unable to read file ";
        mErrorText = WidenString(problem + path);
        return false;
    }
    mLineNum = 1;
    mFailed = false;
    mFileName = path;
    mBuffer = WidenString(bytes);
    // Reversed so the first character sits at the back, where pop_back takes it in constant time.
    std::reverse(mBuffer.begin(), mBuffer.end());
    return true;
}

bool XMLParser::NextElement(XMLElement& item)
{
    if (mFailed)
        return false;
    for (;;) {
        if (mNestedParser != nullptr) {
            if (mNestedParser->NextElement(item))
                return true;
            if (mNestedParser->HasFailed()) {
                // The nested reader stays, so that the error's file and line
                // can be asked for.
                mFailed = true;
                return false;
            }
            // A finished nested parser is dropped and reading resumes after the include's end tag.
            mNestedParser.reset();
        }
        switch (ScanItem(item)) {
        case Scan::Ready:
            return true;
        case Scan::Stopped:
            return false;
        default:
            break; // skipped, or an include opened: on to the next item
        }
    }
}

XMLParser::Scan XMLParser::ScanItem(XMLElement& item)
{
    // The section is taken before the item changes it, so a start tag's section excludes its own
    // name and an end tag's includes the name it closes.
    item.mKind = XMLElement::KIND_NONE;
    item.mSection = mSection;
    item.mValue.clear();
    item.mInstruction.clear();
    item.mAttributes.clear();
    TagState state;
    for (;;) {
        if (mBuffer.empty())
            return item.mKind == XMLElement::KIND_NONE ? Scan::Stopped : Fail(u"Unexpected End of File");
        const char16_t c = mBuffer.back();
        mBuffer.pop_back();
        if (c == u'\n')
            ++mLineNum;
        const Scan result = ScanCharacter(c, item, state);
        if (result != Scan::Continue)
            return result;
    }
}

XMLParser::Scan XMLParser::ScanCharacter(char16_t c, XMLElement& item, TagState& state)
{
    const int kind = item.mKind;
    if (kind == XMLElement::KIND_CDATA || kind == XMLElement::KIND_COMMENT
        || kind == XMLElement::KIND_INSTRUCTION)
        return ScanSpecialKind(c, item, state);

    // Quotes toggle in text too, so a '<' between quotes in text is kept as a character instead of
    // ending the text.
    if (c == u'"') {
        state.inQuote = !state.inQuote;
        if (!state.inQuote) {
            state.quotedValue = true;
            // True for `b=""`: an '=' was seen and nothing was collected before the closing quote.
            state.emptyQuotedValue = state.equalsSeen && state.attributeValue.empty();
        }
        // In tags the quote is dropped; in text it is a character.
        if (kind == XMLElement::KIND_START || kind == XMLElement::KIND_END)
            return Scan::Continue;
    } else if (!state.inQuote) {
        if (c == u'<') {
            if (kind == XMLElement::KIND_TEXT) {
                // The '<' goes back on the buffer so the next item starts with it.
                mBuffer.push_back(c);
                return FinishItem(item, state);
            }
            if (kind != XMLElement::KIND_NONE)
                return Fail(u"Unexpected '<'");
            item.mKind = XMLElement::KIND_START;
            return Scan::Continue;
        }
        if (c == u'>') {
            if (kind == XMLElement::KIND_START)
                return FinishStartTag(item, state);
            if (kind == XMLElement::KIND_END)
                return FinishEndTag(item, state);
            return Fail(u"Unexpected '>'");
        }
        // A '/' or '?' only counts right after '<', before any name character.
        if ((c == u'/' || c == u'?') && kind == XMLElement::KIND_START && item.mValue.empty()) {
            item.mKind = c == u'/' ? XMLElement::KIND_END : XMLElement::KIND_INSTRUCTION;
            return Scan::Continue;
        }
        if (IsXmlSpace(c)) {
            // Runs of blanks collapse into one space, and only after some value: "  a \n b  "
            // becomes "a b", with the leading and trailing blanks dropped.
            if (!item.mValue.empty())
                state.pendingSpace = true;
            // A comment starts only at a blank after "<!--"; "<!--x" stays a start tag named
            // "!--x".
            if (kind == XMLElement::KIND_START && item.mValue == u"!--")
                item.mKind = XMLElement::KIND_COMMENT;
            return Scan::Continue;
        }
        // Any other control character outside quotes fails; blanks were handled above.
        if (c <= 32)
            return Fail(u"Illegal Character");
    }

    // An ordinary character.
    if (item.mKind == XMLElement::KIND_NONE)
        item.mKind = XMLElement::KIND_TEXT;
    if (item.mKind == XMLElement::KIND_START) {
        ScanTagCharacter(c, item, state);
        return Scan::Continue;
    }
    // A collapsed blank is written only when another character follows it.
    if (state.pendingSpace) {
        item.mValue += u' ';
        state.pendingSpace = false;
    }
    item.mValue += c;
    return Scan::Continue;
}

// CDATA keeps every character, quotes included, until "]]>"; a comment collects into mInstruction
// until "-->"; an instruction splits at its first blank. Example: `<?xml version="1.0"?>` gives
// value "xml" and instruction ` version="1.0"`.
XMLParser::Scan XMLParser::ScanSpecialKind(char16_t c, XMLElement& item, TagState& state)
{
    switch (item.mKind) {
    case XMLElement::KIND_CDATA:
        item.mValue += c;
        return c == u'>' && CutTail(item.mValue, u"]]>") ? FinishItem(item, state) : Scan::Continue;
    case XMLElement::KIND_COMMENT:
        item.mInstruction += c;
        return c == u'>' && CutTail(item.mInstruction, u"-->") ? FinishItem(item, state) : Scan::Continue;
    default: {
        // The target runs up to the first blank; the rest is the instruction.
        std::u16string& text = item.mInstruction.empty() && !IsXmlSpace(c) ? item.mValue : item.mInstruction;
        text += c;
        return c == u'>' && CutTail(text, u"?>") ? FinishItem(item, state) : Scan::Continue;
    }
    }
}

void XMLParser::ScanTagCharacter(char16_t c, XMLElement& item, TagState& state)
{
    // Example: `<a b = "1" c>` gives b the value "1" and c an empty value; the blanks around '='
    // are skipped and the blank after "1" ends it.
    if (state.pendingSpace) {
        state.pendingSpace = false;
        if (!state.nameDone) {
            state.nameDone = true;
        } else if (!state.equalsSeen) {
            // A name followed by blanks: unless '=' follows, it has no value.
            if (c != u'=' && !state.attributeName.empty())
                AddAttribute(item, state);
        } else if (!state.attributeValue.empty() || state.quotedValue) {
            AddAttribute(item, state);
        }
        // Otherwise blanks between '=' and an unquoted value are skipped.
    }
    if (!state.nameDone) {
        item.mValue += c;
        if (item.mValue == u"![CDATA[") {
            item.mKind = XMLElement::KIND_CDATA;
            item.mValue.clear();
        }
        return;
    }
    // A new value starts with its quote flags reset.
    if (!state.inQuote && c == u'=') {
        state.equalsSeen = true;
        state.quotedValue = false;
        state.emptyQuotedValue = false;
    } else if (state.equalsSeen) {
        state.attributeValue += c;
    } else {
        state.attributeName += c;
    }
}

void XMLParser::AddAttribute(XMLElement& item, TagState& state)
{
    // Both name and value are decoded; a repeated name overwrites the earlier value.
    item.mAttributes[DecodeXmlEntities(state.attributeName)] = DecodeXmlEntities(state.attributeValue);
    state.attributeName.clear();
    state.attributeValue.clear();
    state.equalsSeen = false;
}

XMLParser::Scan XMLParser::FinishStartTag(XMLElement& item, TagState& state)
{
    bool selfClosing = false;
    // `<a />` gets here: the '/' after the blank was collected as an attribute name.
    if (state.attributeName == u"/") {
        // A '/' standing alone before '>' marks the tag; it is no attribute.
        selfClosing = true;
        state.attributeName.clear();
    } else if (!state.attributeName.empty()) {
        const std::u16string name = DecodeXmlEntities(state.attributeName);
        // `b=""/` is an empty value on a self-closing tag, as `b="1"/` is
        // the value "1" on one.
        const bool slashAfterEmptyQuotes = state.emptyQuotedValue && state.attributeValue == u"/";
        AddAttribute(item, state);
        // Looked up by the decoded name, as AddAttribute keys the map by it.
        std::u16string& value = item.mAttributes[name];
        // `<a b=/>` keeps the value "/" and is not self-closing, as a one-character value needs
        // the empty quotes.
        if ((value.size() > 1 || slashAfterEmptyQuotes) && value.back() == u'/') {
            value.pop_back();
            selfClosing = true;
        }
    } else if (item.mValue.size() > 1 && item.mValue.back() == u'/') {
        item.mValue.pop_back();
        selfClosing = true;
    }
    if (selfClosing) {
        // The matching end tag is read next, as an item of its own.
        const std::u16string endTag = u"</" + item.mValue + u">";
        // Appended reversed onto the back, so `</img>` is the very next text read.
        mBuffer.append(endTag.rbegin(), endTag.rend());
    }
    // A self-closing tag joins the section too; its synthesized end tag removes it.
    mSection = mSection.empty() ? item.mValue : mSection + u"/" + item.mValue;
    return FinishItem(item, state);
}

XMLParser::Scan XMLParser::FinishEndTag(XMLElement& item, TagState& state)
{
    // An end tag with nothing open fails.
    if (mSection.empty())
        return Fail(u"Unexpected End");
    const size_t slash = mSection.rfind(u'/');
    const std::u16string open = slash == std::u16string::npos ? mSection : mSection.substr(slash + 1);
    if (open != item.mValue)
        return Fail(u"End '" + item.mValue + u"' Doesn't Match Start '" + open + u"'");
    // mIncludeSection was taken after the include's start tag joined the section, so this holds
    // exactly at that element's end tag, synthesized or written.
    const bool closesInclude = mIncludePending && mSection == mIncludeSection;
    mSection.resize(slash == std::u16string::npos ? 0 : slash);
    // The include's end tag is not delivered; the nested parser takes its place.
    if (closesInclude)
        return OpenInclude();
    return FinishItem(item, state);
}

XMLParser::Scan XMLParser::FinishItem(XMLElement& item, TagState& state)
{
    // A pending attribute such as a trailing bare name is added before the item is finished.
    if (!state.attributeName.empty())
        AddAttribute(item, state);
    item.mValue = DecodeXmlEntities(item.mValue);
    if (item.mKind == XMLElement::KIND_COMMENT)
        return Scan::Skipped;
    // An include inside another's element is part of what the outer one
    // replaces.
    if (item.mKind == XMLElement::KIND_START && !mIncludePending
        && WStringToLower(item.mValue) == u"includexml") {
        const auto name = item.mAttributes.find(u"name");
        mIncludeFileName = name == item.mAttributes.end() ? std::string() : NarrowWString(name->second);
        mIncludeSection = mSection;
        // From here every item, the includexml start tag itself included, is skipped until the
        // include's end tag.
        mIncludePending = true;
    }
    // Everything up to the include's end tag is replaced by the included file.
    return mIncludePending ? Scan::Skipped : Scan::Ready;
}

XMLParser::Scan XMLParser::OpenInclude()
{
    // Cleared first, so reading after a failed include does not go on skipping.
    mIncludePending = false;
    if (mIncludeDepth >= MAX_INCLUDE_DEPTH)
        return Fail(u"Includes nested too deeply at " + WidenString(mIncludeFileName));
    if (mIncludeCount >= MAX_INCLUDED_FILES)
        return Fail(u"Too many included files at " + WidenString(mIncludeFileName));
    // Counted before opening, so a file that fails to open still counts.
    ++mIncludeCount;
    std::unique_ptr<XMLParser> nested(new XMLParser(mIncludeDepth + 1, mIncludeCount));
    if (!nested->OpenFile(mIncludeFileName))
        return Fail(nested->mErrorText);
    mNestedParser = std::move(nested);
    // IncludeOpened keeps NextElement looping, and its next step reads from the nested parser.
    return Scan::IncludeOpened;
}

XMLParser::Scan XMLParser::Fail(const std::u16string& text)
{
    // Once set, mFailed makes every later NextElement return false.
    mErrorText = text;
    mFailed = true;
    return Scan::Stopped;
}

const XMLParser& XMLParser::Innermost() const
{
    const XMLParser* parser = this;
    // After a nested failure the nested parser is kept, so this reaches the file where the error
    // arose.
    while (parser->mNestedParser != nullptr)
        parser = parser->mNestedParser.get();
    return *parser;
}

std::u16string XMLParser::GetErrorText() const
{
    return Innermost().mErrorText;
}

int XMLParser::GetCurrentLineNum() const
{
    return Innermost().mLineNum;
}

std::string XMLParser::GetFileName() const
{
    return Innermost().mFileName;
}

} // namespace AppLib
