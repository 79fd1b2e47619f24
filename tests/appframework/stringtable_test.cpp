/*
 * Parses key=value string tables from byte buffers and files, and reads them back through the
 * shared table that GetLocalizedString queries. A table of file texts fixes the parser's rules:
 * keys are folded to lower case, comment marks count only in the first column, and escapes, quotes
 * and line ends are handled in set ways, including where a zero byte or a missing line end cuts
 * the text off. Loads merge into one table that keeps growing across tests. Each test therefore
 * uses keys with its own prefix, so results do not depend on run order.
 */
#include "appframework/stringtable.h"

#include "appframework/buffer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

// Passes the size explicitly so zero bytes inside the text reach the parser.
AppLib::Buffer BufferOf(const std::string& bytes)
{
    AppLib::Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return buffer;
}

struct FileCase {
    const char* name;
    std::string file;
    LocalizedStrings entries;
};

// A line's entry needs its line end, so a file ending without one loses its last entry. The
// zero-byte rows give their length (12 and 8) so the string keeps the zero; nothing after it is
// read, so b=2, cut before its line end, is lost. Inside quotes an equals sign is kept and the
// quote state runs on into the next line, which makes y=z" one key with no value. A backslash at a
// line end escapes the next line's first character, which as an unknown escape keeps its
// backslash.
const FileCase kFileCases[] = {
    { "entry and comment", "Title=Hello\n; note\n", { { "title", u"Hello" } } },
    { "every comment mark", "/a=1\n-b=2\n;c=3\nk=v\n", { { "k", u"v" } } },
    { "blank before a comment mark", " ;k=v\n", { { " ;k", u"v" } } },
    { "line feed escape", "a=x\\ny\n", { { "a", u"x\ny" } } },
    { "carriage return escape", "a=x\\ry\n", { { "a", u"x\ry" } } },
    { "backslash escape", "a=x\\\\y\n", { { "a", u"x\\y" } } },
    { "unknown escape keeps its backslash", "a=x\\ty\n", { { "a", u"x\\ty" } } },
    { "quoted equals sign", "a=\"p=q\"\n", { { "a", u"\"p=q\"" } } },
    { "second equals sign dropped", "k=a=b\n", { { "k", u"ab" } } },
    { "blanks kept", "k = v \n", { { "k ", u" v " } } },
    { "CR LF line ends", "k=v\r\nk2=w\r\n", { { "k", u"v" }, { "k2", u"w" } } },
    { "carriage returns alone", "k=v\rk2=w\r", { { "k", u"v" }, { "k2", u"w" } } },
    { "last line without a line end", "a=1\nb=2", { { "a", u"1" } } },
    { "later duplicate wins", "dup=1\nDUP=2\n", { { "dup", u"2" } } },
    { "keys folded to lower case", "MiXed=Case\n", { { "mixed", u"Case" } } },
    { "empty key adds nothing", "=v\n\n\n", {} },
    { "key without a value", "lonely\n", { { "lonely", u"" } } },
    { "bytes above 127 keep their code", "k=caf\xE9\n", { { "k", u"caf\u00E9" } } },
    { "zero byte ends the file", std::string("a=1\nb=2\0c=3\n", 12), { { "a", u"1" } } },
    { "zero byte inside a comment", std::string(";x\0\nk=v\n", 8), {} },
    { "quotes carry over lines", "a=\"x\ny=z\"\nb=1\n",
        { { "a", u"\"x" }, { "y=z\"", u"" }, { "b", u"1" } } },
    { "escape carries over lines", "a=x\\\nb=1\n", { { "a", u"x" }, { "\\b", u"1" } } },
    { "empty file", "", {} },
};

TEST(StringTable, ParseTable)
{
    for (const FileCase& c : kFileCases) {
        EXPECT_EQ(ParseLocalizedStrings(BufferOf(c.file)), c.entries) << c.name;
    }
}

TEST(StringTable, LookUpFoldsTheKeyAndMissingKeysAreEmpty)
{
    // The key is stored folded, so a lookup in any case finds it. A key never loaded reads as
    // empty.
    LoadLocalizedStringsFromBuffer(BufferOf("LookupTitle=Hello\n"));
    EXPECT_EQ(GetLocalizedString("LOOKUPTITLE"), u"Hello");
    EXPECT_EQ(GetLocalizedString("lookuptitle"), u"Hello");
    EXPECT_EQ(GetLocalizedString("LookupTitle"), u"Hello");
    EXPECT_EQ(GetLocalizedString("lookup_missing"), u"");
}

TEST(StringTable, LaterLoadsAddAndOverride)
{
    // The second load adds new keys and replaces merge_b, leaving merge_a from the first load.
    LoadLocalizedStringsFromBuffer(BufferOf("merge_a=1\nmerge_b=2\n"));
    LoadLocalizedStringsFromBuffer(BufferOf("merge_b=3\nmerge_c=4\n"));
    EXPECT_EQ(GetLocalizedString("merge_a"), u"1");
    EXPECT_EQ(GetLocalizedString("merge_b"), u"3");
    EXPECT_EQ(GetLocalizedString("merge_c"), u"4");
}

// A slot kept across reads must see every later load: a key that was
// missing, a value given again, and another key's load in between.
TEST(StringTable, ASlotAnswersAsAFreshLookUpAfterEveryLoad)
{
    // The slot starts unfilled. read() looks up the same mixed-case key through it each time.
    LocalizedStringSlot slot;
    const auto read = [&slot] { return GetLocalizedString(slot, "Slot_Title"); };
    EXPECT_EQ(read(), u"");

    LoadLocalizedStringsFromBuffer(BufferOf("slot_title=First\n"));
    EXPECT_EQ(read(), u"First");
    LoadLocalizedStringsFromBuffer(BufferOf("SLOT_TITLE=Second\n"));
    EXPECT_EQ(read(), u"Second");
    // A load of an unrelated key must not change the slot's answer, which still equals a plain
    // lookup.
    LoadLocalizedStringsFromBuffer(BufferOf("slot_other=x\n"));
    EXPECT_EQ(read(), u"Second");
    EXPECT_EQ(read(), GetLocalizedString("slot_title"));

    // A slot first read while its key is missing must still pick up the key once it is loaded.
    LocalizedStringSlot missing;
    EXPECT_EQ(GetLocalizedString(missing, "slot_missing"), u"");
    LoadLocalizedStringsFromBuffer(BufferOf("slot_missing=found\n"));
    EXPECT_EQ(GetLocalizedString(missing, "slot_missing"), u"found");
}

TEST(StringTable, LoadsAFile)
{
    TempDir dir;
    // Written with CR LF line ends. The last line has no line end, so File_Unfinished reads as
    // empty.
    const std::string path = dir.Write("properties/strings_en.txt",
        "; the game's texts\r\nFile_Greeting=\"Hi, there\"\r\nFile_Lines=one\\ntwo\r\nFile_Unfinished=x");
    ASSERT_TRUE(LoadLocalizedStrings(path));
    // The quotes stay in the value, and the comma inside them is plain text.
    EXPECT_EQ(GetLocalizedString("file_greeting"), u"\"Hi, there\"");
    EXPECT_EQ(GetLocalizedString("file_lines"), u"one\ntwo");
    EXPECT_EQ(GetLocalizedString("file_unfinished"), u"");
}

TEST(StringTable, MissingFileLeavesTheTableUnchanged)
{
    LoadLocalizedStringsFromBuffer(BufferOf("missing_sentinel=kept\n"));
    TempDir dir;
    // Both a missing file and a directory path fail, and neither clears the entry loaded before.
    EXPECT_FALSE(LoadLocalizedStrings(dir.File("no_such_strings.txt")));
    EXPECT_FALSE(LoadLocalizedStrings(dir.Path().string()));
    EXPECT_EQ(GetLocalizedString("missing_sentinel"), u"kept");
}

} // namespace
