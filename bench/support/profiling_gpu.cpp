/*
 * Wraps a platform GPU, passing every call through while counting a frame's work: draws,
 * submissions, covered pixels, clears, copies, target switches and texture uploads. The work is
 * grouped into passes labelled by what it does and where it goes, such as draws into a target
 * under the innermost group, clears, copies and presentation. A change of label closes the current
 * pass, and in a timed run it first calls the finish callback so the closed pass is charged its
 * elapsed time. Counting happens only between Start and Stop, while texture sizes, the target, the
 * scissor and the bound textures are tracked at all times.
 */
#include "bench/support/profiling_gpu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

using Platform::Primitive;
using Platform::Vertex;

// Milliseconds from the steady clock's own epoch; only the difference between two calls means
// anything.
double NowMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Point2 {
    double x;
    double y;
};

// The part of the polygon on the inner side of the line through (x, y) in
// one axis: keep points with coordinate >= limit (or <= when upper).
std::vector<Point2> ClipAgainst(const std::vector<Point2>& polygon, bool onX, double limit, bool upper)
{
    std::vector<Point2> kept;
    const auto inside = [&](const Point2& p) {
        const double value = onX ? p.x : p.y;
        return upper ? value <= limit : value >= limit;
    };
    // Each edge keeps its start point when that point is inside, and adds the crossing point when
    // the edge crosses the line. E.g. clipping (−10,0),(10,0),(10,10) to x >= 0 gives
    // (0,0),(10,0),(10,10),(0,5).
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point2& from = polygon[i];
        const Point2& to = polygon[(i + 1) % polygon.size()];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to)) {
            const double a = onX ? from.x : from.y;
            const double b = onX ? to.x : to.y;
            // Reached only when the two ends lie on opposite sides, so b − a is never zero.
            const double t = (limit - a) / (b - a);
            kept.push_back({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
        }
    }
    return kept;
}

// Shoelace sum, where the absolute value makes the winding order irrelevant; e.g.
// (0,0),(4,0),(0,3) gives twice = 12 and an area of 6.
double PolygonArea(const std::vector<Point2>& polygon)
{
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point2& a = polygon[i];
        const Point2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

} // namespace

ProfilingGpu::ProfilingGpu(std::unique_ptr<Platform::Gpu> gpu, std::function<void()> finish)
    : PassThroughGpu(std::move(gpu))
    , mFinish(std::move(finish))
{
}

// Resets every count and pass and starts the pass clock; with timed set, each later change of pass
// calls the finish callback.
void ProfilingGpu::Start(bool timed)
{
    mCounting = true;
    mTimed = timed;
    mTotals = Totals();
    mPasses.clear();
    mPassOrder.clear();
    mCurrentPass.clear();
    mPassStart = NowMilliseconds();
}

// Switching to the empty label closes the open pass and adds its time when timed. This has to
// happen before mCounting is cleared, because BeginPass ignores every label once counting stops.
void ProfilingGpu::Stop()
{
    BeginPass("");
    mCounting = false;
    mTimed = false;
}

// Passes come out in the order they first ran, since mPasses itself is looked up by label.
std::vector<ProfilingGpu::Pass> ProfilingGpu::GetPasses() const
{
    std::vector<Pass> passes;
    for (const std::string& label : mPassOrder)
        passes.push_back(mPasses.at(label));
    return passes;
}

// Textures with no recorded name are named by their size, e.g. a 683 by 384 texture becomes
// "683x384 target". Ids not created through this wrapper fall back to their number.
std::string ProfilingGpu::NameOf(TextureId texture) const
{
    if (texture == kBackBuffer)
        return "back buffer";
    const auto named = mNames.find(texture);
    if (named != mNames.end())
        return named->second;
    const auto size = mSizes.find(texture);
    if (size == mSizes.end())
        return "texture " + std::to_string(texture);
    return std::to_string(size->second.width) + "x" + std::to_string(size->second.height) + " target";
}

// Gives 0 for an id not created through this wrapper; the back buffer's size is asked of the
// wrapped GPU each time.
double ProfilingGpu::AreaOf(TextureId texture) const
{
    if (texture == kBackBuffer) {
        int width = 0;
        int height = 0;
        const_cast<ProfilingGpu*>(this)->GetBackBufferSize(width, height);
        return static_cast<double>(width) * height;
    }
    const auto size = mSizes.find(texture);
    return size == mSizes.end() ? 0.0 : static_cast<double>(size->second.width) * size->second.height;
}

void ProfilingGpu::BeginPass(const std::string& label)
{
    // Repeating the open label returns at once, so consecutive work under one label counts as a
    // single run.
    if (!mCounting || label == mCurrentPass)
        return;
    if (!mCurrentPass.empty() && mTimed) {
        mFinish();
        const double now = NowMilliseconds();
        mPasses[mCurrentPass].milliseconds += now - mPassStart;
        mPassStart = now;
    }
    mCurrentPass = label;
    if (label.empty())
        return;
    // The first use of a label fixes its place in the order; a new run clears mJoinable, so the
    // next draw always opens a new submission.
    if (!mPasses.count(label)) {
        mPasses[label].label = label;
        mPassOrder.push_back(label);
    }
    ++mPasses[label].runs;
    mJoinable = false;
}

std::string ProfilingGpu::DrawPassLabel() const
{
    std::string label = "draws into " + NameOf(mTarget);
    if (!mGroups.empty())
        label += " (" + mGroups.back() + ")";
    return label;
}

// A copy to the back buffer is charged to presentation as w × h copied pixels; e.g. 1366 × 768
// adds exactly one fill.
bool ProfilingGpu::DrawToBackBuffer(TextureId s, int x, int y, int w, int h)
{
    BeginPass("presentation");
    if (mCounting)
        mTotals.copiedPixels += static_cast<double>(w) * h;
    return PassThroughGpu::DrawToBackBuffer(s, x, y, w, h);
}

Platform::GpuStatus ProfilingGpu::Present()
{
    BeginPass("presentation");
    const Platform::GpuStatus status = PassThroughGpu::Present();
    // Anything after Present is charged to "between frames" until the next labelled work begins.
    BeginPass("between frames");
    return status;
}

Platform::Gpu::TextureId ProfilingGpu::CreateTexture(int w, int h, bool rt)
{
    const TextureId texture = PassThroughGpu::CreateTexture(w, h, rt);
    // Sizes are recorded even while not counting, because names, areas and the scissor reset on a
    // target switch all read them.
    mSizes[texture] = { w, h };
    if (mCounting)
        ++mTotals.texturesMade;
    return texture;
}

bool ProfilingGpu::WriteTexture(TextureId t, const uint32_t* p, int s, int c, int r)
{
    if (mCounting) {
        ++mTotals.uploads;
        // Uploads are counted at four bytes per pixel, so 256 columns by 256 rows add 262,144
        // bytes, printed as 256 kB.
        mTotals.uploadedBytes += 4.0 * c * r;
    }
    return PassThroughGpu::WriteTexture(t, p, s, c, r);
}

bool ProfilingGpu::SetRenderTarget(TextureId t)
{
    // Only a real change of target counts as a switch. After a successful switch the tracked
    // scissor covers the whole target, and mSizes[t] gives 0 by 0 for an id it has not seen.
    if (t != mTarget && mCounting)
        ++mTotals.targetSwitches;
    const bool set = PassThroughGpu::SetRenderTarget(t);
    if (set) {
        mTarget = t;
        int width = 0;
        int height = 0;
        if (t == kBackBuffer)
            GetBackBufferSize(width, height);
        else
            width = mSizes[t].width, height = mSizes[t].height;
        mScissor[0] = 0;
        mScissor[1] = 0;
        mScissor[2] = width;
        mScissor[3] = height;
    }
    StateChanged();
    return set;
}

void ProfilingGpu::Clear(uint32_t argb)
{
    BeginPass("clears of " + NameOf(mTarget));
    if (mCounting) {
        ++mTotals.clears;
        // A clear is charged the area of the tracked scissor, so a clear with a full-target
        // scissor counts one target's worth of pixels.
        mTotals.clearedPixels += static_cast<double>(mScissor[2]) * mScissor[3];
    }
    PassThroughGpu::Clear(argb);
}

bool ProfilingGpu::StretchCopy(TextureId s, TextureId d)
{
    BeginPass("copies of " + NameOf(s) + " to " + NameOf(d));
    // A copy of a target into itself adds nothing here. Any other copy is charged the whole
    // destination area; e.g. a 683 by 384 destination adds 262,272 pixels.
    if (mCounting && s != d) {
        ++mTotals.copies;
        mTotals.copiedPixels += AreaOf(d);
    }
    return PassThroughGpu::StretchCopy(s, d);
}

void ProfilingGpu::SetBlend(Platform::BlendFactor s, Platform::BlendFactor d)
{
    StateChanged();
    PassThroughGpu::SetBlend(s, d);
}

void ProfilingGpu::SetScissor(int x, int y, int w, int h)
{
    // Negative sizes are held as 0, so triangles then clip to no area; StateChanged is reached
    // only when the rectangle really changes.
    const int scissor[4] = { x, y, std::max(w, 0), std::max(h, 0) };
    if (!std::equal(std::begin(scissor), std::end(scissor), std::begin(mScissor)))
        StateChanged();
    std::copy(std::begin(scissor), std::end(scissor), std::begin(mScissor));
    PassThroughGpu::SetScissor(x, y, w, h);
}

void ProfilingGpu::SetSamplerWrap(int stage, bool u, bool v)
{
    StateChanged();
    PassThroughGpu::SetSamplerWrap(stage, u, v);
}

void ProfilingGpu::BindTexture(int stage, TextureId t)
{
    // Only stages 0 and 1 are tracked, the two that CountDraw checks for a texture read while it
    // is also the target.
    if (stage >= 0 && stage < 2 && mStageTextures[stage] != t) {
        mStageTextures[stage] = t;
        StateChanged();
    }
    PassThroughGpu::BindTexture(stage, t);
}

void ProfilingGpu::BindPixelProgram(ProgramId p)
{
    StateChanged();
    PassThroughGpu::BindPixelProgram(p);
}

bool ProfilingGpu::SetConstants(Platform::ShaderStage s, int r, const float* v, int c)
{
    // The held constants are read back and compared byte for byte; a failed read or any difference
    // calls StateChanged, while repeating the same values does not.
    std::vector<float> held(static_cast<size_t>(std::max(c, 0)));
    if (!GetConstants(s, r, held.data(), c) || std::memcmp(held.data(), v, held.size() * sizeof(float)) != 0)
        StateChanged();
    return PassThroughGpu::SetConstants(s, r, v, c);
}

bool ProfilingGpu::SetIntegerConstant(Platform::ShaderStage s, int r, const int v[4])
{
    StateChanged();
    return PassThroughGpu::SetIntegerConstant(s, r, v);
}

bool ProfilingGpu::Draw(Primitive p, const Vertex* v, int c)
{
    CountDraw(p, v, c);
    return PassThroughGpu::Draw(p, v, c);
}

bool ProfilingGpu::DrawStream(Primitive p, int f, int c)
{
    CountDraw(p, nullptr, c);
    return PassThroughGpu::DrawStream(p, f, c);
}

void ProfilingGpu::PushGroup(const std::string& n)
{
    mGroups.push_back(n);
    PassThroughGpu::PushGroup(n);
}

void ProfilingGpu::PopGroup()
{
    if (!mGroups.empty())
        mGroups.pop_back();
    PassThroughGpu::PopGroup();
}

void ProfilingGpu::CountDraw(Primitive primitive, const Vertex* vertices, int count)
{
    // Each draw is counted under a pass named after its target and innermost group. It joins the
    // previous submission only when it continues a list primitive of the same kind with vertices
    // in memory and does not sample its own target. A draw that samples its target, other than the
    // back buffer, is charged a copy of the whole target; e.g. a 683 by 384 target adds 262,272
    // copied pixels.
    if (!mCounting)
        return;
    BeginPass(DrawPassLabel());
    Pass& pass = mPasses[mCurrentPass];
    const bool samplesTarget
        = mTarget != kBackBuffer && (mStageTextures[0] == mTarget || mStageTextures[1] == mTarget);
    const bool list = primitive == Primitive::TriangleList || primitive == Primitive::LineList
        || primitive == Primitive::PointList;
    const bool joins = mJoinable && list && primitive == mLastPrimitive && !samplesTarget && vertices;
    // Streamed draws carry no vertices here, so they add no pixels and never allow the next draw
    // to join.
    const double pixels = vertices ? CoveredPixels(primitive, vertices, count) : 0.0;
    ++pass.draws;
    pass.pixels += pixels;
    ++mTotals.draws;
    mTotals.drawnPixels += pixels;
    if (!joins) {
        ++pass.submissions;
        ++mTotals.submissions;
    }
    if (samplesTarget) {
        ++mTotals.feedbackCopies;
        mTotals.copiedPixels += AreaOf(mTarget);
    }
    mJoinable = list && !samplesTarget && vertices;
    mLastPrimitive = primitive;
}

// Only triangles cover pixels. Lists take vertices in threes and drop a partial last group, while
// strips take every overlapping three, so 5 strip vertices make 3 triangles; line and point draws
// cover 0.
double ProfilingGpu::CoveredPixels(Primitive primitive, const Vertex* vertices, int count) const
{
    double pixels = 0;
    if (primitive == Primitive::TriangleList) {
        for (int i = 0; i + 2 < count; i += 3)
            pixels += ClippedTriangleArea(vertices[i], vertices[i + 1], vertices[i + 2]);
    } else if (primitive == Primitive::TriangleStrip) {
        for (int i = 0; i + 2 < count; ++i)
            pixels += ClippedTriangleArea(vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    return pixels;
}

// The vertex coordinates are taken as pixels and clipped to the tracked scissor one edge at a
// time; a triangle wholly outside ends with fewer than three points and covers 0.
double ProfilingGpu::ClippedTriangleArea(const Vertex& a, const Vertex& b, const Vertex& c) const
{
    std::vector<Point2> polygon = { { a.x, a.y }, { b.x, b.y }, { c.x, c.y } };
    const double left = mScissor[0];
    const double top = mScissor[1];
    const double right = left + mScissor[2];
    const double bottom = top + mScissor[3];
    polygon = ClipAgainst(polygon, true, left, false);
    polygon = ClipAgainst(polygon, true, right, true);
    polygon = ClipAgainst(polygon, false, top, false);
    polygon = ClipAgainst(polygon, false, bottom, true);
    return polygon.size() < 3 ? 0.0 : PolygonArea(polygon);
}
