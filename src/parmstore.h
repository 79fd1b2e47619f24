#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace AppLib {
class Buffer;
} // namespace AppLib

// One tuning value of the parameter store, addressed by group and name. The
// four value fields are independent: setting a value from text writes only
// the field of the kind the text has; the type tag records that kind.
class ParmEntry {
public:
    enum Type : int32_t {
        TYPE_NONE = -1,
        TYPE_INT = 0,
        TYPE_FLOAT = 1,
        TYPE_BOOL = 2,
        TYPE_STRING = 3,
    };

    // How reading one line of the parameters file ended.
    enum LineResult {
        LINE_READ, // a line of three or more fields: the entry holds it
        LINE_SHORT, // a line of fewer than three fields (an empty line too)
        LINE_NO_DATA, // the data ended (a 0 byte or its end) before a line feed
    };

    // Reads one line "group,name,value" of the parameters file into this
    // entry: group and name always, the value only for a whole line. A '"'
    // toggles quoting and stays in the text; ',' outside quotes ends a
    // field; a line feed ends the line, inside quotes too; every other byte,
    // a carriage return included, belongs to its field. Fields after the
    // third are ignored. True only for LINE_READ.
    bool ReadParmLine(AppLib::Buffer& buffer);
    LineResult ReadLine(AppLib::Buffer& buffer);

    // Parses a value text: empty changes nothing; a '.' anywhere makes a
    // float (its leading number); "t", "true", "f", "false" in any case a
    // bool; a first character that is a digit or '-' an int (its leading
    // integer); anything else a string without an opening '"' and then a
    // closing one. With replaceType the type tag becomes the kind found;
    // without it the tag stays, and a float entry given an int also takes
    // it as its float value.
    void SetValueFromText(const std::string& text, bool replaceType);
    // The value of the entry's type for display and editing: "%d", "%.03f",
    // "TRUE"/"FALSE", the string, or empty for an untyped entry.
    std::string GetValueText() const;

    std::string mGroup;
    std::string mName;
    int32_t mType = TYPE_NONE;
    int32_t mIntValue = 0;
    bool mBoolValue = false;
    float mFloatValue = 0.0f;
    std::string mStringValue;
    // The tuning page lets the user type into the value only when set.
    bool mEditable = true;
};

// The game's tuning values by (group, name), both compared ignoring ASCII
// letter case (every other byte, white space too, must match). Entries keep
// the order they were added in; duplicates may stand in the list, and a
// look-up finds the first. A getter that misses adds the value with the
// caller's default, so the store ends up listing every value asked for.
//
// An entry's address stays valid for the store's whole life: the tuning
// pages keep pointers to entries. Removing an entry takes it out of the list
// and every look-up, but it is freed only with the store. An entry's group
// and name do not change once it is stored: look-ups go through an index
// by them (objects read their values every update).
//
// No lock: main thread only.
class ParmStore {
public:
    // One caller's look-up of one group and name, kept for reading the same
    // key again: the entry found (null for none) and the store's index
    // version it was found under. It answers while that version holds, that
    // is while no key has been added to the store or removed from it; then
    // the key is looked up anew. Values are read from the entry itself, so
    // an edited value shows at once. A slot serves one group and name only;
    // a new slot has never looked up.
    struct Slot {
        ParmEntry* entry = nullptr;
        uint64_t version = 0;
    };

    ParmStore();
    ParmStore(const ParmStore&) = delete;
    ParmStore& operator=(const ParmStore&) = delete;

    // The first entry of that group and name; null when there is none.
    ParmEntry* FindParm(const std::string& group, const std::string& name) const;
    // The same through the caller's slot for that group and name.
    ParmEntry* FindParm(Slot& slot, const std::string& group, const std::string& name) const
    {
        return slot.version == mIndexVersion ? slot.entry : FindAnew(slot, group, name);
    }
    // Takes the entry (leaving the pointer null) and appends it, unless it
    // is null or an entry of its group and name is stored already: then the
    // entry stays the caller's and the answer is false.
    bool AddParm(std::unique_ptr<ParmEntry>& entry);
    // Takes the first entry of that group and name out of the list; nothing
    // when there is none. See the class comment for its lifetime.
    void RemoveParm(const std::string& group, const std::string& name);

    // Found: *value takes the entry's field of the getter's kind, whatever
    // the entry's type tag, and the answer is true. Missing: an entry of the
    // getter's kind holding *value is appended, *value is left alone and
    // the answer is false.
    bool GetIntParm(const std::string& group, const std::string& name, int32_t* value);
    bool GetFloatParm(const std::string& group, const std::string& name, float* value);
    bool GetBoolParm(const std::string& group, const std::string& name, bool* value);
    bool GetStringParm(const std::string& group, const std::string& name, std::string* value);
    // The same through the caller's slot for that group and name.
    bool GetIntParm(Slot& slot, const std::string& group, const std::string& name, int32_t* value)
    {
        const ParmEntry* entry = FindParm(slot, group, name);
        if (!entry)
            return GetIntParm(group, name, value);
        *value = entry->mIntValue;
        return true;
    }
    bool GetFloatParm(Slot& slot, const std::string& group, const std::string& name, float* value)
    {
        const ParmEntry* entry = FindParm(slot, group, name);
        if (!entry)
            return GetFloatParm(group, name, value);
        *value = entry->mFloatValue;
        return true;
    }

    // Reads the parameters file (the data archive first, then the disk) and
    // appends its entries; false, with the store unchanged, when the file
    // cannot be read. A line of fewer than three fields ends the load; the
    // log tells at which line.
    bool LoadParmsFile(const std::string& path);
    // Appends the entries of a parameters file's bytes, up to the first line
    // of fewer than three fields or the end of the data (an unfinished last
    // line is dropped), without a duplicate check; then reads "System",
    // "FileVersion" into the file version. Answers the number (from 1) of
    // the short line that ended the load, or 0 when the data ran out first.
    int LoadParmsFromBuffer(AppLib::Buffer& buffer);

    int32_t GetFileVersion() const { return mFileVersion; }

    // The entries in list order, for the tuning pages; removed entries are
    // not among them.
    int GetNumParms() const { return static_cast<int>(mParms.size()); }
    ParmEntry* GetParm(int index) const;

private:
    // Looks the slot's key up and notes the version it was found under.
    ParmEntry* FindAnew(Slot& slot, const std::string& group, const std::string& name) const;
    // The entry FindParm gives, or a new one of the getter's kind appended
    // with its group and name; found tells which.
    ParmEntry* FindOrAppend(const std::string& group, const std::string& name, int32_t type, bool& found);

    // A group and a name, compared and hashed ignoring ASCII letter case;
    // the strings are the stored entry's or, for a look-up, the caller's.
    struct Key {
        const std::string* group;
        const std::string* name;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct KeyEqual {
        bool operator()(const Key& a, const Key& b) const;
    };

    // Indexes the entry unless an earlier one of its group and name is; a
    // key newly indexed takes the store to a new index version.
    void Index(ParmEntry* entry);

    std::vector<std::unique_ptr<ParmEntry>> mParms;
    // The first listed entry of each group and name.
    std::unordered_map<Key, ParmEntry*, KeyHash, KeyEqual> mIndex;
    // Entries taken out by RemoveParm, kept alive for pages that still
    // point at them.
    std::vector<std::unique_ptr<ParmEntry>> mRemoved;
    // Changes whenever a key is added to the index or removed from it.
    // Drawn from one count for the whole process, so that no two stores, a
    // new one made where an old one was freed included, share a version,
    // and a slot kept from one store never answers for another.
    uint64_t mIndexVersion;
    int32_t mFileVersion = 0;
};
