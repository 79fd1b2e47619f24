// The player profile's saved block: the input is one block, read into a
// fresh profile. A refused block leaves the profile as it was; an accepted
// one gives a profile whose own saved block reads back into the same
// profile.

#include "fuzzworkspace.h"

#include "appframework/buffer.h"
#include "src/playerprofile.h"

#include <climits>
#include <string>

namespace {

std::string Saved(const PlayerProfile& profile)
{
    AppLib::Buffer buffer;
    profile.Serialize(buffer);
    return std::string(
        reinterpret_cast<const char*>(buffer.GetDataPtr()), static_cast<size_t>(buffer.GetDataLen()));
}

bool Load(PlayerProfile& profile, const void* bytes, size_t size)
{
    AppLib::Buffer buffer;
    buffer.SetData(bytes, static_cast<int32_t>(size));
    return profile.Deserialize(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    PlayerProfile loaded;
    const std::string fresh = Saved(loaded);
    const bool accepted = Load(loaded, data, size);
    const std::string saved = Saved(loaded);
    if (!accepted) {
        FuzzRequire(saved == fresh, "a refused block changes nothing");
        return 0;
    }
    PlayerProfile reloaded;
    FuzzRequire(Load(reloaded, saved.data(), saved.size()), "a saved block is accepted");
    FuzzRequire(Saved(reloaded) == saved, "a saved block reads back into the same profile");
    return 0;
}
