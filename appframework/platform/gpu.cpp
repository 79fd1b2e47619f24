/*
 * Implements the Gpu interface on an OpenGL 3.3 core context made through SDL, covering textures,
 * render targets, pixel programs with shared constant registers, and vertex drawing. CreateGpu
 * makes the context current on the calling thread, and the device remembers that thread as the one
 * for GL calls, which most entry points assert. Other threads may only queue textures for
 * destruction; the queue is freed at the next Present or CreateTexture. Draws from memory of list
 * primitives gather in a batch that goes out as one glDrawArrays through a streamed buffer, and
 * each setter that changes state such a draw depends on calls Flush first, so batching gives the
 * same pixels as drawing at once. Constants live in CPU-side register files with generation
 * counters, and each program uploads them only when it is about to draw and they changed since it
 * last did. Callers address rows top first; the back buffer keeps its bottom row first, so
 * presenting, reading back and scissoring flip y for it.
 */
#include "appframework/platform/gpu.h"

#include "appframework/platform/window.h"

// Makes glcorearb.h declare the GL entry points as functions, so they are called directly here
// rather than through loaded pointers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

// Texture unit used to create, fill and read textures, so that the units
// of the two drawing stages keep their bindings.
constexpr GLenum kUpdateUnit = GL_TEXTURE2;

// Texture memory reported to callers: OpenGL core has no way to ask.
constexpr uint32_t kReportedTextureMemory = 512u * 1024u * 1024u;

// Most vertices held for one batched submission (384 KiB of vertices).
constexpr size_t kMaxBatchVertices = 12288;
// Size of the stream buffer that draws from memory are written into one
// after another; room for several full batches.
constexpr size_t kStreamBytes = 8 * kMaxBatchVertices * sizeof(Vertex);

// The vertex stage of every program. Callers place pixel centres on integer
// coordinates; GL places them at +0.5, so positions move by half a pixel
// before the projection of vertex registers c0 to c3 (rows of a matrix
// mapping pixels to clip space with y up). Targets are stored top row
// first, which puts row 0 at the bottom of GL's window space, hence the
// flip of y.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
uniform vec4 vc[4];
out vec4 v_col;
out vec2 v_uv0;
out vec2 v_uv1;
void main()
{
    vec4 p = vec4(a_position.xy + 0.5, a_position.z, 1.0);
    vec4 clip = vec4(dot(vc[0], p), dot(vc[1], p), dot(vc[2], p), dot(vc[3], p));
    gl_Position = vec4(clip.x, -clip.y, 0.0, clip.w);
    v_col = a_color;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

// Declarations every pixel program sees, then the opening of main().
std::string PixelPrelude()
{
    // Register counts come from Gpu's constants, so array sizes in the shader text and in the
    // glUniform uploads below stay equal. AddProgram appends the caller's body, which must assign
    // o, and then "}\n" to close main.
    return "#version 330 core\n"
           "uniform vec4 c["
        + std::to_string(Gpu::kPixelProgramRegisters)
        + "];\n"
          "uniform ivec4 ci["
        + std::to_string(Gpu::kIntegerRegisters)
        + "];\n"
          "uniform sampler2D s0;\n"
          "uniform sampler2D s1;\n"
          "in vec4 v_col;\n"
          "in vec2 v_uv0;\n"
          "in vec2 v_uv1;\n"
          "out vec4 o;\n"
          "void main()\n"
          "{\n";
}

// The built-in program 0: the stage 0 texture multiplied by the vertex colour.
const char* const kBuiltinPixelBody = "    o = texture(s0, v_uv0) * v_col;\n";

// Maps the interface's primitive to GL's; the return after the switch covers values outside the
// enumeration.
GLenum GlPrimitive(Primitive primitive)
{
    switch (primitive) {
    case Primitive::TriangleList:
        return GL_TRIANGLES;
    case Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Primitive::LineList:
        return GL_LINES;
    case Primitive::LineStrip:
        return GL_LINE_STRIP;
    case Primitive::PointList:
        return GL_POINTS;
    }
    // Reached only for a value the switch does not name.
    return GL_TRIANGLES;
}

GLenum GlBlendFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SourceAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InverseSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only for a value the switch does not name.
    return GL_ONE;
}

// Vertices per primitive of a list primitive; 0 for a strip, whose draws
// cannot be joined.
int ListGroupSize(Primitive primitive)
{
    // A list's draws can be joined because each primitive stands alone; two strips placed one
    // after the other would be connected by extra primitives, so strips answer 0 and are never
    // batched.
    switch (primitive) {
    case Primitive::TriangleList:
        return 3;
    case Primitive::LineList:
        return 2;
    case Primitive::PointList:
        return 1;
    default:
        return 0;
    }
}

void DiscardGlErrors()
{
    // Empties GL's error queue so that the next glGetError reports only what the following calls
    // caused.
    while (glGetError() != GL_NO_ERROR) { }
}

// Compiles one shader; 0 with the compiler's log in error on failure.
GLuint CompileShader(GLenum kind, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The buffer holds at least one byte even when GL reports an empty log. Assigning through
    // c_str() stops at the first NUL and drops the terminator GL writes.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = log.c_str();
    glDeleteShader(shader);
    return 0;
}

// Links the shared vertex stage with a pixel stage; 0 on failure.
GLuint LinkProgram(GLuint vertexShader, GLuint pixelShader, std::string& error)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, pixelShader);
    // Output location binding takes effect only at link time, so it must come before
    // glLinkProgram; it ties the pixel stage's "o" to colour attachment 0.
    glBindFragDataLocation(program, 0, "o");
    glLinkProgram(program);
    // Once linked, the program keeps its code, so detaching lets the caller delete the pixel
    // shader right away and keep the vertex shader for later links.
    glDetachShader(program, vertexShader);
    glDetachShader(program, pixelShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = log.c_str();
    glDeleteProgram(program);
    return 0;
}

// Holds the GL context and all GL objects it made; ids handed to callers index the maps below,
// never raw GL names.
class GlGpu final : public Gpu {
public:
    GlGpu(Window& window, SDL_GLContext context)
        : mWindow(window)
        , mContext(context)
    {
    }
    ~GlGpu() override;
    GlGpu(const GlGpu&) = delete;
    GlGpu& operator=(const GlGpu&) = delete;

    // Makes the GL objects every draw needs; false with the reason in error.
    bool Start(bool vsync, std::string& error);

    int GetMaxTextureSize() override;
    void GetBackBufferSize(int& width, int& height) override;
    void SetVSync(bool on) override;
    GpuStatus TestDevice() override { return GpuStatus::Ok; }
    bool Reset() override { return true; }
    uint32_t GetAvailableTextureMemory() override { return kReportedTextureMemory; }
    bool DrawToBackBuffer(TextureId source, int x, int y, int width, int height) override;
    GpuStatus Present() override;

    TextureId CreateTexture(int width, int height, bool renderTarget) override;
    void DestroyTexture(TextureId texture) override;
    bool WriteTexture(
        TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows) override;
    bool ReadTexture(TextureId texture, std::vector<uint32_t>& pixels) override;

    bool SetRenderTarget(TextureId target) override;
    void Clear(uint32_t argb) override;
    bool StretchCopy(TextureId source, TextureId destination) override;
    bool ReadPixels(TextureId target, std::vector<uint32_t>& pixels) override;

    void SetBlend(BlendFactor source, BlendFactor destination) override;
    void SetScissor(int x, int y, int width, int height) override;
    void SetSamplerWrap(int stage, bool wrapU, bool wrapV) override;
    void BindTexture(int stage, TextureId texture) override;

    ProgramId CreatePixelProgram(const std::string& body, std::string& error) override;
    void DestroyPixelProgram(ProgramId program) override;
    void BindPixelProgram(ProgramId program) override;
    void SetPlainForm(ProgramId program, const float* values, int count) override;
    bool SetConstants(ShaderStage stage, int firstRegister, const float* values, int count) override;
    bool GetConstants(ShaderStage stage, int firstRegister, float* values, int count) override;
    bool SetIntegerConstant(ShaderStage stage, int reg, const int values[4]) override;

    bool Draw(Primitive primitive, const Vertex* vertices, int vertexCount) override;
    BufferId CreateVertexBuffer() override;
    void DestroyVertexBuffer(BufferId buffer) override;
    bool SetVertexBufferData(BufferId buffer, const Vertex* vertices, int count) override;
    void BindVertexStream(BufferId buffer) override;
    bool DrawStream(Primitive primitive, int firstVertex, int vertexCount) override;

    void PushGroup(const std::string& name) override;
    void PopGroup() override;
    void Marker(const std::string& name) override;

private:
    // Per texture: the GL texture, its lazily made framebuffer, and its size in pixels.
    struct TextureRecord {
        GLuint texture = 0;
        GLuint framebuffer = 0; // made when first drawn into, copied or read
        int width = 0;
        int height = 0;
    };

    struct ProgramRecord {
        GLuint program = 0;
        // Uniform locations are -1 when the program does not use that array, since GLSL drops
        // inactive uniforms; uploads then skip it.
        GLint pixelRegisters = -1;
        GLint integerRegisters = -1;
        GLint vertexRegisters = -1;
        // Generations of the register files last uploaded to the program.
        uint64_t uploaded[2] = { 0, 0 };
        // Only the pixel-stage entry is ever compared and uploaded.
        uint64_t uploadedIntegers[2] = { 0, 0 };
        // The pixel registers under which the program draws as the
        // built-in one; empty when there are none.
        std::vector<float> plainWhen;
    };

    // vertexCount is the count last stored, which bounds DrawStream's range.
    struct BufferRecord {
        GLuint buffer = 0;
        int vertexCount = 0;
    };

    // mThread is captured when the device is constructed, that is on the thread that ran
    // CreateGpu.
    bool OnGpuThread() const { return std::this_thread::get_id() == mThread; }
    TextureRecord* FindTexture(TextureId texture);
    // The texture's framebuffer, made on first need; 0 when it cannot be.
    GLuint FramebufferOf(TextureRecord& record);
    void FreeTexture(TextureId texture);
    void FreeDoomedTextures();
    bool AddProgram(ProgramId id, const std::string& body, std::string& error);
    // Binds the target's framebuffer, viewport and scissor again after an
    // operation that changed them.
    void RestoreTarget();
    void ApplyScissor();
    // Makes the program, its constants, the stage textures and the vertex
    // layout ready for a draw from the given buffer.
    bool PrepareDraw(GLuint buffer);
    // Submits the batched draws, if any. Every operation that changes state
    // a draw depends on, or that reads, copies, clears or shows pixels,
    // calls it first, so batching is never seen from outside.
    void Flush();
    // Draws vertices from memory at once with the current state.
    void SubmitFromMemory(Primitive primitive, const Vertex* vertices, int vertexCount);
    // Copies vertices into the stream buffer; answers the index of the
    // first.
    GLint StreamVertices(const Vertex* vertices, int vertexCount);
    // Whether a stage samples the current render target (so a draw needs a
    // copy of the target taken at that moment and cannot wait in a batch).
    bool SamplesTarget() const;
    void UploadConstants(ProgramRecord& program);
    // The program a draw runs: the bound one, or the built-in one while the
    // bound one draws as it does.
    ProgramRecord& ProgramToRun();
    GLuint StageTexture(int stage);
    void PointAttributesAt(GLuint buffer);
    // Returns a pointer into the contiguous register array, so copying N floats from it runs on
    // through the following registers of the same stage.
    float* Register(ShaderStage stage, int reg) { return mConstants[static_cast<int>(stage)][reg]; }

    Window& mWindow;
    SDL_GLContext mContext;
    // Set at construction, so the thread constructing the device is the only one that passes the
    // asserts.
    std::thread::id mThread = std::this_thread::get_id();
    bool mHasDebugGroups = false;
    // Pushes minus pops; PopGroup ignores pops beyond the pushes.
    int mOpenGroups = 0;

    GLuint mVertexShader = 0;
    // The single vertex array object; Start binds it once and it stays bound, with attributes 0 to
    // 3 enabled.
    GLuint mVertexArray = 0;
    // Draws from memory write their vertices at mStreamUsed and on; when
    // the rest is too small, the buffer gets new storage (the old stays
    // with the draws that read it), so no write waits for a draw and none
    // overwrites vertices a draw still needs.
    GLuint mStreamBuffer = 0;
    size_t mStreamSize = 0;
    size_t mStreamUsed = 0;
    // The buffer the attribute pointers were last aimed at; PointAttributesAt skips re-pointing
    // while it matches.
    GLuint mAttributeBuffer = 0;
    // One sampler per stage, bound to units 0 and 1, so filtering and wrap belong to the stage,
    // not to the texture.
    GLuint mSamplers[2] = { 0, 0 };

    std::map<TextureId, TextureRecord> mTextures;
    // Guards only mDoomedTextures, the one member other threads touch.
    std::mutex mDoomedLock;
    std::vector<TextureId> mDoomedTextures;
    TextureId mTarget = kBackBuffer;
    // What each stage samples; 0 means nothing, since texture ids start at 1, and GL then samples
    // texture 0.
    TextureId mStageTextures[2] = { 0, 0 };
    // Copy of the current target for a stage that samples it.
    TextureId mFeedbackCopy = 0;
    // x, y, width, height in the target's own rows, top first; ApplyScissor converts for the back
    // buffer.
    int mScissor[4] = { 0, 0, 0, 0 };
    // Source and destination blend factors as last set.
    BlendFactor mBlend[2] = { BlendFactor::One, BlendFactor::InverseSourceAlpha };
    // Wrap on u and v of each stage; GL starts with repeat.
    bool mWrap[2][2] = { { true, true }, { true, true } };

    // Draws from memory waiting to be submitted as one: consecutive draws of
    // one list primitive with the same state.
    std::vector<Vertex> mBatch;
    Primitive mBatchPrimitive = Primitive::TriangleList;

    std::map<ProgramId, ProgramRecord> mPrograms;
    ProgramId mNextProgram = 1;
    ProgramId mBoundProgram = 0;
    // Registers of four floats per stage, indexed by ShaderStage; only the pixel stage's first
    // kPixelProgramRegisters and the vertex stage's first 4 reach GL.
    float mConstants[2][kConstantRegisters][4] = {};
    int mIntegerConstants[2][kIntegerRegisters][4] = {};
    // Bumped on each change of a stage's float registers; compared with each program's uploaded
    // entries.
    uint64_t mGeneration[2] = { 1, 1 };
    uint64_t mIntegerGeneration[2] = { 1, 1 };

    std::map<BufferId, BufferRecord> mBuffers;
    BufferId mNextBuffer = 1;
    // The buffer DrawStream reads; 0 means none, since buffer ids start at 1.
    BufferId mStream = 0;
};

// One counter for the whole process, so texture ids increase and are not handed out again by any
// device.
std::atomic<Gpu::TextureId> gNextTextureId { 1 };

GlGpu::~GlGpu()
{
    // GL deletions act on the current context, which may not be current on this thread at
    // destruction.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow.GetHandle()), mContext);
    FreeDoomedTextures();
    for (auto& [id, record] : mTextures) {
        // Deleting the name 0, for textures never used as targets, is ignored by GL.
        glDeleteFramebuffers(1, &record.framebuffer);
        glDeleteTextures(1, &record.texture);
    }
    for (auto& [id, record] : mPrograms)
        glDeleteProgram(record.program);
    for (auto& [id, record] : mBuffers)
        glDeleteBuffers(1, &record.buffer);
    glDeleteShader(mVertexShader);
    glDeleteSamplers(2, mSamplers);
    glDeleteBuffers(1, &mStreamBuffer);
    glDeleteVertexArrays(1, &mVertexArray);
    // Releases the context from this thread before deleting it.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow.GetHandle()), nullptr);
    SDL_GL_DeleteContext(mContext);
}

bool GlGpu::Start(bool vsync, std::string& error)
{
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Encodes the version as a number for one comparison: 3.3 gives 33, 4.2 gives 42, 3.2 gives 32
    // and fails.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    // Debug groups and markers are core from 4.3; older contexts need the extension, and without
    // either the diagnostic calls do nothing.
    mHasDebugGroups = major * 10 + minor >= 43 || SDL_GL_ExtensionSupported("GL_KHR_debug");

    mVertexShader = CompileShader(GL_VERTEX_SHADER, kVertexSource, error);
    // Program 0 must exist before any draw: BindPixelProgram and ProgramToRun fall back to it.
    if (!mVertexShader || !AddProgram(0, kBuiltinPixelBody, error))
        return false;
    BindPixelProgram(0);

    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    // All four attributes are fed by every draw, so they are enabled once on the one vertex array.
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);
    // The name alone: StreamVertices gives it storage on the first draw, since mStreamSize starts
    // at 0.
    glGenBuffers(1, &mStreamBuffer);

    glGenSamplers(2, mSamplers);
    for (int stage = 0; stage < 2; ++stage) {
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindSampler(static_cast<GLuint>(stage), mSamplers[stage]);
        // mWrap starts as repeat, GL's default, so this call differs from it and sets clamp on
        // both axes for each stage.
        SetSamplerWrap(stage, false, false);
    }

    // Pure 2D drawing: no depth or face culling, blending always on, with the scissor set per
    // target.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    SetBlend(BlendFactor::One, BlendFactor::InverseSourceAlpha);
    glEnable(GL_SCISSOR_TEST);
    SetVSync(vsync);
    // Sets the framebuffer binding, viewport and a full-target scissor for the back buffer.
    SetRenderTarget(kBackBuffer);
    // One check covers every set-up call above.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL set-up failed";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Device and presentation

int GlGpu::GetMaxTextureSize()
{
    GLint size = 0;
    // Asked of GL on each call; CreateTexture uses it as the limit on both sides.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void GlGpu::GetBackBufferSize(int& width, int& height)
{
    mWindow.GetDrawableSize(width, height);
}

void GlGpu::SetVSync(bool on)
{
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool GlGpu::DrawToBackBuffer(TextureId source, int x, int y, int width, int height)
{
    assert(OnGpuThread());
    // Pending draws into the source must land before it is copied.
    Flush();
    TextureRecord* record = FindTexture(source);
    const GLuint sourceFramebuffer = record ? FramebufferOf(*record) : 0;
    if (!sourceFramebuffer)
        return false;
    int backWidth = 0;
    int backHeight = 0;
    GetBackBufferSize(backWidth, backHeight);
    // glClear and glBlitFramebuffer are both clipped by the scissor, which would otherwise cut the
    // picture to the caller's last scissor.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A picture over the whole back buffer leaves nothing of it to clear.
    const bool covers = x <= 0 && y <= 0 && x + width >= backWidth && y + height >= backHeight;
    if (!covers) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The draw binding stays on the back buffer; only the read side changes for the blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sourceFramebuffer);
    // The back buffer has its bottom row first: turn the picture over.
    glBlitFramebuffer(0, 0, record->width, record->height, x, backHeight - y, x + width,
        backHeight - y - height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // RestoreTarget binds both read and draw framebuffers to the current target again.
    glEnable(GL_SCISSOR_TEST);
    RestoreTarget();
    return true;
}

GpuStatus GlGpu::Present()
{
    assert(OnGpuThread());
    // Batched draws must be in the back buffer before it is shown.
    Flush();
    mWindow.Swap();
    // Textures queued from other threads are freed once the frame is out.
    FreeDoomedTextures();
    return GpuStatus::Ok;
}

// ---------------------------------------------------------------------------
// Textures

GlGpu::TextureRecord* GlGpu::FindTexture(TextureId texture)
{
    const auto found = mTextures.find(texture);
    return found == mTextures.end() ? nullptr : &found->second;
}

// The render-target flag is not needed: any texture gets a framebuffer when first drawn into,
// copied or read.
Gpu::TextureId GlGpu::CreateTexture(int width, int height, bool /*renderTarget*/)
{
    assert(OnGpuThread());
    // Freeing queued textures first lets their memory serve this allocation.
    FreeDoomedTextures();
    const int limit = GetMaxTextureSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit)
        return 0;
    // So the check after glTexImage2D sees only this allocation's error, such as running out of
    // memory.
    DiscardGlErrors();
    TextureRecord record;
    record.width = width;
    record.height = height;
    glGenTextures(1, &record.texture);
    // Uses the update unit so that the stage units keep the textures PrepareDraw bound.
    glActiveTexture(kUpdateUnit);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    // Only level 0 is ever defined, so capping the levels keeps the texture complete without
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Storage only, no pixels. Pixels travel as BGRA bytes, which is how a 0xAARRGGBB uint32_t
    // lies in memory on a little-endian machine.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &record.texture);
        return 0;
    }
    // Only known after GL succeeded, so failed creations use no id.
    const TextureId id = gNextTextureId.fetch_add(1);
    mTextures[id] = record;
    return id;
}

void GlGpu::DestroyTexture(TextureId texture)
{
    // GL calls must come from the context's thread; other threads only queue the id.
    if (!OnGpuThread()) {
        std::lock_guard<std::mutex> hold(mDoomedLock);
        mDoomedTextures.push_back(texture);
        return;
    }
    FreeTexture(texture);
}

void GlGpu::FreeTexture(TextureId texture)
{
    TextureRecord* record = FindTexture(texture);
    if (!record)
        return;
    // Batched draws may still sample or target this texture, so they go out before it is deleted.
    Flush();
    glDeleteFramebuffers(1, &record->framebuffer);
    glDeleteTextures(1, &record->texture);
    mTextures.erase(texture);
    // Clears every reference to the id so no later draw binds a deleted texture.
    for (TextureId& bound : mStageTextures) {
        if (bound == texture)
            bound = 0;
    }
    if (mFeedbackCopy == texture)
        mFeedbackCopy = 0;
    // Drawing falls back to the back buffer when the target disappears.
    if (mTarget == texture)
        SetRenderTarget(kBackBuffer);
}

void GlGpu::FreeDoomedTextures()
{
    std::vector<TextureId> doomed;
    {
        std::lock_guard<std::mutex> hold(mDoomedLock);
        // Swapping under the lock keeps it held briefly; FreeTexture runs unlocked and may reach
        // SetRenderTarget.
        doomed.swap(mDoomedTextures);
    }
    for (TextureId texture : doomed)
        FreeTexture(texture);
}

bool GlGpu::WriteTexture(TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows)
{
    assert(OnGpuThread());
    TextureRecord* record = FindTexture(texture);
    // Pixels always land at the texture's top-left corner, so columns and rows may not exceed the
    // texture, and each source row must hold at least the columns copied.
    if (!record || !pixels || columns < 0 || rows < 0 || columns > record->width || rows > record->height
        || sourceStride < columns)
        return false;
    if (columns == 0 || rows == 0)
        return true;
    Flush();
    glActiveTexture(kUpdateUnit);
    glBindTexture(GL_TEXTURE_2D, record->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length is in pixels: with sourceStride 256 and columns 200, each row read starts 256
    // pixels after the last, skipping 56.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, sourceStride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, columns, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    // Reset so that other uploads assume tightly packed rows again.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

bool GlGpu::ReadTexture(TextureId texture, std::vector<uint32_t>& pixels)
{
    assert(OnGpuThread());
    TextureRecord* record = FindTexture(texture);
    if (!record)
        return false;
    Flush();
    // width times height pixels; an alignment of 4 matches the 4-byte pixels, so rows come without
    // padding.
    pixels.resize(static_cast<size_t>(record->width) * static_cast<size_t>(record->height));
    glActiveTexture(kUpdateUnit);
    glBindTexture(GL_TEXTURE_2D, record->texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return true;
}

// ---------------------------------------------------------------------------
// Render targets

GLuint GlGpu::FramebufferOf(TextureRecord& record)
{
    // Later calls reuse the framebuffer made the first time.
    if (record.framebuffer)
        return record.framebuffer;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Binding GL_FRAMEBUFFER is needed to attach and check, so RestoreTarget rebinds the current
    // target after.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // When called from SetRenderTarget, mTarget is still the old target here; SetRenderTarget
    // binds the new one itself.
    RestoreTarget();
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    record.framebuffer = framebuffer;
    return framebuffer;
}

bool GlGpu::SetRenderTarget(TextureId target)
{
    assert(OnGpuThread());
    // Batched draws belong to the old target.
    Flush();
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    if (target == kBackBuffer) {
        GetBackBufferSize(width, height);
    } else {
        TextureRecord* record = FindTexture(target);
        framebuffer = record ? FramebufferOf(*record) : 0;
        if (!framebuffer)
            return false;
        width = record->width;
        height = record->height;
    }
    mTarget = target;
    // Framebuffer 0 is GL's default, the back buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // A new target always starts with a scissor covering all of it.
    mScissor[0] = 0;
    mScissor[1] = 0;
    mScissor[2] = width;
    mScissor[3] = height;
    ApplyScissor();
    return true;
}

void GlGpu::RestoreTarget()
{
    const TextureRecord* record = FindTexture(mTarget);
    // The current target's framebuffer exists already, since SetRenderTarget made it; otherwise
    // GL's default is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, record ? record->framebuffer : 0);
}

void GlGpu::Clear(uint32_t argb)
{
    assert(OnGpuThread());
    Flush();
    // Takes one byte per channel: argb 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255,
    // about 0.5.
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    glClearColor(channel(16), channel(8), channel(0), channel(24));
    // Clipped by the current scissor, so it clears only that rectangle.
    glClear(GL_COLOR_BUFFER_BIT);
}

bool GlGpu::StretchCopy(TextureId source, TextureId destination)
{
    assert(OnGpuThread());
    Flush();
    // GL may not blit a framebuffer onto itself, and the copy would change nothing; the result
    // only tells whether the texture exists.
    if (source == destination)
        return FindTexture(source) != nullptr;
    TextureRecord* from = FindTexture(source);
    TextureRecord* to = FindTexture(destination);
    const GLuint readFramebuffer = from ? FramebufferOf(*from) : 0;
    const GLuint drawFramebuffer = to ? FramebufferOf(*to) : 0;
    if (!readFramebuffer || !drawFramebuffer)
        return false;
    // A blit is clipped by the scissor; the copy must cover the whole destination.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    // Stretches the whole source over the whole destination, filtered linearly when the sizes
    // differ.
    glBlitFramebuffer(
        0, 0, from->width, from->height, 0, 0, to->width, to->height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glEnable(GL_SCISSOR_TEST);
    RestoreTarget();
    return true;
}

bool GlGpu::ReadPixels(TextureId target, std::vector<uint32_t>& pixels)
{
    assert(OnGpuThread());
    Flush();
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    if (target == kBackBuffer) {
        GetBackBufferSize(width, height);
    } else {
        TextureRecord* record = FindTexture(target);
        framebuffer = record ? FramebufferOf(*record) : 0;
        if (!framebuffer)
            return false;
        width = record->width;
        height = record->height;
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 needs its colour buffer named for reading; a texture framebuffer reads its
    // only attachment.
    if (target == kBackBuffer)
        glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    RestoreTarget();
    // Swaps row r with row height-1-r: for 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
    if (target == kBackBuffer) {
        // The back buffer has its bottom row first.
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(pixels.begin() + row * width, pixels.begin() + (row + 1) * width,
                pixels.begin() + (height - 1 - row) * width);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Fixed state

void GlGpu::SetBlend(BlendFactor source, BlendFactor destination)
{
    // Flushing only on a real change lets repeated sets keep the batch growing.
    if (source != mBlend[0] || destination != mBlend[1])
        Flush();
    mBlend[0] = source;
    mBlend[1] = destination;
    glBlendFunc(GlBlendFactor(source), GlBlendFactor(destination));
}

void GlGpu::SetScissor(int x, int y, int width, int height)
{
    // Negative sizes become 0, which GL accepts and which clips everything.
    const int scissor[4] = { x, y, std::max(width, 0), std::max(height, 0) };
    if (!std::equal(std::begin(scissor), std::end(scissor), std::begin(mScissor)))
        Flush();
    std::copy(std::begin(scissor), std::end(scissor), std::begin(mScissor));
    ApplyScissor();
}

void GlGpu::ApplyScissor()
{
    // Back buffer rows run bottom first: with height 600, a scissor at y 10 with height 100
    // becomes GL y 600 - 10 - 100 = 490.
    int y = mScissor[1];
    if (mTarget == kBackBuffer) {
        int width = 0;
        int height = 0;
        GetBackBufferSize(width, height);
        y = height - mScissor[1] - mScissor[3];
    }
    glScissor(mScissor[0], y, mScissor[2], mScissor[3]);
}

void GlGpu::SetSamplerWrap(int stage, bool wrapU, bool wrapV)
{
    // Stages outside 0 and 1 are ignored.
    if (stage < 0 || stage > 1)
        return;
    if (wrapU != mWrap[stage][0] || wrapV != mWrap[stage][1])
        Flush();
    mWrap[stage][0] = wrapU;
    mWrap[stage][1] = wrapV;
    // Clamping to the edge is the only alternative to repeat offered here.
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_S, wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_T, wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void GlGpu::BindTexture(int stage, TextureId texture)
{
    if (stage < 0 || stage > 1)
        return;
    // Records the texture only; PrepareDraw binds it to the unit at draw time.
    if (texture != mStageTextures[stage])
        Flush();
    mStageTextures[stage] = texture;
}

// ---------------------------------------------------------------------------
// Programs and constants

bool GlGpu::AddProgram(ProgramId id, const std::string& body, std::string& error)
{
    const GLuint pixelShader = CompileShader(GL_FRAGMENT_SHADER, PixelPrelude() + body + "}\n", error);
    if (!pixelShader)
        return false;
    const GLuint program = LinkProgram(mVertexShader, pixelShader, error);
    glDeleteShader(pixelShader);
    if (!program)
        return false;
    ProgramRecord record;
    record.program = program;
    record.pixelRegisters = glGetUniformLocation(program, "c");
    record.integerRegisters = glGetUniformLocation(program, "ci");
    record.vertexRegisters = glGetUniformLocation(program, "vc");
    glUseProgram(program);
    // Sampler uniforms can only be set on the program in use; stage 0 reads unit 0 and stage 1
    // unit 1, as PrepareDraw binds them.
    glUniform1i(glGetUniformLocation(program, "s0"), 0);
    glUniform1i(glGetUniformLocation(program, "s1"), 1);
    const auto bound = mPrograms.find(mBoundProgram);
    // Puts back the bound program; while program 0 itself is being added in Start, none exists yet
    // and GL is left with program 0.
    glUseProgram(bound == mPrograms.end() ? 0 : bound->second.program);
    // Assigning into the map replaces a record of the same id without deleting its old GL program.
    mPrograms[id] = record;
    return true;
}

Gpu::ProgramId GlGpu::CreatePixelProgram(const std::string& body, std::string& error)
{
    assert(OnGpuThread());
    const ProgramId id = mNextProgram;
    // The id advances only on success, so a failed compile leaves it free for the next program.
    if (!AddProgram(id, body, error))
        return 0;
    ++mNextProgram;
    return id;
}

void GlGpu::DestroyPixelProgram(ProgramId program)
{
    const auto found = mPrograms.find(program);
    // The built-in program 0 is never destroyed, as draws fall back to it.
    if (program == 0 || found == mPrograms.end())
        return;
    Flush();
    glDeleteProgram(found->second.program);
    mPrograms.erase(found);
    if (mBoundProgram == program)
        BindPixelProgram(0);
}

void GlGpu::BindPixelProgram(ProgramId program)
{
    const auto found = mPrograms.find(program);
    // An unknown id binds the built-in program 0.
    const ProgramId bound = found == mPrograms.end() ? 0 : program;
    if (bound != mBoundProgram)
        Flush();
    mBoundProgram = bound;
    // Program 0 always exists after Start, so operator[] finds a record here.
    glUseProgram(mPrograms[mBoundProgram].program);
}

void GlGpu::SetPlainForm(ProgramId program, const float* values, int count)
{
    const auto found = mPrograms.find(program);
    // Up to kPixelProgramRegisters*4 floats; a count of 0 empties the list, so the program never
    // swaps for the built-in one.
    if (program == 0 || found == mPrograms.end() || !values || count < 0 || count > kPixelProgramRegisters * 4)
        return;
    // May change which program the next draw runs.
    Flush();
    found->second.plainWhen.assign(values, values + count);
}

GlGpu::ProgramRecord& GlGpu::ProgramToRun()
{
    ProgramRecord& bound = mPrograms[mBoundProgram];
    const std::vector<float>& plain = bound.plainWhen;
    // Compares the first plainWhen.size() floats of the pixel registers byte by byte: with
    // plainWhen {1,1,1,1} and c0 equal to 1,1,1,1, the draw runs program 0 instead.
    const bool runsPlain = !plain.empty()
        && std::memcmp(Register(ShaderStage::Pixel, 0), plain.data(), plain.size() * sizeof(float)) == 0;
    return runsPlain ? mPrograms[0] : bound;
}

bool GlGpu::SetConstants(ShaderStage stage, int firstRegister, const float* values, int count)
{
    // count is in floats, not registers: firstRegister 2 with count 8 writes registers 2 and 3,
    // and the sum of firstRegister*4 and count may not pass the file's end.
    if (firstRegister < 0 || count < 0 || !values || firstRegister * 4 + count > kConstantRegisters * 4)
        return false;
    const size_t bytes = static_cast<size_t>(count) * sizeof(float);
    // Unchanged values neither flush nor bump the generation, so redundant sets keep batching and
    // uploading cheap.
    if (std::memcmp(Register(stage, firstRegister), values, bytes) == 0)
        return true;
    Flush();
    std::memcpy(Register(stage, firstRegister), values, bytes);
    // Each program sees the change at its next draw through UploadConstants.
    ++mGeneration[static_cast<int>(stage)];
    return true;
}

bool GlGpu::GetConstants(ShaderStage stage, int firstRegister, float* values, int count)
{
    // Reads the CPU-side copy, so no GL call is made and any thread could run it.
    if (firstRegister < 0 || count < 0 || !values || firstRegister * 4 + count > kConstantRegisters * 4)
        return false;
    std::memcpy(values, Register(stage, firstRegister), static_cast<size_t>(count) * sizeof(float));
    return true;
}

bool GlGpu::SetIntegerConstant(ShaderStage stage, int reg, const int values[4])
{
    if (reg < 0 || reg >= kIntegerRegisters)
        return false;
    // Same early return as SetConstants, one register of four ints at a time.
    if (std::memcmp(mIntegerConstants[static_cast<int>(stage)][reg], values, 4 * sizeof(int)) == 0)
        return true;
    Flush();
    std::memcpy(mIntegerConstants[static_cast<int>(stage)][reg], values, 4 * sizeof(int));
    ++mIntegerGeneration[static_cast<int>(stage)];
    return true;
}

void GlGpu::UploadConstants(ProgramRecord& program)
{
    const int pixel = static_cast<int>(ShaderStage::Pixel);
    const int vertex = static_cast<int>(ShaderStage::Vertex);
    // Only the pixel registers the shader declares are sent, as a whole array, whatever part
    // changed.
    if (program.uploaded[pixel] != mGeneration[pixel] && program.pixelRegisters >= 0)
        glUniform4fv(program.pixelRegisters, kPixelProgramRegisters, mConstants[pixel][0]);
    // The vertex stage uses only registers 0 to 3, the projection.
    if (program.uploaded[vertex] != mGeneration[vertex] && program.vertexRegisters >= 0)
        glUniform4fv(program.vertexRegisters, 4, mConstants[vertex][0]);
    if (program.uploadedIntegers[pixel] != mIntegerGeneration[pixel] && program.integerRegisters >= 0)
        glUniform4iv(program.integerRegisters, kIntegerRegisters, mIntegerConstants[pixel][0]);
    // Marked uploaded even when the program lacks the uniform, so the test above stays false until
    // the next change.
    program.uploaded[pixel] = mGeneration[pixel];
    program.uploaded[vertex] = mGeneration[vertex];
    program.uploadedIntegers[pixel] = mIntegerGeneration[pixel];
}

// ---------------------------------------------------------------------------
// Geometry

GLuint GlGpu::StageTexture(int stage)
{
    const TextureId bound = mStageTextures[stage];
    // A stage holding a texture other than the current target samples it directly; an id with no
    // texture samples GL texture 0.
    if (bound != mTarget || bound == kBackBuffer) {
        const TextureRecord* record = FindTexture(bound);
        return record ? record->texture : 0;
    }
    // Sampling the target that is being drawn into is undefined in GL: the
    // stage reads a copy of it as it is now.
    const TextureRecord* target = FindTexture(mTarget);
    const TextureRecord* copy = FindTexture(mFeedbackCopy);
    // The copy is remade only when missing or of another size than the target.
    if (!copy || copy->width != target->width || copy->height != target->height) {
        FreeTexture(mFeedbackCopy);
        mFeedbackCopy = CreateTexture(target->width, target->height, true);
    }
    if (!StretchCopy(mTarget, mFeedbackCopy))
        return 0;
    // StretchCopy succeeded, so the copy exists here.
    return FindTexture(mFeedbackCopy)->texture;
}

void GlGpu::PointAttributesAt(GLuint buffer)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The buffer is bound on each call because StreamVertices and DrawStream expect it bound.
    // Attribute pointers capture the buffer bound when they are set, so they are only re-aimed
    // when the buffer changes; new storage for the same name keeps them valid.
    if (buffer == mAttributeBuffer)
        return;
    mAttributeBuffer = buffer;
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    // Size GL_BGRA tells GL the four colour bytes lie as B, G, R, A, so a packed ARGB colour
    // reaches the shader as red, green, blue, alpha, each scaled to 0..1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, s)));
}

bool GlGpu::PrepareDraw(GLuint buffer)
{
    for (int stage = 0; stage < 2; ++stage) {
        const GLuint texture = StageTexture(stage);
        // The stage number is the unit number, matching the s0 and s1 uniforms set in AddProgram.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Chosen after the textures, at draw time, since the pixel registers decide whether the
    // built-in program runs.
    ProgramRecord& program = ProgramToRun();
    glUseProgram(program.program);
    UploadConstants(program);
    PointAttributesAt(buffer);
    return true;
}

bool GlGpu::SamplesTarget() const
{
    // The back buffer is never a texture, so drawing into it never needs the copy. While this
    // holds a draw skips the batch; BindTexture and SetRenderTarget flush before changing it, so
    // no batch is pending when StageTexture copies, which calls Flush itself.
    return mTarget != kBackBuffer && (mStageTextures[0] == mTarget || mStageTextures[1] == mTarget);
}

bool GlGpu::Draw(Primitive primitive, const Vertex* vertices, int vertexCount)
{
    assert(OnGpuThread());
    if (!vertices || vertexCount < 0)
        return false;
    const int group = ListGroupSize(primitive);
    // Strips, and draws that need a copy of the target as it is at this moment, go out at once
    // after earlier draws.
    if (group == 0 || SamplesTarget()) {
        Flush();
        SubmitFromMemory(primitive, vertices, vertexCount);
        return true;
    }
    // GL ignores the vertices of a last incomplete primitive; left in a
    // batch they would shift every primitive after them.
    const size_t count = static_cast<size_t>(vertexCount - vertexCount % group);
    if (count == 0)
        return true;
    // For example with 12000 vertices waiting, 300 more would pass 12288, so the waiting ones go
    // out first.
    if (mBatch.size() + count > kMaxBatchVertices) {
        // A full batch goes to the GPU at once, so that it works on it while
        // the next one is gathered.
        Flush();
        glFlush();
    }
    // One batch holds one primitive type.
    if (primitive != mBatchPrimitive)
        Flush();
    mBatchPrimitive = primitive;
    mBatch.insert(mBatch.end(), vertices, vertices + count);
    return true;
}

void GlGpu::Flush()
{
    if (mBatch.empty())
        return;
    // The batch never passes kMaxBatchVertices, so the int conversion holds its size.
    SubmitFromMemory(mBatchPrimitive, mBatch.data(), static_cast<int>(mBatch.size()));
    mBatch.clear();
}

void GlGpu::SubmitFromMemory(Primitive primitive, const Vertex* vertices, int vertexCount)
{
    if (vertexCount == 0)
        return;
    // Writes first, which binds the stream buffer; PrepareDraw then aims the attributes at it.
    const GLint first = StreamVertices(vertices, vertexCount);
    PrepareDraw(mStreamBuffer);
    glDrawArrays(GlPrimitive(primitive), first, vertexCount);
}

GLint GlGpu::StreamVertices(const Vertex* vertices, int vertexCount)
{
    const size_t bytes = static_cast<size_t>(vertexCount) * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, mStreamBuffer);
    // With kStreamBytes 8*kMaxBatchVertices vertices, only a single unbatched draw from memory can
    // be this large.
    if (bytes > kStreamBytes) {
        // Larger than the whole stream: new storage of its own size.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
        mStreamSize = bytes;
        // Marking the storage full makes the next write get fresh storage.
        mStreamUsed = bytes;
        return 0;
    }
    // Storage is orphaned when the rest is too small: GL keeps the old storage for draws already
    // issued, and writing starts again at offset 0. mStreamSize starts at 0, so the first draw
    // lands here.
    if (bytes > mStreamSize - mStreamUsed) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamBytes), nullptr, GL_STREAM_DRAW);
        mStreamSize = kStreamBytes;
        mStreamUsed = 0;
    }
    // Unsynchronized mapping does not wait for the GPU; within one storage offsets only grow, so
    // the range written is never one a pending draw reads.
    void* at = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(mStreamUsed),
        static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (at) {
        std::memcpy(at, vertices, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        // The driver would not map the range: it copies the vertices itself.
        glBufferSubData(
            GL_ARRAY_BUFFER, static_cast<GLintptr>(mStreamUsed), static_cast<GLsizeiptr>(bytes), vertices);
    }
    // Every write is a whole number of vertices, so the offset divides exactly into the index of
    // the first vertex.
    const auto first = static_cast<GLint>(mStreamUsed / sizeof(Vertex));
    mStreamUsed += bytes;
    return first;
}

Gpu::BufferId GlGpu::CreateVertexBuffer()
{
    assert(OnGpuThread());
    BufferRecord record;
    glGenBuffers(1, &record.buffer);
    // Ids start at 1, so 0 stands for no buffer in mStream.
    const BufferId id = mNextBuffer++;
    mBuffers[id] = record;
    return id;
}

void GlGpu::DestroyVertexBuffer(BufferId buffer)
{
    const auto found = mBuffers.find(buffer);
    if (found == mBuffers.end())
        return;
    // GL may give the deleted name to a later buffer, which the cache would then wrongly count as
    // already pointed at.
    if (mAttributeBuffer == found->second.buffer)
        mAttributeBuffer = 0;
    glDeleteBuffers(1, &found->second.buffer);
    mBuffers.erase(found);
    if (mStream == buffer)
        mStream = 0;
}

bool GlGpu::SetVertexBufferData(BufferId buffer, const Vertex* vertices, int count)
{
    const auto found = mBuffers.find(buffer);
    if (found == mBuffers.end() || !vertices || count < 0)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, found->second.buffer);
    // Replaces the whole storage; the new count bounds DrawStream.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices, GL_STATIC_DRAW);
    found->second.vertexCount = count;
    return true;
}

void GlGpu::BindVertexStream(BufferId buffer)
{
    // An unknown id unbinds, so DrawStream fails until a valid buffer is bound.
    mStream = mBuffers.count(buffer) ? buffer : 0;
}

bool GlGpu::DrawStream(Primitive primitive, int firstVertex, int vertexCount)
{
    assert(OnGpuThread());
    const auto found = mBuffers.find(mStream);
    // The range must fall within the vertices last stored in the buffer.
    if (found == mBuffers.end() || firstVertex < 0 || vertexCount < 0
        || firstVertex + vertexCount > found->second.vertexCount)
        return false;
    if (vertexCount == 0)
        return true;
    // Batched draws issued earlier must reach the target before this one.
    Flush();
    PrepareDraw(found->second.buffer);
    glDrawArrays(GlPrimitive(primitive), firstVertex, vertexCount);
    return true;
}

// ---------------------------------------------------------------------------
// Diagnostics

void GlGpu::PushGroup(const std::string& name)
{
    // Without debug group support every diagnostic call does nothing.
    if (!mHasDebugGroups)
        return;
    // Batched draws are submitted inside the group they were issued in, not the next one.
    Flush();
    // Length -1 tells GL the name ends at its NUL.
    glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, -1, name.c_str());
    ++mOpenGroups;
}

void GlGpu::PopGroup()
{
    if (!mHasDebugGroups || mOpenGroups == 0)
        return;
    Flush();
    glPopDebugGroup();
    --mOpenGroups;
}

// A single marker in the GL debug stream, placed after the draws issued before it.
void GlGpu::Marker(const std::string& name)
{
    if (!mHasDebugGroups)
        return;
    Flush();
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0, GL_DEBUG_SEVERITY_NOTIFICATION,
        -1, name.c_str());
}

} // namespace

std::unique_ptr<Gpu> CreateGpu(Window& window, bool vsync, std::string& error)
{
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window.GetHandle());
    // The context's attributes are those set on the SDL window before this call.
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = SDL_GetError();
        return nullptr;
    }
    // Makes the context current on this thread, which becomes the device's GPU thread.
    SDL_GL_MakeCurrent(sdlWindow, context);
    auto gpu = std::make_unique<GlGpu>(window, context);
    // On failure the returned device is destroyed, and its destructor deletes the context.
    if (!gpu->Start(vsync, error))
        return nullptr;
    return gpu;
}

} // namespace Platform
