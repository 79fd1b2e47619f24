#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace AppLib {

// The public symbols and source line records of a linker map file, each
// under its logical address (section, offset). Used to put names on the
// logical addresses of a crash report.
//
// Lines the reader understands (columns counted from 0, line ends removed):
// - a public symbol: at least 23 characters, ':' at 5, the section as 4
//   hexadecimal digits at 1, the offset as 8 at 6, a blank at 20, and the
//   symbol's linker name from 21 up to the next blank;
// - "Line numbers ... (source file) ...": the records that follow belong to
//   the source file named between the first '(' and the last ')';
// - exactly 80 characters after such a line: four line records of 20
//   characters, each the line number (6 decimal characters), then the section
//   (4 hexadecimal digits at +7) and the offset (8 at +12).
// Anything else, and any record with a malformed field, is skipped.
class MapFile {
public:
    // The first file named "*.map" in folder, by name; empty when none.
    static std::string FindInFolder(const std::string& folder);

    // Reads the symbols and line records of a map file, adding to those read
    // before. False when the file cannot be opened.
    bool Load(const std::string& path);

    // The report with every logical address "SSSS:OOOOOOOO" that falls in a
    // known symbol replaced by the symbol's readable name, "+0x" and the
    // distance from the symbol's start when that is not 0, and, when a line
    // record covers the address, "\r\n    <file> line <n> +0x<distance>".
    // Addresses no symbol covers are kept as they are.
    std::string Annotate(const std::string& report) const;

private:
    using Address = std::pair<uint32_t, uint32_t>; // section, offset

    struct SourceLine {
        std::string file;
        int line = 0;
    };

    void ReadLine(const std::string& line);
    bool ReadSymbol(const std::string& line);
    void ReadLineRecords(const std::string& line);
    std::string DescribeAddress(const Address& address) const;

    std::map<Address, std::string> mSymbols;
    std::map<Address, SourceLine> mLines;
    bool mInSource = false;
    std::string mSource;
};

} // namespace AppLib
