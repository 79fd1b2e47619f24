#pragma once

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/platform/gpu.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A GPU in memory: textures hold real pixels (writes, reads, clears within
// the scissor and nearest-neighbour copies work), draws are recorded but
// not rasterised, programs keep their source, and the answers about the
// device (lost, reset, present) come from queues the test fills. Notable
// calls are appended to a log the test may share.
class FakeGpu final : public Platform::Gpu {
public:
    struct Texture {
        int width = 0;
        int height = 0;
        bool renderTarget = false;
        std::vector<uint32_t> pixels;
    };

    // What the test sets up before the device makes its GPU.
    struct Settings {
        int backBufferWidth = 1024;
        int backBufferHeight = 768;
        int maxTextureSize = 4096;
        // Answers of Present and TestDevice, taken from the front; Ok once
        // empty.
        std::deque<Platform::GpuStatus> presentResults;
        std::deque<Platform::GpuStatus> testResults;
        bool resetSucceeds = true;
        bool textureCreationFails = false;
        bool textureWritesFail = false;
    };

    FakeGpu(Settings& settings, std::vector<std::string>& log)
        : mSettings(settings)
        , mLog(log)
    {
    }

    int GetMaxTextureSize() override { return mSettings.maxTextureSize; }
    void GetBackBufferSize(int& width, int& height) override;
    void SetVSync(bool on) override { vsync = on; }
    Platform::GpuStatus TestDevice() override;
    bool Reset() override;
    uint32_t GetAvailableTextureMemory() override { return 1u << 28; }
    bool DrawToBackBuffer(TextureId source, int x, int y, int width, int height) override;
    Platform::GpuStatus Present() override;

    TextureId CreateTexture(int width, int height, bool renderTarget) override;
    void DestroyTexture(TextureId texture) override;
    bool WriteTexture(
        TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows) override;
    bool ReadTexture(TextureId texture, std::vector<uint32_t>& pixels) override;

    bool SetRenderTarget(TextureId target) override;
    void Clear(uint32_t argb) override;
    bool StretchCopy(TextureId source, TextureId destination) override;
    bool ReadPixels(TextureId target, std::vector<uint32_t>& pixels) override;

    void SetBlend(Platform::BlendFactor source, Platform::BlendFactor destination) override;
    void SetScissor(int x, int y, int width, int height) override;
    void SetSamplerWrap(int stage, bool wrapU, bool wrapV) override;
    void BindTexture(int stage, TextureId texture) override { boundTextures[stage] = texture; }

    ProgramId CreatePixelProgram(const std::string& body, std::string& error) override;
    void DestroyPixelProgram(ProgramId program) override { programs.erase(program); }
    void BindPixelProgram(ProgramId program) override { boundProgram = program; }
    void SetPlainForm(ProgramId program, const float* values, int count) override
    {
        plainForms[program].assign(values, values + count);
    }
    bool SetConstants(
        Platform::ShaderStage stage, int firstRegister, const float* values, int count) override;
    bool GetConstants(Platform::ShaderStage stage, int firstRegister, float* values, int count) override;
    bool SetIntegerConstant(Platform::ShaderStage, int, const int[4]) override { return true; }

    bool Draw(Platform::Primitive primitive, const Platform::Vertex* vertices, int count) override;
    BufferId CreateVertexBuffer() override;
    void DestroyVertexBuffer(BufferId buffer) override { buffers.erase(buffer); }
    bool SetVertexBufferData(BufferId buffer, const Platform::Vertex* vertices, int count) override;
    void BindVertexStream(BufferId buffer) override { stream = buffer; }
    bool DrawStream(Platform::Primitive primitive, int firstVertex, int count) override;

    void PushGroup(const std::string& name) override { mLog.push_back("PushGroup " + name); }
    void PopGroup() override { mLog.push_back("PopGroup"); }
    void Marker(const std::string& name) override { mLog.push_back("Marker " + name); }

    // A texture by id; null when there is none.
    Texture* Find(TextureId texture);

    // One draw, from memory or from the bound stream.
    struct DrawCall {
        Platform::Primitive primitive = Platform::Primitive::TriangleList;
        std::vector<Platform::Vertex> vertices;
        TextureId textures[2] = { 0, 0 };
        ProgramId program = 0;
        BufferId stream = 0;
        int firstVertex = 0;
    };

    std::map<TextureId, Texture> textures;
    TextureId target = kBackBuffer;
    int scissor[4] = { 0, 0, 0, 0 };
    Platform::BlendFactor sourceBlend = Platform::BlendFactor::One;
    Platform::BlendFactor destinationBlend = Platform::BlendFactor::InverseSourceAlpha;
    bool wrap[2][2] = { { false, false }, { false, false } };
    TextureId boundTextures[2] = { 0, 0 };
    ProgramId boundProgram = 0;
    float vertexConstants[kConstantRegisters * 4] = {};
    float pixelConstants[kConstantRegisters * 4] = {};
    bool vsync = false;
    int draws = 0;
    std::vector<DrawCall> drawCalls;
    // Live programs with their source, and vertex buffers with their
    // contents.
    std::map<ProgramId, std::string> programs;
    // The registers under which each program was declared to draw as the
    // built-in one.
    std::map<ProgramId, std::vector<float>> plainForms;
    std::map<BufferId, std::vector<Platform::Vertex>> buffers;
    BufferId stream = 0;
    // The last DrawToBackBuffer: source and rectangle.
    TextureId presentedSource = 0;
    int presentedRect[4] = { 0, 0, 0, 0 };

private:
    Settings& mSettings;
    std::vector<std::string>& mLog;
    TextureId mNextTexture = 1;
    ProgramId mNextProgram = 1;
    BufferId mNextBuffer = 1;

    void Record(DrawCall call);
};

// A graphics device whose GPUs are FakeGpus, all sharing the settings and
// the log.
struct FakeGpuDevice {
    FakeGpuDevice();

    // Init on no window, windowed, 32-bit colour, vsync off.
    bool Init(int width, int height);
    // The device's current GPU; null when it has none.
    FakeGpu* Gpu() { return static_cast<FakeGpu*>(device.GetGpu()); }
    // The pixels of an image's GPU texture; empty when it has none.
    std::vector<uint32_t> TexturePixels(Image* image);

    FakeGpu::Settings settings;
    std::vector<std::string> log;
    int gpusMade = 0;
    GraphicsDevice device;
};
