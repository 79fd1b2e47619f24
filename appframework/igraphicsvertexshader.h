#pragma once

#include <string>

class IGraphicsDevice;

// A vertex shader of a graphics device, made by IGraphicsDevice::
// CreateVertexShader from a shader path. Whoever asked for it owns it; the
// device only lists it.
class IGraphicsVertexShader {
public:
    virtual ~IGraphicsVertexShader() = default;

    // Loads the shader named by the path for the device; false, after
    // telling the user, when it cannot.
    virtual bool Load(IGraphicsDevice* device, const std::string& path) = 0;
    // Makes the shader from its code for the device; false when the code
    // does not make a shader.
    virtual bool CreateFromMemory(IGraphicsDevice* device, const std::string& code) = 0;
};
