/*
 * Tests the StoreFiles helpers. ReplaceWhole replaces a file's whole contents through a sibling
 * file named path plus ".~tmp". ReadWhole reads a whole file into a string. SplitLines and
 * SplitFields break text at line ends and at tabs.
 */
#include "appframework/platform/storefiles.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace TEST_FILE_SCOPE {

using Platform::StoreFiles::ReadWhole;
using Platform::StoreFiles::ReplaceWhole;
using Platform::StoreFiles::SplitFields;
using Platform::StoreFiles::SplitLines;

TEST(StoreFiles, ReplaceWholeWritesTheNewContentsAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.Write("state.txt", "old contents");
    // The explicit length of 9 keeps the embedded NUL, so the check covers binary contents and not
    // just a C string.
    ASSERT_TRUE(ReplaceWhole(path, std::string("new\0bytes", 9)));
    std::string read;
    ASSERT_TRUE(ReadWhole(path, read));
    EXPECT_EQ(read, std::string("new\0bytes", 9));
    EXPECT_FALSE(std::filesystem::exists(path + ".~tmp"));
}

TEST(StoreFiles, ReplaceWholeThatCannotWriteKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.Write("state.txt", "old contents");
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(path + ".~tmp");
    EXPECT_FALSE(ReplaceWhole(path, "new contents"));
    std::string read;
    ASSERT_TRUE(ReadWhole(path, read));
    EXPECT_EQ(read, "old contents");
}

TEST(StoreFiles, ReadWholeOfAMissingFileFailsAndKeepsTheOutput)
{
    TempDir dir;
    std::string read = "untouched";
    // On failure the output string is left alone rather than cleared.
    EXPECT_FALSE(ReadWhole(dir.File("missing.txt"), read));
    EXPECT_EQ(read, "untouched");
}

TEST(StoreFiles, SplitLines)
{
    // A final line end adds no empty line, CRLF counts as one line end, and blank lines in the
    // middle are kept. Empty text gives no lines at all, while a lone "\r\n" gives one empty line.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(StoreFiles, SplitFields)
{
    // Fields split only at tabs, so spaces stay inside a field. Empty input still gives one empty
    // field, and a trailing tab adds an empty last field.
    EXPECT_EQ(SplitFields(""), std::vector<std::string>({""}));
    EXPECT_EQ(SplitFields("a b"), std::vector<std::string>({"a b"}));
    EXPECT_EQ(SplitFields("a\t\tb\t"), std::vector<std::string>({"a", "", "b", ""}));
}

} // namespace
