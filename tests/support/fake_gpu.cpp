/*
 * Implements the in-memory GPU and the test device that makes it. Answers about device health come
 * from queues in the shared Settings. Textures live in a map under ids counted up from 1, so the
 * id 0 can stand for a refused creation. SetRenderTarget chooses which texture Clear writes and
 * resets the scissor that bounds it. FakeGpuDevice's factory builds every GPU over the struct's
 * own settings and log, so a test fills the settings before Init, and each GPU the device makes
 * reads the same queues and writes the same log.
 */
#include "support/fake_gpu.h"

#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/image.h"

#include <algorithm>
#include <cstring>

using Platform::GpuStatus;

namespace {

// Pops the next scripted answer; an empty queue yields Ok, so an unscripted call succeeds.
GpuStatus TakeFront(std::deque<GpuStatus>& answers)
{
    if (answers.empty())
        return GpuStatus::Ok;
    const GpuStatus answer = answers.front();
    answers.pop_front();
    return answer;
}

// Each register holds four floats and count is in floats, so the bound is checked in floats:
// firstRegister 2 with count 8 needs 2*4+8=16 to be at most kConstantRegisters*4.
bool RegistersFit(int firstRegister, int count)
{
    return firstRegister >= 0 && count >= 0
        && firstRegister * 4 + count <= Platform::Gpu::kConstantRegisters * 4;
}

} // namespace

void FakeGpu::GetBackBufferSize(int& width, int& height)
{
    width = mSettings.backBufferWidth;
    height = mSettings.backBufferHeight;
}

GpuStatus FakeGpu::TestDevice()
{
    mLog.push_back("TestDevice");
    return TakeFront(mSettings.testResults);
}

bool FakeGpu::Reset()
{
    mLog.push_back("Reset");
    return mSettings.resetSucceeds;
}

bool FakeGpu::DrawToBackBuffer(TextureId source, int x, int y, int width, int height)
{
    mLog.push_back("DrawToBackBuffer");
    presentedSource = source;
    presentedRect[0] = x;
    presentedRect[1] = y;
    presentedRect[2] = width;
    presentedRect[3] = height;
    // Source and rectangle are stored before the lookup, so a draw from an unknown id still
    // records what was asked, though it returns false.
    return Find(source) != nullptr;
}

GpuStatus FakeGpu::Present()
{
    mLog.push_back("Present");
    return TakeFront(mSettings.presentResults);
}

FakeGpu::TextureId FakeGpu::CreateTexture(int width, int height, bool renderTarget)
{
    // Logged before validation, so refused creations also appear in the log.
    mLog.push_back("CreateTexture " + std::to_string(width) + "x" + std::to_string(height)
        + (renderTarget ? " target" : ""));
    if (mSettings.textureCreationFails || width <= 0 || height <= 0 || width > mSettings.maxTextureSize
        || height > mSettings.maxTextureSize)
        return 0;
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.renderTarget = renderTarget;
    // New pixels hold one fixed non-zero value rather than zero, so a read of never-written pixels
    // differs from a cleared black texture.
    texture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xDEADBEEF);
    const TextureId id = mNextTexture++;
    textures[id] = texture;
    return id;
}

void FakeGpu::DestroyTexture(TextureId texture)
{
    textures.erase(texture);
    // Destroying the current target falls back to the back buffer, so a later Clear does not look
    // up the erased id.
    if (target == texture)
        target = kBackBuffer;
}

FakeGpu::Texture* FakeGpu::Find(TextureId texture)
{
    const auto found = textures.find(texture);
    return found == textures.end() ? nullptr : &found->second;
}

bool FakeGpu::WriteTexture(TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows)
{
    Texture* record = Find(texture);
    if (mSettings.textureWritesFail || !record || columns > record->width || rows > record->height)
        return false;
    // Copied row by row because the source stride and the texture width can differ: stride 8 with
    // 4 columns reads source offsets 0, 8, 16 and writes rows one texture width apart.
    for (int row = 0; row < rows; ++row)
        std::copy_n(pixels + row * sourceStride, columns, record->pixels.begin() + row * record->width);
    return true;
}

bool FakeGpu::ReadTexture(TextureId texture, std::vector<uint32_t>& pixels)
{
    const Texture* record = Find(texture);
    if (!record)
        return false;
    pixels = record->pixels;
    return true;
}

bool FakeGpu::SetRenderTarget(TextureId texture)
{
    const Texture* record = Find(texture);
    // The back buffer has no record but is accepted; the scissor then spans the back buffer size
    // from Settings.
    if (texture != kBackBuffer && !record)
        return false;
    target = texture;
    scissor[0] = 0;
    scissor[1] = 0;
    scissor[2] = record ? record->width : mSettings.backBufferWidth;
    scissor[3] = record ? record->height : mSettings.backBufferHeight;
    return true;
}

void FakeGpu::Clear(uint32_t argb)
{
    // Clearing the back buffer is only logged, since it has no record and so no pixels to change.
    mLog.push_back(target == kBackBuffer ? "Clear back buffer" : "Clear");
    Texture* record = Find(target);
    if (!record)
        return;
    // Clipped to both the scissor and the texture: scissor {-2, 0, 5, 5} on a 4x4 texture clears
    // columns 0 to 2 of every row.
    for (int y = std::max(scissor[1], 0); y < std::min(scissor[1] + scissor[3], record->height); ++y) {
        for (int x = std::max(scissor[0], 0); x < std::min(scissor[0] + scissor[2], record->width); ++x)
            record->pixels[y * record->width + x] = argb;
    }
}

bool FakeGpu::StretchCopy(TextureId source, TextureId destination)
{
    const Texture* from = Find(source);
    Texture* to = Find(destination);
    if (!from || !to)
        return false;
    // Nearest-neighbour sampling with integer division: a 4-wide source into a 2-wide destination
    // reads source columns 0 and 2.
    for (int y = 0; y < to->height; ++y) {
        for (int x = 0; x < to->width; ++x)
            to->pixels[y * to->width + x]
                = from->pixels[(y * from->height / to->height) * from->width + x * from->width / to->width];
    }
    return true;
}

bool FakeGpu::ReadPixels(TextureId texture, std::vector<uint32_t>& pixels)
{
    return ReadTexture(texture, pixels);
}

void FakeGpu::SetBlend(Platform::BlendFactor source, Platform::BlendFactor destination)
{
    sourceBlend = source;
    destinationBlend = destination;
}

void FakeGpu::SetScissor(int x, int y, int width, int height)
{
    scissor[0] = x;
    scissor[1] = y;
    scissor[2] = width;
    scissor[3] = height;
}

void FakeGpu::SetSamplerWrap(int stage, bool wrapU, bool wrapV)
{
    wrap[stage][0] = wrapU;
    wrap[stage][1] = wrapV;
}

FakeGpu::ProgramId FakeGpu::CreatePixelProgram(const std::string&, std::string&)
{
    return 1;
}

bool FakeGpu::SetConstants(Platform::ShaderStage stage, int firstRegister, const float* values, int count)
{
    if (!RegistersFit(firstRegister, count))
        return false;
    float* file = stage == Platform::ShaderStage::Vertex ? vertexConstants : pixelConstants;
    // The count is in floats, not registers, matching the check in RegistersFit.
    std::memcpy(file + firstRegister * 4, values, static_cast<size_t>(count) * sizeof(float));
    return true;
}

bool FakeGpu::GetConstants(Platform::ShaderStage stage, int firstRegister, float* values, int count)
{
    if (!RegistersFit(firstRegister, count))
        return false;
    const float* file = stage == Platform::ShaderStage::Vertex ? vertexConstants : pixelConstants;
    std::memcpy(values, file + firstRegister * 4, static_cast<size_t>(count) * sizeof(float));
    return true;
}

bool FakeGpu::Draw(Platform::Primitive, const Platform::Vertex*, int)
{
    ++draws;
    return true;
}

bool FakeGpu::DrawStream(Platform::Primitive, int, int)
{
    ++draws;
    return true;
}

FakeGpuDevice::FakeGpuDevice()
    : device([this](Platform::Window*, bool, std::string&) {
        ++gpusMade;
        return std::make_unique<FakeGpu>(settings, log);
    })
{
}

bool FakeGpuDevice::Init(int width, int height)
{
    return device.Init(nullptr, width, height, true, true, false);
}

std::vector<uint32_t> FakeGpuDevice::TexturePixels(Image* image)
{
    // An image texture that is not a GraphicsTexture, or a device without a GPU, gives an empty
    // vector rather than an error.
    auto* texture = dynamic_cast<GraphicsTexture*>(image->GetTexture());
    FakeGpu* gpu = Gpu();
    const FakeGpu::Texture* record = texture && gpu ? gpu->Find(texture->GetGpuTexture()) : nullptr;
    return record ? record->pixels : std::vector<uint32_t>();
}
