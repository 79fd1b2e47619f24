/*
 * Builds pixel shader programs on a GraphicsDevice's GPU and records which GPU generation each
 * belongs to. Load reads the code for a path and passes it to CreateFromMemory, which frees any
 * old program, compiles the new one and applies plain-form registers. IsMadeFor and ReleaseProgram
 * compare the stored generation, so a program from a replaced GPU is neither used nor destroyed on
 * the new one.
 */
#include "appframework/drivers/windows/graphicspixelshader.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/shaderfiles.h"
#include "appframework/systemmanager.h"

GraphicsPixelShader::~GraphicsPixelShader()
{
    if (mDevice)
        mDevice->RemovePixelShader(this);
    ReleaseProgram();
}

bool GraphicsPixelShader::Load(IGraphicsDevice* device, const std::string& path)
{
    // The device is recorded even if loading then fails, so the destructor still unlists the
    // shader.
    if (auto* graphics = dynamic_cast<GraphicsDevice*>(device))
        mDevice = graphics;
    std::string code;
    if (ReadPixelShaderCode(path, code) && CreateFromMemory(device, code)) {
        mName = path;
        mLoadFailed = false;
        return true;
    }
    mLoadFailed = true;
    ReportShaderLoadFailure(path);
    return false;
}

bool GraphicsPixelShader::CreateFromMemory(IGraphicsDevice* device, const std::string& code)
{
    auto* graphics = dynamic_cast<GraphicsDevice*>(device);
    if (!graphics)
        return false;
    ReleaseProgram();
    mDevice = graphics;
    if (!graphics->CanUseGpu() || !IsShaderText(code))
        return false;
    std::string error;
    mProgram = graphics->GetGpu()->CreatePixelProgram(code, error);
    // The generation is stored even when compiling fails; mProgram stays 0, so IsMadeFor is false.
    mGpuGeneration = graphics->GetGpuGeneration();
    if (!mProgram) {
        SYS()->LogLine("Pixel shader does not compile: %s", error.c_str());
        return false;
    }
    std::vector<float> plain;
    if (PlainFormRegisters(code, plain))
        graphics->GetGpu()->SetPlainForm(mProgram, plain.data(), static_cast<int>(plain.size()));
    return true;
}

bool GraphicsPixelShader::IsMadeFor(const GraphicsDevice* device) const
{
    return mProgram && mDevice == device && mGpuGeneration == device->GetGpuGeneration();
}

void GraphicsPixelShader::ReleaseProgram()
{
    if (mProgram && mDevice && mDevice->GetGpu() && mGpuGeneration == mDevice->GetGpuGeneration())
        mDevice->GetGpu()->DestroyPixelProgram(mProgram);
    mProgram = 0;
}
