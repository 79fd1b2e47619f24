#pragma once

#include "src/levelsmanager.h"

#include <memory>
#include <string>

namespace AppLib {
class XMLElement;
class XMLParser;
} // namespace AppLib

// Reads a levels file into a LevelsManager, through the XML reader.
//
// The file has no root element: it is a sequence of "level" elements (each
// holding "sublevel" elements, whose content elements SublevelContent
// reads), "script" elements (script groups) and any other elements, which are
// tables and must be empty. Element names are compared lower-cased,
// attribute names exactly as written, and attributes are applied in
// ascending order of their names. Only the first error is recorded; the
// parse goes on or stops as each error's description says.
//
// A parser lives for one load. It reads from one reader at a time: the
// levels file's, or an included file's while that one is read.
class LevelsParser {
public:
    // Fills owner, which must outlive the parser.
    explicit LevelsParser(LevelsManager* owner);
    ~LevelsParser();
    LevelsParser(const LevelsParser&) = delete;
    LevelsParser& operator=(const LevelsParser&) = delete;

    // The reader of the levels file, opened or failed to open.
    void SetReader(std::unique_ptr<AppLib::XMLParser> reader);
    // Reads the whole file. True when no error was recorded. The reader is
    // released on every path.
    bool ParseLevels();
    // Reads the content of a "level" after its start tag, through its end
    // tag: its sublevels. False at the end of input or on an error.
    bool ParseSublevel(LevelsManager::Level& level);
    // Reads a sublevel's content elements up to the end tag that closes the
    // element it started in (true), or to the end of input or text, which is
    // an error (false).
    bool ParseSublevelChildren(LevelsManager::Sublevel& sublevel);
    // Records the first error: the message, then " on Line %d" and
    // " in File '%s'" of the reader when it knows them.
    void AddErrorContext(const std::u16string& message);

    const std::u16string& GetErrorText() const { return mErrorText; }
    bool HasFailed() const { return mFailed; }

private:
    void ReadLevelAttributes(const AppLib::XMLElement& element, LevelsManager::Level& level);
    void ReadScriptGroup(const AppLib::XMLElement& element);
    // The sublevel's own fields; answers its "include" list.
    std::string ReadSublevelAttributes(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel);
    // Reads the listed files as more content of the sublevel.
    void ReadIncludes(const std::string& includes, LevelsManager::Sublevel& sublevel);
    // A start tag, sublevel and all: the attributes, the content, the
    // included files.
    void ParseOneSublevel(const AppLib::XMLElement& element, LevelsManager::Level& level);
    // Records "Element Not Expected '<text>'".
    void UnexpectedText(const AppLib::XMLElement& element);

    LevelsManager* mOwner;
    std::unique_ptr<AppLib::XMLParser> mXml;
    std::u16string mErrorText;
    bool mFailed = false;
};
