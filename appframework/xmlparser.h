#pragma once

#include "appframework/xmlelement.h"

#include <memory>
#include <string>

namespace AppLib {

// The program's small XML reader. It reads a whole file through the file
// layer, one byte per character (no encodings, no byte-order marks), and
// hands out one item at a time. Its rules are its own, not the XML
// standard's: only double quotes quote (and are dropped in tags, kept in
// text); runs of white space in text become one blank and leading and
// trailing white space goes; a '/' just before a tag's '>' (or ending its
// last attribute value) makes it self-closing, delivered as a start and an
// end tag; the entities lt, gt, amp, quot, apos, nbsp (a blank) and cr (a
// line feed) are decoded. An element "includexml" is replaced by the items
// of the file its attribute "name" names, read by a nested reader; includes
// nest at most MAX_INCLUDE_DEPTH deep, and a reader follows at most
// MAX_INCLUDED_FILES of them in all (with its nested readers), so that files
// that include others many times over cannot make the work grow without
// bound. One thread at a time.
class XMLParser {
public:
    static constexpr int MAX_INCLUDE_DEPTH = 16;
    static constexpr int MAX_INCLUDED_FILES = 1000;

    // An idle reader: no input, line 0, not failed.
    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Loads the file (default source policy of the file layer). On success
    // the reader stands at line 1 of it. On failure it has failed with
    // "Unable to open file " + path (or "Unable to read file " + path when
    // the file is shorter than its size), at line 0 with no file name.
    bool OpenFile(const std::string& path);
    // Fills the item with the next start tag, end tag, text, instruction or
    // CDATA section; false at the end of the input or on an error (then
    // HasFailed and the error text tell). An error in an included file fails
    // this reader too. After an error every call answers false.
    bool NextElement(XMLElement& item);
    bool HasFailed() const { return mFailed; }
    // The error text, line and file name of the innermost reader: the
    // included file's while one is being read or failed.
    std::u16string GetErrorText() const;
    int GetCurrentLineNum() const;
    std::string GetFileName() const;

private:
    // How scanning a character or an item ended: Continue (the item goes
    // on), Ready (an item to deliver), Skipped (an item not delivered: a
    // comment, or one replaced by an include), IncludeOpened (a nested
    // reader now delivers), Stopped (end of input or an error).
    enum class Scan { Continue, Ready, Skipped, IncludeOpened, Stopped };

    // The tag scanner's working state, reset for every item.
    struct TagState {
        bool inQuote = false;
        bool pendingSpace = false;
        bool nameDone = false;
        bool equalsSeen = false;
        bool quotedValue = false;
        // The attribute value's quotes closed on an empty value: a '/' that
        // follows them before '>' closes the tag.
        bool emptyQuotedValue = false;
        std::u16string attributeName;
        std::u16string attributeValue;
    };

    // A nested reader, counting the includes it follows in includeCount.
    XMLParser(int includeDepth, int& includeCount);

    Scan ScanItem(XMLElement& item);
    Scan ScanCharacter(char16_t c, XMLElement& item, TagState& state);
    // A character of a CDATA section, a comment or an instruction.
    Scan ScanSpecialKind(char16_t c, XMLElement& item, TagState& state);
    // An ordinary character of a start tag: its name or an attribute.
    void ScanTagCharacter(char16_t c, XMLElement& item, TagState& state);
    void AddAttribute(XMLElement& item, TagState& state);
    Scan FinishStartTag(XMLElement& item, TagState& state);
    Scan FinishEndTag(XMLElement& item, TagState& state);
    Scan FinishItem(XMLElement& item, TagState& state);
    // Opens the pending include with a nested reader.
    Scan OpenInclude();
    Scan Fail(const std::u16string& text);
    const XMLParser& Innermost() const;

    std::string mFileName;
    std::u16string mErrorText;
    int mLineNum = 0;
    bool mFailed = false;
    // The rest of the input in reverse order: the next character is last,
    // and characters put back are appended.
    std::u16string mBuffer;
    std::u16string mSection;
    bool mIncludePending = false;
    std::unique_ptr<XMLParser> mNestedParser;
    std::string mIncludeFileName;
    // The section of the pending include's element: its end tag is the one
    // that leaves this section.
    std::u16string mIncludeSection;
    int mIncludeDepth = 0;
    // Includes followed since the outermost reader opened its file; every
    // nested reader counts in the outermost reader's mIncludesFollowed.
    int mIncludesFollowed = 0;
    int& mIncludeCount;
};

} // namespace AppLib
