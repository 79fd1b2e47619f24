// The parameters file ("properties/parms.txt"): the input is the file's
// bytes, loaded into a fresh store. The load stops within the file, keeps at
// most one entry a line, always ends with the file version in the store,
// and every entry it made is found by its own group and name.

#include "fuzzworkspace.h"

#include "appframework/buffer.h"
#include "src/parmstore.h"

#include <algorithm>
#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    AppLib::Buffer bytes;
    bytes.SetData(data, static_cast<int32_t>(size));
    ParmStore store;
    const int stopLine = store.LoadParmsFromBuffer(bytes);

    const auto lines = static_cast<size_t>(std::count(data, data + size, '\n'));
    FuzzRequire(
        stopLine >= 0 && static_cast<size_t>(stopLine) <= lines, "the load stops at a line of the file");
    FuzzRequire(static_cast<size_t>(store.GetNumParms()) <= lines + 1, "at most one entry a line");
    FuzzRequire(store.FindParm("System", "FileVersion") != nullptr, "the file version is in the store");
    for (int i = 0; i < store.GetNumParms(); ++i) {
        const ParmEntry* entry = store.GetParm(i);
        FuzzRequire(
            entry->mGroup.find('\n') == std::string::npos && entry->mName.find('\n') == std::string::npos,
            "no field holds a line feed");
        FuzzRequire(
            store.FindParm(entry->mGroup, entry->mName) != nullptr, "every entry is found by its name");
        entry->GetValueText();
    }
    return 0;
}
