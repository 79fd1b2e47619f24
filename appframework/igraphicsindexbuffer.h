#pragma once

#include <cstdint>

// 16-bit vertex indices kept for the graphics device. Made empty by
// IGraphicsDevice::CreateIndexBuffer and owned by the caller. The device
// draws nothing indexed: the indices are only held.
class IGraphicsIndexBuffer {
public:
    virtual ~IGraphicsIndexBuffer() = default;

    // Replaces the contents with count indices; false when they cannot be
    // held.
    virtual bool SetData(int count, const uint16_t* indices) = 0;
};
