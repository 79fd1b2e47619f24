/*
 * Implements the tuning store. File lines become entries, and value texts become typed fields.
 * Entries are indexed in a hash map by group and name, ignoring ASCII case. An index version
 * changes whenever the set of keys changes, so a caller's slot can reuse an earlier look-up until
 * then. Getters that miss append an entry holding the caller's default. Removed entries are kept
 * alive in a separate list, and a later duplicate takes over the removed one's key.
 */
#include "src/parmstore.h"

#include "appframework/buffer.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr uint8_t kQuote = '"';
constexpr uint8_t kComma = ',';
constexpr uint8_t kLineFeed = '\n';
constexpr size_t kFieldsPerLine = 3;

// Multiplying a byte value by this repeats it in all eight bytes of a word.
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// Eight bytes with their ASCII capitals made small, all at once: a byte
// from 'A' to 'Z' gains 0x20; every other byte stays.
uint64_t LowerAsciiWord(uint64_t word)
{
    // Clearing each byte's top bit keeps the additions below from carrying into the next byte.
    const uint64_t low = word & (0x7F * kEveryByte);
    const uint64_t fromA = low + (0x80 - 'A') * kEveryByte;
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEveryByte;
    // For 'M' (0x4D), fromA is 0x8C with its top bit set and pastZ is 0x72 without it, so the byte
    // is flagged and gains 0x20, giving 'm'. A byte with its own top bit set, such as 0xCD, is
    // dropped by ~word and stays.
    const uint64_t capitals = (fromA ^ pastZ) & ~word & (0x80 * kEveryByte);
    return word | (capitals >> 2);
}

// The lower-cased bytes of the text from `at`, eight at most, in one word
// (missing bytes 0). Texts of one length put their bytes in the same
// places.
uint64_t LoweredWordAt(const std::string& text, size_t at)
{
    uint64_t word = 0;
    const size_t left = text.size() - at;
    if (left >= sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
    } else {
        // This puts byte i at bits 8i, the same places the memcpy uses on a little-endian machine.
        for (size_t i = 0; i < left; ++i)
            word |= uint64_t { static_cast<uint8_t>(text[at + i]) } << (8 * i);
    }
    return LowerAsciiWord(word);
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // Lowering keeps every byte in place, so texts of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (size_t at = 0; at < a.size(); at += 8) {
        if (LoweredWordAt(a, at) != LoweredWordAt(b, at))
            return false;
    }
    return true;
}

// Mixes the lower-cased text into the hash, eight bytes at a time.
uint64_t HashIgnoringCase(const std::string& text, uint64_t hash)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    for (size_t at = 0; at < text.size(); at += 8) {
        hash = (hash ^ LoweredWordAt(text, at)) * kMultiplier;
        hash ^= hash >> 29;
    }
    // Mixing in the length separates texts whose padded words agree, such as "a" and "a" followed
    // by a 0 byte.
    return (hash ^ text.size()) * kMultiplier;
}

// The float nearest to a double; values beyond the float range become an
// infinity of their sign, as the C library's strtof gives.
float ToFloat(double value)
{
    // Casting a double outside the float range is undefined behaviour in C++, so those values are
    // turned into infinities here.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool IsIntStart(char c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

// A version no store has had yet; never 0, the version of a new slot.
uint64_t NewIndexVersion()
{
    static std::atomic<uint64_t> last { 0 };
    // The first version handed out is 1, so it never equals a new slot's 0.
    return ++last;
}

} // namespace

bool ParmEntry::ReadParmLine(AppLib::Buffer& buffer)
{
    return ReadLine(buffer) == LINE_READ;
}

ParmEntry::LineResult ParmEntry::ReadLine(AppLib::Buffer& buffer)
{
    // This starts with one empty field, so a line without a comma still yields a group.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (;;) {
        const uint8_t byte = buffer.ReadByte();
        if (byte == 0)
            return LINE_NO_DATA;
        if (byte == kLineFeed)
            break;
        // The quote toggles before the comma test, so the quote itself falls through into the
        // field.
        if (byte == kQuote)
            quoted = !quoted;
        if (byte == kComma && !quoted)
            fields.emplace_back();
        else
            fields.back().push_back(static_cast<char>(byte));
    }
    mGroup = fields[0];
    // For "Game,Speed" the entry gets both its group and its name but no value, and the answer is
    // LINE_SHORT; an empty line sets only an empty group.
    if (fields.size() < 2)
        return LINE_SHORT;
    mName = fields[1];
    if (fields.size() < kFieldsPerLine)
        return LINE_SHORT;
    SetValueFromText(fields[2], true);
    return LINE_READ;
}

void ParmEntry::SetValueFromText(const std::string& text, bool replaceType)
{
    // An empty text writes no value field but still counts as a string, so with replaceType the
    // tag becomes TYPE_STRING.
    int32_t kind = TYPE_STRING;
    if (!text.empty()) {
        const std::string lower = StringToLower(text);
        // The '.' test comes first, so "1.5" is a float and "-3" reaches the int branch.
        if (text.find('.') != std::string::npos) {
            mFloatValue = ToFloat(LeadingDouble(text));
            kind = TYPE_FLOAT;
        } else if (lower == "t" || lower == "true" || lower == "f" || lower == "false") {
            mBoolValue = lower[0] == 't';
            kind = TYPE_BOOL;
        } else if (IsIntStart(text[0])) {
            mIntValue = LeadingInt(text);
            kind = TYPE_INT;
        } else {
            // Outer quotes come off as a pair: a closing quote only after an
            // opening one.
            const bool opened = text[0] == '"';
            const size_t begin = opened ? 1 : 0;
            size_t end = text.size();
            // end > begin keeps a lone "\"" from losing the same quote twice: it becomes the empty
            // string.
            if (opened && end > begin && text[end - 1] == '"')
                --end;
            mStringValue = text.substr(begin, end - begin);
        }
    }
    if (replaceType)
        mType = kind;
    else if (mType == TYPE_FLOAT && kind == TYPE_INT)
        mFloatValue = static_cast<float>(mIntValue);
}

std::string ParmEntry::GetValueText() const
{
    switch (mType) {
    case TYPE_INT:
        return StrFormat("%d", mIntValue);
    case TYPE_FLOAT:
        // 1.5 shows as "1.500".
        return StrFormat("%.03f", static_cast<double>(mFloatValue));
    case TYPE_BOOL:
        return mBoolValue ? "TRUE" : "FALSE";
    case TYPE_STRING:
        return mStringValue;
    default:
        return std::string();
    }
}

size_t ParmStore::KeyHash::operator()(const Key& key) const
{
    // Over the lower-cased group and then the lower-cased name, so that
    // keys equal ignoring case hash alike.
    return static_cast<size_t>(HashIgnoringCase(*key.name, HashIgnoringCase(*key.group, 0)));
}

bool ParmStore::KeyEqual::operator()(const Key& a, const Key& b) const
{
    return EqualsIgnoringCase(*a.group, *b.group) && EqualsIgnoringCase(*a.name, *b.name);
}

ParmStore::ParmStore()
    : mIndexVersion(NewIndexVersion())
{
}

void ParmStore::Index(ParmEntry* entry)
{
    // emplace leaves an existing key alone, so the first-listed entry stays indexed, and only a
    // newly added key changes the version. The key points at the entry's own strings.
    if (mIndex.emplace(Key { &entry->mGroup, &entry->mName }, entry).second)
        mIndexVersion = NewIndexVersion();
}

ParmEntry* ParmStore::FindParm(const std::string& group, const std::string& name) const
{
    // The key points at the caller's strings only for the duration of this find.
    const auto found = mIndex.find(Key { &group, &name });
    return found == mIndex.end() ? nullptr : found->second;
}

ParmEntry* ParmStore::FindAnew(Slot& slot, const std::string& group, const std::string& name) const
{
    slot.entry = FindParm(group, name);
    // A miss is recorded too: the slot answers null until the keys change.
    slot.version = mIndexVersion;
    return slot.entry;
}

bool ParmStore::AddParm(std::unique_ptr<ParmEntry>& entry)
{
    if (!entry || FindParm(entry->mGroup, entry->mName))
        return false;
    Index(entry.get());
    mParms.push_back(std::move(entry));
    return true;
}

void ParmStore::RemoveParm(const std::string& group, const std::string& name)
{
    ParmEntry* removed = FindParm(group, name);
    if (!removed)
        return;
    const auto listed = std::find_if(
        mParms.begin(), mParms.end(), [removed](const auto& entry) { return entry.get() == removed; });
    // The entry is moved to mRemoved before the erase, so both its address and the strings its key
    // points at stay valid for the steps below.
    mRemoved.push_back(std::move(*listed));
    mParms.erase(listed);
    mIndex.erase(Key { &removed->mGroup, &removed->mName });
    mIndexVersion = NewIndexVersion();
    // A duplicate further down the list is now the first of its name.
    for (const auto& entry : mParms) {
        // Only the first later match is indexed, and Index changes the version again.
        if (KeyEqual()(Key { &entry->mGroup, &entry->mName }, Key { &removed->mGroup, &removed->mName })) {
            Index(entry.get());
            return;
        }
    }
}

ParmEntry* ParmStore::FindOrAppend(
    const std::string& group, const std::string& name, int32_t type, bool& found)
{
    ParmEntry* entry = FindParm(group, name);
    found = entry != nullptr;
    if (found)
        return entry;
    mParms.push_back(std::make_unique<ParmEntry>());
    entry = mParms.back().get();
    entry->mGroup = group;
    entry->mName = name;
    entry->mType = type;
    Index(entry);
    return entry;
}

bool ParmStore::GetIntParm(const std::string& group, const std::string& name, int32_t* value)
{
    bool found = false;
    ParmEntry* entry = FindOrAppend(group, name, ParmEntry::TYPE_INT, found);
    // The field is read whatever the tag says. An entry loaded from "2.5" and read with GetIntParm
    // gives mIntValue, which loading never wrote and so is still 0.
    if (found)
        *value = entry->mIntValue;
    else
        entry->mIntValue = *value;
    return found;
}

bool ParmStore::GetFloatParm(const std::string& group, const std::string& name, float* value)
{
    bool found = false;
    ParmEntry* entry = FindOrAppend(group, name, ParmEntry::TYPE_FLOAT, found);
    if (found)
        *value = entry->mFloatValue;
    else
        entry->mFloatValue = *value;
    return found;
}

bool ParmStore::GetBoolParm(const std::string& group, const std::string& name, bool* value)
{
    bool found = false;
    ParmEntry* entry = FindOrAppend(group, name, ParmEntry::TYPE_BOOL, found);
    if (found)
        *value = entry->mBoolValue;
    else
        entry->mBoolValue = *value;
    return found;
}

bool ParmStore::GetStringParm(const std::string& group, const std::string& name, std::string* value)
{
    bool found = false;
    ParmEntry* entry = FindOrAppend(group, name, ParmEntry::TYPE_STRING, found);
    if (found)
        *value = entry->mStringValue;
    else
        entry->mStringValue = *value;
    return found;
}

bool ParmStore::LoadParmsFile(const std::string& path)
{
    AppLib::Buffer buffer;
    if (!SYS()->ReadFileToBuffer(path, buffer, true))
        return false;
    const int stopLine = LoadParmsFromBuffer(buffer);
    if (stopLine > 0)
        SYS()->LogLine("%s: line %d has fewer than three fields; the lines after it were not loaded",
            path.c_str(), stopLine);
    return true;
}

int ParmStore::LoadParmsFromBuffer(AppLib::Buffer& buffer)
{
    int stopLine = 0;
    for (int line = 1;; ++line) {
        // Each line gets a fresh entry; a short or empty-data line discards it when it goes out of
        // scope.
        auto entry = std::make_unique<ParmEntry>();
        const ParmEntry::LineResult result = entry->ReadLine(buffer);
        if (result != ParmEntry::LINE_READ) {
            if (result == ParmEntry::LINE_SHORT)
                stopLine = line;
            break;
        }
        // Index skips a key already present, but the duplicate is still listed.
        Index(entry.get());
        mParms.push_back(std::move(entry));
    }
    mFileVersion = 0;
    // When the key is missing, this appends "System","FileVersion" holding 0 and leaves
    // mFileVersion at 0.
    GetIntParm("System", "FileVersion", &mFileVersion);
    return stopLine;
}

ParmEntry* ParmStore::GetParm(int index) const
{
    // An index out of range gives null rather than failing.
    if (index < 0 || index >= GetNumParms())
        return nullptr;
    return mParms[static_cast<size_t>(index)].get();
}
