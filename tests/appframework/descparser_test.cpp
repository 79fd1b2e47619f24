/*
 * Tests the description-text parser: splitting text into nested lists of words, stripping quotes,
 * resolving arguments through case-insensitive defines into strings, numbers and lists, and
 * running command text and whole files. RecordingParser overrides command execution so each
 * command is saved in its ElementToText form instead of acting. Its DEF command stores defines
 * through SetDefine, which lets the resolve fixture build its defines with the parser's own
 * RunCommandText. The file fixture writes text into a temporary folder, sets the separator flags
 * and then calls LoadFile, so each case shows how file text is cut into commands.
 */
#include "appframework/descparser.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DataElement;
using AppLib::DescParser;
using AppLib::ListDataElement;
using AppLib::SingleDataElement;

// Runs nothing: records every command in its text form. A command named
// FAIL fails; "DEF name value" stores a define as written.
class RecordingParser : public DescParser {
public:
    // Called once for each collected command. Element 0 is cast to a single word because a command
    // text whose first element is a list is refused earlier with "Missing Command". Returning
    // false stops the run, as the FAIL case in the file table shows.
    bool ExecuteCommand(ListDataElement& command) override
    {
        // The command is recorded before its name is checked, so a FAIL command still appears in
        // commands ahead of the "failed" marker.
        commands.push_back(ElementToText(command));
        const std::string& name = static_cast<SingleDataElement&>(*command.mElements[0]).mText;
        if (name == "FAIL")
            return false;
        // Only the three-element form defines a name. The value element is cloned so the define
        // holds its own copy of the value.
        if (name == "DEF" && command.mElements.size() == 3)
            SetDefine(
                static_cast<SingleDataElement&>(*command.mElements[1]).mText, command.mElements[2]->Clone());
        return true;
    }

    using DescParser::mSeparatorFlags;
    std::vector<std::string> commands;
};

std::unique_ptr<SingleDataElement> Word(const std::string& text)
{
    return std::make_unique<SingleDataElement>(text);
}

// The command list of a text as the tokenizer makes it, in text form; the
// error text when tokenising fails.
std::string Tokens(const std::string& text)
{
    RecordingParser parser;
    ListDataElement list;
    // A top-level call: the text is not inside a list, and there is no position to advance.
    if (!parser.Tokenize(text, list, false, nullptr))
        return "error: " + parser.GetErrorText();
    return DescParser::ElementToText(list);
}

TEST(DescParserTokenizeTest, TokenTable)
{
    struct Case {
        std::string text;
        std::string tokens;
    };
    // Words are shown as written, quotes included. A list opens only after a separator or another
    // list, so "ab(c)" is an error, while quotes inside a word just join it, as in "x'a b'y". A
    // backslash keeps the next character in the word, and a trailing backslash is dropped.
    const Case cases[] = {
        { "Cmd a,b (c d) 'x y'", "(Cmd, a, b, (c, d), 'x y')" },
        { "Cmd (a b)(c)", "(Cmd, (a, b), (c))" },
        { "Cmd ab(c)", "error: Unexpected List Start" },
        { "Cmd a)", "error: Unexpected List End" },
        { "Cmd (a (b)", "error: Unterminated List" },
        { "Cmd 'a", "error: Unterminated Single Quotes" },
        { "Cmd \"a", "error: Unterminated Double Quotes" },
        { "Cmd ('a)", "error: Unterminated Single Quotes" },
        { " ,\t\n ", "()" },
        { "a\\ b", "(a b)" },
        { "a\\,b", "(a,b)" },
        { "'a\\'b'", "('a'b')" },
        { "\"it's\" 'say \"hi\"'", "(\"it's\", 'say \"hi\"')" },
        { "'(a, b)'", "('(a, b)')" },
        { "x'a b'y", "(x'a b'y)" },
        { "((a) ((b)))", "(((a), ((b))))" },
        { "Cmd a\\", "(Cmd, a)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(DescParserTokenizeTest, CommandWithAListAndAQuotedWordHasFiveElementsOfTheRightKinds)
{
    RecordingParser parser;
    ListDataElement list;
    ASSERT_TRUE(parser.Tokenize("Cmd a,b (c d) 'x y'", list, false, nullptr));
    ASSERT_EQ(list.mElements.size(), 5u);
    // Only the parenthesised (c d) at index 3 is a list; a comma and a blank both separate words.
    const bool kinds[] = { false, false, false, true, false };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.mElements[i]->mIsList, kinds[i]) << i;
    EXPECT_EQ(static_cast<SingleDataElement&>(*list.mElements[4]).mText, "'x y'");
}

TEST(DescParserTokenizeTest, NestedListReturnsAfterItsCloseAndAdvancesThePosition)
{
    RecordingParser parser;
    ListDataElement list;
    // Position 1 is just past the opening parenthesis. With the nested flag set, the call returns
    // at the close and leaves position at 5, just past ")", so "c" is not read.
    size_t position = 1;
    ASSERT_TRUE(parser.Tokenize("(a b) c", list, true, &position));
    EXPECT_EQ(DescParser::ElementToText(list), "(a, b)");
    EXPECT_EQ(position, 5u);
}

TEST(DescParserStaticTest, StripQuotes)
{
    // Outer quotes of either kind are removed, and a doubled quote inside them becomes one, so
    // 'it''s' gives it's. Text without a leading quote comes back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        { "'it''s'", "it's" },
        { "\"a'b\"", "a'b" },
        { "'a\"b'", "a\"b" },
        { "abc", "abc" },
        // One run: all but its first quote remain.
        { "''", "'" },
        { "''''", "'''" },
        { "'a''''b'", "a'''b" },
        { "", "" },
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(DescParser::StripQuotes(text), stripped) << text;
}

TEST(DescParserStaticTest, LiteralTokensBeginWithADigitASignOrAQuote)
{
    // Only the first character decides: "9x" and "-a" count as literals, "a1" does not, and the
    // empty string is not one.
    for (const char* literal : { "0", "9x", "-a", "+", "'", "\"q\"" })
        EXPECT_TRUE(DescParser::IsLiteralToken(literal)) << literal;
    for (const char* name : { "", "a1", "_", "(", "#" })
        EXPECT_FALSE(DescParser::IsLiteralToken(name)) << name;
}

TEST(DescParserStaticTest, ListCopiesShareNoElements)
{
    ListDataElement inner;
    inner.mElements.push_back(Word("x"));
    ListDataElement outer;
    outer.mElements.push_back(inner.Clone());
    outer.mElements.push_back(Word("y"));

    // The copy constructor and copy assignment both copy nested lists deeply. After the inner x is
    // changed to z through outer, copy and assigned still print x, and assigned's earlier element
    // "old" is gone.
    ListDataElement copy(outer);
    ListDataElement assigned;
    assigned.mElements.push_back(Word("old"));
    assigned = outer;
    static_cast<SingleDataElement&>(*static_cast<ListDataElement&>(*outer.mElements[0]).mElements[0]).mText
        = "z";

    EXPECT_EQ(DescParser::ElementToText(outer), "((z), y)");
    EXPECT_EQ(DescParser::ElementToText(copy), "((x), y)");
    EXPECT_EQ(DescParser::ElementToText(assigned), "((x), y)");
}

// A parser with defines made through its own commands.
class DescParserResolveTest : public ::testing::Test {
protected:
    // Defines are made by running DEF commands, so values are stored as the tokenizer wrote them:
    // '5' keeps its quotes, and the lists keep the quoted 'a'.
    DescParserResolveTest()
    {
        EXPECT_TRUE(parser.RunCommandText("DEF Num 7"));
        EXPECT_TRUE(parser.RunCommandText("DEF Quoted '5'"));
        EXPECT_TRUE(parser.RunCommandText("DEF Letters ('a' b 3)"));
        EXPECT_TRUE(parser.RunCommandText("DEF Nested ((1 2) (3 4))"));
    }

    // The first argument of a command text.
    std::unique_ptr<DataElement> Argument(const std::string& text)
    {
        ListDataElement list;
        // The X prefix makes the text a command's first argument, tokenized just as in a real
        // command; element 1 is moved out so the caller owns it.
        EXPECT_TRUE(parser.Tokenize("X " + text, list, false, nullptr));
        return std::move(list.mElements.at(1));
    }

    RecordingParser parser;
};

TEST_F(DescParserResolveTest, ResolveListStripsQuotesKeepsLiteralsAndReplacesDefines)
{
    ListDataElement out;
    auto source = Argument("('x y' -3 num (letters))");
    // Quoted words lose their quotes, -3 is kept as a literal, and num is looked up regardless of
    // case. The nested (letters) becomes a list that holds the define's list.
    ASSERT_TRUE(parser.ResolveList(static_cast<ListDataElement&>(*source), out));
    // A define's list value is stored as written: resolving happens here.
    EXPECT_EQ(DescParser::ElementToText(out), "(x y, -3, 7, (('a', b, 3)))");

    ListDataElement failed;
    auto unknown = Argument("(1 nothing)");
    // One unknown name fails the whole call, and the error text names it.
    EXPECT_FALSE(parser.ResolveList(static_cast<ListDataElement&>(*unknown), failed));
    EXPECT_EQ(parser.GetErrorText(), "Unable to Dereference \"nothing\"");
}

TEST_F(DescParserResolveTest, ResolveStringTable)
{
    struct Case {
        std::string argument;
        bool ok;
        std::string text;
    };
    // A word resolves to its text, and a quoted define loses its quotes. A list argument or a
    // define holding a list fails, and out, which starts as "stale", is left empty.
    const Case cases[] = {
        { "'a b'", true, "a b" },
        { "plain", true, "plain" },
        { "NUM", true, "7" },
        { "quoted", true, "5" },
        { "letters", false, "" },
        { "(a)", false, "" },
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(parser.ResolveString(*Argument(c.argument), out), c.ok) << c.argument;
        EXPECT_EQ(out, c.text) << c.argument;
    }
}

TEST_F(DescParserResolveTest, ResolveIntsTable)
{
    struct Case {
        std::string argument;
        bool ok;
        std::vector<int32_t> values;
        std::string error;
    };
    // Each case starts with out as {99}, so the table shows that out is cleared on success and on
    // failure. Only unknown names set an error message. 0x10 reads as hexadecimal, 16.
    const Case cases[] = {
        { "(1 -2 0x10 num)", true, { 1, -2, 16, 7 }, "" },
        { "('4' \"5\")", true, { 4, 5 }, "" },
        { "(1 x)", false, {}, "Unable to Dereference \"x\"" },
        { "(1 (2))", false, {}, "" },
        { "(1 'a')", false, {}, "" },
        // A quoted number reached through a define is taken as stored.
        { "(quoted)", false, {}, "" },
        { "num", false, {}, "" },
        { "undefined", false, {}, "Unable to Dereference \"undefined\"" },
        { "nested", false, {}, "" },
    };
    for (const Case& c : cases) {
        // Errors persist on the parser, so the text left by an earlier case is cleared first.
        parser.ReportError("");
        std::vector<int32_t> out = { 99 };
        EXPECT_EQ(parser.ResolveInts(*Argument(c.argument), out), c.ok) << c.argument;
        EXPECT_EQ(out, c.values) << c.argument;
        EXPECT_EQ(parser.GetErrorText(), c.error) << c.argument;
    }
}

TEST_F(DescParserResolveTest, ResolveStringsOfADefineTakesItsTextsAsStored)
{
    std::vector<std::string> out;
    // A list define's elements come back exactly as stored, with quotes kept. A literal list
    // argument has its quotes stripped and its defines replaced.
    ASSERT_TRUE(parser.ResolveStrings(*Argument("Letters"), out));
    EXPECT_EQ(out, (std::vector<std::string> { "'a'", "b", "3" }));
    ASSERT_TRUE(parser.ResolveStrings(*Argument("('a' Num)"), out));
    EXPECT_EQ(out, (std::vector<std::string> { "a", "7" }));
}

TEST_F(DescParserResolveTest, ResolveDoubles)
{
    std::vector<double> out;
    ASSERT_TRUE(parser.ResolveDoubles(*Argument("(1 0.5 -.25 num)"), out));
    EXPECT_EQ(out, (std::vector<double> { 1, 0.5, -0.25, 7 }));
    // A hexadecimal word is not accepted as a double, and the failed call leaves out empty rather
    // than holding the earlier four values.
    EXPECT_FALSE(parser.ResolveDoubles(*Argument("(1 0x2)"), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(DescParserResolveTest, ResolveListElementCopiesAListDefine)
{
    ListDataElement out;
    // A name whose define is a list yields a copy of that list.
    ASSERT_TRUE(parser.ResolveListElement(*Argument("nested"), out));
    EXPECT_EQ(DescParser::ElementToText(out), "((1, 2), (3, 4))");
    // The copy is independent of the define.
    out.mElements.clear();
    EXPECT_EQ(DescParser::ElementToText(*parser.LookupDefine("NESTED")), "((1, 2), (3, 4))");

    ASSERT_TRUE(parser.ResolveListElement(*Argument("(('q') num)"), out));
    EXPECT_EQ(DescParser::ElementToText(out), "((q), 7)");
    // A define holding a single value and an unknown name both fail.
    EXPECT_FALSE(parser.ResolveListElement(*Argument("num"), out));
    EXPECT_FALSE(parser.ResolveListElement(*Argument("missing"), out));
}

TEST_F(DescParserResolveTest, DefineNamesIgnoreCase)
{
    // Lookups in any case return the same stored element, while a longer name finds nothing.
    ASSERT_NE(parser.LookupDefine("num"), nullptr);
    EXPECT_EQ(parser.LookupDefine("nUm"), parser.LookupDefine("NUM"));
    EXPECT_EQ(parser.LookupDefine("numb"), nullptr);
}

TEST(DescParserRunTest, CommandTextErrors)
{
    RecordingParser parser;
    // Text made only of separators runs no command and succeeds.
    EXPECT_TRUE(parser.RunCommandText(" \t, "));
    EXPECT_TRUE(parser.commands.empty());
    EXPECT_FALSE(parser.RunCommandText("(a) b"));
    EXPECT_EQ(parser.GetErrorText(), "Missing Command");
    EXPECT_FALSE(parser.RunCommandText("a (b"));
    EXPECT_EQ(parser.GetErrorText(), "Unterminated List");
    EXPECT_TRUE(parser.commands.empty());
}

TEST(DescParserRunTest, ListsNestTooDeeplyAtTheLimitAndNoDeeper)
{
    const auto nested
        = [](int depth) { return "Cmd " + std::string(depth, '(') + "x" + std::string(depth, ')'); };
    RecordingParser parser;
    // kMaxListDepth levels are accepted. One level more is refused before any command runs, so
    // commands stays at one entry.
    EXPECT_TRUE(parser.RunCommandText(nested(DescParser::kMaxListDepth)));
    EXPECT_EQ(parser.commands.size(), 1u);
    EXPECT_FALSE(parser.RunCommandText(nested(DescParser::kMaxListDepth + 1)));
    EXPECT_EQ(parser.GetErrorText(), "Lists Nested Too Deeply");
    // Far deeper than any stack would hold is refused the same way.
    EXPECT_FALSE(parser.RunCommandText("Cmd " + std::string(1000000, '(')));
    EXPECT_EQ(parser.GetErrorText(), "Lists Nested Too Deeply");
    EXPECT_EQ(parser.commands.size(), 1u);
}

// Files written into a temporary folder and read by a recording parser.
class DescParserFileTest : public ::testing::Test {
protected:
    // The commands a file of that text runs, or "failed" after them.
    std::vector<std::string> Run(const std::string& text, uint32_t flags = DescParser::kEndAtSemicolon)
    {
        // The flags persist on the shared parser, so each run sets them. Commands are cleared so
        // that the result holds only this file's commands.
        parser.mSeparatorFlags = flags;
        parser.commands.clear();
        // "failed" is appended after whatever commands ran before the failure.
        if (!parser.LoadFile(mDir.Write("desc.txt", text)))
            parser.commands.push_back("failed");
        return parser.commands;
    }

    TempDir mDir;
    RecordingParser parser;
};

using Commands = std::vector<std::string>;

TEST_F(DescParserFileTest, CommandCollectionTable)
{
    struct Case {
        std::string text;
        Commands commands;
    };
    // With kEndAtSemicolon alone, a newline does not end a command. A # begins a comment only
    // where a new command would start; in the middle of a command it is an ordinary word.
    // Semicolons inside quotes do not split a command. Inside quotes, a backslash escape becomes
    // the escaped character, while doubled quotes are left for StripQuotes. A failing command
    // stops the rest of the file.
    const Case cases[] = {
        { "A 1\nB 2;", { "(A, 1, B, 2)" } },
        { "A 1; B 2", { "(A, 1)", "(B, 2)" } },
        { "# note\nA 1;  # after\n  # indented\nB;", { "(A, 1)", "(B)" } },
        { "A #1;", { "(A, #1)" } },
        { "A 'x;y' \"p;q\";", { "(A, 'x;y', \"p;q\")" } },
        { "A 'it''s';", { "(A, 'it''s')" } },
        { "A 'a\\\\b' 'c\\'d';", { "(A, 'a\\b', 'c'd')" } },
        // Outside quotes a backslash cannot hold back the semicolon.
        { "A a\\;b;", { "(A, a)", "(b)" } },
        { "\n\n   \nA;\n\n", { "(A)" } },
        { "A 'x\ny';", { "(A, 'x\ny')" } },
        { "A; FAIL; B;", { "(A)", "(FAIL)", "failed" } },
        { "A (;", { "failed" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.text), c.commands) << c.text;
}

TEST_F(DescParserFileTest, UnindentedLinesStartCommandsWhenThatFlagIsSet)
{
    // The indented "2" continues A. "B 3;C" splits only when kEndAtSemicolon is also set, and with
    // no flags the whole file is one command.
    const std::string text = "A 1\n  2\nB 3;C\n";
    EXPECT_EQ(Run(text, DescParser::kEndAtUnindentedLine), (Commands { "(A, 1, 2)", "(B, 3;C)" }));
    EXPECT_EQ(Run(text, DescParser::kEndAtSemicolon | DescParser::kEndAtUnindentedLine),
        (Commands { "(A, 1, 2)", "(B, 3)", "(C)" }));
    EXPECT_EQ(Run(text, 0), (Commands { "(A, 1, 2, B, 3;C)" }));
}

TEST_F(DescParserFileTest, CarriageReturnsReadAsBlanks)
{
    const std::string lf = "# font\nDEF w 5;\nA 'x y'\n  (1 2);\n\nB w;\n";
    std::string crlf;
    // Builds the same file with CRLF line endings.
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Commands expected = Run(lf);
    ASSERT_EQ(expected, (Commands { "(DEF, w, 5)", "(A, 'x y', (1, 2))", "(B, w)" }));
    EXPECT_EQ(Run(crlf), expected);
    // A lone carriage return separates words just as a blank does.
    EXPECT_EQ(Run("A\r1;\r\n\r\n B;"), (Commands { "(A, 1)", "(B)" }));
}

TEST_F(DescParserFileTest, DefinesPersistAcrossFilesAndAMissingFileFailsSilently)
{
    EXPECT_EQ(Run("DEF Size 4;"), (Commands { "(DEF, Size, 4)" }));
    ASSERT_NE(parser.LookupDefine("size"), nullptr);
    // An older error is set first, so the check below shows that a missing file clears the error
    // text rather than setting a message.
    parser.ReportError("older");
    EXPECT_FALSE(parser.LoadFile(mDir.File("missing.txt")));
    EXPECT_EQ(parser.GetErrorText(), "");
    // The define from the earlier file survives the failed load.
    EXPECT_EQ(DescParser::ElementToText(*parser.LookupDefine("SIZE")), "4");
}

} // namespace
