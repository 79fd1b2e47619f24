/*
 * Copies indices into an in-memory store that only ever grows; a negative count, or a null array
 * with a positive count, is refused.
 */
#include "appframework/drivers/windows/graphicsindexbuffer.h"

#include <algorithm>

bool GraphicsIndexBuffer::SetData(int count, const uint16_t* indices)
{
    if (count < 0 || (count > 0 && !indices))
        return false;
    const auto needed = static_cast<size_t>(count);
    if (needed > mIndices.size())
        mIndices.assign(needed, 0);
    std::copy_n(indices, needed, mIndices.begin());
    return true;
}
