// The shaders, shader constants and vertex buffers of GraphicsDevice.

#include "appframework/drivers/windows/graphicsdriver.h"

#include "appframework/drivers/windows/graphicsindexbuffer.h"
#include "appframework/drivers/windows/graphicspixelshader.h"
#include "appframework/drivers/windows/graphicsvertexbuffer.h"
#include "appframework/drivers/windows/graphicsvertexshader.h"
#include "appframework/platform/dialogs.h"

#include <algorithm>

namespace {

using Platform::Gpu;
using Platform::ShaderStage;

// The most floats one call sets.
constexpr int kMaxConstantFloats = 512;

const char* const kShaderErrorTitle = "shader error";

// Lists the shader last, unlisting it first.
template <typename Shader> void Relist(std::vector<Shader*>& list, Shader* shader)
{
    list.erase(std::remove(list.begin(), list.end(), shader), list.end());
    list.push_back(shader);
}

} // namespace

// ---------------------------------------------------------------------------
// Shaders

IGraphicsPixelShader* GraphicsDevice::CreatePixelShader(const std::string& path)
{
    // The shader is listed and returned even when Load fails; it then keeps HasFailedToLoad set
    // and binds as no program.
    auto* shader = new GraphicsPixelShader();
    shader->Load(this, path);
    Relist(mPixelShaders, shader);
    return shader;
}

IGraphicsVertexShader* GraphicsDevice::CreateVertexShader(const std::string& path)
{
    auto* shader = new GraphicsVertexShader();
    shader->Load(this, path);
    Relist(mVertexShaders, shader);
    return shader;
}

// Reached from the pixel shader's destructor before it frees its program, so a bound shader is
// first replaced by program 0 on the GPU and mPixelShader never points at a destroyed object.
void GraphicsDevice::RemovePixelShader(GraphicsPixelShader* shader)
{
    mPixelShaders.erase(std::remove(mPixelShaders.begin(), mPixelShaders.end(), shader), mPixelShaders.end());
    if (mPixelShader == shader) {
        mPixelShader = nullptr;
        if (mGpu)
            mGpu->BindPixelProgram(0);
    }
}

// Clears both the default and the current slot, so SetVertexShader never falls back to or compares
// against a destroyed shader; vertex shaders are never bound on the GPU, so nothing is unbound
// there.
void GraphicsDevice::RemoveVertexShader(GraphicsVertexShader* shader)
{
    mVertexShaders.erase(
        std::remove(mVertexShaders.begin(), mVertexShaders.end(), shader), mVertexShaders.end());
    if (mDefaultVertexShader == shader)
        mDefaultVertexShader = nullptr;
    if (mVertexShader == shader)
        mVertexShader = nullptr;
}

void GraphicsDevice::SetPixelShader(IGraphicsPixelShader* shader)
{
    // A request made during a batch, or for the shader already set, is dropped rather than
    // deferred, and the binding stays as it was.
    if (shader == mPixelShader || InBatch())
        return;
    auto* graphics = dynamic_cast<GraphicsPixelShader*>(shader);
    // A null shader passes through and binds program 0; a non-null shader of another
    // implementation is refused with a message box, and the old binding stays.
    if (shader && !graphics) {
        ReportShaderError("error from SetPixelShader");
        return;
    }
    // A shader without a program on this GPU is loaded again from its
    // name, unless it failed before: then it binds as no shader.
    if (graphics && !graphics->IsMadeFor(this) && !graphics->HasFailedToLoad() && CanUseGpu())
        graphics->Load(this, graphics->GetName());
    // Checked after the reload attempt: a failed reload, or a device without a usable GPU, binds
    // program 0 while mPixelShader still records the requested shader.
    const bool made = graphics && graphics->IsMadeFor(this);
    if (mGpu)
        mGpu->BindPixelProgram(made ? graphics->GetProgram() : 0);
    mPixelShader = shader;
}

void GraphicsDevice::SetVertexShader(IGraphicsVertexShader* shader)
{
    if (shader == mVertexShader || InBatch())
        return;
    // A null request is checked and reloaded as the default vertex shader, but mVertexShader keeps
    // the null the caller passed, so the next comparison is against the request.
    IGraphicsVertexShader* bound = shader ? shader : mDefaultVertexShader;
    auto* graphics = dynamic_cast<GraphicsVertexShader*>(bound);
    if (bound && !graphics) {
        ReportShaderError("error from SetVertexShader");
        return;
    }
    if (graphics && !graphics->IsMadeFor(this) && !graphics->HasFailedToLoad() && CanUseGpu())
        graphics->Load(this, graphics->GetName());
    // The GPU draws through its one vertex stage whichever shader stands for
    // it: there is nothing more to bind.
    mVertexShader = shader;
}

void GraphicsDevice::ReportShaderError(const char* text)
{
    Platform::ShowMessageBox(kShaderErrorTitle, text);
}

// ---------------------------------------------------------------------------
// Constants

bool GraphicsDevice::SetConstants(ShaderStage stage, int firstRegister, const float* values, int count)
{
    // Counts above 512 floats are cut to 512 and the rest are dropped without error; for example,
    // 600 floats send only the first 512. With no GPU the result is false.
    return mGpu && mGpu->SetConstants(stage, firstRegister, values, std::min(count, kMaxConstantFloats));
}

bool GraphicsDevice::SetIntegerConstant(ShaderStage stage, int reg, int value)
{
    // The one value fills all four lanes of the integer register.
    const int values[4] = { value, value, value, value };
    return mGpu && mGpu->SetIntegerConstant(stage, reg, values);
}

// The integer setters return false on failure without a message box, unlike the float setters
// below.
bool GraphicsDevice::SetPixelShaderConstantI(int reg, int value)
{
    return SetIntegerConstant(ShaderStage::Pixel, reg, value);
}

bool GraphicsDevice::SetPixelShaderConstant(int reg, float value)
{
    // One register of four equal floats, hence a count of 4.
    const float values[4] = { value, value, value, value };
    if (SetConstants(ShaderStage::Pixel, reg, values, 4))
        return true;
    ReportShaderError("error from SetPixelShaderConstant");
    return false;
}

bool GraphicsDevice::SetPixelShaderConstants(int firstRegister, const float* values, int count)
{
    if (SetConstants(ShaderStage::Pixel, firstRegister, values, count))
        return true;
    ReportShaderError("error from SetPixelShaderConstants");
    return false;
}

// Fails quietly, while the vertex read below reports its failures.
bool GraphicsDevice::GetPixelShaderConstant(int firstRegister, float* values, int count)
{
    return mGpu && mGpu->GetConstants(ShaderStage::Pixel, firstRegister, values, count);
}

bool GraphicsDevice::SetVertexShaderConstantI(int reg, int value)
{
    return SetIntegerConstant(ShaderStage::Vertex, reg, value);
}

bool GraphicsDevice::SetVertexShaderConstant(int reg, float value)
{
    const float values[4] = { value, value, value, value };
    if (SetConstants(ShaderStage::Vertex, reg, values, 4))
        return true;
    ReportShaderError("error from SetVertexShaderConstant");
    return false;
}

bool GraphicsDevice::SetVertexShaderConstants(int firstRegister, const float* values, int count)
{
    if (SetConstants(ShaderStage::Vertex, firstRegister, values, count))
        return true;
    ReportShaderError("error from SetVertexShaderConstants");
    return false;
}

bool GraphicsDevice::GetVertexShaderConstant(int firstRegister, float* values, int count)
{
    if (mGpu && mGpu->GetConstants(ShaderStage::Vertex, firstRegister, values, count))
        return true;
    ReportShaderError("error from GetVertexShaderConstant");
    return false;
}

// ---------------------------------------------------------------------------
// Vertex and index buffers

IGraphicsVertexBuffer* GraphicsDevice::CreateVertexBuffer()
{
    return new GraphicsVertexBuffer(this);
}

IGraphicsIndexBuffer* GraphicsDevice::CreateIndexBuffer()
{
    return new GraphicsIndexBuffer();
}

bool GraphicsDevice::SetStreamSource(int stream, IGraphicsVertexBuffer* buffer)
{
    // Only stream 0 exists; any other stream, or a device with no GPU, is refused.
    if (stream != 0 || !mGpu)
        return false;
    auto* graphics = dynamic_cast<GraphicsVertexBuffer*>(buffer);
    // A null buffer unbinds the stream; a buffer of another implementation, or one without a GPU
    // buffer, is refused and the old binding is kept.
    if (buffer && (!graphics || !graphics->GetGpuBuffer()))
        return false;
    mGpu->BindVertexStream(graphics ? graphics->GetGpuBuffer() : 0);
    return true;
}

// The last two arguments are ignored, and drawing starts at vertex 0.
bool GraphicsDevice::DrawPrimitive(int type, int primitiveCount, int /*unused1*/, int /*unused2*/)
{
    return DrawPrimitiveRange(type, primitiveCount, 0);
}

bool GraphicsDevice::DrawPrimitiveRange(int type, int primitiveCount, int firstVertex)
{
    Platform::Primitive primitive;
    // An unknown type, no GPU, or a primitive count of zero or less draws nothing and returns
    // false; otherwise VertexCount turns the primitive count into the number of vertices
    // DrawStream reads.
    if (!ToPrimitive(type, primitive) || !mGpu || primitiveCount <= 0)
        return false;
    return mGpu->DrawStream(primitive, firstVertex, VertexCount(primitive, primitiveCount));
}
