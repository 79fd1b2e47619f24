#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Tuning values: the program's adjustable constants. A read site names its
// place with TUNING_KEY and writes its default beside it:
//
//     const int cap = GetTuningInt(0, TUNING_KEY, 100);
//
// The key text is "NEWERTYPEMODVAL", the source path, an ordinal (the
// running count of such keys in the compilation unit) and ",line". Each read
// site resolves its key to a TuningRecord once, on its first read (safe from
// any thread); later reads cost a pointer load and a flag test. Nothing
// stores a value in a record, so every read returns its site's default.

struct TuningRecord {
    bool hasValue = false;
    int32_t intValue = 0;
    double doubleValue = 0.0;
    std::string text;
};

// One read site's key, resolved to its record when constructed.
class TuningKey {
public:
    explicit TuningKey(const char* text);
    TuningKey(const TuningKey&) = delete;
    TuningKey& operator=(const TuningKey&) = delete;

    const char* Text() const { return mText; }
    const TuningRecord& Record() const { return *mRecord; }

private:
    const char* mText;
    const TuningRecord* mRecord;
};

int GetTuningInt(int zero, const TuningKey& key, int defaultValue);
float GetTuningFloat(int zero, const TuningKey& key, float defaultValue);
double GetTuningDouble(int zero, const TuningKey& key, double defaultValue);

// Registers a key text: notes its source path in the registry and creates
// its record, which lives until the process ends.
TuningRecord* RegisterTuningKey(const char* keyText);

// Cuts a trailing "ordinal,line" suffix off path. The scan runs from the
// last character towards the first (never examining the first), accepting
// digits and at most one comma. Returns false, leaving path whole, when
// nothing was accepted, the scan reached the first character, or the
// accepted text does not read as two numbers.
bool ParseTuningKeySuffix(std::string& path, int* ordinal = nullptr, int* line = nullptr);

// The source paths that have registered keys.
class TuningRegistry {
public:
    struct FileEntry {
        bool registered = false;
    };

    // Marks path as having registered keys.
    void MarkRegistered(const std::string& path);
    // A copy of the entries, for inspection.
    std::map<std::string, FileEntry> Entries() const;

private:
    mutable std::mutex mMutex;
    std::map<std::string, FileEntry> mFiles;
};

TuningRegistry& GetTuningRegistry();

#define TUNING_DETAIL_STR2(x) #x
#define TUNING_DETAIL_STR(x) TUNING_DETAIL_STR2(x)
#define TUNING_DETAIL_TEXT(ordinal, line) \
    "NEWERTYPEMODVAL" __FILE__ TUNING_DETAIL_STR(ordinal) "," TUNING_DETAIL_STR(line)

// The key of the read site where it is written.
#define TUNING_KEY                                                       \
    ([]() -> const TuningKey& {                                          \
        static const TuningKey key(TUNING_DETAIL_TEXT(__COUNTER__, __LINE__)); \
        return key;                                                      \
    }())
