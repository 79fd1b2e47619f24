#pragma once

#include "appframework/igraphicsindexbuffer.h"

#include <cstdint>
#include <vector>

// 16-bit indices held in memory: the device draws nothing indexed, so they
// never reach the GPU.
class GraphicsIndexBuffer final : public IGraphicsIndexBuffer {
public:
    // Grows the store when the indices do not fit in its capacity.
    bool SetData(int count, const uint16_t* indices) override;

    // In bytes, 2 an index.
    int GetCapacity() const { return static_cast<int>(mIndices.size() * sizeof(uint16_t)); }

private:
    std::vector<uint16_t> mIndices;
};
