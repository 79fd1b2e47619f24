#pragma once

#include "appframework/igraphicstexture.h"
#include "appframework/platform/gpu.h"

#include <string>
#include <vector>

class GraphicsDevice;

// A texture of the graphics device: one GPU texture of 32-bit 0xAARRGGBB
// pixels, any size up to the device's limit.
//
// The GPU belongs to the main thread. Made or filled on another thread (the
// loading thread), the texture keeps its pixels in memory and becomes a GPU
// texture when the main thread first uses it.
class GraphicsTexture final : public IGraphicsTexture {
public:
    // The device must outlive the texture.
    explicit GraphicsTexture(GraphicsDevice* device);
    ~GraphicsTexture() override;
    GraphicsTexture(const GraphicsTexture&) = delete;
    GraphicsTexture& operator=(const GraphicsTexture&) = delete;

    // A texture the device cannot make ends the process with a message.
    bool Init(int width, int height, bool renderTarget) override;
    bool SetBits(const uint32_t* pixels, int x, int y, int width, int height) override;
    bool GetBits(std::vector<uint32_t>& pixels) override;
    void SetName(std::string name) override { mName = std::move(name); }
    std::string GetName() override { return mName; }

    // Textures are numbered from 1 in the order they are made.
    int GetCreationNumber() const { return mCreationNumber; }
    // The GPU texture, made and filled with pixels written before on first
    // use; 0 when the texture has no size or no GPU is there. Main thread.
    Platform::Gpu::TextureId GetGpuTexture();

private:
    // Makes the GPU texture when there is none and hands it the pixels
    // written before. Main thread.
    void UpdateGpuTexture();

    GraphicsDevice* mDevice;
    Platform::Gpu::TextureId mGpuTexture = 0;
    // Pixels written while the GPU could not be used, the whole texture;
    // empty when there are none. Parts never written are transparent black.
    std::vector<uint32_t> mPendingPixels;
    std::string mName;
    int mCreationNumber;
};
