#pragma once

#include "appframework/platform/gpu.h"

// Vertices kept by the graphics device for drawing with
// IGraphicsDevice::SetStreamSource and DrawPrimitiveRange. Made empty by
// IGraphicsDevice::CreateVertexBuffer and owned by the caller.
class IGraphicsVertexBuffer {
public:
    virtual ~IGraphicsVertexBuffer() = default;

    // Replaces the contents with count vertices; false when the device
    // cannot hold them.
    virtual bool SetData(int count, const Platform::Vertex* vertices) = 0;
};
