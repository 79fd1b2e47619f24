#pragma once

#include "support/passthrough_gpu.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The game's GPU, passed through, that tells where a frame's work goes.
//
// While counting, it adds up what the calls ask of the rasteriser: the
// pixels that draws cover (each triangle clipped to the target and the
// scissor), clears and copies, the draws that cannot join the draw before
// them (another state, a strip, or a stage that samples the target drawn
// into, which costs a copy of the whole target), render-target switches,
// and texture uploads. The work is split into passes: the draws into one
// target (within one debug group) until the next switch, and each clear,
// copy and presentation on its own.
//
// While timing as well, it waits for the GPU to finish at the end of each
// pass (`finish`), so that each pass's time on the clock is its own; the
// waits cost parallelism, so timed frames run slower than the frames the
// game draws.
class ProfilingGpu final : public PassThroughGpu {
public:
    struct Pass {
        std::string label;
        int runs = 0;
        int draws = 0;
        // Draws that started a submission of their own.
        int submissions = 0;
        double pixels = 0;
        double milliseconds = 0;
    };

    struct Totals {
        int draws = 0;
        int submissions = 0;
        // Pixels covered by draws, cleared and copied.
        double drawnPixels = 0;
        double clearedPixels = 0;
        double copiedPixels = 0;
        int clears = 0;
        int copies = 0;
        // Draws whose stage sampled the target drawn into: each copied it.
        int feedbackCopies = 0;
        int targetSwitches = 0;
        int uploads = 0;
        double uploadedBytes = 0;
        int texturesMade = 0;
    };

    ProfilingGpu(std::unique_ptr<Platform::Gpu> gpu, std::function<void()> finish);

    // Names a texture in the pass labels; others are named by their size.
    void NameTexture(TextureId texture, const std::string& name) { mNames[texture] = name; }
    // Starts counting afresh; with timed set, passes are timed too.
    void Start(bool timed);
    void Stop();
    const Totals& GetTotals() const { return mTotals; }
    // The passes in the order they first ran.
    std::vector<Pass> GetPasses() const;

    bool DrawToBackBuffer(TextureId s, int x, int y, int w, int h) override;
    Platform::GpuStatus Present() override;
    TextureId CreateTexture(int w, int h, bool rt) override;
    bool WriteTexture(TextureId t, const uint32_t* p, int s, int c, int r) override;
    bool SetRenderTarget(TextureId t) override;
    void Clear(uint32_t argb) override;
    bool StretchCopy(TextureId s, TextureId d) override;
    void SetBlend(Platform::BlendFactor s, Platform::BlendFactor d) override;
    void SetScissor(int x, int y, int w, int h) override;
    void SetSamplerWrap(int stage, bool u, bool v) override;
    void BindTexture(int stage, TextureId t) override;
    void BindPixelProgram(ProgramId p) override;
    bool SetConstants(Platform::ShaderStage s, int r, const float* v, int c) override;
    bool SetIntegerConstant(Platform::ShaderStage s, int r, const int v[4]) override;
    bool Draw(Platform::Primitive p, const Platform::Vertex* v, int c) override;
    bool DrawStream(Platform::Primitive p, int f, int c) override;
    void PushGroup(const std::string& n) override;
    void PopGroup() override;

private:
    struct Size {
        int width = 0;
        int height = 0;
    };

    std::string NameOf(TextureId texture) const;
    double AreaOf(TextureId texture) const;
    // Ends the pass under way (waiting for the GPU when timing) and makes
    // the pass of the label the current one.
    void BeginPass(const std::string& label);
    // The pass of the draws into the current target.
    std::string DrawPassLabel() const;
    // A state a draw depends on changed: the next draw starts a submission.
    void StateChanged() { mJoinable = false; }
    void CountDraw(Platform::Primitive primitive, const Platform::Vertex* vertices, int count);
    double CoveredPixels(Platform::Primitive primitive, const Platform::Vertex* vertices, int count) const;
    double ClippedTriangleArea(const Platform::Vertex& a, const Platform::Vertex& b, const Platform::Vertex& c) const;

    std::function<void()> mFinish;
    bool mCounting = false;
    bool mTimed = false;
    Totals mTotals;
    std::map<std::string, Pass> mPasses;
    std::vector<std::string> mPassOrder;
    std::string mCurrentPass;
    double mPassStart = 0;

    std::map<TextureId, std::string> mNames;
    std::map<TextureId, Size> mSizes;
    TextureId mTarget = kBackBuffer;
    TextureId mStageTextures[2] = { 0, 0 };
    int mScissor[4] = { 0, 0, 0, 0 };
    std::vector<std::string> mGroups;
    bool mJoinable = false;
    Platform::Primitive mLastPrimitive = Platform::Primitive::TriangleList;
};
