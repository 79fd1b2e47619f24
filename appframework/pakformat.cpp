#include "appframework/pakformat.h"

namespace Pak {

void ScrambleArchiveBytes(uint8_t* bytes, size_t count, uint32_t dataSize, uint32_t offset)
{
    for (size_t i = 0; i < count; ++i) {
        // Offsets past 4 GiB cannot occur: entries are at most 2 GiB.
        const uint32_t at = offset + static_cast<uint32_t>(i);
        const uint32_t word = ARCHIVE_SCRAMBLE_KEY + dataSize + at / 4;
        bytes[i] ^= static_cast<uint8_t>(word >> (8 * (at % 4)));
    }
}

bool IsSafeArchiveName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace Pak
