#pragma once

#include <string>
#include <vector>

namespace AppLib {

namespace ScriptEngine {

// Sees every statement of a level script before the script runner's own
// commands, and so adds commands of its own (the playing field takes
// "setparm").
class Listener {
public:
    // The statement's words, the command first; the list is valid only
    // during the call. True when the statement was handled: the runner
    // then goes on with the next statement.
    virtual bool HandleScriptCommand(std::vector<std::string>& /*words*/) { return false; }

protected:
    // Listeners are never deleted through this interface.
    ~Listener() = default;
};

} // namespace ScriptEngine

// The statements of one script text, handed out one at a time as words.
//
// A statement is the text between two ';' (or the text's ends), trimmed of
// white space; empty statements are skipped, and a line break inside a
// statement is an ordinary character. A word is a maximal run of
// characters other than ' ' and '=', so "set lives=3" and "set lives 3"
// give the same words; a tab does not separate words, and there is no
// quoting or escape.
class ScriptReader {
public:
    explicit ScriptReader(const std::string& text);

    bool HasMoreLines() const { return mNextLine < mLines.size(); }
    // The words of the next statement, moving past it; the emptied list
    // when no statement is left. The list is refilled by the next call.
    std::vector<std::string>& NextLineWords();

private:
    std::vector<std::string> mLines;
    size_t mNextLine = 0;
    std::vector<std::string> mWords;
};

} // namespace AppLib
