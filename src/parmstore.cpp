#include "src/parmstore.h"

#include "appframework/buffer.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint8_t kQuote = '"';
constexpr uint8_t kComma = ',';
constexpr uint8_t kLineFeed = '\n';
constexpr size_t kFieldsPerLine = 3;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// The float nearest to a double; values beyond the float range become an
// infinity of their sign, as the C library's strtof gives.
float ToFloat(double value)
{
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool IsIntStart(char c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

} // namespace

bool ParmEntry::ReadParmLine(AppLib::Buffer& buffer)
{
    return ReadLine(buffer) == LINE_READ;
}

ParmEntry::LineResult ParmEntry::ReadLine(AppLib::Buffer& buffer)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (;;) {
        const uint8_t byte = buffer.ReadByte();
        if (byte == 0)
            return LINE_NO_DATA;
        if (byte == kLineFeed)
            break;
        if (byte == kQuote)
            quoted = !quoted;
        if (byte == kComma && !quoted)
            fields.emplace_back();
        else
            fields.back().push_back(static_cast<char>(byte));
    }
    mGroup = fields[0];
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
    int32_t kind = TYPE_STRING;
    if (!text.empty()) {
        const std::string lower = StringToLower(text);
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
    // FNV-1a over the lower-cased group, a separator and the lower-cased
    // name, so that keys equal ignoring case hash alike.
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](char c) {
        hash ^= static_cast<uint8_t>(LowerAscii(c));
        hash *= 1099511628211ull;
    };
    for (const char c : *key.group)
        add(c);
    add('\0');
    for (const char c : *key.name)
        add(c);
    return static_cast<size_t>(hash);
}

bool ParmStore::KeyEqual::operator()(const Key& a, const Key& b) const
{
    return EqualsIgnoringCase(*a.group, *b.group) && EqualsIgnoringCase(*a.name, *b.name);
}

void ParmStore::Index(ParmEntry* entry)
{
    mIndex.emplace(Key { &entry->mGroup, &entry->mName }, entry);
}

ParmEntry* ParmStore::FindParm(const std::string& group, const std::string& name) const
{
    const auto found = mIndex.find(Key { &group, &name });
    return found == mIndex.end() ? nullptr : found->second;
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
    mRemoved.push_back(std::move(*listed));
    mParms.erase(listed);
    mIndex.erase(Key { &removed->mGroup, &removed->mName });
    // A duplicate further down the list is now the first of its name.
    for (const auto& entry : mParms) {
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
        auto entry = std::make_unique<ParmEntry>();
        const ParmEntry::LineResult result = entry->ReadLine(buffer);
        if (result != ParmEntry::LINE_READ) {
            if (result == ParmEntry::LINE_SHORT)
                stopLine = line;
            break;
        }
        Index(entry.get());
        mParms.push_back(std::move(entry));
    }
    mFileVersion = 0;
    GetIntParm("System", "FileVersion", &mFileVersion);
    return stopLine;
}

ParmEntry* ParmStore::GetParm(int index) const
{
    if (index < 0 || index >= GetNumParms())
        return nullptr;
    return mParms[static_cast<size_t>(index)].get();
}
