/*
 * Turns tuning key texts into records and keeps a registry of the source paths that registered
 * keys. A TuningKey's constructor calls RegisterTuningKey, which strips the marker and the
 * "ordinal,line" suffix to get the source path, marks that path in the registry and returns a new
 * heap record. The getters read that record and return the caller's default while its flag is
 * clear. One mutex guards the registry map, and GetTuningRegistry holds it as a function-local
 * static, so it is built on first use whatever the order of static initialisation.
 */
#include "appframework/tuning.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

const char kTuningMarker[] = "NEWERTYPEMODVAL";
// The length without the terminating null, so the compare and erase cover only the marker's
// visible characters.
const size_t kTuningMarkerLength = sizeof(kTuningMarker) - 1;

} // namespace

TuningKey::TuningKey(const char* text) : mText(text), mRecord(RegisterTuningKey(text)) {}

int GetTuningInt(int, const TuningKey& key, int defaultValue)
{
    const TuningRecord& record = key.Record();
    return record.hasValue ? record.intValue : defaultValue;
}

float GetTuningFloat(int, const TuningKey& key, float defaultValue)
{
    const TuningRecord& record = key.Record();
    return record.hasValue ? static_cast<float>(record.doubleValue) : defaultValue;
}

double GetTuningDouble(int, const TuningKey& key, double defaultValue)
{
    const TuningRecord& record = key.Record();
    return record.hasValue ? record.doubleValue : defaultValue;
}

TuningRecord* RegisterTuningKey(const char* keyText)
{
    std::string path = keyText;
    if (path.compare(0, kTuningMarkerLength, kTuningMarker) == 0)
        path.erase(0, kTuningMarkerLength);
    // No out-pointers are passed, so only the path is trimmed; when parsing fails the suffix stays
    // in the registered path.
    ParseTuningKeySuffix(path);
    GetTuningRegistry().MarkRegistered(path);
    return new TuningRecord();
}

bool ParseTuningKeySuffix(std::string& path, int* ordinal, int* line)
{
    if (path.size() < 2)
        return false;
    size_t first = path.size();
    bool commaSeen = false;
    // Walks back while characters are digits or the first comma; first ends on the leftmost
    // accepted index. For "a/b.cpp3,41" the scan stops at 'p', first points at '3', sscanf reads 3
    // and 41, and path becomes "a/b.cpp".
    for (size_t i = path.size() - 1; i > 0; --i) {
        const char c = path[i];
        if (c == ',' && !commaSeen)
            commaSeen = true;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        first = i;
    }
    // first == size means nothing was accepted; first == 1 means everything after the first
    // character was accepted, which would leave a one-character path.
    if (first == path.size() || first == 1)
        return false;

    int parsedOrdinal = -1;
    int parsedLine = -1;
    // Both numbers must be present, so an accepted run such as "12" or "3," yields fewer than two
    // fields and fails.
    if (std::sscanf(path.c_str() + first, "%d,%d", &parsedOrdinal, &parsedLine) != 2)
        return false;
    path.resize(first);
    if (ordinal)
        *ordinal = parsedOrdinal;
    if (line)
        *line = parsedLine;
    return true;
}

void TuningRegistry::MarkRegistered(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFiles[path].registered = true;
}

std::map<std::string, TuningRegistry::FileEntry> TuningRegistry::Entries() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFiles;
}

TuningRegistry& GetTuningRegistry()
{
    static TuningRegistry registry;
    return registry;
}
