#pragma once

#include "appframework/igraphicsvertexbuffer.h"
#include "appframework/platform/gpu.h"

#include <cstdint>

class GraphicsDevice;

// Vertices in a GPU buffer of a graphics device. The buffer belongs to the
// GPU the device had when it was made; once the device remakes its GPU the
// buffer is gone and the next SetData makes a new one. Main thread.
class GraphicsVertexBuffer final : public IGraphicsVertexBuffer {
public:
    // The device must outlive the buffer.
    explicit GraphicsVertexBuffer(GraphicsDevice* device);
    ~GraphicsVertexBuffer() override;
    GraphicsVertexBuffer(const GraphicsVertexBuffer&) = delete;
    GraphicsVertexBuffer& operator=(const GraphicsVertexBuffer&) = delete;

    // Keeps the GPU buffer while the vertices fit in its capacity, else makes
    // a new one; the capacity becomes the size of these vertices.
    bool SetData(int count, const Platform::Vertex* vertices) override;

    // The GPU buffer on the device's current GPU; 0 when there is none.
    Platform::Gpu::BufferId GetGpuBuffer() const;
    // In bytes, 32 a vertex.
    int GetCapacity() const { return mCapacity; }

private:
    void ReleaseBuffer();

    GraphicsDevice* mDevice;
    Platform::Gpu::BufferId mBuffer = 0;
    uint32_t mGpuGeneration = 0;
    int mCapacity = 0;
};
