#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Window;

// The one vertex format of every draw, 32 bytes: position, colour
// 0xAARRGGBB, texture coordinates of stage 0 (u, v) and of stage 1 (s, t).
// Positions are render-target pixels, x to the right and y down; a vertex at
// integer (x, y) lies on the centre of pixel (x, y).
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
};
static_assert(sizeof(Vertex) == 32, "the vertex format is 32 bytes");

enum class Primitive { TriangleList, TriangleStrip, LineList, LineStrip, PointList };

enum class BlendFactor { One, SourceAlpha, InverseSourceAlpha };

// The two register files of shader constants.
enum class ShaderStage { Vertex, Pixel };

// What the device answers when asked whether it can draw and show frames.
enum class GpuStatus { Ok, Lost, NotReset, Failed };

// The drawing device of one window: textures of 32-bit 0xAARRGGBB pixels,
// render targets, blending, two texture stages, shader programs and
// constants, draws of Vertex lists and presentation.
//
// Every texture and render target is stored top row first: pixel arrays go
// in and come out row by row from the top, and pixel (x, y) of a target is
// column x of row y from the top.
//
// Draws of vertices from memory may be held back and submitted together
// with the next ones that share all their state; any operation that changes
// that state (a texture's pixels included) or reads, copies, clears or shows
// pixels submits them first, so callers see every draw in order, as if it
// were immediate.
//
// Main thread only (the thread that made the device), except where an
// operation says otherwise.
class Gpu {
public:
    // Names a texture; never reused within the process. 0 means none, and,
    // as a render target, the window's back buffer.
    using TextureId = uint32_t;
    // Names a pixel program; 0 is the built-in one, which multiplies the
    // stage-0 texture by the vertex colour.
    using ProgramId = uint32_t;
    // Names a vertex buffer; 0 means none.
    using BufferId = uint32_t;

    static constexpr TextureId kBackBuffer = 0;
    // Registers in each constant file (vec4 each). Pixel programs see the
    // first kPixelProgramRegisters of the pixel file; the vertex stage reads
    // vertex registers 0 to 3 as the rows of its projection.
    static constexpr int kConstantRegisters = 256;
    static constexpr int kPixelProgramRegisters = 32;
    static constexpr int kIntegerRegisters = 16;

    virtual ~Gpu() = default;

    // Device and presentation

    // Largest texture width and height.
    virtual int GetMaxTextureSize() = 0;
    // The window's back buffer in pixels.
    virtual void GetBackBufferSize(int& width, int& height) = 0;
    virtual void SetVSync(bool on) = 0;
    // Whether frames can be drawn. An OpenGL device is never lost.
    virtual GpuStatus TestDevice() = 0;
    // Makes a device that answered NotReset usable again.
    virtual bool Reset() = 0;
    // Texture memory still free, in bytes, as far as the driver tells.
    virtual uint32_t GetAvailableTextureMemory() = 0;
    // Fills the back buffer: the whole source target stretched into the
    // given rectangle of it (back-buffer pixels, y down) with linear
    // filtering, opaque black around it.
    virtual bool DrawToBackBuffer(TextureId source, int x, int y, int width, int height) = 0;
    // Shows the back buffer in the window.
    virtual GpuStatus Present() = 0;

    // Textures

    // A texture of one level; a render target can also be drawn into. Its
    // pixels are undefined until written. 0 on failure.
    virtual TextureId CreateTexture(int width, int height, bool renderTarget) = 0;
    // Frees a texture. Any thread may call it: off the main thread the
    // texture is freed at the main thread's next call. Unknown ids are
    // ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    // Writes a block of columns x rows pixels to the texture's top-left
    // corner; row r of the block starts at pixels + r * sourceStride. The
    // block must fit in the texture.
    virtual bool WriteTexture(
        TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows)
        = 0;
    // Reads the whole texture, width x height pixels.
    virtual bool ReadTexture(TextureId texture, std::vector<uint32_t>& pixels) = 0;

    // Render targets

    // Draws go into the texture (which becomes a render target) or, for
    // kBackBuffer, the window's back buffer. The viewport and the scissor
    // rectangle become the whole target.
    virtual bool SetRenderTarget(TextureId target) = 0;
    // Fills the current target within the scissor rectangle, alpha included.
    virtual void Clear(uint32_t argb) = 0;
    // Stretches the whole source onto the whole destination with linear
    // filtering, ignoring the scissor. Copying a texture onto itself does
    // nothing and succeeds.
    virtual bool StretchCopy(TextureId source, TextureId destination) = 0;
    // The target's pixels, width x height from the top row. kBackBuffer
    // reads the back buffer as drawn so far.
    virtual bool ReadPixels(TextureId target, std::vector<uint32_t>& pixels) = 0;

    // Fixed state

    // Blending is always on; the alpha channel uses the same factors.
    virtual void SetBlend(BlendFactor source, BlendFactor destination) = 0;
    // Clip rectangle in target pixels, y down. A width or height of 0 lets
    // nothing through.
    virtual void SetScissor(int x, int y, int width, int height) = 0;
    // Addressing of a stage (0 or 1): wrap or clamp to the edge, per axis.
    // Filtering is always linear without mipmaps.
    virtual void SetSamplerWrap(int stage, bool wrapU, bool wrapV) = 0;
    // Texture of a stage (0 or 1); 0 for none. A stage that holds the
    // current render target samples a copy of it taken at the draw.
    virtual void BindTexture(int stage, TextureId texture) = 0;

    // Programs and constants

    // Compiles a pixel program from GLSL statements that make up the body
    // of main(). They see: vec4 c[kPixelProgramRegisters] (pixel
    // registers), ivec4 ci[kIntegerRegisters], sampler2D s0 and s1, the
    // inputs vec4 v_col (vertex colour, 0..1), vec2 v_uv0 and vec2 v_uv1,
    // and write vec4 o. 0 with the compiler's message in error on failure.
    virtual ProgramId CreatePixelProgram(const std::string& body, std::string& error) = 0;
    virtual void DestroyPixelProgram(ProgramId program) = 0;
    // Draws from now on run the program (0 for the built-in one).
    virtual void BindPixelProgram(ProgramId program) = 0;
    // Declares that the program draws exactly as the built-in one while
    // the first count floats of the pixel file (from c0 on) hold these
    // values: its draws may then run the built-in program, which a software
    // rasteriser fills faster. Unknown programs are ignored.
    virtual void SetPlainForm(ProgramId program, const float* values, int count) = 0;
    // The constant files are device state: they keep their values when
    // programs change and read back exactly. Count is in floats; a partial
    // last register keeps its other components. False when the registers
    // lie outside the file.
    virtual bool SetConstants(ShaderStage stage, int firstRegister, const float* values, int count) = 0;
    virtual bool GetConstants(ShaderStage stage, int firstRegister, float* values, int count) = 0;
    virtual bool SetIntegerConstant(ShaderStage stage, int reg, const int values[4]) = 0;

    // Geometry

    // Draws vertexCount vertices from memory.
    virtual bool Draw(Primitive primitive, const Vertex* vertices, int vertexCount) = 0;
    virtual BufferId CreateVertexBuffer() = 0;
    virtual void DestroyVertexBuffer(BufferId buffer) = 0;
    // Replaces the buffer's contents with count vertices.
    virtual bool SetVertexBufferData(BufferId buffer, const Vertex* vertices, int count) = 0;
    // The buffer that DrawStream reads; 0 for none.
    virtual void BindVertexStream(BufferId buffer) = 0;
    // Draws vertexCount vertices of the bound buffer from firstVertex on.
    virtual bool DrawStream(Primitive primitive, int firstVertex, int vertexCount) = 0;

    // Diagnostics for graphics debuggers; no effect on drawing.
    virtual void PushGroup(const std::string& name) = 0;
    virtual void PopGroup() = 0;
    virtual void Marker(const std::string& name) = 0;
};

// The OpenGL device of a window: makes a GL 3.3 core context on it and
// makes it current on the calling thread. Null, with the reason in error,
// when that cannot be done.
std::unique_ptr<Gpu> CreateGpu(Window& window, bool vsync, std::string& error);

} // namespace Platform
