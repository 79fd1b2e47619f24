/*
 * Reads a descriptor file, splits it into commands, tokenizes each command into a ListDataElement
 * and runs it. It also offers helpers that turn command arguments into strings, numbers or lists
 * through a case-insensitive table of defines. LoadFile feeds every byte to ReadCharacter, which
 * drops comments and blank lines, rewrites backslashes so the tokenizer sees the intended escapes,
 * and collects text in mCommandText until a separator flag ends the command. EndCommand then
 * passes that text to RunCommandText, which tokenizes it and calls ExecuteCommand. Every failure
 * stores its message through ReportError and returns false, which stops the load at that command.
 */
#include "appframework/descparser.h"

#include "appframework/numparse.h"
#include "appframework/pakinterface.h"
#include "appframework/textutil.h"

namespace AppLib {

namespace {

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

bool IsTokenSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == ',';
}

std::string DereferenceError(const std::string& word)
{
    return "Unable to Dereference \"" + word + "\"";
}

} // namespace

// What the command collector of LoadFile knows about the text read so far.
// Reset at the start of a file and after every command it ends.
struct DescParser::ReaderState {
    bool atLineStart = true;
    bool hadLeadingBlank = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    // A backslash inside quotes whose meaning depends on what follows.
    bool escapePending = false;
    bool inComment = false;

    bool InQuotes() const { return inSingleQuotes || inDoubleQuotes; }
};

DescParser::DescParser() = default;

DescParser::~DescParser() = default;

bool DescParser::ReportError(const std::string& text)
{
    // It returns false so that callers can write "return ReportError(...)". Only the latest
    // message is kept.
    mErrorText = text;
    return false;
}

DataElement* DescParser::LookupDefine(const std::string& name)
{
    // Define names are stored and looked up upper-cased, so "Width" and "WIDTH" name the same
    // define. Setting a define again replaces its value.
    const auto found = mDefines.find(StringToUpper(name));
    return found == mDefines.end() ? nullptr : found->second.get();
}

void DescParser::SetDefine(const std::string& name, std::unique_ptr<DataElement> value)
{
    mDefines[StringToUpper(name)] = std::move(value);
}

void DescParser::RemoveDefine(const std::string& name)
{
    mDefines.erase(StringToUpper(name));
}

bool DescParser::LoadFile(const std::string& path)
{
    mErrorText.clear();
    mCommandText.clear();
    std::string bytes;
    // The bytes come as they are stored; a short read ends the file early.
    if (Pak::ReadWholeFile(path, Pak::SOURCE_DEFAULT, bytes) == Pak::READ_WHOLE_NOT_FOUND)
        return false;
    ReaderState state;
    for (const char c : bytes) {
        if (!ReadCharacter(c, state))
            return false;
    }
    // This runs the last collected command, which a file need not end with a separator.
    return EndCommand(state);
}

bool DescParser::ReadCharacter(char c, ReaderState& state)
{
    // A carriage return is a blank, so files with CR LF line ends read as
    // their LF twins do.
    if (c == '\r')
        c = ' ';
    if (c == '\n') {
        // Several line ends in a row, or a line holding only blanks, add nothing to the command.
        if (state.atLineStart)
            return true; // an empty or blank line
        state.atLineStart = true;
        state.hadLeadingBlank = false;
        if (state.inComment)
            state.inComment = false;
        else
            AppendOrdinary(c, state);
        return true;
    }
    if (state.inComment)
        return true;
    if (state.atLineStart) {
        if (c == ' ' || c == '\t') {
            state.hadLeadingBlank = true;
            return true;
        }
        // A line whose first character has no blank before it ends the command collected so far;
        // an indented line continues it.
        if ((mSeparatorFlags & kEndAtUnindentedLine) && !state.hadLeadingBlank && !mCommandText.empty()) {
            // This line begins the next command; read its first character
            // again once the collected one has run.
            return EndCommand(state) && ReadCharacter(c, state);
        }
        state.atLineStart = false;
        // A '#' starts a comment only as the first non-blank character of a line; elsewhere it is
        // an ordinary character.
        if (c == '#') {
            state.inComment = true;
            return true;
        }
    }
    // A semicolon inside quotes stays part of the text.
    if (c == ';' && (mSeparatorFlags & kEndAtSemicolon) && !state.InQuotes())
        return EndCommand(state);
    ReadQuotedCharacter(c, state);
    return true;
}

void DescParser::ReadQuotedCharacter(char c, ReaderState& state)
{
    if (c == '\\' && state.InQuotes()) {
        // Two backslashes inside quotes become "\\\\", which the tokenizer reads as one literal
        // backslash.
        if (state.escapePending) {
            mCommandText += "\\\\";
            state.escapePending = false;
        } else {
            state.escapePending = true;
        }
        return;
    }
    bool* ownQuotes = c == '\'' ? &state.inSingleQuotes : c == '"' ? &state.inDoubleQuotes : nullptr;
    const bool otherQuotes = c == '\'' ? state.inDoubleQuotes : state.inSingleQuotes;
    // A character that is not a quote, or a quote inside the other kind of quotes, goes through
    // AppendOrdinary. That also writes out any pending backslash, so the tokenizer takes the
    // character literally.
    if (ownQuotes == nullptr || otherQuotes) {
        AppendOrdinary(c, state);
    } else if (state.escapePending) {
        // An escaped quote leaves the quoting as it is; the tokenizer sees
        // the backslash and takes the quote literally.
        mCommandText += '\\';
        mCommandText += c;
        state.escapePending = false;
    } else {
        *ownQuotes = !*ownQuotes;
        mCommandText += c;
    }
}

void DescParser::AppendOrdinary(char c, ReaderState& state)
{
    // Outside quotes a backslash never becomes pending, so it arrives here directly and escapes
    // the next character for the tokenizer.
    if (state.escapePending) {
        mCommandText += '\\';
        state.escapePending = false;
    }
    mCommandText += c;
}

bool DescParser::EndCommand(ReaderState& state)
{
    // Empty text runs nothing; in that case the reader state is left as it is.
    if (mCommandText.empty())
        return true;
    if (!RunCommandText(mCommandText))
        return false;
    mCommandText.clear();
    state = ReaderState();
    return true;
}

bool DescParser::RunCommandText(const std::string& text)
{
    ListDataElement command;
    if (!Tokenize(text, command, false, nullptr))
        return false;
    if (command.mElements.empty())
        return true;
    // The first element must be a word naming the command; a list in its place is an error.
    if (command.mElements[0]->mIsList)
        return ReportError("Missing Command");
    return ExecuteCommand(command);
}

bool DescParser::Tokenize(const std::string& text, ListDataElement& list, bool insideList, size_t* position)
{
    size_t localPosition = 0;
    // With a null position, tokenizing starts at offset 0 of the text. Otherwise it starts at
    // *position, which is then advanced past what was read.
    return TokenizeList(text, list, insideList ? 1 : 0, position != nullptr ? *position : localPosition);
}

// An example: "a (b c) 'x y'" gives the word a, the list (b, c) and the word 'x y', with its
// quotes kept. An escaped character is added without its backslash and never changes the quoting.
bool DescParser::TokenizeList(const std::string& text, ListDataElement& list, int depth, size_t& pos)
{
    const bool insideList = depth > 0;
    SingleDataElement* word = nullptr;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool escaped = false;
    // Adds the character to the word in progress, starting one if needed.
    auto append = [&](char c) {
        if (word == nullptr) {
            list.mElements.push_back(std::make_unique<SingleDataElement>());
            word = static_cast<SingleDataElement*>(list.mElements.back().get());
        }
        word->mText += c;
    };

    while (pos < text.size()) {
        const char c = text[pos++];
        if (escaped) {
            append(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '\'' && !inDoubleQuotes) {
            inSingleQuotes = !inSingleQuotes;
            append(c);
        } else if (c == '"' && !inSingleQuotes) {
            inDoubleQuotes = !inDoubleQuotes;
            append(c);
        } else if (inSingleQuotes || inDoubleQuotes) {
            append(c);
        } else if (c == ')') {
            // A ')' ends this nested call and returns to the caller's loop; at the top level it is
            // an error.
            return insideList || ReportError("Unexpected List End");
        } else if (c == '(') {
            // A '(' must start a new element: "a(b)" with no separator fails.
            if (word != nullptr)
                return ReportError("Unexpected List Start");
            // Every level costs stack here and in whatever walks the
            // elements later; no descriptor needs more than a few.
            if (depth >= kMaxListDepth)
                return ReportError("Lists Nested Too Deeply");
            auto nested = std::make_unique<ListDataElement>();
            ListDataElement& nestedList = *nested;
            list.mElements.push_back(std::move(nested));
            if (!TokenizeList(text, nestedList, depth + 1, pos))
                return false;
        } else if (IsTokenSeparator(c)) {
            // A separator only ends the current word, so consecutive separators create no empty
            // words.
            word = nullptr;
        } else {
            append(c);
        }
    }
    if (inSingleQuotes)
        return ReportError("Unterminated Single Quotes");
    if (inDoubleQuotes)
        return ReportError("Unterminated Double Quotes");
    if (insideList)
        return ReportError("Unterminated List");
    return true;
}

bool DescParser::ResolveList(const ListDataElement& source, ListDataElement& out)
{
    // An example: with WIDTH defined as 640, the list (WIDTH, 'a b', -3) resolves to (640, a b,
    // -3). Nested lists are resolved the same way, depth-first.
    for (const auto& element : source.mElements) {
        if (element->mIsList) {
            auto nested = std::make_unique<ListDataElement>();
            if (!ResolveList(static_cast<const ListDataElement&>(*element), *nested))
                return false;
            out.mElements.push_back(std::move(nested));
            continue;
        }
        const std::string& text = static_cast<const SingleDataElement&>(*element).mText;
        if (text.empty())
            continue;
        // A quoted word loses its quotes, a literal is copied as it is, and any other word is
        // replaced by a clone of its define's value. That value is not resolved again.
        if (IsQuote(text[0])) {
            out.mElements.push_back(std::make_unique<SingleDataElement>(StripQuotes(text)));
        } else if (IsLiteralToken(text)) {
            out.mElements.push_back(element->Clone());
        } else {
            const DataElement* value = LookupDefine(text);
            if (value == nullptr)
                return ReportError(DereferenceError(text));
            out.mElements.push_back(value->Clone());
        }
    }
    return true;
}

bool DescParser::ResolveString(const DataElement& element, std::string& out)
{
    out.clear();
    if (element.mIsList)
        return false;
    const std::string& text = static_cast<const SingleDataElement&>(element).mText;
    // The define table is checked before quoting is looked at. Text that names no define is
    // returned with its quotes stripped, and a define holding a list fails.
    const DataElement* value = LookupDefine(text);
    if (value == nullptr) {
        out = StripQuotes(text);
        return true;
    }
    if (value->mIsList)
        return false;
    out = StripQuotes(static_cast<const SingleDataElement&>(*value).mText);
    return true;
}

const ListDataElement* DescParser::ListForStrings(const DataElement& element, ListDataElement& resolved)
{
    // A literal list is resolved into the caller's buffer. A name yields its define's list as
    // stored, with the elements unresolved.
    if (element.mIsList)
        return ResolveList(static_cast<const ListDataElement&>(element), resolved) ? &resolved : nullptr;
    const std::string& name = static_cast<const SingleDataElement&>(element).mText;
    const DataElement* value = LookupDefine(name);
    if (value == nullptr) {
        ReportError(DereferenceError(name));
        return nullptr;
    }
    return value->mIsList ? static_cast<const ListDataElement*>(value) : nullptr;
}

bool DescParser::ResolveStrings(const DataElement& element, std::vector<std::string>& out)
{
    out.clear();
    ListDataElement resolved;
    const ListDataElement* list = ListForStrings(element, resolved);
    if (list == nullptr)
        return false;
    for (const auto& item : list->mElements) {
        // A nested list anywhere in the result fails the whole call and leaves the output empty.
        if (item->mIsList) {
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElement&>(*item).mText);
    }
    return true;
}

bool DescParser::ResolveInts(const DataElement& element, std::vector<int32_t>& out)
{
    out.clear();
    std::vector<std::string> texts;
    if (!ResolveStrings(element, texts))
        return false;
    for (const std::string& text : texts) {
        int value = 0;
        // Any text that ParseInt rejects fails the whole call, leaving no partial output.
        if (!ParseInt(text, value)) {
            out.clear();
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool DescParser::ResolveDoubles(const DataElement& element, std::vector<double>& out)
{
    out.clear();
    std::vector<std::string> texts;
    if (!ResolveStrings(element, texts))
        return false;
    for (const std::string& text : texts) {
        double value = 0;
        // Any text that ParseDouble rejects likewise clears the output and fails.
        if (!ParseDouble(text, value)) {
            out.clear();
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool DescParser::ResolveListElement(const DataElement& element, ListDataElement& out)
{
    out.mElements.clear();
    if (element.mIsList)
        return ResolveList(static_cast<const ListDataElement&>(element), out);
    const DataElement* value = LookupDefine(static_cast<const SingleDataElement&>(element).mText);
    if (value == nullptr || !value->mIsList)
        return false;
    // A define's list is copied through ListDataElement's deep copy, with its elements unresolved.
    out = static_cast<const ListDataElement&>(*value);
    return true;
}

std::string DescParser::ElementToText(const DataElement& element)
{
    if (!element.mIsList)
        return static_cast<const SingleDataElement&>(element).mText;
    // Lists are written with parentheses and ", " between elements, so ((a, b), c) comes back in
    // exactly that form; words are written as stored, quotes included.
    std::string text = "(";
    const auto& elements = static_cast<const ListDataElement&>(element).mElements;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ElementToText(*elements[i]);
    }
    return text + ")";
}

bool DescParser::IsLiteralToken(const std::string& text)
{
    if (text.empty())
        return false;
    const char first = text[0];
    // Numbers, signed text and quoted text are literals: "12", "-3", "+x" and "'a'" are, while
    // "WIDTH" is not.
    return (first >= '0' && first <= '9') || first == '-' || first == '+' || IsQuote(first);
}

std::string DescParser::StripQuotes(const std::string& text)
{
    if (text.empty() || !IsQuote(text[0]))
        return text;
    const char quote = text[0];
    std::string result;
    // An example: 'it''s' becomes it's, because the opening quote, the first quote of the doubled
    // pair and the closing quote are dropped. Quotes of the other kind stay.
    for (size_t i = 0; i < text.size(); ++i) {
        // The first quote of each run goes; the others stay.
        if (text[i] == quote && (i == 0 || text[i - 1] != quote))
            continue;
        result += text[i];
    }
    return result;
}

} // namespace AppLib
