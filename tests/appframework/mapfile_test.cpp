/*
 * Checks MapFile, which reads a linker map and annotates crash reports. Each section:offset
 * address is replaced by the demangled public symbol at or below it, plus the hexadecimal distance
 * past it. When line-number records follow a source-file heading, the source file, line and
 * distance are added. Symbol lines with a non-hex address, a name not at column 21 or nothing
 * after the name add nothing. Malformed addresses, and addresses before a section's first symbol
 * or in a section without symbols, stay as written. FindInFolder returns the first regular file
 * named *.map by name, or an empty string.
 */
#include "appframework/mapfile.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace TEST_FILE_SCOPE {

// A public symbol line as linkers write them: the name starts at column 21.
std::string Symbol(const char* address, const char* name)
{
    char line[256];
    // The leading blank, a 13-character address and seven blanks put the name at column 21. The
    // name is padded to 26 so that another column always follows it.
    std::snprintf(line, sizeof(line), " %s       %-26s 00401000 f   main.obj", address, name);
    return line;
}

// One 20-character line record.
std::string Record(int line, const char* address)
{
    char record[32];
    // A six-digit right-aligned line number, a blank and a 13-character address make 20
    // characters.
    std::snprintf(record, sizeof(record), "%6d %s", line, address);
    return record;
}

const std::string kHeader
    = " Krelstorm\r\n\r\n Timestamp is 5f000000 (Mon Jul  6 00:00:00 2020)\r\n\r\n"
      "  Address         Publics by Value              Rva+Base       Lib:Object\r\n\r\n";

std::string SymbolsMap()
{
    // Symbols: CrashHere() at 0001:10, Other(int) at 0001:40 and an undemangled data name at
    // 0002:0.
    return kHeader + Symbol("0000:00000000", "___safe_se_handler_count") + "\r\n"
        + Symbol("0001:00000010", "_Z9CrashHerev") + "\r\n" + Symbol("0001:00000040", "_Z5Otheri") + "\r\n"
        + Symbol("0002:00000000", "?Data@@3HA") + "\r\n" + Symbol("000Z:00000050", "_Z10BadSectionv") + "\r\n"
        + // not hexadecimal: skipped
        " 0001:00000080 _Z8TooShortv\r\n" + // name not at column 21: skipped
        " 0001:00000090       _Z9NoBlankv\r\n"; // nothing after the name: skipped
}

AppLib::MapFile LoadMap(const TempDir& folder, const std::string& text)
{
    AppLib::MapFile map;
    EXPECT_TRUE(map.Load(folder.Write("game.map", text)));
    return map;
}

struct AnnotateCase {
    const char* report;
    const char* expected;
};

TEST(MapFile, PublicSymbolsNameTheAddressesTheyCover)
{
    TempDir folder;
    const AppLib::MapFile map = LoadMap(folder, SymbolsMap());
    // The distance is taken from the nearest symbol at or below the address in the same section:
    // 0x14 - 0x10 gives +0x4, and 0x3F - 0x10 gives +0x2F. A distance of zero is left off. Text
    // around an address is kept, and one report may hold several addresses.
    const AnnotateCase cases[] = {
        { "0001:00000014", "CrashHere()+0x4" },
        { "0001:00000010", "CrashHere()" },
        { "at 0001:0000003F.", "at CrashHere()+0x2F." },
        { "0001:00000040", "Other(int)" },
        { "0001:00000100", "Other(int)+0xC0" }, // past the last symbol of its section
        { "0002:00000008", "?Data@@3HA+0x8" }, // not a C++ linker name: kept as written
        { "0001:00000005", "0001:00000005" }, // before the section's first symbol
        { "0003:00000000", "0003:00000000" }, // a section without symbols
        { "0001:0000001G", "0001:0000001G" }, // not an address
        { "0001-00000014", "0001-00000014" },
        { "0001:0000001", "0001:0000001" }, // too short, at the end
        { "000Z:00000050", "000Z:00000050" },
        { "0001:00000090", "Other(int)+0x50" }, // the skipped lines added nothing
        { "Logical Address: 0001:00000011\r\n0001:00000041 x",
            "Logical Address: CrashHere()+0x1\r\nOther(int)+0x1 x" },
    };
    for (const AnnotateCase& c : cases)
        EXPECT_EQ(map.Annotate(c.report), c.expected) << c.report;
}

TEST(MapFile, LineRecordsAddTheSourcePosition)
{
    TempDir folder;
    const std::string records = Record(12, "0001:00000010") + Record(13, "0001:00000014")
        + Record(15, "0001:0000001c") + Record(17, "0001:00000040");
    const AppLib::MapFile map = LoadMap(folder,
        SymbolsMap() + "\r\n" + records + "\r\n" + // before any source file: ignored
            "Line numbers for c:\\src\\main.obj(c:\\src\\main.cpp) segment .text\r\n\r\n" + records + "\r\n");

    const AnnotateCase cases[] = {
        { "0001:00000010", "CrashHere()\r\n    c:\\src\\main.cpp line 12 +0x0" },
        { "0001:00000018", "CrashHere()+0x8\r\n    c:\\src\\main.cpp line 13 +0x4" },
        { "0001:00000041", "Other(int)+0x1\r\n    c:\\src\\main.cpp line 17 +0x1" },
        { "0002:00000000", "?Data@@3HA" },
    };
    for (const AnnotateCase& c : cases)
        EXPECT_EQ(map.Annotate(c.report), c.expected) << c.report;
}

TEST(MapFile, MalformedLineRecordsAreSkipped)
{
    TempDir folder;
    const std::string records = Record(20, "0001:00000010") + Record(21, "0001:0000001Q")
        + Record(22, "0001:00000014") + "    xx 0001:00000016";
    const AppLib::MapFile map = LoadMap(folder,
        SymbolsMap() + "Line numbers for main.obj(a.cpp)\r\n" + records + "\r\n" + records
            + " \r\n"); // 81 characters: not a record line

    EXPECT_EQ(map.Annotate("0001:00000013"), "CrashHere()+0x3\r\n    a.cpp line 20 +0x3");
    EXPECT_EQ(map.Annotate("0001:00000017"), "CrashHere()+0x7\r\n    a.cpp line 22 +0x3");
}

TEST(MapFile, SourceFileNameRunsToTheLineEndWithoutAClosingParenthesis)
{
    TempDir folder;
    // The heading has no closing parenthesis and ends with a bare newline, so the file name runs
    // to the line end and keeps its blank.
    const AppLib::MapFile map = LoadMap(folder,
        SymbolsMap() + "Line numbers for main.obj(src/a b.cpp\n" + Record(3, "0001:00000010")
            + Record(4, "0001:00000011") + Record(5, "0001:00000012") + Record(6, "0001:00000013") + "\n");
    EXPECT_EQ(map.Annotate("0001:00000013"), "CrashHere()+0x3\r\n    src/a b.cpp line 6 +0x0");
}

TEST(MapFile, MissingFileLoadsNothing)
{
    TempDir folder;
    AppLib::MapFile map;
    EXPECT_FALSE(map.Load(folder.File("absent.map")));
    // After a failed load, Annotate leaves a report unchanged.
    EXPECT_EQ(map.Annotate("0001:00000014"), "0001:00000014");
}

TEST(MapFile, FirstMapFileByNameIsFound)
{
    TempDir folder;
    // An empty folder gives an empty result. So does one holding only a non-map file, a file named
    // just map and a directory named a.map.
    EXPECT_EQ(AppLib::MapFile::FindInFolder(folder.Path().string()), "");
    folder.Write("notes.txt", "");
    folder.Write("map", "");
    std::filesystem::create_directory(folder.Path() / "a.map");
    EXPECT_EQ(AppLib::MapFile::FindInFolder(folder.Path().string()), "");

    folder.Write("game.map", "");
    folder.Write("boot.map", "");
    // Of game.map and boot.map, boot.map is returned although it was written later.
    EXPECT_EQ(AppLib::MapFile::FindInFolder(folder.Path().string()), folder.File("boot.map"));
}

} // namespace
