/*
 * Wraps another Gpu and holds each frame's drawing calls in mFrame as 32-bit words, an Op word
 * followed by its arguments, which Present runs on the wrapped device in order. Each frame starts
 * with a snapshot of the mirrored device state in mMirror, so two frames compare equal only when
 * they start from the same state and make the same calls; a frame equal to the last one shown is
 * not drawn again, and Present only waits out the refresh period. While recording, mRepeatable
 * tracks whether the frame depends on render-target contents from earlier frames. Calls that need
 * the device up to date (reads, Reset, large uploads) run the held calls early, which stops that
 * frame from being compared. Creation calls and SetPlainForm go to the device at once; textures
 * destroyed on other threads are queued and destroyed after the next Present.
 */
#include "appframework/platform/recordinggpu.h"

#include "appframework/platform/clock.h"
#include "appframework/platform/threads.h"
#include "appframework/platform/window.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Platform {

// The first word of each held call; RunCall takes its arguments in the same order in which the
// recording method put them.
enum class RecordingGpu::Op : uint32_t {
    DrawToBackBuffer,
    DestroyTexture,
    WriteTexture,
    SetRenderTarget,
    Clear,
    StretchCopy,
    SetBlend,
    SetScissor,
    SetSamplerWrap,
    BindTexture,
    DestroyPixelProgram,
    BindPixelProgram,
    SetConstants,
    SetIntegerConstant,
    Draw,
    DestroyVertexBuffer,
    SetVertexBufferData,
    BindVertexStream,
    DrawStream,
    PushGroup,
    PopGroup,
    Marker,
};

namespace {

constexpr int kAssumedRefreshRate = 60;
// The number of words one vertex fills; PutVertices and TakeVertices step by it.
constexpr size_t kWordsPerVertex = sizeof(Vertex) / sizeof(uint32_t);
static_assert(std::is_trivially_copyable_v<Vertex>, "vertices are held and taken back as their bytes");
// Larger uploads (pictures loaded with a level) are not held with the
// frame: their copy would cost memory, and the frame with them is shown
// anyway.
constexpr int kLargestHeldWrite = 256 * 256;

bool ValidRegisters(int firstRegister, int count)
{
    // A register holds four floats and count is in floats; for example, firstRegister 2 with count
    // 8 covers floats 8 to 15.
    return firstRegister >= 0 && count >= 0 && firstRegister * 4 + count <= Gpu::kConstantRegisters * 4;
}

} // namespace

RecordingGpu::RecordingGpu(std::unique_ptr<Gpu> gpu, const Window* window, bool vsync, int refreshRate)
    : mGpu(std::move(gpu))
    , mWindow(window)
    , mVSync(vsync)
    , mRefreshPeriod(static_cast<uint32_t>(1000 / (refreshRate > 0 ? refreshRate : kAssumedRefreshRate)))
    , mThread(CurrentThreadId())
{
    // The first frame carries the initial mirror snapshot, like every later one.
    StartFrame();
}

// ---------------------------------------------------------------------------
// Frames

void RecordingGpu::StartFrame()
{
    mFrame.clear();
    mFresh.clear();
    mRepeatable = true;
    mRanEarly = false;
    const Mirror& m = mMirror;
    // The snapshot words carry no Op word; they only take part in the comparison with the last
    // shown frame.
    Put(m.target);
    for (int value : m.scissor)
        PutInt(value);
    for (BlendFactor factor : m.blend)
        Put(static_cast<uint32_t>(factor));
    for (const auto& stage : m.wrap)
        Put(static_cast<uint32_t>(stage[0]) | static_cast<uint32_t>(stage[1]) << 1);
    for (TextureId texture : m.stages)
        Put(texture);
    Put(m.program);
    Put(m.stream);
    PutFloats(&m.constants[0][0][0], static_cast<int>(sizeof(m.constants) / sizeof(float)));
    for (const auto& file : m.integers)
        for (const auto& reg : file)
            for (int value : reg)
                PutInt(value);
    // mHeld starts past the snapshot, so RunHeldCalls never runs it.
    mHeld = mFrame.size();
}

bool RecordingGpu::RepeatsLastShown() const
{
    // A frame is skipped only when it matches the last shown one word for word, depends on no
    // earlier render-target contents, has sent nothing to the device yet, and the window has not
    // been exposed since.
    return mHasLastShown && mRepeatable && !mRanEarly && mFrame == mLastShown
        && (!mWindow || mWindow->GetExposures() == mLastShownExposures);
}

GpuStatus RecordingGpu::Present()
{
    GpuStatus status = GpuStatus::Ok;
    if (RepeatsLastShown()) {
        // The device keeps showing the last frame; the sleep keeps the loop at the refresh rate,
        // as a present with vertical sync would.
        WaitForRefresh();
    } else {
        const bool comparable = mRepeatable && !mRanEarly;
        RunHeldCalls();
        status = mGpu->Present();
        // A frame that ran early or depends on earlier contents is shown but not kept, so the next
        // frame cannot be skipped against it.
        mHasLastShown = comparable;
        if (comparable)
            mLastShown.swap(mFrame);
        mLastShownExposures = mWindow ? mWindow->GetExposures() : 0;
    }
    // Stamped on both paths, so WaitForRefresh measures from the last present, whether drawn or
    // skipped.
    mLastPresent = SystemClock().Milliseconds();
    // Runs after this frame's held calls have been run or dropped, so none of them uses a texture
    // destroyed here.
    FreeTexturesDoomedElsewhere();
    StartFrame();
    return status;
}

void RecordingGpu::WaitForRefresh()
{
    if (!mVSync)
        return;
    const uint32_t elapsed = SystemClock().Milliseconds() - mLastPresent;
    // The period is 1000 / 60 = 16 ms with integer division; 5 ms after the last present, this
    // sleeps 11 ms.
    if (elapsed < mRefreshPeriod)
        SleepMilliseconds(mRefreshPeriod - elapsed);
}

void RecordingGpu::RunHeldCalls()
{
    // RunCall moves mHeld past each call, so calls held after an early run start from there.
    while (mHeld < mFrame.size())
        RunCall(mHeld);
}

void RecordingGpu::RunHeldCallsEarly()
{
    RunHeldCalls();
    // Part of the frame has already reached the device, so the frame can neither be skipped nor
    // kept for comparison.
    mRanEarly = true;
}

void RecordingGpu::RunCall(size_t& at)
{
    const auto op = static_cast<Op>(Take(at));
    switch (op) {
    case Op::DrawToBackBuffer: {
        const TextureId source = Take(at);
        const int x = TakeInt(at);
        const int y = TakeInt(at);
        const int width = TakeInt(at);
        const int height = TakeInt(at);
        mGpu->DrawToBackBuffer(source, x, y, width, height);
        break;
    }
    case Op::DestroyTexture:
        mGpu->DestroyTexture(Take(at));
        break;
    case Op::WriteTexture: {
        const TextureId texture = Take(at);
        const int columns = TakeInt(at);
        const int rows = TakeInt(at);
        // The pixels are held packed row after row, so the stride equals columns and the device
        // reads them straight from mFrame.
        mGpu->WriteTexture(texture, mFrame.data() + at, columns, columns, rows);
        at += static_cast<size_t>(columns) * static_cast<size_t>(rows);
        break;
    }
    case Op::SetRenderTarget:
        mGpu->SetRenderTarget(Take(at));
        break;
    case Op::Clear:
        mGpu->Clear(Take(at));
        break;
    case Op::StretchCopy: {
        const TextureId source = Take(at);
        mGpu->StretchCopy(source, Take(at));
        break;
    }
    case Op::SetBlend: {
        const auto source = static_cast<BlendFactor>(Take(at));
        mGpu->SetBlend(source, static_cast<BlendFactor>(Take(at)));
        break;
    }
    case Op::SetScissor: {
        const int x = TakeInt(at);
        const int y = TakeInt(at);
        const int width = TakeInt(at);
        mGpu->SetScissor(x, y, width, TakeInt(at));
        break;
    }
    case Op::SetSamplerWrap: {
        const int stage = TakeInt(at);
        const uint32_t wrap = Take(at);
        // Bit 0 is U and bit 1 is V.
        mGpu->SetSamplerWrap(stage, (wrap & 1) != 0, (wrap & 2) != 0);
        break;
    }
    case Op::BindTexture: {
        const int stage = TakeInt(at);
        mGpu->BindTexture(stage, Take(at));
        break;
    }
    case Op::DestroyPixelProgram:
        mGpu->DestroyPixelProgram(Take(at));
        break;
    case Op::BindPixelProgram:
        mGpu->BindPixelProgram(Take(at));
        break;
    case Op::SetConstants: {
        const auto stage = static_cast<ShaderStage>(Take(at));
        const int first = TakeInt(at);
        const int count = TakeInt(at);
        mGpu->SetConstants(stage, first, TakeFloats(at, count), count);
        break;
    }
    case Op::SetIntegerConstant: {
        const auto stage = static_cast<ShaderStage>(Take(at));
        const int reg = TakeInt(at);
        int values[4];
        for (int& value : values)
            value = TakeInt(at);
        mGpu->SetIntegerConstant(stage, reg, values);
        break;
    }
    case Op::Draw: {
        const auto primitive = static_cast<Primitive>(Take(at));
        const int count = TakeInt(at);
        mGpu->Draw(primitive, TakeVertices(at, count), count);
        break;
    }
    case Op::DestroyVertexBuffer:
        mGpu->DestroyVertexBuffer(Take(at));
        break;
    case Op::SetVertexBufferData: {
        const BufferId buffer = Take(at);
        const int count = TakeInt(at);
        mGpu->SetVertexBufferData(buffer, TakeVertices(at, count), count);
        break;
    }
    case Op::BindVertexStream:
        mGpu->BindVertexStream(Take(at));
        break;
    case Op::DrawStream: {
        const auto primitive = static_cast<Primitive>(Take(at));
        const int first = TakeInt(at);
        mGpu->DrawStream(primitive, first, TakeInt(at));
        break;
    }
    case Op::PushGroup:
        mGpu->PushGroup(TakeString(at));
        break;
    case Op::PopGroup:
        mGpu->PopGroup();
        break;
    case Op::Marker:
        mGpu->Marker(TakeString(at));
        break;
    }
}

// ---------------------------------------------------------------------------
// What a frame depends on

void RecordingGpu::NoteDrawInto(TextureId target)
{
    // Drawing into a texture whose whole content was not replaced earlier in this frame mixes in
    // content from earlier frames, which the held words do not show.
    if (target != kBackBuffer && mFresh.count(target) == 0)
        mRepeatable = false;
}

void RecordingGpu::NoteRead(TextureId texture)
{
    // A render target not wholly rewritten in this frame may hold content drawn in earlier frames.
    if (mTargets.count(texture) != 0 && mFresh.count(texture) == 0)
        mRepeatable = false;
}

void RecordingGpu::NoteDraw()
{
    NoteRead(mMirror.stages[0]);
    NoteRead(mMirror.stages[1]);
    NoteDrawInto(mMirror.target);
}

bool RecordingGpu::CoversTarget() const
{
    int width = 0;
    int height = 0;
    if (mMirror.target == kBackBuffer) {
        mGpu->GetBackBufferSize(width, height);
    } else {
        const auto size = mSizes.find(mMirror.target);
        if (size == mSizes.end())
            return false;
        width = size->second.first;
        height = size->second.second;
    }
    const int* s = mMirror.scissor;
    // Example: for a 256x128 target, the scissor {0,0,256,128} covers it, while {0,0,256,64} does
    // not.
    return s[0] <= 0 && s[1] <= 0 && s[0] + s[2] >= width && s[1] + s[3] >= height;
}

void RecordingGpu::ForgetTexture(TextureId texture)
{
    mSizes.erase(texture);
    mTargets.erase(texture);
    mFresh.erase(texture);
    // Stages bound to the texture fall back to 0 in the mirror.
    for (TextureId& bound : mMirror.stages) {
        if (bound == texture)
            bound = 0;
    }
    if (mMirror.target == texture)
        MirrorTarget(kBackBuffer);
}

void RecordingGpu::MirrorTarget(TextureId target)
{
    int width = 0;
    int height = 0;
    if (target == kBackBuffer) {
        mGpu->GetBackBufferSize(width, height);
    } else {
        // Setting a target resets the mirrored scissor to the whole target; a 512x256 target gives
        // {0,0,512,256}.
        width = mSizes[target].first;
        height = mSizes[target].second;
        // Adding the texture to mTargets makes later reads of it check whether it is fresh.
        mTargets.insert(target);
    }
    mMirror.target = target;
    const int scissor[4] = { 0, 0, width, height };
    std::copy(std::begin(scissor), std::end(scissor), std::begin(mMirror.scissor));
}

void RecordingGpu::FreeTexturesDoomedElsewhere()
{
    std::vector<TextureId> doomed;
    {
        std::lock_guard<std::mutex> hold(mDoomedLock);
        // The list is taken under the lock and the textures are destroyed outside it, so other
        // threads wait only for the swap.
        doomed.swap(mDoomedElsewhere);
    }
    for (TextureId texture : doomed) {
        ForgetTexture(texture);
        mGpu->DestroyTexture(texture);
    }
}

// ---------------------------------------------------------------------------
// Device

void RecordingGpu::SetVSync(bool on)
{
    mVSync = on;
    mGpu->SetVSync(on);
}

bool RecordingGpu::Reset()
{
    RunHeldCallsEarly();
    return mGpu->Reset();
}

bool RecordingGpu::DrawToBackBuffer(TextureId source, int x, int y, int width, int height)
{
    if (source == kBackBuffer || !HasTexture(source))
        return false;
    NoteRead(source);
    Put(Op::DrawToBackBuffer);
    Put(source);
    for (int value : { x, y, width, height })
        PutInt(value);
    return true;
}

// ---------------------------------------------------------------------------
// Textures

Gpu::TextureId RecordingGpu::CreateTexture(int width, int height, bool renderTarget)
{
    const TextureId texture = mGpu->CreateTexture(width, height, renderTarget);
    // The size is kept for WriteTexture's bounds and for CoversTarget; 0 means creation failed.
    if (texture)
        mSizes[texture] = { width, height };
    return texture;
}

void RecordingGpu::DestroyTexture(TextureId texture)
{
    // A call from another thread is only queued, without checks; FreeTexturesDoomedElsewhere
    // destroys the texture after the next Present.
    if (CurrentThreadId() != mThread) {
        std::lock_guard<std::mutex> hold(mDoomedLock);
        mDoomedElsewhere.push_back(texture);
        return;
    }
    if (!HasTexture(texture) || texture == kBackBuffer)
        return;
    // The texture is forgotten at once, so later calls in this frame reject it; the device's
    // destroy waits its turn in the frame.
    ForgetTexture(texture);
    Put(Op::DestroyTexture);
    Put(texture);
}

bool RecordingGpu::WriteTexture(
    TextureId texture, const uint32_t* pixels, int sourceStride, int columns, int rows)
{
    const auto size = mSizes.find(texture);
    if (size == mSizes.end() || !pixels || columns < 0 || rows < 0 || columns > size->second.first
        || rows > size->second.second || sourceStride < columns)
        return false;
    if (columns == 0 || rows == 0)
        return true;
    // 256x256 = 65536 is still held; 512x256 = 131072 is written at once, after the held calls.
    if (columns * rows > kLargestHeldWrite) {
        RunHeldCallsEarly();
        return mGpu->WriteTexture(texture, pixels, sourceStride, columns, rows);
    }
    // Only a full-size write replaces the whole content and makes the texture fresh.
    if (columns == size->second.first && rows == size->second.second)
        mFresh.insert(texture);
    Put(Op::WriteTexture);
    Put(texture);
    PutInt(columns);
    PutInt(rows);
    // Rows are copied without the source stride's gap, so they lie packed in the frame.
    for (int row = 0; row < rows; ++row) {
        const uint32_t* from = pixels + static_cast<size_t>(row) * static_cast<size_t>(sourceStride);
        mFrame.insert(mFrame.end(), from, from + columns);
    }
    return true;
}

bool RecordingGpu::ReadTexture(TextureId texture, std::vector<uint32_t>& pixels)
{
    // The device must have run everything held so far before it is read.
    RunHeldCallsEarly();
    return mGpu->ReadTexture(texture, pixels);
}

// ---------------------------------------------------------------------------
// Render targets

bool RecordingGpu::SetRenderTarget(TextureId target)
{
    if (!HasTexture(target))
        return false;
    MirrorTarget(target);
    Put(Op::SetRenderTarget);
    Put(target);
    return true;
}

void RecordingGpu::Clear(uint32_t argb)
{
    // Only a clear of the whole target makes it fresh; the back buffer is not tracked.
    if (mMirror.target != kBackBuffer && CoversTarget())
        mFresh.insert(mMirror.target);
    Put(Op::Clear);
    Put(argb);
}

bool RecordingGpu::StretchCopy(TextureId source, TextureId destination)
{
    if (source == kBackBuffer || destination == kBackBuffer || !HasTexture(source) || !HasTexture(destination))
        return false;
    // A copy onto itself changes nothing and is not held.
    if (source == destination)
        return true;
    NoteRead(source);
    // The destination's whole content now comes from this frame.
    mTargets.insert(destination);
    mFresh.insert(destination);
    Put(Op::StretchCopy);
    Put(source);
    Put(destination);
    return true;
}

bool RecordingGpu::ReadPixels(TextureId target, std::vector<uint32_t>& pixels)
{
    RunHeldCallsEarly();
    return mGpu->ReadPixels(target, pixels);
}

// ---------------------------------------------------------------------------
// Fixed state

void RecordingGpu::SetBlend(BlendFactor source, BlendFactor destination)
{
    mMirror.blend[0] = source;
    mMirror.blend[1] = destination;
    Put(Op::SetBlend);
    Put(static_cast<uint32_t>(source));
    Put(static_cast<uint32_t>(destination));
}

void RecordingGpu::SetScissor(int x, int y, int width, int height)
{
    const int scissor[4] = { x, y, std::max(width, 0), std::max(height, 0) };
    std::copy(std::begin(scissor), std::end(scissor), std::begin(mMirror.scissor));
    Put(Op::SetScissor);
    for (int value : scissor)
        PutInt(value);
}

void RecordingGpu::SetSamplerWrap(int stage, bool wrapU, bool wrapV)
{
    if (stage < 0 || stage > 1)
        return;
    mMirror.wrap[stage][0] = wrapU;
    mMirror.wrap[stage][1] = wrapV;
    Put(Op::SetSamplerWrap);
    PutInt(stage);
    Put(static_cast<uint32_t>(wrapU) | static_cast<uint32_t>(wrapV) << 1);
}

void RecordingGpu::BindTexture(int stage, TextureId texture)
{
    if (stage < 0 || stage > 1)
        return;
    mMirror.stages[stage] = texture;
    Put(Op::BindTexture);
    PutInt(stage);
    Put(texture);
}

// ---------------------------------------------------------------------------
// Programs and constants

Gpu::ProgramId RecordingGpu::CreatePixelProgram(const std::string& body, std::string& error)
{
    const ProgramId program = mGpu->CreatePixelProgram(body, error);
    if (program)
        mPrograms.insert(program);
    return program;
}

void RecordingGpu::DestroyPixelProgram(ProgramId program)
{
    // Unknown programs record nothing.
    if (mPrograms.erase(program) == 0)
        return;
    if (mMirror.program == program)
        mMirror.program = 0;
    Put(Op::DestroyPixelProgram);
    Put(program);
}

void RecordingGpu::BindPixelProgram(ProgramId program)
{
    // An unknown program is recorded as 0, the same value the mirror keeps.
    mMirror.program = mPrograms.count(program) != 0 ? program : 0;
    Put(Op::BindPixelProgram);
    Put(mMirror.program);
}

void RecordingGpu::SetPlainForm(ProgramId program, const float* values, int count)
{
    // The device draws the same pixels either way, so this need not wait
    // for the frame.
    mGpu->SetPlainForm(program, values, count);
}

bool RecordingGpu::SetConstants(ShaderStage stage, int firstRegister, const float* values, int count)
{
    if (!values || !ValidRegisters(firstRegister, count))
        return false;
    // Rows of four floats lie contiguously, so count may span several registers.
    float* held = mMirror.constants[static_cast<int>(stage)][firstRegister];
    const size_t bytes = static_cast<size_t>(count) * sizeof(float);
    // Unchanged values are not held; the mirror snapshot already carries them, and the frame stays
    // shorter.
    if (std::memcmp(held, values, bytes) == 0)
        return true;
    std::memcpy(held, values, bytes);
    Put(Op::SetConstants);
    Put(static_cast<uint32_t>(stage));
    PutInt(firstRegister);
    PutInt(count);
    PutFloats(values, count);
    return true;
}

bool RecordingGpu::GetConstants(ShaderStage stage, int firstRegister, float* values, int count)
{
    if (!values || !ValidRegisters(firstRegister, count))
        return false;
    // Answered from the mirror, so no early run is needed.
    std::memcpy(values, mMirror.constants[static_cast<int>(stage)][firstRegister],
        static_cast<size_t>(count) * sizeof(float));
    return true;
}

bool RecordingGpu::SetIntegerConstant(ShaderStage stage, int reg, const int values[4])
{
    if (reg < 0 || reg >= kIntegerRegisters)
        return false;
    std::copy(values, values + 4, mMirror.integers[static_cast<int>(stage)][reg]);
    Put(Op::SetIntegerConstant);
    Put(static_cast<uint32_t>(stage));
    PutInt(reg);
    for (int i = 0; i < 4; ++i)
        PutInt(values[i]);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

bool RecordingGpu::Draw(Primitive primitive, const Vertex* vertices, int vertexCount)
{
    if (!vertices || vertexCount < 0)
        return false;
    if (vertexCount == 0)
        return true;
    NoteDraw();
    Put(Op::Draw);
    Put(static_cast<uint32_t>(primitive));
    PutInt(vertexCount);
    PutVertices(vertices, vertexCount);
    return true;
}

Gpu::BufferId RecordingGpu::CreateVertexBuffer()
{
    const BufferId buffer = mGpu->CreateVertexBuffer();
    // The size stays 0 until data is set; DrawStream checks its range against it.
    if (buffer)
        mBufferSizes[buffer] = 0;
    return buffer;
}

void RecordingGpu::DestroyVertexBuffer(BufferId buffer)
{
    if (mBufferSizes.erase(buffer) == 0)
        return;
    if (mMirror.stream == buffer)
        mMirror.stream = 0;
    Put(Op::DestroyVertexBuffer);
    Put(buffer);
}

bool RecordingGpu::SetVertexBufferData(BufferId buffer, const Vertex* vertices, int count)
{
    const auto found = mBufferSizes.find(buffer);
    if (found == mBufferSizes.end() || !vertices || count < 0)
        return false;
    found->second = count;
    Put(Op::SetVertexBufferData);
    Put(buffer);
    PutInt(count);
    PutVertices(vertices, count);
    return true;
}

void RecordingGpu::BindVertexStream(BufferId buffer)
{
    mMirror.stream = mBufferSizes.count(buffer) != 0 ? buffer : 0;
    Put(Op::BindVertexStream);
    Put(mMirror.stream);
}

bool RecordingGpu::DrawStream(Primitive primitive, int firstVertex, int vertexCount)
{
    const auto found = mBufferSizes.find(mMirror.stream);
    // For a buffer of 100 vertices, first 90 with count 10 is accepted and count 11 is rejected.
    if (found == mBufferSizes.end() || firstVertex < 0 || vertexCount < 0
        || firstVertex + vertexCount > found->second)
        return false;
    if (vertexCount == 0)
        return true;
    NoteDraw();
    Put(Op::DrawStream);
    Put(static_cast<uint32_t>(primitive));
    PutInt(firstVertex);
    PutInt(vertexCount);
    return true;
}

// ---------------------------------------------------------------------------
// Diagnostics

void RecordingGpu::PushGroup(const std::string& name)
{
    Put(Op::PushGroup);
    PutString(name);
}

void RecordingGpu::PopGroup()
{
    Put(Op::PopGroup);
}

void RecordingGpu::Marker(const std::string& name)
{
    Put(Op::Marker);
    PutString(name);
}

// ---------------------------------------------------------------------------
// The held calls as words

void RecordingGpu::PutFloats(const float* values, int count)
{
    const size_t at = mFrame.size();
    // The floats' bytes are stored in words, one word per float.
    mFrame.resize(at + static_cast<size_t>(count));
    std::memcpy(mFrame.data() + at, values, static_cast<size_t>(count) * sizeof(float));
}

void RecordingGpu::PutVertices(const Vertex* vertices, int count)
{
    const size_t at = mFrame.size();
    mFrame.resize(at + static_cast<size_t>(count) * kWordsPerVertex);
    std::memcpy(mFrame.data() + at, vertices, static_cast<size_t>(count) * sizeof(Vertex));
}

void RecordingGpu::PutString(const std::string& text)
{
    Put(static_cast<uint32_t>(text.size()));
    const size_t at = mFrame.size();
    // The length is rounded up to whole words, and resize fills the tail with zeros, so equal
    // strings give equal words; "abcde" takes 2 words.
    mFrame.resize(at + (text.size() + 3) / 4);
    std::memcpy(mFrame.data() + at, text.data(), text.size());
}

const float* RecordingGpu::TakeFloats(size_t& at, int count)
{
    // mFloats is reused, so the returned pointer stays valid only until the next TakeFloats.
    mFloats.resize(static_cast<size_t>(count));
    std::memcpy(mFloats.data(), mFrame.data() + at, static_cast<size_t>(count) * sizeof(float));
    at += static_cast<size_t>(count);
    return mFloats.data();
}

const Vertex* RecordingGpu::TakeVertices(size_t& at, int count)
{
    mVertices.resize(static_cast<size_t>(count));
    // The vertices exist and can be copied as bytes: their bytes are copied
    // back over them.
    std::memcpy(static_cast<void*>(mVertices.data()), mFrame.data() + at,
        static_cast<size_t>(count) * sizeof(Vertex));
    at += static_cast<size_t>(count) * kWordsPerVertex;
    return mVertices.data();
}

std::string RecordingGpu::TakeString(size_t& at) const
{
    const size_t length = Take(at);
    std::string text(reinterpret_cast<const char*>(mFrame.data() + at), length);
    // Skips the padded words, matching PutString's rounding.
    at += (length + 3) / 4;
    return text;
}

} // namespace Platform
