/*
 * Records whether the device's own vertex stage was made for a GPU generation. No GPU program is
 * built here: Load only checks the path and that the GPU can be used, and IsMadeFor compares the
 * stored device and generation with the device's current ones.
 */
#include "appframework/drivers/windows/graphicsvertexshader.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/shaderfiles.h"

GraphicsVertexShader::~GraphicsVertexShader()
{
    if (mDevice)
        mDevice->RemoveVertexShader(this);
}

bool GraphicsVertexShader::Load(IGraphicsDevice* device, const std::string& path)
{
    auto* graphics = dynamic_cast<GraphicsDevice*>(device);
    // A device of another kind leaves any earlier device in place, and the load then fails.
    if (graphics)
        mDevice = graphics;
    if (graphics && IsBuiltinVertexShader(path) && graphics->CanUseGpu()) {
        mMade = true;
        mGpuGeneration = graphics->GetGpuGeneration();
        mName = path;
        mLoadFailed = false;
        return true;
    }
    mLoadFailed = true;
    ReportShaderLoadFailure(path);
    return false;
}

bool GraphicsVertexShader::CreateFromMemory(IGraphicsDevice* /*device*/, const std::string& /*code*/)
{
    return false;
}

bool GraphicsVertexShader::IsMadeFor(const GraphicsDevice* device) const
{
    return mMade && mDevice == device && mGpuGeneration == device->GetGpuGeneration();
}
