/*
 * Parses a linker map file line by line into two ordered maps keyed by (section, offset): public
 * symbol names, and source line records tagged with the file named by the latest "Line numbers"
 * header. Load feeds each line to ReadLine, which tries a symbol first, then a header, then a
 * block of four records, with mInSource gating the records. Annotate then scans a crash report for
 * logical addresses and swaps each one a symbol covers for the text DescribeAddress builds through
 * FindCovering.
 */
#include "appframework/mapfile.h"

#include "appframework/platform/crash.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace AppLib {
namespace {

constexpr size_t kAddressLength = 13; // "SSSS:OOOOOOOO"
constexpr size_t kLineRecordLength = 20;
constexpr size_t kLineRecordsPerLine = 4;
constexpr size_t kMaxReadableNameLength = 4096;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads exactly digits hexadecimal digits at position.
bool ParseHex(const std::string& text, size_t position, size_t digits, uint32_t& value)
{
    // A field running past the end fails instead of reading beyond the text; on a bad digit the
    // value is left half built, but every caller stops on false.
    if (position + digits > text.size())
        return false;
    value = 0;
    for (size_t i = position; i < position + digits; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

// Reads a right-aligned decimal field: blanks, then at least one digit.
bool ParseDecimalField(const std::string& text, size_t position, size_t width, int& value)
{
    size_t i = position;
    const size_t end = position + width;
    // Leading blanks are skipped; a field of only blanks fails, and so does a blank after the
    // first digit, since every later character must be a digit. "    42" gives 42.
    while (i < end && text[i] == ' ')
        ++i;
    if (i == end)
        return false;
    value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool ParseLogicalAddress(const std::string& text, size_t position, uint32_t& section, uint32_t& offset)
{
    return position + kAddressLength <= text.size() && text[position + 4] == ':'
        && ParseHex(text, position, 4, section) && ParseHex(text, position + 5, 8, offset);
}

// The entry with the greatest address at or before address in the same
// section; null when there is none.
template <class Table>
const typename Table::value_type* FindCovering(const Table& table, const typename Table::key_type& address)
{
    // upper_bound finds the first key above address, so the entry before it is the last at or
    // before. Symbols at (1,0x100) and (1,0x200) with address (1,0x180) give (1,0x100); address
    // (2,0x10) steps back to (1,0x200) and is refused by the section check.
    auto entry = table.upper_bound(address);
    if (entry == table.begin())
        return nullptr;
    --entry;
    return entry->first.first == address.first ? &*entry : nullptr;
}

std::string HexText(uint32_t value)
{
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%X", value);
    return digits;
}

} // namespace

std::string MapFile::FindInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Names of four characters or fewer are skipped, so a bare ".map" does not count; an
        // unreadable folder gives an empty loop and an empty result.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".map") == 0 && entry.is_regular_file(error))
            names.push_back(name);
    }
    if (names.empty())
        return std::string();
    // The smallest name by string order wins, so the choice does not depend on the order the
    // directory lists its entries.
    return (std::filesystem::path(folder) / *std::min_element(names.begin(), names.end())).string();
}

bool MapFile::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    mInSource = false;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of CRLF lines; dropping it keeps the fixed columns
        // and the 80-character record length.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ReadLine(line);
    }
    return true;
}

void MapFile::ReadLine(const std::string& line)
{
    // Symbol lines are tried first, so a line that fits the symbol layout is never taken as a
    // header or as records.
    if (ReadSymbol(line))
        return;
    if (line.compare(0, 12, "Line numbers") == 0) {
        const size_t open = line.find('(');
        const size_t start = open == std::string::npos ? 0 : open + 1;
        const size_t close = line.rfind(')');
        const size_t end = close == std::string::npos || close < start ? line.size() : close;
        mSource = line.substr(start, end - start);
        mInSource = true;
        return;
    }
    // Any other line, even a symbol, leaves mInSource set, so records keep going to the last named
    // file.
    if (mInSource && line.size() == kLineRecordLength * kLineRecordsPerLine)
        ReadLineRecords(line);
}

bool MapFile::ReadSymbol(const std::string& line)
{
    uint32_t section = 0;
    uint32_t offset = 0;
    if (line.size() < 23 || line[5] != ':' || !ParseHex(line, 1, 4, section) || !ParseHex(line, 6, 8, offset)
        || line[20] != ' ')
        return false;
    const size_t nameEnd = line.find(' ', 21);
    if (nameEnd == std::string::npos || nameEnd == 21)
        return false;
    mSymbols[{ section, offset }] = line.substr(21, nameEnd - 21);
    return true;
}

void MapFile::ReadLineRecords(const std::string& line)
{
    for (size_t record = 0; record < line.size(); record += kLineRecordLength) {
        int number = 0;
        uint32_t section = 0;
        uint32_t offset = 0;
        // Fields sit at 0 to 5, 7 to 10 and 12 to 19; columns 6 and 11 are not checked. A bad
        // record is skipped alone while the others in the line still count.
        if (ParseDecimalField(line, record, 6, number) && ParseHex(line, record + 7, 4, section)
            && ParseHex(line, record + 12, 8, offset))
            mLines[{ section, offset }] = SourceLine { mSource, number };
    }
}

std::string MapFile::DescribeAddress(const Address& address) const
{
    const auto* symbol = FindCovering(mSymbols, address);
    if (!symbol)
        return std::string();
    std::string text = Platform::DemangleSymbol(symbol->second.c_str()).substr(0, kMaxReadableNameLength);
    const uint32_t distance = address.second - symbol->first.second;
    if (distance != 0)
        text += "+0x" + HexText(distance);
    if (const auto* line = FindCovering(mLines, address)) {
        text += "\r\n    " + line->second.file + " line " + std::to_string(line->second.line) + " +0x"
            + HexText(address.second - line->first.second);
    }
    return text;
}

std::string MapFile::Annotate(const std::string& report) const
{
    std::string annotated;
    annotated.reserve(report.size());
    size_t i = 0;
    while (i < report.size()) {
        uint32_t section = 0;
        uint32_t offset = 0;
        // Every position is tried as the start of an address; on success its 13 characters are
        // replaced and scanning resumes after them, otherwise one character is copied.
        if (ParseLogicalAddress(report, i, section, offset)) {
            const std::string description = DescribeAddress({ section, offset });
            if (!description.empty()) {
                annotated += description;
                i += kAddressLength;
                continue;
            }
        }
        annotated += report[i++];
    }
    return annotated;
}

} // namespace AppLib
