// The strings file: the input is the file's bytes. Every entry parsed must
// have a key in look-up form (lower case, not empty).

#include "fuzzworkspace.h"

#include "appframework/buffer.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    AppLib::Buffer bytes;
    bytes.SetData(data, static_cast<int32_t>(size));
    for (const auto& [key, value] : ParseLocalizedStrings(bytes))
        FuzzRequire(!key.empty() && StringToLower(key) == key, "keys are in look-up form");
    return 0;
}
