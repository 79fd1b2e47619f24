#pragma once

#include "appframework/platform/gpu.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Platform {

class Window;

// A GPU that holds each frame's calls until the frame is shown, and shows
// nothing new when a frame would draw exactly what the last frame shown
// drew: an idle menu then costs its updates and not its pixels, which on a
// software renderer are most of a frame.
//
// A frame is the run of calls up to Present. It repeats the last one shown
// when it starts from the same device state, makes the same calls with the
// same data (uploads and vertices included), and draws nothing that depends
// on what an earlier frame left in a render target (every target it draws
// into or reads was wholly cleared or copied onto earlier in the frame):
// running it again would then give the same picture. A repeated frame is
// dropped, and its Present waits for the display's next refresh, as one
// with vertical sync would.
//
// Calls that answer with pixels first run the calls held so far, in order,
// and the frame is then shown whatever it draws. Resources are made at
// once (their ids are needed), while freeing them waits for the frame's
// draws. A window whose picture was lost (uncovered) is drawn again.
class RecordingGpu final : public Gpu {
public:
    // window: whose lost pictures force a frame to be shown (may be null).
    // refreshRate: of the display in hertz, 0 when unknown (taken as 60).
    RecordingGpu(std::unique_ptr<Gpu> gpu, const Window* window, bool vsync, int refreshRate);

    int GetMaxTextureSize() override { return mGpu->GetMaxTextureSize(); }
    void GetBackBufferSize(int& width, int& height) override { mGpu->GetBackBufferSize(width, height); }
    void SetVSync(bool on) override;
    GpuStatus TestDevice() override { return mGpu->TestDevice(); }
    bool Reset() override;
    uint32_t GetAvailableTextureMemory() override { return mGpu->GetAvailableTextureMemory(); }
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
    enum class Op : uint32_t;

    // What the held calls see of the device, kept as the device keeps it.
    struct Mirror {
        TextureId target = kBackBuffer;
        int scissor[4] = { 0, 0, 0, 0 };
        BlendFactor blend[2] = { BlendFactor::One, BlendFactor::InverseSourceAlpha };
        bool wrap[2][2] = { { true, true }, { true, true } };
        TextureId stages[2] = { 0, 0 };
        ProgramId program = 0;
        BufferId stream = 0;
        float constants[2][kConstantRegisters][4] = {};
        int integers[2][kIntegerRegisters][4] = {};
    };

    // Frame bookkeeping
    void StartFrame();
    bool RepeatsLastShown() const;
    void WaitForRefresh();
    void FreeTexturesDoomedElsewhere();
    // Runs the calls held so far on the device; the frame is then shown.
    void RunHeldCalls();
    // The same, for a call that cannot wait for the frame's Present.
    void RunHeldCallsEarly();
    void RunCall(size_t& at);

    // Whether drawing the frame again would give the same picture: not
    // when it draws into or reads a render target that it did not wholly
    // write first.
    void NoteDraw();
    void NoteDrawInto(TextureId target);
    void NoteRead(TextureId texture);
    // Whether the scissor rectangle takes in all of the current target.
    bool CoversTarget() const;
    void MirrorTarget(TextureId target);
    void ForgetTexture(TextureId texture);
    bool HasTexture(TextureId texture) const { return texture == kBackBuffer || mSizes.count(texture) != 0; }

    // The held calls, as 32-bit words.
    void Put(Op op) { mFrame.push_back(static_cast<uint32_t>(op)); }
    void Put(uint32_t word) { mFrame.push_back(word); }
    void PutInt(int value) { mFrame.push_back(static_cast<uint32_t>(value)); }
    void PutFloats(const float* values, int count);
    void PutVertices(const Vertex* vertices, int count);
    void PutString(const std::string& text);
    uint32_t Take(size_t& at) const { return mFrame[at++]; }
    int TakeInt(size_t& at) const { return static_cast<int>(mFrame[at++]); }
    const float* TakeFloats(size_t& at, int count);
    const Vertex* TakeVertices(size_t& at, int count);
    std::string TakeString(size_t& at) const;

    std::unique_ptr<Gpu> mGpu;
    const Window* mWindow;
    bool mVSync;
    uint32_t mRefreshPeriod;

    Mirror mMirror;
    std::map<TextureId, std::pair<int, int>> mSizes;
    std::map<BufferId, int> mBufferSizes;
    std::set<ProgramId> mPrograms;
    // Textures ever drawn or copied into, and those of them wholly written
    // in this frame before anything drew into or read them.
    std::set<TextureId> mTargets;
    std::set<TextureId> mFresh;

    // The frame: the state it starts from, then its calls.
    std::vector<uint32_t> mFrame;
    // Index in mFrame of the first call not yet run.
    size_t mHeld = 0;
    bool mRepeatable = true;
    // Whether calls of the frame ran before its Present (to answer a read).
    bool mRanEarly = false;
    std::vector<uint32_t> mLastShown;
    bool mHasLastShown = false;
    uint32_t mLastShownExposures = 0;
    uint32_t mLastPresent = 0;

    std::vector<float> mFloats;
    std::vector<Vertex> mVertices;

    std::mutex mDoomedLock;
    std::vector<TextureId> mDoomedElsewhere;
    uint32_t mThread;
};

} // namespace Platform
