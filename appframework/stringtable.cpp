/*
 * Keeps the process's localised text table and turns strings-file bytes into its entries.
 * StringsFileParser walks the bytes once, gathering each line's key and value and storing them
 * when a line end arrives. The loaders merge the result into the table and step its version. The
 * slot form of GetLocalizedString keeps a pointer into the map, which nothing ever erases, and
 * searches again only when the version has moved on.
 */
#include "appframework/stringtable.h"

#include "appframework/systemmanager.h"

#include "appframework/buffer.h"
#include "appframework/textutil.h"

#include <cstring>
#include <vector>

namespace {

LocalizedStrings& Table()
{
    static LocalizedStrings table;
    return table;
}

// Counts the loads into the table from 1, so that a new slot (0) is older.
uint64_t& TableVersion()
{
    static uint64_t version = 1;
    return version;
}

bool IsLineEnd(uint8_t c)
{
    return c == '\n' || c == '\r';
}

// Reads a strings file byte by byte. The quote and escape states carry over
// from one line to the next; everything else starts afresh on each line.
class StringsFileParser {
public:
    LocalizedStrings Parse(const uint8_t* bytes, size_t size)
    {
        // A 0 byte ends the file.
        const uint8_t* zero = size > 0 ? static_cast<const uint8_t*>(std::memchr(bytes, 0, size)) : nullptr;
        if (zero != nullptr) {
            size = static_cast<size_t>(zero - bytes);
        }
        for (size_t pos = 0; pos < size; ++pos) {
            if (mLineStart && IsCommentStart(bytes[pos])) {
                // The loop's increment then steps over the comment's line end, so EndLine never
                // runs for it; nothing was gathered and mLineStart stays true. For "; x\nA=b\n"
                // pos jumps from 0 to 3, then 4 reads 'A'.
                pos = EndOfComment(bytes, size, pos);
            } else {
                mLineStart = false;
                Handle(bytes[pos]);
            }
        }
        return std::move(mEntries);
    }

private:
    static bool IsCommentStart(uint8_t c) { return c == ';' || c == '/' || c == '-'; }

    // The position of the comment's line end (or the last position).
    static size_t EndOfComment(const uint8_t* bytes, size_t size, size_t pos)
    {
        while (pos + 1 < size && !IsLineEnd(bytes[pos])) {
            ++pos;
        }
        return pos;
    }

    void Handle(uint8_t c)
    {
        if (c == '"') {
            mInQuotes = !mInQuotes;
        } else if (c == '\\' && !mEscapePending) {
            // Returns early so the backslash waits for the next byte to decide it; a second
            // backslash falls through instead, and AddCharacter makes the pair one.
            mEscapePending = true;
            return;
        } else if (IsLineEnd(c)) {
            EndLine();
            return;
        } else if (c == '=' && !mInQuotes) {
            mInValue = true;
            return;
        }
        AddCharacter(c);
    }

    void AddCharacter(uint8_t c)
    {
        // Example: "\q" gives '\' and 'q', "\n" a line feed, "\\" one backslash.
        if (mEscapePending) {
            mEscapePending = false;
            if (c == 'r') {
                c = '\r';
            } else if (c == 'n') {
                c = '\n';
            } else if (c != '\\') {
                Append('\\');
            }
        }
        Append(c);
    }

    void Append(uint8_t c)
    {
        if (mInValue) {
            // Each byte becomes the 16-bit unit of the same number, so byte 0xE9 is stored as
            // U+00E9.
            mValue.push_back(c);
        } else {
            mKey.push_back(static_cast<char>(c));
        }
    }

    void EndLine()
    {
        if (!mKey.empty()) {
            // A line with an empty key, such as "=x", is dropped; assignment lets a repeated
            // lower-cased key take the later value.
            mEntries[StringToLower(mKey)] = mValue;
        }
        mKey.clear();
        mValue.clear();
        mLineStart = true;
        mInValue = false;
    }

    LocalizedStrings mEntries;
    std::string mKey;
    std::u16string mValue;
    bool mLineStart = true;
    bool mInValue = false;
    bool mInQuotes = false;
    bool mEscapePending = false;
};

} // namespace

LocalizedStrings ParseLocalizedStrings(const AppLib::Buffer& fileBytes)
{
    return StringsFileParser().Parse(fileBytes.GetDataPtr(), static_cast<size_t>(fileBytes.GetDataLen()));
}

void LoadLocalizedStringsFromBuffer(const AppLib::Buffer& fileBytes)
{
    for (auto& entry : ParseLocalizedStrings(fileBytes)) {
        // A key already present has its text replaced in place, so the element an older slot
        // points at stays valid.
        Table()[entry.first] = std::move(entry.second);
    }
    ++TableVersion();
}

bool LoadLocalizedStrings(const std::string& path)
{
    // Through the file layer: the archive first, then the disk.
    AppLib::Buffer buffer;
    if (!SYS()->ReadFileToBuffer(path, buffer, true)) {
        return false;
    }
    LoadLocalizedStringsFromBuffer(buffer);
    return true;
}

std::u16string GetLocalizedString(const std::string& key)
{
    const auto found = Table().find(StringToLower(key));
    return found != Table().end() ? found->second : std::u16string();
}

const std::u16string& GetLocalizedString(LocalizedStringSlot& slot, const std::string& key)
{
    static const std::u16string kMissing;
    if (slot.version != TableVersion()) {
        const auto found = Table().find(StringToLower(key));
        // A miss is cached as null too, so a missing key is searched once per table version.
        slot.text = found != Table().end() ? &found->second : nullptr;
        slot.version = TableVersion();
    }
    return slot.text ? *slot.text : kMissing;
}
