#pragma once

#include "appframework/igraphicspixelshader.h"
#include "appframework/platform/gpu.h"

#include <cstdint>
#include <string>

class GraphicsDevice;

// A pixel shader as a GPU program of a graphics device (see shaderfiles.h
// for what the paths stand for). The program belongs to the GPU the device
// had when it was made; once the device drops or remakes its GPU the
// shader has none, and the device loads it again from its name when it is
// next bound. A shader that failed to load binds as no shader and is not
// tried again. Main thread.
class GraphicsPixelShader final : public IGraphicsPixelShader {
public:
    GraphicsPixelShader() = default;
    // Unlists itself from its device and frees its program.
    ~GraphicsPixelShader() override;
    GraphicsPixelShader(const GraphicsPixelShader&) = delete;
    GraphicsPixelShader& operator=(const GraphicsPixelShader&) = delete;

    // On success the name becomes the path; on failure the user is told
    // "Error loading shader <path>".
    bool Load(IGraphicsDevice* device, const std::string& path) override;
    // Compiles GLSL text on the device's GPU; compiled Direct3D code makes
    // no shader.
    bool CreateFromMemory(IGraphicsDevice* device, const std::string& code) override;

    // Whether the shader has a program on the device's current GPU.
    bool IsMadeFor(const GraphicsDevice* device) const;
    // The program; 0 when there is none.
    Platform::Gpu::ProgramId GetProgram() const { return mProgram; }
    // Frees the program (the device is about to drop its GPU).
    void ReleaseProgram();
    // The path the shader loaded from; empty until a load succeeded.
    const std::string& GetName() const { return mName; }
    // The last load failed; the shader is not tried again.
    bool HasFailedToLoad() const { return mLoadFailed; }

private:
    GraphicsDevice* mDevice = nullptr;
    Platform::Gpu::ProgramId mProgram = 0;
    uint32_t mGpuGeneration = 0;
    std::string mName;
    bool mLoadFailed = false;
};
