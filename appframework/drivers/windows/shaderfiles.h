#pragma once

#include <string>
#include <vector>

// What the shader paths the program loads stand for on this device.
//
// The program names its shaders by the paths of compiled Direct3D shader
// files ("shaders/blur.o" and the like), which cannot run here. A shader
// file whose contents are text is taken as GLSL: the statements of main()
// of a pixel program as Platform::Gpu::CreatePixelProgram describes them.
// Otherwise the file name (without folders, in any case, with the
// extension ".o") selects a built-in program that computes what the game
// asks of that shader, reading the same constant registers. The device has
// one vertex stage of its own; "vs.o" names it.

// The GLSL of the pixel shader the path stands for: the file's text when
// the file holds text, else the built-in program of its name. False when
// there is neither.
bool ReadPixelShaderCode(const std::string& path, std::string& code);

// The pixel registers (from c0 on) under which the pixel program of the
// code draws exactly as the device's built-in program, in values; false
// when the code has no such form.
bool PlainFormRegisters(const std::string& code, std::vector<float>& values);

// Whether the path names the device's own vertex stage.
bool IsBuiltinVertexShader(const std::string& path);

// Whether the bytes are shader text rather than compiled code: not empty,
// no NUL and no control characters but white space.
bool IsShaderText(const std::string& bytes);

// Tells the user that the shader of the path did not load.
void ReportShaderLoadFailure(const std::string& path);
