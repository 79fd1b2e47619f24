#pragma once

#include "appframework/dataelement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AppLib {

// Reads a descriptor file: a plain-text list of commands, each a name
// followed by arguments, where an argument is a word, a quoted string or a
// parenthesised list that may nest. The parser turns each command into a
// list of data elements and hands it to ExecuteCommand, which a subclass
// gives its meaning; it also keeps the named defines that arguments may
// refer to by name. The language:
//   - words are separated by blanks, tabs, line feeds and commas;
//   - '...' and "..." keep separators and parentheses inside a word; the
//     quotes stay in the word until it is resolved, and a doubled quote
//     stands for one;
//   - a backslash takes the next character literally;
//   - "#" as the first non-blank character of a line, or right after the
//     semicolon that ended a command, begins a comment to the end of line.
// One thread at a time.
class DescParser {
public:
    // Bits of mSeparatorFlags: what ends a command besides the end of file.
    static constexpr uint32_t kEndAtSemicolon = 1; // a semicolon outside quotes
    // A line whose first character is not a blank: continuation lines are
    // then written indented.
    static constexpr uint32_t kEndAtUnindentedLine = 2;

    DescParser();
    virtual ~DescParser();
    DescParser(const DescParser&) = delete;
    DescParser& operator=(const DescParser&) = delete;

    // Records the text (see GetErrorText); always false, so that a failing
    // step can end with "return ReportError(...)".
    virtual bool ReportError(const std::string& text);
    // The value of the define of that name (any case), owned by the parser;
    // null when there is none.
    virtual DataElement* LookupDefine(const std::string& name);
    // Runs one command: element 0 is its name (a single element), the rest
    // its arguments. False stops the file.
    virtual bool ExecuteCommand(ListDataElement& command) = 0;
    // Reads the file through the file layer and runs its commands in order;
    // false when it cannot be opened (no message) or a command failed, in
    // which case the commands before it keep their effects. Defines persist
    // across files.
    virtual bool LoadFile(const std::string& path);

    // Tokenises one command and runs it. Separators only: true, nothing run.
    bool RunCommandText(const std::string& text);
    // Appends the elements of the text, from *position (0 when position is
    // null) to its end, or to the ")" that closes the list when insideList is
    // set; *position then stands after what was read.
    // Lists nest at most kMaxListDepth deep ("Lists Nested Too Deeply").
    bool Tokenize(const std::string& text, ListDataElement& list, bool insideList, size_t* position);
    static constexpr int kMaxListDepth = 256;
    // Appends to out a copy of the source with quoted words stripped of their
    // quotes and define names replaced by their values.
    bool ResolveList(const ListDataElement& source, ListDataElement& out);
    // The text of a single element, or of the single define it names,
    // stripped of its quotes. A list fails.
    bool ResolveString(const DataElement& element, std::string& out);
    // The texts of a list, resolved, or of the list define a single element
    // names (taken as stored). Nested lists fail.
    bool ResolveStrings(const DataElement& element, std::vector<std::string>& out);
    // ResolveStrings, each text read as an integer (decimal or "0x" hex).
    bool ResolveInts(const DataElement& element, std::vector<int32_t>& out);
    // ResolveStrings, each text read as a decimal number.
    bool ResolveDoubles(const DataElement& element, std::vector<double>& out);
    // A list resolved (ResolveList), or a copy of the list define a single
    // element names.
    bool ResolveListElement(const DataElement& element, ListDataElement& out);

    // A single element's text as stored; a list as "(a, b, (c))".
    static std::string ElementToText(const DataElement& element);
    // A literal begins with a digit, "-", "+" or a quote; names do not.
    static bool IsLiteralToken(const std::string& text);
    // A text that begins with a quote, without that kind of quote: of each
    // run of it, all but the first remain ("'it''s'" gives "it's"). Any
    // other text unchanged.
    static std::string StripQuotes(const std::string& text);

    // The last error the default ReportError recorded; cleared by LoadFile.
    const std::string& GetErrorText() const { return mErrorText; }

protected:
    // Stores the value under the upper-cased name, replacing an older define.
    void SetDefine(const std::string& name, std::unique_ptr<DataElement> value);
    // Deletes the define of that name (any case), if there is one.
    void RemoveDefine(const std::string& name);

    uint32_t mSeparatorFlags = kEndAtSemicolon;
    std::string mErrorText;
    // The raw text of the command being collected while a file is read.
    std::string mCommandText;
    // Upper-cased name to value.
    std::map<std::string, std::unique_ptr<DataElement>> mDefines;

private:
    struct ReaderState;

    // Feeds one byte of the file to the command collector; false when a
    // command it ended failed.
    bool ReadCharacter(char c, ReaderState& state);
    void ReadQuotedCharacter(char c, ReaderState& state);
    void AppendOrdinary(char c, ReaderState& state);
    // Runs the collected command, if any; false when it failed.
    bool EndCommand(ReaderState& state);
    // Tokenize of the list that depth lists enclose (0: the command itself).
    bool TokenizeList(const std::string& text, ListDataElement& list, int depth, size_t& pos);
    // The elements of a list argument, resolved through defines; null (with
    // the error reported where there is one) when that fails.
    const ListDataElement* ListForStrings(const DataElement& element, ListDataElement& resolved);
};

} // namespace AppLib
