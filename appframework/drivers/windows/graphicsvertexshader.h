#pragma once

#include "appframework/igraphicsvertexshader.h"

#include <cstdint>
#include <string>

class GraphicsDevice;

// A vertex shader of a graphics device. The device's GPU runs every draw
// through one vertex stage of its own: positions by the projection rows in
// vertex registers c0 to c3, colour and both coordinate pairs passed on. A
// vertex shader therefore stands for that stage, and only the path naming
// it ("shaders/vs.o", see shaderfiles.h) loads; vertex code of other files
// cannot run. Like a pixel shader it is made again for each GPU of the
// device, and one that failed to load is not tried again. Main thread.
class GraphicsVertexShader final : public IGraphicsVertexShader {
public:
    GraphicsVertexShader() = default;
    // Unlists itself from its device.
    ~GraphicsVertexShader() override;
    GraphicsVertexShader(const GraphicsVertexShader&) = delete;
    GraphicsVertexShader& operator=(const GraphicsVertexShader&) = delete;

    // On success the name becomes the path; on failure the user is told
    // "Error loading shader <path>".
    bool Load(IGraphicsDevice* device, const std::string& path) override;
    // Always false: vertex code other than the device's own cannot run.
    bool CreateFromMemory(IGraphicsDevice* device, const std::string& code) override;

    // Whether the shader was made on the device's current GPU.
    bool IsMadeFor(const GraphicsDevice* device) const;
    // Forgets the GPU it was made on.
    void ReleaseProgram() { mMade = false; }
    const std::string& GetName() const { return mName; }
    bool HasFailedToLoad() const { return mLoadFailed; }

private:
    GraphicsDevice* mDevice = nullptr;
    bool mMade = false;
    uint32_t mGpuGeneration = 0;
    std::string mName;
    bool mLoadFailed = false;
};
