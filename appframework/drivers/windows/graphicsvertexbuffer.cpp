/*
 * Keeps one GPU vertex buffer tied to the device's GPU generation, so a handle from a GPU the
 * device has since remade reads as 0. SetData reuses the buffer while new vertices fit, else makes
 * another.
 */
#include "appframework/drivers/windows/graphicsvertexbuffer.h"

#include "appframework/drivers/windows/graphicsdriver.h"

GraphicsVertexBuffer::GraphicsVertexBuffer(GraphicsDevice* device)
    : mDevice(device)
{
}

GraphicsVertexBuffer::~GraphicsVertexBuffer()
{
    ReleaseBuffer();
}

bool GraphicsVertexBuffer::SetData(int count, const Platform::Vertex* vertices)
{
    if (count < 0 || (count > 0 && !vertices) || !mDevice->CanUseGpu())
        return false;
    const int size = count * static_cast<int>(sizeof(Platform::Vertex));
    // At 32 bytes a vertex, 100 vertices give capacity 3200; 80 later reuse the buffer and lower
    // it to 2560, so 90 then makes a new one.
    if (GetGpuBuffer() == 0 || size > mCapacity)
        ReleaseBuffer();
    mCapacity = size;
    Platform::Gpu* gpu = mDevice->GetGpu();
    if (!mBuffer) {
        mBuffer = gpu->CreateVertexBuffer();
        mGpuGeneration = mDevice->GetGpuGeneration();
        if (!mBuffer)
            return false;
    }
    return gpu->SetVertexBufferData(mBuffer, vertices, count);
}

Platform::Gpu::BufferId GraphicsVertexBuffer::GetGpuBuffer() const
{
    return mGpuGeneration == mDevice->GetGpuGeneration() && mDevice->GetGpu() ? mBuffer : 0;
}

void GraphicsVertexBuffer::ReleaseBuffer()
{
    // A stale handle belongs to a GPU that is already gone, so it is only forgotten, not
    // destroyed.
    if (GetGpuBuffer())
        mDevice->GetGpu()->DestroyVertexBuffer(mBuffer);
    mBuffer = 0;
}
